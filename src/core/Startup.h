// Start-up and shut-down of the application, in their fixed order.
#pragma once

namespace qv {

// Runs the program: start-up, the application's Open event, the event loop, and the
// release of the windows and the menu bar after it. Returns the exit code.
int _Main(int argc, char **argv);

void _Startup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();

// Closes and frees every window and the menu bar (after the event loop, and in tests).
void releaseInstances();

} // namespace qv
