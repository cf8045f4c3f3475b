#pragma once
// The engine's configuration: the catalogue of databases by name and folder, kept in the file
// vuxConfig.db of a session's configuration folder (created when missing). A catalogued
// database "Name" in folder F is the file F/Name.db.
//
// Statements (names without regard to case; the folder is a string literal):
//   CREATE DATABASE name PATH 'folder'   catalogues the database and creates its file if missing
//   ALTER DATABASE name PATH 'folder'    moves the catalogue entry to another folder
//   DROP DATABASE name                   removes the catalogue entry; the file stays
// A name that is empty, starts with "." or holds "/", "\" or a NUL byte, and a folder that is
// empty or holds a NUL byte, are refused with EDatabaseError.

#include <optional>
#include <string_view>

#include "AnsiString.h"

struct sqlite3;

namespace vux {

inline constexpr const char* kConfigFileName = "vuxConfig.db";

// folder joined with name by one "/".
AnsiString JoinPath(std::string_view folder, std::string_view name);

class TConfigStore {
public:
    // Opens (or creates) the configuration file in folder ("." when empty); EDatabaseError when
    // it cannot, or when folder holds a NUL byte.
    explicit TConfigStore(const AnsiString& folder);
    ~TConfigStore();
    TConfigStore(const TConfigStore&) = delete;
    TConfigStore& operator=(const TConfigStore&) = delete;

    // The folder of a catalogued database; nothing when it is not catalogued.
    std::optional<AnsiString> DatabaseFolder(std::string_view name) const;
    // The file of a catalogued database; EDatabaseError "Database <name> does not exist".
    AnsiString DatabaseFile(std::string_view name) const;

    // Runs one configuration statement (above). Other statements, and statements naming a
    // database that does not exist (or, for CREATE, one that does), fail with EDatabaseError.
    void Execute(std::string_view statement);

private:
    sqlite3* db_ = nullptr;
};

} // namespace vux
