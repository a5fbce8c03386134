// Plays a study-room script through the game with its answers filled in: a line may name, in
// braces, {DrawingGame.resultIndex} (the card the painting outlines) or {pairs[k][j]} (the
// j-th card of the k-th pair the card game dealt, pairs in the order their first card lies);
// each is read from a dump taken where its line runs, so the script wins whatever the deal.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/GameRun.h"

namespace zuno::test {

using Json = nlohmann::json;

inline std::vector<std::string> ReadLines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline GameRun PlayLines(const std::vector<std::string>& lines, const std::vector<std::string>& args) {
    TempDir dir;
    const std::string file = (dir.path / "study.script").string();
    std::ofstream out(file);
    for (const std::string& l : lines) out << l << "\n";
    out.close();
    return PlayScript(file, args);
}

// The cards of each pair, in the order their first card lies.
inline std::vector<std::vector<int>> Pairs(const Json& dealt) {
    std::vector<std::vector<int>> pairs;
    std::map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        const std::string name = dealt[i].get<std::string>();
        if (!at.count(name)) {
            at[name] = pairs.size();
            pairs.emplace_back();
        }
        pairs[at[name]].push_back(static_cast<int>(i));
    }
    return pairs;
}

// The fields of the dump of `type` taken after these lines.
inline Json DumpAfter(std::vector<std::string> lines, const std::string& type, const std::vector<std::string>& args) {
    lines.push_back("dump @" + type);
    const auto dumps = PlayLines(lines, args).Events("dump", {{"target", "@" + type}});
    EXPECT_FALSE(dumps.empty()) << "no dump of " << type << " after " << lines.size() - 1 << " lines";
    return dumps.empty() ? Json::object() : dumps.back()["fields"];
}

// Plays the script with every answer in braces filled in from a dump where its line runs.
// The cards' deal holds until the card game starts again, so one dump serves all its pairs.
// `last` are further arguments for the answered run only (e.g. --record). With
// ZUNO_KEEP_TRACES=DIR the answered script is kept as DIR/study-answered.script too, to be
// measured again (scripts/mix-levels.sh).
inline GameRun PlayAnswered(std::vector<std::string> lines, const std::vector<std::string>& args,
                            const std::vector<std::string>& last = {}) {
    const std::regex answer(R"(\{(DrawingGame\.resultIndex|pairs\[(\d)\]\[(\d)\])\})");
    Json deal;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t first = lines[i].find_first_not_of(' ');
        if (first == std::string::npos || lines[i][first] == '#') continue;
        if (lines[i].find("StartCardMatchingGame") != std::string::npos) deal = Json();
        const std::vector<std::string> before(lines.begin(), lines.begin() + static_cast<long>(i));
        std::smatch m;
        while (std::regex_search(lines[i], m, answer)) {
            int value = 0;
            if (m[2].str().empty()) {
                value = DumpAfter(before, "DrawingGame", args).value("resultIndex", 0);
            } else {
                if (deal.is_null()) deal = DumpAfter(before, "CardMatchingGame", args).value("curItemDataList", Json::array());
                const auto pairs = Pairs(deal);
                const std::size_t k = std::stoul(m[2]), j = std::stoul(m[3]);
                value = k < pairs.size() && j < pairs[k].size() ? pairs[k][j] : 0;
            }
            lines[i] = m.prefix().str() + std::to_string(value) + m.suffix().str();
        }
    }
    if (const char* keep = std::getenv("ZUNO_KEEP_TRACES"); keep && *keep) {
        // written beside and renamed over: two tests may keep it at once
        const std::filesystem::path file = std::filesystem::path(keep) / "study-answered.script";
        const std::filesystem::path part = file.string() + "." + std::to_string(::getpid());
        std::filesystem::create_directories(keep);
        {
            std::ofstream out(part);
            for (const std::string& l : lines) out << l << "\n";
        }
        std::error_code ec;
        std::filesystem::rename(part, file, ec);
    }
    std::vector<std::string> all = args;
    all.insert(all.end(), last.begin(), last.end());
    return PlayLines(lines, all);
}

}  // namespace zuno::test
