// Quitting the game from inside it, for a kiosk, where the window's close and the quit keys
// do nothing and a grown-up quits from the grown-ups' corner. A call writes a "quit" trace
// event and is remembered; the target that installed it ends its loop when it sees it (the
// desktop), or only records it (the headless runner). Targets without a kiosk install none,
// and the corner then offers no way out (a page cannot close itself). Depends on the engine.
#pragma once

namespace zuno {

class Engine;

class AppExit {
public:
    explicit AppExit(Engine& engine) : engine_(&engine) {}
    AppExit(const AppExit&) = delete;
    AppExit& operator=(const AppExit&) = delete;

    void Quit();
    bool Requested() const { return requested_; }

private:
    Engine* engine_;
    bool requested_ = false;
};

// Makes a quitter the engine's service (Service<AppExit>()), owned by the engine.
AppExit& InstallAppExit(Engine& engine);

}  // namespace zuno
