/*
 * Holds one process-wide activity pointer; NoteReadingHeld passes the note on only while an
 * activity is installed.
 */
#include "EngineActivity.h"

namespace vux {

namespace {
TEngineActivity* installed = nullptr;
} // namespace

void SetEngineActivity(TEngineActivity* activity) { installed = activity; }

TEngineActivity* EngineActivity() { return installed; }

void NoteReadingHeld() {
    if (installed) installed->ReadingHeld();
}

} // namespace vux
