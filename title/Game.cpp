/*
 * Turns the catalogue's JSON text into Game records. ParseGameCollection is strict about the
 * whole, which must be one JSON array, but each entry is read leniently: FromJson starts from a
 * default Game, and a key that is missing or of the wrong type leaves its field as it was. Dates
 * pass through ParseDateTime, which checks the text by position and counts milliseconds from 1970
 * in UTC.
 */
#include "title/Game.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "platform/content/JsonText.h"

namespace zuno {

namespace {

using Json = nlohmann::json;

// The array, its entries, their tag lists: values inside a tag may nest a little further.
constexpr int kMostCatalogueDepth = 32;

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps month lengths regular.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 belongs to era
    // -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0. The -3 wraps as unsigned, but the sum comes out right; April gives
    // (153 + 2) / 5 = 31 days before it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and day 135080 make 719468, so
    // the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Takes exactly n digits, with no sign or blank. After a failure out may hold part of the number,
// so callers must drop it.
bool Digits(const std::string& s, std::size_t at, std::size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Handles just these three types; a field of another type would compile but never be filled. An
// integer such as 3000000000 does not fit int32 and leaves out unchanged.
template <class T> void Read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        if (it->is_number_integer()) {
            const auto v = it->template get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                out = static_cast<std::int32_t>(v);
        }
    }
}

// Unlike Read, a string that is no date overwrites out with an empty value.
void ReadDate(const Json& j, const char* key, std::optional<DateTime>& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = ParseDateTime(it->get<std::string>());
}

}  // namespace

std::optional<DateTime> ParseDateTime(const std::string& s) {
    int y, mo, d, h = 0, mi = 0, sec = 0, ms = 0;
    // The size test must precede s[4] and s[7], which a short text does not have.
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d))
        return std::nullopt;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The bool adds one day to February: 2024-02-29 passes, 2023-02-29 does not.
    if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] + (mo == 2 && IsLeap(y))) return std::nullopt;
    std::size_t at = 10;
    int offsetMinutes = 0;
    // A date alone is midnight UTC.
    if (at < s.size()) {
        if ((s[at] != 'T' && s[at] != 't' && s[at] != ' ') || !Digits(s, at + 1, 2, h) || at + 3 >= s.size() ||
            s[at + 3] != ':' || !Digits(s, at + 4, 2, mi))
            return std::nullopt;
        at += 6;
        if (at < s.size() && s[at] == ':') {
            if (!Digits(s, at + 1, 2, sec)) return std::nullopt;
            at += 3;
            if (at < s.size() && (s[at] == '.' || s[at] == ',')) {
                std::size_t n = 0;
                int scale = 100;
                ++at;
                while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
                    // ".5" gives 5 * 100 = 500 ms, and ".1239" gives 123: digits past the third
                    // are consumed but dropped, not rounded.
                    if (n < 3) ms += (s[at] - '0') * scale;
                    scale /= 10;
                    ++n;
                    ++at;
                }
                if (n == 0) return std::nullopt;
            }
        }
        // Second 60 admits a leap second, which the sum below turns into the start of the next
        // minute.
        if (h > 23 || mi > 59 || sec > 60) return std::nullopt;
        if (at < s.size()) {
            if (s[at] == 'Z' || s[at] == 'z') {
                ++at;
            } else if (s[at] == '+' || s[at] == '-') {
                int oh, om;
                if (!Digits(s, at + 1, 2, oh) || at + 3 >= s.size() || s[at + 3] != ':' || !Digits(s, at + 4, 2, om) ||
                    oh > 23 || om > 59)
                    return std::nullopt;
                // The offset is subtracted later: 12:00+02:00 gives 120 minutes and becomes 10:00
                // UTC. Without a zone the time counts as UTC.
                offsetMinutes = (oh * 60 + om) * (s[at] == '-' ? -1 : 1);
                at += 6;
            }
        }
        if (at != s.size()) return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    const std::int64_t seconds = days * 86400 + h * 3600 + mi * 60 + sec - offsetMinutes * 60;
    // Milliseconds are added before 1970 too: half a second before the epoch is -1 * 1000 + 500 =
    // -500.
    return DateTime{seconds * 1000 + ms};
}

Game Game::FromJson(const Json& j) {
    Game g;
    if (!j.is_object()) return g;
    Read(j, "_id", g._id);
    Read(j, "title", g.title);
    Read(j, "subTitle", g.subTitle);
    Read(j, "description", g.description);
    Read(j, "url", g.url);
    if (auto it = j.find("tag"); it != j.end() && it->is_array())
        for (auto& v : *it) g.tag.push_back(v);
    Read(j, "thumbnail", g.thumbnail);
    Read(j, "isHome", g.isHome);
    ReadDate(j, "createdAt", g.createdAt);
    ReadDate(j, "updatedAt", g.updatedAt);
    Read(j, "__v", g.__v);
    Read(j, "urlAndroid", g.urlAndroid);
    Read(j, "urlIos", g.urlIos);
    return g;
}

void Game::Describe(Fields<Game>& f) {
    f.State("_id", &Game::_id)
        .State("title", &Game::title)
        .State("thumbnail", &Game::thumbnail)
        .State("icon", &Game::icon)
        .State("urlAndroid", &Game::urlAndroid);
}

bool ParseGameCollection(const std::string& body, GameCollection& out, std::string& error) {
    // The body alone is parsed (not wrapped in the record's text), so that it must be exactly
    // one array: nothing after it can reach the record's other keys.
    std::string why;
    const std::optional<Json> j = ParseJson(body, kMostCatalogueDepth, why);
    if (!j) {
        // The parser's general message would only repeat this one, so just a more specific reason
        // is appended.
        error = "the catalogue is not valid JSON" + (why == "not valid JSON" ? std::string() : ": " + why);
        return false;
    }
    if (!j->is_array()) {
        error = "the catalogue is not a JSON array";
        return false;
    }
    // Cleared only after both checks, so a refused body leaves the earlier list in place. An entry
    // that is no object still adds a default Game, which keeps positions equal to the array's.
    out.data.clear();
    for (auto& e : *j) out.data.push_back(Game::FromJson(e));
    return true;
}

}  // namespace zuno
