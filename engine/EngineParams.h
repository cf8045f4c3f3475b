#pragma once
// Named parameters of an engine query: one per distinct marker ":name" of the statement
// (names without regard to case), each with a value and the type its setter gave it. The type
// decides how a date-time value is stored (a date, a time or a timestamp).

#include <memory>
#include <vector>

#include "AnsiString.h"
#include "DBTypes.h"
#include "Variant.h"

namespace vux {

class TSqliteStatement;

class TEngineParam {
public:
    explicit TEngineParam(AnsiString name) : name_(std::move(name)) {}

    const AnsiString& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    const TVariant& Value() const { return value_; }
    bool IsNull() const { return value_.IsNull(); }

    void SetValue(const TVariant& value, TFieldType type = ftUnknown);
    void SetAsString(const AnsiString& value) { SetValue(TVariant(value), ftString); }
    void SetAsInteger(std::int64_t value) { SetValue(TVariant(value), ftInteger); }
    void SetAsFloat(double value) { SetValue(TVariant(value), ftFloat); }
    void SetAsBoolean(bool value) { SetValue(TVariant(value), ftBoolean); }
    void SetAsDateTime(TDateTime value) { SetValue(TVariant::FromDateTime(value), ftDateTime); }
    void SetAsDate(TDateTime value) { SetValue(TVariant::FromDateTime(value), ftDate); }
    void SetAsTime(TDateTime value) { SetValue(TVariant::FromDateTime(value), ftTime); }
    void Clear() { SetValue(TVariant(), dataType_); }

    AnsiString AsString() const { return value_.AsString(); }

private:
    AnsiString name_;
    TFieldType dataType_ = ftUnknown;
    TVariant value_;
};

class TEngineParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Fails with EListError "List index out of bounds (<index>)" outside 0 .. Count - 1.
    TEngineParam& Items(int index) const;
    TEngineParam* FindParam(std::string_view name) const;
    // Fails with EDatabaseError "Parameter '<name>' not found".
    TEngineParam& ParamByName(std::string_view name) const;

    // Replaces the list by the markers of the statement text, in order of first appearance;
    // a parameter whose name stays keeps its value. Text that cannot be read gives no
    // parameters (the statement fails when it runs).
    void ReadMarkers(std::string_view sql);
    // Binds every parameter of a prepared statement by its name; a marker without a parameter
    // is bound to null.
    void Bind(TSqliteStatement& statement) const;

private:
    std::vector<std::unique_ptr<TEngineParam>> items_;
};

} // namespace vux
