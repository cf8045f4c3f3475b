#pragma once
// The gallery's data grid page ("vuxgallery Data-grids"): a data grid over a string table
// (striped rows, check boxes, multi-selection with indicator boxes), one over the
// demonstration database's Companies (the program's folder must hold Demo.db; without it the
// grid says it has no data), and one whose columns use the cell editor's kinds.

#include "Forms.h"

namespace vux {

TForm* CreateDataGridsForm(TComponent* owner);

} // namespace vux
