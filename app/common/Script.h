// Runner scripts: one command per line, '#' starts a comment, blank lines are ignored.
//   wait S | tap T | press T | release | move T [over S] | drag T1 to T2 [over S]
//   screenshot FILE [ASPECT] | dump T | where T | pause S | key NAME
// A command's comment that begins with "@name" labels the line: the trace events the line
// writes (input, dump, where) carry "label": "name", so that a test can pick them by name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zuno::app {

// The longest wait, move, drag or run a script or the command line may ask for: a day of
// game time (longer would look like a hang).
constexpr double kMostSeconds = 24 * 3600;
// The largest script file read: scripts are a few kilobytes, and a file without end
// (/dev/zero) must not be read for ever.
constexpr std::size_t kMostScriptBytes = 4u << 20;

struct ScriptLine {
    enum class Kind { Wait, Tap, Press, Release, Move, Drag, Screenshot, Dump, Where, Pause, Key };
    Kind kind = Kind::Wait;
    int line = 0;                 // 1-based line number in the file
    std::string text;             // the line as written (without comment)
    std::string target;           // T, or T1 for drag, FILE for screenshot, NAME for key
    std::string target2;          // T2 for drag
    double seconds = 0;           // wait S, over S, pause S
    bool hasOver = false;
    float aspect = 16.0f / 9.0f;  // screenshot FILE W:H: the shape of the screen pictured
    std::string label;            // "# @name" after the command: name (letters, digits, '-', '_', '.')
};

// Parses a whole script; on the first bad line returns nothing and sets `error`.
std::optional<std::vector<ScriptLine>> ParseScript(const std::string& text, std::string& error);

}  // namespace zuno::app
