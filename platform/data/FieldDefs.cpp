/*
 * Keeps a dataset's column definitions and turns each one into a field. TFieldDefs owns its
 * TFieldDef objects, appended in column order, and each definition keeps a reference back to its
 * owner. That back reference is how a definition finds its own position and reaches the dataset
 * that creates its field.
 */
#include "FieldDefs.h"

#include "DataSet.h"

namespace vux {

TFieldDef::TFieldDef(TFieldDefs& owner, AnsiString name, TFieldType dataType, int size, bool required)
    : owner_(owner), name_(std::move(name)), dataType_(dataType), size_(size), required_(required) {}

int TFieldDef::FieldNo() const {
    // Finds its position by identity in a linear scan, so with definitions A, B, C, B yields 2. It
    // is 0 only if the owner no longer holds this object.
    for (int index = 0; index < owner_.Count(); ++index)
        if (&owner_.Items(index) == this) return index + 1;
    return 0;
}

TField* TFieldDef::CreateField() {
    // The dataset builds the field as a data field with the definition's name, type and size; the
    // required flag is copied onto it afterwards.
    TField* field = owner_.DataSet().CreateField(name_, dataType_, size_, fkData);
    field->SetRequired(required_);
    return field;
}

TFieldDef& TFieldDefs::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[index];
}

TFieldDef& TFieldDefs::Add(const AnsiString& name, TFieldType dataType, int size, bool required) {
    items_.push_back(std::make_unique<TFieldDef>(*this, name, dataType, size, required));
    return *items_.back();
}

int TFieldDefs::IndexOf(std::string_view name) const {
    for (int index = 0; index < Count(); ++index)
        if (SameText(items_[index]->Name(), name)) return index;
    return -1;
}

TFieldDef* TFieldDefs::Find(std::string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : items_[index].get();
}

} // namespace vux
