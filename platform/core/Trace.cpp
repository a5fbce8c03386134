/*
 * Turns an event into one line of JSON, stamped from the clock if one is set, and hands it to the
 * sink.
 */
#include "platform/core/Trace.h"

#include <cmath>

#include "platform/core/Time.h"

namespace zuno {

void Trace::Emit(const char* ev, const nlohmann::json& fields) {
    if (!sink_) return;
    nlohmann::ordered_json line;
    const double t = time_ ? time_->unscaledTime : 0.0;
    line["t"] = std::round(t * 1000.0) / 1000.0;
    line["frame"] = time_ ? time_->frameCount : 0;
    line["ev"] = ev;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // Text that is not valid UTF-8 gets replacement characters here instead of making dump throw.
    sink_(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace zuno
