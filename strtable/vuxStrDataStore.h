#pragma once
// TvuxStrDataStore: one column of a string table (its caption, type, size, tag and cells), and
// TvuxStrDataStores: the ordered stores of one table. A store's position in the collection is
// the store index of every cell operation.
//
// Caption rule (SetCaption), in order: the current caption or empty text changes nothing; a
// caption equal to any store's caption without regard to case shows the message box "Duplicate
// store name" and changes nothing; a character outside letters, digits and "_" raises
// EDatabaseError "Invalid character in store name: {<character>}"; otherwise it is set.
// SGType: a type other than sgString forces Size to 0. Size: kept only for sgString.

#include <memory>
#include <vector>

#include "AnsiString.h"
#include "StringList.h"
#include "vuxStrColumn.h"
#include "vuxStrTypes.h"

namespace vux {

class TvuxStrDataStores;
class TvuxStrTable;

class TvuxStrDataStore {
public:
    explicit TvuxStrDataStore(TvuxStrDataStores& collection) : collection_(collection) {}
    TvuxStrDataStore(const TvuxStrDataStore&) = delete;
    TvuxStrDataStore& operator=(const TvuxStrDataStore&) = delete;

    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    // The caption, or the class name while the caption is empty.
    AnsiString DisplayName() const;
    int Size() const { return size_; }
    void SetSize(int size) { size_ = sgType_ == sgString ? size : 0; }
    TvuxStrType SGType() const { return sgType_; }
    void SetSGType(TvuxStrType type);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    // The cells: entry k is the cell of data row k.
    TvuxStrColumn& Data() { return data_; }
    const TvuxStrColumn& Data() const { return data_; }
    // Copies the lines into the store's own cells.
    void SetData(const TStringList& lines) { data_.Assign(lines); }

    int Index() const;
    TvuxStrDataStores& Collection() const { return collection_; }
    // Copies caption (without the caption rule), type, tag, size and cells.
    void Assign(const TvuxStrDataStore& source);

private:
    friend class TvuxStrDataStores;
    friend class TvuxStrTable;
    TvuxStrDataStores& collection_;
    AnsiString caption_;
    int size_ = 0;
    TvuxStrType sgType_ = sgString;
    int tag_ = 0;
    TvuxStrColumn data_;
};

class TvuxStrDataStores {
public:
    // owner bounds the number of stores by its MaxColumns; a collection without owner has no
    // bound.
    explicit TvuxStrDataStores(const TvuxStrTable* owner = nullptr) : owner_(owner) {}
    TvuxStrDataStores(const TvuxStrDataStores&) = delete;
    TvuxStrDataStores& operator=(const TvuxStrDataStores&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // Fails with EListError "List index out of bounds (<index>)".
    TvuxStrDataStore& Items(int index) const;
    TvuxStrDataStore& operator[](int index) const { return Items(index); }
    // A new store at the end, captioned "Store" + n (n its index, raised past captions in use),
    // of type sgString. With the owner's MaxColumns stores present, shows the warning "Maximum
    // column count exceeded" and returns nullptr.
    TvuxStrDataStore* AddStore();
    // Index of the first store whose caption equals name without regard to case; -1 when none.
    int IndexOf(std::string_view name) const;
    int IndexOf(const TvuxStrDataStore* store) const;
    void Clear() { items_.clear(); }
    // Replaces the stores by copies of source's.
    void Assign(const TvuxStrDataStores& source);

private:
    TvuxStrDataStore& Append();

    const TvuxStrTable* owner_;
    std::vector<std::unique_ptr<TvuxStrDataStore>> items_;
};

} // namespace vux
