/*
 * Implements the store and its collection. Stores are held by unique_ptr, so references to a
 * store, and each store's reference to its collection, stay valid as the collection grows. A
 * store's index is found by a linear search for its address. Captions are checked by a
 * case-insensitive lookup over the same collection.
 */
#include "vuxStrDataStore.h"

#include "Exceptions.h"
#include "UserPrompt.h"
#include "vuxStrTable.h"

namespace vux {

namespace {
constexpr std::string_view kCaptionCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
}

void TvuxStrDataStore::SetCaption(const AnsiString& caption) {
    if (caption == caption_ || caption.empty()) return;
    // The lookup ignores case, so changing only the case of the current caption finds this store
    // itself and is reported as a duplicate.
    if (collection_.IndexOf(caption) >= 0) {
        ShowMessage("Duplicate store name");
        return;
    }
    for (char c : caption)
        if (kCaptionCharacters.find(c) == std::string_view::npos)
            throw EDatabaseError("Invalid character in store name: {" + std::string(1, c) + "}");
    caption_ = caption;
}

AnsiString TvuxStrDataStore::DisplayName() const { return caption_.empty() ? "TvuxStrDataStore" : caption_; }

void TvuxStrDataStore::SetSGType(TvuxStrType type) {
    if (type == sgType_) return;
    sgType_ = type;
    // Switching back to sgString leaves Size at 0 until it is set again.
    if (type != sgString) size_ = 0;
}

int TvuxStrDataStore::Index() const { return collection_.IndexOf(this); }

void TvuxStrDataStore::Assign(const TvuxStrDataStore& source) {
    if (&source == this) return;
    caption_ = source.caption_;
    sgType_ = source.sgType_;
    tag_ = source.tag_;
    size_ = source.size_;
    data_.Assign(source.data_);
}

TvuxStrDataStore& TvuxStrDataStores::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[index];
}

TvuxStrDataStore& TvuxStrDataStores::Append() {
    items_.push_back(std::make_unique<TvuxStrDataStore>(*this));
    return *items_.back();
}

TvuxStrDataStore* TvuxStrDataStores::AddStore() {
    if (owner_ && Count() >= owner_->MaxColumns()) {
        MessageDlg("Maximum column count exceeded", mtWarning, {mbOK});
        return nullptr;
    }
    int number = Count();
    while (IndexOf("Store" + std::to_string(number)) >= 0) ++number;
    TvuxStrDataStore& store = Append();
    // Set directly, without SetCaption's checks, because the generated name is known to be unused
    // and made of valid characters.
    store.caption_ = "Store" + std::to_string(number);
    return &store;
}

int TvuxStrDataStores::IndexOf(std::string_view name) const {
    for (int index = 0; index < Count(); ++index)
        if (SameText(items_[index]->Caption(), name)) return index;
    return -1;
}

int TvuxStrDataStores::IndexOf(const TvuxStrDataStore* store) const {
    for (int index = 0; index < Count(); ++index)
        if (items_[index].get() == store) return index;
    return -1;
}

void TvuxStrDataStores::Assign(const TvuxStrDataStores& source) {
    if (&source == this) return;
    items_.clear();
    // Each copy is created in this collection, so its Collection() is this one rather than source.
    for (const auto& store : source.items_) Append().Assign(*store);
}

} // namespace vux
