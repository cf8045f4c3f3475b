#pragma once
// What the record lookup's files share: the drawn list and the layout constants.

#include "Grids.h"

namespace vux {

class TvuxFileLookupForm;

namespace lookup {

inline constexpr int kRowHeight = 19;
inline constexpr int kShownRows = 25;
inline constexpr int kTickColumnWidth = 25;
inline constexpr int kButtonBarHeight = 30;
inline constexpr int kButtonSize = 26;
inline constexpr int kMinimumWidth = 150;
inline constexpr const char* kTickColumn = "__";

// A column's caption: its name without a leading "_".
inline AnsiString ColumnCaption(const AnsiString& name) {
    return !name.empty() && name[0] == '_' ? name.substr(1) : name;
}

} // namespace lookup

// The list: it draws through the form, reports releases of the mouse buttons, keeps typed
// characters for jump typing and chooses on a double click in single mode.
class TLookupGrid : public TCustomGrid {
public:
    explicit TLookupGrid(TvuxFileLookupForm& form);

protected:
    void DrawCell(int ACol, int ARow, const TRect& rect, TGridDrawState state) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyPress(char& key) override;
    void DblClick() override;

private:
    TvuxFileLookupForm& form_;
};

} // namespace vux
