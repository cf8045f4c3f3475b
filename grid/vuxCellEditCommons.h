#pragma once
// The settings per editor kind that the data grid's edit parameters carry (TvuxDBEditParams,
// vuxDBGridCellEditor.h): date and time cells, record lookups, numbers, plain and long text,
// and multi-level pick lists. Each is a small value; copying one copies every setting.

#include "AnsiString.h"
#include "PickUtils.h"
#include "vuxCLOBEdit.h"

namespace vux {

// Which column of a record lookup the cell editor shows after a choice.
enum TluDisplayCol { ludCol0, ludCol1 };

class TDateTimeEditParams {
public:
    TvuxDateTimeKind Kind() const { return kind_; }
    void SetKind(TvuxDateTimeKind kind) { kind_ = kind; }
    // Carried for the pickers; the cell editor does not use it.
    bool SkipWeekends() const { return skipWeekends_; }
    void SetSkipWeekends(bool on) { skipWeekends_ = on; }
    // A relative expression typed into the cell ("+3d", IsRelativeDateText) is written as typed
    // rather than as the date it gives now, for owners that work it out when the value is used.
    bool KeepRelative() const { return keepRelative_; }
    void SetKeepRelative(bool on) { keepRelative_ = on; }

private:
    TvuxDateTimeKind kind_ = vuxkDate;
    bool skipWeekends_ = true;
    bool keepRelative_ = false;
};

class TLookupEditParams {
public:
    const AnsiString& SessionName() const { return sessionName_; }
    void SetSessionName(const AnsiString& name) { sessionName_ = name; }
    const AnsiString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const AnsiString& name) { databaseName_ = name; }
    const AnsiString& TableName() const { return tableName_; }
    void SetTableName(const AnsiString& name) { tableName_ = name; }
    const AnsiString& Map() const { return map_; }
    void SetMap(const AnsiString& map) { map_ = map; }
    const AnsiString& SQL() const { return sql_; }
    void SetSQL(const AnsiString& sql) { sql_ = sql; }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on) { multiSelect_ = on; }
    bool AddRecord() const { return addRecord_; }
    void SetAddRecord(bool on) { addRecord_ = on; }
    TluDisplayCol ShowTextAs() const { return showTextAs_; }
    void SetShowTextAs(TluDisplayCol column) { showTextAs_ = column; }

private:
    AnsiString sessionName_, databaseName_, tableName_, map_, sql_;
    bool multiSelect_ = false;
    bool addRecord_ = false;
    TluDisplayCol showTextAs_ = ludCol0;
};

class TNumericEditParams {
public:
    bool IsInteger() const { return isInteger_; }
    void SetIsInteger(bool on) { isInteger_ = on; }
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals) { decimals_ = decimals; }
    bool Positives() const { return positives_; }
    void SetPositives(bool on) { positives_ = on; }
    bool Negatives() const { return negatives_; }
    void SetNegatives(bool on) { negatives_ = on; }

private:
    bool isInteger_ = true;
    int decimals_ = 0;
    bool positives_ = true;
    bool negatives_ = false;
};

class TSimpleEditParams {
public:
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase) { charCase_ = charCase; }
    bool EnableSpelling() const { return enableSpelling_; }
    void SetEnableSpelling(bool on) { enableSpelling_ = on; }
    // The longest text the editor takes; 0 for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }

private:
    TEditCharCase charCase_ = ecNormal;
    bool enableSpelling_ = false;
    int maxLength_ = 0;
};

// The fields that receive the path of the item chosen from a multi-level pick list.
class TMLPickParams {
public:
    const AnsiString& DataFld() const { return dataFld_; }
    void SetDataFld(const AnsiString& name) { dataFld_ = name; }
    const AnsiString& TagFld() const { return tagFld_; }
    void SetTagFld(const AnsiString& name) { tagFld_ = name; }

private:
    AnsiString dataFld_, tagFld_;
};

} // namespace vux
