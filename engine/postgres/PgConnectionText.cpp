#include "PgConnectionText.h"

#include <libpq-fe.h>

#include <memory>
#include <string>

#include "Exceptions.h"

namespace vux {

namespace {

struct TOptionsFree {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using TOptions = std::unique_ptr<PQconninfoOption, TOptionsFree>;

// The settings libpq reads from text; null when it cannot read it. libpq's own error text is
// dropped, as it may quote pieces of the text.
TOptions ParseOptions(std::string_view text) {
    char* error = nullptr;
    TOptions options(PQconninfoParse(std::string(text).c_str(), &error));
    PQfreemem(error);
    return options;
}

bool IsSecret(std::string_view keyword) { return keyword == "password" || keyword == "sslpassword"; }

bool HasScheme(std::string_view text) {
    return text.starts_with("postgresql://") || text.starts_with("postgres://");
}

} // namespace

bool IsServerConnectionText(std::string_view text) {
    if (HasScheme(text)) return true;
    // A plain word is a database name to libpq, not a connection text.
    return text.find('=') != std::string_view::npos && ParseOptions(text) != nullptr;
}

void CheckServerConnectionText(std::string_view text) {
    const TOptions options = IsServerConnectionText(text) ? ParseOptions(text) : nullptr;
    if (!options)
        throw EDatabaseError("The database connection cannot be read: give a URI \"postgresql://...\" or "
                             "libpq's key=value settings.");
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (IsSecret(option->keyword) && option->val && *option->val)
            throw EDatabaseError("The database connection holds a password, which the program does not take: "
                                 "give it through PGPASSWORD, the password file (~/.pgpass) or a service file.");
    }
}

AnsiString ShownConnectionText(std::string_view text) {
    const TOptions options = ParseOptions(text);
    if (!options) return {};
    AnsiString shown;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (IsSecret(option->keyword) || !option->val || !*option->val) continue;
        if (!shown.empty()) shown += ' ';
        shown += option->keyword;
        shown += '=';
        shown += Utf8ToAnsi(option->val);
    }
    return shown;
}

} // namespace vux
