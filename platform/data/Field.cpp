/*
 * Implements the base column: reads come from the dataset's active record buffer, and writes pass
 * through Coerce to the dataset's SetFieldData. Text conversion sits on top of Value and SetValue
 * through the overridable TextOf, ShownText and ValueOfText. The visibility, label and width
 * setters raise deLayoutChange on the dataset so that views can relayout. TFields owns the fields
 * and sets each added field's index to its position.
 */
#include "Field.h"

#include "DataSet.h"

namespace vux {

TField::TField(TDataSet& dataSet, TFieldType dataType, const AnsiString& fieldName, TFieldKind kind)
    : dataSet_(&dataSet), dataType_(dataType), fieldKind_(kind), fieldName_(fieldName) {}

void TField::SetFieldName(const AnsiString& name) {
    if (dataSet_->Active()) DatabaseError("Cannot perform this operation on an open dataset", dataSet_);
    fieldName_ = name;
}

void TField::SetVisible(bool visible) {
    // An unchanged value returns early and raises no layout event.
    if (visible == visible_) return;
    visible_ = visible;
    dataSet_->DataEvent(deLayoutChange);
}

void TField::SetDisplayLabel(const AnsiString& label) {
    if (label == displayLabel_) return;
    displayLabel_ = label;
    dataSet_->DataEvent(deLayoutChange);
}

int TField::DisplayWidth() const {
    if (displayWidth_ > 0) return displayWidth_;
    // An explicit width above 0 wins. Otherwise an ftString of size 30 gives 30, an ftString of
    // size 0 gives 10, and any other type gives 10.
    return dataType_ == ftString && size_ > 0 ? size_ : 10;
}

void TField::SetDisplayWidth(int width) {
    if (width == displayWidth_) return;
    displayWidth_ = width;
    dataSet_->DataEvent(deLayoutChange);
}

bool TField::CanModify() const {
    if (readOnly_) return false;
    // A calculated field is writable only in dsCalcFields, whatever the dataset's own CanModify
    // says.
    if (Calculated()) return dataSet_->State() == dsCalcFields;
    return dataSet_->CanModify();
}

TVariant TField::Value() const {
    const TRecordBuffer* buffer = dataSet_->ActiveRecordBuffer();
    // Without an active record buffer, as on a closed or empty dataset, the field reads as null.
    return buffer ? dataSet_->GetFieldData(*this, *buffer) : TVariant();
}

void TField::SetValue(const TVariant& value) {
    // Read-only fields are still writable in dsCalcFields. Null values skip Coerce and are written
    // as they are.
    if (readOnly_ && dataSet_->State() != dsCalcFields)
        DatabaseError("Field '" + DisplayLabel() + "' cannot be modified", dataSet_);
    dataSet_->SetFieldData(*this, value.IsNull() ? value : Coerce(value));
}

bool TField::IsNull() const { return Value().IsNull(); }

AnsiString TField::AsString() const { return TextFor(Value()); }

void TField::SetAsString(const AnsiString& text) { SetValue(ValueOfText(text)); }

// Non-empty text goes through Coerce, which may raise EConvertError.
TVariant TField::ValueOfText(const AnsiString& text) const { return text.empty() ? TVariant() : Coerce(TVariant(text)); }

bool TField::AsBoolean() const { return Value().AsBoolean(); }
int TField::AsInteger() const { return static_cast<int>(AsLargeInt()); }
std::int64_t TField::AsLargeInt() const { return Value().AsInteger(); }
double TField::AsFloat() const { return Value().AsFloat(); }
Currency TField::AsCurrency() const { return Value().AsCurrency(); }
TDateTime TField::AsDateTime() const { return Value().AsDateTime(); }

AnsiString TField::ShownText(const TVariant& value, bool display) const {
    // The base class gives the same text for display and for editing.
    return value.IsNull() ? AnsiString() : TextOf(value);
}

AnsiString TField::GetText(bool display) const {
    AnsiString text = ShownText(Value(), display);
    // const_cast is needed because the handler takes a non-const field; it may replace the text
    // through its reference.
    if (onGetText_) onGetText_(const_cast<TField*>(this), text, display);
    return text;
}

AnsiString TField::DisplayText() const { return GetText(true); }
AnsiString TField::Text() const { return GetText(false); }

void TField::SetText(const AnsiString& text) {
    // An assigned OnSetText replaces the conversion entirely, so SetAsString is not called.
    if (onSetText_) onSetText_(this, text);
    else SetAsString(text);
}

void TField::Change() {
    if (onChange_) onChange_(this);
}

TField* TFields::Fields(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[index].get();
}

TField* TFields::FindField(std::string_view name) const {
    // Among names that differ only in case, the earliest field wins.
    for (const auto& field : items_)
        if (SameText(field->FieldName(), name)) return field.get();
    return nullptr;
}

int TFields::IndexOf(const TField* field) const {
    for (int index = 0; index < Count(); ++index)
        if (items_[index].get() == field) return index;
    return -1;
}

TField* TFields::Add(std::unique_ptr<TField> field) {
    // The index is set before the push, so it equals the new position: adding to three fields
    // gives index 3. The returned pointer stays valid as the vector grows, until Clear.
    field->index_ = Count();
    items_.push_back(std::move(field));
    return items_.back().get();
}

} // namespace vux
