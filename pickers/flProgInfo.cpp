#include "flProgInfo.h"

#include <QCoreApplication>

#include "Desktop.h"
#include "vuxButtons.h"

namespace vux {
namespace {

constexpr int kStripWidth = 250;
constexpr int kStripHeight = 20;
constexpr int kCancelWidth = 60;

// The start of a strip of the given size at position within [low, high): moved back by the
// size, or by half of it when that would leave it less than 1 pixel inside.
int Fitted(int position, int size, int low, int high) {
    if (position + size < high) return position;
    return position - size >= low + 1 ? position - size : position - size / 2;
}

} // namespace

TflProgInfoForm::TflProgInfoForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsNone);
    SetBounds(0, 0, kStripWidth, kStripHeight);
    Bumph = new TTextPanel(this);
    Bumph->SetParent(this);
    Bumph->SetAlign(alClient);
    Bumph->SetParentColor(false);
    Bumph->SetColor(clBlack);
    Bumph->SetParentFont(false);
    Bumph->Font().SetName("Tahoma");
    Bumph->Font().SetSize(8);
    Bumph->Font().SetColor(clWhite);
    Bumph->SetAlignment(taCenter);
}

void TflProgInfoForm::PlaceAt(TPoint screenPos) {
    const TRect area = WorkAreaAt(screenPos);
    SetBounds(Fitted(screenPos.X, kStripWidth, area.Left, area.Right),
              Fitted(screenPos.Y, kStripHeight, area.Top, area.Bottom), kStripWidth, kStripHeight);
}

void TflProgInfoForm::ShowText(const AnsiString& text) {
    Bumph->SetCaption(text);
    if (!Visible()) {
        Show();
        BringToFront();
        // The window must be on screen before it can paint; user input waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Bumph->Repaint();
}

void TflProgInfoForm::SetOnCancel(TNotifyEvent handler) {
    onCancel_ = std::move(handler);
    auto* cancel = new TvuxButton(this);
    cancel->SetParent(this);
    cancel->SetCaption("Cancel");
    cancel->SetWidth(kCancelWidth);
    cancel->SetAlign(alRight);
    cancel->SetOnClick([this](TObject*) {
        if (onCancel_) onCancel_(this);
    });
    // Input goes to the strip alone while it shows.
    setWindowModality(Qt::ApplicationModal);
}

void TflProgInfoForm::Pump() { QCoreApplication::processEvents(); }

void TflProgInfoForm::KeyDown(TKey& key, TShiftState shift) {
    TForm::KeyDown(key, shift);
    if (key == VK_ESCAPE && onCancel_) {
        key = 0;
        onCancel_(this);
    }
}

void TflProgInfoForm::DoClose(TCloseAction& action) {
    action = caFree;
    TForm::DoClose(action);
}

} // namespace vux
