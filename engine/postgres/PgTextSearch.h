#pragma once
// Word searches on the server: PostgreSQL full-text search over a document made of a column's
// words. The text index of a column is a GIN index on exactly this document, and every search
// over the column is written with it, so that the server finds the index for the search.

#include <string_view>

#include "AnsiString.h"

namespace vux {

// The document of column (an identifier as the statement writes it): its words as the engine
// reads them (TextSearch.h: runs of letters and digits of Windows-1252, everything else
// between them made a space, so the server's parser finds no e-mail addresses, decimals or
// hyphenated words of its own), lower-cased and without stemming or stop words.
AnsiString PgWordDocument(std::string_view column);

// The bytes of words as the inside of a bracket expression of the server's regular expressions.
const AnsiString& PgWordBytes();

} // namespace vux
