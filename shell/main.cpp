// vuxdemo: the demonstration program. Its main window shows the demonstration database "Demo",
// which lives in the program's own folder.

#include <csignal>
#include <cstdio>

#include "CommandLine.h"
#include "DateTime.h"
#include "Forms.h"
#include "MainForm.h"
#include "NotifierPrompt.h"
#include "Timer.h"
#include "vuxCellPickers.h"

namespace {
volatile std::sig_atomic_t endRequested = 0;
void RequestEnd(int) { endRequested = 1; }

std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

// Prints the answer; true when the program should go on.
bool Answered(const vux::TCommandLineAnswer& answer, int& exitCode) {
    if (answer.Action == vux::claRun) return false;
    std::fputs(answer.Text.c_str(), answer.Action == vux::claRefuse ? stderr : stdout);
    exitCode = answer.ExitCode;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    // --help and --version need no display.
    if (Answered(vux::ReadCommandLine(Arguments(argc, argv), false), exitCode)) return exitCode;
    vux::TApplication application(argc, argv);
    // What Qt did not take as its own is refused.
    if (Answered(vux::ReadCommandLine(Arguments(argc, argv), true), exitCode)) return exitCode;
    application.Initialize();
    // Dates, times and numbers are read and written as the user's locale has them.
    vux::FormatSettings() = vux::LocaleFormatSettings();
    // The program asks the user through its own notifier.
    vux::SetUserPrompt(vux::MakeNotifierPrompt());
    // The cells of the grids open the library's pickers.
    vux::RegisterCellPickers();
    application.SetTitle("vuxdemo");
    application.SetMainForm(new vux::TForm1(&application));
    // A request to end (the session ending, kill) closes the window as its close box does, so
    // that the generators' rows are kept.
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal, RequestEnd);
    auto* endWatch = new vux::TTimer(&application);
    endWatch->SetInterval(200);
    endWatch->SetOnTimer([&application](vux::TObject*) {
        if (!endRequested || !application.MainForm()) return;
        endRequested = 0;
        application.MainForm()->Close();
    });
    application.Run();
    return 0;
}
