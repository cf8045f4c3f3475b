#pragma once
// How the engine meets the program's event loop, which the data side does not know. The
// program's user-interface layer installs one TEngineActivity; without one, reading statements
// stay open until their datasets read on or close.

namespace vux {

class TEngineActivity {
public:
    // A dataset left a reading statement open, to read on from where it stopped. Once the
    // present user action is over the program calls TEngineDatabase::ReleaseReading(), so that
    // no lock on the database file is held while the program waits for the user. Called often:
    // it should only note the request.
    virtual void ReadingHeld() = 0;

protected:
    ~TEngineActivity() = default;
};

// Installs the activity (nullptr removes it); the caller keeps it alive while installed.
void SetEngineActivity(TEngineActivity* activity);
TEngineActivity* EngineActivity();

// Tells the installed activity, if any, that a reading statement is held.
void NoteReadingHeld();

} // namespace vux
