#pragma once
// TvuxMLPickForm: a drop-down that works like a cascading menu drawn in a grid. It shows one
// level of a tree of choices (the lines of vuxMLPickLines.h) at a time; opening an item with
// children shows its level in place, and the left-arrow key, a right click or a click on the
// header go back up. Choosing a leaf hands its caption, path and tag to the result handler and
// closes the form. Separators, hidden items and (for choosing) disabled items are passed over.
//
// The opener creates the form for one use, sets the result handler, calls Setup and drops it
// down with UserTopLeft on: the form places itself at the pointer (see Setup) and, when shown,
// moves the pointer to the middle of its first item row, as it does whenever it opens a level
// while visible.
//
// Grid rows: row 0 is the header (the current path and, below the top level, the back arrow)
// when any item has children; the item rows follow. Columns: 25 pixels for the image and the
// tick mark, the caption, 20 pixels for the sub-level arrow.
//
// TvuxPickListLauncher: a pop-up menu whose Popup drops such a form at the pointer instead of
// showing a menu, over its Choices.

#include <functional>
#include <memory>
#include <vector>

#include "DropDownForm.h"
#include "Grids.h"
#include "ImageList.h"
#include "Menus.h"
#include "StringList.h"
#include "vuxGridSupport.h"
#include "vuxMLPickLines.h"

namespace vux {

// The chosen item: its caption, its path (ancestors joined by "\", empty at the top level), its tag.
using TvuxMLPickResult = std::function<void(const AnsiString& Caption, const AnsiString& Path, int Tag)>;

class TvuxMLPickForm : public TfmDropDown {
public:
    explicit TvuxMLPickForm(TComponent* owner);
    ~TvuxMLPickForm() override;

    TCustomGrid* Selections;
    // 0: back arrow, 1: sub-level arrow, 2: tick mark.
    TImageList* Glyphs;

    // Reads the lines, sizes the form for them, shows the top level and places the form at the
    // pointer: below and right of it where the largest level fits in the work area, else above
    // or left of it, else centred on it; the sides chosen stay for the sub-levels. images (may
    // be nullptr) holds the items' images; with allowTicking a click in the image column of a
    // leaf marks the choice as a tick click, and ticked leaves show their mark. An empty list
    // does nothing.
    void Setup(const TStringList& choices, TImageList* images, bool allowTicking);
    // The point Setup places the form at instead of the pointer (screen coordinates); call it
    // before Setup.
    void SetPlacePoint(TPoint point) {
        point_ = point;
        pointTaken_ = true;
    }

    const TvuxMLPickResult& ResultHandler() const { return resultHandler_; }
    void SetResultHandler(TvuxMLPickResult handler) { resultHandler_ = std::move(handler); }

    // The grid style the rows are painted with (title gradient, selected colours).
    TvuxGridStyle& GridStyle() { return *gridStyle_; }

    // The level on show: its path, and the record of a grid row (nullptr for the header and for
    // rows past the last item).
    const AnsiString& CurrentPath() const { return path_; }
    const TvuxPickRecord* RowRecord(int gridRow) const;
    // The row under the pointer or reached by keys; -1 when none.
    int HotRow() const { return hotRow_; }
    // The line of the last item chosen (-1 before a choice), and whether that choice was a
    // click in the image column with ticking allowed.
    int ChosenLine() const { return chosenLine_; }
    bool TickClick() const { return tickClick_; }

    // Opens the item of a grid row: an item with children shows its level; an enabled leaf that
    // is not a separator is chosen. Rows without an item do nothing.
    void OpenRow(int gridRow, bool tickClick = false);
    // Shows the level above the current one (nothing at the top level).
    void GoUp();
    // The characters typed into a closed cell, the first of which opened the list: as typed into
    // the list (the cursor moves to the next row below it whose caption begins with the
    // character, without regard to case; control characters do nothing), except that the first
    // looks from the first item on (the cursor stands there only because the list has just
    // opened).
    void TypedBeforeOpening(const AnsiString& typed);

protected:
    void showEvent(QShowEvent* event) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void ShowLevel(const AnsiString& path);
    int MeasureCaption(const AnsiString& text) const;
    void SizeToLevel(int widestCaption, bool scrolls);
    void PlaceAtPointer();
    void PointAtFirstItem();
    int FirstItemRow() const { return Selections->FixedRows(); }
    bool Selectable(int gridRow) const;
    // The next selectable row from gridRow going by step (+1 or -1), or gridRow when none.
    int NextSelectable(int gridRow, int step) const;
    // gridRow when selectable, else the next one going by step, else the next one going back.
    int NearestSelectable(int gridRow, int step) const;
    void MoveCursor(int gridRow);
    void SyncCursorToHot();

    void KeyDownInGrid(TKey& key);
    void CharInGrid(char& key);
    // Moves the cursor to the first selectable row from firstRow on whose caption begins with
    // typed (without regard to case).
    void SeekFrom(int firstRow, char typed);
    void MouseUpInGrid(TMouseButton button, int x, int y);
    void MouseMoveInGrid(int x, int y);

    void DrawCell(int col, int row, const TRect& rect);
    void DrawHeaderCell(int col, const TRect& rect);
    void DrawSeparator(const TvuxPickRecord& record, const TRect& rect);
    void DrawMarkColumn(const TvuxPickRecord& record, const TRect& rect);
    void DrawCaption(int row, const TvuxPickRecord& record, const TRect& rect);
    void DrawArrowColumn(int row, const TvuxPickRecord& record, const TRect& rect);

    std::unique_ptr<TvuxGridStyle> gridStyle_;
    TImageList* images_ = nullptr;
    std::vector<TvuxPickRecord> records_;
    std::vector<int> rowRecords_; // record index per item row, from the first item row on
    AnsiString path_;
    int hotRow_ = -1;
    bool allowTicking_ = false;
    bool tickClick_ = false;
    int chosenLine_ = -1;
    bool setUp_ = false;
    bool hasHeader_ = false;
    // Placement: the pointer when first placed, and the sides chosen then (0 undecided, 1 below /
    // right, -1 above / left, 2 centred).
    bool pointTaken_ = false;
    TPoint point_;
    int verticalSide_ = 0;
    int horizontalSide_ = 0;
    int leastWidth_ = 0;
    int neededHeight_ = 0;
    int largestWidth_ = 0;
    TvuxMLPickResult resultHandler_;
};

// var ResultKey and ResultPath: the chosen caption and path, which the handler may change.
using TvuxGetPickListResult =
    std::function<void(TObject* Sender, AnsiString& ResultKey, AnsiString& ResultPath, int Tag)>;

class TvuxPickListLauncher : public TPopupMenu {
public:
    explicit TvuxPickListLauncher(TComponent* owner);

    // Assigning copies the lines.
    const TStringList& Choices() const { return choices_; }
    void SetChoices(const TStringList& choices) { choices_.Assign(choices); }
    int Count() const { return choices_.Count(); }
    // The items' images (may be nullptr); an image list that is freed leaves the launcher.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    // A click in the image column of a leaf toggles its tick (its "c" flag in Choices).
    bool AllowChecked() const { return allowChecked_; }
    void SetAllowChecked(bool on) { allowChecked_ = on; }
    // The drop-down's ClickOnClose.
    bool DoClickOnClose() const { return doClickOnClose_; }
    void SetDoClickOnClose(bool on) { doClickOnClose_ = on; }
    const TNotifyEvent& OnESCkey() const { return onESCkey_; }
    void SetOnESCkey(TNotifyEvent handler) { onESCkey_ = std::move(handler); }
    const TvuxGetPickListResult& GetPickListResult() const { return getPickListResult_; }
    void SetGetPickListResult(TvuxGetPickListResult handler) { getPickListResult_ = std::move(handler); }

    // Raises OnPopup, then drops a pick form over Choices at the pointer, for the form under
    // (x, y) (-1 for either: the pointer's position); returns when it has ended. Nothing is
    // dropped when no form of the program lies there, or when Choices is empty.
    void Popup(int x, int y) override;

    // The record of an item, with its path and leaf flag. Throws EListError "List index out of
    // bounds (<index>)" when the item is not in Choices (-1 for a caption not found).
    TvuxPickRecord ItemRecord(const TOverloadIndex& item) const;
    // The position of the item with that caption (FindPickLine), -1 when none.
    int ItemIndex(std::string_view caption) const { return FindPickLine(choices_, caption); }
    // Whether the item's line holds the tick flag; false for an item not in Choices.
    bool ItemTicked(const TOverloadIndex& item) const;
    // Set one flag of an item and rewrite its line; false (and nothing changed) for an item not
    // in Choices.
    bool SetItemVisible(const TOverloadIndex& item, bool on);
    bool SetItemEnabled(const TOverloadIndex& item, bool on);
    bool SetItemTicked(const TOverloadIndex& item, bool on);
    static AnsiString RecordToLine(const TvuxPickRecord& record) { return WritePickLine(record); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool ChangeItem(const TOverloadIndex& item, const std::function<void(TvuxPickRecord&)>& change);
    void TakeResult(TvuxMLPickForm* form, const AnsiString& caption, const AnsiString& path, int tag);

    TStringList choices_;
    TImageList* images_ = nullptr;
    bool allowChecked_ = false;
    bool doClickOnClose_ = false;
    TNotifyEvent onESCkey_;
    TvuxGetPickListResult getPickListResult_;
};

} // namespace vux
