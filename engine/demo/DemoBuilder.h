#pragma once
// Builds the demonstration database "Demo" from its SQL source (Demo.sql, DemoIndexes.sql) and
// word lists (words/*.txt): a company database with companies, their sites and the lookup
// tables, filled with realistic rows drawn from a fixed seed, so every build writes the same
// rows. The same builder makes the large databases of the benchmarks.

#include <cstdint>

#include "AnsiString.h"

namespace vux {

struct TDemoOptions {
    AnsiString sourceFolder;    // the folder holding Demo.sql, DemoIndexes.sql and words/
    AnsiString outputFolder;    // Demo.db is written here (replacing an older one)
    int companies = 3000;
    std::uint64_t seed = 20080201;
    bool catalogue = true;      // also catalogue "Demo" in outputFolder's configuration
};

// Fails with EDatabaseError (or Exception for a missing source file); no half-built database
// is left under the final name.
void BuildDemoDatabase(const TDemoOptions& options);

} // namespace vux
