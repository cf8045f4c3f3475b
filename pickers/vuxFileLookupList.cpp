// TvuxFileLookupForm: drawing the list, clicks, sorting, jump typing and the column filters.
#include <QPointer>

#include "CheckBoxFrame.h"
#include "Convert.h"
#include "DateTime.h"
#include "Input.h"
#include "PickUtils.h"
#include "RXUtils.h"
#include "UserPrompt.h"
#include "vuxDBColumnFilter.h"
#include "vuxFileLookupForm.h"
#include "vuxFileLookupForm_p.h"
#include "vuxTitleMarks.h"

namespace vux {

using namespace lookup;

namespace {

constexpr const char* kInvalidFilter = "Invalid filter condition";
constexpr int kFilterButtonsWidth = 3 * 26; // FilterOn, FilterOff and ForgetIt side by side

// Maps a string-table type to the column filter's input kind: float and currency both filter as
// floats, and any other type, strings and memos included, filters as text.
TColumnFilterKind FilterKind(TvuxStrType type) {
    switch (type) {
    case sgBoolean: return cfkBoolean;
    case sgInteger: return cfkInteger;
    case sgFloat:
    case sgCurrency: return cfkFloat;
    case sgDateTime: return cfkDateTime;
    case sgDate: return cfkDate;
    case sgTime: return cfkTime;
    default: return cfkText;
    }
}

// Boolean and text values are always accepted; the other kinds must convert, so "12.5" fails an
// integer column but passes a float one.
bool ValidFilterValue(std::uint8_t kind, const AnsiString& value) {
    int whole = 0;
    double number = 0;
    TDateTime moment = 0;
    switch (kind) {
    case cfkInteger: return TryStrToInt(value, whole);
    case cfkFloat: return TryStrToFloat(value, number);
    case cfkDateTime: return TryStrToDateTime(value, moment);
    case cfkDate: return TryStrToDate(value, moment);
    case cfkTime: return TryStrToTime(value, moment);
    default: return true;
    }
}

// A quoted "like" value of the string table's filter language for a text that is data: its
// "%" and backslashes escaped, its quotes doubled, then the wildcards around it ("%" before it
// too when it may stand anywhere).
AnsiString LikeLiteral(const AnsiString& text, bool contains) {
    // Example: 50% with contains gives '%50\%%', and O'Brien without contains gives 'O''Brien%'.
    AnsiString literal = contains ? "'%" : "'";
    for (char c : text) {
        // The escape goes before the character; a quote is doubled after it.
        if (c == '%' || c == '\\') literal += '\\';
        literal += c;
        if (c == '\'') literal += '\'';
    }
    return literal + "%'";
}

// The text a stored "like" value was made of (LikeLiteral read back).
AnsiString ShownTextValue(const AnsiString& value) {
    // Walks inside the outer quotes, turning each doubled quote back into one.
    AnsiString pattern;
    for (std::size_t index = 1; index + 1 < value.size(); ++index) {
        pattern += value[index];
        if (value[index] == '\'') ++index;
    }
    // Example: '%50\%%' becomes %50\%% inside the quotes, then 50\% once the wildcards are
    // dropped, then 50% after the unescaping below.
    if (!pattern.empty() && pattern.front() == '%') pattern.erase(0, 1);
    if (!pattern.empty() && pattern.back() == '%') pattern.pop_back();
    AnsiString shown;
    for (std::size_t index = 0; index < pattern.size(); ++index) {
        if (pattern[index] == '\\' && index + 1 < pattern.size()) ++index;
        shown += pattern[index];
    }
    return shown;
}

} // namespace

// ---- drawing ----

void TvuxFileLookupForm::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (!setupDone_) return;
    // Grid row 0 is the title row; grid row r shows the table's listed position r - 1.
    if (row == 0) {
        DrawTitle(col, rect);
        return;
    }
    TCanvas& canvas = Selections->Canvas();
    const int position = row - 1;
    // Grid rows past the listed records, which exist because the grid keeps at least two rows, are
    // only painted in the grid's colour.
    if (position >= fifTable->RecordCount()) {
        canvas.Brush().SetColor(Selections->Color());
        canvas.FillRect(rect);
        return;
    }
    // With MultiSelect, store 0 holds the tick texts, and a ticked row is painted like the
    // selected row.
    const bool ticked = settings_.MultiSelect() && TextToBoolean(fifTable->GetRedirectedCell(0, position));
    const bool highlighted = state.Contains(gdSelected) || state.Contains(gdFocused) || ticked;
    const TSelectedRowParams& selected = gridStyle_->Highlighting().Selected();
    canvas.Brush().SetColor(highlighted ? selected.Color() : Selections->Color());
    canvas.FillRect(rect);
    const TvuxStrType type = fifTable->StoreType(col);
    // A cell is one line: the lines of a value are shown apart by a mark.
    const AnsiString text = WithLineMarks(fifTable->GetRedirectedCell(col, position));
    if (type == sgBoolean) {
        DrawCheck(rect, TextToBoolean(text));
        return;
    }
    canvas.Font().Assign(Selections->Font());
    if (highlighted) canvas.Font().SetColor(selected.FontColor());
    canvas.Brush().SetStyle(bsClear);
    const TSize extent = canvas.TextExtent(text);
    const bool numeric = type == sgInteger || type == sgFloat || type == sgCurrency;
    // Numbers are right-aligned 6 pixels from the cell's right edge and everything else
    // left-aligned 2 pixels in; the text is centred vertically.
    const int x = numeric ? rect.Right - extent.cx - 6 : rect.Left + 2;
    canvas.TextRect(rect, x, rect.Top + (rect.Height() - extent.cy) / 2, text);
}

void TvuxFileLookupForm::DrawTitle(int col, const TRect& rect) {
    TCanvas& canvas = Selections->Canvas();
    const TvuxGradientDraw& title = gridStyle_->Title();
    GradientFill(canvas, rect, title.ColorFrom(), title.ColorTo(), title.Direction(), 255);
    // Stores before the first data column (the tick column) get only the gradient, with no caption
    // and no marks.
    if (col < firstDataColumn_) return;
    canvas.Font().Assign(Selections->Font());
    canvas.Font().SetStyle({fsBold});
    canvas.Brush().SetStyle(bsClear);
    TRect bounds = rect;
    canvas.DrawText(bounds, ColumnCaption(fifTable->DataStores()[col].Caption()),
                    {tfCenter, tfVerticalCenter, tfSingleLine, tfNoPrefix});
    // The mark at the title's right shows whether the column is filtered and, on the sorted column
    // only, the sort direction.
    const TvuxSortType sortType = col != sortedColumn_ ? stNone : sortAscending_ ? stAscending : stDescending;
    DrawTitleMark(canvas, rect.Right - 12, rect.Top + 5, ColumnFiltered(col), sortType);
}

void TvuxFileLookupForm::DrawCheck(const TRect& rect, bool checked) {
    // The box is centred in the cell: (cell width - box size) / 2 from the left, and the same
    // vertically.
    const TRect box = Bounds(rect.Left + (rect.Width() - kCheckBoxSize) / 2, rect.Top + (rect.Height() - kCheckBoxSize) / 2,
                             kCheckBoxSize, kCheckBoxSize);
    DrawCheckBoxFrame(Selections->Canvas(), box, checked, true);
}

// ---- clicks ----

void TvuxFileLookupForm::GridMouseUp(TMouseButton button, int x, int y) {
    if (!setupDone_) return;
    const TGridCoord cell = Selections->MouseCoord(x, y);
    // Clicks outside any cell are ignored.
    if (cell.X < 0 || cell.Y < 0) return;
    // With MultiSelect, grid column 0 is the tick column.
    const bool tickColumn = settings_.MultiSelect() && cell.X == 0;
    const int position = cell.Y - 1;
    // On a data row the tick column toggles the tick, and any other column remembers the row's
    // first-column value, so that sorting can return to that row.
    if (cell.Y > 0) {
        if (position >= fifTable->RecordCount()) return;
        if (tickColumn) ToggleTick(position);
        else rememberedValue_ = fifTable->GetRedirectedCell(firstDataColumn_, position);
        // A right click on a data cell also opens the list's menu; a right click in the tick
        // column only toggles.
        if (button == mbRight && !tickColumn) {
            const TPoint at = Selections->ClientToScreen({x, y});
            ListMenu().Popup(at.X, at.Y);
        }
        return;
    }
    // On the title row, the tick column's title ticks or clears every row, a right click opens the
    // column filter and a left click sorts.
    if (tickColumn) ClickTickTitle();
    else if (button == mbRight) OpenColumnFilter(cell.X);
    else SortByColumn(cell.X);
}

void TvuxFileLookupForm::ToggleTick(int position) {
    // The tick is read and written at the row's listed position through the table's redirection.
    const bool ticked = TextToBoolean(fifTable->GetRedirectedCell(0, position));
    fifTable->SetRedirectedCell(0, position, ticked ? "False" : "True");
    Selections->Invalidate();
    CountTicks();
}

// Clears every tick when any is set, otherwise ticks every row (the hidden ones too).
void TvuxFileLookupForm::ClickTickTitle() {
    TvuxStrColumn& ticks = fifTable->DataStores()[0].Data();
    bool any = false;
    // Any stored text containing "T" counts as a tick: "True" does, while "False" and "" do not.
    for (int dataRow = 0; dataRow < ticks.Count() && !any; ++dataRow)
        any = ticks[dataRow].find('T') != std::string_view::npos;
    const int rows = fifTable->DataRowCount();
    // Written by data row instead of listed position, so rows a filter hides change too; clearing
    // stores an empty text.
    for (int dataRow = 0; dataRow < rows; ++dataRow) fifTable->SetCell(0, dataRow, any ? "" : "True");
    Selections->Invalidate();
    CountTicks();
}

// ---- sorting ----

void TvuxFileLookupForm::SortByColumn(int column) {
    // Only data columns sort; the tick column and out-of-range columns are ignored.
    if (column < firstDataColumn_ || column >= fifTable->DataStores().Count()) return;
    // The old sort is dropped before the new one is set; clicking the same column flips the
    // direction, and another column starts ascending.
    fifTable->SetSorted(false);
    fifTable->SetSort("");
    sortAscending_ = column == sortedColumn_ ? !sortAscending_ : true;
    sortedColumn_ = column;
    // The sort text is the store's caption followed by ASC or DESC, as in Name DESC.
    fifTable->SetSort(fifTable->DataStores()[column].Caption() + (sortAscending_ ? " ASC" : " DESC"));
    fifTable->SetSorted(true);
    Selections->Invalidate();
    // After sorting, the cursor returns to the row last clicked, found by its first-column value.
    if (!rememberedValue_.empty() &&
        fifTable->Locate(fifTable->DataStores()[firstDataColumn_].Caption(), TVariant(rememberedValue_), {}))
        GoToPosition(fifTable->RecNo());
}

void TvuxFileLookupForm::GoToPosition(int position) {
    // Positions are 0-based, and the grid row is position + 1 because of the title row; an
    // out-of-range position leaves the cursor where it is.
    if (position >= 0 && position < fifTable->RecordCount()) Selections->SetRow(position + 1);
}

// ---- jump typing ----

void TvuxFileLookupForm::GridKeyPress(char& key) {
    // The timer is stopped here and enabled again at the end, so each key starts its wait afresh
    // and the search waits for a pause in typing.
    TryAndFind->SetEnabled(false);
    const char typed = key;
    key = 0; // never the grid's
    // The column searched is the one under the mouse pointer, not the focused cell.
    const TPoint pointer = Selections->ScreenToClient(MouseCursorPos());
    const int column = Selections->MouseCoord(pointer.X, pointer.Y).X;
    if (column < 0 || !setupDone_) return;
    const TvuxStrType type = fifTable->StoreType(column);
    // Only string and memo columns take jump typing; on any other column the key is swallowed
    // without effect.
    if (type != sgString && type != sgMemo) return;
    // Moving to another column starts the text afresh; typed characters are kept lower-cased.
    if (column != jumpColumn_) jumpText_.clear();
    jumpColumn_ = column;
    jumpText_ += LowerCase(std::string_view(&typed, 1));
    const TRect title = Selections->CellRect(column, 0);
    // The jump text panel covers the column's title, 2 pixels inside it.
    LookingFor->SetBounds(Selections->Left() + title.Left + 2, Selections->Top() + title.Top + 2, title.Width() - 4,
                          title.Height() - 4);
    LookingFor->SetCaption(jumpText_);
    LookingFor->Show();
    LookingFor->BringToFront();
    TryAndFind->SetEnabled(true);
}

void TvuxFileLookupForm::TryAndFindTimer(TObject*) {
    TryAndFind->SetEnabled(false);
    // A partial, case-insensitive match: typing "sm" finds a row whose value begins with "Sm".
    if (jumpColumn_ >= 0 && !jumpText_.empty() &&
        fifTable->Locate(fifTable->DataStores()[jumpColumn_].Caption(), TVariant(jumpText_),
                         {loCaseInsensitive, loPartialKey}))
        GoToPosition(fifTable->RecNo());
    // The text is cleared after each search, found or not, so the next key starts a new search.
    jumpText_.clear();
    LookingFor->Hide();
}

// ---- column filters ----

void TvuxFileLookupForm::OpenColumnFilter(int column) {
    if (column < firstDataColumn_ || column >= fifTable->DataStores().Count()) return;
    auto* filter = new TvuxDBColumnFilterForm(this);
    // The column travels in the value editor's Tag, where ApplyColumnFilter reads it back.
    filter->CompValue->SetTag(column);
    filter->SetInputKind(FilterKind(fifTable->StoreType(column)));
    FillFilterTests(*filter, column);
    const TRect title = Selections->CellRect(column, 0);
    // Wide enough for the three buttons even on a narrow column, plus 4 pixels.
    filter->SetWidth(std::max(title.Width(), kFilterButtonsWidth) + 4);
    filter->FilterOn->SetOnClick([this](TObject* sender) { ApplyColumnFilter(sender); });
    filter->FilterOff->SetOnClick([this](TObject* sender) { ApplyColumnFilter(sender); });
    filter->SetAutoSize(true);
    filter->SetCloseMode(ddfParentSelf);
    filter->SetWantOnClose(caFree);
    // columnFilter_ points at the filter only while DropDown runs; the button handlers find the
    // open filter through it.
    columnFilter_ = filter;
    // The guarded pointer becomes null if the filter frees itself on closing (caFree), so it is
    // not touched afterwards.
    const QPointer<TvuxDBColumnFilterForm> guarded(filter);
    const TPoint below = Selections->ClientToScreen({title.Left, title.Bottom});
    try {
        filter->DropDown(this, below.X, below.Y, -1, -1);
    } catch (...) {
        columnFilter_ = nullptr;
        throw;
    }
    columnFilter_ = nullptr;
    // A click elsewhere on this form only hides the drop-down; it is not needed any more.
    if (guarded && !guarded->isVisible()) guarded->deleteLater();
}

void TvuxFileLookupForm::FillFilterTests(TvuxDBColumnFilterForm& filter, int column) const {
    TCheckListBox& tests = *filter.CompTest;
    // filterOperators_ and filterValues_ are indexed by store column; an empty operator or value
    // means the column has no condition.
    const AnsiString& op = filterOperators_[column];
    const AnsiString& value = filterValues_[column];
    const bool hasCondition = !op.empty() && !value.empty();
    switch (filter.InputKind()) {
    case cfkText: {
        tests.AddItem("contains");
        tests.AddItem("starts");
        const AnsiString shown = hasCondition ? ShownTextValue(value) : AnsiString();
        if (hasCondition) filter.CompValue->SetText(shown);
        // A stored "contains" pattern begins with "%" inside its quotes.
        const bool contains = !hasCondition || (value.size() > 1 && value[1] == '%');
        tests.SetChecked(contains ? 0 : 1, true);
        break;
    }
    case cfkBoolean:
        filter.CompValue->Hide();
        tests.AddItem("ticked");
        tests.AddItem("unticked");
        // The boolean test starts on "unticked" only when the stored value is FALSE.
        tests.SetChecked(hasCondition && value == "FALSE" ? 1 : 0, true);
        break;
    default:
        tests.AddItem(">=");
        tests.AddItem("<=");
        tests.AddItem("=");
        tests.SetHeight(49);
        if (hasCondition) filter.CompValue->SetText(value);
        // The stored operator picks the checked test; with none, ">=" is checked.
        tests.SetChecked(op == "<=" ? 1 : op == "=" ? 2 : 0, true);
        break;
    }
}

void TvuxFileLookupForm::ApplyColumnFilter(TObject* Sender) {
    // Does nothing unless a filter is open.
    TvuxDBColumnFilterForm* filter = columnFilter_;
    if (!filter) return;
    const int column = filter->CompValue->Tag();
    // Taken before the filter changes, so that RefreshList can return to the row under the cursor.
    const AnsiString remembered = FirstColumnValue();
    if (Sender == filter->FilterOff) {
        filterOperators_[column].clear();
        filterValues_[column].clear();
    } else {
        // When no test is checked, the first test is used.
        const int checked = std::max(filter->CompTest->FirstChecked(), 0);
        const AnsiString test = filter->CompTest->Count() > 0 ? filter->CompTest->Items(checked) : AnsiString();
        // A refused value keeps the old condition, but the filter still closes and the list is
        // refreshed.
        if (!StoreFilterCondition(column, test, filter->CompValue->Text())) MessageDlg(kInvalidFilter, mtError, {mbOK});
    }
    filter->Close();
    ApplyFilterText();
    RefreshList(remembered);
}

bool TvuxFileLookupForm::SetColumnFilter(int column, const AnsiString& test, const AnsiString& value) {
    // The column is checked against the size of the filter arrays, and the tick column is refused.
    if (column < firstDataColumn_ || column >= static_cast<int>(filterValues_.size())) return false;
    const AnsiString remembered = FirstColumnValue();
    if (!StoreFilterCondition(column, test, value)) return false;
    ApplyFilterText();
    RefreshList(remembered);
    return true;
}

// Stores the condition for the column; false (keeping the old one) when the value does not
// suit the column.
bool TvuxFileLookupForm::StoreFilterCondition(int column, const AnsiString& test, const AnsiString& typed) {
    // Trimmed first, so " 5 " is a valid integer condition.
    const AnsiString value = Trim(typed);
    const std::uint8_t kind = FilterKind(fifTable->StoreType(column));
    if (!ValidFilterValue(kind, value)) return false;
    AnsiString& op = filterOperators_[column];
    AnsiString& stored = filterValues_[column];
    if (kind == cfkBoolean) {
        op = "=";
        // Any test other than "ticked" stores FALSE.
        stored = test == "ticked" ? "TRUE" : "FALSE";
    } else if (kind == cfkText) {
        // An empty value takes the column's condition away.
        op = value.empty() ? AnsiString() : "like";
        stored = value.empty() ? AnsiString() : LikeLiteral(value, test == "contains");
    } else {
        // Numbers and dates are stored as typed, with the chosen test as the operator, as in >=
        // 10.
        op = value.empty() ? AnsiString() : test;
        stored = value;
    }
    return true;
}

// The table's filter from every column with a condition; a sort in force is applied again.
void TvuxFileLookupForm::ApplyFilterText() {
    AnsiString text;
    for (std::size_t column = 0; column < filterValues_.size(); ++column) {
        // Example: conditions on Name and Qty give Name like '%ab%' AND Qty >= 10.
        if (filterValues_[column].empty()) continue;
        if (!text.empty()) text += " AND ";
        text += fifTable->DataStores()[static_cast<int>(column)].Caption() + " " + filterOperators_[column] + " " +
                filterValues_[column];
    }
    // Filtering and sorting are switched off while the filter text changes, then switched on
    // again; the sort text from SortByColumn is kept, so it applies to the new set of rows.
    fifTable->SetFiltered(false);
    fifTable->SetSorted(false);
    fifTable->SetFilter(text);
    if (!text.empty()) fifTable->SetFiltered(true);
    if (sortedColumn_ >= 0) fifTable->SetSorted(true);
}

AnsiString TvuxFileLookupForm::FirstColumnValue() const {
    // The title row has no value, so with the cursor on it, or past the records, the result is
    // empty.
    const int position = Selections->Row() - 1;
    return position >= 0 && position < fifTable->RecordCount() ? fifTable->GetRedirectedCell(firstDataColumn_, position)
                                                                : AnsiString();
}

void TvuxFileLookupForm::RefreshList(const AnsiString& rememberedValue) {
    // The count is of the rows listed, which a column filter changes.
    ShowRecordCount();
    // One grid row per listed record plus the title row, at least two.
    Selections->SetRowCount(std::max(fifTable->RecordCount() + 1, 2));
    // When no row was remembered, or the remembered one is no longer listed, the cursor goes to
    // the first row.
    if (rememberedValue.empty() ||
        !fifTable->Locate(fifTable->DataStores()[firstDataColumn_].Caption(), TVariant(rememberedValue), {}))
        fifTable->First();
    GoToPosition(fifTable->RecNo());
    Selections->Invalidate();
}

} // namespace vux
