#pragma once
// Real input for the picker tests: clicks on grid cells and controls, keys into text boxes, and
// the fixed locale and clock every date test runs with.

#include <QApplication>
#include <QTest>

#include "Convert.h"
#include "DateTime.h"
#include "Grids.h"
#include "UiTestApp.h"

namespace vux::test {

inline void ClickCell(TCustomGrid& grid, int col, int row) {
    const TRect cell = grid.CellRect(col, row);
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier,
                      QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
}

inline void ClickOn(TControl& control) {
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint(control.Width() / 2, control.Height() / 2));
}

// Qt's own text box inside a flat edit, where keys land (the control itself for the others).
inline QWidget* KeyTarget(TControl& control) { return control.focusProxy() ? control.focusProxy() : &control; }
inline void Type(TControl& control, const char* text) { QTest::keyClicks(KeyTarget(control), text); }
inline void Key(TControl& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyTarget(control), key, modifiers);
}

inline TDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, 0, 0);
}

// Day-first settings ("/" dates, ":" times, "." decimals, "," thousands) and a fixed clock for
// the scope of a test.
class TFixedLocaleAndClock {
public:
    explicit TFixedLocaleAndClock(TDateTime now) : settings_(FormatSettings()) {
        FormatSettings() = TFormatSettings::DayFirst();
        SetTime(now);
    }
    ~TFixedLocaleAndClock() {
        SetClock(previous_);
        FormatSettings() = settings_;
    }
    void SetTime(TDateTime now) {
        TClock previous = SetClock([now] { return now; });
        if (!clockSet_) previous_ = previous;
        clockSet_ = true;
    }

private:
    TFormatSettings settings_;
    TClock previous_;
    bool clockSet_ = false;
};

} // namespace vux::test
