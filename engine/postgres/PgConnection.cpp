#include "PgConnection.h"

#include <libpq-fe.h>

#include <string>

#include "PgConnectionText.h"

namespace vux {

namespace {

// libpq's messages end with a line break and may run over several lines, indented with tabs:
// one line, each run of white space one space.
AnsiString OneLine(const char* message) {
    AnsiString text;
    for (char c : Trim(Utf8ToAnsi(message ? message : ""))) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space)
            text += c;
        else if (text.back() != ' ')
            text += ' ';
    }
    return text;
}

// The server's notices (a table that DROP ... IF EXISTS did not find) are for a terminal's
// user; the program shows nothing of them.
void IgnoreNotice(void*, const char*) {}

// libpq gives no code for a failed login, only the server's message (English on a server whose
// messages are not translated) and whether a password was asked for and missing.
bool LoginRefused(pg_conn* conn, const AnsiString& message) {
    return PQconnectionNeedsPassword(conn) || message.find("authentication failed") != AnsiString::npos ||
           message.find("no password supplied") != AnsiString::npos ||
           message.find("no pg_hba.conf entry") != AnsiString::npos;
}

} // namespace

TPgConnection::TPgConnection(std::string_view connectionText) {
    CheckServerConnectionText(connectionText);
    shown_ = ShownConnectionText(connectionText);
    const std::string text(connectionText);
    const std::string timeout = std::to_string(kConnectTimeoutSeconds);
    // Settings after the connection text override it; the ones before it are defaults it may
    // override.
    const char* keywords[] = {"connect_timeout", "fallback_application_name", "dbname", "client_encoding", nullptr};
    const char* values[] = {timeout.c_str(), "vux", text.c_str(), "WIN1252", nullptr};
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (!conn_) throw EServerUnreachable("Out of memory while connecting to the database server.");
    if (PQstatus(conn_) == CONNECTION_OK) {
        PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
        // String literals written by the program double their quotes and nothing else: a
        // backslash must stay an ordinary character, whatever the server or database sets.
        Execute("SET standard_conforming_strings = on");
        return;
    }
    const AnsiString reason = OneLine(PQerrorMessage(conn_));
    const bool refused = LoginRefused(conn_, reason);
    PQfinish(conn_);
    conn_ = nullptr;
    if (refused) throw ELoginRefused("The database server refused the login (" + shown_ + "): " + reason);
    throw EServerUnreachable("The database server cannot be reached (" + shown_ + "): " + reason);
}

TPgConnection::~TPgConnection() { PQfinish(conn_); }

TPgResult TPgConnection::Checked(pg_result* raw) {
    TPgResult result(raw);
    const ExecStatusType status = PQresultStatus(raw);
    if (raw && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)) return result;
    if (PQstatus(conn_) != CONNECTION_OK)
        throw EServerUnreachable("The connection to the database server was lost (" + shown_ +
                                 "): " + OneLine(PQerrorMessage(conn_)));
    const char* primary = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // With the connection speaking Windows-1252, the server's message arrives in it already.
    throw EDatabaseError(primary ? AnsiString(primary) : OneLine(PQerrorMessage(conn_)));
}

TPgResult TPgConnection::Execute(std::string_view sql, const TPgParams& params) {
    const std::vector<const char*> values = params.Pointers();
    // The extended protocol, even without parameters: it runs exactly one statement.
    return Checked(PQexecParams(conn_, std::string(sql).c_str(), params.Count(), nullptr, values.data(), nullptr,
                                nullptr, 0));
}

void TPgConnection::Prepare(std::string_view name, std::string_view sql) {
    Checked(PQprepare(conn_, std::string(name).c_str(), std::string(sql).c_str(), 0, nullptr));
}

TPgResult TPgConnection::RunPrepared(std::string_view name, const TPgParams& params) {
    const std::vector<const char*> values = params.Pointers();
    return Checked(PQexecPrepared(conn_, std::string(name).c_str(), params.Count(), values.data(), nullptr, nullptr, 0));
}

void TPgConnection::RollBack() noexcept {
    PQclear(PQexec(conn_, "ROLLBACK"));
}

} // namespace vux
