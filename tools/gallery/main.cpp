// vuxgallery: shows the library's visual components in one window. "vuxgallery Drop-downs"
// opens the drop-down page instead, "vuxgallery Pickers" the pickers page, "vuxgallery
// Data-grids" the data grid page, "vuxgallery Value-pickers" the between and list pickers,
// "vuxgallery Query-generator" the query generator page, "vuxgallery Lookups" the record lookup page.

#include <string>

#include "Forms.h"
#include "GalleryDataGrids.h"
#include "GalleryDropDowns.h"
#include "GalleryForm.h"
#include "GalleryLookups.h"
#include "GalleryPickers.h"
#include "GalleryQueryGenerator.h"
#include "GalleryValuePickers.h"
#include "vuxCellPickers.h"

int main(int argc, char** argv) {
    vux::TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("vux gallery");
    vux::RegisterCellPickers();
    const std::string page = argc > 1 ? argv[1] : "";
    vux::TForm* form = page == "Drop-downs" ? static_cast<vux::TForm*>(new vux::TGalleryDropDowns(&application))
                       : page == "Pickers"  ? static_cast<vux::TForm*>(new vux::TGalleryPickersForm(&application))
                       : page == "Data-grids" ? vux::CreateDataGridsForm(&application)
                       : page == "Value-pickers" ? static_cast<vux::TForm*>(new vux::TGalleryValuePickersForm(&application))
                       : page == "Query-generator" ? vux::CreateQueryGeneratorForm(&application)
                       : page == "Lookups"    ? vux::CreateLookupsForm(&application)
                                              : new vux::TGalleryForm(&application);
    application.SetMainForm(form);
    application.Run();
    return 0;
}
