#pragma once
// The demonstration databases the benchmarks run on, built once per size into a temporary
// folder (removed at the end): session "Bench", alias "Demo<companies>", file
// "<folder>/Demo<companies>/Demo<companies>.db".

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "DemoBuilder.h"
#include "EngineDatabase.h"
#include "EngineSession.h"

namespace vux {

class TBenchDatabases {
public:
    explicit TBenchDatabases(const std::string& folderName)
        : folder_(std::filesystem::temp_directory_path() / folderName) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        session_.SetSessionName("Bench");
        session_.SetLocalConfigPath(Utf8ToAnsi(folder_.string()));
    }
    ~TBenchDatabases() {
        databases_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The alias of the database with that many companies (built on first use).
    AnsiString Alias(int companies) {
        const AnsiString alias = "Demo" + std::to_string(companies);
        if (databases_.count(companies)) return alias;
        const AnsiString folder = Utf8ToAnsi((folder_ / alias).string());
        std::fprintf(stderr, "building a demonstration database of %d companies...\n", companies);
        TDemoOptions options;
        options.sourceFolder = VUX_DEMO_SOURCE_DIR;
        options.outputFolder = folder;
        options.companies = companies;
        options.catalogue = false;
        BuildDemoDatabase(options);
        std::filesystem::rename(folder_ / alias / "Demo.db", File(companies));
        session_.Execute("CREATE DATABASE " + alias + " PATH " + QuotedStr(folder));
        auto database = std::make_unique<TEngineDatabase>();
        database->SetSessionName("Bench");
        database->SetDatabaseName(alias);
        database->SetDatabase(alias);
        database->Open();
        databases_[companies] = std::move(database);
        return alias;
    }
    sqlite3* Handle(int companies) { return databases_.at(companies)->Connection().Handle(); }
    std::filesystem::path File(int companies) const {
        const std::string alias = "Demo" + std::to_string(companies);
        return folder_ / alias / (alias + ".db");
    }

private:
    std::filesystem::path folder_;
    TEngineSession session_;
    std::map<int, std::unique_ptr<TEngineDatabase>> databases_;
};

} // namespace vux
