#include "EngineActivity.h"

#include <chrono>

namespace vux {

namespace {
using TClock = std::chrono::steady_clock;

TEngineActivity* installed = nullptr;
int workDepth = 0;             // nested TEngineWork
TClock::time_point workStart;  // of the outermost one
bool watched = false;          // Continue was called for the present work
bool insideProgress = false;
} // namespace

void SetEngineActivity(TEngineActivity* activity) { installed = activity; }

TEngineActivity* EngineActivity() { return installed; }

void NoteReadingHeld() {
    if (installed) installed->ReadingHeld();
}

TEngineWork::TEngineWork() {
    if (workDepth++ == 0) {
        workStart = TClock::now();
        watched = false;
    }
}

TEngineWork::~TEngineWork() {
    if (--workDepth > 0 || !watched) return;
    watched = false;
    try {
        if (installed) installed->Finished();
    } catch (...) {
        // A destructor lets nothing out; the work has ended all the same.
    }
}

bool InsideEngineProgress() { return insideProgress; }

int EngineProgress(void*) {
    if (!installed || workDepth == 0 || insideProgress) return 0;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - workStart).count();
    watched = true;
    insideProgress = true;
    bool go = true;
    try {
        go = installed->Continue(elapsed);
    } catch (...) {
        // Nothing may leave SQLite's callback; the statement goes on.
    }
    insideProgress = false;
    return go ? 0 : 1;
}

} // namespace vux
