/*
 * Bridges each TControl onto a QWidget. Qt events arrive in the overridden handlers, are converted
 * to platform buttons, shift states, keys and points, and pass through GuardEvent to virtual
 * methods such as MouseDown, KeyDown and Click, whose base versions call the assigned handlers.
 * Layout lives in Realign, which runs after a resize, after a child is removed, and after a
 * child's bounds, alignment, visibility or constraints change; it places anchored children first,
 * then aligned ones. Colour and font flow down to children that follow their parent. Painting
 * fills an offscreen bitmap through the canvas, then copies the painted region to the widget.
 */
#include "Controls.h"

#include <QChildEvent>
#include <QDragMoveEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <array>

#include "Actions.h"
#include "EventGuard_p.h"
#include "QtBridge.h"

namespace vux {
namespace {

// Any button other than right or middle, side buttons included, is reported as the left button.
TMouseButton ButtonFromQt(Qt::MouseButton button) {
    if (button == Qt::RightButton) return mbRight;
    if (button == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

// crDefault and crArrow fall through to the arrow; SetCursor handles crDefault before calling
// this.
Qt::CursorShape QtCursor(TCursor cursor) {
    switch (cursor) {
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crNo: return Qt::ForbiddenCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    case crDefault:
    case crArrow: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

// A control starts with no Qt parent, and SetParent places it later. Mouse tracking makes
// MouseMove fire with no button held. The opaque-paint attribute spares Qt from erasing, since
// PaintInto covers every pixel. The font handler keeps the widget's QFont in step with font_.
TControl::TControl(TComponent* owner) : QWidget(nullptr), TComponent(owner) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_.SetOnChange([this](TObject*) { OnOwnFontChanged(); });
    QWidget::setFont(ToQFont(font_));
}

TControl::~TControl() {
    // This is set first, so the Realign calls caused by deleting and removing children return at
    // once.
    SetState(csDestroying, true);
    if (action_) action_->RemoveClient(this);
    // Free the owned components while this object is still whole (their widgets may be our
    // children, and their removal reaches this widget's event handlers), then leave the parent
    // so that it lays out its other children without this one.
    while (ComponentCount() > 0) delete Components(ComponentCount() - 1);
    if (parentWidget()) QWidget::setParent(nullptr);
}

// A parent widget that is not a TControl reads as nullptr.
TControl* TControl::Parent() const { return dynamic_cast<TControl*>(parentWidget()); }

// Order matters here. The widget is reparented before colour and font are taken, because both read
// Parent(). It is shown again because reparenting hides a Qt widget. Its anchor origin is taken
// against the new parent's client size before that parent realigns.
void TControl::SetParent(TControl* parent) {
    if (parent == Parent()) return;
    TControl* oldParent = Parent();
    QWidget::setParent(parent);
    if (parent) {
        if (parentColor_) TakeParentColor();
        if (parentFont_) TakeParentFont();
        if (visible_) QWidget::show();
        TakeAnchorOrigin();
        parent->Realign();
    }
    if (oldParent && align_ != alNone) oldParent->Realign();
}

// Only TControl children count; other QObject children are skipped, so the count matches the
// indexes Controls() accepts.
int TControl::ControlCount() const {
    int count = 0;
    for (QObject* child : children())
        if (dynamic_cast<TControl*>(child)) ++count;
    return count;
}

// The index counts down over TControl children only. An index past the end, or a negative one,
// yields nullptr.
TControl* TControl::Controls(int index) const {
    for (QObject* child : children())
        if (auto* control = dynamic_cast<TControl*>(child); control && index-- == 0) return control;
    return nullptr;
}

// Negative sizes become 0. Unchanged bounds return early, so no realign cascade starts. The anchor
// origin is retaken, so later parent resizes measure growth from these bounds.
void TControl::SetBounds(int left, int top, int width, int height) {
    const QRect bounds(left, top, std::max(width, 0), std::max(height, 0));
    if (bounds == geometry()) return;
    ApplyGeometry(bounds);
    TakeAnchorOrigin();
    if (align_ != alNone)
        if (TControl* parent = Parent()) parent->Realign();
}

// New anchors are measured from the current bounds and parent size.
void TControl::SetAnchors(TAnchors anchors) {
    anchors_ = anchors;
    TakeAnchorOrigin();
}

// Without a parent, only the bounds are recorded and the stored parent size stays as it was.
void TControl::TakeAnchorOrigin() {
    anchorBounds_ = BoundsRect();
    if (const TControl* parent = Parent()) anchorParentSize_ = {parent->ClientWidth(), parent->ClientHeight()};
}

// Take an x axis with left 10 and width 50, recorded when the parent was 200 wide, and a parent
// now 260 wide (grown 60). akLeft alone gives 10/50, akLeft with akRight gives 10/110, akRight
// alone gives 70/50, and neither gives 40/50, which keeps it centred. A shrinking parent gives
// negative growth, and the size is clamped at 0.
QRect TControl::AnchoredBounds(TSize parentSize) const {
    // One axis at a time: the start, the size and the grown parent's extra room along it.
    const auto place = [](bool start, bool end, int origin, int extent, int grown, int& at, int& size) {
        at = origin;
        size = extent;
        if (start && end) size = extent + grown;
        else if (end) at = origin + grown;
        else if (!start) at = origin + grown / 2;
    };
    int left, width, top, height;
    place(anchors_.Contains(akLeft), anchors_.Contains(akRight), anchorBounds_.Left, anchorBounds_.Width(),
          parentSize.cx - anchorParentSize_.cx, left, width);
    place(anchors_.Contains(akTop), anchors_.Contains(akBottom), anchorBounds_.Top, anchorBounds_.Height(),
          parentSize.cy - anchorParentSize_.cy, top, height);
    return QRect(left, top, std::max(width, 0), std::max(height, 0));
}

// A negative value is stored as 0, and every constraint is reapplied to the owning control at
// once.
void TSizeConstraints::Change(int& limit, int value) {
    limit = std::max(value, 0);
    control_.ApplyConstraints();
}

void TControl::ApplyConstraints() {
    // Qt keeps every later geometry of the widget within its minimum and maximum sizes.
    const TSizeConstraints& c = constraints_;
    // A maximum of 0 means no limit. A maximum below the minimum is raised to it: MinWidth 100
    // with MaxWidth 80 gives a maximum width of 100.
    setMinimumSize(c.MinWidth(), c.MinHeight());
    setMaximumSize(c.MaxWidth() > 0 ? std::max(c.MaxWidth(), c.MinWidth()) : QWIDGETSIZE_MAX,
                   c.MaxHeight() > 0 ? std::max(c.MaxHeight(), c.MinHeight()) : QWIDGETSIZE_MAX);
    // Aligned and anchored controls may take more room now.
    if (TControl* parent = Parent()) parent->Realign();
}

// The old action drops this client before the new one adds it, so at most one action holds the
// control.
void TControl::SetAction(TAction* action) {
    if (action == action_) return;
    if (action_) action_->RemoveClient(this);
    action_ = action;
    if (action_) action_->AddClient(this);
}

// Mirrors the action's enabled, visible and hint state onto the control.
void TControl::ActionChange(const TAction& action) {
    SetEnabled(action.Enabled());
    SetVisible(action.Visible());
    SetHint(action.Hint());
}

void TControl::ApplyGeometry(const QRect& bounds) {
    const QSize oldSize = size();
    setGeometry(bounds);
    // A hidden widget gets its resize event only when shown; its children are laid out now.
    if (size() != oldSize && !testAttribute(Qt::WA_WState_Visible)) Realign();
}

// Maps client coordinates to global screen coordinates and back through Qt.
TPoint TControl::ClientToScreen(TPoint point) const { return FromQPoint(mapToGlobal(ToQPoint(point))); }

TPoint TControl::ScreenToClient(TPoint point) const { return FromQPoint(mapFromGlobal(ToQPoint(point))); }

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    if (TControl* parent = Parent()) parent->Realign();
}

// aligning_ blocks re-entry while children are moved. Children with anchors other than left+top
// are placed against this control's client size. Visible aligned children then take slices of
// AlignRect in the order top, bottom, left, right, client, each slice shrinking the area left. In
// a 200 x 100 area, a top child 20 high gets (0, 0, 200, 20), and a client child then gets the
// rest from y = 20.
void TControl::Realign() {
    if (aligning_ || ComponentState().Contains(csDestroying)) return;
    aligning_ = true;
    const TSize size{ClientWidth(), ClientHeight()};
    for (QObject* child : children()) {
        auto* control = dynamic_cast<TControl*>(child);
        if (control && control->align_ == alNone && control->anchors_ != TAnchors{akLeft, akTop})
            control->ApplyGeometry(control->AnchoredBounds(size));
    }
    TRect area = AlignRect();
    static constexpr std::array<TAlign, 5> kOrder = {alTop, alBottom, alLeft, alRight, alClient};
    for (TAlign kind : kOrder) {
        for (QObject* child : children()) {
            auto* control = dynamic_cast<TControl*>(child);
            if (!control || control->align_ != kind || !control->visible_) continue;
            QRect bounds;
            switch (kind) {
            case alTop:
                bounds = QRect(area.Left, area.Top, area.Width(), control->Height());
                area.Top += control->Height();
                break;
            case alBottom:
                bounds = QRect(area.Left, area.Bottom - control->Height(), area.Width(), control->Height());
                area.Bottom -= control->Height();
                break;
            case alLeft:
                bounds = QRect(area.Left, area.Top, control->Width(), area.Height());
                area.Left += control->Width();
                break;
            case alRight:
                bounds = QRect(area.Right - control->Width(), area.Top, control->Width(), area.Height());
                area.Right -= control->Width();
                break;
            default: bounds = ToQRect(area); break;
            }
            // A crowded area can leave a negative width or height, which is clamped to 0.
            bounds.setWidth(std::max(bounds.width(), 0));
            bounds.setHeight(std::max(bounds.height(), 0));
            control->ApplyGeometry(bounds);
        }
    }
    aligning_ = false;
}

// visible_ keeps the wish even without a parent. The widget itself is shown or hidden only when
// parented or a window, because showing a parentless widget would open it as its own window;
// SetParent applies visible_ later.
void TControl::SetVisible(bool visible) {
    const bool changed = visible != visible_;
    visible_ = visible;
    if (parentWidget() || IsWindow()) QWidget::setVisible(visible);
    if (changed && align_ != alNone)
        if (TControl* parent = Parent()) parent->Realign();
}

// This reflects only whether the control itself was disabled, not whether a disabled ancestor
// greys it; CanFocus uses isEnabled, which counts ancestors.
bool TControl::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void TControl::SetEnabled(bool enabled) { QWidget::setEnabled(enabled); }

// An explicit colour stops following the parent, even when it equals the current one. Children
// that follow take the new colour and pass it on to their own followers.
void TControl::SetColor(TColor color) {
    parentColor_ = false;
    if (color == color_) return;
    color_ = color;
    ColorChanged();
    for (QObject* child : children())
        if (auto* control = dynamic_cast<TControl*>(child); control && control->parentColor_) control->TakeParentColor();
}

void TControl::SetParentColor(bool on) {
    parentColor_ = on;
    if (on) TakeParentColor();
}

// Copying and notifying happen only on a real change, which also ends the walk down the tree.
void TControl::TakeParentColor() {
    TControl* parent = Parent();
    if (!parent || parent->color_ == color_) return;
    color_ = parent->color_;
    ColorChanged();
    for (QObject* child : children())
        if (auto* control = dynamic_cast<TControl*>(child); control && control->parentColor_) control->TakeParentColor();
}

void TControl::SetParentFont(bool on) {
    parentFont_ = on;
    if (on) TakeParentFont();
}

// takingParentFont_ marks this Assign so that OnOwnFontChanged keeps parentFont_ set; any other
// change to font_ clears it.
void TControl::TakeParentFont() {
    TControl* parent = Parent();
    if (!parent) return;
    takingParentFont_ = true;
    font_.Assign(parent->font_);
    takingParentFont_ = false;
}

// Runs on every change of font_. It updates the QFont Qt measures with, notifies the control, then
// passes the font to following children.
void TControl::OnOwnFontChanged() {
    if (!takingParentFont_) parentFont_ = false;
    QWidget::setFont(ToQFont(font_));
    FontChanged();
    for (QObject* child : children())
        if (auto* control = dynamic_cast<TControl*>(child); control && control->parentFont_) control->TakeParentFont();
}

// With parentShowHint_ set and a parent present, the answer comes from the parent chain; otherwise
// it is the control's own flag.
bool TControl::ShowHint() const {
    if (parentShowHint_)
        if (TControl* parent = Parent()) return parent->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool on) {
    showHint_ = on;
    parentShowHint_ = false;
}

// A tab stop takes focus by Tab and by click; without one the control never takes keyboard focus.
void TControl::SetTabStop(bool on) {
    tabStop_ = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

bool TControl::CanFocus() const { return isVisible() && isEnabled(); }

bool TControl::Focused() const { return hasFocus(); }

void TControl::SetFocus() { setFocus(Qt::OtherFocusReason); }

// Walks Qt's focus chain in the chosen direction and stops after one loop back to this control. It
// skips widgets in other windows, this control's descendants, and widgets that are hidden,
// disabled or not open to Tab focus. It returns false when nothing qualifies.
bool TControl::FocusNextControl(bool forward) {
    const auto step = [forward](QWidget* widget) { return forward ? widget->nextInFocusChain() : widget->previousInFocusChain(); };
    for (QWidget* candidate = step(this); candidate && candidate != this; candidate = step(candidate)) {
        if (candidate->window() != window() || isAncestorOf(candidate)) continue;
        if ((candidate->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !candidate->isVisible() || !candidate->isEnabled())
            continue;
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

void TControl::SetCursor(TCursor cursor) {
    cursor_ = cursor;
    if (cursor == crDefault) unsetCursor();
    else setCursor(QtCursor(cursor));
}

// update schedules a later paint; Repaint below paints at once.
void TControl::Invalidate() { update(); }

void TControl::Repaint() { repaint(); }

void TControl::BringToFront() { raise(); }

void TControl::SendToBack() { lower(); }

// Loaded runs once, at whichever comes first of the first show, the first paint or the first
// PaintTo.
void TControl::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Loaded();
}

// The background PaintInto lays down before Paint: the control's colour over the whole client
// area.
void TControl::EraseBackground(TCanvas& canvas) {
    canvas.Brush().SetColor(color_);
    canvas.FillRect(ClientRect());
}

// Each paint starts from a default pen and brush and the control's font, so nothing another
// control left on the canvas leaks in. The brush is reset after EraseBackground because that may
// change it. painting_ makes paintEvent and PaintTo refuse nested paints, and detaching afterwards
// makes later drawing on the canvas do nothing.
void TControl::PaintInto(TCanvas& canvas) {
    canvas.Pen() = TPen();
    canvas.Brush() = TBrush();
    canvas.Font().Assign(font_);
    painting_ = true;
    GuardEvent([&] {
        EraseBackground(canvas);
        canvas.Brush().SetColor(color_);
        Paint();
    });
    painting_ = false;
    canvas.Detach();
}

// Paints the control at (x, y) of another canvas, limited to that canvas's clip. Nothing is drawn
// while this control is already painting or when the target canvas is detached.
void TControl::PaintTo(TCanvas& canvas, int x, int y) {
    if (painting_ || !canvas.IsAttached()) return;
    EnsureLoaded();
    canvas_.AttachInside(canvas, x, y);
    PaintInto(canvas_);
}

namespace {
// Controls are painted one after another, so they draw into one buffer that keeps its memory
// from paint to paint: a buffer per control would touch fresh memory at every first paint of a
// new window. A paint that starts while another is under way gets a buffer of its own.
TBitmap& SharedPaintBuffer() {
    // Allocated on first use and kept for the whole run of the program.
    static auto* buffer = new TBitmap;
    return *buffer;
}
// Nonzero while a paint is in progress, meaning the shared buffer is taken.
int paintsUnderWay = 0;
} // namespace

// The buffer only grows, keeping the larger size on each axis: a 300 x 50 buffer becomes 300 x 200
// for a 100 x 200 control. The event's region is the base clip, so Paint touches only what Qt
// asked for. The counter is raised before painting, so a paint started from inside Paint uses its
// own bitmap.
void TControl::paintEvent(QPaintEvent* event) {
    if (painting_) return;
    EnsureLoaded();
    TBitmap own;
    TBitmap& buffer = paintsUnderWay == 0 ? SharedPaintBuffer() : own;
    if (buffer.Width() < width() || buffer.Height() < height())
        buffer.SetSize(std::max(buffer.Width(), width()), std::max(buffer.Height(), height()));
    ++paintsUnderWay;
    const TRegion area = FromQRegion(event->region());
    canvas_.Attach(buffer, {}, &area);
    PaintInto(canvas_);
    --paintsUnderWay;
    // Only what was painted now: the rest of the buffer holds other controls' pixels.
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(event->rect(), buffer.Image(), event->rect());
}

// An OnClick handler takes precedence; the action runs only when no handler is set.
void TControl::Click() {
    if (onClick_) onClick_(this);
    else if (action_) action_->Execute(this);
}

void TControl::DblClick() {
    if (onDblClick_) onDblClick_(this);
}

// Each of these base versions only calls the handler assigned for its event; overrides such as
// TCheckListBox::MouseDown call it first.
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (onMouseDown_) onMouseDown_(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (onMouseUp_) onMouseUp_(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (onMouseMove_) onMouseMove_(this, shift, x, y);
}

void TControl::MouseEnter() {
    if (onMouseEnter_) onMouseEnter_(this);
}

void TControl::MouseLeave() {
    if (onMouseLeave_) onMouseLeave_(this);
}

void TControl::KeyDown(TKey& key, TShiftState shift) {
    if (onKeyDown_) onKeyDown_(this, key, shift);
}

void TControl::KeyUp(TKey& key, TShiftState shift) {
    if (onKeyUp_) onKeyUp_(this, key, shift);
}

void TControl::KeyPress(char& key) {
    if (onKeyPress_) onKeyPress_(this, key);
}

// Setting a handler turns on Qt drop acceptance. Clearing it leaves acceptance on, and DragOver
// then accepts nothing.
void TControl::SetOnDragOver(TDragOverEvent handler) {
    onDragOver_ = std::move(handler);
    if (onDragOver_) setAcceptDrops(true);
}

// accept starts true, so a handler that leaves it alone accepts the drag. Without a handler it
// keeps the caller's value, which the Qt handlers set to false.
void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
    if (!onDragOver_) return;
    accept = true;
    onDragOver_(this, source, x, y, state, accept);
}

void TControl::DoEnter() {
    if (onEnter_) onEnter_(this);
}

void TControl::DoExit() {
    if (onExit_) onExit_(this);
}

void TControl::Resize() {
    if (onResize_) onResize_(this);
}

// clicked_ records that a left press began here, so the release can raise Click.
void TControl::PressLeft(QMouseEvent* event) {
    clicked_ = true;
    GuardEvent([&] {
        MouseDown(mbLeft, ShiftFromQt(event->modifiers(), event->buttons()), event->position().toPoint().x(),
                  event->position().toPoint().y());
    });
}

void TControl::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps Qt from passing the press on to the parent widget.
    event->accept();
    if (event->button() == Qt::LeftButton) {
        PressLeft(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    GuardEvent([&] {
        MouseDown(ButtonFromQt(event->button()), ShiftFromQt(event->modifiers(), event->buttons()), pos.x(), pos.y());
    });
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const QPoint pos = event->position().toPoint();
    const TShiftState shift = ShiftFromQt(event->modifiers(), event->buttons());
    const TMouseButton button = ButtonFromQt(event->button());
    GuardEvent([&] {
        // The click comes before the release, so that MouseUp sees what Click did.
        if (button == mbLeft && clicked_) {
            clicked_ = false;
            // Click fires only when the button is released inside the control. A release outside
            // still clears clicked_ and reports MouseUp.
            if (rect().contains(pos)) Click();
        }
        MouseUp(button, shift, pos.x(), pos.y());
    });
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // With double clicks off, a second left press is an ordinary press, and its release gives
    // another Click. With them on, DblClick comes first, then MouseDown with ssDouble; clicked_
    // stays unset, so the release raises no Click.
    if (!doubleClicks_ && event->button() == Qt::LeftButton) {
        PressLeft(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    GuardEvent([&] {
        if (event->button() == Qt::LeftButton) DblClick();
        MouseDown(ButtonFromQt(event->button()), ShiftFromQt(event->modifiers(), event->buttons()).Include(ssDouble),
                  pos.x(), pos.y());
    });
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    const QPoint pos = event->position().toPoint();
    GuardEvent([&] { MouseMove(ShiftFromQt(event->modifiers(), event->buttons()), pos.x(), pos.y()); });
}

void TControl::wheelEvent(QWheelEvent* event) {
    bool used = false;
    GuardEvent([&] {
        used = MouseWheel(ShiftFromQt(event->modifiers(), event->buttons()), event->angleDelta().y(),
                          FromQPoint(event->position().toPoint()));
    });
    // The wheel is accepted only when MouseWheel reports it used; otherwise Qt passes it on to the
    // parent. angleDelta is in eighths of a degree, usually 120 per notch.
    event->setAccepted(used);
}

void TControl::enterEvent(QEnterEvent*) { GuardEvent([&] { MouseEnter(); }); }

void TControl::leaveEvent(QEvent*) { GuardEvent([&] { MouseLeave(); }); }

void TControl::keyPressEvent(QKeyEvent* event) {
    event->accept();
    GuardEvent([&] {
        // KeyDown gets the key only when KeyFromQt knows a code for it, and setting the code to 0
        // consumes it. Otherwise the first character of the typed text goes to KeyPress. Keys that
        // type nothing end after KeyDown.
        const TKey pressed = KeyFromQt(event->key());
        TKey key = pressed;
        if (pressed != 0) KeyDown(key, ShiftFromQt(event->modifiers(), {}));
        if (pressed != 0 && key == 0) return; // consumed by KeyDown
        const AnsiString text = FromQString(event->text());
        if (text.empty()) return;
        char character = text.front();
        KeyPress(character);
    });
}

void TControl::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    // A held key repeats its press only; its release comes once, when it is let go.
    if (event->isAutoRepeat()) return;
    GuardEvent([&] {
        TKey key = KeyFromQt(event->key());
        if (key != 0) KeyUp(key, ShiftFromQt(event->modifiers(), {}));
    });
}

// An entering drag is handled as a move; dragMoveEvent tells the two apart by the event type.
void TControl::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TControl::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint pos = event->position().toPoint();
    const TDragState state = event->type() == QEvent::DragEnter ? dsDragEnter : dsDragMove;
    bool accept = false;
    // source() is the widget dragging within this application, or null for outside drags; the cast
    // also gives null for sources that are not TObjects.
    GuardEvent([&] { DragOver(dynamic_cast<TObject*>(event->source()), pos.x(), pos.y(), state, accept); });
    if (accept) event->acceptProposedAction();
    else event->ignore();
}

// A leaving drag reports dsDragLeave with no source at (-1, -1), and its accept result is unused.
void TControl::dragLeaveEvent(QDragLeaveEvent*) {
    bool accept = false;
    GuardEvent([&] { DragOver(nullptr, -1, -1, dsDragLeave, accept); });
}

void TControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focus that comes back with the window is not an entry into the control.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    GuardEvent([&] { DoEnter(); });
}

void TControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    GuardEvent([&] { DoExit(); });
}

void TControl::resizeEvent(QResizeEvent*) {
    // Children are laid out before OnResize runs, so the handler sees their new bounds.
    Realign();
    GuardEvent([&] { Resize(); });
}

// Loaded also runs at the first show, even before any paint.
void TControl::showEvent(QShowEvent*) { EnsureLoaded(); }

void TControl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) GuardEvent([&] { EnabledChanged(); });
}

void TControl::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    // A child that was deleted or reparented away frees room, which the remaining aligned siblings
    // take up.
    if (event->removed()) Realign();
}

bool TControl::event(QEvent* event) {
    // Only tool-tip events are taken over; all other events go to QWidget. The hint info starts
    // from the cursor position, the hint text, the client rectangle and the cursor's screen
    // position, and GetHintInfo may change any of them or refuse the tip. An empty text or a
    // refusal hides any tip being shown. Returning true marks the event handled.
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    THintInfo info{FromQPoint(help->pos()), hint_, ClientRect(), FromQPoint(help->globalPos())};
    bool show = ShowHint();
    if (show) GuardEvent([&] { show = GetHintInfo(info); });
    if (show && !info.HintStr.empty())
        QToolTip::showText(ToQPoint(info.HintPos), ToQString(info.HintStr), this, ToQRect(info.CursorRect));
    else
        QToolTip::hideText();
    return true;
}

} // namespace vux
