#include "platform/content/JsonText.h"

namespace zuno {

std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth, std::string& error) {
    using Json = nlohmann::json;
    bool tooDeep = false;
    // The callback sees each array and object as it opens, at the depth of its parent: a
    // value refused there is skipped, with everything inside it.
    const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return !tooDeep;
    };
    Json value = Json::parse(text.begin(), text.end(), limit, false);
    if (tooDeep) {
        error = "arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    if (value.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

}  // namespace zuno
