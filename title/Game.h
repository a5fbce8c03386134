// One entry of the studio's game catalogue, and the reading of the catalogue body.
// Every field is read by its JSON key; a field of the wrong type keeps its default and the
// entry is kept. Dates are ISO-8601 date-times; one that cannot be read stays empty.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Fields.h"
#include "platform/render/Texture.h"

namespace zuno {

// A moment as milliseconds since 1970-01-01T00:00:00Z.
struct DateTime {
    std::int64_t unixMillis = 0;
    bool operator==(const DateTime&) const = default;
};

// "2024-03-05T10:20:30.123Z", "2024-03-05T10:20:30+02:00", "2024-03-05": empty when unreadable.
std::optional<DateTime> ParseDateTime(const std::string& text);

struct Game {
    std::string _id;
    std::string title;
    std::string subTitle;
    std::string description;
    std::string url;
    std::vector<nlohmann::json> tag;    // values of any kind, as they came
    std::string thumbnail;              // the path part of the icon's address
    std::shared_ptr<Sprite> icon;       // set when the icon has been downloaded
    bool isHome = false;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::int32_t __v = 0;
    std::string urlAndroid;             // the store page opened when the icon is tapped
    std::string urlIos;

    static Game FromJson(const nlohmann::json& j);
    static void Describe(Fields<Game>& f);   // for the runner's dump
};

// The record the JSON reader fills: the catalogue's array as its one field.
struct GameCollection {
    std::vector<Game> data;
};

// Reads a catalogue body into the record: the body must be exactly one JSON array (white space
// around it allowed), its arrays and objects nested at most 32 levels. Fails, with an error
// text, otherwise.
bool ParseGameCollection(const std::string& body, GameCollection& out, std::string& error);

}  // namespace zuno
