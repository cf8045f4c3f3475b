#include "PgTextSearch.h"

#include "TextSearch.h"

namespace vux {

const AnsiString& PgWordBytes() {
    static const AnsiString bytes = [] {
        AnsiString text = "0-9A-Za-z";
        for (int c = 0x80; c < 0x100; ++c)
            if (IsWordByte(static_cast<unsigned char>(c))) text += static_cast<char>(c);
        return text;
    }();
    return bytes;
}

AnsiString PgWordDocument(std::string_view column) {
    // The configuration is named with its type so the expression is immutable, as an index's
    // expression must be; the cast makes case-insensitive text (citext) plain text.
    return "to_tsvector('simple'::regconfig, regexp_replace((" + AnsiString(column) + ")::text, '[^" + PgWordBytes() +
           "]+', ' ', 'g'))";
}

} // namespace vux
