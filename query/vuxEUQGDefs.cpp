/*
 * Reads definition lists leniently, splits TAC entries at their first backslash, and fills a
 * definitions component by copying another one or by loading stored settings.
 */
#include "vuxEUQGDefs.h"

namespace vux {

AnsiString EntryOf(const TStringList& list, int index) {
    // An out-of-range index gives empty text, so with three entries index 3 or -1 reads as empty.
    return index >= 0 && index < list.Count() ? list[index] : AnsiString();
}

AnsiString TacTable(std::string_view tac) {
    // Only the first backslash splits: "A\B\C" gives table "A" and column "B\C".
    const size_t slash = tac.find('\\');
    return slash == std::string_view::npos ? AnsiString() : AnsiString(tac.substr(0, slash));
}

AnsiString TacColumn(std::string_view tac) {
    const size_t slash = tac.find('\\');
    return AnsiString(slash == std::string_view::npos ? tac : tac.substr(slash + 1));
}

const std::array<const char*, 6>& TTableData::ListNames() const {
    // The order must follow the enum, since LoadSettings fills list i from name i and the
    // accessors read list i by enum value.
    static const std::array<const char*, 6> names = {"Table", "JoinAlias", "Caption", "ComplexJoin", "SlaveField",
                                                     "MasterField"};
    return names;
}

const std::array<const char*, 9>& TFieldData::ListNames() const {
    static const std::array<const char*, 9> names = {"Caption", "TAC", "SelectCode", "Permissions", "Tests",
                                                     "Editor", "EditParams", "WhereCode", "CastAS"};
    return names;
}

void TvuxEUQGDefs::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TvuxEUQGDefs*>(&source);
    if (!other) return;
    sessionName_ = other->sessionName_;
    databaseName_ = other->databaseName_;
    target_ = other->target_;
    tableList_.Assign(other->tableList_);
    fieldList_.Assign(other->fieldList_);
}

void TvuxEUQGDefs::LoadSettings(const TSettingsText& settings) {
    target_ = settings.Value("Target");
    sessionName_ = settings.Value("SessionName");
    databaseName_ = settings.Value("DatabaseName");
    // The prefix joins each published name, so this reads "TableList.Table" through
    // "TableList.MasterField".
    tableList_.LoadSettings(settings, "TableList.");
    fieldList_.LoadSettings(settings, "FieldList.");
}

} // namespace vux
