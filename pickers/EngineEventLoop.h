#pragma once
// The engine's activity as the program's event loop sees it (TEngineActivity):
// - a reading statement that a dataset keeps open is let go once the present user action is
//   over, when the event loop is about to wait for the next event, so the program holds no lock
//   on the database file while it waits for the user;
// - engine work that runs longer than kShowAfterMs shows the progress strip (TflProgInfoForm)
//   at the pointer, "Working... (Esc cancels)" beside its button "Cancel", and handles events
//   every kEventsEveryMs while it runs: Escape, or the button, stops the statement, which
//   then fails with EStatementCancelled and reaches the caller like any engine error. Meanwhile
//   the other windows take no input, no timer fires and nothing else is painted (the windows
//   are painted again once the work has ended), as the engine cannot be called while it works.

namespace vux {

// Installs the program's one watcher of the engine, once; later calls do nothing. Needs the
// application object; the watcher goes with it.
void WatchEngineActivity();

} // namespace vux
