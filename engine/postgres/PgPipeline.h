#pragma once
// Statements sent one after another without waiting for each one's answer (libpq's pipeline
// mode), for writing many rows: on a local socket this is several times faster than a round
// trip per row. The answers are read at every Sync, which the pipeline also makes by itself
// every kBatch statements, so that neither side's buffers fill up.
//
// While a pipeline is open, its connection runs nothing else (TPgConnection's calls fail).
// After a statement fails, the statements sent after it up to the next Sync are skipped by the
// server; the Sync that reads the failure raises it. Outside a transaction each Sync ends one
// of its own, so rows that must go all or none are sent inside TPgConnection::InTransaction.

#include <string_view>

#include "PgConnection.h"

namespace vux {

class TPgPipeline {
public:
    static constexpr int kBatch = 1000;

    // Enters pipeline mode; the connection must have no statement running.
    explicit TPgPipeline(TPgConnection& connection);
    // Leaves pipeline mode, reading and dropping the answers not read yet (after a failure).
    ~TPgPipeline();
    TPgPipeline(const TPgPipeline&) = delete;
    TPgPipeline& operator=(const TPgPipeline&) = delete;

    void Prepare(std::string_view name, std::string_view sql);
    void RunPrepared(std::string_view name, const TPgParams& params);
    void Run(std::string_view sql, const TPgParams& params);
    // Waits for the answers to everything sent; the first failure among them raises
    // EDatabaseError with the server's message (EServerUnreachable when the connection is lost).
    void Sync();

private:
    void Sent();
    // Reads the answers up to the end of the last Sync; the first failure's message, or empty.
    AnsiString ReadToSync();

    TPgConnection& connection_;
    int unsynced_ = 0;
};

} // namespace vux
