// TvuxDBCellEditor: the text box, its key filters, its frame and its drop-down button.
#include "vuxDBGridCellEditor.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "EventGuard_p.h"
#include "Input.h"
#include "QtBridge.h"
#include "RXUtils.h"

namespace vux {
namespace {

constexpr char kEscape = 27;
constexpr char kBackspace = 8;
constexpr int kMinimumHeight = 17;
constexpr const char* kCalcOperators = "%*+-/@";

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }
bool IsCalcOperator(char c) { return c != 0 && std::string_view(kCalcOperators).find(c) != std::string_view::npos; }

std::size_t CountOf(const AnsiString& text, char c) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), c)); }

char InCase(char c, TEditCharCase charCase) {
    if (charCase == ecUpperCase) return UpCaseChar(c);
    if (charCase == ecLowerCase) return LowCaseChar(c);
    return c;
}

// The Qt key a typed character stands for, so that the in-place handling recognises Enter,
// Tab, Escape and Backspace.
int QtKeyOf(char c) {
    switch (c) {
    case '\r': return Qt::Key_Return;
    case '\t': return Qt::Key_Tab;
    case kEscape: return Qt::Key_Escape;
    case kBackspace: return Qt::Key_Backspace;
    default: return static_cast<unsigned char>(c) < 128 ? static_cast<int>(UpCaseChar(c)) : static_cast<int>(Qt::Key_unknown);
    }
}

} // namespace

// ---- TedButton ----

TedButton::TedButton(TvuxDBCellEditor& editor) : TvuxEditSideButton(nullptr), editor_(editor) {
    setFocusPolicy(Qt::NoFocus);
    QWidget::setParent(&editor);
    SetBounds(0, 0, 14, 14);
    SetHotColorEnd(clSilver);
    SetSinksWhenPressed(true);
    SetOnClick([this](TObject*) { editor_.ButtonClicked(); });
}

void TedButton::SetFrameColour(TColor colour) {
    frameColour_ = colour;
    Invalidate();
}

TColor TedButton::EdgeColour() const { return editor_.Color(); }

// ---- TvuxDBCellEditor: construction and look ----

TvuxDBCellEditor::TvuxDBCellEditor(TvuxDBGrid& grid) : TInplaceEdit(grid), grid_(grid) {
    // The text box's own context menu is not offered.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMinimumHeight(kMinimumHeight);
    button_ = new TedButton(*this);
    button_->SetVisible(false);
    button_->SetFrameColour(colorEditing_);
    PlaceButton();
}

TvuxDBCellEditor::~TvuxDBCellEditor() = default;

void TvuxDBCellEditor::SetColor(TColor colour) {
    color_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ToQColor(colour));
    setPalette(palette);
}

void TvuxDBCellEditor::SetColorEditing(TColor colour) {
    colorEditing_ = colour;
    button_->SetFrameColour(colour);
    update();
}

void TvuxDBCellEditor::SetButtonWanted(bool wanted) {
    buttonWanted_ = wanted;
    ShowButton(PointerInside());
}

bool TvuxDBCellEditor::PointerInside() const {
    return isVisible() && rect().contains(mapFromGlobal(ToQPoint(MouseCursorPos())));
}

void TvuxDBCellEditor::ShowButton(bool show) { button_->SetVisible(show && buttonWanted_); }

void TvuxDBCellEditor::PlaceButton() {
    // Inside the one-pixel frame at the right edge; the text never runs under it.
    const int size = std::max(height() - 2, 1);
    button_->SetBounds(width() - 1 - size, 1, size, size);
    setTextMargins(0, 0, size + 2, 0);
}

void TvuxDBCellEditor::resizeEvent(QResizeEvent* event) {
    TInplaceEdit::resizeEvent(event);
    PlaceButton();
}

void TvuxDBCellEditor::paintEvent(QPaintEvent* event) {
    TInplaceEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(ToQColor(colorEditing_));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TvuxDBCellEditor::enterEvent(QEnterEvent* event) {
    TInplaceEdit::enterEvent(event);
    ShowButton(true);
}

void TvuxDBCellEditor::leaveEvent(QEvent* event) {
    TInplaceEdit::leaveEvent(event);
    // Only a pointer really outside the editor hides the button, not one that moved onto it.
    if (!PointerInside()) ShowButton(false);
}

void TvuxDBCellEditor::hideEvent(QHideEvent* event) {
    ShowButton(false);
    TInplaceEdit::hideEvent(event);
}

// ---- mouse ----

void TvuxDBCellEditor::ButtonClicked() {
    if (!params_.Continue()) return;
    grid_.SetFocus();
    dropDownRequested_ = true;
    OpenPicker(x(), y());
}

void TvuxDBCellEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!params_.Field() || !params_.Continue()) return TInplaceEdit::mouseDoubleClickEvent(event);
    event->accept();
    GuardEvent([this] {
        setFocus();
        dropDownRequested_ = true;
        OpenPicker(x(), y());
    });
}

// ---- leaving ----

void TvuxDBCellEditor::focusOutEvent(QFocusEvent* event) {
    // Typed text reaches the field when the editor loses the focus, but not while a picker of
    // this editor is open: its result decides what the field gets.
    if (!pickerOpen_) GuardEvent([this] { WriteTypedText(); });
    ShowButton(false);
    TInplaceEdit::focusOutEvent(event);
}

void TvuxDBCellEditor::WriteTypedText() {
    if (!UserChangedText()) return;
    TField* field = CellField();
    if (!field || !grid_.DataLink().Edit()) return;
    field->SetText(Text());
    loadedText_ = Text();
    setModified(false);
}

void TvuxDBCellEditor::LoadCell(const AnsiString& text, TField* field) {
    SetText(text);
    loadedText_ = Text();
    cellRecord_.Capture(field);
    pendingExpression_.clear();
}

void TvuxDBCellEditor::ReloadFromCell() {
    LoadCell(grid_.GetEditText(grid_.Col(), grid_.Row()), params_.Field());
    setCursorPosition(static_cast<int>(text().size()));
}

// ---- the record a text belongs to ----

void TCellRecord::Capture(TField* field) {
    dataSet_ = field ? field->DataSet() : nullptr;
    fieldName_ = field ? field->FieldName() : AnsiString();
    // In an empty dataset the record is the one that typing inserts.
    onNewRecord_ = dataSet_ && (dataSet_->State() == dsInsert || dataSet_->IsEmpty());
    record_ = dataSet_ && !onNewRecord_ ? dataSet_->GetBookmark() : TBookmark();
}

TField* TCellRecord::Field(TDataSet* dataSet) const {
    // The grid's dataset is compared first, so that a dataset freed meanwhile is never touched.
    if (!dataSet || dataSet != dataSet_) return nullptr;
    if (onNewRecord_) {
        if (dataSet->State() != dsInsert) return nullptr;
    } else if (dataSet->State() == dsInsert || record_.empty() ||
               dataSet->CompareBookmarks(dataSet->GetBookmark(), record_) != 0) {
        return nullptr;
    }
    return dataSet->FindField(fieldName_);
}

// ---- keys ----

void TvuxDBCellEditor::TypeCharacter(char c) {
    QKeyEvent press(QEvent::KeyPress, QtKeyOf(c), Qt::NoModifier, ToQString(AnsiString(1, c)));
    QCoreApplication::sendEvent(this, &press);
}

void TvuxDBCellEditor::keyPressEvent(QKeyEvent* event) {
    bool consumed = false;
    GuardEvent([&] { consumed = EditorKeyDown(KeyFromQt(event->key()), ShiftFromQt(event->modifiers(), {})); });
    if (consumed) return event->accept();
    // Escape has reloaded the cell; it always reaches the in-place handling, which closes the
    // editor without writing, whatever the kind's filter would make of the character.
    if (event->key() == Qt::Key_Escape) return TInplaceEdit::keyPressEvent(event);
    const AnsiString typed = FromQString(event->text());
    // Keys without a character (arrows, Delete) go to the in-place handling as they are.
    if (typed.size() != 1 || typed[0] == 127) return TInplaceEdit::keyPressEvent(event);
    char c = typed[0];
    TKeyVerdict verdict = kvSwallow;
    GuardEvent([&] { verdict = KeyPress(c); });
    DeliverKey(event, c, verdict);
}

void TvuxDBCellEditor::DeliverKey(QKeyEvent* event, char c, TKeyVerdict verdict) {
    // A read-only text takes no character; the character ends here rather than going on to the
    // grid, which would only hand it back.
    if (verdict == kvSwallow || (isReadOnly() && static_cast<unsigned char>(c) >= ' ')) return event->accept();
    if (verdict == kvTyping) c = InCase(c, charCase_);
    // A filter may have changed the character (a "." that becomes the time separator).
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), ToQString(AnsiString(1, c)));
    QKeyEvent* delivered = FromQString(event->text()) == AnsiString(1, c) ? event : &changed;
    // Unfiltered characters go straight into the text box, past the grid's in-place handling.
    if (verdict == kvUnfiltered) QLineEdit::keyPressEvent(delivered);
    else TInplaceEdit::keyPressEvent(delivered);
    if (delivered != event) event->setAccepted(delivered->isAccepted());
}

bool TvuxDBCellEditor::EditorKeyDown(TKey key, TShiftState shift) {
    if (shift.Contains(ssCtrl)) {
        // Cutting and clearing change nothing in a cell that may not be edited (read-only).
        switch (key) {
        case 'A': selectAll(); return true;
        case 'C': copy(); return true;
        case 'X':
            if (!isReadOnly()) cut();
            return true;
        case 'D':
            // As the user's own deletion, so that the cleared text is written like typing.
            if (!isReadOnly()) {
                selectAll();
                del();
            }
            return true;
        default: break;
        }
    }
    if (key == VK_ESCAPE) ReloadFromCell();
    return false;
}

TvuxDBCellEditor::TKeyVerdict TvuxDBCellEditor::KeyPress(char& c) {
    if (!params_.Continue()) return kvSwallow;
    if (!feeding_ && params_.AllowedInput() == akpIgnore) return kvSwallow;
    TKeyVerdict verdict = kvUnfiltered;
    const TvuxEditors kind = params_.CellEditor();
    if (!feeding_ || kind == vuxEdAlpha) {
        switch (params_.AllowedInput()) {
        case akpDropDown:
            // Enter and Tab move on as in any other cell, also after a choice from the picker:
            // they do not open it again.
            if (kind == vuxEdAlpha || c == '\r' || c == '\t') {
                verdict = kvTyping;
            } else {
                verdict = kvSwallow;
                if (c != kEscape) {
                    // A pick list takes the character as the start of its type-ahead.
                    if (kind == vuxEdPickList && static_cast<unsigned char>(c) >= ' ') pendingExpression_ = AnsiString(1, c);
                    dropDownRequested_ = true;
                    OpenPicker(x(), y());
                }
            }
            break;
        case akpAllow:
            verdict = FilterByKind(c);
            break;
        case akpIgnore: verdict = kvSwallow; break;
        case akpDefault: verdict = kvUnfiltered; break;
        }
    }
    dropDownRequested_ = true;
    return verdict;
}

TvuxDBCellEditor::TKeyVerdict TvuxDBCellEditor::FilterByKind(char& c) {
    switch (params_.CellEditor()) {
    case vuxEdDateTime: return DateTimeKey(c);
    case vuxEdNumeric: return NumericKey(c);
    case vuxEdLookup:
        if (c == '/' || c == '?') OpenPicker(x(), y());
        return kvSwallow;
    case vuxEdAlpha: return kvTyping;
    case vuxEdMemo:
        c = InCase(c, params_.Simple().CharCase());
        return kvUnfiltered;
    case vuxEdPickList: return PickListKey(c);
    default: return c == '\r' ? kvSwallow : kvUnfiltered;
    }
}

TvuxDBCellEditor::TKeyVerdict TvuxDBCellEditor::NumericKey(char c) {
    const TNumericEditParams& numbers = params_.Numbers();
    const char decimal = FormatSettings().DecimalSeparator;
    const AnsiString t = Text();
    pendingExpression_.clear();
    if ((c == '-' && cursorPosition() == 0 && !numbers.Negatives()) || (c == '+' && !numbers.Positives()))
        return kvSwallow;
    if (static_cast<unsigned char>(c) < ' ' || (c == '-' && t.empty())) return kvUnfiltered;
    if (!IsCalcOperator(c) && !IsDigitChar(c) && c != decimal) return kvSwallow;
    if (IsCalcOperator(c)) {
        // The calculator starts from the number so far and the operator on a line of its own.
        for (const char kept : t)
            if (IsDigitChar(kept) || kept == '+' || kept == '-' || kept == decimal) pendingExpression_ += kept;
        pendingExpression_ += "\r" + AnsiString(1, c) + " ";
        dropDownRequested_ = true;
        OpenPicker(x(), y());
        return kvSwallow;
    }
    if (c == decimal && (numbers.Decimals() == 0 || t.find(decimal) != AnsiString::npos)) return kvSwallow;
    return kvTyping;
}

TvuxDBCellEditor::TKeyVerdict TvuxDBCellEditor::DateTimeKey(char& c) {
    const TFormatSettings& settings = FormatSettings();
    const TvuxDateTimeKind kind = params_.DateTime().Kind();
    const AnsiString t = Text();
    if (c == '\t' || c == '\r') {
        CommitDateTime();
        // Tab goes on to the next cell with the value written; Enter stays.
        return c == '\t' ? kvTyping : kvSwallow;
    }
    if (c == kBackspace) return kvTyping;
    if (static_cast<unsigned char>(c) < ' ') return kvSwallow;
    if (!t.empty() && (t[0] == '+' || t[0] == '-' || t[0] == 'I' || t[0] == 'i')) {
        // A relative expression: a number and its unit.
        return IsDigitChar(c) || std::string_view("DHMNWY").find(UpCaseChar(c)) != std::string_view::npos ? kvTyping
                                                                                                         : kvSwallow;
    }
    const bool wantsDate = kind == vuxkDate || kind == vuxkDateTime;
    const bool wantsTime = kind == vuxkTime || kind == vuxkDateTime;
    if (wantsDate && c == settings.DateSeparator) return CountOf(t, c) >= 2 ? kvSwallow : kvTyping;
    if (wantsTime && (c == '.' || c == settings.TimeSeparator)) {
        c = settings.TimeSeparator;
        return CountOf(t, c) >= 2 ? kvSwallow : kvTyping;
    }
    if (c == ' ') return CountOf(t, ' ') >= 2 ? kvSwallow : kvTyping;
    // A twelve-hour time is typed back with its marker ("PM").
    if (wantsTime && !t.empty() && IsAmPmLetter(c, settings)) return kvTyping;
    return IsDigitChar(c) || c == '+' || c == '-' || c == 'I' || c == 'i' ? kvTyping : kvSwallow;
}

void TvuxDBCellEditor::CommitDateTime() {
    AnsiString text = Text();
    if (text.empty()) return clear();
    const TvuxDateTimeKind kind = params_.DateTime().Kind();
    TDateTime value = Now();
    AnsiString message;
    // A text that does not convert is written as typed: the field's own conversion decides.
    const bool converts = DateTimeFromText(kind, text, value, message);
    if (converts && params_.DateTime().KeepRelative() && IsRelativeDateText(text)) {
        // The owner works the expression out when it uses the value.
    } else if (converts) {
        switch (kind) {
        case vuxkDate: text = DateToStr(value); break;
        case vuxkTime: text = TimeToStr(value); break;
        case vuxkDateTime: text = DateTimeToStr(value); break;
        case vuxkBlank: break;
        }
    }
    TField* field = params_.Field();
    if (!field || !grid_.DataLink().Edit()) return;
    field->SetText(text);
    SetText(text);
}

TvuxDBCellEditor::TKeyVerdict TvuxDBCellEditor::PickListKey(char c) {
    if (static_cast<unsigned char>(c) < ' ') return c == '\r' ? kvSwallow : kvUnfiltered;
    pendingExpression_ = AnsiString(1, c);
    OpenPicker(x(), y());
    // The key served this opening; it starts nothing later.
    pendingExpression_.clear();
    // The character is typed only when the pick list wrote nothing: after a choice the cell
    // holds the item's caption alone.
    return pickerWrote_ ? kvSwallow : kvUnfiltered;
}

} // namespace vux
