#pragma once
// A program folder for the demonstration program's tests: a temporary folder (its name may hold
// a single quote) with copies of the demonstration database and of the engine's configuration
// the build wrote next to the programs, which catalogues "Demo" in the build's folder.

#include <filesystem>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "ConfigStore.h"
#include "TempFolder.h"

namespace vux::test {

// The folder the build wrote the programs and the demonstration database into.
inline std::filesystem::path BuildFolder() { return VUX_PROGRAM_DIR; }

class TDemoProgramFolder {
public:
    enum TFiles { dfAll, dfConfigOnly, dfNone };

    explicit TDemoProgramFolder(const std::string& name = "demo's folder", TFiles files = dfAll) : folder_(name) {
        if (files != dfNone) Copy(kConfigFileName);
        if (files == dfAll) Copy("Demo.db");
    }

    // The folder as the program names it, ending with "/".
    AnsiString Path() const { return folder_.Path() + "/"; }
    const std::filesystem::path& FsPath() const { return folder_.FsPath(); }
    void Copy(const std::string& file) const {
        std::filesystem::copy_file(BuildFolder() / file, folder_.FsPath() / file);
    }
    // The folder the folder's configuration catalogues "Demo" in.
    AnsiString DemoCataloguedIn() const { return *TConfigStore(Path()).DatabaseFolder("Demo"); }

    // The first column of a statement's rows as text, straight from SQLite on the folder's
    // database.
    std::vector<std::string> Texts(const std::string& sqliteSql) const {
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder_.FsPath() / "Demo.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sqliteSql.c_str(), -1, &statement, nullptr);
        std::vector<std::string> texts;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            texts.push_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return texts;
    }
    // The single number a statement yields.
    long long Count(const std::string& sqliteSql) const {
        const std::vector<std::string> texts = Texts(sqliteSql);
        return texts.empty() ? -1 : std::stoll(texts.front());
    }

private:
    TTempFolder folder_;
};

} // namespace vux::test
