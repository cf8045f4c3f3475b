// Every field of the demonstration definitions with every test it offers and typical values,
// one value and several, produced as a filter and as a statement: what runs on the SQLite file
// gives the same rows on the server.
#include "BothBackends.h"

#include "DemoCriteriaRow.h"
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

const TDemoWords kWords{"quotation", "quotation Director"};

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
        FillDemoRow(core, defs, type, caption, test, shape, kWords);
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
