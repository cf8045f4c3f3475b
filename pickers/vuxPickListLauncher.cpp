// TvuxPickListLauncher: the pop-up menu that drops a multi-level pick list instead.

#include "Convert.h"
#include "Desktop.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Input.h"
#include "vuxMLPick.h"

namespace vux {

TvuxPickListLauncher::TvuxPickListLauncher(TComponent* owner) : TPopupMenu(owner) {}

// Moves the free notification from the old image list to the new one, so that Notification can
// clear images_ if the list it points to is freed. Setting the same list again does nothing.
void TvuxPickListLauncher::SetImages(TImageList* images) {
    if (images == images_) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
}

void TvuxPickListLauncher::Notification(TComponent* component, TOperation operation) {
    TPopupMenu::Notification(component, operation);
    // Clearing images_ here keeps Popup from handing a freed list to the form.
    if (operation == opRemove && component == images_) images_ = nullptr;
}

// OnPopup runs first, even when nothing is shown afterwards. Nothing is shown when no form lies
// under the point or choices_ is empty. A -1 in either coordinate takes the mouse position
// instead.
void TvuxPickListLauncher::Popup(int x, int y) {
    if (OnPopup()) OnPopup()(this);
    TPoint at{x, y};
    if (x == -1 || y == -1) at = MouseCursorPos();
    TControl* window = WindowAt(at);
    TForm* parent = window ? GetParentForm(window) : nullptr;
    if (!parent || choices_.Empty()) return;

    // A new pick form is created on every call.
    auto* form = new TvuxMLPickForm(Application());
    form->SetClickOnClose(doClickOnClose_);
    // The escape event is raised when the form closes, after Popup has returned: it takes its
    // own copy of the handler.
    form->SetOnClose([form, sender = this, onEscape = onESCkey_](TObject*, TCloseAction&) {
        if (form->Escaped() && onEscape) onEscape(sender);
    });
    // The handler captures this and forwards the choice to TakeResult.
    form->SetResultHandler([this, form](const AnsiString& caption, const AnsiString& path, int tag) {
        TakeResult(form, caption, path, tag);
    });
    form->SetUserTopLeft(true);
    // Setup fills the form with choices_ and images_ before DropDown shows it over the parent
    // form.
    form->Setup(choices_, images_, allowChecked_);
    form->DropDown(parent, form->Left(), form->Top(), -1, -1);
}

// When the pick was a click on a tick and ticking is allowed, the chosen line's tick is flipped in
// choices_ before the form hides, so getPickListResult_ sees the new state. The handler gets local
// copies of caption and path.
void TvuxPickListLauncher::TakeResult(TvuxMLPickForm* form, const AnsiString& caption, const AnsiString& path, int tag) {
    if (form->TickClick() && allowChecked_) {
        const TOverloadIndex chosen = TOverloadIndex::ByIndex(form->ChosenLine());
        SetItemTicked(chosen, !ItemTicked(chosen));
    }
    form->Hide();
    AnsiString resultKey = caption, resultPath = path;
    if (getPickListResult_) getPickListResult_(this, resultKey, resultPath, tag);
}

// Finds the line with PickLineIndex and returns the record at that index from ReadPickLines. An
// unknown item raises EListError carrying the index asked for, or -1 when the item was not given
// by index.
TvuxPickRecord TvuxPickListLauncher::ItemRecord(const TOverloadIndex& item) const {
    const int index = PickLineIndex(choices_, item);
    if (index < 0)
        throw EListError("List index out of bounds (" + IntToStr(item.Kind == okIndex ? item.Index : -1) + ")");
    return ReadPickLines(choices_, true)[static_cast<std::size_t>(index)];
}

bool TvuxPickListLauncher::ItemTicked(const TOverloadIndex& item) const {
    const int index = PickLineIndex(choices_, item);
    // An unknown item reads as not ticked rather than raising.
    return index >= 0 && ReadPickLine(choices_[index]).Ticked;
}

// Parses the line into a record, lets change edit it and writes it back in place with Put. For an
// unknown item it returns false without calling change. The three setters below each change one
// field through this method.
bool TvuxPickListLauncher::ChangeItem(const TOverloadIndex& item, const std::function<void(TvuxPickRecord&)>& change) {
    const int index = PickLineIndex(choices_, item);
    if (index < 0) return false;
    TvuxPickRecord record = ReadPickLine(choices_[index]);
    change(record);
    choices_.Put(index, WritePickLine(record));
    return true;
}

bool TvuxPickListLauncher::SetItemVisible(const TOverloadIndex& item, bool on) {
    return ChangeItem(item, [on](TvuxPickRecord& record) { record.Visible = on; });
}

bool TvuxPickListLauncher::SetItemEnabled(const TOverloadIndex& item, bool on) {
    return ChangeItem(item, [on](TvuxPickRecord& record) { record.Enabled = on; });
}

bool TvuxPickListLauncher::SetItemTicked(const TOverloadIndex& item, bool on) {
    return ChangeItem(item, [on](TvuxPickRecord& record) { record.Ticked = on; });
}

} // namespace vux
