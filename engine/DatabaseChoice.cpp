#include "DatabaseChoice.h"

#include "Exceptions.h"
#include "PgConnection.h"
#include "PgConnectionText.h"

namespace vux {

TDatabaseChoice ChooseDatabase(const char* setting) {
    TDatabaseChoice choice;
    if (!setting || Trim(setting).empty()) return choice;
    if (!IsServerConnectionText(setting))
        throw EDatabaseError(AnsiString(TDatabaseChoice::kVariable) +
                             " holds no PostgreSQL connection: give a URI \"postgresql://...\" or libpq's key=value "
                             "settings, or leave it unset for the embedded database.");
    CheckServerConnectionText(setting);
    choice.server = true;
    choice.connection = setting;
    choice.shown = ShownConnectionText(setting);
    return choice;
}

void CheckServerDatabase(const TDatabaseChoice& choice, const std::vector<AnsiString>& tables) {
    if (!choice.server) return;
    TPgConnection connection(choice.connection);
    AnsiString missing;
    for (const AnsiString& table : tables) {
        // to_regclass reads the name as a statement does (unquoted: case folded) and answers
        // null for a table the search path does not find, where a query would fail.
        if (connection.Execute("SELECT to_regclass($1) IS NULL", TPgParams().Text(table)).Boolean(0, 0))
            missing += (missing.empty() ? "" : ", ") + table;
    }
    if (!missing.empty())
        throw EDatabaseError("The database (" + connection.Shown() + ") lacks the tables: " + missing + ".");
}

} // namespace vux
