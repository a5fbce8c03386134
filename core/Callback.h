// The callback of the app's components: a function object without arguments or result that
// reports that something has finished (a curtain slide, an accepted drop). An empty one is
// allowed wherever a callback is taken and is skipped. As a run-time field the runner's dump
// shows whether one is set; scenes cannot set it. Depends on the field reflection.
#pragma once

#include <functional>
#include <string>

#include "platform/content/Fields.h"

namespace zuno {

using Callback = std::function<void()>;

template <> struct Codec<Callback> : NoNodes {
    static bool Load(Callback&, const Json&, LoadContext&, std::string& e) {
        e = "a callback is set by code, not by a scene";
        return false;
    }
    static Json Dump(const Callback& v) { return static_cast<bool>(v); }
};

}  // namespace zuno
