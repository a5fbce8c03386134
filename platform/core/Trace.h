// The trace: one JSON object per line for every event the runner's contract names.
// Every line carries t (unscaled seconds since the start, millisecond precision), frame
// and ev. Without a sink nothing is written.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace zuno {

struct Time;

class Trace {
public:
    using Sink = std::function<void(const std::string& line)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    bool Enabled() const { return static_cast<bool>(sink_); }
    void SetClock(const Time* time) { time_ = time; }
    // Writes one event; fields are merged after t, frame and ev.
    void Emit(const char* ev, const nlohmann::json& fields = nlohmann::json::object());

private:
    Sink sink_;
    const Time* time_ = nullptr;
};

}  // namespace zuno
