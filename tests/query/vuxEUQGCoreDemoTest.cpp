// Every field of the demonstration definitions with every test it offers, given a typical value,
// one value, several values and no value, produced in filter and in SQL mode and run on the
// demonstration database: each text runs, or production refuses it with a message that names
// its row. No text may reach the engine and fail there.
#include <gtest/gtest.h>

#include <sstream>

#include "DemoCriteriaRow.h"
#include "DemoDefinitions.h"
#include "EngineFixture.h"
#include "EngineTable.h"
#include "RecordingPrompt.h"
#include "vuxEUQGCore.h"
#include "vuxEUQGOffer.h"
#include "vuxEUQGProduce.h"
#include "vuxEUQGTests.h"

namespace vux::test {
namespace {

const TDemoWords kWords{"red", "red green"};

class DemoWalk : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        FormatSettings() = TFormatSettings::DayFirst();
        LoadDemoDefinitions(defs);
    }

    // Produces the row in the mode and runs the text; returns what went wrong, or "".
    std::string Walk(TvuxEUQGType type, const AnsiString& caption, const AnsiString& test, TValueShape shape) {
        TvuxEUQGCore core;
        FillDemoRow(core, defs, type, caption, test, shape, kWords);

        const size_t shownBefore = prompt->shown.size();
        AnsiString text;
        try {
            text = type == euqgFilter ? core.GetFilterText() : core.GetSQLText(0);
        } catch (const EQueryError& refusal) {
            if (refusal.Message().rfind("Criteria row 1: ", 0) == 0) return "";
            return "refusal without its row: " + refusal.Message();
        } catch (const Exception& error) {
            return "production failed: " + error.Message();
        }
        if (text.empty()) {
            const bool named = prompt->shown.size() > shownBefore &&
                               prompt->shown.back().text.find(caption) != std::string::npos;
            return named ? "" : "empty text without a refusal naming the row";
        }
        try {
            if (type == euqgFilter) {
                TEngineTable table;
                table.SetSessionName("S1");
                table.SetDatabaseName("DB");
                table.SetTableName("Companies");
                table.SetFilter(text);
                table.SetFiltered(true);
                table.Open();
                table.RecordCount();
            } else {
                TEngineQuery query;
                query.SetSessionName("S1");
                query.SetDatabaseName("DB");
                query.SetSQLText(text);
                query.Open();
                query.RecordCount();
            }
        } catch (const Exception& error) {
            return "the engine failed: " + error.Message() + " on [" + text + "]";
        }
        return "";
    }

    TDemoDatabase demo;
    TScopedPrompt prompt;
    TvuxEUQGDefs defs;
};

TEST_P(DemoWalk, EveryTestAndValueRunsOrIsRefusedNamingItsRow) {
    const int field = GetParam();
    const AnsiString caption = defs.FieldList().Caption()[field];
    const TStringList tests = OfferedTests(defs, field);
    std::vector<std::string> failures;
    for (TvuxEUQGType type : {euqgFilter, euqgSQL})
        for (int test = 0; test < tests.Count(); ++test)
            for (TValueShape shape : {vsTypical, vsOne, vsSeveral, vsNone}) {
                const std::string failure = Walk(type, caption, tests[test], shape);
                if (!failure.empty())
                    failures.push_back((type == euqgFilter ? "filter, " : "SQL, ") + tests[test] + ", " +
                                       kShapeNames[shape] + ": " + failure);
            }
    for (const std::string& failure : failures) ADD_FAILURE() << caption << ": " << failure;
}

INSTANTIATE_TEST_SUITE_P(EveryField, DemoWalk, testing::Range(0, 34));

// Sort and grouping titles name the output columns, also a title that is the name of another
// column ("_Name" over the towns) or a word of the language ("Order").
TEST(DemoTitles, NameTheOutputColumns) {
    TDemoDatabase demo;
    TvuxEUQGDefs defs;
    LoadDemoDefinitions(defs);
    TvuxEUQGRows rows;
    rows.select = {{"Town (sites)", "_Name"}, {"ID (companies)", "Order"}};
    rows.group = {{"_Name"}};
    rows.sort = {{"_Name", true}};
    const AnsiString sql = TvuxEUQGProducer(&defs, euqgSQL).SQLText(rows, {}).Whole();
    const auto towns = demo.Rows(sql);
    const std::int64_t expected = demo.RawCount(
        "SELECT count(*) FROM (SELECT 1 FROM Companies C JOIN Sites S ON S._fkCompanies = C._ID GROUP BY S._Town)");
    ASSERT_EQ(static_cast<std::int64_t>(towns.size()), expected) << sql;
    EXPECT_LT(towns.front()[0], towns.back()[0]);
}

// Criteria rows written as their small columns and conditions, one string a row: "(", "NOT", a
// condition A, B or C, ")" and "AND" or "OR", in the order the grid shows them; "" is a blank row.
std::vector<TvuxCriteriaRow> StructureRows(const std::vector<std::string>& rows) {
    std::vector<TvuxCriteriaRow> criteria;
    for (const std::string& spec : rows) {
        TvuxCriteriaRow row;
        std::istringstream words(spec);
        for (std::string word; words >> word;) {
            if (word == "(") row.lb = word;
            else if (word == "NOT") row.Not = word;
            else if (word == ")") row.rb = word;
            else if (word == "AND" || word == "OR") row.Link = word;
            else if (word == "A") row.Field = "Organisation type (companies)", row.Test = "is exactly", row.UICriteria = "2";
            else if (word == "B") row.Field = "Parent (companies)", row.Test = "is empty";
            else if (word == "C") row.Field = "Main market (companies)", row.Test = "is exactly", row.UICriteria = "3";
            row.DataType = "INTEGER";
        }
        criteria.push_back(row);
    }
    return criteria;
}

struct StructureCase {
    std::vector<std::string> rows;
    const char* meaning; // the SQLite condition the rows mean ($A, $B, $C), or nullptr when refused
    const char* refusal; // the refusal, naming its row
};

// Every structure of brackets, NOT and links, produced as a filter and as a statement, runs and
// finds the companies of the condition it means, or is refused naming the row to change; none
// reaches the engine and fails there.
TEST(CriteriaStructures, RunWithTheirMeaningOrAreRefusedNamingTheRow) {
    const StructureCase cases[] = {
        {{"A AND", "", "B"}, "$A AND $B", nullptr},
        {{"A", "AND", "B"}, "$A AND $B", nullptr},
        {{"NOT", "( A OR", "C )"}, "NOT ($A OR $C)", nullptr},
        {{"( NOT A OR", "B )"}, "(NOT $A OR $B)", nullptr},
        {{"A AND", "( B OR", "C )"}, "$A AND ($B OR $C)", nullptr},
        {{"( A AND", "B ) OR", "C"}, "($A AND $B) OR $C", nullptr},
        {{"A OR", "( B )"}, "$A OR $B", nullptr},
        {{"NOT", "NOT A"}, "$A", nullptr},
        // A link after the last condition joins nothing and is left out; blank rows add nothing.
        {{"A AND", "B AND"}, "$A AND $B", nullptr},
        {{"A OR", ""}, "$A", nullptr},
        {{"( A AND", "B OR )"}, "$A AND $B", nullptr},
        {{"", "A", ""}, "$A", nullptr},
        // Refused, naming the row.
        {{"B", "B"}, nullptr, "Criteria row 1: choose AND or OR in Link to join it to row 2"},
        {{"A", "", "B"}, nullptr, "Criteria row 1: choose AND or OR in Link to join it to row 3"},
        {{"( A )", "B"}, nullptr, "Criteria row 1: choose AND or OR in Link to join it to row 2"},
        {{"A", "( B )"}, nullptr, "Criteria row 1: choose AND or OR in Link to join it to row 2"},
        {{"A", "NOT B"}, nullptr, "Criteria row 1: choose AND or OR in Link to join it to row 2"},
        {{"A OR", "( B AND", "C"}, nullptr, "Criteria row 2: the \"(\" is never closed by a \")\""},
        {{"A )"}, nullptr, "Criteria row 1: the \")\" closes no \"(\""},
        {{"A ) AND", "( B"}, nullptr, "Criteria row 1: the \")\" closes no \"(\""},
        {{"( )", "A"}, nullptr, "Criteria row 1: the brackets enclose no condition"},
        {{"A AND", "(", ") OR", "B"}, nullptr, "Criteria row 2: the \"(\" and the \")\" of row 3 enclose no condition"},
        {{"( AND", "A )"}, nullptr, "Criteria row 1: AND has no condition before it"},
        {{"OR", "A"}, nullptr, "Criteria row 1: OR has no condition before it"},
        {{"A AND", "NOT"}, nullptr, "Criteria row 2: NOT has no condition after it"},
        {{"A AND", "NOT OR", "B"}, nullptr, "Criteria row 2: NOT has no condition after it"},
        {{"A AND", "AND", "B"}, nullptr, "Criteria row 2: AND follows the AND of row 1 with no condition between them"},
        {{"( A AND", ") OR", "B"}, nullptr, "Criteria row 1: AND has no condition after it before the \")\" of row 2"},
    };
    const std::pair<const char*, const char*> conditions[] = {
        {"$A", "_fkOrgType = 2"}, {"$B", "_fkCompanies_Parent IS NULL"}, {"$C", "_fkMarkets = 3"}};

    TDemoDatabase demo;
    TvuxEUQGDefs defs;
    LoadDemoDefinitions(defs);
    for (const StructureCase& c : cases) {
        std::string label;
        for (const std::string& row : c.rows) label += "[" + row + "] ";
        SCOPED_TRACE(label);
        const std::vector<TvuxCriteriaRow> criteria = StructureRows(c.rows);
        for (TvuxEUQGType type : {euqgFilter, euqgSQL}) {
            AnsiString text;
            try {
                std::vector<AnsiString> reasons;
                TvuxEUQGRows rows;
                rows.criteria = criteria;
                text = type == euqgFilter ? TvuxEUQGProducer(&defs, type).FilterText(criteria, reasons)
                                          : TvuxEUQGProducer(&defs, type).SQLText(rows, {}).Whole();
                ASSERT_TRUE(reasons.empty());
            } catch (const EQueryError& refusal) {
                EXPECT_EQ(refusal.Message(), c.refusal ? c.refusal : "no refusal");
                continue;
            }
            ASSERT_TRUE(c.meaning) << "not refused: " << text;

            std::int64_t count = 0, idSum = 0;
            TEngineTable table;
            TEngineQuery query;
            TDataSet& found = type == euqgFilter ? static_cast<TDataSet&>(table) : query;
            if (type == euqgFilter) {
                table.SetSessionName("S1");
                table.SetDatabaseName("DB");
                table.SetTableName("Companies");
                table.SetFilter(text);
                table.SetFiltered(true);
            } else {
                query.SetSessionName("S1");
                query.SetDatabaseName("DB");
                query.SetSQLText(text);
            }
            ASSERT_NO_THROW(found.Open()) << text;
            for (found.First(); !found.Eof(); found.Next()) {
                ++count;
                idSum += found.FieldByName("_ID")->AsInteger();
            }
            AnsiString meaning = c.meaning;
            for (const auto& [name, condition] : conditions) meaning = StringReplace(meaning, name, condition);
            EXPECT_EQ(count, demo.RawCount("SELECT count(*) FROM Companies WHERE " + meaning)) << text;
            EXPECT_EQ(idSum, demo.RawCount("SELECT coalesce(sum(_ID), 0) FROM Companies WHERE " + meaning)) << text;
        }
    }
}

// "%", "_", "\\" and quotes typed into a pattern test are matched as themselves, with and
// without the case mark, in filter and SQL mode: the rows are those SQLite's instr() finds.
TEST(PatternTests, MatchWhatWasTypedCharacterForCharacter) {
    TDemoDatabase demo;
    TvuxEUQGDefs defs;
    LoadDemoDefinitions(defs);
    TEngineQuery insert;
    insert.SetSessionName("S1");
    insert.SetDatabaseName("DB");
    insert.SetSQLText("INSERT INTO Companies (_Name) VALUES ('50% off Ltd'), ('A_B Trading'), "
                      "('Back\\slash Co'), ('O''Neil 100%'), ('ab trading')");
    insert.ExecSQL();
    struct Case {
        const char* test;
        const char* value;
        const char* where; // the rows meant, ? standing for the value
    };
    const Case cases[] = {
        {"contains the string", "0% o", "instr(lower(_Name), lower(?)) > 0"},
        {"contains the string", "%", "instr(_Name, ?) > 0"},
        {"contains the string", "_", "instr(_Name, ?) > 0"},
        {"contains the string", "\\", "instr(_Name, ?) > 0"},
        {"contains the string", "'Neil", "instr(lower(_Name), lower(?)) > 0"},
        {"starts with", "A_B", "substr(_Name, 1, 3) = ?"},
        {"ends with", "100%", "substr(_Name, -4) = ?"},
    };
    for (const Case& c : cases)
        for (bool caseInsensitive : {true, false}) {
            SCOPED_TRACE(std::string(c.test) + " " + c.value + (caseInsensitive ? "" : " (case-sensitive)"));
            TvuxCriteriaRow row;
            row.Field = "Name (companies)";
            row.Test = c.test;
            row.UICriteria = c.value;
            row.DataType = "VARCHAR";
            row.Collation = "ANSI_CI";
            row.Case = caseInsensitive;
            std::string where = c.where;
            if (!caseInsensitive) where = StringReplace(StringReplace(where, "lower(_Name)", "_Name"), "lower(?)", "?");
            where = StringReplace(where, "?", QuotedStr(c.value));
            const std::int64_t expected = demo.RawCount("SELECT count(*) FROM Companies WHERE " + where);
            ASSERT_GT(expected, 0);

            std::vector<AnsiString> reasons;
            TEngineTable table;
            table.SetSessionName("S1");
            table.SetDatabaseName("DB");
            table.SetTableName("Companies");
            table.SetFilter(TvuxEUQGProducer(&defs, euqgFilter).FilterText({row}, reasons));
            table.SetFiltered(true);
            table.Open();
            EXPECT_EQ(table.RecordCount(), expected) << table.Filter();

            TvuxEUQGRows rows;
            rows.criteria = {row};
            const AnsiString sql = TvuxEUQGProducer(&defs, euqgSQL).SQLText(rows, {}).Whole();
            EXPECT_EQ(static_cast<std::int64_t>(demo.Rows(sql).size()), expected) << sql;
        }
}

} // namespace
} // namespace vux::test
