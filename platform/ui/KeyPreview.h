#pragma once
// TKeyPreview: lets a form see the keys pressed in any of its controls before the controls do
// (the platform form's KeyPreview). The handler gets each key press of the form's window first;
// setting the key to 0 consumes it, anything else lets it go on to the focused control. An error
// the handler raises reaches the application's handler (HandleException).
// Remove it (destroy it) before the form goes.

#include <QObject>

#include "Controls.h"

namespace vux {

class TForm;

class TKeyPreview : public QObject {
public:
    TKeyPreview(TForm& form, TKeyEvent handler);
    ~TKeyPreview() override;
    TKeyPreview(const TKeyPreview&) = delete;
    TKeyPreview& operator=(const TKeyPreview&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm& form_;
    TKeyEvent handler_;
};

} // namespace vux
