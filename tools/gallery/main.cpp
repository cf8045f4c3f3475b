// vuxgallery: shows the library's visual components in one window. "vuxgallery Drop-downs"
// opens the drop-down page instead.

#include <string>

#include "Forms.h"
#include "GalleryDropDowns.h"
#include "GalleryForm.h"
#include "GalleryPickers.h"

int main(int argc, char** argv) {
    vux::TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("vux gallery");
    const bool dropDowns = argc > 1 && std::string(argv[1]) == "Drop-downs";
    vux::TForm* form = dropDowns ? static_cast<vux::TForm*>(new vux::TGalleryDropDowns(&application))
                                 : new vux::TGalleryForm(&application);
    application.SetMainForm(form);
    // The pickers page opens over the main window once that is shown.
    auto* pickers = new vux::TGalleryPickersForm(form);
    form->SetOnShow([pickers](vux::TObject*) { pickers->ShowAt(40, 40); });
    application.Run();
    return 0;
}
