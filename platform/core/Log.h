// The log: plain text lines, written to standard error and to the trace ("log" events).
// Tests read back what was written.
#pragma once

#include <string>
#include <vector>

namespace zuno {

class Trace;

class Log {
public:
    explicit Log(Trace* trace = nullptr) : trace_(trace) {}
    void Write(const std::string& line);            // a "log" event
    void Error(const std::string& text);            // an "error" event: content or script faults
    void SetEcho(bool echo) { echo_ = echo; }       // copy lines to standard error
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<std::string>& Errors() const { return errors_; }
    void Clear() { lines_.clear(); errors_.clear(); }

private:
    Trace* trace_;
    bool echo_ = true;
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

}  // namespace zuno
