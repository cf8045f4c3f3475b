#pragma once
// The engine's activity as the program's event loop sees it (TEngineActivity): a reading
// statement that a dataset keeps open is let go as soon as the present user action is over (a
// zero-time timer, which runs once the events waiting have been handled), so the program holds
// no lock on the database file while it waits for the user.

namespace vux {

// Installs the program's one watcher of the engine, once; later calls do nothing. Needs the
// application object; the watcher goes with it.
void WatchEngineActivity();

} // namespace vux
