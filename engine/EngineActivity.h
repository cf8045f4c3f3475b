#pragma once
// How the engine meets the program's event loop, which the data side does not know. The
// program's user-interface layer installs one TEngineActivity; without one, reading statements
// stay open until their datasets read on or close, and statements run to their end.
//
// Engine work is what the engine does for one call of the program: a statement's step, or a
// loop of steps (a count, reading a whole result); TEngineWork marks it, and work inside work
// is part of the outer one.

#include <cstdint>

namespace vux {

class TEngineActivity {
public:
    // A dataset left a reading statement open, to read on from where it stopped. Once the
    // present user action is over the program calls TEngineDatabase::ReleaseReading(), so that
    // no lock on the database file is held while the program waits for the user. Called often:
    // it should only note the request.
    virtual void ReadingHeld() = 0;
    // Called while engine work runs (every few thousand steps of a statement) with the
    // milliseconds since it began; false stops the statement, which then fails with
    // EStatementCancelled. No engine call may be made from here (they fail with EDatabaseError).
    virtual bool Continue(std::int64_t elapsedMs) = 0;
    // The engine work that Continue was called for has ended (done, failed or cancelled).
    virtual void Finished() = 0;

protected:
    ~TEngineActivity() = default;
};

// Installs the activity (nullptr removes it); the caller keeps it alive while installed.
void SetEngineActivity(TEngineActivity* activity);
TEngineActivity* EngineActivity();

// Tells the installed activity, if any, that a reading statement is held.
void NoteReadingHeld();

// Marks engine work for as long as it lives.
class TEngineWork {
public:
    TEngineWork();
    ~TEngineWork();
    TEngineWork(const TEngineWork&) = delete;
    TEngineWork& operator=(const TEngineWork&) = delete;
};

// Whether the activity's Continue is running (the engine must not be called then).
bool InsideEngineProgress();

// SQLite's progress handler: hands engine work to the activity's Continue; non-zero stops the
// statement.
int EngineProgress(void*);

} // namespace vux
