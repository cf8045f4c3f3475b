// The engine's filters and statements, as the query generator writes them, run on the SQLite
// demonstration file and on the same demonstration built on the server: both give the same rows.
#include "BothBackends.h"
#include "PgInformationSchema.h"

namespace vux::test {
namespace {

// One filter case: the WHERE text, whether it must select some rows but not all of them, and the
// table it filters, Companies unless given.
struct TCase {
    const char* text;
    bool someRows = true; // the case is worth its place only when the rows are neither none nor all
    const char* table = "Companies";
};

// Filters of the companies table as the generator writes them: typed literals, collation parts,
// lists, patterns, word searches through the text index and without one, functions.
const TCase kFilters[] = {
    {" _Created  BETWEEN DATE '2008-02-01' AND DATE '2009-03-31'  "},
    {" _Created  > DATE '2009-5-13'  "},
    {" _Created  NOT IN DATE '2008-06-15' ", false},
    {" CAST(_Created AS DATE) <= '2009-01-01' "},
    {" _LastContact  < TIMESTAMP '2009-06-01 10:30' "},
    {" _ID  IN  (4,7) "},
    {" _ID _CI  > 200 AND _Created ANSI  IS NOT NULL "},
    {" _ID  NOT IN 4 "},
    {" _ID BETWEEN 10 AND 20 OR _ID > 290 "},
    {" _Active  = 1 ", false},
    {" _Active  = FALSE OR _ID < 3 "},
    {" _Name  LIKE 'a%' "},
    {" _Name  LIKE 'A%' "},
    {" _Name ANSI  LIKE 'a%' ", false},
    {" _Name ANSI  NOT LIKE 'A%' "},
    {" _Name  LIKE '%O''Neil' ", false},
    {" _Name  LIKE '%\\%' OR 'a\\b' LIKE 'a\\b' ", false},
    {" _Name  LIKE '%_td' "},
    {" _Status  = 'Active' "},
    {" _Status _CI  = 'ACTIVE' "},
    {" _Status  = 'ACTIVE' ", false},
    {" _Status  IN 'Active' "},
    {" _Status  NOT IN ('Active','Dormant') "},
    {" _Status _CI  IN ('active','dormant') "},
    {" _Website ANSI_CI  LIKE 'WWW.%' "},
    {" _Website  LIKE 'WWW.%' ", false},
    {" _Website  > 'www.m' "},
    {" _eMailDomain  LIKE '%health%.co.uk' "},
    {" _Notes  IS NULL "},
    {" _Notes  CONTAINS 'quotation' "},
    {" _Notes  CONTAINS 'finance director' "},
    {" _Notes  CONTAINS ANY 'quotation acoustics' "},
    {" _Notes  DOES NOT CONTAIN 'finance director' "},
    {" _Notes  DOES NOT CONTAIN ANY 'quotation acoustics' "},
    {" _Notes ANSI  CONTAINS 'Quotation' ", false},
    {" _Notes  CONTAINS 'QUOTATION' "},
    {" _Notes  CONTAINS '' ", false},
    {" _Notes  CONTAINS ANY '' ", false},
    {" TextSearch(_Notes,'finance director','Y','CONTAINS') "},
    {" TextSearch(_Website,'www co','Y','CONTAINS ANY') "},
    {" TextSearch(_Website,'WWW','N','CONTAINS') ", false},
    {" TextSearch(_Name,'ltd','Y','DOES NOT CONTAIN') "},
    {" _Name  CONTAINS 'LTD' "},
    {" _Products  CONTAINS ANY 'Software Lighting' "},
    {" REPLACE(' ','',_Name)  LIKE REPLACE(' ','','A b%') "},
    {" IF(_ID > 150, 1, 0) = 1 "},
    {" \"_Name\" LIKE 'B%' AND \"Companies\".\"_ID\" < 200 "},
    {"( _Name  LIKE 'a%' ) AND\r\n NOT ( _Status  = 'Active' OR _Created  IS NULL ) "},
    {"( _fkMarkets  IS NULL OR  _CreditLimit  > 40000) AND NOT  _Status  = 'Closed' "},
    {" _Active  <> True "},
    {" _Website _CI  LIKE 'WWW.H%' "},
    {" _Created  >= DATE '2008-06-01' AND  _ModDate  < DATE '2011-01-01' "},
    {" _Notes  DOES NOT CONTAIN ANY 'PRINTERS scanners' "},
    {" _Notes  DOES NOT CONTAIN 'christmas closure' "},
    {" _OpensAt  = TIME '09:00' ", true, "Sites"},
    {" _OpensAt  BETWEEN TIME '08:15' AND TIME '08:45' ", true, "Sites"},
    {"REPLACE(' ','',_Switchboard) LIKE REPLACE(' ','','%0113 49%')", false, "Sites"},
    {" _Notes _CI  CONTAINS 'Finance Director' ", true, "Sites"},
    {" _Notes  CONTAINS 'Finance Director' ", false, "Sites"},
    {" _Notes  CONTAINS ANY 'finance printers' ", true, "Sites"},
};

TEST_F(BothBackends, FiltersFindTheSameRows) {
    for (const TCase& c : kFilters) {
        // The whole table is read for each case, because cases can filter different tables and the
        // size check below compares against that table's row count.
        const TRows all = Sqlite(AnsiString("SELECT _ID FROM ") + c.table, false);
        const AnsiString statement = AnsiString("SELECT _ID FROM ") + c.table + " WHERE " + c.text;
        try {
            const TRows expected = Sqlite(statement, false);
            // On a mismatch, both translations are printed, so it is plain which dialect went
            // astray.
            EXPECT_EQ(Server(statement, false), expected) << c.text << "\n on SQLite: " << sqlite->TranslateStatement(statement)
                << "\n on the server: " << ServerText(statement);
            if (c.someRows) {
                // For example, a filter that finds 0 rows, or every row of the table, fails here
                // even when both backends agree, because such a case proves nothing about the
                // filter.
                EXPECT_TRUE(!expected.empty() && expected.size() < all.size()) << c.text << ": " << expected.size();
            }
        } catch (const Exception& error) {
            ADD_FAILURE() << c.text << ": " << error.Message() << "\n on SQLite: " << sqlite->TranslateStatement(statement)
                << "\n on the server: " << ServerText(statement);
        }
    }
}

struct TStatementCase {
    const char* text;
    bool ordered; // the statement's order is the rows' order
};

// Statements as the generator writes them: joins, titles, grouping and sorting on titles, a
// column both tables have, functions.
const TStatementCase kStatements[] = {
    {"SELECT\r\n_Name AS Name,\r\nSites._Town AS Town\r\nFROM Companies\r\nJOIN Sites AS Sites ON Sites._fkCompanies = "
     "Companies._ID\r\nWHERE\r\n Sites._Town  LIKE 'L%' \r\n", false},
    {"SELECT Sites._Town AS Town, COUNT(*) AS \"Companies\" FROM Companies JOIN Sites AS Sites ON Sites._fkCompanies = "
     "Companies._ID GROUP BY Town ORDER BY \"Companies\" DESC, Town", true},
    {"SELECT _Name AS \"Order\", Sites._Town AS \"2nd town\", _Website AS _Name FROM Companies JOIN Sites AS Sites ON "
     "Sites._fkCompanies = Companies._ID ORDER BY _Name, 2, 1", true},
    {"SELECT DISTINCT _Status FROM Companies ORDER BY _Status", true},
    {"SELECT _ID, _Notes FROM Companies JOIN Sites AS Sites ON Sites._fkCompanies = Companies._ID WHERE _Notes "
     "CONTAINS 'quotation'", false},
    {"SELECT Sites._Town, Sites._Switchboard FROM Companies JOIN Sites AS Sites ON Sites._fkCompanies = Companies._ID "
     "WHERE\r\n(NOT REPLACE(' ','',Sites._Switchboard) = REPLACE(' ','','0123')) AND\r\n _Created  >= DATE '2008-06-01' ", false},
    {"SELECT IF(_Active, 'yes', 'no') AS A, COUNT(*) AS N FROM Companies GROUP BY A ORDER BY A", true},
    {"SELECT _Created, _LastContact FROM Companies WHERE _ID IN (SELECT _fkCompanies FROM Sites WHERE _Town _CI = 'LONDON')", false},
    {"SELECT c._Name FROM Companies c WHERE c._Status ANSI_CI IN 'ACTIVE' AND c._Notes DOES NOT CONTAIN ANY 'quotation'", false},
    // Lookup statements of the demonstration.
    {"SELECT\r\nDISTINCT _fkCompanies_Parent,\r\n(SELECT _Name FROM Companies X WHERE X._ID = Companies._fkCompanies_Parent)\r\n"
     "FROM Companies \r\nWHERE \r\n_fkCompanies_Parent IS NOT NULL\r\nORDER BY _fkCompanies_Parent", true},
    {"SELECT _Band, _Staff FROM SandT WHERE _Staff IS NOT NULL", false},
    {"SELECT DISTINCT _Source FROM Companies WHERE _Source IS NOT NULL ORDER BY _Source", true},
    {"SELECT DISTINCT _YearEnd FROM Companies ORDER BY _YearEnd DESC", true},
    {"SELECT DISTINCT _County FROM Sites WHERE _County IS NOT NULL ORDER BY _County", true},
    {"SELECT * FROM STDCodes", false},
    {"SELECT _ID,_MktDesc\r\nFROM Markets", false},
    {"SELECT * \r\nFROM OrgType\r\nWHERE _ID > 3", false},
    {"SELECT\r\nSites._County AS County,\r\n_Status AS Status\r\nFROM Companies\r\nJOIN Sites AS Sites ON "
     "Sites._fkCompanies = Companies._ID\r\nGROUP BY County, Status\r\nORDER BY County, Status DESC", true},
    {"SELECT\r\n\"Sites\"._Town AS \"Town of site\"\r\nFROM Companies\r\nJOIN Sites AS \"Sites\" ON "
     "\"Sites\"._fkCompanies = Companies._ID\r\nWHERE _Name _CI LIKE 'a%'", false},
};

TEST_F(BothBackends, StatementsGiveTheSameRowsAndTitles) {
    for (const TStatementCase& c : kStatements) {
        try {
            AnsiString expectedTitles, titles;
            // The ordered flag is passed unchanged to both runs, and both collect the column
            // titles.
            const TRows expected = Sqlite(c.text, c.ordered, &expectedTitles);
            EXPECT_FALSE(expected.empty()) << c.text;
            EXPECT_EQ(Server(c.text, c.ordered, &titles), expected) << c.text << "\n on SQLite: " << sqlite->TranslateStatement(c.text)
                << "\n on the server: " << ServerText(c.text);
            // Columns keep their names and titles; an untitled expression is named by each
            // database its own way.
            if (AnsiString(c.text).find(" AS ") != AnsiString::npos) {
                // Titles are compared with SameText here. The exact case is checked separately
                // below, on a single statement.
                EXPECT_TRUE(SameText(titles, expectedTitles)) << titles << " / " << expectedTitles;
            }
        } catch (const Exception& error) {
            ADD_FAILURE() << c.text << ": " << error.Message() << "\n on SQLite: " << sqlite->TranslateStatement(c.text)
                << "\n on the server: " << ServerText(c.text);
        }
    }
    // Output titles keep the case they were given.
    AnsiString titles;
    // Statement 2 titles a column "Order", which is a keyword, titles another "2nd town", which
    // starts with a digit, and uses _Name as the title of _Website. All three must come back as
    // written, joined by '|' with a trailing '|'.
    Server(kStatements[2].text, true, &titles);
    EXPECT_EQ(titles, "Order|2nd town|_Name|");
}

// What the translator reads of a column: its type, length, collation, whether the database
// numbers it, and its place. A GUID column is VARCHAR(38) on the server.
AnsiString ColumnText(const TSchemaColumn& column) {
    // A GUID column is read as VARCHAR(38) ANSI on both sides, and names are lower-cased, so each
    // backend's catalogue compares as the server stores it. For example, a GUID column in place 3
    // gives a text ending "VARCHAR(38) ANSI <identity> ordinal 3".
    const bool guid = column.type == "GUID";
    return LowerCase(column.name) + " " + (guid ? "VARCHAR" : column.type) + "(" + std::to_string(guid ? 38 : column.length) +
           ") " + (guid ? "ANSI" : column.collation) + " " + column.identity + " ordinal " + std::to_string(column.ordinal);
}

// The indexes of a table by type and columns, in order of their texts.
std::vector<AnsiString> IndexTexts(const TSchemaTable& table) {
    std::vector<AnsiString> texts;
    for (const TSchemaIndex& index : table.indexes) {
        // Only a primary key carries its name into the text; any other index is known by its type
        // and columns alone. For example, a primary key X on _ID reads "Primary Key x: _id".
        AnsiString text = index.type + (index.type == "Primary Key" ? " " + LowerCase(index.name) : AnsiString()) + ":";
        for (const AnsiString& column : index.columns) text += " " + LowerCase(column);
        texts.push_back(text);
    }
    // Sorting makes the comparison independent of the order in which each catalogue lists its
    // indexes.
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST_F(BothBackends, ServerSchemaReadsAsTheSqliteSchema) {
    // The loop runs over the SQLite tables only, so extra tables on the server are allowed; each
    // SQLite table must exist there with the same columns in the same places.
    for (const TSchemaTable& table : sqlite->Schema().Tables()) {
        const TSchemaTable* serverTable = schema.FindTable(table.name);
        ASSERT_NE(serverTable, nullptr) << table.name;
        ASSERT_EQ(serverTable->columns.size(), table.columns.size()) << table.name;
        for (size_t i = 0; i < table.columns.size(); ++i) {
            EXPECT_EQ(ColumnText(serverTable->columns[i]), ColumnText(table.columns[i])) << table.name;
            // SQLite lets a key column be null in its catalogue; the server does not.
            if (!table.columns[i].nullable) {
                EXPECT_FALSE(serverTable->columns[i].nullable) << table.name;
            }
        }
        EXPECT_EQ(IndexTexts(*serverTable), IndexTexts(table)) << table.name;
    }
}

TEST_F(BothBackends, ValuesStayLiteralsAndTextIndexesAreFound) {
    const TSchemaTable* companies = schema.FindTable("Companies");
    ASSERT_NE(companies, nullptr);
    // _Notes has a text index and _Name has none, so word searches on _Name must take the path
    // without an index.
    EXPECT_NE(companies->FindTextIndex("_Notes"), nullptr);
    EXPECT_EQ(companies->FindTextIndex("_Name"), nullptr);
    EXPECT_TRUE(companies->FindColumn("_Name")->CaseInsensitive());
    EXPECT_FALSE(companies->FindColumn("_Status")->CaseInsensitive());

    // Quotes, backslashes and words of the search syntax are values, never statement text.
    for (const char* value : {"x' OR '1'='1", "x\\' OR 1=1 --", "a | b & !c", "quotation'); DROP TABLE Companies; --"}) {
        // SqlString turns each hostile text into one literal. That literal goes through equality,
        // LIKE and both word searches, on the indexed and the unindexed column.
        const AnsiString literal = SqlString(value);
        for (const AnsiString& filter : {"_Name = " + literal, "_Name LIKE " + literal, "_Notes CONTAINS ANY " + literal,
                                         "_Website CONTAINS " + literal}) {
            const AnsiString statement = "SELECT _ID FROM Companies WHERE " + filter;
            EXPECT_EQ(Server(statement, false), Sqlite(statement, false)) << ServerText(statement);
        }
    }
    // The full count after the loop shows that the DROP TABLE inside a value never ran.
    EXPECT_EQ(server->Execute("SELECT count(*) FROM Companies").Int64(0, 0), kCompanies);
}

TEST_F(BothBackends, QuotedNamesFindTablesAndColumnsWhateverTheirCase) {
    const char* rows = "INSERT INTO \"Visits Log\" VALUES (1, '2020-01-01', 'Ann'), (2, '2021-05-01', 'bob'), (3, NULL, 'Cy')";
    sqlite->Execute("CREATE TABLE \"Visits Log\" (_ID INTEGER PRIMARY KEY, \"Visit Day\" DATE, \"Who\" VARCHAR(20) COLLATE ANSI)");
    sqlite->Execute(rows);
    // The server table uses collation "C" where the SQLite table uses ANSI, so _CI has to come
    // from the translator, not from the column.
    server->Execute("CREATE TABLE \"Visits Log\" (_ID INTEGER PRIMARY KEY, \"Visit Day\" DATE, \"Who\" VARCHAR(20) COLLATE \"C\")");
    server->Execute(rows);
    // The schema is read again so the translator knows the new table and its columns.
    schema = ReadPgSchema(*server);
    const AnsiString statement = "SELECT \"who\" AS Visitor FROM \"visits log\" V WHERE V.\"VISIT DAY\" > DATE '2020-06-01'"
                                 " OR \"Who\" _CI = 'CY' ORDER BY \"Visit Day\" DESC";
    AnsiString expectedTitles, titles;
    const TRows expected = Sqlite(statement, true, &expectedTitles);
    // Ann's day, 2020-01-01, is before the cutoff. Bob's day is after it. Cy matches only through
    // _CI, and his NULL day sorts last under DESC, so the server must place that NULL as SQLite
    // does.
    EXPECT_EQ(expected, (TRows{"bob|", "Cy|"}));
    EXPECT_EQ(Server(statement, true, &titles), expected) << ServerText(statement);
    EXPECT_EQ(titles, expectedTitles);
}

TEST_F(BothBackends, WordSearchesOnAnIndexedColumnReadTheTextIndex) {
    // With sequential scans switched off, the planner takes an index whenever the translated
    // condition can use one, so a plan without the index means the text cannot read it.
    server->Execute("SET enable_seqscan = off");
    for (const char* filter : {"_Notes CONTAINS 'quotation'", "_Notes CONTAINS ANY 'quotation acoustics'",
                               "_Notes ANSI CONTAINS 'Quotation'"}) {
        const TPgResult plan = server->Execute("EXPLAIN " + ServerText(AnsiString("SELECT _ID FROM Companies WHERE ") + filter));
        AnsiString planText;
        for (int row = 0; row < plan.RowCount(); ++row) planText += plan.Text(row, 0) + "\n";
        // The substring also matches inside "Bitmap Index Scan on", as well as on its own.
        EXPECT_NE(planText.find("Index Scan on companies_notes"), AnsiString::npos) << filter << "\n" << planText;
    }
}

TEST_F(BothBackends, IndexedWordsAreTheEngineWordsInsideAddressesNumbersAndHyphens) {
    const char* update = "UPDATE Companies SET _Notes = 'Write to Sales@Acme.com: 3.5 inch e-mail scanners' WHERE _ID = 5";
    sqlite->Execute(update);
    server->Execute(update);
    // "com" sits inside an email address, "5" and "inch" come from "3.5 inch", and "mail" and "e"
    // come from "e-mail". Each must be found as its own word, and case counts only under ANSI.
    for (const char* filter : {"_Notes CONTAINS 'com'", "_Notes CONTAINS 'acme 5 inch'", "_Notes CONTAINS 'MAIL e'",
                               "_Notes CONTAINS ANY 'sales nothing'", "_Notes DOES NOT CONTAIN 'com 3'",
                               "_Notes ANSI CONTAINS 'Acme com'"}) {
        const AnsiString statement = AnsiString("SELECT _ID FROM Companies WHERE ") + filter;
        const TRows expected = Sqlite(statement, false);
        EXPECT_EQ(Server(statement, false), expected) << filter << "\n on the server: " << ServerText(statement);
        // A positive filter must find row 5 exactly once (the comparison's true is 1). The one
        // filter holding NOT must leave row 5 out (false is 0). Row 5 holds both "com" and "3", so
        // DOES NOT CONTAIN excludes it.
        EXPECT_EQ(std::count(expected.begin(), expected.end(), "5|"), AnsiString(filter).find("NOT") == AnsiString::npos)
            << filter;
    }
}

// The information schema inquiries of the generator and the lookups give the same answers on both,
// names compared without regard to case (the server keeps them in lower case).
TEST_F(BothBackends, InformationInquiriesGiveTheSameAnswers) {
    // The information tables are written on the server from the schema read at set-up, so the
    // inquiries below have something to read there.
    WritePgInformationSchema(*server, schema);
    std::vector<AnsiString> inquiries;
    for (const char* column : {"Companies._Name", "Companies._Website", "Companies._Notes", "Sites._Notes", "Companies._Created",
                               "Companies._ID", "Companies._Active", "Companies._LastContact", "Sites._OpensAt",
                               "companies._name", "Companies._NoSuchColumn"}) {
        // Each entry is split at its first dot into table and column. The lower-case entry checks
        // that lookups ignore case, and the missing column checks the empty answer.
        const AnsiString text = column, table = text.substr(0, text.find('.')), name = text.substr(text.find('.') + 1);
        inquiries.push_back("SELECT Type, Collation\r\nFROM Information.TableColumns\r\nWHERE\r\nTableName = " +
                            QuotedStr(table) + "\r\nAND\r\nName = " + QuotedStr(name));
        inquiries.push_back("SELECT C.ColumnName\r\nFROM\r\nInformation.IndexColumns C\r\nJOIN Information.Indexes I on "
                            "C.TableName = I.TableName and C.IndexName = I.Name\r\nWHERE\r\nC.TableName = " + QuotedStr(table) +
                            "\r\nAND\r\nC.ColumnName = " + QuotedStr(name) + "\r\nAND\r\nI.Type = 'Text Index'");
        inquiries.push_back("SELECT Name,\r\nIF((Generated IS NULL)AND(Computed IS NULL)AND((DefaultExpr IS NULL)OR(Type='Boolean'))"
                            "AND(Identity IS NULL),1,0) AS AddOK\r\nFROM Information.TableColumns\r\nWHERE TableName = " +
                            QuotedStr(table) + "\r\nAND\r\nName = " + QuotedStr(name));
    }
    // Primary key columns are asked for in their ordinal order, for a table with a key, for
    // another table, and for a table that does not exist.
    for (const char* table : {"Companies", "STDCodes", "NoSuchTable"})
        inquiries.push_back("SELECT  IC.ColumnName\r\nFROM\r\nInformation.Indexcolumns IC\r\nJOIN Information.Indexes I ON "
                            "(I.Name = IC.IndexName) AND (I.TableName = IC.TableName)\r\nWHERE\r\nI.TableName = " +
                            QuotedStr(table) + "\r\nAND\r\nI.Type = 'Primary Key'\r\nORDER BY IC.OrdinalPos");
    // The rows are taken by value and returned lower-cased, because the server keeps names in
    // lower case.
    const auto lower = [](TRows rows) {
        for (AnsiString& row : rows) row = LowerCase(row);
        return rows;
    };
    for (const AnsiString& inquiry : inquiries) {
        // Each inquiry must be recognised as reading the information tables, not as ordinary table
        // access.
        EXPECT_TRUE(TSqlTranslator(schema, PgDialect()).Statement(inquiry).readsInformation);
        EXPECT_EQ(lower(Server(inquiry, true)), lower(Sqlite(inquiry, true))) << inquiry << "\n on the server: " << ServerText(inquiry);
    }
    // The exact answer for Companies._Name shows that the server gives type and collation in the
    // engine's own spelling.
    EXPECT_EQ(Server(inquiries[0], true), (TRows{"VARCHAR|ANSI_CI|"}));
}

TEST_F(BothBackends, ParametersAreNumberedOnceEachAndBoundInTheirOrder) {
    const AnsiString statement = "SELECT _ID FROM Companies WHERE _Name LIKE :Pattern OR (_ID > :Low AND _ID < :Low + ?)";
    const TSqlTranslation translation = TSqlTranslator(schema, PgDialect()).Statement(statement);
    // :Low appears twice but is numbered once, and the bare ? takes the next number with an empty
    // name, so the server's $1, $2 and $3 are Pattern, Low and the unnamed value.
    ASSERT_EQ(translation.parameters, (std::vector<AnsiString>{"Pattern", "Low", ""}));

    TSqliteStatement rows = sqlite->Prepare(statement);
    rows.BindText(rows.ParameterIndex("Pattern"), "Acme%");
    rows.BindInt64(rows.ParameterIndex("Low"), 100);
    // SQLite also gives the repeated :Low a single index, so the bare ? is parameter 3 there as
    // well.
    rows.BindInt64(3, 4);
    TRows expected;
    while (rows.Step()) expected.push_back(rows.Text(0) + "|");
    // The values are bound in the order of the translation's parameter list: "Acme%", then 100,
    // then 4.
    const TPgResult found = server->Execute(translation.text, TPgParams().Text("Acme%").Int64(100).Int64(4));
    TRows actual;
    for (int row = 0; row < found.RowCount(); ++row) actual.push_back(found.Text(row, 0) + "|");
    // The statement has no ORDER BY, so both lists are sorted before they are compared.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    // More than three rows makes sure the comparison is not between two empty or nearly empty
    // answers.
    EXPECT_GT(expected.size(), 3u);
    EXPECT_EQ(actual, expected);
}

} // namespace
} // namespace vux::test
