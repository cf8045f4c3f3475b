#pragma once
// Connection texts of the database server: a URI ("postgresql://..." or "postgres://...") or
// libpq's key=value form, as libpq reads them. The text is handed to libpq unchanged, so every
// setting libpq knows (SSL modes and files, service names, timeouts) passes through.
//
// Passwords never travel in a connection text: libpq takes them from PGPASSWORD, the password
// file or a service file. A text that holds one is refused, and no message ever repeats a text
// as given, only its shown form, which leaves every secret out.

#include <string_view>

#include "AnsiString.h"

namespace vux {

// Whether text is a connection text of the server: a URI of the scheme postgresql or postgres,
// or key=value pairs libpq can read. An empty text is none.
bool IsServerConnectionText(std::string_view text);

// Raises EDatabaseError when text is no connection text libpq can read, or when it holds a
// password (password, sslpassword, or the password part of a URI). Neither message repeats the
// text, so a password in it is never shown.
void CheckServerConnectionText(std::string_view text);

// The settings of a readable connection text as key=value pairs in libpq's order, secrets left
// out: for messages. Empty for a text libpq cannot read.
AnsiString ShownConnectionText(std::string_view text);

} // namespace vux
