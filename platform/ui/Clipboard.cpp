/*
 * Reads and writes the system clipboard's text through Qt, converting between AnsiString and
 * QString; Clipboard() returns one instance created on first use.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "QtBridge.h"

namespace vux {

AnsiString TClipboard::AsText() const { return FromQString(QGuiApplication::clipboard()->text()); }

void TClipboard::SetAsText(const AnsiString& text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

bool TClipboard::HasText() const {
    // mimeData can be null, which reads as no text.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

} // namespace vux
