/*
 * Notes a stop signal in one variable, for the run to poll with StopSignal and to act on at its
 * end with EndByStopSignal.
 */
#include "app/common/StopSignals.h"

#include <csignal>

namespace zuno::app {

namespace {
// A type that a signal handler may write while the program reads it.
volatile std::sig_atomic_t gStop = 0;

extern "C" void OnStopSignal(int signal) {
    gStop = signal;
    std::signal(signal, SIG_DFL);   // the next one ends the program at once
}
}  // namespace

void CatchStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

int StopSignal() { return gStop; }

void RequestStop(int signal) { gStop = signal; }

void ClearStopSignal() { gStop = 0; }

void EndByStopSignal() {
    const int signal = gStop;
    if (!signal) return;
    // Without this, a handler still installed would only note the raised signal again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

const char* StopSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

}  // namespace zuno::app
