#pragma once
// One criteria row of the demonstration definitions for a field and a test, with a value of a
// given shape, as the walks over every field and test build it.

#include <string>
#include <vector>

#include "AnsiString.h"
#include "vuxEUQGCore.h"
#include "vuxEUQGDefs.h"
#include "vuxEUQGProduce.h"
#include "vuxEUQGTests.h"

namespace vux::test {

enum TValueShape { vsTypical, vsOne, vsSeveral, vsNone };
inline const char* const kShapeNames[] = {"typical", "one", "several", "none"};

// The words text values use: a text column's third value, and a word search's words.
struct TDemoWords {
    AnsiString text;
    AnsiString search;
};

// Values that occur in the demonstration database, by the column's type.
inline std::vector<AnsiString> DemoItems(const AnsiString& dataType, bool lookup, const TDemoWords& words) {
    const AnsiString type = UpperCase(dataType);
    if (type == "INTEGER") return {"2", "3", "5"};
    if (type == "DATE") return {"01/02/2008", "31/03/2008", "15/06/2009"};
    if (lookup) return {"London", "Active", "Reseller"};
    return {"Acme", "Horizon Packaging Ltd", words.text};
}

// The criterion of one shape for a test; lookups deliver several values as lines of keys.
inline AnsiString DemoCriterion(TValueShape shape, const AnsiString& op, const std::vector<AnsiString>& items,
                                const TDemoWords& words) {
    const bool between = TestTemplate::IsBetween(op), list = TestTemplate::IsList(op);
    const AnsiString join = between ? " .and. " : list ? " .or. " : AnsiString(1, kSectionSign);
    switch (shape) {
    case vsTypical:
        if (TestTemplate::IsWordSearch(op)) return words.search;
        if (TestTemplate::IsPattern(op)) return items[0].substr(0, 2);
        return between || list ? items[0] + join + items[1] : items[0];
    case vsOne: return items[0];
    case vsSeveral: return items[0] + join + items[1] + join + items[2];
    case vsNone: return "";
    }
    return "";
}

// Fills the core (in the mode, over defs) with one criteria row for the field and the test and a
// value of the shape; in SQL mode the field is also an output column where it may be.
inline void FillDemoRow(TvuxEUQGCore& core, TvuxEUQGDefs& defs, TvuxEUQGType type, const AnsiString& caption,
                        const AnsiString& test, TValueShape shape, const TDemoWords& words) {
    core.SetDefinitions(&defs);
    core.SeteuqgType(type);
    TvuxStrTable& criteria = core.Table(tkCriteria);
    core.ChooseField(caption);
    core.ChooseTest(test);
    const AnsiString op = TvuxTestCatalogue::Instance().Operator(TvuxTestCatalogue::Instance().IndexOf(test));
    const int field = defs.FieldList().IndexOfCaption(caption);
    const bool lookup = SameText(EntryOf(defs.FieldList().Editor(), field), "lookup");
    const std::vector<AnsiString> items = DemoItems(criteria.FieldByName("_DataType")->AsString(), lookup, words);
    criteria.FieldByName("_UICriteria")->SetAsString(DemoCriterion(shape, op, items, words));
    criteria.Post();
    if (type == euqgSQL && EntryOf(defs.FieldList().Permissions(), field).find('S') != AnsiString::npos) {
        core.SetCurrentTable(tkSelect);
        core.ChooseSelectField(caption);
        core.Table(tkSelect).Post();
    }
}

} // namespace vux::test
