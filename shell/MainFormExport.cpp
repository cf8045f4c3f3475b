// TForm1: the export command.
#include "MainForm.h"

namespace vux {

void TForm1::ExportClick(TObject*) {
    TvuxDBGrid* grid = vuxPageHolder1->ActivePage() == vuxPage2 ? vuxDBGrid2 : vuxDBGrid1;
    grid->ExportToCsv(grid->SelectedRows().Count() > 0);
}

} // namespace vux
