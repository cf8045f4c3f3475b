#pragma once
// The demonstration at a small size in an SQLite file and on the test server, built once for a
// test program, with the rows of one statement read from each: the SQLite file runs it through
// the engine, the server through the PostgreSQL dialect of the translator.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "ConfigStore.h"
#include "DemoBuilder.h"
#include "DemoServerBuilder.h"
#include "EngineConnection.h"
#include "PgSchema.h"
#include "PgTestServer.h"
#include "PgTranslator.h"
#include "SqlTranslator.h"
#include "TempFolder.h"

namespace vux::test {

// Rows as texts (values joined by "|"), sorted unless the order is compared.
using TRows = std::vector<AnsiString>;

inline AnsiString NumberText(double value) {
    char buffer[32];
    return AnsiString(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The demonstration at a small size in an SQLite file and in a server database, built once.
class BothBackends : public testing::Test {
protected:
    static void SetUpTestSuite() {
        database_ = new TTestDatabase("bothbackends");
        folder_ = new TTempFolder();
        TDemoOptions options;
        options.sourceFolder = VUX_DEMO_SOURCE_DIR;
        options.companies = kCompanies;
        options.catalogue = false;
        options.outputFolder = folder_->Path();
        BuildDemoDatabase(options);
        BuildDemoDatabaseOnServer(options, database_->Connection());
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete database_;
    }

    void SetUp() override {
        sqlite = std::make_unique<TEngineConnection>(JoinPath(folder_->Path(), "Demo.db"));
        server = std::make_unique<TPgConnection>(database_->Connection());
        schema = ReadPgSchema(*server);
    }

    AnsiString ServerText(const AnsiString& statement) const { return TSqlTranslator(schema, PgDialect()).Statement(statement).text; }

    TRows Sqlite(const AnsiString& statement, bool ordered, AnsiString* titles = nullptr) {
        TSqliteStatement rows = sqlite->Prepare(statement);
        if (titles)
            for (int column = 0; column < rows.ColumnCount(); ++column) *titles += rows.ColumnName(column) + "|";
        TRows texts;
        while (rows.Step()) {
            AnsiString text;
            for (int column = 0; column < rows.ColumnCount(); ++column)
                text += (rows.IsNull(column) ? "<null>" : rows.IsFloat(column) ? NumberText(rows.Double(column)) : rows.Text(column)) + "|";
            texts.push_back(text);
        }
        if (!ordered) std::sort(texts.begin(), texts.end());
        return texts;
    }

    TRows Server(const AnsiString& statement, bool ordered, AnsiString* titles = nullptr) {
        const TPgResult rows = server->Execute(ServerText(statement));
        if (titles)
            for (int column = 0; column < rows.ColumnCount(); ++column) *titles += rows.ColumnName(column) + "|";
        TRows texts;
        for (int row = 0; row < rows.RowCount(); ++row) {
            AnsiString text;
            for (int column = 0; column < rows.ColumnCount(); ++column) {
                const AnsiString value = rows.Text(row, column);
                text += (rows.IsNull(row, column) ? "<null>" : value == "t" ? "1" : value == "f" ? "0" : value) + "|";
            }
            texts.push_back(text);
        }
        if (!ordered) std::sort(texts.begin(), texts.end());
        return texts;
    }

    static constexpr int kCompanies = 300;
    static inline TTestDatabase* database_ = nullptr;
    static inline TTempFolder* folder_ = nullptr;
    std::unique_ptr<TEngineConnection> sqlite;
    std::unique_ptr<TPgConnection> server;
    TEngineSchema schema;
};


} // namespace vux::test
