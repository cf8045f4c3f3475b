#pragma once
// Another program's connection to a database file, for tests of a file shared between programs:
// its own SQLite connection, with no busy wait of its own.

#include <sqlite3.h>

#include <filesystem>

namespace vux::test {

class TOtherProgram {
public:
    explicit TOtherProgram(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 0);
    }
    ~TOtherProgram() { sqlite3_close(db_); }
    TOtherProgram(const TOtherProgram&) = delete;
    TOtherProgram& operator=(const TOtherProgram&) = delete;

    // SQLite's result code of the statement (SQLITE_OK when it ran).
    int Run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

} // namespace vux::test
