/*
 * A drop-down form that shows a tree of pick lines one level at a time in a three-column grid and
 * reports the chosen leaf. Setup reads the lines into records_, sizes the form for its largest
 * level and shows the root. ShowLevel fills rowRecords_ with the indices of one path's visible
 * records, resizes the form and places it at the remembered point. Key, character and mouse
 * handlers move the cursor and hot row among selectable rows, enter a branch, go back up by the
 * path's last backslash, or hand a leaf to resultHandler_ and close. showEvent does nothing until
 * Setup has completed.
 */
#include "vuxMLPick.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <map>

#include "Desktop.h"
#include "Input.h"
#include "QtBridge.h"
#include "vuxMLPickGlyphs_p.h"

namespace vux {
namespace {

// Sizes in pixels. kMaxRows caps how many item rows fit before the list scrolls.
constexpr int kRowHeight = 20;
constexpr int kSeparatorHeight = 6;
constexpr int kMarkColWidth = 25;
constexpr int kArrowColWidth = 20;
constexpr int kMaxRows = 25;

// The grid of the items: a second click in quick succession is another click, not a double
// click, so that a user can go down two levels as fast as they click.
class TSelectionsGrid : public TCustomGrid {
public:
    explicit TSelectionsGrid(TComponent* owner) : TCustomGrid(owner) { SetDoubleClicks(false); }
};

// The desktop's icon-title font: face, height, bold from weight 700 up, italic, underline,
// strike-out.
void ApplyIconTitleFont(TFont& font) {
    // Read from Qt's general system font. The colour is always black, whatever the desktop uses.
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.SetName(FromQString(system.family()));
    font.SetHeight(QFontInfo(system).pixelSize());
    TFontStyles style;
    if (system.weight() >= QFont::Bold) style.Include(fsBold);
    if (system.italic()) style.Include(fsItalic);
    if (system.underline()) style.Include(fsUnderline);
    if (system.strikeOut()) style.Include(fsStrikeOut);
    font.SetStyle(style);
    font.SetColor(clBlack);
}

// Places an extent of size along one axis at point: after it (side 1), before it (-1) or
// centred on it (2); an undecided side (0) is decided by what fits, and remembered.
int PlaceAlong(int point, int size, int needed, int areaStart, int areaEnd, int& side) {
    // Example: point 900, needed 200, area 0..1000. 1100 is not below 1000, but 700 is above 0, so
    // side becomes -1 and the extent ends at the point. Because side is a reference, later calls
    // keep that choice.
    if (side == 0) side = point + needed < areaEnd ? 1 : point - needed > areaStart ? -1 : 2;
    if (side == 1) return point;
    if (side == -1) return point - size;
    return point - size / 2;
}

} // namespace

TvuxMLPickForm::TvuxMLPickForm(TComponent* owner) : TfmDropDown(owner) {
    SetCaption("Pick");
    Selections = new TSelectionsGrid(this);
    Selections->SetParent(this);
    Selections->SetAlign(alClient);
    Selections->SetBorderStyle(bsNone);
    Selections->SetColor(clWhite);
    // Columns 0 and 2 have fixed widths; SizeToLevel gives column 1 the rest.
    Selections->SetColCount(3);
    Selections->SetFixedCols(0);
    Selections->SetRowCount(2);
    Selections->SetFixedRows(0);
    Selections->SetDefaultRowHeight(kRowHeight);
    Selections->SetColWidths(0, kMarkColWidth);
    Selections->SetColWidths(2, kArrowColWidth);
    Selections->SetOptions(TGridOptions{goRowSelect});
    Selections->SetScrollBars(ssNone);
    Selections->SetDefaultDrawing(false);
    Selections->SetTabStop(true);
    gridStyle_ = std::make_unique<TvuxGridStyle>(Selections);

    Glyphs = new TImageList(this);
    LoadMLPickGlyphs(*Glyphs);

    Selections->SetOnDrawCell([this](TObject*, int col, int row, const TRect& rect, TGridDrawState) { DrawCell(col, row, rect); });
    Selections->SetOnSelectCell([this](TObject*, int, int row, bool& canSelect) { canSelect = Selectable(row); });
    Selections->SetOnKeyDown([this](TObject*, TKey& key, TShiftState) { KeyDownInGrid(key); });
    Selections->SetOnKeyPress([this](TObject*, char& key) { CharInGrid(key); });
    Selections->SetOnMouseUp([this](TObject*, TMouseButton button, TShiftState, int x, int y) { MouseUpInGrid(button, x, y); });
    Selections->SetOnMouseMove([this](TObject*, TShiftState, int x, int y) { MouseMoveInGrid(x, y); });
    SetActiveControl(Selections);
}

TvuxMLPickForm::~TvuxMLPickForm() = default;

void TvuxMLPickForm::Setup(const TStringList& choices, TImageList* images, bool allowTicking) {
    // An empty list returns before anything changes, so the form keeps its previous state.
    if (choices.Empty()) return;
    // Free notification moves from the old image list to the new one, so Notification can clear
    // images_ if that list is destroyed.
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    allowTicking_ = allowTicking;
    Selections->SetColWidths(0, kMarkColWidth);
    ApplyIconTitleFont(Selections->Font());

    records_ = ReadPickLines(choices, allowTicking);
    // A header row exists only when some record lies below the root, so a flat list has none.
    hasHeader_ = std::any_of(records_.begin(), records_.end(), [](const TvuxPickRecord& r) { return !r.Path.empty(); });
    std::map<AnsiString, int> linesPerPath;
    int widest = 0;
    for (const TvuxPickRecord& record : records_) {
        ++linesPerPath[record.Path];
        widest = std::max(widest, MeasureCaption(record.Caption));
    }
    int largestLevel = 0;
    for (const auto& [path, count] : linesPerPath) largestLevel = std::max(largestLevel, count);
    // Height of the largest level, capped at kMaxRows rows, plus one row and 2 pixels. For
    // example, 30 lines under one path give 25*20+20+2 = 522. PlaceAtPointer picks the vertical
    // side from this, so the side suits every level.
    neededHeight_ = std::min(largestLevel, kMaxRows) * kRowHeight + kRowHeight + 2;
    leastWidth_ = widest + kScrollBarSize + 20;
    // The point is taken once, so a later Setup reopens at the same place.
    if (!pointTaken_) {
        point_ = MouseCursorPos();
        pointTaken_ = true;
    }
    largestWidth_ = WorkAreaAt(point_).Width() - 50;
    setUp_ = true;
    ShowLevel({});
}

const TvuxPickRecord* TvuxMLPickForm::RowRecord(int gridRow) const {
    // rowRecords_ holds indices into records_. Rows above FirstItemRow() or past the level's items
    // give null.
    const int item = gridRow - FirstItemRow();
    if (item < 0 || item >= static_cast<int>(rowRecords_.size())) return nullptr;
    return &records_[static_cast<std::size_t>(rowRecords_[static_cast<std::size_t>(item)])];
}

int TvuxMLPickForm::MeasureCaption(const AnsiString& text) const {
    TCanvas measure;
    measure.Font().Assign(Selections->Font());
    return measure.TextWidth(text);
}

void TvuxMLPickForm::ShowLevel(const AnsiString& path) {
    path_ = path;
    rowRecords_.clear();
    int widest = 0;
    for (std::size_t index = 0; index < records_.size(); ++index) {
        const TvuxPickRecord& record = records_[index];
        // Only records whose path equals path exactly; deeper records belong to their own level.
        if (!record.Visible || record.Path != path) continue;
        rowRecords_.push_back(static_cast<int>(index));
        // Each caption is measured with two extra characters of room.
        widest = std::max(widest, MeasureCaption(record.Caption + "XX"));
    }
    const int fixedRows = hasHeader_ ? 1 : 0;
    const int items = static_cast<int>(rowRecords_.size());
    // A level without a visible item still has one (blank) row below the header.
    Selections->SetRowCount(fixedRows + std::max(items, 1));
    Selections->SetFixedRows(fixedRows);
    int itemsHeight = 0;
    for (int row = 0; row < Selections->RowCount(); ++row) {
        const TvuxPickRecord* record = RowRecord(row);
        const int height = record && record->Separator() ? kSeparatorHeight : kRowHeight;
        Selections->SetRowHeights(row, height);
        if (row >= fixedRows) itemsHeight += height;
    }
    const bool scrolls = items > kMaxRows;
    Selections->SetScrollBars(scrolls ? ssVertical : ssNone);
    SizeToLevel(widest, scrolls);
    // Header rows, 4 pixels, and the items up to kMaxRows full rows. For example, a header plus
    // three rows and a separator give 20+4+66 = 90.
    SetClientSize(Width(), kRowHeight * fixedRows + 4 + std::min(itemsHeight, kMaxRows * kRowHeight));

    Selections->SetTopRow(FirstItemRow());
    // Looks downward from the first item, then upward. With nothing selectable, MoveCursor leaves
    // the cursor where it is.
    MoveCursor(NearestSelectable(FirstItemRow(), 1));
    hotRow_ = Selectable(Selections->Row()) ? Selections->Row() : -1;
    PlaceAtPointer();
    // While the form is hidden the pointer stays put; showEvent deals with the first showing.
    if (isVisible()) PointAtFirstItem();
    Selections->Invalidate();
}

void TvuxMLPickForm::SizeToLevel(int widestCaption, bool scrolls) {
    const int scrollBar = scrolls ? kScrollBarSize : 0;
    // Example: widest caption 100, no scroll bar, leastWidth_ 150. 25+100+24 = 149 is raised to
    // 150, then capped at largestWidth_.
    const int width = std::min(std::max(kMarkColWidth + widestCaption + 24 + scrollBar, leastWidth_), largestWidth_);
    SetClientSize(width, Height());
    // The grid lies inside the form's one-pixel border.
    const int gridWidth = width - 2;
    Selections->SetColWidths(2, kArrowColWidth);
    // At width 150 the grid is 148 wide and column 1 gets 148-25-20 = 103.
    Selections->SetColWidths(1, gridWidth - kMarkColWidth - kArrowColWidth - scrollBar);
}

void TvuxMLPickForm::PlaceAtPointer() {
    const TRect work = WorkAreaAt(point_);
    // The vertical side is judged with neededHeight_, the horizontal with the current width. Both
    // sides stay in members, so every later level opens on the same sides.
    const int top = PlaceAlong(point_.Y, Height(), neededHeight_, work.Top, work.Bottom, verticalSide_);
    const int left = PlaceAlong(point_.X, Width(), Width(), work.Left, work.Right, horizontalSide_);
    SetBounds(left, top, Width(), Height());
}

void TvuxMLPickForm::PointAtFirstItem() {
    // An empty rect, for a row not on screen, leaves the pointer alone.
    const TRect first = Selections->CellRect(1, FirstItemRow());
    if (first.IsEmpty()) return;
    SetMouseCursorPos(Selections->ClientToScreen({Selections->Width() / 2, (first.Top + first.Bottom) / 2}));
}

void TvuxMLPickForm::showEvent(QShowEvent* event) {
    TfmDropDown::showEvent(event);
    if (!setUp_) return;
    Selections->SetFocus();
    // Dropped where it placed itself, the form takes the pointer to its first item.
    if (UserTopLeft()) PointAtFirstItem();
}

bool TvuxMLPickForm::Selectable(int gridRow) const {
    const TvuxPickRecord* record = RowRecord(gridRow);
    // Disabled records stay selectable; only OpenRow checks Enabled.
    return record && !record->Separator();
}

int TvuxMLPickForm::NextSelectable(int gridRow, int step) const {
    // Returns gridRow itself when no selectable row lies that way, which NearestSelectable tests
    // for.
    for (int row = gridRow + step; row >= FirstItemRow() && row < Selections->RowCount(); row += step)
        if (Selectable(row)) return row;
    return gridRow;
}

int TvuxMLPickForm::NearestSelectable(int gridRow, int step) const {
    if (Selectable(gridRow)) return gridRow;
    const int onward = NextSelectable(gridRow, step);
    // Tries step's direction first, then the other. It can still return an unselectable row, which
    // MoveCursor ignores.
    return onward != gridRow ? onward : NextSelectable(gridRow, -step);
}

void TvuxMLPickForm::MoveCursor(int gridRow) {
    if (Selectable(gridRow) && gridRow != Selections->Row()) Selections->SetRow(gridRow);
}

void TvuxMLPickForm::SyncCursorToHot() {
    // Keys act from the row the pointer last lit rather than the grid's own cursor.
    if (hotRow_ >= 0) MoveCursor(hotRow_);
}

void TvuxMLPickForm::OpenRow(int gridRow, bool tickClick) {
    const TvuxPickRecord* record = RowRecord(gridRow);
    if (!record || !record->Enabled || record->Separator()) return;
    if (!record->Leaf) {
        // Descends a level: path_ "A" and caption "B" give "A\B". At the root the caption alone is
        // the path.
        ShowLevel(path_.empty() ? record->Caption : path_ + "\\" + record->Caption);
        return;
    }
    // chosenLine_ is the record's index in records_, not its grid row.
    chosenLine_ = rowRecords_[static_cast<std::size_t>(gridRow - FirstItemRow())];
    tickClick_ = tickClick && allowTicking_;
    // The handler may change the form's state: it gets copies.
    const AnsiString caption = record->Caption, path = record->Path;
    if (resultHandler_) resultHandler_(caption, path, record->Tag);
    Close();
}

void TvuxMLPickForm::GoUp() {
    if (path_.empty()) return;
    // Drops the last level: "A\B" gives "A" and "A" gives the root. At the root, GoUp does
    // nothing.
    const std::size_t last = path_.rfind('\\');
    ShowLevel(last == AnsiString::npos ? AnsiString() : path_.substr(0, last));
}

void TvuxMLPickForm::KeyDownInGrid(TKey& key) {
    switch (key) {
    case VK_LEFT: GoUp(); break;
    case VK_RIGHT:
        // Right only enters a branch; it never picks a leaf.
        if (const TvuxPickRecord* record = RowRecord(Selections->Row()); record && !record->Leaf) OpenRow(Selections->Row());
        break;
    case VK_RETURN:
        SyncCursorToHot();
        OpenRow(Selections->Row());
        // Returns at once, since OpenRow may have shown another level, which already set hotRow_,
        // or closed the form.
        return void(key = 0);
    case VK_UP:
    case VK_DOWN:
        SyncCursorToHot();
        MoveCursor(NextSelectable(Selections->Row(), key == VK_UP ? -1 : 1));
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        const int step = key == VK_PRIOR ? -1 : 1;
        // A page jump clamped to the item rows. For example, from row 5 with 10 visible rows, PgUp
        // aims at -5 and lands on FirstItemRow().
        const int target = std::clamp(Selections->Row() + step * Selections->VisibleRowCount(), FirstItemRow(),
                                      Selections->RowCount() - 1);
        MoveCursor(NearestSelectable(target, step));
        break;
    }
    case VK_HOME: MoveCursor(NearestSelectable(FirstItemRow(), 1)); break;
    case VK_END: MoveCursor(NearestSelectable(Selections->RowCount() - 1, -1)); break;
    // Other keys reach the grid unchanged.
    default: return;
    }
    // After each handled key the hot row follows the cursor, and the key is consumed.
    hotRow_ = Selectable(Selections->Row()) ? Selections->Row() : -1;
    Selections->Invalidate();
    key = 0;
}

void TvuxMLPickForm::CharInGrid(char& key) {
    // Control characters pass on to the grid unconsumed.
    if (static_cast<unsigned char>(key) < ' ') return;
    // Searching from the row after the cursor makes repeated presses of one letter step through
    // its matches. There is no wrap back to the top.
    SeekFrom(Selections->Row() + 1, key);
    key = 0;
}

void TvuxMLPickForm::TypedBeforeOpening(const AnsiString& typed) {
    for (std::size_t index = 0; index < typed.size(); ++index) {
        if (static_cast<unsigned char>(typed[index]) < ' ') continue;
        // The first character searches from the first item, and each later one from after the
        // current row. So "ab" finds the first A, then the first B below it.
        SeekFrom(index == 0 ? FirstItemRow() : Selections->Row() + 1, typed[index]);
    }
}

void TvuxMLPickForm::SeekFrom(int firstRow, char typed) {
    const char wanted = UpCaseChar(typed);
    for (int row = firstRow; row < Selections->RowCount(); ++row) {
        const TvuxPickRecord* record = RowRecord(row);
        // Selectable is tested first, so record is not null here. Only the first character of the
        // caption is compared, with both sides passed through UpCaseChar.
        if (!Selectable(row) || record->Caption.empty() || UpCaseChar(record->Caption[0]) != wanted) continue;
        MoveCursor(row);
        hotRow_ = row;
        Selections->Invalidate();
        break;
    }
}

void TvuxMLPickForm::MouseUpInGrid(TMouseButton button, int x, int y) {
    // A right click anywhere goes up a level.
    if (button == mbRight) return GoUp();
    if (button != mbLeft) return;
    const TGridCoord cell = Selections->MouseCoord(x, y);
    if (cell.Y < 0) return;
    if (cell.Y < FirstItemRow()) return GoUp();
    // A left click in column 0 counts as a tick click.
    OpenRow(cell.Y, cell.X == 0);
}

void TvuxMLPickForm::MouseMoveInGrid(int x, int y) {
    const int row = Selections->MouseCoord(x, y).Y;
    // Only selectable rows light up. The grid is redrawn only when the hot row changes.
    const int hot = Selectable(row) ? row : -1;
    if (hot == hotRow_) return;
    hotRow_ = hot;
    Selections->Invalidate();
}

void TvuxMLPickForm::Notification(TComponent* component, TOperation operation) {
    TfmDropDown::Notification(component, operation);
    // Clears images_ when that image list is destroyed, so the form no longer refers to it.
    if (operation == opRemove && component == images_) images_ = nullptr;
}

} // namespace vux
