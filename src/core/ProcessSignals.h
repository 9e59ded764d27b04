// The signals that end or limit the process: a logout, a closed terminal and Ctrl+C quit
// the way Quit does, so the settings are saved; a file-size limit fails the write instead
// of killing the program.
#pragma once

namespace qv {

// SIGTERM, SIGHUP and SIGINT call quit from the event loop (the handler only wakes it);
// SIGXFSZ is ignored, so a write past RLIMIT_FSIZE fails and the save is cancelled. A
// termination signal the program was started with ignored (nohup) stays ignored. Call
// once the application object exists; further calls do nothing.
void handleProcessSignals(void (*quit)());

} // namespace qv
