// The gallery's band of small controls: flat edits and a memo, tick boxes in their states and
// shapes, splitters, and string grids (a striped list with headers and a calendar year).

#include <string>
#include <vector>

#include "GalleryForm.h"
#include "vuxEditsSource.h"
#include "vuxSplitter.h"
#include "vuxStringGrid.h"
#include "vuxTickBase.h"

namespace vux {
namespace {

// This gap is used between stacked sections and between the splitter samples.
constexpr int kGap = 8;

// A plain coloured area.
TControl* MakePanel(TControl* parent, TAlign align, int size, TColor colour) {
    // Only the dimension that the alignment does not stretch is set: the width for left or right
    // alignment, the height otherwise, so alTop and alClient both go to SetHeight.
    auto* panel = new TControl(parent);
    panel->SetParent(parent);
    panel->SetColor(colour);
    panel->SetAlign(align);
    if (align == alLeft || align == alRight) panel->SetWidth(size);
    else panel->SetHeight(size);
    return panel;
}

// Panels around a splitter aligned to align; over shows the colours under the pointer.
void MakeSplitterSample(TControl* parent, TAlign align, bool over, int left, int top, int width, int height) {
    // The frame holds the sample at a fixed size. The first panel, the splitter and the client
    // panel are created in this order, which places the splitter against the first panel and lets
    // the client panel fill the rest.
    auto* frame = new TControl(parent);
    frame->SetParent(parent);
    frame->SetBounds(left, top, width, height);
    // The fixed panel is 30 high for top alignment and 40 wide for left alignment.
    MakePanel(frame, align, align == alTop ? 30 : 40, 0xF0E0D0);
    // The splitter is owned by parent but placed inside frame.
    auto* splitter = new TvuxSplitter(parent);
    splitter->SetParent(frame);
    splitter->SetAlign(align);
    if (align == alTop) splitter->SetHeight(8);
    else splitter->SetWidth(8);
    // Copying the hover gradient into the normal colours makes the sample look hovered without the
    // pointer over it.
    if (over) {
        splitter->Colours().SetNormalFrom(splitter->Colours().OverFrom());
        splitter->Colours().SetNormalTo(splitter->Colours().OverTo());
    }
    MakePanel(frame, alClient, 0, 0xFAF6F0);
}

void AddEdits(TControl* parent, int left, int top) {
    // look is a plain function pointer, so every sample lambda must capture nothing.
    struct TSample {
        AnsiString text;
        void (*look)(TvuxEdit&);
    };
    const std::vector<TSample> samples = {
        {"Plain", [](TvuxEdit&) {}},
        // The looks under the pointer and with the focus, at rest.
        {"Under the pointer", [](TvuxEdit& edit) { edit.SetBorderColor(edit.BorderColorHot()); }},
        {"Focused", [](TvuxEdit& edit) { edit.SetColor(edit.ColorEditing()); }},
        {"Read-only", [](TvuxEdit& edit) { edit.SetReadOnly(true); }},
        {"Three-dimensional", [](TvuxEdit& edit) { edit.SetCtl3D(true); }},
        {"Disabled", [](TvuxEdit& edit) { edit.SetEnabled(false); }},
    };
    for (const TSample& sample : samples) {
        auto* edit = new TvuxEdit(parent);
        edit->SetParent(parent);
        // Each edit is 118 wide and the next starts 124 further on, so the six edits span 738
        // pixels.
        edit->SetBounds(left, top, 118, 19);
        edit->SetText(sample.text);
        sample.look(*edit);
        left += 124;
    }
}

void AddMemo(TControl* parent, int left, int top, int width) {
    auto* memo = new TvuxMemo(parent);
    memo->SetParent(parent);
    memo->SetBounds(left, top, width, 50);
    memo->SetText("A flat memo: several lines,\r\nwrapped at the box's width, with the same border\r\nand focus colour as "
                  "the one-line edit.");
}

void AddTickBoxes(TControl* parent, int left, int top) {
    struct TSample {
        AnsiString caption;
        TTickState state;
        void (*look)(TvuxTickBox&);
    };
    const std::vector<TSample> samples = {
        {"Unchecked", tiUnchecked, [](TvuxTickBox&) {}},
        {"Checked", tiChecked, [](TvuxTickBox&) {}},
        {"Grey", tiGrayed, [](TvuxTickBox& box) { box.TickControl().SetAllowGrayed(true); }},
        {"Disabled", tiChecked, [](TvuxTickBox& box) { box.SetEnabled(false); }},
        {"Cross", tiUnchecked, [](TvuxTickBox& box) { box.TickControl().SetNoTick(tiCross); }},
        {"Box at right", tiChecked, [](TvuxTickBox& box) { box.SetAlignment(taRightJustify); }},
        {"Diamond", tiChecked, [](TvuxTickBox& box) { box.TickControl().SetYesTick(tiDiamond); }},
        {"Square", tiChecked, [](TvuxTickBox& box) { box.TickControl().SetYesTick(tiSquare); }},
        {"Blob, circle", tiChecked,
         [](TvuxTickBox& box) {
             box.TickControl().SetYesTick(tiBlob);
             box.TickControl().SetContainer(tiCircle);
         }},
        {"Star", tiChecked, [](TvuxTickBox& box) { box.TickControl().SetYesTick(tiStar); }},
        {"No container", tiChecked, [](TvuxTickBox& box) { box.TickControl().SetContainer(tiNone); }},
        {"Unfilled box", tiChecked, [](TvuxTickBox& box) { box.TickControl().SetBox(clNone); }},
    };
    // There are three boxes per row, 132 apart, with rows 21 apart. Index 8 sits in column 2, row
    // 2, at left + 264, top + 42.
    for (std::size_t index = 0; index < samples.size(); ++index) {
        const TSample& sample = samples[index];
        auto* box = new TvuxTickBox(parent);
        box->SetParent(parent);
        box->SetBounds(left + static_cast<int>(index % 3) * 132, top + static_cast<int>(index / 3) * 21, 124, 17);
        box->SetCaption(sample.caption);
        // The look runs before SetState, so the Grey sample has the grayed state allowed before
        // that state is set.
        sample.look(*box);
        box->SetState(sample.state);
    }
}

void AddSplitters(TControl* parent, int left, int top, int width) {
    // Four equal samples need three gaps. A width of 760 gives (760 - 24) / 4 = 184, so the
    // samples start at 0, 192, 384 and 576 from left.
    const int quarter = (width - 3 * kGap) / 4;
    // Each sample is 80 high, which is the height AddSmallControls skips before the memo heading.
    MakeSplitterSample(parent, alTop, false, left, top, quarter, 80);
    MakeSplitterSample(parent, alTop, true, left + quarter + kGap, top, quarter, 80);
    MakeSplitterSample(parent, alLeft, false, left + 2 * (quarter + kGap), top, quarter, 80);
    MakeSplitterSample(parent, alLeft, true, left + 3 * (quarter + kGap), top, quarter, 80);
}

void AddStringGrids(TControl* parent, int left, int top) {
    // A striped list with headers, a selected cell, and the current row of a row-selecting grid.
    auto* list = new TvuxStringGrid(parent);
    list->SetParent(parent);
    list->SetBounds(left, top, 300, 130);
    // Column 0 and row 0 hold the row numbers and headers, so four columns and twelve rows give
    // three data columns and eleven entries.
    list->SetColCount(4);
    list->SetRowCount(12);
    list->SetDefaultRowHeight(18);
    list->SetScrollBars(ssVertical);
    list->GridStyle().SetUseStripes(true);
    const std::vector<std::vector<AnsiString>> rows = {
        {"Anders", "Oslo", "2001"},  {"Brandt", "Kiel", "1998"},   {"Castro", "Porto", "2010"},
        {"Dubois", "Lyon", "2005"},  {"Evans", "Leeds", "2012"},   {"Fischer", "Graz", "1999"},
        {"Garcia", "Cadiz", "2003"}, {"Hansen", "Aarhus", "2015"}, {"Ivanov", "Perm", "2008"},
        {"Jensen", "Odense", "2011"}, {"Kowalski", "Gdansk", "2007"}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // The row number goes in column 0, and the data starts at column 1 and row 1, leaving row
        // 0 for the headers.
        list->SetCells(0, static_cast<int>(row) + 1, std::to_string(row + 1));
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            list->SetCells(static_cast<int>(col) + 1, static_cast<int>(row) + 1, rows[row][col]);
    }
    // The leading newline gives an empty first entry for the number column, followed by one header
    // per data column.
    list->SetColumnHeaders(TStringList("\nName\nTown\nSince"));
    list->SetDefaultFixedColWidth(28);
    // FitColumns runs after the texts and the fixed column width are set.
    list->FitColumns();
    // Row 3, column 2 selects the third entry's Town cell.
    list->SetRow(3);
    list->SetCol(2);

    auto* rowSelect = new TvuxStringGrid(parent);
    rowSelect->SetParent(parent);
    rowSelect->SetBounds(left + 310, top, 130, 130);
    rowSelect->SetColCount(2);
    rowSelect->SetRowCount(7);
    rowSelect->SetDefaultRowHeight(18);
    rowSelect->SetScrollBars(ssNone);
    // goRowSelect is added to the existing options, so the whole current row is highlighted;
    // SetRow(2) below makes that row the second item.
    rowSelect->SetOptions(rowSelect->Options() + TGridOptions{goRowSelect});
    rowSelect->SetColumnHeaders(TStringList("\nRow select"));
    // Rows 1 to 6 get Item 1 to Item 6 in column 1; row 0 is the header.
    for (int row = 1; row < 7; ++row) rowSelect->SetCells(1, row, "Item " + std::to_string(row));
    rowSelect->SetDefaultFixedColWidth(16);
    rowSelect->FitColumns();
    rowSelect->SetRow(2);
}

// Half a year's calendar in the date picker's layout: weekday letters, month names, the days by
// weekday; FitColumns stretches the day columns.
void AddCalendar(TControl* parent, int left, int top, int width) {
    auto* calendar = new TvuxStringGrid(parent);
    calendar->SetParent(parent);
    calendar->SetBounds(left, top, width, 7 * 18);
    // The 38 columns are the month-name column plus 37 day columns. That is enough for a 31-day
    // month whose first day falls on the seventh weekday: 6 + 31 = 37.
    calendar->SetColCount(38);
    calendar->SetRowCount(7);
    calendar->SetScrollBars(ssNone);
    calendar->SetBorderStyle(bsNone);
    calendar->SetDefaultRowHeight(17);
    calendar->SetDefaultColWidth(19);
    calendar->SetDefaultFixedColWidth(74);
    calendar->GridStyle().SetUseStripes(true);
    calendar->GridStyle().Highlighting().Selected().SetColor(clBlack);
    calendar->GridStyle().Highlighting().Selected().SetFontColor(clYellow);
    calendar->Font().SetName("Arial");
    calendar->Font().SetSize(8);
    calendar->Font().SetColor(clBlack);
    const AnsiString weekdays = "MTWTFSS";
    // Column c shows weekdays[(c - 1) % 7], so the letters repeat every seven columns, starting
    // from M in column 1.
    for (int col = 1; col < 38; ++col) calendar->SetCells(col, 0, AnsiString(1, weekdays[(col - 1) % 7]));
    // January to June 2024: the weekday (Monday 0) of the 1st and the month's length.
    const std::vector<std::pair<AnsiString, std::pair<int, int>>> months = {
        {"January", {0, 31}}, {"February", {3, 29}}, {"March", {4, 31}},
        {"April", {0, 30}},   {"May", {2, 31}},      {"June", {5, 30}}};
    for (std::size_t month = 0; month < months.size(); ++month) {
        const int row = static_cast<int>(month) + 1;
        calendar->SetCells(0, row, months[month].first);
        // offset is the weekday index of the month's first day, counting Monday as 0.
        const auto [offset, days] = months[month].second;
        for (int day = 1; day <= days; ++day) {
            const AnsiString text = (day < 10 ? "0" : "") + std::to_string(day);
            // Day d goes to column offset + d, whose letter is weekdays[(offset + d - 1) % 7].
            // With offset 3, the 1st lands in column 4 under the fourth letter. Days below 10 get
            // a leading zero, so 7 shows as 07.
            calendar->SetCells(offset + day, row, text);
        }
    }
    calendar->FitColumns();
    // Row 5 is the fifth entry of months, whose offset is 2.
    calendar->SetRow(5);
    calendar->SetCol(2 + 14); // 14 May 2024 (the 1st is a Wednesday)
}

} // namespace

void TGalleryForm::AddEditsAndGrids(int left, int top, int width) {
    top = AddHeadingAt("Flat edits: plain, under the pointer, focused, read-only, three-dimensional, disabled", left, top,
                       width);
    // AddHeadingAt returns the top just below its heading. Each following section's top adds the
    // previous control's height and kGap, so the 19 and 130 used here must match the heights set
    // in the helpers.
    AddEdits(sheet_, left, top);
    top = AddHeadingAt("String grids: striped with headers and a selected cell; row selection", left, top + 19 + kGap,
                       width);
    AddStringGrids(sheet_, left, top);
    top = AddHeadingAt("String grid as a calendar: fixed texts bold and aligned, striped rows, the picked day", left,
                       top + 130 + kGap, width);
    AddCalendar(sheet_, left, top, width);
}

void TGalleryForm::AddSmallControls(int left, int top, int width) {
    // The 80 and 50 added below are the splitter and memo heights, so changing either helper's
    // height needs the same change here.
    top = AddHeadingAt("Splitters: top and left aligned, at rest and under the pointer", left, top, width);
    AddSplitters(sheet_, left, top, width);
    top = AddHeadingAt("Memo", left, top + 80 + kGap, width);
    AddMemo(sheet_, left, top, width);
    top = AddHeadingAt("Tick boxes: states, marks and containers", left, top + 50 + kGap, width);
    AddTickBoxes(sheet_, left, top);
}

} // namespace vux
