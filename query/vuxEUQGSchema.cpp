/*
 * Builds catalogue queries about a field's column and the target's key, and turns their result
 * rows, fetched through the caller's run callback, into what criteria and static statements need.
 * InquireColumn works out a field's data type, collation and text-index flag, running at most two
 * queries, while InquirePrimaryKey lists the key columns in index order. Table and column names
 * enter the queries only through QuotedStr.
 */
#include "vuxEUQGSchema.h"

#include "vuxEUQGRows.h"
#include "vuxEUQGTests.h"

namespace vux {

namespace {
TStringList Lines(std::initializer_list<AnsiString> lines) {
    TStringList list;
    for (const AnsiString& line : lines) list.Add(line);
    return list;
}

} // namespace

// The result's first cell is read as the type and its second as the collation by InquireColumn.
TStringList ColumnTypeStatement(const AnsiString& table, const AnsiString& column) {
    return Lines({"SELECT Type, Collation", "FROM Information.TableColumns", "WHERE", "TableName = " + QuotedStr(table),
                  "AND", "Name = " + QuotedStr(column)});
}

TStringList TextIndexStatement(const AnsiString& table, const AnsiString& column) {
    return Lines({"SELECT C.ColumnName", "FROM", "Information.IndexColumns C",
                  "JOIN Information.Indexes I on C.TableName = I.TableName and C.IndexName = I.Name", "WHERE",
                  "C.TableName = " + QuotedStr(table), "AND", "C.ColumnName = " + QuotedStr(column), "AND",
                  "I.Type = " + QuotedStr("Text Index")});
}

TStringList PrimaryKeyStatement(const AnsiString& target) {
    return Lines({"SELECT  IC.ColumnName", "FROM", "Information.Indexcolumns IC",
                  "JOIN Information.Indexes I ON (I.Name = IC.IndexName) AND (I.TableName = IC.TableName)", "WHERE",
                  "I.TableName = " + QuotedStr(target), "AND", "I.Type = " + QuotedStr("Primary Key"),
                  "ORDER BY IC.OrdinalPos"});
}

TvuxColumnInfo InquireColumn(const TvuxEUQGDefs& defs, int field, const TvuxRunInquiry& run) {
    TvuxColumnInfo info;
    // This type stays when field is negative or when the field's table is neither the target nor a
    // listed joined table.
    info.DataType = "VarChar";
    if (field >= 0) {
        const TFieldData& fields = defs.FieldList();
        const AnsiString& tac = fields.TAC()[field];
        const AnsiString castAs = EntryOf(fields.CastAS(), field);
        // A cast type decides alone and no query runs; a virtual field, marked by "$" in its TAC,
        // has no column to ask about and takes its editor's type.
        if (!castAs.empty()) {
            info.DataType = castAs;
        } else if (tac.find('$') != AnsiString::npos) {
            info.DataType = EditorKindDataType(EditorKindIndex(EntryOf(fields.Editor(), field)));
        } else {
            const AnsiString tablePart = TacTable(tac);
            const AnsiString column = TacColumn(tac);
            const bool isTarget = UpperCase(tablePart) == UpperCase(defs.Target());
            // A joined table is named in the TAC by its caption, so the stored table name is
            // looked up for the query.
            const int joined = isTarget ? -1 : defs.TableList().IndexOfCaption(tablePart);
            if (isTarget || joined >= 0) {
                const AnsiString table = isTarget ? tablePart : EntryOf(defs.TableList().Table(), joined);
                const auto types = run(ColumnTypeStatement(table, column));
                // An empty result leaves the type empty, which IsTextDataType below does not count
                // as text.
                info.DataType = types.empty() || types[0].empty() ? AnsiString() : UpperCase(types[0][0]);
                if (info.DataType == "VARCHAR" || info.DataType == "CHAR" || info.DataType == "CLOB") {
                    info.Collation = types[0].size() > 1 ? types[0][1] : AnsiString();
                    // Only exactly one matching row sets FTI; none or several leave it false.
                    info.FTI = run(TextIndexStatement(table, column)).size() == 1;
                }
            }
        }
    }
    // GUID counts as text here, so it sets Case, though no collation is fetched for it.
    info.Case = IsTextDataType(info.DataType);
    return info;
}

TStringList InquirePrimaryKey(const AnsiString& target, const TvuxRunInquiry& run) {
    TStringList keys;
    // Rows arrive in OrdinalPos order, so the keys keep the key's column order; empty rows are
    // skipped.
    for (const auto& row : run(PrimaryKeyStatement(target)))
        if (!row.empty()) keys.Add(row[0]);
    return keys;
}

} // namespace vux
