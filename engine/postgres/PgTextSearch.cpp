#include "PgTextSearch.h"

namespace vux {

AnsiString PgWordDocument(std::string_view column) {
    // The configuration is named with its type so the expression is immutable, as an index's
    // expression must be; the cast makes case-insensitive text (citext) plain text.
    return "to_tsvector('simple'::regconfig, (" + AnsiString(column) + ")::text)";
}

} // namespace vux
