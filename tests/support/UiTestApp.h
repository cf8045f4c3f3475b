#pragma once
// GUI tests: one application object for the whole test program, on Qt's offscreen platform,
// with no real message boxes (the silent prompt answers unless a test installs a recording
// one). Call EnsureUiApp() before creating any control.

#include <QImage>
#include <QWidget>
#include <cstdlib>

#include "Colors.h"
#include "Forms.h"

namespace vux::test {

inline TApplication& EnsureUiApp() {
    static TApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "vuxtest";
        static char* argv[] = {name, nullptr};
        return new TApplication(argc, argv);
    }();
    return *app;
}

// The control as it paints, through Qt's own rendering of the widget (no children drawn over
// it when withChildren is false).
inline QImage Grab(QWidget& widget, bool withChildren = true) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image, QPoint(), QRegion(), withChildren ? QWidget::DrawChildren : QWidget::RenderFlags());
    return image;
}

inline TColor PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace vux::test
