#include "app/common/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/common/StopSignals.h"
#include "core/GateLock.h"
#include "core/GrownUpSettings.h"
#include "platform/input/PointerQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/screen/Pictures.h"
#include "platform/screen/ScreenLocator.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/world/WorldSprite.h"
#include "title/GrownUpsCorner.h"
#include "title/ParentalGate.h"

namespace zuno::app {

namespace {

using Json = nlohmann::json;

// The house: every room leads back to it.
constexpr const char* kHouse = "Main Menu";
constexpr double kFrozen = 60;          // seconds of play with nothing changed: stuck
constexpr double kNoWayOut = 600;       // seconds of play in one scene: stuck
constexpr double kSampleEvery = 600;    // seconds of play between memory samples (at most)
constexpr double kAppAgain = 1200;      // seconds of play before the game is started again
constexpr double kLongEnough = 1800;    // seconds of play after which every scene must have been reached
constexpr double kBedtimeWait = 30;
constexpr double kNetworkPerFrame = 5;  // real seconds one frame waits for the network, at most     // seconds of play Zuno sleeps on the title before a grown-up comes
constexpr Vec2 kScreen{1920, 1080};
constexpr auto kDown = PointerEvent::Kind::Down;
constexpr auto kMove = PointerEvent::Kind::Move;
constexpr auto kUp = PointerEvent::Kind::Up;

long ResidentKb() {
#ifdef __linux__
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (statm >> pages >> resident) return resident * 4;
#endif
    return 0;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ull; }
std::uint64_t Rounded(float v, float step) { return static_cast<std::uint64_t>(std::llround(v / step)); }

}  // namespace

Monkey::Monkey(App& app, Runner& runner, std::uint32_t seed)
    : app_(app), runner_(runner), engine_(app.GetEngine()), seed_(seed), random_(seed),
      dt_(1.0 / app.GetSettings().fps), networkBudget_(app.GetSettings().monkeyNetworkSeconds),
      networkLeft_(networkBudget_) {}

void Monkey::OnTrace(const std::string& line) {
    const auto at = line.find("\"ev\":\"");
    if (at == std::string::npos) return;
    const std::string ev = line.substr(at + 6, line.find('"', at + 6) - at - 6);
    if (ev != "input") traceMoved_ = true;
    if (ev != "error") return;
    const Json j = Json::parse(line, nullptr, false);
    const std::string text = j.is_object() ? j.value("text", std::string()) : line;
    // A scene the content lacks: `scene "NAME": cannot read ...`.
    if (text.rfind("scene \"", 0) == 0 && text.find("\": cannot read ") != std::string::npos) {
        missing_[text.substr(7, text.find("\": cannot read ") - 7)]++;
        missingAt_ = now_;
        return;
    }
    if (errors_[text]++ == 0 && firstErrors_.size() < 20) {
        char when[32];
        std::snprintf(when, sizeof when, "%.1f s", now_);
        firstErrors_.push_back(std::string(when) + " in " + scene_ + ": " + text);
    }
}

void Monkey::Pointer(PointerEvent::Kind kind, int finger, Vec2 at) {
    if (auto* q = engine_.Service<PointerQueue>()) q->Push({kind, finger, at});
}

void Monkey::Input(const char* action, Vec2 at) {
    engine_.trace.Emit("input", {{"action", action}, {"x", at.x}, {"y", at.y}});
}

void Monkey::Frames(int n) {
    for (int i = 0; i < n && !Over(); ++i) {
        SettleNetwork();
        runner_.Step(networkLeft_ > 0);
        AfterFrame();
    }
}

void Monkey::SettleNetwork() {
    // Every request finishes before the next frame, so that its answer lands in the same frame
    // in every run with the same seed. The run has one allowance of real time for that: a
    // service that takes connections and never answers costs it once, not every frame, and
    // once it is spent the frames go on without waiting (the run can no longer be repeated
    // exactly, and the report says so).
    auto* http = engine_.Service<HttpClient>();
    if (!http || !http->Busy() || networkLeft_ <= 0) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double most = std::min(networkLeft_, kNetworkPerFrame);
    const auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(most));
    while (http->Busy() && Clock::now() < until && !runner_.Interrupted()) {
        http->AwaitNews(20);
        http->Poll();
        http->FinishDecodes();
    }
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    networkWaited_ += waited;
    networkLeft_ -= waited;
    if (networkLeft_ <= 0 && http->Busy())
        std::fprintf(stderr, "monkey: the network's %.1f s of real time are spent at %.1f s of play: the frames go on without waiting\n",
                     networkWaited_, now_);
}

void Monkey::AfterFrame() {
    now_ += dt_;
    const zuno::Scene* s = engine_.CurrentScene();
    const std::string name = s ? s->Name() : "(no scene)";
    if (s && s->Serial() != sceneSerial_) {
        sceneSerial_ = s->Serial();
        if (name == kHouse && !scene_.empty() && scene_ != kHouse && scene_ != kTitleScene) ++returnsHome_;
        // What was touched just before a scene came in is a way there (a door, a back button).
        if (!lastPick_.empty() && now_ - lastPickAt_ < 5 && lastPick_.rfind(scene_, 0) == 0) leadsTo_[lastPick_] = name;
        lastPick_.clear();
        scene_ = name;
        scenes_[name].visits++;
        touched_.clear();   // every visit tries everything again, least touched first
        dropped_.clear();
        lastScene_ = lastChange_ = now_;
        missingAt_ = -1;
        curtainTaps_ = 2 + static_cast<int>(random_() % 3);   // taps while the curtain opens
    }
    scenes_[name].seconds += dt_;
    const bool asleep = name == kTitleScene && GrownUpSettings::Current().asleep;
    if (!asleep) asleepSince_ = -1;
    else if (asleepSince_ < 0) asleepSince_ = now_;
    // The screen is looked at six times a second: a thing that follows the finger and springs
    // back is the game answering too.
    if (++frames_ % 10 == 0) {
        const std::uint64_t sig = ScreenSignature();
        if (sig != signature_) lastChange_ = now_;
        signature_ = sig;
    }
    // A door to a scene the content lacks leaves the house under its closed curtain: start again there.
    if (missingAt_ >= 0 && now_ - missingAt_ > 3) {
        missingAt_ = -1;
        ++restarts_;
        engine_.LoadScene(kHouse);
    }
    if (now_ >= nextSample_ || Over()) {
        nextSample_ += std::min(kSampleEvery, end_ / 10);
        Sample m{now_, ResidentKb(), 0, engine_.LiveComponents().size()};
        if (s) s->Visit([&](Node&) { ++m.nodes; });
        engine_.Persistent().Visit([&](Node&) { ++m.nodes; });
        memory_.push_back(m);
    }
}

std::uint64_t Monkey::ScreenSignature() {
    Pictures pictures;
    CollectPictures(engine_, pictures);
    std::uint64_t h = 1469598103934665603ull;
    // Where each picture is, how big and how turned, how opaque and what it shows.
    auto pose = [&h](const Node& n) {
        const Vec3 s = n.LocalScale();
        h = Mix(Mix(Mix(h, Rounded(s.x, 0.01f)), Rounded(s.y, 0.01f)), Rounded(n.Euler().z, 0.5f));
    };
    for (WorldSprite* s : pictures.sprites) {
        const Vec3 p = s->GetNode().Position();
        h = Mix(Mix(Mix(h, reinterpret_cast<std::uintptr_t>(s->sprite.get())), Rounded(p.x, 0.01f)), Rounded(p.y, 0.01f));
        h = Mix(h, Rounded(s->color.a, 0.01f));
        pose(s->GetNode());
    }
    for (const CanvasLayer& layer : pictures.layers)
        for (Node* n : layer.nodes) {
            Vec2 at;
            bool visible = false;
            LocateOnScreen(engine_, *n, at, visible);
            h = Mix(Mix(Mix(h, Rounded(at.x, 1)), Rounded(at.y, 1)), visible);
            if (Image* i = n->Get<Image>())
                h = Mix(Mix(Mix(h, Rounded(i->color.a, 0.01f)), reinterpret_cast<std::uintptr_t>(i->sprite.get())),
                        Rounded(i->fillAmount, 0.01f));
            pose(*n);
        }
    return h;
}

void Monkey::Watch() {
    if (traceMoved_) lastChange_ = now_;
    traceMoved_ = false;
    char text[160];
    if (now_ - lastChange_ > kFrozen) {
        std::snprintf(text, sizeof text, "in \"%s\" at %.1f s: nothing changed on the screen or in the trace for %.0f s",
                      scene_.c_str(), now_, kFrozen);
        stuck_ = text;
    } else if (now_ - lastScene_ > kNoWayOut) {
        std::snprintf(text, sizeof text, "in \"%s\" at %.1f s: no other scene for %.0f s", scene_.c_str(), now_, kNoWayOut);
        stuck_ = text;
    }
}

const Touchable* Monkey::Pick(const std::vector<Touchable>& all, bool dragsOnly) {
    // Things with a handler first, and among them what has been touched least in this visit,
    // and before all else what has never been touched in this scene. A thing that led to
    // another scene before is a way out: the longer this visit has lasted the more it tempts,
    // and the less its scene was visited next to every scene a way out of this one has led
    // to (seen or not: a door to a rarer room behind an arrow makes the doors in sight give
    // way to the arrow).
    const double stay = now_ - lastScene_;
    double fewest = 1e9;
    for (const auto& [from, to] : leadsTo_)
        if (from.rfind(scene_ + "/", 0) == 0) fewest = std::min(fewest, static_cast<double>(scenes_[to].visits));
    std::vector<double> weights;
    for (const Touchable& t : all) {
        const double base = (dragsOnly && !t.drags) || !t.reachable ? 0 : t.handled ? 4 : 1;
        const double n = touched_[t.key];
        double w = base / ((1 + n) * (1 + n)) * (tried_.count(scene_ + t.key) ? 1 : 4);
        if (auto led = leadsTo_.find(scene_ + t.key); led != leadsTo_.end()) {
            const double rarity = (1 + fewest) / (1 + scenes_[led->second].visits);
            w = base * (1 + stay / 20) * rarity * rarity / (1 + n);
        }
        weights.push_back(w);
    }
    if (std::all_of(weights.begin(), weights.end(), [](double w) { return w <= 0; })) return nullptr;
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    const Touchable& t = all[pick(random_)];
    lastPick_ = scene_ + t.key;
    lastPickAt_ = now_;
    return &t;
}

void Monkey::Tap(const Touchable& t) {
    ++actions_["tap"];
    Input("tap", t.at);
    Pointer(kDown, 0, t.at);
    Frames(1);
    Pointer(kUp, 0, t.at);
    Frames(1);
}

void Monkey::Drag(const Touchable& from) {
    ++actions_["drag"];
    std::uniform_real_distribution<float> unit(0, 1);
    Vec2 to{unit(random_) * kScreen.x, unit(random_) * kScreen.y};
    // Mostly onto another picture (that is where dragged things are meant to go), one this
    // thing has not been dropped on yet in this visit.
    if (unit(random_) < 0.8f) {
        std::set<std::pair<int, int>>& tried = dropped_[from.key];
        std::vector<Vec2> fresh, all;
        for (const Vec2& c : PictureCentres(engine_)) {
            if (std::fabs(c.x - from.at.x) + std::fabs(c.y - from.at.y) < 30) continue;
            all.push_back(c);
            if (!tried.count({static_cast<int>(c.x) / 20, static_cast<int>(c.y) / 20})) fresh.push_back(c);
        }
        const std::vector<Vec2>& pool = fresh.empty() ? all : fresh;
        if (!pool.empty()) to = pool[random_() % pool.size()];
        tried.insert({static_cast<int>(to.x) / 20, static_cast<int>(to.y) / 20});
    }
    engine_.trace.Emit("input", {{"action", "drag"}, {"x", from.at.x}, {"y", from.at.y}, {"toX", to.x}, {"toY", to.y}});
    Pointer(kDown, 0, from.at);
    Frames(1);
    const int steps = 6 + static_cast<int>(random_() % 60);
    for (int i = 1; i <= steps && !Over(); ++i) {
        Pointer(kMove, 0, from.at + (to - from.at) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    Pointer(kUp, 0, to);
    Frames(1);
}

void Monkey::LongPress(const Touchable& t) {
    ++actions_["long press"];
    Input("press", t.at);
    Pointer(kDown, 0, t.at);
    Seconds(0.8 + (random_() % 170) / 100.0);
    Input("release", t.at);
    Pointer(kUp, 0, t.at);
    Frames(1);
}

void Monkey::Fingers(const std::vector<Touchable>& all) {
    ++actions_["more fingers"];
    const int count = 2 + static_cast<int>(random_() % 2);
    std::vector<Vec2> at;
    for (int f = 0; f < count; ++f) at.push_back(all[random_() % all.size()].at);
    for (int f = 0; f < count; ++f) {
        Input("press", at[static_cast<std::size_t>(f)]);
        Pointer(kDown, f, at[static_cast<std::size_t>(f)]);
        Frames(1 + static_cast<int>(random_() % 3));
    }
    for (int f = count - 1; f >= 0; --f) {
        Vec2 moved = at[static_cast<std::size_t>(f)] + Vec2{static_cast<float>(random_() % 80) - 40.0f, 20.0f};
        Pointer(kMove, f, moved);
        Frames(2);
    }
    // The fingers come up in any order.
    std::vector<int> order;
    for (int f = 0; f < count; ++f) order.push_back(f);
    std::shuffle(order.begin(), order.end(), random_);
    for (int f : order) {
        Pointer(kUp, f, at[static_cast<std::size_t>(f)]);
        Frames(1);
    }
}

void Monkey::QuickTaps(const Touchable& t) {
    ++actions_["quick taps"];
    const int count = 2 + static_cast<int>(random_() % 3);
    for (int i = 0; i < count; ++i) {
        Input("tap", t.at);
        Pointer(kDown, 0, t.at);
        Frames(1);
        Pointer(kUp, 0, t.at);
        Frames(1);
    }
}

void Monkey::Anywhere() {
    ++actions_["tap anywhere"];
    std::uniform_real_distribution<float> unit(0, 1);
    const Vec2 at{unit(random_) * kScreen.x, unit(random_) * kScreen.y};
    Input("tap", at);
    Pointer(kDown, 0, at);
    Frames(1);
    Pointer(kUp, 0, at);
    Frames(1);
}

void Monkey::Pause() {
    // Mostly short pauses; now and then a long one, so that timers and slow animations run out.
    const unsigned roll = random_() % 100;
    Seconds(roll < 88 ? 0.15 + (random_() % 85) / 100.0 : 2 + (random_() % 500) / 100.0);
}

bool Monkey::GrownUp() {
    if (asleepSince_ < 0 || now_ - asleepSince_ < kBedtimeWait) return false;
    asleepSince_ = -1;
    // Held by handles: the frames in between may end the scene.
    Ref<GrownUpsCorner> corner;
    engine_.ForEachEnabled<GrownUpsCorner>([&corner](GrownUpsCorner& g) { corner = &g; });
    if (!corner) return false;
    ++wokenByGrownUp_;
    corner->Open();
    Seconds(1);
    // The gate's question, answered as a grown-up would (the gate the corner asked); a gate
    // the child locked first makes the grown-up wait for its question.
    Ref<ParentalGate> gate = corner ? corner->gate : nullptr;
    if (const GateLock* lock = GateLock::Of(engine_); gate && gate->isOpen && gate->isLocked && lock)
        Seconds(lock->SecondsLeft() + 1);
    if (gate && gate->isOpen && !gate->isLocked) {
        const std::string answer = std::to_string(gate->a * gate->b);
        for (char digit : answer) {
            if (gate) gate->OnDigit(digit - '0');
            Seconds(0.5);
        }
        Seconds(0.5);
    }
    if (corner && corner->isOpen) {
        Seconds(2);
        if (corner) corner->Close();
    }
    Seconds(1);
    return true;
}

void Monkey::Act() {
    // Scanning makes every touch the switch: it is for a child who plays by one, and a
    // child who touches has it switched off again at once by the grown-up at home.
    if (GrownUpSettings* settings = GrownUpSettings::Of(engine_); settings && settings->Choices().scan != GrownUpChoices::Scan::Off) {
        GrownUpChoices c = settings->Choices();
        c.scan = GrownUpChoices::Scan::Off;
        settings->Change(c);
    }
    if (GrownUp()) return;
    // Now and then a child closes the game and opens it again: back to the title, from the house.
    if (scene_ == kHouse && now_ - lastTitle_ > kAppAgain) {
        lastTitle_ = now_;
        ++titleAgain_;
        engine_.LoadScene(kTitleScene);
        Frames(1);
        return;
    }
    const std::vector<Touchable> all = FindTouchables(engine_);
    if (curtainTaps_ > 0) {
        // A scene has just come in: tap what its curtain still covers (nothing, once it is open).
        --curtainTaps_;
        std::vector<const Touchable*> covered;
        for (const Touchable& t : all)
            if (!t.reachable) covered.push_back(&t);
        if (!covered.empty()) {
            ++actions_["tap under a curtain"];
            const Touchable& t = *covered[random_() % covered.size()];
            Input("tap", t.at);
            Pointer(kDown, 0, t.at);
            Frames(1);
            Pointer(kUp, 0, t.at);
        }
        Frames(1 + static_cast<int>(random_() % 10));
        return;
    }
    // Where UI things can be dragged (a drag game), mostly drag them: that is the game.
    const bool dragGame = std::any_of(all.begin(), all.end(), [](const Touchable& x) { return x.drags && x.reachable && x.ui; });
    const unsigned roll = random_() % 100;
    const Touchable* t = nullptr;
    traceMoved_ = false;
    if (dragGame && random_() % 100 < 50 && (t = Pick(all, true))) Drag(*t);
    else if (roll < 22 && (t = Pick(all, true))) Drag(*t);
    else if (roll < 28 && (t = Pick(all, false))) LongPress(*t);
    else if (roll < 34 && !all.empty()) Fingers(all);
    else if (roll < 40 && (t = Pick(all, false))) QuickTaps(*t);
    else if (roll < 46) Anywhere();
    else if ((t = Pick(all, false))) Tap(*t);
    else Anywhere();
    // What the game answered (a sound, an animation, a log line...) counts as touched; what it
    // let pass (a door while Zuno walks) only a little, so that it is tried again soon.
    if (t) {
        touched_[t->key] += traceMoved_ ? 1 : 0.25;
        if (traceMoved_) tried_.insert(scene_ + t->key);
    }
    Pause();
}

std::vector<std::string> Monkey::ScenesToReach() const {
    // The first scene and the house, and every scene that one of those names in its data (a
    // door's room, say), on and on; not the parts that scenes include, nor scenes that only a
    // script starts (a template).
    namespace fs = std::filesystem;
    const std::string dir = app_.ContentDir() + "/scenes";
    std::map<std::string, Json> files;
    std::set<std::string> parts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        Json j = Json::parse(in, nullptr, false);
        if (j.is_object() && j.contains("include") && j["include"].is_array())
            for (const Json& i : j["include"])
                if (i.is_string()) parts.insert(i.get<std::string>());
        files[e.path().stem().string()] = std::move(j);
    }
    const std::string first = app_.GetSettings().scene.empty() ? kTitleScene : app_.GetSettings().scene;
    std::set<std::string> reach;
    std::vector<std::string> todo{first, kHouse};
    while (!todo.empty()) {
        const std::string name = todo.back();
        todo.pop_back();
        if (!files.count(name) || parts.count(name) || !reach.insert(name).second) continue;
        std::vector<const Json*> values{&files[name]};
        while (!values.empty()) {
            const Json* v = values.back();
            values.pop_back();
            if (v->is_string()) todo.push_back(v->get<std::string>());
            else if (v->is_array()) for (const Json& x : *v) values.push_back(&x);
            else if (v->is_object())
                for (auto it = v->begin(); it != v->end(); ++it)
                    if (it.key() != "include") values.push_back(&*it);
        }
    }
    return {reach.begin(), reach.end()};
}

void Monkey::Evidence() {
    // What the screen showed, next to the trace, and the fields of every component of the scene
    // (as `dump @Type#k` lines write them).
    const std::string& trace = app_.GetSettings().traceFile;
    std::string error;
    if (!trace.empty()) {
        ScriptLine shot;
        shot.kind = ScriptLine::Kind::Screenshot;
        shot.target = trace + ".stuck.png";
        if (runner_.Execute(shot, error)) std::fprintf(stderr, "monkey: the screen when it got stuck: %s\n", shot.target.c_str());
    }
    std::map<std::string, int> seen;
    std::vector<std::string> targets;
    for (Component* c : engine_.LiveComponents())
        if (c && !c->TypeName().empty() && !c->GetNode().DestroyPending())
            targets.push_back("@" + c->TypeName() + "#" + std::to_string(seen[c->TypeName()]++));
    for (const std::string& t : targets) {
        ScriptLine dump;
        dump.kind = ScriptLine::Kind::Dump;
        dump.target = t;
        runner_.Execute(dump, error);
    }
}

int Monkey::Play(double seconds) {
    end_ = seconds;
    if (!runner_.Begin()) {
        std::fprintf(stderr, "monkey: the first scene did not load\n");
        return runner_.End(1);
    }
    AfterFrame();
    while (!Over()) {
        Act();
        Watch();
    }
    if (!stuck_.empty()) Evidence();
    Report(seconds);
    // A short run may miss a room (a child can play ten minutes in one); a long one must not.
    bool reachedAll = true;
    for (const auto& s : ScenesToReach()) reachedAll = reachedAll && scenes_.count(s);
    return runner_.End(errors_.empty() && stuck_.empty() && (reachedAll || now_ < kLongEnough) ? 0 : 1);
}

void Monkey::Report(double seconds) {
    Json scenes = Json::object();
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "monkey: seed %u, %.1f s of play (of %.1f)\n", seed_, now_, seconds);
    text += line;
    text += "  scenes reached:\n";
    for (const auto& [name, s] : scenes_) {
        scenes[name] = {{"visits", s.visits}, {"seconds", std::round(s.seconds * 10) / 10}};
        std::snprintf(line, sizeof line, "    %-24s %4d visits %9.1f s\n", name.c_str(), s.visits, s.seconds);
        text += line;
    }
    Json notReached = Json::array();
    for (const auto& s : ScenesToReach())
        if (!scenes_.count(s)) notReached.push_back(s);
    text += "  never reached: " + (notReached.empty() ? std::string("none") : notReached.dump()) + "\n";
    if (!missing_.empty()) text += "  asked for but not in the content: " + Json(missing_).dump() + "\n";
    std::snprintf(line, sizeof line,
                  "  back in the house after a room: %d times; started again in the house: %d times, from the title: %d times\n",
                  returnsHome_, restarts_, titleAgain_);
    text += line;
    std::snprintf(line, sizeof line, "  Zuno put to bed by the play timer and woken by a grown-up: %d times\n", wokenByGrownUp_);
    text += line;
    text += "  actions: " + Json(actions_).dump() + "\n";
    int errorCount = 0;
    for (const auto& e : errors_) errorCount += e.second;
    text += "  errors: " + std::to_string(errorCount) + (errorCount ? " (" + std::to_string(errors_.size()) + " kinds)" : "") + "\n";
    for (const auto& e : firstErrors_) text += "    " + e + "\n";
    text += "  stuck: " + (stuck_.empty() ? std::string("never") : stuck_) + "\n";
    std::snprintf(line, sizeof line, "  waited for the network: %.1f s of real time (of %.1f)%s\n", networkWaited_,
                  networkBudget_, networkLeft_ > 0 ? "" : ", then no more");
    text += line;
    if (runner_.Interrupted()) text += std::string("  stopped by ") + StopSignalName(StopSignal()) + "\n";
    Json memory = Json::array();
    text += "  memory (play time: resident, nodes, live components):";
    for (const Sample& m : memory_) {
        memory.push_back({{"at", std::round(m.at)}, {"residentKb", m.residentKb}, {"nodes", m.nodes}, {"components", m.components}});
        std::snprintf(line, sizeof line, " %.0f s: %ld KiB, %zu, %zu;", m.at, m.residentKb, m.nodes, m.components);
        text += line;
    }
    text += "\n";
    std::fputs(text.c_str(), stderr);
    engine_.trace.Emit("monkey", {{"seed", seed_}, {"seconds", std::round(now_ * 10) / 10}, {"scenes", scenes},
                                  {"notReached", notReached}, {"missing", missing_}, {"returnsHome", returnsHome_},
                                  {"restarts", restarts_}, {"titleAgain", titleAgain_},
                                  {"wokenByGrownUp", wokenByGrownUp_}, {"actions", actions_}, {"errors", errors_},
                                  {"stuck", stuck_}, {"memory", memory},
                                  {"networkWaitSeconds", std::round(networkWaited_ * 100) / 100}});
}

}  // namespace zuno::app
