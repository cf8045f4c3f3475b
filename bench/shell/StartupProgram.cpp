// The demonstration program as the start-up benchmark runs it: the same start-up as vuxdemo
// (application, notifier, main window, message loop) on the program folder given as its
// argument. It prints "painted" once the grid has painted its first screen of Companies, and
// ends.
#include <QEvent>
#include <QTimer>

#include <cstdio>

#include "Forms.h"
#include "MainForm.h"
#include "NotifierPrompt.h"
#include "vuxCellPickers.h"

namespace {

// Reports the first paint of the grid after the table opened.
class TFirstScreen : public QObject {
public:
    explicit TFirstScreen(vux::TForm1& form) : form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && form_.EDBTable1->Active() && !reported_) {
            reported_ = true;
            // Runs once the paint event has been handled.
            QTimer::singleShot(0, [] {
                std::printf("painted\n");
                std::fflush(stdout);
                vux::Application()->Terminate();
            });
        }
        return false;
    }

private:
    vux::TForm1& form_;
    bool reported_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_startup_program <program folder>\n");
        return 2;
    }
    vux::TApplication application(argc, argv);
    application.Initialize();
    vux::SetUserPrompt(vux::MakeNotifierPrompt());
    // The cells of the grids open the library's pickers.
    vux::RegisterCellPickers();
    auto* form = new vux::TForm1(&application, argv[1]);
    TFirstScreen firstScreen(*form);
    form->vuxDBGrid1->installEventFilter(&firstScreen);
    application.SetMainForm(form);
    application.Run();
    return 0;
}
