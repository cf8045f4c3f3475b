#pragma once
// The demonstration's query definitions (target Companies, joinable Sites, 34 fields), kept as
// a settings text compiled into the program.

#include "vuxEUQGDefs.h"

namespace vux {

// Fills defs from the demonstration settings, replacing what it held.
void LoadDemoDefinitions(TvuxEUQGDefs& defs);

} // namespace vux
