// vuxgallery: shows the library's visual components in one window.

#include "Forms.h"
#include "GalleryForm.h"

int main(int argc, char** argv) {
    vux::TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("vux gallery");
    auto* form = new vux::TGalleryForm(&application);
    application.SetMainForm(form);
    application.Run();
    return 0;
}
