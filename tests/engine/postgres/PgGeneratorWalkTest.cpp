// Every field of the demonstration definitions with every test it offers and typical values,
// one value and several, produced as a filter and as a statement: what runs on the SQLite file
// gives the same rows on the server.
#include "BothBackends.h"

#include "DemoDefinitions.h"
#include "EngineDatabase.h"
#include "EngineSession.h"
#include "RecordingPrompt.h"
#include "vuxEUQGCore.h"
#include "vuxEUQGOffer.h"
#include "vuxEUQGProduce.h"
#include "vuxEUQGTests.h"

namespace vux::test {
namespace {

const std::string S(1, kSectionSign);

enum TValueShape { vsTypical, vsOne, vsSeveral };

// Values that occur in the demonstration database, by the column's type.
std::vector<AnsiString> Items(const AnsiString& dataType, bool lookup) {
    const AnsiString type = UpperCase(dataType);
    if (type == "INTEGER") return {"2", "3", "5"};
    if (type == "DATE") return {"01/02/2008", "31/03/2008", "15/06/2009"};
    if (lookup) return {"London", "Active", "Reseller"};
    return {"Acme", "Horizon Packaging Ltd", "quotation"};
}

AnsiString Criterion(TValueShape shape, const AnsiString& op, const std::vector<AnsiString>& items) {
    const bool between = TestTemplate::IsBetween(op), list = TestTemplate::IsList(op);
    const AnsiString join = between ? " .and. " : list ? " .or. " : S;
    switch (shape) {
    case vsTypical:
        if (TestTemplate::IsWordSearch(op)) return "quotation Director";
        if (TestTemplate::IsPattern(op)) return items[0].substr(0, 2);
        return between || list ? items[0] + join + items[1] : items[0];
    case vsOne: return items[0];
    case vsSeveral: return items[0] + join + items[1] + join + items[2];
    }
    return "";
}

class GeneratorWalk : public BothBackends {
protected:
    void SetUp() override {
        BothBackends::SetUp();
        // The generator reads the lookups' tables through session "S1" and alias "DB".
        session.SetSessionName("S1");
        session.SetLoginUser("Administrator");
        session.SetLocalConfigPath(config.Path() + "/");
        session.SetLocalTempTablesPath(config.Path() + "/");
        session.Execute("CREATE DATABASE Demo PATH " + QuotedStr(folder_->Path() + "/"));
        database.SetDatabaseName("DB");
        database.SetDatabase("Demo");
        database.SetSessionName("S1");
        FormatSettings() = TFormatSettings::DayFirst();
        LoadDemoDefinitions(defs);
    }

    // The statement the generator writes for one criteria row (and the field as an output column
    // in SQL mode); empty when production refuses the row.
    AnsiString Produce(TvuxEUQGType type, const AnsiString& caption, const AnsiString& test, TValueShape shape) {
        TvuxEUQGCore core;
        core.SetDefinitions(&defs);
        core.SeteuqgType(type);
        TvuxStrTable& criteria = core.Table(tkCriteria);
        core.ChooseField(caption);
        core.ChooseTest(test);
        const AnsiString op = TvuxTestCatalogue::Instance().Operator(TvuxTestCatalogue::Instance().IndexOf(test));
        const int field = defs.FieldList().IndexOfCaption(caption);
        const bool lookup = SameText(EntryOf(defs.FieldList().Editor(), field), "lookup");
        criteria.FieldByName("_UICriteria")->SetAsString(
            Criterion(shape, op, Items(criteria.FieldByName("_DataType")->AsString(), lookup)));
        criteria.Post();
        if (type == euqgSQL && EntryOf(defs.FieldList().Permissions(), field).find('S') != AnsiString::npos) {
            core.SetCurrentTable(tkSelect);
            core.ChooseSelectField(caption);
            core.Table(tkSelect).Post();
        }
        try {
            const AnsiString text = type == euqgFilter ? core.GetFilterText() : core.GetSQLText(0);
            if (text.empty() || type == euqgSQL) return text;
            return "SELECT _ID FROM Companies WHERE " + text;
        } catch (const EQueryError&) {
            return "";
        }
    }

    TTempFolder config;
    TEngineSession session;
    TEngineDatabase database;
    TScopedPrompt prompt;
    TvuxEUQGDefs defs;
};

TEST_F(GeneratorWalk, EveryFieldAndTestGivesTheSameRowsOnBoth) {
    int withRows = 0;
    for (int field = 0; field < defs.FieldList().Caption().Count(); ++field) {
        const AnsiString caption = defs.FieldList().Caption()[field];
        const TStringList tests = OfferedTests(defs, field);
        for (TvuxEUQGType type : {euqgFilter, euqgSQL})
            for (int test = 0; test < tests.Count(); ++test)
                for (TValueShape shape : {vsTypical, vsOne, vsSeveral}) {
                    const AnsiString statement = Produce(type, caption, tests[test], shape);
                    if (statement.empty()) continue;
                    const AnsiString where = caption + ", " + tests[test] + ", shape " + std::to_string(shape) + ": ";
                    TRows expected;
                    try {
                        expected = Sqlite(statement, false);
                    } catch (const Exception&) {
                        continue; // what SQLite refuses, the SQLite walk reports
                    }
                    try {
                        const TRows actual = Server(statement, false);
                        withRows += !expected.empty();
                        EXPECT_EQ(actual.size(), expected.size()) << where << ServerText(statement);
                        EXPECT_TRUE(actual == expected) << where << ServerText(statement);
                    } catch (const Exception& error) {
                        ADD_FAILURE() << where << error.Message() << "\n on the server: " << ServerText(statement);
                    }
                }
    }
    // The walk compared statements that find rows, not only empty answers.
    EXPECT_GT(withRows, 0);
}

} // namespace
} // namespace vux::test
