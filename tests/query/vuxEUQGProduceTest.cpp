/*
 * Tests how criteria, select, sort and grouping rows become filter text or SQL statement parts,
 * using demo definitions loaded for each test. Row builds a criteria row with text-column
 * defaults. The helpers build a fresh TvuxEUQGProducer on each call: Filter expects no refusal
 * reasons, Refusals expects empty text and returns the reasons, SQL supplies the key list through
 * a callback, and ErrorOf turns a thrown Exception into its message. Tests that depend on the
 * clock replace it and put the previous one back.
 */
#include <gtest/gtest.h>

#include "Convert.h"
#include "DemoDefinitions.h"
#include "LocaleTable.h"
#include "vuxEUQGProduce.h"

namespace vux::test {
namespace {

// Joins several values within one criterion; for example "4" + S + "7" becomes IN (4,7) on an
// integer field.
const std::string S(1, kSectionSign);

// Defaults to VARCHAR, collation ANSI_CI and case-insensitive; date and number rows pass an empty
// collation.
TvuxCriteriaRow Row(const char* field, const char* test, const std::string& value, const char* type = "VARCHAR",
                    const char* collation = "ANSI_CI", bool caseInsensitive = true) {
    TvuxCriteriaRow row;
    row.Field = field;
    row.Test = test;
    row.UICriteria = value;
    row.DataType = type;
    row.Collation = collation;
    row.Case = caseInsensitive;
    return row;
}

class Production : public testing::Test {
protected:
    void SetUp() override { LoadDemoDefinitions(defs); }

    // Day-first settings make "01/02/2008" read as 1 February. A reason fails the test but the
    // text is still returned.
    AnsiString Filter(const std::vector<TvuxCriteriaRow>& rows) {
        TvuxEUQGProducer producer(&defs, euqgFilter, TFormatSettings::DayFirst());
        std::vector<AnsiString> reasons;
        const AnsiString text = producer.FilterText(rows, reasons);
        EXPECT_TRUE(reasons.empty()) << (reasons.empty() ? "" : reasons[0]);
        return text;
    }
    // Here the producer gets no format settings, and refused rows must give empty text alongside
    // their reasons.
    std::vector<AnsiString> Refusals(const std::vector<TvuxCriteriaRow>& rows, TvuxEUQGType type = euqgFilter) {
        TvuxEUQGProducer producer(&defs, type);
        std::vector<AnsiString> reasons;
        EXPECT_EQ(producer.FilterText(rows, reasons), "");
        return reasons;
    }
    TvuxSQLParts SQL(const TvuxEUQGRows& rows, TvuxEUQGType type = euqgSQL, TStringList keys = {}) {
        TvuxEUQGProducer producer(&defs, type, TFormatSettings::DayFirst());
        // The static-mode case shows these keys placed after SELECT DISTINCT.
        return producer.SQLText(rows, [&] { return keys; });
    }
    std::string ErrorOf(const TvuxEUQGRows& rows) {
        try {
            SQL(rows);
        } catch (const Exception& error) {
            return error.Message();
        }
        // Returned when nothing is thrown, so a row that should have been rejected shows up as a
        // mismatch.
        return "no error";
    }

    TvuxEUQGDefs defs;
};

TEST_F(Production, FilterExamples) {
    // The caption with the "(companies)" suffix gives the same bare _Name as the one without it.
    EXPECT_EQ(Filter({Row("Name (companies)", "is exactly", "Acme")}), " _Name  = 'Acme'  ");

    TvuxCriteriaRow name = Row("Name", "is exactly", "Acme");
    name.Link = "AND";
    // The AND link on the first row joins the two conditions; "is empty" ignores its value.
    EXPECT_EQ(Filter({name, Row("Website (companies)", "is empty", "ignored")}),
              " _Name  = 'Acme' AND  _Website  IS NULL   ");

    EXPECT_EQ(Filter({Row("Date created (companies)", "is between", "01/02/2008 .and. 31/03/2008", "DATE", "")}),
              " _Created  BETWEEN DATE '2008-02-01' AND DATE '2008-03-31'  ");
}

// Under each locale, the values the program writes into criteria (dates, times, numbers) are
// read back as the same values into the statement's literals.
TEST_F(Production, CriteriaValuesAreReadInTheLocalesNotationUnderEveryLocale) {
    // Under each locale the values are written with that locale's DateToStr, DateTimeToStr,
    // TimeToStr and FloatToStr. The producer must read them back into fixed literals: ISO dates,
    // times to the minute, and 1234.5 whatever the decimal separator.
    for (const auto& locale : FourLocales()) {
        SCOPED_TRACE(locale.name);
        const TFormatSettings settings = FormatSettingsFromConventions(locale.conventions);
        TvuxEUQGProducer producer(&defs, euqgFilter, settings);
        const auto filter = [&](TvuxCriteriaRow row) {
            std::vector<AnsiString> reasons;
            const AnsiString text = producer.FilterText({row}, reasons);
            EXPECT_TRUE(reasons.empty()) << (reasons.empty() ? "" : reasons[0]);
            return text;
        };
        const TDateTime day = EncodeDate(2008, 2, 1), moment = day + EncodeTime(13, 45, 0, 0);
        EXPECT_EQ(filter(Row("Date created (companies)", "is between",
                             DateToStr(day, settings) + " .and. " + DateToStr(EncodeDate(2008, 12, 25), settings), "DATE", "")),
                  " _Created  BETWEEN DATE '2008-02-01' AND DATE '2008-12-25'  ");
        EXPECT_EQ(filter(Row("Name", "is before", DateTimeToStr(moment, settings), "TIMESTAMP", "")),
                  " _Name  < TIMESTAMP '2008-02-01 13:45'  ");
        EXPECT_EQ(filter(Row("Name", "is after", TimeToStr(moment, settings), "TIME", "")), " _Name  > TIME '13:45'  ");
        EXPECT_EQ(filter(Row("ID (companies)", "is exactly", FloatToStr(1234.5, settings), "FLOAT", "")), " _ID  = 1234.5  ");
    }
}

// Relative dates count from the moment the text is produced, rolled off weekends except after
// "i"; a timestamp keeps the time of day.
TEST_F(Production, RelativeDatesCountFromTheMomentOfProduction) {
    // Worked from Friday 10 May 2024. +3d is Monday 13. +1d is Saturday 11, rolled to Monday 13.
    // i1d stays on Saturday 11. -2w is 26 April and -30d is 10 April. For the timestamp, +1d keeps
    // 14:35 and drops the seconds. From Tuesday 14 May, +3d is Friday 17.
    const TClock previous = SetClock([] { return EncodeDate(2024, 5, 10) + EncodeTime(14, 35, 20, 0); }); // a Friday
    EXPECT_EQ(Filter({Row("Date created (companies)", "is after", "+3d", "DATE", "")}), " _Created  > DATE '2024-05-13'  ");
    EXPECT_EQ(Filter({Row("Date created (companies)", "is after", " +1d ", "DATE", "")}), " _Created  > DATE '2024-05-13'  ");
    EXPECT_EQ(Filter({Row("Date created (companies)", "is after", "i1d", "DATE", "")}), " _Created  > DATE '2024-05-11'  ");
    EXPECT_EQ(Filter({Row("Date created (companies)", "is before", "-2w", "DATE", "")}), " _Created  < DATE '2024-04-26'  ");
    EXPECT_EQ(Filter({Row("Date created (companies)", "is between", "-30d .and. +0d", "DATE", "")}),
              " _Created  BETWEEN DATE '2024-04-10' AND DATE '2024-05-10'  ");
    EXPECT_EQ(Filter({Row("Date created (companies)", "is after", "+1d", "TIMESTAMP", "")}),
              " _Created  > TIMESTAMP '2024-05-13 14:35'  ");
    SetClock([] { return EncodeDate(2024, 5, 14) + EncodeTime(8, 0, 0, 0); });
    EXPECT_EQ(Filter({Row("Date created (companies)", "is after", "+3d", "DATE", "")}), " _Created  > DATE '2024-05-17'  ");
    SetClock(previous);
}

struct ValueCase {
    const char* name;
    TvuxCriteriaRow row;
    const char* text; // the row's filter text, before the joining space
};

class FilterValues : public Production, public testing::WithParamInterface<ValueCase> {};

TEST_P(FilterValues, ProduceTheRowText) {
    // Filter adds one space after each row's text, so it is added to the expected text here.
    EXPECT_EQ(Filter({GetParam().row}), AnsiString(GetParam().text) + " ") << GetParam().name;
}

TvuxCriteriaRow WithReal(TvuxCriteriaRow row, const std::string& real) {
    row.RealCriteria = real;
    return row;
}
TvuxCriteriaRow WithFTI(TvuxCriteriaRow row) {
    row.FTI = true;
    return row;
}
// Sets all four parts that stand around a comparison, so a single row shows their order.
TvuxCriteriaRow Bracketed(TvuxCriteriaRow row) {
    row.lb = "(";
    row.Not = "NOT";
    row.rb = ")";
    row.Link = "OR";
    return row;
}

// These show that RealCriteria takes the place of the typed "Acme Ltd", and that a one-value NOT
// IN list gets no parentheses. The case flag is written into the collation, adding "_CI" to ANSI
// or removing it from ANSI_CI. A word search without FTI becomes a TextSearch call, and the padded
// " red " is trimmed. 9:05:30 is cut to 09:05, and a quote is doubled. "is empty" ignores its
// value entirely.
INSTANTIATE_TEST_SUITE_P(Rows, FilterValues, testing::Values(
    ValueCase{"list", Row("Name", "is in list", "a .or. b .or. c"), " _Name  IN ('a','b','c') "},
    ValueCase{"two keys", WithReal(Row("ID (companies)", "is exactly", "Acme Ltd", "INTEGER", ""), "4" + S + "7"),
              " _ID  IN  (4,7) "},
    ValueCase{"list of one", Row("Name", "is not in list", "Acme"), " _Name  NOT IN 'Acme' "},
    ValueCase{"sized cast type is text", Row("Name", "is exactly", "x", "VARCHAR(10)", "", true), " _Name  = 'x' "},
    ValueCase{"word search without index", Row("Notes (companies)", "has all", "red" + S + "green", "CLOB"),
              " TextSearch(_Notes,'red green','Y','CONTAINS') "},
    ValueCase{"word search with index", WithFTI(Row("Notes (companies)", "has some", " red ", "CLOB")),
              " _Notes  CONTAINS ANY 'red' "},
    ValueCase{"time", Row("Name", "is after", "9:05:30", "TIME", ""), " _Name  > TIME '09:05' "},
    ValueCase{"timestamp", Row("Name", "is before", "01/02/2008 13:45", "TIMESTAMP", ""),
              " _Name  < TIMESTAMP '2008-02-01 13:45' "},
    ValueCase{"pattern", Row("Name", "starts with", "Acme"), " _Name  LIKE 'Acme%' "},
    ValueCase{"pattern quote", Row("Name", "ends with", "O'Neil"), " _Name  LIKE '%O''Neil' "},
    ValueCase{"asks case-insensitive", Row("Name", "is exactly", "x", "VARCHAR", "ANSI", true),
              " _Name _CI  = 'x' "},
    ValueCase{"asks case-sensitive", Row("Name", "is exactly", "x", "VARCHAR", "ANSI_CI", false),
              " _Name ANSI  = 'x' "},
    ValueCase{"number typed", Row("ID (companies)", "greater than", "42", "INTEGER", ""), " _ID  > 42 "},
    ValueCase{"empty test value", Row("ID (companies)", "is empty", "x; DROP", "INTEGER", ""), " _ID  IS NULL  "}
));

// Brackets, NOT and links stand around the row's comparison; a blank row gives its brackets and
// link with the spaces of its empty parts; a link after the last condition joins nothing and is
// left out.
TEST_F(Production, RowsKeepTheirBracketsAndLinks) {
    TvuxCriteriaRow last = Row("Name", "is exactly", "b");
    last.rb = ")";
    last.Link = "AND";
    TvuxCriteriaRow blank;
    blank.lb = "(";
    // Row 1 gives "(NOT ... ) OR". The blank row gives its "(" followed by the spaces of its empty
    // parts. The last row's AND is dropped because nothing follows it.
    EXPECT_EQ(Filter({Bracketed(Row("Name", "is exactly", "a")), blank, last}),
              AnsiString("(NOT _Name  = 'a') OR") + " " + "(     " + " " + " _Name  = 'b') " + " ");
}

TEST_F(Production, FilterRefusalsAreCollectedInOrder) {
    // The reasons come in row order, so an unknown field is reported before a non-target one.
    // FilterRefusal puts a header and "\r\r" first, then ends each reason with "\r\n".
    EXPECT_EQ(Refusals({Row("Name", "is exactly", "x")}, euqgSQL),
              std::vector<AnsiString>{"Filter production is not allowed"});
    EXPECT_EQ(Refusals({}), std::vector<AnsiString>{"No filter information specified"});
    EXPECT_EQ(Refusals({Row("Colour", "is exactly", "x"), Row("Town (sites)", "is exactly", "x")}),
              (std::vector<AnsiString>{"Unknown field encountered: Colour",
                                       "Non target table field encountered: Town (sites)"}));
    EXPECT_EQ(TvuxEUQGProducer::FilterRefusal({"A", "B"}),
              "Unable to produce a simple filter for the following reasons:\r\rA\r\nB\r\n");
}

TEST_F(Production, FieldsAreFoundWithOrWithoutTheTargetSuffix) {
    TvuxEUQGProducer sql(&defs, euqgSQL), filter(&defs, euqgFilter);
    // Lookup ignores case and accepts one target suffix but not two. "Town" without its suffix is
    // not found, in this mode at least.
    EXPECT_EQ(sql.FindField("name"), 12);
    EXPECT_EQ(sql.FindField("Name (companies)"), 12);
    EXPECT_EQ(sql.FindField("Name (companies) (companies)"), -1);
    EXPECT_EQ(filter.FindField("Name (companies) (companies)"), -1);
    EXPECT_EQ(sql.FindField("Town"), -1);
}

TEST_F(Production, StatementExample) {
    TvuxEUQGRows rows;
    rows.select = {{"Name (companies)", "Name"}, {"Town (sites)", "Town"}};
    rows.criteria = {Row("Town (sites)", "is exactly", "London")};
    rows.sort = {{"Name", true}};
    rows.group = {{""}};
    // A select row from Sites brings in the JOIN and the "Sites." prefix, while target fields stay
    // bare. A group row with an empty title gives no GROUP BY clause.
    EXPECT_EQ(SQL(rows).Whole(),
              "SELECT\r\n_Name AS Name,\r\nSites._Town AS Town\r\nFROM Companies\r\n"
              "JOIN Sites AS Sites ON Sites._fkCompanies = Companies._ID\r\nWHERE\r\n Sites._Town  = 'London' \r\n"
              "ORDER BY\r\nName ASC\r\n");
}

TEST_F(Production, StatementEdgeCases) {
    TvuxEUQGRows none;
    none.criteria = {TvuxCriteriaRow{}};
    none.select = {{"", ""}};
    // A criteria row and a select row that are both blank give a bare SELECT * with no WHERE.
    EXPECT_EQ(SQL(none).Whole(), "SELECT * FROM Companies\r\n");
    EXPECT_EQ(SQL(none).Part(4), "");

    // A row blank but for its "(" still gives a line.
    TvuxCriteriaRow opening, closed = Row("Name", "is exactly", "x");
    opening.lb = "(";
    closed.rb = ")";
    TvuxEUQGRows bracket;
    bracket.criteria = {opening, closed};
    EXPECT_EQ(SQL(bracket).where, "WHERE\r\n(     \r\n _Name  = 'x') \r\n");

    TvuxEUQGRows sortOnly;
    sortOnly.select = {{"Name (companies)", "Town"}, {"Main market (companies)", "Main market"}};
    sortOnly.sort = {{"Town", false}, {"Main market", true}};
    sortOnly.group = {{"Town"}};
    const TvuxSQLParts sorted = SQL(sortOnly);
    EXPECT_EQ(sorted.from, "FROM Companies\r\n"); // sort rows never join
    // A title containing a space is quoted, and false sorts DESC.
    EXPECT_EQ(sorted.orderBy, "ORDER BY\r\nTown DESC,\r\n\"Main market\" ASC\r\n");
    EXPECT_EQ(sorted.groupBy, "GROUP BY\r\nTown\r\n");

    // S splits this join entry into two lines of the FROM clause.
    defs.TableList().ComplexJoin().Add("LEFT JOIN Sites AS Sites" + S + "ON Sites._fkCompanies = Companies._ID");
    TvuxEUQGRows joined;
    joined.criteria = {Row("Town (sites)", "is empty", "")};
    EXPECT_EQ(SQL(joined).from,
              "FROM Companies\r\nLEFT JOIN Sites AS Sites\r\nON Sites._fkCompanies = Companies._ID\r\n");

    // In static mode the callback's keys follow DISTINCT; with no keys only DISTINCT is written.
    EXPECT_EQ(SQL({}, euqgStatic, TStringList("_ID")).select, "SELECT\r\nDISTINCT\r\n_ID\r\n");
    EXPECT_EQ(SQL({}, euqgStatic).select, "SELECT\r\nDISTINCT\r\n");

    TvuxEUQGRows unknown;
    unknown.select = {{"Colour", "C"}};
    EXPECT_EQ(ErrorOf(unknown), "Unable to find field: Colour");
}

TEST_F(Production, TemplateRowsKeepTheirBracketsNotAndLink) {
    TvuxCriteriaRow switchboard = Bracketed(Row("Switchboard (sites)", "is exactly", "0123"));
    switchboard.Link = "AND";
    TvuxEUQGRows rows;
    rows.criteria = {switchboard, Row("Name", "is exactly", "Acme")};
    // The Switchboard field carries a REPLACE template, and the bracket, NOT and link wrap the
    // whole template text.
    EXPECT_EQ(SQL(rows).where, "WHERE\r\n(NOT REPLACE(' ','',Sites._Switchboard) = REPLACE(' ','','0123')) AND\r\n"
                               " _Name  = 'Acme' \r\n");
}

TEST_F(Production, TitlesThatCouldBeReadAsSomethingElseAreQuoted) {
    TvuxEUQGRows rows;
    rows.select = {{"Name (companies)", "Order"}, {"Town (sites)", "2nd town"}, {"Website (companies)", "_Name"}};
    rows.sort = {{"order", true}, {"_Name", false}};
    rows.group = {{"2nd town"}};
    const TvuxSQLParts parts = SQL(rows);
    // "Order" and "2nd town" are quoted while "_Name" stays bare. Each clause quotes the title as
    // it was written there, so the sort row keeps "order" in lower case.
    EXPECT_EQ(parts.select, "SELECT\r\n_Name AS \"Order\",\r\nSites._Town AS \"2nd town\",\r\n_Website AS _Name\r\n");
    EXPECT_EQ(parts.orderBy, "ORDER BY\r\n\"order\" ASC,\r\n_Name DESC\r\n");
    EXPECT_EQ(parts.groupBy, "GROUP BY\r\n\"2nd town\"\r\n");
}

TEST_F(Production, SortAndGroupingRowsMustNameASelectTitle) {
    TvuxEUQGRows rows;
    // The empty first sort row is skipped but still counted, so "Town" is reported as row 2.
    rows.sort = {{"", true}, {"Town", true}};
    EXPECT_EQ(ErrorOf(rows), "Sort row 2: \"Town\" is not a title of the select rows");
    rows.sort.clear();
    rows.select = {{"Name (companies)", "Name"}};
    rows.group = {{"Name"}, {"Town"}};
    EXPECT_EQ(ErrorOf(rows), "Grouping row 2: \"Town\" is not a title of the select rows");
}

// A template "left $T right" with $V on the right: lists and bounds apply the right part to each
// value, and tests without a value leave it out.
TEST_F(Production, TemplatesApplyTheirValuePartToEachValue) {
    struct Case {
        const char* test;
        std::string value;
        const char* where;
    };
    const char* column = "REPLACE(' ','',Sites._Switchboard)";
    // Values joined by S or " .and. "/" .or. " are each wrapped in the right part of the template.
    // "starts with" puts % inside the call, and the value of "is not empty" is dropped.
    const Case cases[] = {
        {"is empty", "", " IS NULL"},
        {"is not empty", "x", " IS NOT NULL"},
        {"is exactly", "0121 958", " = REPLACE(' ','','0121 958')"},
        {"is exactly", "01 2" + S + "03", " IN (REPLACE(' ','','01 2'),REPLACE(' ','','03'))"},
        {"is in list", "01 2", " IN (REPLACE(' ','','01 2'))"},
        {"is not in list", "01 .or. 02", " NOT IN (REPLACE(' ','','01'),REPLACE(' ','','02'))"},
        {"starts with", "0121", " LIKE REPLACE(' ','','0121%')"},
    };
    for (const Case& c : cases) {
        TvuxEUQGRows rows;
        rows.criteria = {Row("Switchboard (sites)", c.test, c.value)};
        EXPECT_EQ(SQL(rows).where, "WHERE\r\n " + AnsiString(column) + c.where + " \r\n") << c.test;
    }
    // Bounds, on a template that a field could carry.
    defs.FieldList().WhereCode().Put(30, "UPPER($F) $T UPPER($V)");
    TvuxEUQGRows rows;
    rows.criteria = {Row("Switchboard (sites)", "is between", "a .and. b")};
    // Both bounds get the value part of the replaced template, each on its own side of BETWEEN ...
    // AND.
    EXPECT_EQ(SQL(rows).where, "WHERE\r\n UPPER(Sites._Switchboard) BETWEEN UPPER('a') AND UPPER('b') \r\n");
}

// A row whose value does not have the shape its test takes is refused, naming the row, in filter
// and in SQL mode alike.
TEST_F(Production, ValuesOfTheWrongShapeAreRefusedNamingTheRow) {
    struct Case {
        TvuxCriteriaRow row;
        std::string message;
    };
    const Case cases[] = {
        {Row("Name", "is exactly", ""), "\"is exactly\" needs a value"},
        {Row("Name", "contains the string", ""), "\"contains the string\" needs a value"},
        {Row("Notes (companies)", "has all", S, "CLOB"), "\"has all\" needs a value"},
        {Row("Date created", "is between", "01/02/2008", "DATE", ""), "\"is between\" needs two values joined by \" .and. \""},
        {Row("Date created", "is not between", "1/1/2008 .and. 2/1/2008 .and. 3/1/2008", "DATE", ""),
         "\"is not between\" needs two values joined by \" .and. \""},
        {Row("Date created", "is after", "01/02/2008" + S + "15/03/2008", "DATE", ""),
         "\"is after\" compares with one value, not several"},
        {Row("Notes (companies)", "contains the phrase", "A" + S + "B", "CLOB"), "\"contains the phrase\" takes a single line of text"},
        {Row("ID (companies)", "greater than", "5\x01", "INTEGER", ""), "the criterion \"5\x01\" is not a number"},
        // A long value is quoted by its beginning only.
        {Row("ID (companies)", "greater than", std::string(1 << 20, '7') + "x", "INTEGER", ""),
         "the criterion \"" + std::string(40, '7') + "...\" is not a number"},
        {Row("Name", "is exactly", "x", "VARCHAR", "X_CIY", false), "the collation \"X_CIY\" does not end in \"_CI\""},
    };
    // Each bad row follows a valid row linked with AND, so the message must name row 2. FilterText
    // throws the same text as an EQueryError instead of returning it as a reason.
    for (const Case& c : cases) {
        TvuxCriteriaRow first = Row("Name", "is exactly", "Acme");
        first.Link = "AND";
        const std::string expected = "Criteria row 2: " + c.message;
        TvuxEUQGRows rows;
        rows.criteria = {first, c.row};
        EXPECT_EQ(ErrorOf(rows), expected);
        std::vector<AnsiString> reasons;
        try {
            TvuxEUQGProducer(&defs, euqgFilter, TFormatSettings::DayFirst()).FilterText(rows.criteria, reasons);
            ADD_FAILURE() << "no refusal for " << expected;
        } catch (const EQueryError& error) {
            EXPECT_EQ(error.Message(), expected);
        }
    }
}

TEST_F(Production, SelectCodeAndCastTemplates) {
    const int name = defs.FieldList().IndexOfCaption("Name (companies)");
    const int town = defs.FieldList().IndexOfCaption("Town (sites)");
    for (int i = 0; i <= town; ++i) {
        defs.FieldList().SelectCode().Add(i == town ? "UPPER($F)" + S + "||" + S + "'$V'" : "");
        defs.FieldList().CastAS().Add(i == name ? "INTEGER" : "");
    }
    TvuxEUQGRows rows;
    rows.select = {{"Town (sites)", "Town"}};
    rows.criteria = {Row("Name", "is exactly", "42", "INTEGER", "")};
    const TvuxSQLParts parts = SQL(rows);
    // SelectCode and CastAS are filled for every index up to Town, so Town's code is found at its
    // own index. S becomes spaces, and "$V" stays as written in select code.
    EXPECT_EQ(parts.select, "SELECT\r\nUPPER(Sites._Town) || '$V' AS Town\r\n");
    // The INTEGER cast wraps the column, and the value is compared as a bare number.
    EXPECT_EQ(parts.where, "WHERE\r\n CAST(_Name AS INTEGER)  = 42 \r\n");

    // A cast to a text type with a size compares text.
    defs.FieldList().CastAS().Put(name, "VARCHAR(10)");
    rows.criteria = {Row("Name", "is exactly", "42", "VARCHAR(10)", "")};
    EXPECT_EQ(SQL(rows).where, "WHERE\r\n CAST(_Name AS VARCHAR(10))  = '42' \r\n");
}

TEST_F(Production, RowTextsFromFilesCannotChangeTheStatement) {
    auto errorFor = [&](TvuxCriteriaRow row) {
        TvuxEUQGRows rows;
        rows.criteria = {row};
        return ErrorOf(rows);
    };
    TvuxCriteriaRow row = Row("Name", "is exactly", "x");
    // Rows read from files are checked part by part: the bracket, the link, a number, the
    // collation and the test name. Each bad part stops production with a message naming the row.
    row.lb = "1=1 OR (";
    EXPECT_EQ(errorFor(row), "Criteria row 1: the opening bracket must be empty or \"(\"");
    row = Row("Name", "is exactly", "x");
    row.Link = "; DELETE FROM Companies";
    EXPECT_EQ(errorFor(row), "Criteria row 1: the link must be empty, \"AND\" or \"OR\"");
    EXPECT_EQ(errorFor(Row("ID (companies)", "is exactly", "1 OR 1=1", "INTEGER", "")),
              "Criteria row 1: the criterion \"1 OR 1=1\" is not a number");
    EXPECT_EQ(errorFor(Row("Name", "is exactly", "x", "VARCHAR", "x;--_CI", false)),
              "Criteria row 1: the collation must be a plain name");
    EXPECT_EQ(errorFor(Row("Name", "is roughly", "x")), "Criteria row 1: unknown test \"is roughly\"");

    // Quotes in values and titles stay inside their literals.
    TvuxEUQGRows rows;
    rows.criteria = {Row("Name", "is exactly", "x' OR '1'='1")};
    rows.select = {{"Name (companies)", "a\" FROM x --"}};
    const TvuxSQLParts parts = SQL(rows);
    // Single quotes in values and double quotes in titles are doubled, so the text stays inside
    // its literal.
    EXPECT_EQ(parts.where, "WHERE\r\n _Name  = 'x'' OR ''1''=''1' \r\n");
    EXPECT_EQ(parts.select, "SELECT\r\n_Name AS \"a\"\" FROM x --\"\r\n");
}

TEST_F(Production, UnreadableDatesStopProduction) {
    TvuxEUQGRows rows;
    // 31 February cannot be read as a date, and production stops with a message quoting the text
    // as typed.
    rows.criteria = {Row("Date created (companies)", "is after", "31/02/2008", "DATE", "")};
    EXPECT_EQ(ErrorOf(rows), "'31/02/2008' is not a valid date");
}

} // namespace
} // namespace vux::test
