/*
 * Scrolls a child sheet control inside the box with a vertical and a horizontal QScrollBar.
 * Arrange sizes the bars and sets their ranges from the sheet size and box size, and it runs on
 * resize and on SetSheetSize. Any bar value change calls FollowBars, which moves the sheet to the
 * negated scroll position. A connection on the application's focus changes scrolls newly focused
 * sheet controls into view, and the destructor removes that connection.
 */
#include "ScrollBox.h"

#include <QApplication>
#include <QScrollBar>
#include <algorithm>

namespace vux {

TScrollBox::TScrollBox(TComponent* owner)
    : TControl(owner), sheet_(new TControl(this)), vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)) {
    sheet_->SetParent(this);
    // The bars start hidden until Arrange finds the sheet too large. Their valueChanged keeps the
    // sheet's position in step whether the change comes from the user, ScrollTo or setRange.
    for (QScrollBar* bar : {vertical_, horizontal_}) {
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, this, [this] { FollowBars(); });
    }
    focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // isAncestorOf accepts controls at any depth under the sheet. Focus moving elsewhere in
        // the application is ignored.
        if (auto* control = dynamic_cast<TControl*>(now); control && sheet_->isAncestorOf(control))
            ScrollInView(*control);
    });
}

// The connection is removed in this body, before the base destructors run, so the focus handler
// cannot reach a partly destroyed box.
TScrollBox::~TScrollBox() { QObject::disconnect(focusWatch_); }

void TScrollBox::SetSheetSize(int width, int height) {
    sheetWidth_ = std::max(width, 0);
    sheetHeight_ = std::max(height, 0);
    Arrange();
}

TPoint TScrollBox::ScrollPos() const { return {horizontal_->value(), vertical_->value()}; }

void TScrollBox::ScrollTo(int x, int y) {
    // QScrollBar clamps each value to its range, which gives the limit of "as far as the sheet
    // reaches".
    horizontal_->setValue(x);
    vertical_->setValue(y);
}

void TScrollBox::ScrollInView(const TControl& control) {
    const QRect place(control.mapTo(sheet_, QPoint(0, 0)), control.size());
    const int viewWidth = Width() - (vertical_->isVisible() ? vertical_->width() : 0);
    const int viewHeight = Height() - (horizontal_->isVisible() ? horizontal_->height() : 0);
    TPoint at = ScrollPos();
    // The control's far edges first, so that its top-left corner wins when it is larger than the view.
    at.X = std::max(at.X, place.right() + 1 - viewWidth);
    at.Y = std::max(at.Y, place.bottom() + 1 - viewHeight);
    at.X = std::min(at.X, place.left());
    at.Y = std::min(at.Y, place.top());
    ScrollTo(at.X, at.Y);
}

int TScrollBox::BarThickness() const { return vertical_->sizeHint().width(); }

void TScrollBox::Resize() { Arrange(); }

bool TScrollBox::MouseWheel(TShiftState shift, int wheelDelta, TPoint) {
    QScrollBar* bar = shift.Contains(ssShift) || !vertical_->isVisible() ? horizontal_ : vertical_;
    if (!bar->isVisible()) return false;
    // Each 120-unit notch moves three single steps (60 pixels with the step of 20). A positive
    // delta lowers the value and so scrolls toward the top or left.
    bar->setValue(bar->value() - wheelDelta / 120 * bar->singleStep() * 3);
    return true;
}

void TScrollBox::Arrange() {
    // A bar in one direction takes room from the other, which may then need its own bar too.
    const int barWidth = BarThickness(), barHeight = horizontal_->sizeHint().height();
    bool needVertical = sheetHeight_ > Height(), needHorizontal = sheetWidth_ > Width();
    // The first check tests the full box, and the second tests again after the other bar takes its
    // room. Vertical is retested before horizontal so that each direction sees the other's final
    // answer. For example, a 100×100 box with a 95×150 sheet and 16-pixel bars needs vertical,
    // then horizontal because 95 > 84.
    needVertical = needVertical || (needHorizontal && sheetHeight_ > Height() - barHeight);
    needHorizontal = needHorizontal || (needVertical && sheetWidth_ > Width() - barWidth);
    const int viewWidth = Width() - (needVertical ? barWidth : 0);
    const int viewHeight = Height() - (needHorizontal ? barHeight : 0);

    vertical_->setGeometry(viewWidth, 0, barWidth, viewHeight);
    // The range is the part of the sheet beyond the view, with 0 when it fits. For example, sheet
    // height 150 and view height 84 give 0..66.
    vertical_->setRange(0, std::max(sheetHeight_ - viewHeight, 0));
    vertical_->setPageStep(std::max(viewHeight, 1));
    vertical_->setSingleStep(20);
    vertical_->setVisible(needVertical);
    horizontal_->setGeometry(0, viewHeight, viewWidth, barHeight);
    horizontal_->setRange(0, std::max(sheetWidth_ - viewWidth, 0));
    horizontal_->setPageStep(std::max(viewWidth, 1));
    horizontal_->setSingleStep(20);
    horizontal_->setVisible(needHorizontal);
    // The sheet covers the box, so the bars are raised to stay stacked above it.
    vertical_->raise();
    horizontal_->raise();
    // Changing ranges may not change the values, so the sheet is repositioned explicitly.
    FollowBars();
}

void TScrollBox::FollowBars() {
    sheet_->SetBounds(-horizontal_->value(), -vertical_->value(), sheetWidth_, sheetHeight_);
}

} // namespace vux
