// vuxdemo: the demonstration program. Its main window shows the demonstration database "Demo",
// which lives in the program's own folder.

#include "DateTime.h"
#include "Forms.h"
#include "MainForm.h"
#include "NotifierPrompt.h"
#include "vuxCellPickers.h"

int main(int argc, char** argv) {
    vux::TApplication application(argc, argv);
    application.Initialize();
    // Dates, times and numbers are read and written as the user's locale has them.
    vux::FormatSettings() = vux::LocaleFormatSettings();
    // The program asks the user through its own notifier.
    vux::SetUserPrompt(vux::MakeNotifierPrompt());
    // The cells of the grids open the library's pickers.
    vux::RegisterCellPickers();
    application.SetTitle("vuxdemo");
    application.SetMainForm(new vux::TForm1(&application));
    application.Run();
    return 0;
}
