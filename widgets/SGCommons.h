#pragma once
// Settings the string grid keeps for the string table's text formats: the delimiters and the
// format. They are stored with the grid; no operation of the grid uses them.

#include "vuxStrDelimiters.h"
#include "vuxStrTypes.h"

namespace vux {

// lsStandard, lsDelimited, lsXML, as the string table names its formats.
using TvuxSGIOFormat = TvuxStrIOFormat;

// The four characters of the string table's text formats, with its defaults.
using TvuxSGDelimiters = TvuxStrDelimiters;

} // namespace vux
