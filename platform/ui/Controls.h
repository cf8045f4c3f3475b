#pragma once
// TControl: the base of every visual component of the library, a Qt widget that is also a
// TComponent.
//
// Ownership and parenthood are separate, as on the platform the library was designed for: the
// owner (TComponent) frees the control; the parent (SetParent) shows it inside itself. Either
// may be deleted first: an owner frees its controls before its own widget goes, a parent that
// is deleted takes its child widgets with it and they leave their owners' lists. A control
// without a parent is not shown (forms, TForm, are the exception: they are windows).
//
// Geometry is in pixels relative to the parent. Align places a control along an edge of its
// parent or over the parent's remaining area: the parent lays out its visible aligned children
// in the order top, bottom, left, right, client, and within each kind in creation order; an
// aligned control keeps its own height (top, bottom) or width (left, right).
//
// Colour and font follow the parent while ParentColor / ParentFont are on (the default);
// setting a colour or changing the font switches that off for this control.
//
// Painting: Paint() draws on Canvas(), which is attached to an off-screen bitmap of the
// control's size for the duration of the paint (the control is always double-buffered), with
// the font set to the control's font and the brush to its colour; before Paint() the background
// is filled with Color (EraseBackground). Invalidate() asks for a paint later, Repaint() paints
// now. PaintTo() lets another control paint this control into its canvas (used for transparent
// looks).
//
// Events: an OnX handler is raised only when assigned. Mouse positions are client coordinates.
// A left press followed by a left release inside the control calls Click() (before MouseUp).
// Keys are the virtual key codes of KeyCodes.h; a KeyDown handler that sets the key to 0
// consumes it. A drag over the control (from this program or another) raises OnDragOver with the
// control the drag started from as Source (nullptr when it is not one of ours); the control
// takes drops only while OnDragOver is assigned or a subclass asks for them (setAcceptDrops).
// An exception that escapes a handler called from the event loop is reported
// through HandleException (Forms.h) and does not propagate into Qt.
//
// Anchors keep a control's distances to the edges of its parent as the parent is resized (see
// SetAnchors); Constraints bound its size whatever sets it; an Action lends it its caption,
// enabled state, visibility, hint and click (Actions.h).
//
// Loaded(): called once, before the control is first shown or painted, when its settings are
// complete; controls that must not paint half-configured wait for it (IsLoaded()).

#include <QWidget>
#include <functional>

#include "AnsiString.h"
#include "Canvas.h"
#include "Bitmap.h"
#include "Colors.h"
#include "Component.h"
#include "Events.h"
#include "Font.h"
#include "KeyCodes.h"
#include "SetOf.h"
#include "Types.h"

namespace vux {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Window and control borders. TBorderStyle is the part a control uses (none or single).
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

// Horizontal and vertical placement of text or a part inside a control; TLeftRight uses only the
// first two values.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
using TLeftRight = TAlignment;
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
// Which scroll bars a scrolling control may show.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

enum TCursor {
    crDefault, crArrow, crCross, crIBeam, crSizeNESW, crSizeNS, crSizeNWSE, crSizeWE, crUpArrow, crHourGlass,
    crNo, crHandPoint, crHSplit, crVSplit, crSizeAll
};

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

class TAction;
class TControl;

// Limits on a control's width and height in pixels; 0 means no limit. A change applies to the
// control at once, and every later size (SetBounds, alignment, anchors, a window resized by the
// user) stays within the limits. A maximum below the minimum is raised to the minimum.
class TSizeConstraints {
public:
    explicit TSizeConstraints(TControl& control) : control_(control) {}
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int value) { Change(minWidth_, value); }
    int MinHeight() const { return minHeight_; }
    void SetMinHeight(int value) { Change(minHeight_, value); }
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int value) { Change(maxWidth_, value); }
    int MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(int value) { Change(maxHeight_, value); }

private:
    void Change(int& limit, int value);

    TControl& control_;
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// A drag entering, moving over or leaving a control; the handler sets Accept to take the drop.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;

// What a hint shows: the text, the area (client coordinates) within which it stays, the
// pointer position it was asked for, and where it shows (screen coordinates; preset to the
// pointer's position).
struct THintInfo {
    TPoint CursorPos;
    AnsiString HintStr;
    TRect CursorRect;
    TPoint HintPos;
};

class TControl : public QWidget, public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // Parent. Setting a parent shows the control inside it (when Visible) and takes the parent's
    // colour and font where ParentColor / ParentFont are on; nullptr removes it from view.
    TControl* Parent() const;
    void SetParent(TControl* parent);
    // The child controls, in creation order.
    int ControlCount() const;
    TControl* Controls(int index) const;

    // Geometry.
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // Negative sizes count as 0. An aligned control's parent lays it out again.
    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    TRect ClientRect() const { return Rect(0, 0, Width(), Height()); }
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // The edges of the parent the control keeps its distance to when the parent is resized:
    // with both akLeft and akRight (akTop and akBottom) the control stretches, with only
    // akRight (akBottom) it moves along with that edge, with neither it keeps its centre at the
    // same share of the parent's width (height). The distances are those at the time the
    // anchors, the bounds or the parent were last set. The default [akLeft, akTop] keeps the
    // position. Aligned controls follow their Align instead.
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);
    TSizeConstraints& Constraints() { return constraints_; }
    const TSizeConstraints& Constraints() const { return constraints_; }

    // The action whose caption, Enabled, Visible and Hint the control shows and which a click
    // executes when OnClick is not assigned; nullptr for none. A freed action leaves its
    // controls without one.
    TAction* Action() const { return action_; }
    void SetAction(TAction* action);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const;
    void SetEnabled(bool enabled);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool on);

    const AnsiString& Hint() const { return hint_; }
    void SetHint(const AnsiString& hint) { hint_ = hint; }
    // Hints show when ShowHint is on; with ParentShowHint (the default) ShowHint follows the
    // parent's.
    bool ShowHint() const;
    void SetShowHint(bool on);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool on) { parentShowHint_ = on; }

    // TabStop: the control takes part in Tab navigation. SetFocus focuses it whatever TabStop.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);
    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    void Invalidate();
    void Repaint();
    void BringToFront();
    void SendToBack();

    // The canvas Paint() draws on; attached only while the control paints.
    TCanvas& Canvas() { return canvas_; }
    // Paints this control's background and Paint() (not its children) into canvas with the
    // control's top-left corner at (x, y) of that canvas, within that canvas's clip. Does
    // nothing while the control is itself painting.
    void PaintTo(TCanvas& canvas, int x, int y);

    bool IsLoaded() const { return loaded_; }
    // Runs Loaded() if it has not run yet.
    void EnsureLoaded();

    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    const TNotifyEvent& OnDblClick() const { return onDblClick_; }
    void SetOnDblClick(TNotifyEvent handler) { onDblClick_ = std::move(handler); }
    const TMouseEvent& OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    const TMouseEvent& OnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }
    const TMouseMoveEvent& OnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
    const TNotifyEvent& OnMouseEnter() const { return onMouseEnter_; }
    void SetOnMouseEnter(TNotifyEvent handler) { onMouseEnter_ = std::move(handler); }
    const TNotifyEvent& OnMouseLeave() const { return onMouseLeave_; }
    void SetOnMouseLeave(TNotifyEvent handler) { onMouseLeave_ = std::move(handler); }
    const TNotifyEvent& OnEnter() const { return onEnter_; }
    void SetOnEnter(TNotifyEvent handler) { onEnter_ = std::move(handler); }
    const TNotifyEvent& OnExit() const { return onExit_; }
    void SetOnExit(TNotifyEvent handler) { onExit_ = std::move(handler); }
    const TKeyEvent& OnKeyDown() const { return onKeyDown_; }
    void SetOnKeyDown(TKeyEvent handler) { onKeyDown_ = std::move(handler); }
    const TKeyEvent& OnKeyUp() const { return onKeyUp_; }
    void SetOnKeyUp(TKeyEvent handler) { onKeyUp_ = std::move(handler); }
    const TKeyPressEvent& OnKeyPress() const { return onKeyPress_; }
    void SetOnKeyPress(TKeyPressEvent handler) { onKeyPress_ = std::move(handler); }
    const TNotifyEvent& OnResize() const { return onResize_; }
    void SetOnResize(TNotifyEvent handler) { onResize_ = std::move(handler); }
    const TDragOverEvent& OnDragOver() const { return onDragOver_; }
    void SetOnDragOver(TDragOverEvent handler);

protected:
    virtual void Paint() {}
    // The action's settings changed (or the action was just set): the control takes its
    // Enabled, Visible and Hint; controls with a caption override this to take the caption too.
    virtual void ActionChange(const TAction& action);
    virtual void EraseBackground(TCanvas& canvas);
    virtual void Loaded() {}
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Returns true when the wheel turn was used; the default uses none.
    virtual bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) { return false; }
    virtual void KeyDown(TKey& key, TShiftState shift);
    virtual void KeyUp(TKey& key, TShiftState shift);
    virtual void KeyPress(char& key);
    // A drag at (x, y); accept comes in false and the default lets OnDragOver decide (true
    // before the handler runs). A leaving drag has no position: x and y are -1.
    virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void Resize();
    // Change notifications; the defaults repaint.
    virtual void EnabledChanged() { Invalidate(); }
    virtual void ColorChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    // Fills info for a hint at info.CursorPos (preset to Hint and the client rectangle);
    // returning false shows no hint.
    virtual bool GetHintInfo(THintInfo& info) { return true; }
    // The area the aligned children share (the client rectangle by default).
    virtual TRect AlignRect() const { return ClientRect(); }
    // Lays the aligned children out again.
    void Realign();
    // Moves the focus to the next (previous) control of the window in its tab order that takes
    // Tab focus, is shown and enabled and lies outside this control; false when there is none.
    bool FocusNextControl(bool forward);
    // When off, a double click arrives as a second press (and click) instead of DblClick.
    void SetDoubleClicks(bool on) { doubleClicks_ = on; }
    // Windows (forms) are shown without a parent.
    virtual bool IsWindow() const { return false; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TAction;
    friend class TSizeConstraints;
    void ApplyGeometry(const QRect& bounds);
    void ApplyConstraints();
    // Remembers the bounds and the parent's size that the anchors keep distances from.
    void TakeAnchorOrigin();
    QRect AnchoredBounds(TSize parentSize) const;
    void PaintInto(TCanvas& canvas);
    void TakeParentColor();
    void TakeParentFont();
    void OnOwnFontChanged();
    void PressLeft(QMouseEvent* event);

    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    TRect anchorBounds_;
    TSize anchorParentSize_;
    TSizeConstraints constraints_{*this};
    TAction* action_ = nullptr;
    bool visible_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool takingParentFont_ = false;
    AnsiString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    bool tabStop_ = false;
    TCursor cursor_ = crDefault;
    int tag_ = 0;
    bool loaded_ = false;
    bool painting_ = false;
    bool aligning_ = false;
    bool clicked_ = false;
    bool doubleClicks_ = true;
    TCanvas canvas_;

    TNotifyEvent onClick_, onDblClick_, onMouseEnter_, onMouseLeave_, onEnter_, onExit_, onResize_;
    TMouseEvent onMouseDown_, onMouseUp_;
    TMouseMoveEvent onMouseMove_;
    TKeyEvent onKeyDown_, onKeyUp_;
    TKeyPressEvent onKeyPress_;
    TDragOverEvent onDragOver_;
};

} // namespace vux
