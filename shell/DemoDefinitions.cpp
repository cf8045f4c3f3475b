/*
 * Parses the settings text compiled into the program and loads it into the definitions.
 */
#include "DemoDefinitions.h"

#include <string_view>

extern const std::string_view kDemoDefinitionsText;

namespace vux {

void LoadDemoDefinitions(TvuxEUQGDefs& defs) { defs.LoadSettings(TSettingsText::Parse(kDemoDefinitionsText)); }

} // namespace vux
