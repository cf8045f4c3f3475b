#include <gtest/gtest.h>

#include "EngineConnection.h"
#include "EngineFixture.h"
#include "Exceptions.h"
#include "SqlTokens.h"
#include "SqlTranslator.h"

namespace vux::test {
namespace {

// A table with a case-sensitive and a case-insensitive text column, an indexed memo, a date
// and a number.
class Translator : public testing::Test {
protected:
    void SetUp() override {
        connection = std::make_unique<TEngineConnection>(folder.Path() + "/t.db", true);
        connection->Execute("CREATE TABLE T (_ID INTEGER PRIMARY KEY, _Sens VARCHAR(20) COLLATE ANSI,"
                            " _Insens VARCHAR(20) COLLATE ANSI_CI, _Memo CLOB COLLATE ANSI_CI, _D DATE, _N INTEGER)");
        connection->Execute("CREATE TEXT INDEX T_Memo ON T (_Memo)");
    }
    AnsiString Filter(const AnsiString& text) { return connection->TranslateFilter(text, "T"); }
    AnsiString Statement(const AnsiString& text) { return connection->TranslateStatement(text); }

    TTempFolder folder;
    std::unique_ptr<TEngineConnection> connection;
};

struct TGolden {
    const char* in;
    const char* out;
};

TEST_F(Translator, FiltersAreRewrittenOnlyWhereSqliteDiffers) {
    const TGolden cases[] = {
        {" _D  BETWEEN DATE '2008-02-01' AND DATE '2008-03-31' ", " _D  BETWEEN '2008-02-01' AND '2008-03-31' "},
        {"_D = TIME '9:05'", "_D = '09:05:00'"},
        {"_D = TIMESTAMP '2008-02-01 10:30'", "_D = '2008-02-01 10:30:00'"},
        {"CAST(_N AS DATE) = DATE '2008-2-1'", "CAST(_N AS TEXT) = '2008-02-01'"},
        // The collation part, and LIKE following the operand's collation.
        {" _Sens _CI  = 'Acme' ", " _Sens COLLATE NOCASE  = 'Acme' "},
        {" _Insens ANSI  IN ('a','b')", " _Insens COLLATE BINARY  IN ('a','b')"},
        {"_Sens LIKE 'ab%'", "_Sens REGEXP 'ab%'"},
        {"_Insens NOT LIKE 'ab%'", "_Insens NOT LIKE 'ab%'"},
        {"_Sens _CI LIKE 'ab%'", "_Sens COLLATE NOCASE LIKE 'ab%'"},
        {"_Insens ANSI NOT LIKE 'ab%'", "_Insens COLLATE BINARY NOT REGEXP 'ab%'"},
        {"T._Insens LIKE 'ab%'", "T._Insens LIKE 'ab%'"},
        // Functions.
        {"IF(_N > 1, 1, 0) = 1", "IIF(_N > 1, 1, 0) = 1"},
        {"REPLACE(' ','',_Sens) LIKE REPLACE(' ','','%0207 1%')", "replace(_Sens,' ','') REGEXP replace('%0207 1%',' ','')"},
        {"REPLACE('a','b',REPLACE('c','d',_Sens)) = 'x'", "replace(replace(_Sens,'c','d'),'a','b') = 'x'"},
        // Word searches: through the text index, or TextSearch without one.
        {" _Memo  CONTAINS 'red green'",
         " \"T\".rowid IN (SELECT rowid FROM \"vux_fts_T_Memo\" WHERE \"vux_fts_T_Memo\" MATCH '\"red\" AND \"green\"')"},
        {"_Memo DOES NOT CONTAIN ANY 'Red, green!'",
         "\"T\".rowid NOT IN (SELECT rowid FROM \"vux_fts_T_Memo\" WHERE \"vux_fts_T_Memo\" MATCH '\"red\" OR \"green\"')"},
        // Without an index TextSearch reads only the rows that LIKE scans for its words let through.
        {"_Sens _CI CONTAINS ANY 'a b'", "((_Sens LIKE '%a%' OR _Sens LIKE '%b%') AND TextSearch(_Sens, 'a b', 'Y', 'CONTAINS ANY'))"},
        {"_Sens DOES NOT CONTAIN 'a'", "(NOT ((_Sens LIKE '%a%') AND TextSearch(_Sens, 'a', 'N', 'CONTAINS')))"},
        {"_Memo CONTAINS ''", "(1 = 1)"},
        {"TextSearch(T._Sens,'red green','Y','CONTAINS')",
         "((T._Sens LIKE '%red%' AND T._Sens LIKE '%green%') AND TextSearch(T._Sens, 'red green', 'Y', 'CONTAINS'))"},
        {"TextSearch(_Sens,'','y','DOES NOT CONTAIN ANY')", "(NOT TextSearch(_Sens, '', 'Y', 'CONTAINS ANY'))"},
        {"TextSearch(_Sens,_Insens,'Y','CONTAINS')", "TextSearch(_Sens,_Insens,'Y','CONTAINS')"},
        // Literals and quoted identifiers are never read as statement text.
        {"_Sens = 'DATE ''2008-01-01'' _CI = IF( REPLACE(1,2,3) CONTAINS x'",
         "_Sens = 'DATE ''2008-01-01'' _CI = IF( REPLACE(1,2,3) CONTAINS x'"},
        {"\"_Sens\" = 'LIKE' AND \"if\" = 1", "\"_Sens\" = 'LIKE' AND \"if\" = 1"},
        // IN or NOT IN with a single literal is a list of one.
        {" _Insens  IN 'Acme' ", " _Insens  IN ('Acme') "},
        {"_N NOT IN -5 OR _N IN 7", "_N NOT IN (-5) OR _N IN (7)"},
        {"_D IN DATE '2008-01-01'", "_D IN ('2008-01-01')"},
        {"_N IN (SELECT _N FROM T)", "_N IN (SELECT _N FROM T)"},
        // Comparisons of one kind pass; dates may also be compared with ISO text.
        {"_N IN (1, -2) AND _D = '2008-01-01' AND _N = TRUE AND _N = :P AND _Sens = _Insens",
         "_N IN (1, -2) AND _D = '2008-01-01' AND _N = TRUE AND _N = :P AND _Sens = _Insens"},
    };
    for (const TGolden& c : cases) EXPECT_EQ(Filter(c.in), c.out) << c.in;
}

TEST_F(Translator, StatementsResolveColumnsThroughTheirTablesAndAliases) {
    EXPECT_EQ(Statement("SELECT _N FROM T AS X WHERE X._Memo CONTAINS 'a'"),
              "SELECT _N FROM T AS X WHERE X.rowid IN (SELECT rowid FROM \"vux_fts_T_Memo\" WHERE \"vux_fts_T_Memo\" MATCH '\"a\"')");
    EXPECT_EQ(Statement("SELECT * FROM T Y WHERE _Memo CONTAINS 'a'"),
              "SELECT * FROM T Y WHERE \"Y\".rowid IN (SELECT rowid FROM \"vux_fts_T_Memo\" WHERE \"vux_fts_T_Memo\" MATCH '\"a\"')");
    // An inner query's own table comes first for its columns.
    EXPECT_EQ(Statement("SELECT (SELECT 1 FROM T Z WHERE _Sens LIKE 'a%') FROM T WHERE _Sens LIKE 'b%'"),
              "SELECT (SELECT 1 FROM T Z WHERE _Sens REGEXP 'a%') FROM T WHERE _Sens REGEXP 'b%'");
    // GROUP BY and ORDER BY titles name output columns, even where a table has a column so named.
    EXPECT_EQ(Statement("SELECT _Sens AS _Insens, COUNT(*) AS \"n\" FROM T GROUP BY _Insens ORDER BY \"N\" DESC, _Insens"),
              "SELECT _Sens AS _Insens, COUNT(*) AS \"n\" FROM T GROUP BY 1 ORDER BY 2 DESC, 1");
    EXPECT_EQ(Statement("SELECT _Sens AS S FROM T GROUP BY upper(S), _Insens ORDER BY (SELECT S FROM T)"),
              "SELECT _Sens AS S FROM T GROUP BY upper(S), _Insens ORDER BY (SELECT S FROM T)");
    EXPECT_EQ(Statement("CREATE TABLE U (_A VARCHAR(5) COLLATE ANSI_CI, _B CLOB COLLATE \"ANSI\")"),
              "CREATE TABLE U (_A VARCHAR(5) COLLATE NOCASE, _B CLOB COLLATE BINARY)");
}

TEST_F(Translator, AnInsertsColumnListStaysBareWhenItsQueryReadsTheSameTable) {
    // The select reads the target table too, so its _Sens is qualified; the column list is not.
    const AnsiString text = "INSERT INTO T (_ID, _Sens) SELECT _ID + 10, 'Copy of ' || _Sens FROM T";
    EXPECT_EQ(Statement(text), "INSERT INTO T (_ID, _Sens) SELECT \"T\"._ID + 10, 'Copy of ' || \"T\"._Sens FROM T");
    connection->Execute("INSERT INTO T (_ID, _Sens) VALUES (1, 'a')");
    EXPECT_EQ(connection->Execute(text), 1);
}

TEST_F(Translator, UnreadableTextFailsWithTheReason) {
    const TGolden cases[] = {
        {"_D = DATE '2008-13-01'", "Invalid DATE literal '2008-13-01'"},
        {"_D = TIME '25:00'", "Invalid TIME literal '25:00'"},
        {"(_N = 1", "Unbalanced brackets in statement: '(' without ')'"},
        {"_N = 1) OR (1 = 1", "Unbalanced brackets in statement: ')' without '('"},
        {"_Sens = 'abc", "Unterminated string literal in statement"},
        {"_N = 1 /* comment", "Unterminated comment in statement"},
        {"_Memo CONTAINS 5", "CONTAINS must be followed by a string of words"},
        {"'a' DOES NOT CONTAIN 'b'", "DOES NOT CONTAIN must follow a column"},
        {"_N = 1; DELETE FROM T", "A filter must be a single expression: ';' is not allowed"},
        {"_N = 'abc'", "Type mismatch: _N (INTEGER) cannot be compared with 'abc'"},
        {"'abc' <> T._N", "Type mismatch: _N (INTEGER) cannot be compared with 'abc'"},
        {"_Sens _CI > 5", "Type mismatch: _Sens (VARCHAR) cannot be compared with 5"},
        {"_D = 'yesterday'", "Type mismatch: _D (DATE) cannot be compared with 'yesterday'"},
        {"_D NOT BETWEEN DATE '2008-01-01' AND -5", "Type mismatch: _D (DATE) cannot be compared with -5"},
        {"_N IN (1, 2, 'x')", "Type mismatch: _N (INTEGER) cannot be compared with 'x'"},
        {"_N NOT IN 'x'", "Type mismatch: _N (INTEGER) cannot be compared with 'x'"},
        {"_Insens = DATE '2008-01-01'", "Type mismatch: _Insens (VARCHAR) cannot be compared with '2008-01-01'"},
    };
    for (const TGolden& c : cases) {
        try {
            Filter(c.in);
            ADD_FAILURE() << "no error for " << c.in;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(error.Message(), c.out) << c.in;
        }
    }
}

// Every cut of a text, as a user typing it would leave it, translates or fails with a reason.
TEST_F(Translator, TextsCutShortFailOnlyWithAReason) {
    const AnsiString texts[] = {
        "SELECT * FROM T WHERE _N BETWEEN 1 AND 2 AND _Memo DOES NOT CONTAIN ANY 'a' GROUP BY _N ORDER BY _N",
        "_D NOT BETWEEN DATE '2008-01-01' AND DATE '2008-02-01' OR _Sens _CI NOT IN ('a', 'b')",
        "REPLACE(' ','',_Sens) NOT LIKE REPLACE(' ','','%a%') AND CAST(_N AS DATE) >= TIME '10:00'",
    };
    for (const AnsiString& text : texts)
        for (size_t length = 0; length <= text.size(); ++length) {
            const AnsiString cut = text.substr(0, length);
            try {
                Statement(cut);
                Filter(cut);
            } catch (const EDatabaseError&) {
            }
        }
}

// Titles and lists of one as they reach SQLite: the rows they mean.
TEST_F(Translator, TitlesAndListsOfOneMeanWhatTheySay) {
    connection->Execute("INSERT INTO T (_Sens, _Insens) VALUES ('a', 'x'), ('a', 'y'), ('b', 'x')");
    TSqliteStatement grouped = connection->Prepare("SELECT _Sens AS _Insens, COUNT(*) AS C FROM T GROUP BY _Insens ORDER BY _Insens");
    std::vector<std::pair<AnsiString, std::int64_t>> groups;
    while (grouped.Step()) groups.emplace_back(grouped.Text(0), grouped.Int64(1));
    EXPECT_EQ(groups, (std::vector<std::pair<AnsiString, std::int64_t>>{{"a", 2}, {"b", 1}}));
    TSqliteStatement one = connection->Prepare("SELECT COUNT(*) FROM T WHERE _Insens NOT IN 'x'");
    ASSERT_TRUE(one.Step());
    EXPECT_EQ(one.Int64(0), 1);
}

// "=", LIKE and the word searches (through a text index or not) fold A-Z alone, so they find
// the same rows: "émile" is not "Émile".
TEST_F(Translator, CaseInsensitiveComparisonsAgreeOnAccentedLetters) {
    connection->Execute(Utf8ToAnsi("INSERT INTO T (_ID, _Insens, _Memo) VALUES (1, 'Émile Zola Ltd', 'Émile Zola Ltd'),"
                                   " (2, 'émile zola ltd', 'émile zola ltd'), (3, 'émile ZOLA LTD', 'émile ZOLA LTD')"));
    const auto ids = [&](const char* where) {
        TSqliteStatement rows = connection->Prepare(Utf8ToAnsi(std::string("SELECT _ID FROM T WHERE ") + where + " ORDER BY _ID"));
        std::vector<std::int64_t> found;
        while (rows.Step()) found.push_back(rows.Int64(0));
        return found;
    };
    const std::vector<std::int64_t> lowerCaseE{2, 3};
    for (const char* where : {"_Insens = 'émile zola ltd'", "_Insens LIKE 'émile%'", "_Memo CONTAINS 'émile ZOLA'",
                              "_Memo CONTAINS ANY 'émile'", "TextSearch(_Insens, 'émile', 'Y', 'CONTAINS')"})
        EXPECT_EQ(ids(where), lowerCaseE) << where;
    EXPECT_EQ(ids("_Memo DOES NOT CONTAIN ANY 'émile'"), std::vector<std::int64_t>{1});
    EXPECT_EQ(ids("_Memo CONTAINS 'ZOLA'"), (std::vector<std::int64_t>{1, 2, 3}));
}

// A word search without a text index finds, with or without NOT, the rows TextSearch finds alone.
TEST_F(Translator, ScannedWordSearchesFindWhatTextSearchFinds) {
    const char* texts[] = {"Red, green and blue.", "redgreen", "GREEN red", "", nullptr, "a red herring"};
    for (std::int64_t id = 0; id < 6; ++id) {
        TSqliteStatement insert = connection->Prepare("INSERT INTO T (_ID, _Sens) VALUES (:ID, :S)");
        insert.BindInt64(1, id);
        if (texts[id]) insert.BindText(2, texts[id]);
        insert.Run();
    }
    for (const char* search : {"CONTAINS", "CONTAINS ANY", "DOES NOT CONTAIN", "DOES NOT CONTAIN ANY"})
        for (const char* flag : {"Y", "N"})
            for (const char* negation : {"", "NOT "}) {
                const AnsiString condition =
                    negation + AnsiString("TextSearch(_Sens,'red green','") + flag + "','" + search + "')";
                TSqliteStatement translated = connection->Prepare("SELECT _ID FROM T WHERE " + condition + " ORDER BY _ID");
                TSqliteStatement plain(connection->Handle(), "SELECT _ID FROM T WHERE " + condition + " ORDER BY _ID");
                std::vector<std::int64_t> found, expected;
                while (translated.Step()) found.push_back(translated.Int64(0));
                while (plain.Step()) expected.push_back(plain.Int64(0));
                EXPECT_EQ(found, expected) << condition;
            }
}

TEST(SqlTokens, KeepTheirTextAndReadQuotedValues) {
    const std::vector<TSqlToken> tokens = TokenizeSql("SELECT \"a \"\"b\"\" c\", 'it''s' FROM x -- note\n:Param");
    std::vector<TSqlTokenKind> kinds;
    AnsiString text;
    for (const TSqlToken& token : tokens) {
        if (token.IsSignificant()) kinds.push_back(token.kind);
        text += token.text;
    }
    EXPECT_EQ(text, "SELECT \"a \"\"b\"\" c\", 'it''s' FROM x -- note\n:Param");
    EXPECT_EQ(kinds, (std::vector<TSqlTokenKind>{tkWord, tkQuoted, tkSymbol, tkString, tkWord, tkWord, tkParam}));
    EXPECT_EQ(tokens[2].Value(), "a \"b\" c");
    EXPECT_EQ(tokens[5].Value(), "it's");
}

} // namespace
} // namespace vux::test
