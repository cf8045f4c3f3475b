/*
 * Implements the flat edit boxes. TvuxFlatEdit places a Qt text box inside its border and paints
 * that border, either sunken or as a flat frame that takes the hot colour under the pointer.
 * TvuxEdit wraps a QLineEdit and TvuxMemo a QPlainTextEdit. A TEditor subclass of each Qt widget
 * sends its key, mouse and focus events through TEditorEvents to the box's KeyDown, KeyPress,
 * MouseDown, Click, DoEnter and DoExit before Qt's own handling, or instead of it. The memo uses
 * CR LF line breaks outside and LF inside. Pasting first rewrites the clipboard without the
 * characters that are not kept. A constructor must create the Qt widget and call AttachEditor
 * before anything reaches SetTabStop, which uses editor_ without a check.
 */
#include "vuxEditsSource.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <limits>
#include <type_traits>

#include "EventGuard_p.h"
#include "PublishedSettings.h"
#include "QtBridge.h"
#include "SunkenEdge.h"

namespace vux {

// Hands the Qt events of a box's text box to the box: keys through its key handling, mouse
// presses and clicks through its mouse handling, focus as entry and exit.
class TEditorEvents {
public:
    // The order is KeyDown with the translated key, then KeyPress with the first typed character,
    // then Qt's handling through passOn. A handler that sets the key to 0 swallows the press, one
    // that sets the character to 0 swallows the text, and one that changes the character gets its
    // own character typed instead.
    template <typename PassOn>
    static void KeyPress(TvuxFlatEdit& edit, QKeyEvent* event, PassOn passOn) {
        GuardEvent([&] {
            const TKey pressed = KeyFromQt(event->key());
            TKey key = pressed;
            if (pressed != 0) edit.KeyDown(key, ShiftFromQt(event->modifiers(), {}));
            // A key with no translation (0) skips KeyDown and never counts as swallowed.
            if (pressed != 0 && key == 0) return;
            const AnsiString text = FromQString(event->text());
            if (!text.empty()) {
                // Only the first character goes to KeyPress: for a text "ab" with 'a' left
                // unchanged, Qt still inserts both characters.
                char character = text.front();
                edit.KeyPress(character);
                if (character == 0) return;
                if (character != text.front()) {
                    // The handler typed another character.
                    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, ToQString(AnsiString(1, character)));
                    passOn(&typed);
                    return;
                }
            }
            // A paste shortcut cleans the clipboard before Qt reads it.
            if (event->matches(QKeySequence::Paste)) edit.BeforePaste(false);
            passOn(event);
        });
    }

    static void KeyRelease(TvuxFlatEdit& edit, QKeyEvent* event) {
        GuardEvent([&] {
            TKey key = KeyFromQt(event->key());
            // Only keys with a translation reach KeyUp.
            if (key != 0) edit.KeyUp(key, ShiftFromQt(event->modifiers(), {}));
        });
    }

    // Returns true when the text box should handle the press itself.
    static bool MousePress(TvuxFlatEdit& edit, QMouseEvent* event, QPoint at, bool doubleClick) {
        TShiftState shift = ShiftFromQt(event->modifiers(), event->buttons());
        // A double click is a second MouseDown that has ssDouble in its shift state.
        if (doubleClick) shift.Include(ssDouble);
        const TMouseButton button = ButtonOf(event);
        GuardEvent([&] {
            // DblClick comes before the MouseDown of the second press.
            if (doubleClick && button == mbLeft) edit.DblClick();
            edit.MouseDown(button, shift, at.x(), at.y());
        });
        // The right button reaches the box but never the Qt widget, so the box's right-click
        // handling replaces Qt's own.
        return button != mbRight;
    }

    static bool MouseRelease(TvuxFlatEdit& edit, QMouseEvent* event, QPoint at, bool clicked) {
        const TMouseButton button = ButtonOf(event);
        GuardEvent([&] {
            // Click comes before MouseUp. The middle button's release is where Qt pastes the
            // selection, so the selection is cleaned first.
            if (clicked) edit.Click();
            if (button == mbMiddle) edit.BeforePaste(true);
            edit.MouseUp(button, ShiftFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
        });
        return button != mbRight;
    }

    static void MouseMove(TvuxFlatEdit& edit, QMouseEvent* event, QPoint at) {
        GuardEvent([&] { edit.MouseMove(ShiftFromQt(event->modifiers(), event->buttons()), at.x(), at.y()); });
    }

    static void Focus(TvuxFlatEdit& edit, QFocusEvent* event) {
        // Focus that goes with the window or to a menu and comes back is no exit and no new
        // entry; the focus a window gives its first control when it opens is an entry.
        const bool passing = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
        // Nothing happens when the focus state already equals entered_. A passing loss leaves
        // entered_ true, so the focus coming back is ignored as well.
        if (event->gotFocus() == edit.entered_ || (event->lostFocus() && passing)) return;
        // entered_ changes before DoEnter or DoExit runs.
        edit.entered_ = event->gotFocus();
        GuardEvent([&] {
            if (event->gotFocus()) edit.DoEnter();
            else edit.DoExit();
        });
    }

private:
    static TMouseButton ButtonOf(QMouseEvent* event) {
        // Any button other than right or middle counts as left.
        if (event->button() == Qt::RightButton) return mbRight;
        if (event->button() == Qt::MiddleButton) return mbMiddle;
        return mbLeft;
    }
};

namespace {

// A Qt text box whose events go to the box it belongs to. For a scroll area (the memo) mouse
// positions are the viewport's.
template <typename Base>
class TEditor : public Base {
public:
    // Qt's context menu is turned off. The right button goes to the box instead, which shows its
    // PopupMenu on release.
    explicit TEditor(TvuxFlatEdit* box) : Base(box), box_(box) { Base::setContextMenuPolicy(Qt::PreventContextMenu); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        TEditorEvents::KeyPress(*box_, event, [this](QKeyEvent* pass) { Base::keyPressEvent(pass); });
        // Keys the text box leaves (Enter, Escape) would reach the box's own key handling again.
        event->accept();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        TEditorEvents::KeyRelease(*box_, event);
        // KeyUp runs before Qt handles the release.
        Base::keyReleaseEvent(event);
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override {
        // leftPressed_ remembers a left press on this widget, so that only a release that follows
        // such a press can be a click.
        leftPressed_ = event->button() == Qt::LeftButton;
        if (TEditorEvents::MousePress(*box_, event, AtBox(event), false)) Base::mousePressEvent(event);
        event->accept();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (TEditorEvents::MousePress(*box_, event, AtBox(event), true)) Base::mouseDoubleClickEvent(event);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QPoint at = AtBox(event);
        // A click needs a left press here and a left release inside the box's rectangle. Pressing,
        // dragging out of the box and releasing gives MouseUp without Click.
        const bool clicked = leftPressed_ && event->button() == Qt::LeftButton && box_->rect().contains(at);
        if (event->button() == Qt::LeftButton) leftPressed_ = false;
        if (TEditorEvents::MouseRelease(*box_, event, at, clicked)) Base::mouseReleaseEvent(event);
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        TEditorEvents::MouseMove(*box_, event, AtBox(event));
        Base::mouseMoveEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        TEditorEvents::Focus(*box_, event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        TEditorEvents::Focus(*box_, event);
    }
    // The event is accepted without showing a menu, so it does not go on to the parent widgets.
    void contextMenuEvent(QContextMenuEvent* event) override { event->accept(); }

private:
    QPoint AtBox(QMouseEvent* event) {
        QWidget* source = this;
        // A scroll area gets its mouse events on its viewport, so positions are mapped from the
        // viewport. With the viewport's origin at (1, 1) in the box, a point (5, 5) becomes (6,
        // 6).
        if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>) source = Base::viewport();
        return source->mapTo(box_, event->position().toPoint());
    }

    TvuxFlatEdit* box_;
    bool leftPressed_ = false;
};

// When high is below low, low wins: Clamp(3, 0, -1) is 0.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// Keeps printable ASCII from 32 to 126 and a fixed set of higher codes. Tab, CR and LF are
// dropped, so a pasted text with several lines becomes one line.
bool KeptWhenPasted(unsigned char c) {
    if (c >= 32 && c <= 126) return true;
    switch (c) {
    case 128: case 153: case 163: case 165: case 169: case 171: case 174: case 187: return true;
    default: return false;
    }
}

// The characters of a Qt text that pasting keeps (the ones Windows-1252 holds and
// KeptWhenPasted allows).
QString CleanedForPaste(const QString& text) {
    QString cleaned;
    for (const QChar ch : text) {
        const QString one(ch);
        const AnsiString ansi = FromQString(one);
        // A character is kept only if it converts to exactly one byte that converts back to the
        // same character. Only then is that byte tested.
        if (ansi.size() == 1 && ToQString(ansi) == one && KeptWhenPasted(static_cast<unsigned char>(ansi[0])))
            cleaned += ch;
    }
    return cleaned;
}

AnsiString WithCrLf(const QString& text) {
    AnsiString result;
    for (const char c : FromQString(text)) {
        // Each LF becomes CR LF: "a\nb" gives "a\r\nb".
        if (c == '\n') result += "\r\n";
        else result += c;
    }
    return result;
}

// CR LF and lone CR become LF, as the Qt text box writes line breaks.
QString WithLf(const AnsiString& text) {
    AnsiString result;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\r') {
            result += '\n';
            // A CR followed by an LF is read as one break, so "a\r\nb" and "a\rb" both give
            // "a\nb".
            if (index + 1 < text.size() && text[index + 1] == '\n') ++index;
        } else {
            result += text[index];
        }
    }
    return ToQString(result);
}

void PublishFlatEdit(TvuxFlatEdit& edit, TPublishedSettings& settings) {
    // The getters and setters capture the edit by reference, so none of them may run after the
    // edit is destroyed.
    settings.AddColour("BorderColor", [&edit] { return edit.BorderColor(); },
                       [&edit](TColor colour) { edit.SetBorderColor(colour); });
    settings.AddColour("BorderColorHot", [&edit] { return edit.BorderColorHot(); },
                       [&edit](TColor colour) { edit.SetBorderColorHot(colour); });
    settings.AddColour("ColorEditing", [&edit] { return edit.ColorEditing(); },
                       [&edit](TColor colour) { edit.SetColorEditing(colour); });
    settings.AddBoolean("Ctl3D", [&edit] { return edit.Ctl3D(); }, [&edit](bool on) { edit.SetCtl3D(on); });
}

void PublishEdit(TvuxEdit& edit, TPublishedSettings& settings) {
    settings.AddBoolean("TrimOnExit", [&edit] { return edit.TrimOnExit(); },
                        [&edit](bool on) { edit.SetTrimOnExit(on); });
    // Each name's index is cast to TAlignment and back, so the list must keep the enum's order.
    settings.AddEnum(
        "Alignment", {"taLeftJustify", "taRightJustify", "taCenter"}, [&edit] { return static_cast<int>(edit.Alignment()); },
        [&edit](int value) { edit.SetAlignment(static_cast<TAlignment>(value)); });
}

// These constants only make the registration run when the file is initialised.
const bool kFlatEditPublished = RegisterPublisher<TvuxFlatEdit>(&PublishFlatEdit);
const bool kEditPublished = RegisterPublisher<TvuxEdit>(&PublishEdit);

} // namespace

// ---- TvuxFlatEdit ----

TvuxFlatEdit::TvuxFlatEdit(TComponent* owner) : TControl(owner) { SetColor(clWindow); }

TvuxFlatEdit::~TvuxFlatEdit() {
    // The text box goes first, so that no event of its end reaches a box that is half gone.
    delete editor_;
}

// Makes the Qt widget the box's focus target, sets its focus policy through SetTabStop, places it
// inside the border and copies the colours and the font into it.
void TvuxFlatEdit::AttachEditor(QWidget* editor) {
    editor_ = editor;
    setFocusProxy(editor);
    SetTabStop(true);
    PlaceEditor();
    ApplyLook();
}

void TvuxFlatEdit::SetBorderColor(TColor colour) {
    if (colour == borderColor_) return;
    borderColor_ = colour;
    Invalidate();
}

void TvuxFlatEdit::SetBorderColorHot(TColor colour) {
    if (colour == borderColorHot_) return;
    borderColorHot_ = colour;
    Invalidate();
}

void TvuxFlatEdit::SetCtl3D(bool on) {
    if (on == ctl3D_) return;
    ctl3D_ = on;
    PlaceEditor();
    Invalidate();
}

void TvuxFlatEdit::SetTabStop(bool on) {
    TControl::SetTabStop(on);
    // A box that is not a tab stop still takes the focus on a click, but Tab skips it.
    editor_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void TvuxFlatEdit::SetPopupMenu(TPopupMenu* menu) {
    // The old menu's free notification is removed so that the box stops hearing about a menu it no
    // longer uses. Notification clears popupMenu_ when the current menu is destroyed.
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TvuxFlatEdit::Notification(TComponent* component, TOperation operation) {
    TControl::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TvuxFlatEdit::Change() {
    if (onChange_) onChange_(this);
}

void TvuxFlatEdit::PlaceEditor() {
    if (!editor_) return;
    const int border = BorderWidth();
    // The editor fills the box less the border on each side, and its size never goes below 0. With
    // a border width of 2, a 121 x 19 box gives an editor at (2, 2) of 117 x 15.
    editor_->setGeometry(border, border, std::max(Width() - 2 * border, 0), std::max(Height() - 2 * border, 0));
}

void TvuxFlatEdit::ApplyLook() {
    if (!editor_) return;
    QPalette palette = editor_->palette();
    const QColor background = ToQColor(Color());
    // Base and Window take the box colour in every colour group, inactive and disabled included.
    // The text uses the font colour, except when disabled, where it uses clGrayText.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Window, background);
    }
    const QColor text = ToQColor(Font().Color());
    palette.setColor(QPalette::Active, QPalette::Text, text);
    palette.setColor(QPalette::Inactive, QPalette::Text, text);
    palette.setColor(QPalette::Disabled, QPalette::Text, ToQColor(clGrayText));
    editor_->setPalette(palette);
    editor_->setFont(ToQFont(Font()));
}

void TvuxFlatEdit::Paint() {
    TCanvas& canvas = Canvas();
    const TRect all = ClientRect();
    if (ctl3D_) {
        DrawSunkenEdge(canvas, all);
        return;
    }
    TColor frame = hot_ ? borderColorHot_ : borderColor_;
    // With clNone as the border colour, the frame is drawn in the box's own colour and so does not
    // show.
    if (frame == clNone) frame = Color();
    canvas.Brush().SetColor(frame);
    canvas.FrameRect(all);
}

void TvuxFlatEdit::Resize() {
    PlaceEditor();
    TControl::Resize();
}

void TvuxFlatEdit::KeyDown(TKey& key, TShiftState shift) {
    // Ctrl+A selects all and Ctrl+D clears unless the box is read-only. The key becomes 0 in both
    // cases, read-only included, so TEditorEvents returns before Qt sees it.
    if (shift.Contains(ssCtrl) && (key == 'A' || key == 'D')) {
        if (key == 'A') SelectAll();
        else if (!ReadOnly()) Clear();
        key = 0;
        return;
    }
    TControl::KeyDown(key, shift);
}

void TvuxFlatEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The right button raises onRightClick_ on the press and shows the popup on the release.
    // Neither goes to the base handlers.
    if (button == mbRight) {
        if (onRightClick_) onRightClick_(this);
        return;
    }
    TControl::MouseDown(button, shift, x, y);
}

void TvuxFlatEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbRight) {
        if (popupMenu_) {
            // Popup takes screen coordinates.
            const TPoint at = ClientToScreen({x, y});
            popupMenu_->Popup(at.X, at.Y);
        }
        return;
    }
    TControl::MouseUp(button, shift, x, y);
}

void TvuxFlatEdit::MouseEnter() {
    // A box is hot only when it is enabled and not Ctl3D, so the hot border shows only on an
    // enabled flat box.
    if (!hot_ && !ctl3D_ && Enabled()) hot_ = true;
    else if (hot_ && (ctl3D_ || !Enabled())) hot_ = false;
    Invalidate();
    TControl::MouseEnter();
}

void TvuxFlatEdit::MouseLeave() {
    // Leaving is the subclass hook. TvuxEdit uses it to trim trailing spaces when TrimOnExit is
    // set.
    Leaving();
    hot_ = false;
    Invalidate();
    TControl::MouseLeave();
}

void TvuxFlatEdit::DoEnter() {
    // The colour before entry is saved for DoExit. ColorEditing applies only to an editable box,
    // and SetColor reaches the Qt widget through ColorChanged.
    savedColor_ = Color();
    if (!ReadOnly()) SetColor(colorEditing_);
    TControl::DoEnter();
}

void TvuxFlatEdit::DoExit() {
    Leaving();
    SetColor(savedColor_);
    hot_ = false;
    Invalidate();
    TControl::DoExit();
}

void TvuxFlatEdit::ColorChanged() {
    ApplyLook();
    Invalidate();
}

void TvuxFlatEdit::FontChanged() {
    ApplyLook();
    Invalidate();
}

void TvuxFlatEdit::EnabledChanged() { Invalidate(); }

// ---- TvuxEdit ----

TvuxEdit::TvuxEdit(TComponent* owner) : TvuxFlatEdit(owner) {
    line_ = new TEditor<QLineEdit>(this);
    // There is no Qt frame because the box paints its own border. The first length limit is the
    // largest int, which is what MaxLength 0 maps to.
    line_->setFrame(false);
    line_->setAcceptDrops(false);
    line_->setMaxLength(std::numeric_limits<int>::max());
    // textChanged fires on typing and on SetText or Clear alike, so OnChange follows every change.
    QObject::connect(line_, &QLineEdit::textChanged, line_, [this] { GuardEvent([this] { Change(); }); });
    AttachEditor(line_);
    SetBounds(0, 0, 121, 19);
}

void TvuxEdit::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    // taLeftJustify and any value not listed give left alignment. The text is always centred
    // vertically.
    const Qt::Alignment horizontal = alignment == taRightJustify ? Qt::AlignRight
                                     : alignment == taCenter     ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
    line_->setAlignment(horizontal | Qt::AlignVCenter);
}

void TvuxEdit::SetMaxLength(int length) {
    // A negative length counts as 0, and 0 means no limit: -5 stores 0 and Qt gets the largest
    // int.
    maxLength_ = std::max(length, 0);
    line_->setMaxLength(maxLength_ == 0 ? std::numeric_limits<int>::max() : maxLength_);
}

bool TvuxEdit::ReadOnly() const { return line_->isReadOnly(); }
void TvuxEdit::SetReadOnly(bool on) { line_->setReadOnly(on); }
AnsiString TvuxEdit::Text() const { return FromQString(line_->text()); }
void TvuxEdit::SetText(const AnsiString& text) { line_->setText(ToQString(text)); }
// Without a selection, the start is the caret position.
int TvuxEdit::SelStart() const { return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition(); }
int TvuxEdit::SelLength() const { return line_->selectionLength(); }

void TvuxEdit::SetSelStart(int start) {
    line_->deselect();
    // Setting the start drops any selection and clamps it to the text: 50 on a 10-character text
    // puts the caret at 10.
    line_->setCursorPosition(Clamp(start, 0, static_cast<int>(line_->text().size())));
}

void TvuxEdit::SetSelLength(int length) {
    const int start = SelStart();
    // The length is clamped to what follows the start: from 8 on a 10-character text, at most 2.
    line_->setSelection(start, Clamp(length, 0, static_cast<int>(line_->text().size()) - start));
}

AnsiString TvuxEdit::SelText() const { return FromQString(line_->selectedText()); }
void TvuxEdit::SetSelText(const AnsiString& text) { line_->insert(ToQString(text)); }
void TvuxEdit::SelectAll() { line_->selectAll(); }
void TvuxEdit::Clear() { line_->clear(); }
bool TvuxEdit::CanUndo() const { return line_->isUndoAvailable(); }
void TvuxEdit::Undo() { line_->undo(); }
void TvuxEdit::CopyToClipboard() { line_->copy(); }
void TvuxEdit::CutToClipboard() { line_->cut(); }

void TvuxEdit::PasteFromClipboard() {
    BeforePaste(false);
    line_->paste();
}

// Works byte by byte, on AnsiString text, with the same rule as CleanedForPaste.
AnsiString TvuxEdit::CleanPastedText(const AnsiString& text) {
    AnsiString cleaned;
    for (const char c : text)
        if (KeptWhenPasted(static_cast<unsigned char>(c))) cleaned += c;
    return cleaned;
}

void TvuxEdit::BeforePaste(bool fromSelection) {
    QClipboard* clipboard = QApplication::clipboard();
    const QClipboard::Mode mode = fromSelection ? QClipboard::Selection : QClipboard::Clipboard;
    // On systems with no selection clipboard, nothing is cleaned for a middle-button paste.
    if (fromSelection && !clipboard->supportsSelection()) return;
    const QString text = clipboard->text(mode);
    const QString cleaned = CleanedForPaste(text);
    // The clipboard is rewritten only when cleaning removed something, and other programs then
    // also get the cleaned text.
    if (cleaned != text) clipboard->setText(cleaned, mode);
}

void TvuxEdit::Leaving() {
    if (trimOnExit_) TrimTrailingSpaces();
}

void TvuxEdit::TrimTrailingSpaces() {
    const QString text = line_->text();
    // Only a text that ends in a space is trimmed. Then every trailing character at or below space
    // goes too, so "ab\t " keeps 2 characters.
    if (text.isEmpty() || text.back() != u' ') return;
    int kept = static_cast<int>(text.size());
    while (kept > 0 && text[kept - 1] <= u' ') --kept;
    line_->setSelection(kept, static_cast<int>(text.size()) - kept);
    line_->del();
    // The caret is put at the new end of the text.
    line_->setCursorPosition(kept);
}

// ---- TvuxMemo ----

TvuxMemo::TvuxMemo(TComponent* owner) : TvuxFlatEdit(owner) {
    memo_ = new TEditor<QPlainTextEdit>(this);
    memo_->setFrameStyle(QFrame::NoFrame);
    memo_->setAcceptDrops(false);
    // Tab moves the focus instead of typing a tab.
    memo_->setTabChangesFocus(true);
    memo_->document()->setDocumentMargin(2);
    QObject::connect(memo_, &QPlainTextEdit::textChanged, memo_, [this] { GuardEvent([this] { Change(); }); });
    AttachEditor(memo_);
    SetScrollBars(ssNone);
    SetBounds(0, 0, 185, 89);
}

TStringList TvuxMemo::Lines() const { return TStringList(Text()); }

// Lines are joined with CR LF and no trailing break: {"a", "b"} becomes "a\r\nb", which SetText
// turns into "a\nb" for Qt.
void TvuxMemo::SetLines(const TStringList& lines) {
    AnsiString text;
    for (int index = 0; index < lines.Count(); ++index) {
        if (index > 0) text += "\r\n";
        text += lines[index];
    }
    SetText(text);
}

void TvuxMemo::SetWordWrap(bool on) {
    wordWrap_ = on;
    memo_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TvuxMemo::SetScrollBars(TScrollStyle bars) {
    scrollBars_ = bars;
    const bool vertical = bars == ssVertical || bars == ssBoth;
    const bool horizontal = bars == ssHorizontal || bars == ssBoth;
    // Each bar is always on or always off, and ssNone turns both off.
    memo_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

bool TvuxMemo::ReadOnly() const { return memo_->isReadOnly(); }
void TvuxMemo::SetReadOnly(bool on) { memo_->setReadOnly(on); }
AnsiString TvuxMemo::Text() const { return WithCrLf(memo_->toPlainText()); }
void TvuxMemo::SetText(const AnsiString& text) { memo_->setPlainText(WithLf(text)); }
int TvuxMemo::SelStart() const { return memo_->textCursor().selectionStart(); }

int TvuxMemo::SelLength() const {
    const QTextCursor cursor = memo_->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TvuxMemo::SetSelStart(int start) {
    QTextCursor cursor = memo_->textCursor();
    // characterCount includes the document's final paragraph separator, so the last position is
    // characterCount - 1: "abc" has 4 characters and positions 0 to 3.
    cursor.setPosition(Clamp(start, 0, memo_->document()->characterCount() - 1));
    memo_->setTextCursor(cursor);
}

void TvuxMemo::SetSelLength(int length) {
    QTextCursor cursor = memo_->textCursor();
    const int start = cursor.selectionStart();
    // Moving to the start first drops the old anchor. The end is clamped between the start and the
    // last position, so a negative length selects nothing.
    cursor.setPosition(start);
    cursor.setPosition(Clamp(start + length, start, memo_->document()->characterCount() - 1), QTextCursor::KeepAnchor);
    memo_->setTextCursor(cursor);
}

AnsiString TvuxMemo::SelText() const {
    // Qt marks line breaks inside a selection with the paragraph separator.
    QString text = memo_->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return WithCrLf(text);
}

// The text goes in at the memo's cursor, with LF breaks, and replaces any selection.
void TvuxMemo::SetSelText(const AnsiString& text) { memo_->textCursor().insertText(WithLf(text)); }
void TvuxMemo::SelectAll() { memo_->selectAll(); }

void TvuxMemo::Clear() {
    // Unlike QPlainTextEdit::clear this keeps the undo history.
    QTextCursor cursor(memo_->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

bool TvuxMemo::CanUndo() const { return memo_->document()->isUndoAvailable(); }
void TvuxMemo::Undo() { memo_->undo(); }
void TvuxMemo::CopyToClipboard() { memo_->copy(); }
void TvuxMemo::CutToClipboard() { memo_->cut(); }
void TvuxMemo::PasteFromClipboard() { memo_->paste(); }

} // namespace vux
