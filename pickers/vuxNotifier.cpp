/*
 * A borderless modal message dialog built from a header control with its icon, a title text, a
 * message text and six buttons created hidden. ApplyKind sets the header's icon, colour and title.
 * ApplyButtons stores the button bit set and lines up the shown buttons from the right edge.
 * KeyDown reads that same set to map Escape and Enter. ShowNotifier builds a form, applies kind,
 * buttons and text, runs it modally and frees it when it returns.
 */
#include "vuxNotifier.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <memory>

namespace vux {

// The header: its colour shows the kind of message; the kind's icon sits at its left and a
// sunken line along its bottom edge.
class TNotifierHeader : public TControl {
public:
    using TControl::TControl;

    // -1 stands for no icon, which is why the icon is kept as an int and cast back when painted.
    bool HasIcon() const { return icon_ >= 0; }
    void SetIcon(QStyle::StandardPixmap icon) {
        icon_ = icon;
        Invalidate();
    }

protected:
    void Paint() override {
        TCanvas& canvas = Canvas();
        // The icon is painted 32 by 32 at (4, 3), inside the 41-pixel header.
        if (HasIcon())
            style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon_), nullptr, this)
                .paint(&canvas.Painter(), 4, 3, 32, 32);
        const int bottom = Height() - 1;
        // A shadow line with a highlight line below it, along the bottom two pixel rows, gives the
        // sunken edge.
        canvas.Pen().SetColor(clBtnShadow);
        canvas.MoveTo(0, bottom - 1);
        canvas.LineTo(Width(), bottom - 1);
        canvas.Pen().SetColor(clBtnHighlight);
        canvas.MoveTo(0, bottom);
        canvas.LineTo(Width(), bottom);
    }

private:
    int icon_ = -1;
};

// A text drawn in its bounds by a text format, on its parent's colour.
class TNotifierText : public TControl {
public:
    // The format decides whether the text stays on one line or wraps.
    TNotifierText(TComponent* owner, TTextFormat format) : TControl(owner), format_(format) {}

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption) {
        caption_ = caption;
        Invalidate();
    }

protected:
    void Paint() override {
        TRect area = ClientRect();
        // The clear brush leaves the parent's colour behind the text.
        Canvas().Brush().SetStyle(bsClear);
        Canvas().DrawText(area, caption_, format_);
    }

private:
    AnsiString caption_;
    TTextFormat format_;
};

namespace {

constexpr int kButtonWidth = 60;
constexpr int kButtonGap = 5;

struct TKindLook {
    QStyle::StandardPixmap icon;
    const char* title;
    TColor header;
};

// The position in this array is the kind number that ApplyKind accepts, from 0 to 3.
constexpr std::array<TKindLook, 4> kKinds = {{
    {QStyle::SP_MessageBoxWarning, "Warning", 0x7AA0FF},
    {QStyle::SP_MessageBoxCritical, "Error", clRed},
    {QStyle::SP_MessageBoxInformation, "Information", clWhite},
    {QStyle::SP_MessageBoxQuestion, "Confirm", clAqua},
}};

struct TButtonLook {
    const char* caption;
    int result;
};

// In bit order.
constexpr std::array<TButtonLook, 6> kButtons = {{
    {"Yes", mrYes}, {"No", mrNo}, {"OK", mrOk}, {"Cancel", mrCancel}, {"Abort", mrAbort}, {"Retry", mrRetry},
}};

// The order the shown buttons take from the right edge leftwards.
constexpr std::array<TNotifierButton, 6> kRightToLeft = {nbAbort, nbRetry, nbCancel, nbOK, nbNo, nbYes};

// 6 buttons give (1 << 6) - 1 = 63, the mask of bits 0 to 5.
constexpr int kAllButtons = (1 << kButtons.size()) - 1;

} // namespace

TvuxNotifierForm::TvuxNotifierForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsNone);
    // The dynamic_cast succeeds only when the owner is a form.
    SetPosition(dynamic_cast<TForm*>(owner) ? poOwnerFormCenter : poMainFormCenter);
    SetClientSize(424, 159);
    SetColor(0xD9FBFF);

    overviewPanel_ = new TNotifierHeader(this);
    overviewPanel_->SetParentColor(false);
    overviewPanel_->SetColor(clWhite);
    overviewPanel_->SetHeight(41);
    overviewPanel_->SetAlign(alTop);
    overviewPanel_->SetParent(this);

    // The title starts at x 44, right of the icon, and is 39 pixels high, so it stays above the
    // header's two bottom lines.
    overview_ = new TNotifierText(this, TTextFormat{tfSingleLine, tfVerticalCenter, tfNoPrefix});
    overview_->Font().SetName("Arial");
    overview_->Font().SetSize(15);
    overview_->Font().SetStyle(TFontStyles{fsBold});
    overview_->SetBounds(44, 0, Width() - 48, 39);
    overview_->SetCaption("Warning");
    overview_->SetParent(overviewPanel_);

    msg_ = new TNotifierText(this, TTextFormat{tfWordBreak, tfNoPrefix});
    msg_->SetBounds(8, 48, 409, 65);
    msg_->SetParent(this);

    // Buttons are stored by bit, so buttons_[nbCancel] is the Cancel button. ApplyButtons sets
    // their left edges later.
    for (std::size_t bit = 0; bit < kButtons.size(); ++bit) {
        auto* button = new TvuxButton(this);
        button->SetCaption(kButtons[bit].caption);
        button->SetModalResult(kButtons[bit].result);
        button->SetBounds(0, 120, kButtonWidth, 30);
        button->SetVisible(false);
        button->SetParent(this);
        buttons_[bit] = button;
    }
}

void TvuxNotifierForm::ApplyKind(int kind) {
    // Checking the range before indexing means an unknown kind changes nothing.
    if (kind < 0 || kind >= static_cast<int>(kKinds.size())) return;
    const TKindLook& look = kKinds[kind];
    overviewPanel_->SetIcon(look.icon);
    overviewPanel_->SetColor(look.header);
    overview_->SetCaption(look.title);
}

void TvuxNotifierForm::ApplyButtons(int buttons) {
    // Bits above the six known buttons are dropped.
    buttonSet_ = buttons & kAllButtons;
    // For example, OK and Cancel on a form 424 pixels wide: right starts at 419, Cancel is placed
    // at 359, then right becomes 354 and OK is placed at 294.
    int right = Width() - kButtonGap;
    for (TNotifierButton which : kRightToLeft) {
        TvuxButton* button = buttons_[which];
        button->SetVisible(Offered(which));
        if (!Offered(which)) continue;
        button->SetLeft(right - button->Width());
        right = button->Left() - kButtonGap;
    }
}

const AnsiString& TvuxNotifierForm::Msg() const { return msg_->Caption(); }

void TvuxNotifierForm::SetMsg(const AnsiString& text) { msg_->SetCaption(text); }

const AnsiString& TvuxNotifierForm::Overview() const { return overview_->Caption(); }

bool TvuxNotifierForm::IconShown() const { return overviewPanel_->HasIcon(); }

TControl* TvuxNotifierForm::OverviewPanel() const { return overviewPanel_; }

void TvuxNotifierForm::KeyDown(TKey& key, TShiftState shift) {
    // When both are offered, Escape picks Cancel over Abort. Zeroing the key keeps it from going
    // on to the base class.
    if (key == VK_ESCAPE && (Offered(nbCancel) || Offered(nbAbort))) {
        key = 0;
        SetModalResult(Offered(nbCancel) ? mrCancel : mrAbort);
        return;
    }
    // Enter is handled here only when the set is exactly OK; other sets leave it to the base
    // class.
    if (key == VK_RETURN && buttonSet_ == (1 << nbOK)) {
        key = 0;
        SetModalResult(mrOk);
        return;
    }
    TForm::KeyDown(key, shift);
}

int TvuxNotifierForm::ShowNotifier(const AnsiString& text, int kind, int buttons) {
    // The unique_ptr frees the form once ShowModal returns.
    auto form = std::make_unique<TvuxNotifierForm>(nullptr);
    form->ApplyKind(kind);
    // For example, a buttons value of 64 masks to 0, so OK alone is offered.
    form->ApplyButtons((buttons & kAllButtons) != 0 ? buttons : 1 << nbOK);
    form->SetMsg(text);
    return form->ShowModal();
}

} // namespace vux
