// The monkey: `zuno --headless --monkey SEED [--for SECONDS]` plays the game by itself, as a
// small child would, from the title scene for SECONDS of game time (default 10): taps, drags,
// long presses, a second and a third finger, quick repeated taps, taps anywhere and taps on
// what a curtain covers, with pauses between. It knows no room: in every frame it plays it
// finds what can be touched in the live scene (platform/screen/Touchables.h) and prefers what it has never
// touched in that scene, then what it has touched least in this visit (a touch the game let
// pass, such as a door while Zuno walks, counts little), and learns which touches led to
// another scene (doors, back buttons): the longer a visit lasts, the more those tempt, the
// ones to the scenes visited least first. So it gets round every scene the game has.
// Its choices follow SEED alone (the game's own random numbers follow --seed), and it lets
// every HTTP request finish between two frames, so a run can be repeated exactly (with the
// same catalogue service, or none). That wait has one allowance of real time for the whole
// run (Settings::monkeyNetworkSeconds, 10 s; at most 5 s in one frame): a service that never
// answers costs it once, and the run then plays on without waiting. SIGINT or SIGTERM ends
// the run at the next frame, with its report and the trace written.
//
// It watches the trace and the screen and reports, at the end, on standard error and as a
// "monkey" trace event: the scenes reached (visits, seconds in each), those of the game never
// reached (the first scene, the house and every scene their data names, on and on), scenes
// asked for that the content does not have, returns to the house, the actions done, every
// error line, whether it got stuck (nothing on the screen or in the trace changed for a minute
// of play, or no scene was left for ten minutes; then it also writes a picture of the screen
// beside the trace file and `dump` events of every live component), and the memory it used
// (resident size and live objects) every ten minutes of play.
// A scene the content lacks (a door to a room not built yet) is noted and the monkey goes back
// to the house, as a child would start again; every twenty minutes of play it starts the game
// again from the title (as a child closes and opens it), so the title's buttons get their share.
// When the play timer (which the child may have set in the corner while the gate was off) has
// put Zuno to sleep, a grown-up comes after half a minute, as at home: it opens the corner,
// answers the gate's question if asked (after waiting out a lock the child caused) and closes
// the corner again, which wakes the title. The child's own taps on the gate never answer it.
// One-switch scanning, which the child may choose in the corner, is switched off again before
// the next action (it would make every touch the switch).
// Exit status: 0 when nothing was wrong; 1 for errors, for getting stuck, and (in a run of half
// an hour of play or more) for a scene never reached. Depends on the runner (frames), the app
// Touchables, the title's corner and gate.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/common/Runner.h"
#include "platform/screen/Touchables.h"
#include "platform/input/PointerQueue.h"

namespace zuno::app {

class Monkey {
public:
    Monkey(App& app, Runner& runner, std::uint32_t seed);
    // Every line the trace writes, as written.
    void OnTrace(const std::string& line);
    // Plays for `seconds` of game time; returns the exit status.
    int Play(double seconds);

private:
    struct Scene {
        int visits = 0;
        double seconds = 0;   // of unscaled time
    };
    struct Sample {
        double at = 0;        // seconds of play
        long residentKb = 0;
        std::size_t nodes = 0, components = 0;
    };

    // Actions: each runs the frames it takes.
    void Act();
    bool GrownUp();
    void Tap(const Touchable& t);
    void Drag(const Touchable& from);
    void LongPress(const Touchable& t);
    void Fingers(const std::vector<Touchable>& all);
    void QuickTaps(const Touchable& t);
    void Anywhere();
    void Pause();
    const Touchable* Pick(const std::vector<Touchable>& all, bool dragsOnly);

    // Pointer events and frames.
    void Pointer(PointerEvent::Kind kind, int finger, Vec2 at);
    void Input(const char* action, Vec2 at);
    void Frames(int n);
    void SettleNetwork();
    void Seconds(double s) { Frames(static_cast<int>(s / dt_ + 0.5)); }
    bool Over() const { return now_ >= end_ || !stuck_.empty() || runner_.Interrupted(); }
    void AfterFrame();
    void Watch();
    std::uint64_t ScreenSignature();

    void Report(double seconds);
    void Evidence();
    std::vector<std::string> ScenesToReach() const;

    App& app_;
    Runner& runner_;
    Engine& engine_;
    std::uint32_t seed_;
    std::mt19937 random_;
    double dt_;
    double now_ = 0, end_ = 0;         // seconds of play (unscaled)
    std::string scene_;                // the scene being played
    int sceneSerial_ = 0;
    std::map<std::string, Scene> scenes_;
    std::map<std::string, double> touched_;   // node path -> actions on it in this visit (answered ones count 1)
    std::set<std::string> tried_;      // scene + node path of everything picked in the run
    std::map<std::string, std::string> leadsTo_;   // scene + node path -> the scene it led to
    std::string lastPick_;             // scene + node path of the last thing picked
    double lastPickAt_ = 0;
    std::map<std::string, std::set<std::pair<int, int>>> dropped_;   // node path -> where it was dropped (20 px cells)
    std::map<std::string, int> actions_;
    std::map<std::string, int> missing_;   // scenes asked for that the content lacks
    std::map<std::string, int> errors_;    // error lines -> how often
    std::vector<std::string> firstErrors_;
    int returnsHome_ = 0;
    int restarts_ = 0;
    int titleAgain_ = 0;               // times the game was started again from the title
    double lastTitle_ = 0;
    double asleepSince_ = -1;          // when Zuno fell asleep on the title (-1: awake)
    int wokenByGrownUp_ = 0;
    int curtainTaps_ = 0;              // quick taps still to do on a scene that just came in
    double missingAt_ = -1;            // when a scene could not be loaded (-1: none waiting)
    bool traceMoved_ = false;          // a trace line other than input since the last look
    std::uint64_t signature_ = 0;
    long frames_ = 0;
    double lastChange_ = 0, lastScene_ = 0;
    std::string stuck_;
    std::vector<Sample> memory_;
    double nextSample_ = 0;
    double networkBudget_;             // real seconds the run may wait for HTTP answers, in all
    double networkLeft_;
    double networkWaited_ = 0;
};

}  // namespace zuno::app
