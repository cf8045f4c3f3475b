/*
 * Queues statements on a connection in libpq's pipeline mode, so statements are sent without
 * waiting for each answer. Each send counts as unsynced. After kBatch sends, or on an explicit
 * Sync, a sync point is sent and the answers up to it are read. The first statement failure is
 * raised as EDatabaseError, and a broken connection raises EServerUnreachable. The destructor
 * syncs whatever is still pending and leaves pipeline mode, so it must be gone before the
 * connection runs statements the ordinary way again.
 */
#include "PgPipeline.h"

#include <libpq-fe.h>

#include <string>

namespace vux {

namespace {

// The message names only the connection's shown form, so no secret from the connection text
// appears in it.
[[noreturn]] void Lost(const TPgConnection& connection) {
    throw EServerUnreachable("The connection to the database server was lost (" + connection.Shown() +
                             "): " + Trim(Utf8ToAnsi(PQerrorMessage(connection.Handle()))));
}

} // namespace

TPgPipeline::TPgPipeline(TPgConnection& connection) : connection_(connection) {
    if (!PQenterPipelineMode(connection_.Handle())) Lost(connection_);
}

TPgPipeline::~TPgPipeline() {
    pg_conn* conn = connection_.Handle();
    try {
        // Any failure text that ReadToSync returns is dropped here; only Sync raises it.
        if (unsynced_ > 0 && PQpipelineSync(conn)) ReadToSync();
    } catch (const EServerUnreachable&) {
        // The connection is gone; whoever uses it next is told so.
    }
    PQexitPipelineMode(conn);
}

void TPgPipeline::Prepare(std::string_view name, std::string_view sql) {
    if (!PQsendPrepare(connection_.Handle(), std::string(name).c_str(), std::string(sql).c_str(), 0, nullptr))
        Lost(connection_);
    Sent();
}

void TPgPipeline::RunPrepared(std::string_view name, const TPgParams& params) {
    const std::vector<const char*> values = params.Pointers();
    if (!PQsendQueryPrepared(connection_.Handle(), std::string(name).c_str(), params.Count(), values.data(), nullptr,
                             nullptr, 0))
        Lost(connection_);
    Sent();
}

void TPgPipeline::Run(std::string_view sql, const TPgParams& params) {
    const std::vector<const char*> values = params.Pointers();
    if (!PQsendQueryParams(connection_.Handle(), std::string(sql).c_str(), params.Count(), nullptr, values.data(),
                           nullptr, nullptr, 0))
        Lost(connection_);
    Sent();
}

void TPgPipeline::Sent() {
    // Syncing every kBatch sends limits how many answers wait unread on the connection.
    if (++unsynced_ >= kBatch) Sync();
}

void TPgPipeline::Sync() {
    // With nothing sent since the last sync, there is nothing to wait for and no round trip is
    // made.
    if (unsynced_ == 0) return;
    if (!PQpipelineSync(connection_.Handle())) Lost(connection_);
    const AnsiString failure = ReadToSync();
    if (!failure.empty()) throw EDatabaseError(failure);
}

AnsiString TPgPipeline::ReadToSync() {
    pg_conn* conn = connection_.Handle();
    // Reset before reading, so that if Lost throws, the destructor does not try to sync again.
    unsynced_ = 0;
    AnsiString failure;
    // Each statement's answer ends with a null result; two nulls in a row mean nothing more is
    // coming, which before the sync's own answer means the connection broke.
    bool afterNull = false;
    for (;;) {
        PGresult* result = PQgetResult(conn);
        if (!result) {
            if (afterNull || PQstatus(conn) == CONNECTION_BAD) Lost(connection_);
            afterNull = true;
            continue;
        }
        afterNull = false;
        const ExecStatusType status = PQresultStatus(result);
        // Only the first failure is kept: after it the server skips the statements left before the
        // sync, and their answers are not the cause.
        if (status == PGRES_FATAL_ERROR && failure.empty()) {
            const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
            failure = primary ? AnsiString(primary) : Trim(PQresultErrorMessage(result));
        }
        PQclear(result);
        // The sync's own answer closes the batch; everything sent before it has now been read.
        if (status == PGRES_PIPELINE_SYNC) return failure;
    }
}

} // namespace vux
