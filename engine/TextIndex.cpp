/*
 * Handles the CREATE TEXT INDEX statement and the search conditions that use such an index. The
 * tokens are checked against one fixed form and the named table and column against the schema.
 * Then, inside a savepoint, the index is recorded in a catalogue table and built as an FTS5
 * external-content table, which triggers keep in step with the table. TextIndexCondition turns
 * search words into an IN test against that FTS table's rowids.
 */
#include "TextIndex.h"

#include "Exceptions.h"
#include "SqliteStatement.h"

namespace vux {

namespace {

std::vector<TSqlToken> Significant(const std::vector<TSqlToken>& tokens) {
    std::vector<TSqlToken> result;
    for (const TSqlToken& token : tokens)
        if (token.IsSignificant() && !token.IsSymbol(";")) result.push_back(token);
    return result;
}

bool IsName(const TSqlToken& token) { return token.kind == tkWord || token.kind == tkQuoted; }

struct TTextIndexStatement {
    AnsiString name, table, column;
};

TTextIndexStatement ReadStatement(const std::vector<TSqlToken>& tokens) {
    // Exactly nine words are required. The first three are not checked here; IsCreateTextIndex
    // tests them.
    const std::vector<TSqlToken> words = Significant(tokens);
    // CREATE TEXT INDEX name ON table ( column )
    if (words.size() != 9 || !IsName(words[3]) || !words[4].IsWord("ON") || !IsName(words[5]) ||
        !words[6].IsSymbol("(") || !IsName(words[7]) || !words[8].IsSymbol(")"))
        throw EDatabaseError("Syntax error in CREATE TEXT INDEX: expected CREATE TEXT INDEX name ON table (column)");
    return {words[3].Value(), words[5].Value(), words[7].Value()};
}

void CreateCatalogue(sqlite3* db) {
    // IF NOT EXISTS lets the first text index create the catalogue and later ones reuse it. NOCASE
    // makes names compare without regard to case.
    ExecuteSql(db, std::string("CREATE TABLE IF NOT EXISTS main.") + kTextIndexCatalogue +
                       " (Name TEXT PRIMARY KEY COLLATE NOCASE, TableName TEXT NOT NULL COLLATE NOCASE,"
                       " ColumnName TEXT NOT NULL COLLATE NOCASE, SearchTable TEXT NOT NULL)");
}

void Build(sqlite3* db, const TTextIndexStatement& statement, const TSchemaTable& table, const TSchemaColumn& column) {
    CreateCatalogue(db);
    const AnsiString search = "vux_fts_" + statement.name;
    // The catalogue row is written first. Its NOCASE primary key rejects a name that is already
    // catalogued, before anything else is built.
    TSqliteStatement add(db, std::string("INSERT INTO main.") + kTextIndexCatalogue +
                                 " (Name, TableName, ColumnName, SearchTable) VALUES (?1, ?2, ?3, ?4)");
    add.BindText(1, statement.name);
    add.BindText(2, table.name);
    add.BindText(3, column.name);
    add.BindText(4, search);
    add.Run();

    const AnsiString s = SqlIdentifier(search), t = SqlIdentifier(table.name), c = SqlIdentifier(column.name);
    const AnsiString insertNew = "INSERT INTO " + s + " (rowid, " + c + ") VALUES (new.rowid, new." + c + ");";
    // FTS5's 'delete' command needs the old row's values to remove its entry from an
    // external-content index.
    const AnsiString deleteOld =
        "INSERT INTO " + s + " (" + s + ", rowid, " + c + ") VALUES ('delete', old.rowid, old." + c + ");";
    // content= makes FTS5 read the text from the table instead of storing a copy. An update is
    // handled as a delete followed by an insert, and 'rebuild' indexes the rows that already
    // exist.
    const AnsiString statements[] = {
        "CREATE VIRTUAL TABLE main." + s + " USING fts5(" + c + ", content=" + SqlString(table.name) +
            ", content_rowid='rowid', tokenize='unicode61 remove_diacritics 0')",
        "CREATE TRIGGER main." + SqlIdentifier(search + "_ai") + " AFTER INSERT ON " + t + " BEGIN " + insertNew + " END",
        "CREATE TRIGGER main." + SqlIdentifier(search + "_ad") + " AFTER DELETE ON " + t + " BEGIN " + deleteOld + " END",
        "CREATE TRIGGER main." + SqlIdentifier(search + "_au") + " AFTER UPDATE ON " + t + " BEGIN " + deleteOld +
            " " + insertNew + " END",
        "INSERT INTO " + s + " (" + s + ") VALUES ('rebuild')",
    };
    // Each piece goes through ExecuteSql separately, because ExecuteSql accepts only one
    // statement.
    for (const AnsiString& sql : statements) ExecuteSql(db, AnsiToUtf8(sql));
}

} // namespace

bool IsCreateTextIndex(const std::vector<TSqlToken>& tokens) {
    const std::vector<TSqlToken> words = Significant(tokens);
    // Only the leading three words are checked; ReadStatement enforces the full form.
    return words.size() >= 3 && words[0].IsWord("CREATE") && words[1].IsWord("TEXT") && words[2].IsWord("INDEX");
}

void CreateTextIndex(sqlite3* db, const TEngineSchema& schema, const std::vector<TSqlToken>& tokens) {
    const TTextIndexStatement statement = ReadStatement(tokens);
    const TSchemaTable* table = schema.FindTable(statement.table);
    if (!table) throw EDatabaseError("Table " + statement.table + " does not exist");
    const TSchemaColumn* column = table->FindColumn(statement.column);
    if (!column) throw EDatabaseError("Column " + statement.column + " does not exist in table " + table->name);
    if (!column->IsText()) throw EDatabaseError("Column " + column->name + " does not hold text");
    // Index names are compared case-insensitively against every index of every table.
    for (const TSchemaTable& other : schema.Tables())
        for (const TSchemaIndex& index : other.indexes)
            if (SameText(index.name, statement.name)) throw EDatabaseError("Index " + statement.name + " already exists");

    // The savepoint makes the build all-or-nothing. ROLLBACK TO leaves the savepoint open, which
    // is why a RELEASE follows it.
    ExecuteSql(db, "SAVEPOINT vux_text_index");
    try {
        Build(db, statement, *table, *column);
    } catch (...) {
        ExecuteSql(db, "ROLLBACK TO vux_text_index");
        ExecuteSql(db, "RELEASE vux_text_index");
        throw;
    }
    ExecuteSql(db, "RELEASE vux_text_index");
}

AnsiString TextIndexCondition(const TSchemaIndex& index, std::string_view rowReference, std::string_view words,
                              TWordSearch search) {
    const std::vector<AnsiString> wanted = SearchWords(words, true);
    const bool any = Positive(search) == wsContainsAny;
    // With no words the condition is constant. For any-word search it is false (1 = 0), for
    // all-words search it is true, and negation flips each.
    if (wanted.empty()) return (any != IsNegated(search)) ? "(1 = 0)" : "(1 = 1)";
    // Words are letters and digits only, so each can stand in double quotes as it is.
    AnsiString query;
    for (const AnsiString& word : wanted) {
        // For example, words red and car give "red" OR "car" for any-word search and "red" AND
        // "car" otherwise.
        if (!query.empty()) query += any ? " OR " : " AND ";
        query += "\"" + word + "\"";
    }
    const AnsiString table = SqlIdentifier(index.searchTable);
    // A negated search uses NOT IN, so it keeps the rows whose rowid the FTS match does not
    // return.
    return AnsiString(rowReference) + ".rowid" + (IsNegated(search) ? " NOT IN" : " IN") + " (SELECT rowid FROM " +
           table + " WHERE " + table + " MATCH " + SqlString(query) + ")";
}

} // namespace vux
