#pragma once
// The gallery's record lookup page ("vuxgallery Lookups"): a lookup over the demonstration
// database's Companies (key and name, sorting, filtering, jump typing, adding a company) and a
// multi-pick over a fixed list. The program's folder must hold Demo.db for the first.

#include "Forms.h"

namespace vux {

TForm* CreateLookupsForm(TComponent* owner);

} // namespace vux
