#pragma once
// TField: one column of a dataset, reading and writing the value of the dataset's active record
// (the record in the edit buffer while editing or inserting). TFields: the dataset's fields in
// order; the dataset owns them.
//
// Values pass as TVariant; the typed readers and writers (AsString, AsInteger...) convert
// through the field's type (TypedFields.h). A field of a closed or empty dataset reads null.
// Writing needs the dataset in edit or insert state (calculated fields: inside OnCalcFields);
// otherwise the dataset refuses with EDatabaseError. Text that cannot be read as the field's
// type raises EConvertError naming the text.

#include <memory>
#include <string_view>
#include <vector>

#include "AnsiString.h"
#include "Component.h"
#include "Convert.h"
#include "DBTypes.h"
#include "DateTime.h"
#include "Variant.h"

namespace vux {

class TField : public TObject {
public:
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    TFieldType DataType() const { return dataType_; }
    TFieldKind FieldKind() const { return fieldKind_; }
    bool Calculated() const { return fieldKind_ == fkCalculated; }
    // The field's name; renaming is refused with EDatabaseError while the dataset is open.
    const AnsiString& FieldName() const { return fieldName_; }
    void SetFieldName(const AnsiString& name);
    // Position among the dataset's fields, from 0; also the field's slot in a record buffer.
    int Index() const { return index_; }
    // Position of the field's definition, from 1; 0 for calculated fields and for data fields
    // whose name matches no definition (these read null).
    int FieldNo() const { return fieldNo_; }

    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    bool Required() const { return required_; }
    void SetRequired(bool required) { required_ = required; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The caption shown for the field; FieldName while none is set.
    AnsiString DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(const AnsiString& label);
    // Width in characters; by default Size for text fields, 10 for others.
    int DisplayWidth() const;
    void SetDisplayWidth(int width);

    // Whether the field may be written: not read-only, and the dataset can be modified (a
    // calculated field only inside OnCalcFields).
    bool CanModify() const;

    // --- The active record's value --------------------------------------------------------
    TVariant Value() const;
    // Converts value to the field's type (EConvertError when it cannot be) and writes it.
    void SetValue(const TVariant& value);
    virtual bool IsNull() const;
    void Clear() { SetValue(TVariant()); }
    // Copies the value of source (null included) into this field.
    void Assign(const TField& source) { SetValue(source.Value()); }

    AnsiString AsString() const;
    // The text AsString gives for value (empty for null), without reading the record.
    AnsiString TextFor(const TVariant& value) const { return value.IsNull() ? AnsiString() : TextOf(value); }
    // Empty text clears every field except a text field, which stores the empty text.
    void SetAsString(const AnsiString& text);
    bool AsBoolean() const;
    void SetAsBoolean(bool value) { SetValue(TVariant(value)); }
    int AsInteger() const; // the low 32 bits of AsLargeInt
    void SetAsInteger(int value) { SetValue(TVariant(value)); }
    std::int64_t AsLargeInt() const;
    void SetAsLargeInt(std::int64_t value) { SetValue(TVariant(value)); }
    double AsFloat() const;
    void SetAsFloat(double value) { SetValue(TVariant(value)); }
    Currency AsCurrency() const;
    void SetAsCurrency(Currency value) { SetValue(TVariant(value)); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value) { SetValue(TVariant::FromDateTime(value)); }

    // Text for showing (DisplayText) and for editing (Text); OnGetText may replace either.
    // SetText reads an edit text back, through OnSetText when assigned.
    AnsiString DisplayText() const;
    AnsiString Text() const;
    void SetText(const AnsiString& text);

    // Raised after the field's value changed.
    const TFieldNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TFieldNotifyEvent handler) { onChange_ = std::move(handler); }
    const TFieldGetTextEvent& OnGetText() const { return onGetText_; }
    void SetOnGetText(TFieldGetTextEvent handler) { onGetText_ = std::move(handler); }
    const TFieldSetTextEvent& OnSetText() const { return onSetText_; }
    void SetOnSetText(TFieldSetTextEvent handler) { onSetText_ = std::move(handler); }

protected:
    TField(TDataSet& dataSet, TFieldType dataType, const AnsiString& fieldName, TFieldKind kind);

    // Converts a non-null value to the field's kind of value; EConvertError when it cannot be.
    virtual TVariant Coerce(const TVariant& value) const = 0;
    // The AsString text of a non-null value.
    virtual AnsiString TextOf(const TVariant& value) const { return value.AsString(); }
    // The text shown (display) or edited for a value, null included; before OnGetText.
    virtual AnsiString ShownText(const TVariant& value, bool display) const;
    // The value that SetAsString stores for a text; empty text is null.
    virtual TVariant ValueOfText(const AnsiString& text) const;

private:
    friend class TDataSet;
    friend class TFields;
    void Change();
    AnsiString GetText(bool display) const;

    TDataSet* dataSet_;
    TFieldType dataType_;
    TFieldKind fieldKind_;
    AnsiString fieldName_;
    AnsiString displayLabel_;
    int fieldNo_ = 0;
    int index_ = -1;
    int size_ = 0;
    int displayWidth_ = 0;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    TFieldNotifyEvent onChange_;
    TFieldGetTextEvent onGetText_;
    TFieldSetTextEvent onSetText_;
};

class TFields {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Fails with EListError "List index out of bounds (<index>)" outside 0 .. Count - 1.
    TField* Fields(int index) const;
    TField* operator[](int index) const { return Fields(index); }
    // The first field named name without regard to case; nullptr when none.
    TField* FindField(std::string_view name) const;
    int IndexOf(const TField* field) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    friend class TDataSet;
    TField* Add(std::unique_ptr<TField> field);
    void Clear() { items_.clear(); }

    std::vector<std::unique_ptr<TField>> items_;
};

} // namespace vux
