#pragma once
// Test fixtures for the engine: temporary folders, and a private copy of the demonstration
// database behind a session "S1" and an alias "DB", as the main window sets them up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ConfigStore.h"
#include "EngineDatabase.h"
#include "EngineQuery.h"
#include "EngineSession.h"
#include "TempFolder.h"

namespace vux::test {

// The folder the build wrote the demonstration database into.
inline AnsiString DemoFolder() { return VUX_DEMO_DB_DIR; }

// A private copy of Demo in a temporary folder, catalogued in that folder's configuration,
// with session "S1" and alias "DB".
class TDemoDatabase {
public:
    explicit TDemoDatabase(const std::string& folderSuffix = "") : folder_(folderSuffix) {
        std::filesystem::copy_file(std::filesystem::path(DemoFolder()) / "Demo.db", folder_.FsPath() / "Demo.db");
        session.SetSessionName("S1");
        session.SetLoginUser("Administrator");
        session.SetLocalConfigPath(folder_.Path() + "/");
        session.SetLocalTempTablesPath(folder_.Path() + "/");
        session.Execute("CREATE DATABASE Demo PATH " + QuotedStr(folder_.Path() + "/"));
        database.SetDatabaseName("DB");
        database.SetDatabase("Demo");
        database.SetSessionName("S1");
    }

    const TTempFolder& Folder() const { return folder_; }
    TEngineConnection& Connection() { return database.Connection(); }

    // The rows of a statement as text, every value by AsString (null as "<null>").
    std::vector<std::vector<AnsiString>> Rows(const AnsiString& sql) {
        TEngineQuery query;
        query.SetSessionName("S1");
        query.SetDatabaseName("DB");
        query.SetSQLText(sql);
        query.Open();
        return RowsOf(query);
    }

    static std::vector<std::vector<AnsiString>> RowsOf(TDataSet& dataSet) {
        std::vector<std::vector<AnsiString>> rows;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            std::vector<AnsiString> row;
            for (int i = 0; i < dataSet.FieldCount(); ++i) {
                TField* field = dataSet.Fields()[i];
                row.push_back(field->Value().IsNull() ? AnsiString("<null>") : field->AsString());
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A count straight from SQLite, without the engine's translator.
    std::int64_t RawCount(const AnsiString& sqliteSql) {
        TSqliteStatement statement(Connection().Handle(), AnsiToUtf8(sqliteSql));
        statement.Step();
        return statement.Int64(0);
    }

    // The first column of every row of a statement, as integers, straight from SQLite.
    std::vector<std::int64_t> RawIntegers(const AnsiString& sqliteSql) {
        TSqliteStatement statement(Connection().Handle(), AnsiToUtf8(sqliteSql));
        std::vector<std::int64_t> values;
        while (statement.Step()) values.push_back(statement.Int64(0));
        return values;
    }

    // The single value of a statement that yields one row of one column.
    AnsiString Value(const AnsiString& sql) {
        const auto rows = Rows(sql);
        return rows.empty() ? AnsiString("<no row>") : rows.front().front();
    }

private:
    TTempFolder folder_;

public:
    TEngineSession session;
    TEngineDatabase database;
};

} // namespace vux::test
