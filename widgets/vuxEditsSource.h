#pragma once
// Flat text boxes: TvuxEdit (one line) and TvuxMemo (several lines). Both are real text boxes
// (selection, undo, clipboard, input methods, long text) with a flat one-pixel border that
// lights up under the pointer, a colour of their own while they have the focus, a right-click
// event and Ctrl shortcuts; the one-line box also trims trailing spaces, aligns its text and
// cleans pasted text.
//
// Border: a box that is flat (Ctl3D off, the default) has a one-pixel frame, in BorderColorHot
// while the pointer is over the box (hot), else in BorderColor (the box's own Color when
// BorderColor is clNone). A three-dimensional box shows a sunken two-pixel border instead. A
// three-dimensional or disabled box does not become hot; the pointer entering such a box
// clears the hot flag.
// Focus: on entry the present Color is kept and, unless the box is read-only, Color becomes
// ColorEditing; on exit the kept colour comes back and the hot flag is cleared.
// Keys: Ctrl+A selects the whole text and Ctrl+D clears it (undoably; a read-only box keeps its
// text); both are consumed. Other keys raise OnKeyDown, OnKeyPress and OnKeyUp as on every
// control and then edit the text: a handler that sets the key to 0 consumes it, an OnKeyPress
// handler that changes the character types the new one instead. Enter and Escape stay with the
// box.
// Right button: a press raises OnRightClick and nothing else (no OnMouseDown, no caret move);
// the release pops PopupMenu up at the pointer when there is one. No other context menu shows.
// Text is Windows-1252: characters it cannot hold read back as "?".

#include "Controls.h"
#include "Menus.h"
#include "StringList.h"

class QLineEdit;
class QPlainTextEdit;

namespace vux {

class TEditorEvents;

// What TvuxEdit and TvuxMemo share.
class TvuxFlatEdit : public TControl {
public:
    ~TvuxFlatEdit() override;

    // clSilver by default; setting it redraws the border.
    TColor BorderColor() const { return borderColor_; }
    void SetBorderColor(TColor colour);
    // clBlack by default.
    TColor BorderColorHot() const { return borderColorHot_; }
    void SetBorderColorHot(TColor colour);
    // The background while the box has the focus (not for read-only boxes); 0x97FFFF.
    TColor ColorEditing() const { return colorEditing_; }
    void SetColorEditing(TColor colour) { colorEditing_ = colour; }
    // Three-dimensional look; off by default.
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on);
    // The pointer is over the box.
    bool Hot() const { return hot_; }
    // Also sets whether the text box itself is reached by Tab.
    void SetTabStop(bool on);

    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool on) = 0;
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    // Text and selection. Positions count characters from 0; in a memo a line break counts as
    // one. Out-of-range positions and lengths are limited to the text.
    virtual AnsiString Text() const = 0;
    virtual void SetText(const AnsiString& text) = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    // Places the caret at start, with nothing selected.
    virtual void SetSelStart(int start) = 0;
    // Selects length characters from SelStart.
    virtual void SetSelLength(int length) = 0;
    virtual AnsiString SelText() const = 0;
    // Replaces the selection (undoably).
    virtual void SetSelText(const AnsiString& text) = 0;
    virtual void SelectAll() = 0;
    // Removes the whole text (undoably).
    virtual void Clear() = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual void CopyToClipboard() = 0;
    virtual void CutToClipboard() = 0;
    virtual void PasteFromClipboard() = 0;

    // Raised on every change of the text, typed or set.
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
    const TNotifyEvent& OnRightClick() const { return onRightClick_; }
    void SetOnRightClick(TNotifyEvent handler) { onRightClick_ = std::move(handler); }

protected:
    explicit TvuxFlatEdit(TComponent* owner);
    // Called once by the subclass's constructor with its text box, a child of this control whose
    // events TEditorEvents routes here.
    void AttachEditor(QWidget* editor);

    // Called when the pointer or the focus leaves (TvuxEdit trims there).
    virtual void Leaving() {}
    // Called before the text box pastes from the clipboard (fromSelection: the X11 selection).
    virtual void BeforePaste(bool fromSelection) {}
    void Change();

    void Paint() override;
    void Resize() override;
    void KeyDown(TKey& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void DoEnter() override;
    void DoExit() override;
    void ColorChanged() override;
    void FontChanged() override;
    void EnabledChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TEditorEvents;
    int BorderWidth() const { return ctl3D_ ? 2 : 1; }
    void PlaceEditor();
    void ApplyLook();

    QWidget* editor_ = nullptr;
    TColor borderColor_ = clSilver;
    TColor borderColorHot_ = clBlack;
    TColor colorEditing_ = 0x97FFFF;
    TColor savedColor_ = clWindow;
    bool ctl3D_ = false;
    bool hot_ = false;
    // Between DoEnter and DoExit; focus that leaves with the window comes back without a new entry.
    bool entered_ = false;
    TPopupMenu* popupMenu_ = nullptr;
    TNotifyEvent onChange_, onRightClick_;
};

// The one-line box: 121 x 19, left-aligned, no trimming.
class TvuxEdit : public TvuxFlatEdit {
public:
    explicit TvuxEdit(TComponent* owner);

    // Trailing spaces are removed when the box is left and when the pointer leaves it.
    bool TrimOnExit() const { return trimOnExit_; }
    void SetTrimOnExit(bool on) { trimOnExit_ = on; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    // The most characters typing or pasting may give; 0 (the default) means no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);

    bool ReadOnly() const override;
    void SetReadOnly(bool on) override;
    AnsiString Text() const override;
    void SetText(const AnsiString& text) override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSelStart(int start) override;
    void SetSelLength(int length) override;
    AnsiString SelText() const override;
    void SetSelText(const AnsiString& text) override;
    void SelectAll() override;
    void Clear() override;
    bool CanUndo() const override;
    void Undo() override;
    void CopyToClipboard() override;
    void CutToClipboard() override;
    // Cleans the clipboard's text (below), then pastes it.
    void PasteFromClipboard() override;

    // What pasting keeps of a text: the printable characters 32 to 126 and the Windows-1252
    // characters 128, 153, 163, 165, 169, 171, 174 and 187 (euro, trade mark, pound, yen,
    // copyright, the two guillemets, registered); line breaks, tabs and every other character
    // go.
    static AnsiString CleanPastedText(const AnsiString& text);

protected:
    void Leaving() override;
    // Before every paste the clipboard's text is cleaned and written back to the clipboard.
    void BeforePaste(bool fromSelection) override;

private:
    QLineEdit& Editor() const { return *line_; }
    // Removes trailing spaces (undoably) and puts the caret at the end.
    void TrimTrailingSpaces();

    QLineEdit* line_;
    bool trimOnExit_ = false;
    TAlignment alignment_ = taLeftJustify;
    int maxLength_ = 0;
};

// The multi-line box: 185 x 89, lines wrapped at the box's width, no scroll bars. Tab moves the
// focus on; Enter starts a new line. Text() joins the lines with CR LF.
class TvuxMemo : public TvuxFlatEdit {
public:
    explicit TvuxMemo(TComponent* owner);

    TStringList Lines() const;
    void SetLines(const TStringList& lines);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle bars);

    bool ReadOnly() const override;
    void SetReadOnly(bool on) override;
    AnsiString Text() const override;
    // Line breaks may be CR LF, LF or CR.
    void SetText(const AnsiString& text) override;
    int SelStart() const override;
    int SelLength() const override;
    void SetSelStart(int start) override;
    void SetSelLength(int length) override;
    AnsiString SelText() const override;
    void SetSelText(const AnsiString& text) override;
    void SelectAll() override;
    void Clear() override;
    bool CanUndo() const override;
    void Undo() override;
    void CopyToClipboard() override;
    void CutToClipboard() override;
    void PasteFromClipboard() override;

private:
    QPlainTextEdit& Editor() const { return *memo_; }

    QPlainTextEdit* memo_;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
};

} // namespace vux
