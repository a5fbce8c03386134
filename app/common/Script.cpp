/*
 * Turns the text of a runner script into a list of ScriptLine records, one for each line that
 * holds a command. ParseScript splits a line into words, sets its comment apart, then checks the
 * words against the command's form and fills in the record; the small helpers judge single words.
 * No command is run here, and targets are kept as text, so a target that names nothing still
 * parses. The first fault ends the parse with a message that gives the line.
 */
#include "app/common/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/input/Keys.h"

namespace zuno::app {

namespace {

// The whole string has to be the number: strtod stops at the first character it cannot use, so
// "2s" fails at the 's'. An empty string would read as 0, hence its own test, and "inf" and "nan"
// are numbers to strtod, hence isfinite. `out` is written even when the answer is false.
bool Seconds(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out) && out >= 0 && out <= kMostSeconds;
}

// The cast drops the decimals that to_string prints for a double: the text reads "86400 seconds".
const std::string kMostText = std::to_string(static_cast<long>(kMostSeconds)) + " seconds";

// "19.5:9" and the like: a screen's shape, width over height, both above 0.
bool Aspect(const std::string& s, float& out) {
    const std::size_t colon = s.find(':');
    if (colon == std::string::npos) return false;
    auto positive = [](const std::string& part, double& v) {
        char* end = nullptr;
        v = std::strtod(part.c_str(), &end);
        // NaN fails v > 0 and infinity fails the upper bound. A second colon stays in the height
        // part and fails there: "4:3:2" leaves "3:2".
        return !part.empty() && end && *end == '\0' && v > 0 && v < 1e6;
    };
    double w = 0, h = 0;
    if (!positive(s.substr(0, colon), w) || !positive(s.substr(colon + 1), h)) return false;
    out = static_cast<float>(w / h);
    return true;
}

// A label's name: letters, digits, '-', '_' and '.'.
bool LabelName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

}  // namespace

std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error) {
    std::vector<ScriptLine> out;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so the number matches the line in the file.
        ++number;
        // '#' starts a comment, except where a command takes a target ("#Type.Method").
        std::istringstream words(raw);
        std::vector<std::string> w;
        std::string comment;   // the comment's first word
        for (std::string x; words >> x;) {
            const std::size_t at = w.size();
            // In "tap #Menu.Open # @go" the first '#' word is in a target's place and is kept; the
            // second starts the comment.
            const bool targetSlot =
                at > 0 && ((at == 1 && (w[0] == "tap" || w[0] == "press" || w[0] == "move" || w[0] == "drag" ||
                                        w[0] == "dump" || w[0] == "where")) ||
                           (at == 3 && w[0] == "drag"));
            if (x[0] == '#' && !targetSlot) {
                comment = x.substr(1);
                // "#@go" carries the label in the same word; in "# @go" the '#' stands alone, so
                // the next word is fetched.
                if (comment.empty()) words >> comment;
                break;
            }
            w.push_back(x);
        }
        if (w.empty()) continue;
        std::string body = w[0];
        for (std::size_t i = 1; i < w.size(); ++i) body += " " + w[i];
        ScriptLine l;
        l.line = number;
        l.text = body;
        // Returns nullopt, so that a fault can set the message and leave ParseScript in one
        // statement.
        auto bad = [&](const std::string& why) {
            error = "line " + std::to_string(number) + " (" + body + "): " + why;
            return std::nullopt;
        };
        if (!comment.empty() && comment[0] == '@') {
            if (!LabelName(comment.substr(1)))
                return bad("a label is '@' and a name of letters, digits, '-', '_' or '.', not \"" + comment + "\"");
            l.label = comment.substr(1);
        }
        const std::string& cmd = w[0];
        // Accepts a command that ends after `at` words, or has just "over SECONDS" behind them:
        // "move T over 2" has 4 words, with `at` 2.
        auto over = [&](std::size_t at) -> bool {
            if (w.size() == at) return true;
            if (w.size() == at + 2 && w[at] == "over" && Seconds(w[at + 1], l.seconds)) {
                l.hasOver = true;
                return true;
            }
            return false;
        };
        if (cmd == "wait" || cmd == "pause") {
            if (w.size() != 2 || !Seconds(w[1], l.seconds))
                return bad("expected: " + cmd + " SECONDS (from 0 to " + kMostText + ")");
            l.kind = cmd == "wait" ? ScriptLine::Kind::Wait : ScriptLine::Kind::Pause;
        } else if (cmd == "tap" || cmd == "press" || cmd == "dump" || cmd == "where") {
            if (w.size() != 2) return bad("expected: " + cmd + " TARGET");
            l.kind = cmd == "tap" ? ScriptLine::Kind::Tap
                   : cmd == "press" ? ScriptLine::Kind::Press
                   : cmd == "dump" ? ScriptLine::Kind::Dump : ScriptLine::Kind::Where;
            l.target = w[1];
        } else if (cmd == "release") {
            if (w.size() != 1) return bad("expected: release");
            l.kind = ScriptLine::Kind::Release;
        } else if (cmd == "move") {
            if (w.size() < 2 || !over(2)) return bad("expected: move TARGET [over SECONDS] (from 0 to " + kMostText + ")");
            l.kind = ScriptLine::Kind::Move;
            l.target = w[1];
        } else if (cmd == "drag") {
            // The size test comes first because a shorter line has no w[2] to look at.
            if (w.size() < 4 || w[2] != "to" || !over(4)) return bad("expected: drag TARGET to TARGET [over SECONDS] (from 0 to " + kMostText + ")");
            l.kind = ScriptLine::Kind::Drag;
            l.target = w[1];
            l.target2 = w[3];
            // hasOver tells a missing time from a written "over 0", which stays 0.
            if (!l.hasOver) l.seconds = 0.5;
        } else if (cmd == "screenshot") {
            if ((w.size() != 2 && w.size() != 3) || (w.size() == 3 && !Aspect(w[2], l.aspect)))
                return bad("expected: screenshot FILE [WIDTH:HEIGHT], such as 19.5:9 or 4:3");
            l.kind = ScriptLine::Kind::Screenshot;
            l.target = w[1];
        } else if (cmd == "key") {
            if (w.size() != 2 || !KeyNamed(w[1]))
                return bad("expected: key NAME, one of space, enter, tab, left, right, up, down, escape");
            l.kind = ScriptLine::Kind::Key;
            l.target = w[1];
        } else {
            return bad("unknown command \"" + cmd + "\"");
        }
        out.push_back(l);
    }
    return out;
}

}  // namespace zuno::app
