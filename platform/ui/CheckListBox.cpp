/*
 * Keeps each item's text and check state in one vector, and uses the current index and the item
 * height for both painting and hit-testing. Item i occupies the rows from i * ItemHeight to the
 * next item, and its box comes from CheckRect. Every change invalidates the control, and toggles
 * from mouse or keyboard go through ToggleCheck.
 */
#include "CheckListBox.h"

#include <algorithm>

#include "CheckBoxFrame.h"
#include "KeyCodes.h"

namespace vux {

TCheckListBox::TCheckListBox(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 121, 97);
    SetParentColor(false);
    SetColor(clWindow);
    SetTabStop(true);
}

void TCheckListBox::AddItem(const AnsiString& text) {
    items_.push_back({text, false});
    Invalidate();
}

void TCheckListBox::Clear() {
    items_.clear();
    itemIndex_ = -1;
    Invalidate();
}

bool TCheckListBox::Checked(int index) const { return index >= 0 && index < Count() && items_[static_cast<size_t>(index)].checked; }

void TCheckListBox::SetChecked(int index, bool checked) {
    if (index < 0 || index >= Count()) return;
    items_[static_cast<size_t>(index)].checked = checked;
    Invalidate();
}

void TCheckListBox::SetItemIndex(int index) {
    itemIndex_ = index >= 0 && index < Count() ? index : -1;
    Invalidate();
}

int TCheckListBox::FirstChecked() const {
    for (int index = 0; index < Count(); ++index)
        if (items_[static_cast<size_t>(index)].checked) return index;
    return -1;
}

void TCheckListBox::SetItemHeight(int height) {
    itemHeight_ = std::max(height, 1);
    Invalidate();
}

void TCheckListBox::SetFlat(bool on) {
    flat_ = on;
    Invalidate();
}

// Negative y is rejected before dividing, because division truncates toward zero: y = -5 with
// height 13 would give item 0. With that height, y = 30 gives item 2.
int TCheckListBox::ItemAtPos(int x, int y) const {
    if (x < 0 || x >= Width() || y < 0) return -1;
    const int index = y / itemHeight_;
    return index < Count() ? index : -1;
}

TRect TCheckListBox::CheckRect(int index) const {
    // The box sits at x = 2, centred in its line: with item height 20, index 1 gives a 13-pixel
    // box at y = 23. Lines lower than 13 pixels shrink the box to fit.
    const int size = std::min(kCheckBoxSize, itemHeight_);
    return Bounds(2, index * itemHeight_ + (itemHeight_ - size) / 2, size, size);
}

// The event fires after the check has changed, so handlers read the new state.
void TCheckListBox::ToggleCheck(int index) {
    SetChecked(index, !Checked(index));
    if (onClickCheck_) onClickCheck_(this);
}

void TCheckListBox::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    canvas.Font().Assign(Font());
    for (int index = 0; index < Count(); ++index) {
        const TRect line = Rect(0, index * itemHeight_, Width(), (index + 1) * itemHeight_);
        const TRect box = CheckRect(index);
        const bool current = index == itemIndex_;
        const TRect text = Rect(box.Right + 3, line.Top, line.Right, line.Bottom);
        // Brush and font are set again for every item because DrawCheckBoxFrame changes the brush.
        // The highlight covers only the text area, three pixels right of the box.
        canvas.Brush().SetColor(current ? clHighlight : Color());
        canvas.FillRect(text);
        canvas.Font().SetColor(current ? clHighlightText : Font().Color());
        canvas.TextRect(text, text.Left + 1, text.Top + (itemHeight_ - canvas.TextHeight(Items(index))) / 2, Items(index));
        DrawCheckBoxFrame(canvas, box, Checked(index), flat_, Enabled());
    }
}

void TCheckListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    const int index = ItemAtPos(x, y);
    if (index < 0) return;
    SetItemIndex(index);
    const TRect box = CheckRect(index);
    // Only x is tested, since the press's line already chose the item; any press in the box's
    // columns of that line toggles it.
    if (x >= box.Left && x < box.Right) ToggleCheck(index);
}

void TCheckListBox::KeyDown(TKey& key, TShiftState shift) {
    TControl::KeyDown(key, shift);
    if (key == VK_UP && itemIndex_ > 0) SetItemIndex(itemIndex_ - 1);
    else if (key == VK_DOWN && itemIndex_ + 1 < Count()) SetItemIndex(itemIndex_ + 1);
    else if (key == VK_SPACE && itemIndex_ >= 0) ToggleCheck(itemIndex_);
    else return;
    // Zeroing the key marks it consumed, so no KeyPress follows. Down with no current item selects
    // item 0.
    key = 0;
}

} // namespace vux
