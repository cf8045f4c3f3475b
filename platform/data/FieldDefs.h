#pragma once
// Field definitions: the columns a dataset offers (name, data type, size, required flag), in
// column order. A dataset fills its definitions when it opens (or earlier, for callers that
// create persistent fields from them); fields are created from definitions.

#include <memory>
#include <vector>

#include "AnsiString.h"
#include "DBTypes.h"

namespace vux {

class TFieldDefs;

class TFieldDef {
public:
    TFieldDef(TFieldDefs& owner, AnsiString name, TFieldType dataType, int size, bool required);

    const AnsiString& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    bool Required() const { return required_; }
    // Position among the definitions, counted from 1.
    int FieldNo() const;

    // Creates a persistent field of the dataset for this definition (the field class that
    // matches the data type, with the definition's name, size and required flag). The dataset
    // owns the field. Fails with EDatabaseError while the dataset is open, and when the dataset
    // already has a field of that name.
    TField* CreateField();

private:
    TFieldDefs& owner_;
    AnsiString name_;
    TFieldType dataType_;
    int size_;
    bool required_;
};

class TFieldDefs {
public:
    explicit TFieldDefs(TDataSet& dataSet) : dataSet_(dataSet) {}

    TDataSet& DataSet() const { return dataSet_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Fails with EListError "List index out of bounds (<index>)" outside 0 .. Count - 1.
    TFieldDef& Items(int index) const;
    TFieldDef& operator[](int index) const { return Items(index); }

    // Appends a definition. Names are not checked for duplicates (as datasets report them).
    TFieldDef& Add(const AnsiString& name, TFieldType dataType, int size = 0, bool required = false);
    void Clear() { items_.clear(); }
    // Index of the first definition named name without regard to case; -1 when none.
    int IndexOf(std::string_view name) const;
    TFieldDef* Find(std::string_view name) const;

private:
    TDataSet& dataSet_;
    std::vector<std::unique_ptr<TFieldDef>> items_;
};

} // namespace vux
