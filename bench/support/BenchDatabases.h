#pragma once
// The demonstration databases the benchmarks run on: session "Bench", alias "Demo<companies>".
// A database of a given size is built once into "<temp>/<name>-data/Demo<companies>/" and kept
// there for later runs (building 1,000,000 companies takes a while); the session's configuration
// lives in "<temp>/<name>", made afresh and removed at the end.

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
    explicit TBenchDatabases(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / name),
          data_(std::filesystem::temp_directory_path() / (name + "-data")) {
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

    // The alias of the database with that many companies (built when the data folder does not
    // hold it yet).
    AnsiString Alias(int companies) {
        const AnsiString alias = "Demo" + std::to_string(companies);
        if (databases_.count(companies)) return alias;
        const std::filesystem::path folder = data_ / alias;
        if (!std::filesystem::exists(File(companies))) {
            std::fprintf(stderr, "building a demonstration database of %d companies...\n", companies);
            TDemoOptions options;
            options.sourceFolder = VUX_DEMO_SOURCE_DIR;
            options.outputFolder = Utf8ToAnsi(folder.string());
            options.companies = companies;
            options.catalogue = false;
            BuildDemoDatabase(options);
            std::filesystem::rename(folder / "Demo.db", File(companies));
        }
        session_.Execute("CREATE DATABASE " + alias + " PATH " + QuotedStr(Utf8ToAnsi(folder.string())));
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
        return data_ / alias / (alias + ".db");
    }

private:
    std::filesystem::path folder_; // the session's configuration, made afresh
    std::filesystem::path data_;   // the databases, kept
    TEngineSession session_;
    std::map<int, std::unique_ptr<TEngineDatabase>> databases_;
};

} // namespace vux
