// TvuxFileLookupForm: the parts, loading and laying out the list, reading Map, choosing.
#include "vuxFileLookupForm.h"

#include <algorithm>

#include "Desktop.h"
#include "EngineDatabase.h"
#include "EngineEventLoop.h"
#include "Input.h"
#include "KeyPreview.h"
#include "PickUtils.h"
#include "flProgInfo.h"
#include "vuxDBColumnFilter.h"
#include "vuxFileLookupForm_p.h"
#include "vuxFileLookupSql.h"
#include "vuxTitleMarks.h"

namespace vux {

using namespace lookup;

namespace {

constexpr const char* kGridHint = "Title left click: SORT\r\nTitle right click: FILTER\r\nType in string column: JUMP";
// Milliseconds the one-shot TryAndFind timer waits before TryAndFindTimer runs.
constexpr int kJumpDelay = 500;

TvuxPGButton* MakeGlyphButton(TControl* parent, TvuxPGBtnKind kind, int left) {
    auto* button = new TvuxPGButton(parent);
    button->SetParent(parent);
    // Each glyph button is a square of kButtonSize at top 2; only its left edge varies.
    button->SetBounds(left, 2, kButtonSize, kButtonSize);
    button->SetPredefinedGlyph(kind);
    return button;
}

// The two counts stand one above the other after the buttons, so that they fit the narrowest
// form too.
TTextPanel* MakeCount(TControl* parent, int top) {
    auto* label = new TTextPanel(parent);
    label->SetParent(parent);
    // Left of the counts: past two buttons of kButtonSize with a 2 pixel gap each, plus 6; each
    // count takes half the bar's height less one.
    label->SetBounds(2 * (kButtonSize + 2) + 6, top, 84, kButtonBarHeight / 2 - 1);
    return label;
}

std::unique_ptr<TImageList> LoadFilterAndSortImages() {
    auto images = std::make_unique<TImageList>(nullptr);
    images->SetSize(kTitleMarkSize, kTitleMarkSize);
    // The image list index follows this order: 0 unfiltered ascending, 1 unfiltered descending, 2
    // filtered unsorted, 3 filtered ascending, 4 filtered descending; an unfiltered unsorted title
    // has no image.
    const std::pair<bool, TvuxSortType> states[] = {
        {false, stAscending}, {false, stDescending}, {true, stNone}, {true, stAscending}, {true, stDescending}};
    for (const auto& [filtered, sortType] : states) {
        TBitmap* mark = TitleMark(filtered, sortType);
        // The bottom right pixel's colour is taken as the transparent colour of each mark.
        images->AddMasked(*mark, mark->Pixel(kTitleMarkSize - 1, kTitleMarkSize - 1));
    }
    return images;
}

} // namespace

// ---- the list ----

TLookupGrid::TLookupGrid(TvuxFileLookupForm& form) : TCustomGrid(&form), form_(form) {}

void TLookupGrid::DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) {
    // The grid draws nothing itself; every cell is drawn by the form.
    form_.DrawCell(ACol, ARow, rect, state);
}

void TLookupGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomGrid::MouseUp(button, shift, x, y);
    form_.GridMouseUp(button, x, y);
}

void TLookupGrid::KeyPress(char& key) {
    TControl::KeyPress(key);
    // A key set to 0 by the base handling is taken as consumed and is not passed on to the form.
    if (key != 0) form_.GridKeyPress(key);
}

void TLookupGrid::DblClick() {
    TCustomGrid::DblClick();
    const TPoint pointer = ScreenToClient(MouseCursorPos());
    // A double click chooses only in single selection and only on a data row, never on the title
    // row.
    if (!form_.MultiSelect() && MouseCoord(pointer.X, pointer.Y).Y > 0) form_.MakeChoiceClick(this);
}

// ---- construction ----

TvuxFileLookupForm::TvuxFileLookupForm(TComponent* owner) : TfmDropDown(owner) {
    gridStyle_ = std::make_unique<TvuxGridStyle>(nullptr);
    FilterAndSort = LoadFilterAndSortImages();

    fifTable = new TvuxStrTable(this);
    fifTable->SetName("fifTable");
    fifTable->SetEmptyOnClose(false);
    fifQuery = new TEngineQuery(this);
    TryAndFind = new TTimer(this);
    // Disabled and one-shot, the timer runs once, kJumpDelay after it is enabled.
    TryAndFind->SetEnabled(false);
    TryAndFind->SetOneShot(true);
    TryAndFind->SetInterval(kJumpDelay);
    TryAndFind->SetOnTimer([this](TObject* sender) { TryAndFindTimer(sender); });

    ButtonBar = new TControl(this);
    ButtonBar->SetParent(this);
    ButtonBar->SetBounds(0, 0, Width(), kButtonBarHeight);
    ButtonBar->SetAlign(alBottom);
    // The bar, the insert panel and the list stay hidden until Setup has loaded the list.
    ButtonBar->Hide();
    MakeChoice = MakeGlyphButton(ButtonBar, pgTick, 2);
    MakeChoice->SetOnClick([this](TObject* sender) { MakeChoiceClick(sender); });
    ForgetIt = MakeGlyphButton(ButtonBar, pgCross, 2 + kButtonSize + 2);
    ForgetIt->SetOnClick([this](TObject* sender) { ForgetItClick(sender); });
    Records = MakeCount(ButtonBar, 1);
    SelInfo = MakeCount(ButtonBar, kButtonBarHeight / 2);
    // Left 0 is temporary: Setup places this button once the counts' positions are known.
    AddNewRecord = MakeGlyphButton(ButtonBar, pgPlus, 0);
    AddNewRecord->SetHint("Click to add a new record to the above list");
    AddNewRecord->SetShowHint(true);
    AddNewRecord->Hide();
    AddNewRecord->SetOnClick([this](TObject* sender) { AddNewRecordClick(sender); });

    Inserting = new TControl(this);
    Inserting->SetParent(this);
    Inserting->SetBounds(0, 0, Width(), kButtonSize + 8);
    Inserting->SetAlign(alBottom);
    Inserting->Hide();
    DoInsert = MakeGlyphButton(Inserting, pgTick, 0);
    DoInsert->SetOnClick([this](TObject* sender) { DoInsertClick(sender); });
    CancelInsert = MakeGlyphButton(Inserting, pgCross, 0);
    CancelInsert->SetOnClick([this](TObject* sender) { CancelInsertClick(sender); });

    MainPanel = new TControl(this);
    MainPanel->SetParent(this);
    MainPanel->SetAlign(alClient);
    MainPanel->Hide();
    auto* grid = new TLookupGrid(*this);
    Selections = grid;
    grid->SetParent(MainPanel);
    grid->SetAlign(alClient);
    grid->SetDefaultDrawing(false);
    grid->SetBorderStyle(bsNone);
    grid->SetFixedCols(0);
    // With goRowSelect the whole row is highlighted, and Row() names the chosen record.
    grid->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
    grid->SetDefaultRowHeight(kRowHeight);
    grid->SetScrollBars(ssNone);
    grid->SetRowCount(kShownRows);
    grid->SetHint(kGridHint);
    grid->SetShowHint(true);
    LookingFor = new TTextPanel(MainPanel);
    LookingFor->SetParent(MainPanel);
    LookingFor->SetParentColor(false);
    LookingFor->SetColor(clInfoBk);
    LookingFor->Hide();

    keyPreview_ = std::make_unique<TKeyPreview>(*this, [this](TObject*, TKey& key, TShiftState shift) {
        // Ctrl+C copies only after Setup, and not while the insert panel or a column filter is
        // open; with Shift the titles are copied too. Zeroing the key stops FormKeyDown and the
        // list from acting on it.
        if (key == 'C' && shift.Contains(ssCtrl) && setupDone_ && !Inserting->Visible() && !columnFilter_) {
            key = 0;
            CopyList(shift.Contains(ssShift));
        }
        FormKeyDown(key);
    });
}

TvuxFileLookupForm::~TvuxFileLookupForm() = default;

void TvuxFileLookupForm::SetList(const TStringList& items) {
    // A plain list is always shown with ticks, so several items can be chosen.
    items_ = items;
    listMode_ = true;
    settings_.SetMultiSelect(true);
}

bool TvuxFileLookupForm::ColumnFiltered(int column) const {
    // A column outside the stores counts as not filtered, as does one with an empty value.
    return column >= 0 && column < static_cast<int>(filterValues_.size()) && !filterValues_[column].empty();
}

void TvuxFileLookupForm::DoClose(TCloseAction& action) {
    // Stops a pending jump so that TryAndFindTimer does not run after the form has closed.
    TryAndFind->SetEnabled(false);
    TfmDropDown::DoClose(action);
}

// ---- set-up ----

void TvuxFileLookupForm::Progress(const AnsiString& text) {
    // The progress window exists only while Setup runs; at other times the text is dropped.
    if (progress_) progress_->ShowText(text);
}

void TvuxFileLookupForm::Setup(const AnsiString& currentValue) {
    WatchEngineActivity();
    progress_ = new TflProgInfoForm(this);
    progress_->PlaceAt(MouseCursorPos());
    Progress("preparing lookup");
    try {
        // Rows are counted before any tick column is added; more than kShownRows gives a vertical
        // scroll bar and a form sized for kShownRows rows.
        const int rows = listMode_ ? LoadList() : LoadTable();
        const bool scrollBar = rows > kShownRows;
        Selections->SetScrollBars(scrollBar ? ssVertical : ssNone);
        // The first store's caption, taken before the tick column is put first, is the column
        // TickCurrentValue searches.
        firstColumnName_ = fifTable->DataStores().Count() > 0 ? fifTable->DataStores()[0].Caption() : AnsiString();
        firstDataColumn_ = 0;
        if (settings_.MultiSelect()) PutTickColumnFirst();
        ShowRecordCount();
        Selections->SetColCount(fifTable->DataStores().Count());
        // A second row at least, so that the title row stays fixed over an empty list.
        Selections->SetRowCount(std::max(fifTable->RecordCount() + 1, 2));
        Selections->SetFixedRows(1);
        SizeForm(scrollBar ? kShownRows : rows, scrollBar);
        FitColumns(scrollBar);
        Selections->SetLeftCol(0);
        fifTable->First();
        // The query's rows are already cloned into fifTable, so it is closed here.
        fifQuery->Close();
        // One operator and one value per store, the tick column included, all empty: no column
        // starts filtered.
        filterOperators_.assign(static_cast<std::size_t>(fifTable->DataStores().Count()), {});
        filterValues_.assign(filterOperators_.size(), {});
        setupDone_ = true;
    } catch (...) {
        if (progress_) progress_->Close();
        progress_ = nullptr;
        throw;
    }
    progress_->Close();
    progress_ = nullptr;
    MainPanel->Show();
    ButtonBar->Show();
    // Read after PutTickColumnFirst, so the key and display indexes already count the tick column.
    ReadMap();
    AddNewRecord->SetVisible(settings_.AddRecord() && !settings_.TableName().empty());
    // Centred, unless the counts need that room.
    AddNewRecord->SetLeft(std::max((Width() - kButtonSize) / 2, Records->Left() + Records->Width() + 4));
    // Row 1 is the first data row, under the fixed title row.
    Selections->SetRow(1);
    Selections->SetFocus();
    // In multi-select the value the opener already holds is shown as ticked rows.
    if (settings_.MultiSelect() && !currentValue.empty()) TickCurrentValue(currentValue);
    CountTicks();
}

int TvuxFileLookupForm::LoadList() {
    // The map names the one item column, so ReadMap takes it as the key with no display column.
    settings_.SetMap("_Item");
    // The column is at least 20 characters wide, or as long as the longest item.
    std::size_t longest = 20;
    for (int index = 0; index < items_.Count(); ++index) longest = std::max(longest, items_[index].size());
    fifTable->Close();
    fifTable->DataStores().Clear();
    fifTable->FieldDefs().Clear();
    fifTable->SetMaxRows(items_.Count() + 5);
    fifTable->AddDataStore("_Item", sgString, static_cast<int>(longest));
    TvuxStrColumn& cells = fifTable->DataStores()[0].Data();
    for (int index = 0; index < items_.Count(); ++index) cells.Add(items_[index]);
    fifTable->Reindex();
    return items_.Count();
}

int TvuxFileLookupForm::LoadTable() {
    fifQuery->ClearSQL();
    fifQuery->SetSessionName(settings_.SessionName());
    fifQuery->SetDatabaseName(settings_.DatabaseName());
    const TEngineSchema& schema =
        TEngineDatabase::Get(settings_.SessionName(), settings_.DatabaseName()).Connection().Schema();
    statement_ = LookupSelectStatement(schema, settings_.TableName(), settings_.Map(), settings_.SQL());
    fifQuery->SetSQL(statement_);
    // The engine reports no progress of its own while it runs the statement.
    Progress("extracting data...0%");
    // Opened, not executed: only a statement that reads is run.
    fifQuery->Open();
    Progress("extracting data...100%");
    Progress("transfering to grid");
    fifTable->SetOnCloningProgress(
        [this](TObject*, int percent) { Progress("populating grid..." + std::to_string(percent) + "%"); });
    // Cloning reports its percent through the handler set above; the handler is removed afterwards
    // so that later clones do not write to the progress window.
    fifTable->CloneFromQuery(*fifQuery, false);
    fifTable->SetOnCloningProgress(nullptr);
    Progress("final setup");
    return fifTable->RecordCount();
}

// The tick column becomes store 0, before the data columns.
void TvuxFileLookupForm::PutTickColumnFirst() {
    TvuxStrDataStores arranged;
    // The new arrangement is a boolean tick store followed by a copy of every existing store, in
    // order.
    TvuxStrDataStore* tick = arranged.AddStore();
    tick->SetCaption(kTickColumn);
    tick->SetSGType(sgBoolean);
    for (int store = 0; store < fifTable->DataStores().Count(); ++store)
        arranged.AddStore()->Assign(fifTable->DataStores()[store]);
    // MaxColumns grows to hold the added store but never beyond kMaxColumnsLimit.
    fifTable->SetMaxColumns(std::min(std::max(fifTable->MaxColumns(), arranged.Count()), TvuxStrTable::kMaxColumnsLimit));
    fifTable->Close();
    fifTable->SetDataStores(arranged);
    fifTable->Reindex();
    firstDataColumn_ = 1;
}

int TvuxFileLookupForm::ColumnWidth(int column, TCanvas& canvas) const {
    const TvuxStrDataStore& store = fifTable->DataStores()[column];
    // The title is measured with an X on each side as margin.
    const int title = canvas.TextWidth("X" + ColumnCaption(store.Caption()) + "X");
    int content = 0;
    switch (store.SGType()) {
    case sgString: {
        AnsiString sample;
        for (int pair = 0; pair < 25; ++pair) sample += "Xx";
        // The sample "XxXx..." is cut to the store's size, clamped to 0..50; a size of 8 measures
        // "XxXxXxXx".
        content = canvas.TextWidth(sample.substr(0, static_cast<std::size_t>(std::clamp(store.Size(), 0, 50))));
        break;
    }
    case sgBoolean: content = kTickColumnWidth; break;
    case sgInteger: content = canvas.TextWidth("0123456789"); break;
    case sgFloat:
    case sgCurrency: content = canvas.TextWidth("0123456789.00"); break;
    // A memo column is as wide as its title.
    case sgMemo: content = title; break;
    case sgDateTime: content = canvas.TextWidth("X99/99/99 99:99X"); break;
    case sgDate: content = canvas.TextWidth("X99/99/99X"); break;
    case sgTime: content = canvas.TextWidth("X99:99X"); break;
    }
    // A column is at least its title plus 18; a title of 60 with content of 40 gives 78.
    return content < title + 18 ? title + 18 : content;
}

void TvuxFileLookupForm::SizeForm(int countedRows, bool scrollBar) {
    TBitmap measure(1, 1);
    TCanvas& canvas = measure.Canvas();
    canvas.Font().Assign(Selections->Font());
    const int columns = Selections->ColCount();
    // Two pixels per column for the lines, plus the scroll bar when shown.
    int width = 2 * columns + (scrollBar ? kScrollBarSize : 0);
    if (settings_.MultiSelect()) {
        Selections->SetColWidths(0, kTickColumnWidth);
        width += kTickColumnWidth;
    }
    for (int column = firstDataColumn_; column < columns; ++column) {
        const int columnWidth = ColumnWidth(column, canvas);
        Selections->SetColWidths(column, columnWidth);
        width += columnWidth;
    }
    const TRect area = WorkAreaAt(MouseCursorPos());
    // No wider than the work area at the cursor less 50, yet never below kMinimumWidth, even on a
    // narrower area.
    width = std::clamp(width, kMinimumWidth, std::max(kMinimumWidth, area.Width() - 50));
    // The counted rows plus the title row, each kRowHeight plus a grid line, then the button bar
    // and 8, capped at the work area's height less 50.
    const int height = std::min((kRowHeight + Selections->GridLineWidth()) * (countedRows + 1) + kButtonBarHeight + 8,
                                area.Height() - 50);
    SetBounds(Left(), Top(), width, height);
}

void TvuxFileLookupForm::FitColumns(bool scrollBar) {
    const int columns = Selections->ColCount();
    // Inside the form's frame, beside the scroll bar, less the line after every column.
    const int fill = Width() - 2 - (scrollBar ? kScrollBarSize : 0) - columns * Selections->GridLineWidth();
    // A single column takes the whole width.
    if (columns == 1) {
        Selections->SetColWidths(0, fill);
        return;
    }
    int sum = 0;
    for (int column = 0; column < columns; ++column) sum += Selections->ColWidths(column);
    // With no width to share out the columns are left as they are, which also avoids dividing by
    // zero.
    if (sum <= 0) return;
    int given = 0;
    for (int column = 0; column < columns; ++column) {
        // Each column gets its share of fill in proportion to its width, computed in long long so
        // the product cannot overflow; widths 100 and 50 with fill 301 give 200 and 100, and the
        // pixel left over goes to the first column, making 201.
        const int width = static_cast<int>(static_cast<long long>(Selections->ColWidths(column)) * fill / sum);
        Selections->SetColWidths(column, width);
        given += width;
    }
    // The pixels lost to truncation go one each to the first columns.
    for (int column = 0; given < fill && column < columns; ++column, ++given)
        Selections->SetColWidths(column, Selections->ColWidths(column) + 1);
}

void TvuxFileLookupForm::ReadMap() {
    const int columns = fifTable->DataStores().Count();
    keyColumn_ = displayColumn_ = -1;
    targetField_.clear();
    // A map without a comma names only the key column; an unknown name falls back to the first
    // data column, and no display column is set.
    if (settings_.Map().find(',') == AnsiString::npos) {
        keyColumn_ = fifTable->StoreIndexOf(Trim(settings_.Map()));
        if (keyColumn_ < 0) keyColumn_ = firstDataColumn_;
        return;
    }
    // The map reads "key, display[, target]"; "?" stands for the first data column as key and the
    // column after it as display.
    const std::vector<AnsiString> items = SplitAt(settings_.Map(), ',');
    const AnsiString key = Trim(items[0]), display = Trim(items[1]);
    keyColumn_ = key == "?" ? firstDataColumn_ : fifTable->StoreIndexOf(key);
    displayColumn_ = display == "?" ? firstDataColumn_ + 1 : fifTable->StoreIndexOf(display);
    if (items.size() > 2) targetField_ = Trim(items[2]);
    // A display column past the last store falls back to the key column.
    if (displayColumn_ >= columns) displayColumn_ = keyColumn_;
}

void TvuxFileLookupForm::TickCurrentValue(const AnsiString& currentValue) {
    std::vector<AnsiString> parts;
    // When the delimiter is one character and occurs in the value, the value is split on it;
    // otherwise each line of the value is a part.
    if (multiDelim_.size() == 1 && currentValue.find(multiDelim_[0]) != AnsiString::npos) {
        parts = SplitAt(currentValue, multiDelim_[0]);
    } else {
        const TStringList lines(currentValue);
        for (int index = 0; index < lines.Count(); ++index) parts.push_back(lines[index]);
    }
    for (const AnsiString& part : parts)
        if (fifTable->Locate(firstColumnName_, TVariant(part), {loCaseInsensitive}))
            fifTable->SetRedirectedCell(0, fifTable->RecNo(), "True");
    fifTable->First();
    Selections->Invalidate();
}

void TvuxFileLookupForm::ShowRecordCount() {
    Records->SetCaption("Records: " + std::to_string(fifTable->RecordCount()));
}

void TvuxFileLookupForm::CountTicks() {
    ticked_ = 0;
    if (settings_.MultiSelect()) {
        const TvuxStrColumn& ticks = fifTable->DataStores()[0].Data();
        // Every row of the tick store's data is counted, whether or not the grid shows it.
        for (int dataRow = 0; dataRow < ticks.Count(); ++dataRow)
            if (TextToBoolean(ticks[dataRow])) ++ticked_;
    }
    // Without multi-select the count always shows 1, the row under the cursor.
    SelInfo->SetCaption("Selected: " + std::to_string(settings_.MultiSelect() ? ticked_ : 1));
}

// ---- choosing and keys ----

void TvuxFileLookupForm::MakeChoiceClick(TObject*) {
    AnsiString key, display;
    if (!settings_.MultiSelect()) {
        const int position = Selections->Row() - 1;
        if (position >= 0 && position < fifTable->RecordCount()) {
            // A column of -1 from ReadMap leaves that text empty.
            if (keyColumn_ >= 0) key = fifTable->GetRedirectedCell(keyColumn_, position);
            if (displayColumn_ >= 0) display = fifTable->GetRedirectedCell(displayColumn_, position);
        }
    } else if (ticked_ > 0) {
        // Every ticked row counts, also the ones a column filter hides.
        fifTable->SetSorted(false);
        // Unsorted and filtered to ticked rows, positions 0 to RecordCount - 1 are exactly the
        // ticked rows, in table order.
        fifTable->SetFilter(AnsiString(kTickColumn) + " = TRUE");
        fifTable->SetFiltered(true);
        for (int position = 0; position < fifTable->RecordCount(); ++position) {
            // Values are joined with multiDelim_; keys "A" and "B" with "," give "A,B".
            const AnsiString separator = position == 0 ? AnsiString() : multiDelim_;
            if (keyColumn_ >= 0) key += separator + fifTable->GetRedirectedCell(keyColumn_, position);
            if (displayColumn_ >= 0) display += separator + fifTable->GetRedirectedCell(displayColumn_, position);
        }
    }
    // The handler is called even when nothing was chosen, with empty texts; choosing does not
    // close the form here.
    if (onChoice_) onChoice_(key, display, targetField_);
}

void TvuxFileLookupForm::ForgetItClick(TObject*) { Close(); }

void TvuxFileLookupForm::FormKeyDown(TKey& key) {
    // In the entry panel Enter belongs to the editors.
    if (key != VK_RETURN || columnFilter_ || Inserting->Visible() || !setupDone_) return;
    // Enter is consumed and acts as a click on the tick button.
    key = 0;
    MakeChoiceClick(MakeChoice);
}

} // namespace vux
