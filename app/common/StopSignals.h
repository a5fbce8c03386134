// SIGINT and SIGTERM for the headless runner: instead of ending the program where it stands
// (and losing the trace still in its buffer), a signal is noted, the run ends at the next
// frame with its trace (and the monkey's report) written and closed, and then the program
// ends by the same signal, so whoever sent it sees the status it expects. A second signal
// ends the program at once.
// Depends on the C library's signals.
#pragma once

namespace zuno::app {

// Installs the handlers (for the rest of the program).
void CatchStopSignals();
// The signal that asked the run to stop; 0 while none has.
int StopSignal();
// Notes `signal` as the handler does (tests).
void RequestStop(int signal);
// Forgets a noted signal (tests).
void ClearStopSignal();
// Ends the program by the noted signal, as if it had never been caught; returns when none was.
void EndByStopSignal();
// The signal's name for a trace line: "SIGTERM", "SIGINT".
const char* StopSignalName(int signal);

}  // namespace zuno::app
