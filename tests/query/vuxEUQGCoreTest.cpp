/*
 * Exercises the query generator core against the demonstration definitions and database. Each test
 * fills the core's criteria, select, sort and group tables through its choosing methods, then
 * checks several results: the cells the core derives, the row commands, the filter or statement
 * text it produces, and the specification files it saves and loads. The Generator fixture sets
 * day-first dates and hands the loaded definitions to the core, so every test starts from one
 * blank row per table. The prompt object collects the messages raised, in order, for Shown() to
 * compare. The parameterised Statements suite runs each produced statement on the engine and
 * compares its row count with SQLite's count for a hand-written condition.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "DemoDefinitions.h"
#include "EngineFixture.h"
#include "EngineTable.h"
#include "FilePath.h"
#include "RecordingPrompt.h"
#include "vuxEUQGCore.h"

namespace vux::test {
namespace {

// One section sign as a string: the separator the core places between values shown in _UICriteria,
// as in "Retail" + S + "Wholesale" below.
const std::string S(1, kSectionSign);

class Generator : public testing::Test {
protected:
    void SetUp() override {
        // Day-first formatting is set before anything parses a date, so typed values such as
        // 31/03/2008 read as day/month.
        FormatSettings() = TFormatSettings::DayFirst();
        LoadDemoDefinitions(defs);
        // Handing over the definitions resets every table to a single blank row, as
        // ChangingTheDefinitionsStartsEveryTableAfresh shows.
        core.SetDefinitions(&defs);
    }
    TvuxStrTable& criteria() { return core.Table(tkCriteria); }
    // Reads a column of the criteria table's current row as text.
    AnsiString Cell(const char* column) { return criteria().FieldByName(column)->AsString(); }
    // Fills the current criteria row and posts it.
    void Criterion(const char* field, const char* test, const std::string& value, const std::string& real = "") {
        core.ChooseField(field);
        core.ChooseTest(test);
        // A non-empty real value goes through the lookup path, which stores the real text in
        // _RealCriteria and the display text in _UICriteria. Otherwise only the display column is
        // written.
        if (!real.empty()) core.ReceiveLookupValue(real, value);
        else criteria().FieldByName("_UICriteria")->SetAsString(value);
        // Posting fires OnSpecChange once for the criteria table, which the field-choosing test
        // counts.
        criteria().Post();
    }
    std::vector<AnsiString> Shown() { return prompt->Texts(); }

    TDemoDatabase demo;
    TScopedPrompt prompt;
    TvuxEUQGDefs defs;
    // Declared after defs, so it is built after and destroyed before the definitions it was given.
    TvuxEUQGCore core;
};

TEST_F(Generator, StartsWithOneBlankRowInEachTable) {
    for (TvuxEUQGTable kind : {tkCriteria, tkSelect, tkSort, tkGroup}) {
        EXPECT_EQ(core.Table(kind).RecordCount(), 1) << kind;
        EXPECT_EQ(core.Source(kind).DataSet(), &core.Table(kind));
    }
    // Twelve columns; ccUICriteria is the index of the display value column.
    EXPECT_EQ(criteria().FieldCount(), 12);
    EXPECT_EQ(criteria().Fields()[ccUICriteria]->FieldName(), "_UICriteria");
    // The core's query runs on session S1, the same session the engine tables and queries in later
    // tests open.
    EXPECT_EQ(core.Query().SessionName(), "S1");
}

TEST_F(Generator, ChoosingAFieldAsksTheSchemaAndClearsTheRest) {
    std::vector<TDataSet*> posted;
    // Records every table posted, so the test can check that Criterion posts exactly one: the
    // criteria table.
    core.SetOnSpecChange([&](TDataSet* table) { posted.push_back(table); });
    Criterion("Name", "is exactly", "Acme");
    EXPECT_EQ(posted, std::vector<TDataSet*>{&criteria()});
    // Choosing Name fills the data type, case mark and collation from the schema.
    EXPECT_EQ(Cell("_DataType"), "VARCHAR");
    EXPECT_TRUE(StrictBoolean(Cell("_Case")));
    EXPECT_TRUE(ContainsText(Cell("_Collation"), "_CI"));

    // The two-argument form names the table as well, giving the caption "ID (companies)". The test
    // and value of the earlier choice are cleared, and the case mark is off for an integer.
    core.ChooseField("ID", "Companies");
    EXPECT_EQ(Cell("_Field"), "ID (companies)");
    EXPECT_EQ(Cell("_Test"), "");
    EXPECT_EQ(Cell("_UICriteria"), "");
    EXPECT_EQ(Cell("_DataType"), "INTEGER");
    EXPECT_FALSE(criteria().FieldByName("_Case")->AsBoolean());

    // _FTI follows the chosen field: it is set for the companies' notes and cleared for the sites'
    // notes.
    core.ChooseField("Notes (companies)");
    EXPECT_TRUE(criteria().FieldByName("_FTI")->AsBoolean());
    core.ChooseField("Notes (sites)");
    EXPECT_FALSE(criteria().FieldByName("_FTI")->AsBoolean());
}

TEST_F(Generator, ValuesTitlesAndTheCaseMark) {
    Criterion("Name", "is exactly", "x");
    // Edit reopens the posted row so the following choices change it rather than a new one.
    criteria().Edit();
    core.ChooseTest("is in list");
    EXPECT_EQ(Cell("_UICriteria"), "");
    // The real value comes first, then the display value. Display lines are joined with the
    // section sign, while the real value keeps its CRLF lines.
    core.ReceiveLookupValue("4\r\n7", "Retail\r\nWholesale");
    EXPECT_EQ(Cell("_UICriteria"), "Retail" + S + "Wholesale");
    EXPECT_EQ(Cell("_RealCriteria"), "4\r\n7");

    core.ChooseTest("has all");
    // The case column is read-only for "has all" and editable again for "is exactly".
    EXPECT_TRUE(core.CriteriaColumnReadOnly("_Case"));
    core.ChooseTest("is exactly");
    EXPECT_FALSE(core.CriteriaColumnReadOnly("_Case"));
    EXPECT_FALSE(core.CriteriaColumnReadOnly("_Test"));

    core.ChooseSelectField("Name", "Companies");
    core.Table(tkSelect).Post();
    // In a select row, column 0 holds the field caption and column 1 the title from _AS, which
    // defaults to the bare field name.
    EXPECT_EQ(core.Table(tkSelect).GetCell(0, 0), "Name (companies)");
    EXPECT_EQ(core.Table(tkSelect).GetCell(1, 0), "Name");
    core.Table(tkSelect).Edit();
    core.Table(tkSelect).FieldByName("_AS")->Clear();
    core.Table(tkSelect).Post();
    // Once _AS is cleared, the title column falls back to the full caption.
    EXPECT_EQ(core.Table(tkSelect).GetCell(1, 0), "Name (companies)");
}

TEST_F(Generator, EditingATestNeedsAKnownField) {
    // With no field the check fails with the first prompt; an unknown field ("Colour") fails with
    // the second; a known field passes without a prompt.
    EXPECT_FALSE(core.CanEditTestOrCriteria());
    criteria().Edit();
    criteria().FieldByName("_Field")->SetAsString("Colour");
    EXPECT_FALSE(core.CanEditTestOrCriteria());
    criteria().FieldByName("_Field")->SetAsString("Name");
    EXPECT_TRUE(core.CanEditTestOrCriteria());
    EXPECT_EQ(Shown(), (std::vector<AnsiString>{"A field must be defined before the test or criteria are specified.",
                                                "Unable to find the field specified in this row."}));
}

TEST_F(Generator, RowCommands) {
    // Clear grid empties the current table completely, unlike clear all, which leaves one blank
    // row in each.
    core.RunCommand(cmdClearGrid);
    EXPECT_EQ(criteria().RecordCount(), 0);
    core.RunCommand(cmdAddRow);
    ASSERT_EQ(criteria().RecordCount(), 1);
    // A new criteria row starts with its case mark set.
    EXPECT_TRUE(criteria().FieldByName("_Case")->AsBoolean());

    Criterion("Name", "is exactly", "a");
    core.RunCommand(cmdAddRow);
    EXPECT_EQ(criteria().RecordCount(), 2);
    EXPECT_EQ(criteria().RecNo(), 1);
    criteria().Edit();
    criteria().FieldByName("_lb")->SetAsString("(");
    criteria().Post();
    core.RunCommand(cmdAddRow); // a third, blank but for its case mark

    core.SetCurrentTable(tkSort);
    core.RunCommand(cmdAddRow); // a sort row holding only its direction
    // Rows holding only defaults are removed from every table, not just the current one. Criteria
    // goes from three rows to two (Name and "("), and sort loses its only row.
    core.RunCommand(cmdRemoveBlankRows);
    EXPECT_EQ(criteria().RecordCount(), 2); // the "(" row stays
    EXPECT_EQ(core.Table(tkSort).RecordCount(), 0);

    core.RunCommand(cmdClearAll);
    for (TvuxEUQGTable kind : {tkCriteria, tkSelect, tkSort, tkGroup}) EXPECT_EQ(core.Table(kind).RecordCount(), 1);
}

TEST_F(Generator, ChangingTheDefinitionsStartsEveryTableAfresh) {
    TvuxEUQGDefs other;
    // Both another definitions object and null reset the tables. The fixture's definitions are
    // restored at the end of each pass so the next Criterion can find Name again.
    for (TvuxEUQGDefs* next : {&other, static_cast<TvuxEUQGDefs*>(nullptr)}) {
        Criterion("Name", "is exactly", "a");
        core.RunCommand(cmdAddRow);
        core.SetDefinitions(next);
        ASSERT_EQ(criteria().RecordCount(), 1);
        EXPECT_EQ(Cell("_Field"), "");
        core.SetDefinitions(&defs);
    }
}

TEST_F(Generator, RefreshAsksTheSchemaAgain) {
    Criterion("Name", "is exactly", "a");
    criteria().Edit();
    criteria().FieldByName("_DataType")->SetAsString("stale");
    criteria().Post();
    // Refresh re-reads _DataType from the schema, overwriting the edited text, and keeps the
    // user's value.
    core.RunCommand(cmdRefresh);
    EXPECT_EQ(Cell("_DataType"), "VARCHAR");
    EXPECT_EQ(Cell("_UICriteria"), "a");
}

TEST_F(Generator, ProductionReportsWrongModes) {
    // In SQL mode the filter text comes back empty, and in filter mode the SQL text does; each
    // raises one prompt, in the order checked below.
    core.SeteuqgType(euqgSQL);
    EXPECT_EQ(core.GetFilterText(), "");
    core.SeteuqgType(euqgFilter);
    EXPECT_EQ(core.GetSQLText(0), "");
    EXPECT_EQ(Shown(), (std::vector<AnsiString>{
                           "Unable to produce a simple filter for the following reasons:\r\rFilter production is not allowed\r\n",
                           "This query generator is set up to produce a filter"}));
}

TEST_F(Generator, FilterTextFiltersTheTable) {
    Criterion("Name", "starts with", "B");
    const AnsiString filter = core.GetFilterText();
    // The filter is passed unchanged to an engine table on S1; its row count must match SQLite's
    // for the same LIKE.
    EXPECT_EQ(filter, " _Name  LIKE 'B%'  ");
    TEngineTable companies;
    companies.SetSessionName("S1");
    companies.SetDatabaseName("DB");
    companies.SetTableName("Companies");
    companies.SetFilter(filter);
    companies.SetFiltered(true);
    companies.Open();
    EXPECT_EQ(companies.RecordCount(), demo.RawCount("SELECT count(*) FROM Companies WHERE _Name LIKE 'B%'"));
}

TEST_F(Generator, CloningAQueryCopiesWhatItsFieldsRead) {
    TEngineQuery query;
    query.SetSessionName("S1");
    query.SetDatabaseName("DB");
    query.SetSQLText("SELECT _ID, _Name, _Created, _CreditLimit FROM Companies ORDER BY _ID");
    query.Open();
    // Moving to the second record lets the test check that cloning returns the query to it; that
    // record's _ID is 2.
    query.Next();
    TvuxStrTable table;
    ASSERT_TRUE(table.CloneFromQuery(query, false));
    EXPECT_EQ(query.FieldByName("_ID")->AsInteger(), 2); // the query is back on its record
    ASSERT_EQ(table.RecordCount(), query.RecordCount());
    // MaxRows leaves room for five rows beyond those copied.
    EXPECT_EQ(table.MaxRows(), query.RecordCount() + 5);
    int row = 0;
    // Every cell of the four selected fields, row by row, must equal the query's text for that
    // field.
    for (query.First(); !query.Eof(); query.Next(), ++row)
        for (int field = 0; field < 4; ++field)
            ASSERT_EQ(table.GetCell(field, row), query.Fields()[field]->AsString()) << row << "," << field;
}

TEST_F(Generator, StaticModeSelectsTheDistinctPrimaryKey) {
    core.SeteuqgType(euqgStatic);
    // Static mode yields DISTINCT with the target's primary key, each word on its own CRLF line.
    EXPECT_EQ(core.GetSQLText(1), "SELECT\r\nDISTINCT\r\n_ID\r\n");
}

// Every test of the catalogue and every editor kind of the demonstration, produced as a
// statement, run through the engine and counted against SQLite given the same condition.
struct StatementCase {
    const char* field;
    const char* test;
    // value is the display text typed or chosen; real, when not empty, is the key text passed with
    // it through the lookup path.
    std::string value, real;
    const char* where; // SQLite's condition over Companies C joined to Sites S
};

class Statements : public Generator, public testing::WithParamInterface<StatementCase> {};

TEST_P(Statements, RunAndReturnTheRightRows) {
    const StatementCase& c = GetParam();
    // Adds a boolean field to the definitions with one entry in each parallel list (caption,
    // table\column, permissions, editor, tests), so the four boolean tests can be run.
    defs.FieldList().Caption().Add("Active (companies)");
    defs.FieldList().TAC().Add("Companies\\_Active");
    defs.FieldList().Permissions().Add("WS...");
    defs.FieldList().Editor().Add("boolean");
    defs.FieldList().Tests().Add("is True;is False;is not True;is not False");
    core.SeteuqgType(euqgSQL);
    Criterion(c.field, c.test, c.value, c.real);
    const AnsiString sql = core.GetSQLText(0);
    TEngineQuery query;
    query.SetSessionName("S1");
    query.SetDatabaseName("DB");
    query.SetSQLText(sql);
    query.Open();
    // The generated statement joins Sites only when a sites field is involved, and the SQLite
    // count adds the same join so the two counts compare like with like.
    const bool joins = sql.find("JOIN Sites") != AnsiString::npos;
    const AnsiString raw = AnsiString("SELECT count(*) FROM Companies C") +
                           (joins ? " JOIN Sites S ON S._fkCompanies = C._ID" : "") + " WHERE " + c.where;
    EXPECT_EQ(query.RecordCount(), demo.RawCount(raw)) << sql;
    // A non-zero count keeps a case from passing because both sides select nothing.
    EXPECT_GT(demo.RawCount(raw), 0) << "the case should select some rows: " << raw;
}

// List items are separated by ".or." or the section sign, and range ends by ".and.". Dates are
// typed day-first and compared as ISO dates. Switchboard values compare with their spaces removed,
// so "0121 958 1682" matches '01219581682'.
INSTANTIATE_TEST_SUITE_P(EveryTest, Statements, testing::Values(
    StatementCase{"Name", "is exactly", "Horizon Packaging Ltd", "", "C._Name = 'Horizon Packaging Ltd'"},
    StatementCase{"Name", "is not", "Horizon Packaging Ltd", "", "C._Name <> 'Horizon Packaging Ltd'"},
    StatementCase{"Name", "is in list", "Horizon Packaging Ltd .or. Saxon Healthcare plc", "",
                  "C._Name IN ('Horizon Packaging Ltd', 'Saxon Healthcare plc')"},
    StatementCase{"Name", "is not in list", "Horizon Packaging Ltd .or. Saxon Healthcare plc", "",
                  "C._Name NOT IN ('Horizon Packaging Ltd', 'Saxon Healthcare plc')"},
    StatementCase{"Name", "starts with", "b", "", "C._Name LIKE 'b%'"},
    StatementCase{"Name", "does not start with", "B", "", "C._Name NOT LIKE 'B%'"},
    StatementCase{"Website", "ends with", ".co.uk", "", "C._Website LIKE '%.co.uk'"},
    StatementCase{"Website", "not ending with", "packaging.co.uk", "", "C._Website NOT LIKE '%packaging.co.uk'"},
    StatementCase{"Name", "contains the string", "ltd", "", "C._Name LIKE '%ltd%'"},
    StatementCase{"Name", "does not contain the string", "Ltd", "", "C._Name NOT LIKE '%Ltd%'"},
    StatementCase{"Website", "is empty", "", "", "C._Website IS NULL"},
    StatementCase{"Website", "is not empty", "", "", "C._Website IS NOT NULL"},
    StatementCase{"Date created", "is between", "01/02/2008 .and. 31/03/2008", "", "C._Created BETWEEN '2008-02-01' AND '2008-03-31'"},
    StatementCase{"Date created", "is not between", "01/02/2008 .and. 31/03/2008", "",
                  "C._Created NOT BETWEEN '2008-02-01' AND '2008-03-31'"},
    StatementCase{"Date created", "is after", "31/12/2009", "", "C._Created > '2009-12-31'"},
    StatementCase{"Date created", "is on or after", "31/12/2009", "", "C._Created >= '2009-12-31'"},
    StatementCase{"Date last altered", "is before", "01/01/2012", "", "C._ModDate < '2012-01-01'"},
    StatementCase{"Date last altered", "is on or before", "01/01/2012", "", "C._ModDate <= '2012-01-01'"},
    StatementCase{"ID", "greater than", "2990", "", "C._ID > 2990"},
    StatementCase{"ID", "greater than or equals", "2990", "", "C._ID >= 2990"},
    StatementCase{"ID", "less than", "10", "", "C._ID < 10"},
    StatementCase{"ID", "less than or equal to", "10", "", "C._ID <= 10"},
    StatementCase{"ID", "is between", "10 .and. 20", "", "C._ID BETWEEN 10 AND 20"},
    StatementCase{"Main market", "is exactly", "Retail" + S + "Wholesale", "2\r\n3", "C._fkMarkets IN (2, 3)"},
    StatementCase{"Status", "is not", "Active", "Active", "C._Status <> 'Active'"},
    StatementCase{"Notes (companies)", "has all", "pays time", "", "C._Notes LIKE '%pays on time%'"},
    StatementCase{"Notes (companies)", "doesn't have all", "pays time", "", "C._Notes IS NULL OR C._Notes NOT LIKE '%pays on time%'"},
    StatementCase{"Notes (companies)", "has some", "contract", "", "C._Notes LIKE '%contract%'"},
    StatementCase{"Notes (companies)", "has none", "contract", "", "C._Notes IS NULL OR C._Notes NOT LIKE '%contract%'"},
    StatementCase{"Notes (companies)", "contains the phrase", "pays on time", "", "C._Notes LIKE '%pays on time%'"},
    StatementCase{"Notes (companies)", "does not contain the phrase", "pays on time", "", "C._Notes NOT LIKE '%pays on time%'"},
    StatementCase{"Profile (companies)", "has all", "Reseller", "", "C._Profile LIKE '%Reseller%'"},
    StatementCase{"Town (sites)", "is exactly", "London", "London", "S._Town = 'London'"},
    StatementCase{"Name", "is in list", "Horizon Packaging Ltd", "", "C._Name IN ('Horizon Packaging Ltd')"},
    StatementCase{"Switchboard (sites)", "is exactly", "0121 958 1682", "", "replace(S._Switchboard, ' ', '') = '01219581682'"},
    StatementCase{"Switchboard (sites)", "is in list", "01219581682 .or. 01204 512387", "",
                  "replace(S._Switchboard, ' ', '') IN ('01219581682', '01204512387')"},
    StatementCase{"Switchboard (sites)", "is not", "0121 9581682" + S + "01204 512387", "",
                  "replace(S._Switchboard, ' ', '') NOT IN ('01219581682', '01204512387')"},
    StatementCase{"Switchboard (sites)", "is not empty", "", "", "S._Switchboard IS NOT NULL"},
    StatementCase{"Notes (sites)", "contains the string", "reception", "", "S._Notes LIKE '%reception%'"},
    StatementCase{"Active (companies)", "is True", "", "", "C._Active = 1"},
    StatementCase{"Active (companies)", "is False", "", "", "C._Active = 0"},
    StatementCase{"Active (companies)", "is not True", "", "", "C._Active <> 1"},
    StatementCase{"Active (companies)", "is not False", "", "", "C._Active <> 0"}
));

class SpecificationFiles : public Generator {
protected:
    // Specification files are written into the demonstration database's folder.
    std::string File(const char* name) { return (demo.Folder().FsPath() / name).string(); }
};

TEST_F(SpecificationFiles, SaveThenLoadRestoresEveryRow) {
    core.SeteuqgType(euqgSQL);
    Criterion("Notes (companies)", "has all", "red" + S + "green");
    core.SetCurrentTable(tkSelect);
    core.ChooseSelectField("Town (sites)");
    core.Table(tkSelect).Post();
    // A snapshot of the rows before saving, compared field by field with what a second core loads.
    const TvuxEUQGRows before = core.Rows();
    core.SaveToFile(File("spec.eufr"));

    TvuxEUQGCore other;
    other.SetDefinitions(&defs);
    // Both cores are in SQL mode, so the select row loads too and both produce the same statement.
    other.SeteuqgType(euqgSQL);
    other.LoadFromFile(File("spec.eufr"));
    const TvuxEUQGRows after = other.Rows();
    ASSERT_EQ(after.criteria.size(), before.criteria.size());
    EXPECT_EQ(after.criteria[0].Field, "Notes (companies)");
    EXPECT_EQ(after.criteria[0].UICriteria, "red" + S + "green");
    EXPECT_EQ(after.criteria[0].DataType, before.criteria[0].DataType);
    EXPECT_EQ(after.criteria[0].Collation, before.criteria[0].Collation);
    EXPECT_EQ(after.criteria[0].FTI, before.criteria[0].FTI);
    EXPECT_EQ(after.criteria[0].Case, before.criteria[0].Case);
    EXPECT_EQ(after.select[0].AS, "Town");
    EXPECT_EQ(other.GetSQLText(0), core.GetSQLText(0));

    // A filter-mode generator takes only the criteria rows.
    TvuxEUQGCore filter;
    filter.SetDefinitions(&defs);
    filter.LoadFromFile(File("spec.eufr"));
    // A fresh core is in filter mode, so the file's select row is not loaded.
    EXPECT_EQ(filter.Table(tkCriteria).RecordCount(), 1);
    EXPECT_EQ(filter.Table(tkSelect).RecordCount(), 0);
}

TEST_F(SpecificationFiles, PlainFilesAndBadFiles) {
    {
        std::ofstream plain(File("plain.eufr"), std::ios::binary);
        // A hand-written file loads like a saved one: the criteria rows sit inside WHERE tags,
        // with a {column} line before each value.
        plain << "<WHERE>\r\n{_Field}\r\nName\r\n{_Test}\r\nis exactly\r\n{_UICriteria}\r\nAcme\r\n"
                 "{_DataType}\r\nVARCHAR\r\n</WHERE>\r\n";
    }
    core.LoadFromFile(File("plain.eufr"));
    EXPECT_EQ(core.GetFilterText(), " _Name  = 'Acme'  ");

    {
        std::ofstream junk(File("junk.eufr"), std::ios::binary);
        // A thousand bytes of arbitrary data must raise EFileError and leave the loaded rows
        // unchanged.
        for (int i = 0; i < 1000; ++i) junk << static_cast<char>(i * 37);
    }
    EXPECT_THROW(core.LoadFromFile(File("junk.eufr")), EFileError);
    EXPECT_EQ(core.GetFilterText(), " _Name  = 'Acme'  "); // the rows stay as they were

    core.LoadFromFile(File("missing.eufr")); // nothing happens
    // A folder or a named pipe is refused like any file that cannot be read (a pipe without a
    // writer is not waited for).
    std::filesystem::create_directory(File("folder.eufr"));
    // mkfifo returns 0 on success; the pipe is never opened for writing.
    ASSERT_EQ(mkfifo(File("pipe.eufr").c_str(), 0600), 0);
    for (const char* name : {"folder.eufr", "pipe.eufr"}) {
        try {
            core.LoadFromFile(File(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const EFileError& error) {
            EXPECT_EQ(error.Message(), "Cannot read \"" + File(name) + "\"");
        }
    }
    EXPECT_EQ(core.GetFilterText(), " _Name  = 'Acme'  ");
    // Growing the file to one byte over kMaxFileSize makes loading throw.
    std::filesystem::resize_file(File("junk.eufr"), TvuxEUQGCore::kMaxFileSize + 1);
    EXPECT_THROW(core.LoadFromFile(File("junk.eufr")), Exception);
}

} // namespace
} // namespace vux::test
