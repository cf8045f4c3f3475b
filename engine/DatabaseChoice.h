#pragma once
// The database the program works on, chosen once at start from the environment variable
// VUX_DATABASE: unset (or blank), the embedded SQLite demonstration database in the program's
// folder; a PostgreSQL connection (a URI "postgresql://..." or libpq's key=value settings), the
// database on that server. Passwords come only through libpq's own ways (PGPASSWORD, the
// password file, a service file); no message shows a connection as given.

#include <string>
#include <vector>

#include "AnsiString.h"

namespace vux {

struct TDatabaseChoice {
    static constexpr const char* kVariable = "VUX_DATABASE";

    bool server = false;    // false: the embedded database file
    std::string connection; // server: the connection as given, for connecting only
    AnsiString shown;       // server: its settings without secrets, for messages
};

// The choice a value of VUX_DATABASE makes (setting: the value, null when unset). A value that
// is neither blank nor a server connection, or a connection that holds a password, raises
// EDatabaseError naming the variable and never repeating the value.
TDatabaseChoice ChooseDatabase(const char* setting);

// Connects to a server choice and checks that its database holds tables (named as the
// statements name them, without regard to case). Raises the one message the user is to see:
// the server cannot be reached, it refused the login (EServerUnreachable, ELoginRefused), or
// EDatabaseError "The database (<shown>) lacks the tables: A, B." Does nothing for the embedded
// database.
void CheckServerDatabase(const TDatabaseChoice& choice, const std::vector<AnsiString>& tables);

} // namespace vux
