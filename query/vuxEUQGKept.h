#pragma once
// A generator's rows kept between runs of the program: written in the specification file format
// when the window closes and read back at the next start.

#include "AnsiString.h"
#include "vuxEUQGCore.h"

namespace vux {

namespace KeptRows {

// Writes every row of the generator to path (TvuxEUQGCore::SaveToFile: the stored form, saved
// safely, so a failure leaves the previous file as it was). Raises the save's error.
void Save(TvuxEUQGCore& core, const AnsiString& path);

// Replaces the generator's rows by those kept in path and starts its undo history there. A
// missing file does nothing. A file that is not a whole specification of this generator (a
// section it writes is missing, a section names a column the table does not have, a table
// would take more rows than it holds, the file cannot be read) changes no row: it is renamed
// to path + ".unreadable" (or ".unreadable-2", ...) so that it is neither loaded again nor
// overwritten, and the message for the user is returned. Returns an empty text otherwise.
AnsiString Restore(TvuxEUQGCore& core, const AnsiString& path);

} // namespace KeptRows

} // namespace vux
