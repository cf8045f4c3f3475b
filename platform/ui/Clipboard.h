#pragma once
// The system clipboard's text.

#include "AnsiString.h"

namespace vux {

class TClipboard {
public:
    // The clipboard's text (characters Windows-1252 cannot hold become "?"); empty when it
    // holds no text.
    AnsiString AsText() const;
    void SetAsText(const AnsiString& text);
    bool HasText() const;
};

TClipboard& Clipboard();

} // namespace vux
