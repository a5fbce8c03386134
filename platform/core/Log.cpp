/*
 * Stores each text in memory first, then echoes it and emits it as a trace event, so Lines() and
 * Errors() fill even without either output.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Trace.h"

namespace zuno {

void Log::Write(const std::string& line) {
    lines_.push_back(line);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    if (trace_) trace_->Emit("log", {{"text", line}});
}

void Log::Error(const std::string& text) {
    errors_.push_back(text);
    if (echo_) std::fprintf(stderr, "error: %s\n", text.c_str());
    if (trace_) trace_->Emit("error", {{"text", text}});
}

}  // namespace zuno
