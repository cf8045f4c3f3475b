#include "flProgInfo.h"

#include <QCoreApplication>

#include "Desktop.h"

namespace vux {
namespace {

constexpr int kStripWidth = 250;
constexpr int kStripHeight = 20;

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

void TflProgInfoForm::DoClose(TCloseAction& action) {
    action = caFree;
    TForm::DoClose(action);
}

} // namespace vux
