// vuxexample: a window with a data grid over a table of any SQLite file, and a query generator
// whose definitions are built in code from that table's columns. "Create query" runs the
// generator's statement and shows its rows in the grid; the grid's right-click menu exports
// them to CSV.
//
// Usage: vuxexample FILE [TABLE]   (the first table of FILE when TABLE is not given)
//
// The engine keeps its catalogue in a folder of its own (a temporary one here), in which the file
// is named through a link, so nothing is written beside the file but SQLite's own journal.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "DataSource.h"
#include "EngineDatabase.h"
#include "EngineQuery.h"
#include "EngineSession.h"
#include "Forms.h"
#include "Timer.h"
#include "vuxButtons.h"
#include "vuxCellPickers.h"
#include "vuxDBGrid.h"
#include "vuxEUQG.h"
#include "vuxEUQGDefs.h"

namespace {

namespace fs = std::filesystem;
using namespace vux;

// The editor kind and tests the generator offers for a column of this type.
const char* EditorOf(TFieldType type) {
    switch (type) {
    case ftInteger: case ftAutoInc: return "integer";
    case ftFloat: case ftCurrency: return "number";
    case ftDate: return "date";
    case ftDateTime: return "timestamp";
    default: return "alpha";
    }
}

// One field per column of the table: criterion, select, sort and grouping allowed.
void DefineFields(TvuxEUQGDefs& defs, const AnsiString& table, const TFieldDefs& columns) {
    TFieldData fields;
    for (int index = 0; index < columns.Count(); ++index) {
        const TFieldDef& column = columns.Items(index);
        fields.Caption().Add(column.Name());
        fields.TAC().Add(table + "\\" + column.Name());
        fields.Permissions().Add("WSOG.");
        fields.Tests().Add(column.DataType() == ftString || column.DataType() == ftMemo
                               ? "is empty;is not empty;is exactly;is not;contains the string"
                               : "is empty;is not empty;is exactly;is not;is between;is not between");
        fields.Editor().Add(EditorOf(column.DataType()));
    }
    defs.SetTarget(table);
    defs.SetFieldList(fields);
}

class TExampleForm : public TForm {
public:
    TExampleForm(TComponent* owner, const AnsiString& catalogue, const AnsiString& table) : TForm(owner) {
        SetCaption("vuxexample: " + table);
        SetClientSize(900, 600);

        session_ = new TEngineSession(this);
        session_->SetSessionName("Example");
        session_->SetLocalConfigPath(catalogue);
        session_->SetLocalTempTablesPath(catalogue);
        session_->Execute("CREATE DATABASE Example PATH " + QuotedStr(catalogue));
        database_ = new TEngineDatabase(this);
        database_->SetSessionName("Example");
        database_->SetDatabaseName("DB");
        database_->SetDatabase("Example");

        query_ = new TEngineQuery(this);
        query_->SetSessionName("Example");
        query_->SetDatabaseName("DB");
        query_->SetSQLText("SELECT * FROM \"" + table + "\"");
        source_ = new TDataSource(this);
        source_->SetDataSet(query_);

        grid_ = new TvuxDBGrid(this);
        grid_->SetParent(this);
        grid_->SetAlign(alClient);
        grid_->SetDataSource(source_);

        defs_ = new TvuxEUQGDefs(this);
        defs_->SetSessionName("Example");
        defs_->SetDatabaseName("DB");
        query_->Open();
        DefineFields(*defs_, table, query_->FieldDefs());
        std::printf("%s: %d rows\n", table.c_str(), query_->RecordCount());
        std::fflush(stdout);

        generator_ = new TvuxEUQG(this);
        generator_->SetParent(this);
        generator_->SetAlign(alBottom);
        generator_->SetHeight(280);
        generator_->SeteuqgType(euqgSQL);
        generator_->SetDefinitions(defs_);

        auto* create = new TvuxButton(this);
        create->SetParent(this);
        create->SetAlign(alBottom);
        create->SetHeight(36);
        create->SetCaption("Create query");
        create->SetOnClick([this](TObject*) {
            query_->Close();
            query_->SetSQLText(generator_->GetSQLText(0));
            query_->Open();
        });
    }

private:
    TEngineSession* session_;
    TEngineDatabase* database_;
    TEngineQuery* query_;
    TDataSource* source_;
    TvuxDBGrid* grid_;
    TvuxEUQGDefs* defs_;
    TvuxEUQG* generator_;
};

// The name of the file's first table, read with SQLite's catalogue through the engine.
AnsiString FirstTable(const AnsiString& catalogue) {
    TEngineSession session;
    session.SetSessionName("Probe");
    session.SetLocalConfigPath(catalogue);
    session.Execute("CREATE DATABASE Probe PATH " + QuotedStr(catalogue));
    TEngineDatabase database;
    database.SetSessionName("Probe");
    database.SetDatabaseName("P");
    database.SetDatabase("Probe");
    TEngineQuery names;
    names.SetSessionName("Probe");
    names.SetDatabaseName("P");
    names.SetSQLText("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name");
    names.Open();
    return names.IsEmpty() ? AnsiString() : names.Fields()[0]->AsString();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Usage: %s FILE [TABLE]\n", argv[0]);
        return 2;
    }
    const fs::path file = fs::absolute(argv[1]);
    if (!fs::is_regular_file(file)) {
        std::fprintf(stderr, "%s: no such file\n", argv[1]);
        return 1;
    }
    // The engine names a database "Name" in folder F as F/Name.db: a link of that name to the
    // file in a folder of the program's own.
    std::string pattern = (fs::temp_directory_path() / "vuxexample-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path catalogue = pattern;
    fs::create_symlink(file, catalogue / "Example.db");
    fs::create_symlink(file, catalogue / "Probe.db");

    int status = 0;
    {
        TApplication application(argc, argv);
        application.Initialize();
        RegisterCellPickers();
        try {
            const AnsiString folder = Utf8ToAnsi(catalogue.string());
            const AnsiString table = argc == 3 ? AnsiString(argv[2]) : FirstTable(folder);
            if (table.empty()) throw EDatabaseError("The file holds no table");
            auto* form = new TExampleForm(&application, folder, table);
            application.SetMainForm(form);
            application.Run();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "vuxexample: %s\n", error.what());
            status = 1;
        }
    }
    std::error_code ignored;
    fs::remove_all(catalogue, ignored);
    return status;
}
