// The headless runner: plays a script of pointer actions (or just runs) on the simulated
// clock and writes the trace, as the runner contract describes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/App.h"
#include "app/common/Script.h"
#include "app/common/Targets.h"
#include "platform/input/PointerQueue.h"

namespace zuno::app {

class Runner {
public:
    using Screenshot = std::function<bool(const std::string& file, float aspect, std::string& error)>;

    explicit Runner(App& app);
    void SetLocator(Locator l) { locator_ = std::move(l); }
    void SetScreenshot(Screenshot s) { screenshot_ = std::move(s); }
    // Runs the script (or the settings' seconds); returns the exit status (0 ok, 1 script fault).
    int Run(const std::vector<ScriptLine>* script);

    // The pieces of a run, for other players of the game (the monkey, the fuzz targets):
    // starts the app and runs its first frame; false when the first scene did not load.
    bool Begin();
    // One frame of the simulated clock (giving real HTTP up to a frame of real time, unless
    // `waitForNetwork` is false).
    void Step(bool waitForNetwork = true);
    // Carries out one script line; false with `error` set when it cannot.
    bool Execute(const ScriptLine& line, std::string& error);
    // Ends the run: writes the recording (its failure is an error line and status 1), notes a
    // stop signal, writes the "end" event; returns the run's exit status.
    int End(int status);
    // SIGINT or SIGTERM asked the run to stop (StopSignals.h): every loop of frames ends.
    bool Interrupted() const;

private:
    void RunSeconds(double gameSeconds);
    bool PointAt(const std::string& target, Vec2& out, std::string& error);
    void Pointer(PointerEvent::Kind kind, Vec2 at);
    // The line's own trace event, with the line's label when it has one.
    void Emit(const ScriptLine& line, const char* ev, nlohmann::json fields);
    void Input(const ScriptLine& line, const char* action, Vec2 at);

    App& app_;
    Engine& engine_;
    double dt_;
    Locator locator_;
    Screenshot screenshot_;
    Vec2 pointer_;
    bool pressed_ = false;
};

// `zuno --headless ...`: sets up the app, runs, writes the trace. `screenshot` draws the
// screen offscreen (empty: the script's screenshot lines fail with an error).
int RunHeadless(const Settings& settings,
                std::function<bool(Engine&, const std::string&, float, std::string&)> screenshot = {});

}  // namespace zuno::app
