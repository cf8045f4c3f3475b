#pragma once
// Word searches on the server: PostgreSQL full-text search over a document made of a column's
// words. The text index of a column is a GIN index on exactly this document, and every search
// over the column is written with it, so that the server finds the index for the search.

#include <string_view>

#include "AnsiString.h"

namespace vux {

// The document of column (an identifier as the statement writes it): its words, lower-cased
// and without stemming or stop words, as SQLite's text index reads them.
AnsiString PgWordDocument(std::string_view column);

} // namespace vux
