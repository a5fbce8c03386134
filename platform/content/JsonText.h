// Reading JSON text that comes from outside the code (scene files, the catalogue body) with a
// limit on how deeply arrays and objects nest, so that no later walk over the value (a copy,
// a loader's recursion) can run out of stack. The parser itself keeps its own stack on the
// heap; a value nested past the limit is not built at all. Depends on nlohmann-json.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zuno {

// The value of the whole text, which must be exactly one JSON value (white space around it
// is allowed); nothing with `error` set ("not valid JSON", "nested deeper than N levels")
// otherwise. The outermost array or object is level 1.
std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth, std::string& error);

}  // namespace zuno
