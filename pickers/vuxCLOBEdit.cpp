/*
 * Builds a drop-down for editing a long text: a bordered panel fills the form and holds a memo
 * above a borderless bottom bar, with tick and cross buttons on the left and a hidden spell-check
 * button on the right. Every key typed into the memo passes through TypeInCase, which converts it
 * by charCase_. SetSpellChecker and Notification share spellChecker_: the form asks the checker
 * for a free notification, so that destroying the checker clears the pointer and hides its button.
 * Lines and SetLines hand the text straight to the memo.
 */
#include "vuxCLOBEdit.h"

#include "vuxButtons.h"
#include "vuxEditsSource.h"
#include "vuxSpellChecker.h"

namespace vux {
namespace {

// A panel with a single flat border (or none); its aligned children keep inside the border.
class TCLOBPanel : public TControl {
public:
    TCLOBPanel(TComponent* owner, bool bordered) : TControl(owner), bordered_(bordered) {}

protected:
    // Shrinking the align rectangle by one pixel on each side keeps aligned children off the frame
    // that Paint draws on the client edge.
    TRect AlignRect() const override { return bordered_ ? ClientRect().Inflate(-1, -1) : ClientRect(); }
    void Paint() override {
        if (!bordered_) return;
        // FrameRect draws with the brush, so the brush colour sets the frame's colour.
        Canvas().Brush().SetColor(clBtnShadow);
        Canvas().FrameRect(ClientRect());
    }

private:
    bool bordered_;
};

constexpr int kBarHeight = 30;
constexpr int kButtonWidth = 40;

TvuxPGButton* NewBarButton(TComponent* owner, TControl* bar, TvuxPGBtnKind glyph) {
    auto* button = new TvuxPGButton(owner);
    button->SetPredefinedGlyph(glyph);
    button->SetWidth(kButtonWidth);
    button->SetAlign(alLeft);
    button->SetParent(bar);
    return button;
}

} // namespace

TvuxCLOBEditForm::TvuxCLOBEditForm(TComponent* owner) : TfmDropDown(owner) {
    SetBounds(Left(), Top(), 963, 527);

    panel1_ = new TCLOBPanel(this, true);
    panel1_->SetAlign(alClient);
    panel1_->SetParent(this);

    panel2_ = new TCLOBPanel(this, false);
    panel2_->SetHeight(kBarHeight);
    panel2_->SetAlign(alBottom);
    // The bar sits inside the bordered panel, so it stays within the frame; the alClient editor
    // fills what is left above it.
    panel2_->SetParent(panel1_);

    editor_ = new TvuxMemo(this);
    editor_->SetAlign(alClient);
    editor_->SetScrollBars(ssVertical);
    // No border of its own is drawn, because the bordered panel already frames the editor.
    editor_->SetBorderColor(clNone);
    editor_->SetBorderColorHot(clNone);
    editor_->SetColor(clWindow);
    editor_->SetColorEditing(clWindow);
    editor_->SetTabStop(true);
    // OnKeyPress sees only typed characters, so text that is pasted keeps its case.
    editor_->SetOnKeyPress([this](TObject*, char& key) { TypeInCase(key); });
    editor_->SetParent(panel1_);

    acceptEdits_ = NewBarButton(this, panel2_, pgTick);
    forgetIt_ = NewBarButton(this, panel2_, pgCross);
    // The cancel result and the Close call both end the drop-down without touching the opener's
    // text.
    forgetIt_->SetModalResult(mrCancel);
    forgetIt_->SetOnClick([this](TObject*) { Close(); });

    doSpellCheck_ = new TvuxButton(this);
    doSpellCheck_->SetCaption("ABC");
    doSpellCheck_->SetHint("Spellcheck");
    doSpellCheck_->SetShowHint(true);
    doSpellCheck_->SetWidth(kButtonWidth + 10);
    doSpellCheck_->SetAlign(alRight);
    // The button stays hidden until SetSpellChecker receives a checker.
    doSpellCheck_->SetVisible(false);
    doSpellCheck_->SetParent(panel2_);
    doSpellCheck_->SetOnClick([this](TObject*) {
        // Notification clears the pointer when the checker is freed, so a click after that does
        // nothing.
        if (!spellChecker_) return;
        spellChecker_->CheckWinControl(*editor_, sctAll);
        // The spelling dialog took the activation; the editor takes it back.
        activateWindow();
        editor_->SetFocus();
    });

    // Both panels take the editor's colour.
    panel1_->SetColor(editor_->Color());
    panel2_->SetColor(editor_->Color());
}

TStringList TvuxCLOBEditForm::Lines() const { return editor_->Lines(); }

void TvuxCLOBEditForm::SetLines(const TStringList& lines) { editor_->SetLines(lines); }

void TvuxCLOBEditForm::SetSpellChecker(TvuxSpellChecker* checker) {
    // The old checker drops this form from its notifications, so freeing it later leaves the new
    // pointer alone.
    if (spellChecker_) spellChecker_->RemoveFreeNotification(this);
    spellChecker_ = checker;
    if (checker) checker->FreeNotification(this);
    doSpellCheck_->SetVisible(checker != nullptr);
    // With no checker the button is hidden and disabled, and its hint is "Spellcheck". With a
    // checker that is not Available, the button shows disabled and its hint is the checker's
    // Problem text.
    const bool available = checker && checker->Available();
    doSpellCheck_->SetEnabled(available);
    doSpellCheck_->SetHint(checker && !available ? checker->Problem() : AnsiString("Spellcheck"));
}

void TvuxCLOBEditForm::Notification(TComponent* component, TOperation operation) {
    TfmDropDown::Notification(component, operation);
    // Only the removal of the checker currently held matters; every other notification goes to the
    // base class alone.
    if (operation != opRemove || component != spellChecker_) return;
    spellChecker_ = nullptr;
    doSpellCheck_->SetVisible(false);
}

void TvuxCLOBEditForm::TypeInCase(char& key) const {
    if (charCase_ == ecUpperCase) key = UpCaseChar(key);
    if (charCase_ == ecLowerCase) key = LowCaseChar(key);
}

} // namespace vux
