#pragma once
// The gallery's query generator page ("vuxgallery Query-generator"): a generator in filter mode
// and one in SQL mode over the demonstration definitions and database (the program's folder
// must hold Demo.db; without it the generators still show, but choosing a field finds no
// column information).

#include "Forms.h"

namespace vux {

TForm* CreateQueryGeneratorForm(TComponent* owner);

} // namespace vux
