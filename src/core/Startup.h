// Start-up and shut-down of the application, in their fixed order.
#pragma once

namespace qv {

// Runs the program: start-up, the application's Open event, the event loop, and the
// release of the windows and the menu bar after it. Returns the exit code.
int _Main(int argc, char **argv);

// Binds the application's Close event, and the session manager's request to save, to
// App. Once for the one QApplication; _Main does it before the start-up sequence, which
// may then run more than once (tests do).
void bindApplicationEvents();

void _Startup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();

// Closes and frees every window and the menu bar (after the event loop, and in tests).
void releaseInstances();

} // namespace qv
