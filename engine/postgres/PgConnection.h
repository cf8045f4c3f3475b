#pragma once
// One connection to a PostgreSQL server through libpq. It speaks Windows-1252 (the server
// converts to and from the database's encoding), reads string literals by the standard rules
// (a backslash is an ordinary character, whatever the server's settings), runs one statement per call with its values as
// parameters, and turns every failure into an EDatabaseError with a clear message: the server
// cannot be reached, it refused the login, or the server's own message for a failed statement.
// No message holds a password (see PgConnectionText.h).

#include <string_view>

#include "AnsiString.h"
#include "Exceptions.h"
#include "PgParams.h"
#include "PgResult.h"

struct pg_conn;

namespace vux {

// The server cannot be reached (no server at the address, a folder without its socket, a
// network fault, a database that does not exist), or the connection was lost.
class EServerUnreachable : public EDatabaseError { using EDatabaseError::EDatabaseError; };

// The server refused the login: a wrong or missing password, or a user it does not admit.
class ELoginRefused : public EDatabaseError { using EDatabaseError::EDatabaseError; };

class TPgConnection {
public:
    // How long a connection attempt waits for the server unless the connection text says.
    static constexpr int kConnectTimeoutSeconds = 10;

    // Connects with connectionText (a URI or key=value settings; see CheckServerConnectionText
    // for what is refused before anything is sent). Fails with EServerUnreachable or
    // ELoginRefused, each naming the connection's shown form and giving libpq's reason.
    explicit TPgConnection(std::string_view connectionText);
    ~TPgConnection();
    TPgConnection(const TPgConnection&) = delete;
    TPgConnection& operator=(const TPgConnection&) = delete;

    // The connection's settings without secrets, for messages.
    const AnsiString& Shown() const { return shown_; }

    // Runs one statement (a text of two statements fails and runs neither) with params bound
    // to $1, $2, ...; the server's failure raises EDatabaseError with its message.
    TPgResult Execute(std::string_view sql, const TPgParams& params = {});
    // Prepares a statement under name, to be run again and again with RunPrepared.
    void Prepare(std::string_view name, std::string_view sql);
    TPgResult RunPrepared(std::string_view name, const TPgParams& params);

    // Runs fn inside a transaction: committed when it returns, rolled back when it throws.
    template <typename Fn>
    void InTransaction(Fn&& fn) {
        Execute("BEGIN");
        try {
            fn();
        } catch (...) {
            RollBack();
            throw;
        }
        Execute("COMMIT");
    }

    pg_conn* Handle() const { return conn_; }

private:
    TPgResult Checked(pg_result* result);
    void RollBack() noexcept;

    pg_conn* conn_ = nullptr;
    AnsiString shown_;
};

} // namespace vux
