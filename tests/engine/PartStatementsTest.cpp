// The statements the rest of the system sends to the engine, as they are written, against the
// demonstration database.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "EngineQuery.h"
#include "EngineTable.h"
#include "Exceptions.h"

namespace vux::test {
namespace {

using Rows = std::vector<std::vector<AnsiString>>;

// Each test gets its own demonstration database through demo, plus one query and one table that
// SetUp points at session S1 and database DB, so the tests only set statement text or filters
// before running.
class PartStatements : public testing::Test {
protected:
    // The table starts on Companies; FilteredCount switches it to another table when a case asks
    // for one.
    void SetUp() override {
        query.SetSessionName("S1");
        query.SetDatabaseName("DB");
        table.SetSessionName("S1");
        table.SetDatabaseName("DB");
        table.SetTableName("Companies");
    }
    // Runs the statement given as lines, as the generator and the lookup set them.
    Rows Run(const std::vector<AnsiString>& lines) {
        // Close and ClearSQL come first so that neither the result nor the text left by the
        // previous Run carries over. The lines are then added one at a time, as callers build
        // them, and ExecSQL runs the statement whether or not it returns rows.
        query.Close();
        query.ClearSQL();
        for (const AnsiString& line : lines) query.AddSQL(line);
        query.ExecSQL();
        return TDemoDatabase::RowsOf(query);
    }
    // The rows of Companies (or another table) under a filter, counted by walking them.
    int FilteredCount(const AnsiString& filter, const AnsiString& tableName = "Companies") {
        // The table is closed before its name and filter change, and opened again afterwards so
        // that both take effect. Counting by walking First, Eof and Next, and comparing the result
        // with RecordCount, shows that the number the dataset reports matches the rows a scroll
        // actually visits under the filter.
        table.Close();
        table.SetTableName(tableName);
        table.SetFilter(filter);
        table.SetFiltered(true);
        table.Open();
        int count = 0;
        for (table.First(); !table.Eof(); table.Next()) ++count;
        EXPECT_EQ(table.RecordCount(), count) << filter;
        return count;
    }

    // Members are constructed in declaration order, so demo exists before query and table are
    // built, and it outlives them when the fixture is destroyed.
    TDemoDatabase demo;
    TEngineQuery query;
    TEngineTable table;
};

// Column types and collations are read from Information.TableColumns. A column with no collation
// comes back as the text "<null>". Table and column names match whatever their case, as the
// lower-case companies and _name show. An unknown column gives no rows rather than an error. The
// same column name, _Notes, carries ANSI_CI in Companies but plain ANSI in Sites.
TEST_F(PartStatements, ColumnTypeInquiryGivesTypeAndCollation) {
    struct Case {
        const char* table;
        const char* column;
        Rows expected;
    };
    const Case cases[] = {
        {"Companies", "_Name", {{"VARCHAR", "ANSI_CI"}}},   {"Companies", "_Website", {{"VARCHAR", "ANSI"}}},
        {"Companies", "_Notes", {{"CLOB", "ANSI_CI"}}},     {"Sites", "_Notes", {{"CLOB", "ANSI"}}},
        {"Companies", "_Created", {{"DATE", "<null>"}}},    {"Companies", "_ID", {{"INTEGER", "<null>"}}},
        {"Companies", "_Ref", {{"GUID", "<null>"}}},        {"Companies", "_Active", {{"BOOLEAN", "<null>"}}},
        {"Companies", "_LastContact", {{"TIMESTAMP", "<null>"}}}, {"Sites", "_OpensAt", {{"TIME", "<null>"}}},
        {"companies", "_name", {{"VARCHAR", "ANSI_CI"}}},   {"Companies", "_NoSuchColumn", {}},
    };
    for (const Case& c : cases) {
        // QuotedStr turns each name into a string literal, so the names reach the engine as values
        // and not as identifiers.
        const Rows rows = Run({"SELECT Type, Collation", "FROM Information.TableColumns", "WHERE",
                               "TableName = " + QuotedStr(c.table), "AND", "Name = " + QuotedStr(c.column)});
        EXPECT_EQ(rows, c.expected) << c.table << "." << c.column;
    }
}

// Index columns are joined to their indexes and only rows of type "Text Index" are kept. So
// Companies._Notes answers once, Sites._Notes has no text index, and _Name answers nothing.
TEST_F(PartStatements, TextIndexInquiryFindsOnlyIndexedColumns) {
    const auto inquire = [&](const char* tableName, const char* column) {
        return Run({"SELECT C.ColumnName", "FROM", "Information.IndexColumns C",
                    "JOIN Information.Indexes I on C.TableName = I.TableName and C.IndexName = I.Name", "WHERE",
                    "C.TableName = " + QuotedStr(tableName), "AND", "C.ColumnName = " + QuotedStr(column), "AND",
                    "I.Type = " + QuotedStr("Text Index")});
    };
    EXPECT_EQ(inquire("Companies", "_Notes"), (Rows{{"_Notes"}}));
    EXPECT_EQ(inquire("Sites", "_Notes"), Rows{});
    EXPECT_EQ(inquire("Companies", "_Name"), Rows{}); // indexed, but not for words

    // A second text index on the same column answers two rows (the generator then reads it as
    // having no single text index).
    demo.database.Execute("CREATE TEXT INDEX Companies_Notes2 ON Companies (_Notes)");
    // Only the size is compared, since both rows carry the same column name.
    EXPECT_EQ(inquire("Companies", "_Notes").size(), 2u);
}

// Key columns come back in IC.OrdinalPos order, which is their position in the key, not in the
// table. Pairs declares _A, _B and _C, but its key is (_C, _A), so the answer is _C then _A. A
// table that does not exist gives no rows rather than an error.
TEST_F(PartStatements, PrimaryKeyInquiryListsKeyColumnsInOrder) {
    const auto inquire = [&](const char* target) {
        return Run({"SELECT  IC.ColumnName", "FROM", "Information.Indexcolumns IC",
                    "JOIN Information.Indexes I ON (I.Name = IC.IndexName) AND (I.TableName = IC.TableName)", "WHERE",
                    "I.TableName = " + QuotedStr(target), "AND", "I.Type = " + QuotedStr("Primary Key"),
                    "ORDER BY IC.OrdinalPos"});
    };
    EXPECT_EQ(inquire("Companies"), (Rows{{"_ID"}}));
    EXPECT_EQ(inquire("STDCodes"), (Rows{{"_STDCode"}}));
    demo.database.Execute("CREATE TABLE Pairs (_A INTEGER, _B VARCHAR(5), _C INTEGER, PRIMARY KEY (_C, _A))");
    EXPECT_EQ(inquire("Pairs"), (Rows{{"_C"}, {"_A"}}));
    EXPECT_EQ(inquire("NoSuchTable"), Rows{});
}

// The statement is prepared once and run once per column, with only :ColName changed each time.
// AddOK is 1 only when the column has no Generated, Computed or Identity setting and either no
// default or the Boolean type. The cases expect _ID to give 0 and the other columns 1.
TEST_F(PartStatements, LookupAddInquiryPreparedOnceRunsPerColumn) {
    query.ClearSQL();
    for (const char* line : {"SELECT Name,",
                             "IF((Generated IS NULL)AND(Computed IS NULL)AND((DefaultExpr IS NULL)OR(Type='Boolean'))AND(Identity IS NULL),1,0) AS AddOK",
                             "FROM Information.TableColumns", "WHERE TableName = 'Companies'", "AND", "Name = :ColName"})
        query.AddSQL(line);
    query.Prepare();
    struct Case {
        const char* column;
        Rows expected;
    };
    const Case cases[] = {{"_ID", {{"_ID", "0"}}},           {"_Name", {{"_Name", "1"}}},
                          {"_Active", {{"_Active", "1"}}},   {"_Created", {{"_Created", "1"}}},
                          {"_NoSuchColumn", {}}};
    for (const Case& c : cases) {
        query.ParamByName("ColName").SetAsString(c.column);
        query.ExecSQL();
        EXPECT_EQ(TDemoDatabase::RowsOf(query), c.expected) << c.column;
        // Closing after each run lets the next ExecSQL start a fresh result. The check after the
        // loop shows that neither Close nor setting the parameter again undoes Prepare.
        query.Close();
    }
    EXPECT_TRUE(query.Prepared());
}

// The :_ID parameter is never given a value, yet the stored row is expected to carry 16 and not
// null, so the engine fills in the number itself.
TEST_F(PartStatements, LookupInsertAddsTheRecordWithItsNumberAssigned) {
    query.ClearSQL();
    for (const char* line : {"INSERT INTO Markets", "(_ID,_MktDesc)", "VALUES", "(:_ID,:_MktDesc)"}) query.AddSQL(line);
    query.Prepare();
    query.ParamByName("_MktDesc").SetAsString("Space travel");
    query.ExecSQL();
    EXPECT_EQ(query.RowsAffected(), 1);
    // An INSERT leaves no result set, so the query is inactive after ExecSQL while RowsAffected
    // still reports the one row.
    EXPECT_FALSE(query.Active());
    EXPECT_EQ(demo.Rows("SELECT _ID, _MktDesc FROM Markets WHERE _MktDesc = 'Space travel'"), (Rows{{"16", "Space travel"}}));
}

// Every lookup statement must give more than one row and no "<null>" value; the first statement,
// the named parents, is then checked further.
TEST_F(PartStatements, LookupStatementsOfTheDemonstrationRunAndResolve) {
    const std::vector<std::vector<AnsiString>> statements = {
        {"SELECT", "DISTINCT _fkCompanies_Parent,", "(SELECT _Name FROM Companies X WHERE X._ID = Companies._fkCompanies_Parent)",
         "FROM Companies ", "WHERE ", "_fkCompanies_Parent IS NOT NULL", "ORDER BY _fkCompanies_Parent"},
        {"SELECT _Band, _Staff FROM SandT WHERE _Staff IS NOT NULL"},
        {"SELECT _Band, _Turnover FROM SandT WHERE _Turnover IS NOT NULL"},
        {"SELECT DISTINCT _Source FROM Companies WHERE _Source IS NOT NULL ORDER BY _Source"},
        {"SELECT DISTINCT _Status FROM Companies WHERE _Status IS NOT NULL ORDER BY _Status"},
        {"SELECT DISTINCT _YearEnd FROM Companies WHERE _YearEnd IS NOT NULL ORDER BY _YearEnd"},
        {"SELECT DISTINCT _Country FROM Sites WHERE _Country IS NOT NULL ORDER BY _Country"},
        {"SELECT DISTINCT _County FROM Sites WHERE _County IS NOT NULL ORDER BY _County"},
        {"SELECT DISTINCT _Town FROM Sites WHERE _Town IS NOT NULL ORDER BY _Town"},
        {"SELECT * FROM STDCodes"},
        {"SELECT _ID,_MktDesc", "FROM Markets"},
        {"SELECT * ", "FROM OrgType", "WHERE _ID > 3"},
    };
    for (const auto& lines : statements) {
        const Rows rows = Run(lines);
        EXPECT_GT(rows.size(), 1u) << lines.front();
        for (const auto& row : rows)
            for (const AnsiString& value : row) EXPECT_NE(value, "<null>") << lines.front();
    }
    // Every parent of a company is named, in key order.
    const Rows parents = Run(statements[0]);
    // SQLite counts the distinct parents directly, and the subselect version must give exactly as
    // many rows.
    EXPECT_EQ(static_cast<std::int64_t>(parents.size()),
              demo.RawCount("SELECT count(DISTINCT _fkCompanies_Parent) FROM Companies"));
    // The keys are compared as numbers through stoi, because text order would put 10 before 9.
    EXPECT_TRUE(std::is_sorted(parents.begin(), parents.end(),
                               [](const auto& a, const auto& b) { return std::stoi(a[0]) < std::stoi(b[0]); }));
    // The SandT row for band 2 must come back byte for byte, including the non-ASCII bytes in its
    // turnover text.
    EXPECT_EQ(Run({"SELECT _Staff, _Turnover FROM SandT WHERE _Band = 2"}), (Rows{{"10-49", "\xA3" "100k - \xA3" "500k"}}));
}

// Each filter is written as the generator writes it, with spaces around the names, and SQLite
// counts the same rows through an equivalent WHERE. The equivalents spell out the engine's rules.
// _Name is ANSI_CI, so an upper-cased name matches through lower(). _Status matches 'active' only
// when ANSI_CI is written, and otherwise matches nothing ("0"). LIKE is case sensitive unless _CI
// is written, hence GLOB. DATE, TIME and TIMESTAMP literals become plain strings, so TIME '09:00'
// is compared as '09:00:00'.
TEST_F(PartStatements, FilterTextsSelectTheRowsSqliteSelects) {
    // The name is taken from a stored row, so the equality cases look for a value that is really
    // present.
    const AnsiString name = demo.Value("SELECT _Name FROM Companies WHERE _ID = 7");
    struct Case {
        AnsiString filter;
        AnsiString table;
        AnsiString sqliteWhere;
    };
    const Case cases[] = {
        {" " + AnsiString("_Name  = ") + QuotedStr(name) + " ", "Companies", "_Name = " + QuotedStr(name)},
        {" _Name  = " + QuotedStr(UpperCase(name)) + " ", "Companies", "lower(_Name) = lower(" + QuotedStr(name) + ")"},
        {" _Name  = 'Acme' AND  _Website  IS NULL  ", "Companies", "_Name = 'Acme' AND _Website IS NULL"},
        {" _Created  BETWEEN DATE '2008-02-01' AND DATE '2008-03-31' ", "Companies",
         "_Created BETWEEN '2008-02-01' AND '2008-03-31'"},
        {" _Created  >= DATE '2010-06-01' AND  _ModDate  < DATE '2011-01-01' ", "Companies",
         "_Created >= '2010-06-01' AND _ModDate < '2011-01-01'"},
        {" _LastContact  > TIMESTAMP '2010-01-01 12:30' ", "Companies", "_LastContact > '2010-01-01 12:30:00'"},
        {" _ID  IN (4,7) ", "Companies", "_ID IN (4,7)"},
        {" _Status  IN ('Active','Lapsed') ", "Companies", "_Status IN ('Active','Lapsed')"},
        {" _Status ANSI_CI  = 'active' ", "Companies", "_Status = 'Active'"},
        {" _Status  = 'active' ", "Companies", "0"},
        {" _Website  LIKE 'www.h%' ", "Companies", "_Website GLOB 'www.h*'"},
        {" _Website  LIKE 'WWW.H%' ", "Companies", "0"},
        {" _Website _CI  LIKE 'WWW.H%' ", "Companies", "_Website LIKE 'www.h%'"},
        {" _Name  NOT LIKE '%ltd' ", "Companies", "_Name NOT LIKE '%ltd'"},
        {" _Active  = True ", "Companies", "_Active = 1"},
        {" _Active  <> True ", "Companies", "_Active <> 1"},
        {"( _fkMarkets  IS NULL OR  _CreditLimit  > 40000) AND NOT  _Status  = 'Closed' ", "Companies",
         "(_fkMarkets IS NULL OR _CreditLimit > 40000) AND NOT _Status = 'Closed'"},
        {" _OpensAt  = TIME '09:00' ", "Sites", "_OpensAt = '09:00:00'"},
        {" _OpensAt  BETWEEN TIME '08:15' AND TIME '08:45' ", "Sites", "_OpensAt = '08:30:00'"},
        {"REPLACE(' ','',_Switchboard) LIKE REPLACE(' ','','%0113 49%')", "Sites",
         "replace(_Switchboard, ' ', '') GLOB '*011349*'"},
    };
    for (const Case& c : cases) {
        const std::int64_t expected = demo.RawCount("SELECT count(*) FROM " + c.table + " WHERE " + c.sqliteWhere);
        EXPECT_EQ(FilteredCount(c.filter, c.table), expected) << c.filter;
    }
    // The demonstration data gives these filters something to find.
    EXPECT_GT(demo.RawCount("SELECT count(*) FROM Companies WHERE _Created BETWEEN '2008-02-01' AND '2008-03-31'"), 10);
    // Both checks need more than ten matching rows, because a filter that found nothing would
    // agree with SQLite's zero and prove nothing.
    EXPECT_GT(demo.RawCount("SELECT count(*) FROM Companies WHERE _Website GLOB 'www.h*'"), 10);
}

// Each search is written two ways, as an operator on _Notes and as a TextSearch call, and both
// must count the rows the LIKE form finds. The negative forms wrap _Notes in ifnull, so a company
// with no notes counts as not containing the words.
TEST_F(PartStatements, WordSearchesAgreeWithTheTextIndexAndWithoutIt) {
    struct Case {
        const char* words;
        const char* search;
        const char* likeWhere; // the same search by LIKE
    };
    const Case cases[] = {
        {"finance director", "CONTAINS", "_Notes LIKE '%finance director%'"},
        {"printers scanners", "CONTAINS ANY", "(_Notes LIKE '%printers%' OR _Notes LIKE '%scanners%')"},
        {"PRINTERS scanners", "DOES NOT CONTAIN ANY",
         "NOT (ifnull(_Notes, '') LIKE '%printers%' OR ifnull(_Notes, '') LIKE '%scanners%')"},
        {"christmas closure", "DOES NOT CONTAIN", "NOT (ifnull(_Notes, '') LIKE '%christmas closure%')"},
    };
    for (const Case& c : cases) {
        const std::int64_t expected = demo.RawCount(AnsiString("SELECT count(*) FROM Companies WHERE ") + c.likeWhere);
        // A positive count is required so that a search which finds nothing cannot pass just by
        // agreeing with the LIKE form.
        EXPECT_GT(expected, 0) << c.words;
        EXPECT_EQ(FilteredCount(AnsiString(" _Notes  ") + c.search + " " + QuotedStr(c.words) + " "), expected) << c.search;
        EXPECT_EQ(FilteredCount(AnsiString(" TextSearch(_Notes,") + QuotedStr(c.words) + ",'Y'," + QuotedStr(c.search) + ") "),
                  expected)
            << c.search;
    }
    // Without a text index the same operators search the column word by word.
    const std::int64_t withoutIndex = demo.RawCount("SELECT count(*) FROM Sites WHERE _Notes LIKE '%finance director%'");
    EXPECT_GT(withoutIndex, 0);
    // Sites._Notes has no text index and a case-sensitive collation. With _CI the capitalised
    // words still match the lower-case notes; without it they match no row.
    EXPECT_EQ(FilteredCount(" _Notes _CI  CONTAINS 'Finance Director' ", "Sites"), withoutIndex);
    EXPECT_EQ(FilteredCount(" _Notes  CONTAINS 'Finance Director' ", "Sites"), 0);
}

TEST_F(PartStatements, GeneratedSelectStatementsRun) {
    const Rows rows = Run({"SELECT", "_Name AS Name,", "Sites._Town AS Town", "FROM Companies",
                           "JOIN Sites AS Sites ON Sites._fkCompanies = Companies._ID", "WHERE", " Sites._Town  = 'London' ",
                           "ORDER BY", "Name ASC"});
    EXPECT_EQ(static_cast<std::int64_t>(rows.size()), demo.RawCount("SELECT count(*) FROM Sites WHERE _Town = 'London'"));
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return CompareText(a[0], b[0]) < 0; }));
    for (const auto& row : rows) EXPECT_EQ(row[1], "London");
    // The alias Name keeps the string field type of _Name.
    EXPECT_EQ(query.FieldByName("Name")->DataType(), ftString);

    // The whole table is 3000 rows in the demonstration data.
    EXPECT_EQ(Run({"SELECT * FROM Companies"}).size(), 3000u);
    EXPECT_EQ(Run({"SELECT", "DISTINCT", "_ID", "FROM Companies", "WHERE", " _Created  < DATE '2003-02-01' "}).size(),
              static_cast<size_t>(demo.RawCount("SELECT count(*) FROM Companies WHERE _Created < '2003-02-01'")));
    // Only the County order is checked, since Status is ascending only within rows of equal
    // County.
    const Rows grouped = Run({"SELECT", "Sites._County AS County,", "_Status AS Status", "FROM Companies",
                              "JOIN Sites AS Sites ON Sites._fkCompanies = Companies._ID", "WHERE",
                              " Sites._Notes _CI  CONTAINS 'trade show' AND  _Notes  CONTAINS ANY 'quotation tender' ",
                              "GROUP BY", "County,", "Status", "ORDER BY", "County DESC,", "Status ASC"});
    EXPECT_FALSE(grouped.empty());
    EXPECT_TRUE(std::is_sorted(grouped.begin(), grouped.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; }));
    // The table name and the title are double-quoted; the field name comes back without the quotes
    // and with its spaces kept.
    const Rows withTitles = Run({"SELECT", "\"Sites\"._Town AS \"Town of site\"", "FROM Companies",
                                 "JOIN Sites AS Sites ON Sites._fkCompanies = Companies._ID", "WHERE", " _ID  = 1 "});
    EXPECT_EQ(query.Fields()[0]->FieldName(), "Town of site");
    EXPECT_FALSE(withTitles.empty());
}

} // namespace
} // namespace vux::test
