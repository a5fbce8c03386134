// The keys the game answers (the keyboard's and a single switch's play), as the backends (or
// the headless runner) deliver them: one entry a key press, no releases, no repeats of a held
// key. The keyboard highlight (kit/Highlight.h) drains the queue once a frame.
// Depends on nothing.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace zuno {

enum class Key { Space, Enter, Tab, Left, Right, Up, Down, Escape };

// The key's name in scripts and the trace ("space", "enter", "tab", "left", ...).
constexpr std::string_view KeyName(Key k) {
    constexpr std::string_view names[] = {"space", "enter", "tab", "left", "right", "up", "down", "escape"};
    return names[static_cast<int>(k)];
}

// The key of that name, or nothing.
constexpr std::optional<Key> KeyNamed(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(Key::Escape); ++i)
        if (KeyName(static_cast<Key>(i)) == name) return static_cast<Key>(i);
    return std::nullopt;
}

class KeyQueue {
public:
    void Push(Key k) { keys_.push_back(k); }
    std::vector<Key> Take() {
        std::vector<Key> out;
        out.swap(keys_);
        return out;
    }
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<Key> keys_;
};

}  // namespace zuno
