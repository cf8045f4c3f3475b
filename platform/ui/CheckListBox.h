#pragma once
// TCheckListBox: a list of texts, each with a check box. A left press on an item makes it the
// current one (ItemIndex); a press on its box, or the space bar on the current item, also flips
// its check and then raises OnClickCheck. Up and Down move the current item. Items past the
// list's height are not shown (the list has no scroll bar).

#include <vector>

#include "Controls.h"

namespace vux {

class TCheckListBox : public TControl {
public:
    // 121 x 97, white, items 13 pixels high, a sunken box look, a tab stop.
    explicit TCheckListBox(TComponent* owner);

    int Count() const { return static_cast<int>(items_.size()); }
    const AnsiString& Items(int index) const { return items_.at(static_cast<size_t>(index)).text; }
    void AddItem(const AnsiString& text);
    void Clear();
    // Indexes outside the list read false and change nothing.
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    // -1 for none; values outside the list count as -1.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // The first checked item, or -1.
    int FirstChecked() const;
    // Values below 1 count as 1.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    // Flat boxes (a one-pixel frame) instead of sunken ones.
    bool Flat() const { return flat_; }
    void SetFlat(bool on);
    // The item at a client position, or -1.
    int ItemAtPos(int x, int y) const;
    // The item's box in client coordinates.
    TRect CheckRect(int index) const;

    const TNotifyEvent& OnClickCheck() const { return onClickCheck_; }
    void SetOnClickCheck(TNotifyEvent handler) { onClickCheck_ = std::move(handler); }

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(TKey& key, TShiftState shift) override;

private:
    struct TItem {
        AnsiString text;
        bool checked = false;
    };
    void ToggleCheck(int index);

    std::vector<TItem> items_;
    int itemIndex_ = -1;
    int itemHeight_ = 13;
    bool flat_ = false;
    TNotifyEvent onClickCheck_;
};

} // namespace vux
