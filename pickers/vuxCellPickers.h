#pragma once
// The data grid's cell editor opens the pickers of this library through kinds registered with
// it (vuxDBGridCellEditor.h), as the grid lies below them. RegisterCellPickers registers the
// pickers built here; the program calls it once at start, before any grid edits a cell.
//
//   vuxEdPickList   the multi-level pick list over the column's pick list and the grid's
//                   images, placed at the pointer; an empty pick list opens nothing.

namespace vux {

void RegisterCellPickers();

} // namespace vux
