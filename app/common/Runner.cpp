#include "app/common/Runner.h"

#include <memory>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/common/Monkey.h"
#include "app/common/StopSignals.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Registry.h"
#include "platform/input/Keys.h"
#include "platform/core/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/services/AppExit.h"
#include "platform/screen/ScreenLocator.h"
#include "platform/scene/Component.h"

namespace zuno::app {

// The frame length is fixed here for the whole run: at 60 fps dt_ is 1/60 s, about 0.0167.
Runner::Runner(App& app) : app_(app), engine_(app.GetEngine()), dt_(1.0 / app.GetSettings().fps) {}

void Runner::Step(bool waitForNetwork) {
    // The clock is simulated but HTTP is real: while requests are out, give the network up
    // to one frame of real time, so that answers arrive in about the frame they would live.
    if (auto* http = engine_.Service<HttpClient>(); waitForNetwork && http && http->Busy())
        http->AwaitNews(static_cast<int>(dt_ * 1000.0) + 1);
    engine_.Frame(dt_);
}

void Runner::RunSeconds(double gameSeconds) {
    // Game time stands still at a time scale of 0: then real time is what passes.
    const bool real = engine_.time.timeScale <= 0;
    const double start = real ? engine_.time.unscaledTime : engine_.time.time;
    const double end = start + gameSeconds - 1e-9;
    while (!Interrupted()) {
        const double now = real ? engine_.time.unscaledTime : engine_.time.time;
        if (now >= end) break;
        Step();
    }
}

// Queues the event for the next frame, so callers step afterwards. The place is remembered because
// release and move name no starting point of their own.
void Runner::Pointer(PointerEvent::Kind kind, Vec2 at) {
    if (auto* q = engine_.Service<PointerQueue>()) q->Push({kind, 0, at});
    pointer_ = at;
}

void Runner::Emit(const ScriptLine& line, const char* ev, nlohmann::json fields) {
    if (!line.label.empty()) fields["label"] = line.label;
    engine_.trace.Emit(ev, fields);
}

void Runner::Input(const ScriptLine& line, const char* action, Vec2 at) {
    Emit(line, "input", {{"action", action}, {"x", at.x}, {"y", at.y}});
}

// Turns a target into a screen point. A target given as a point is used as it stands, while a node
// has to be found by the locator.
bool Runner::PointAt(const std::string& target, Vec2& out, std::string& error) {
    Target t;
    if (!ResolveTarget(engine_, target, t, error)) return false;
    if (t.isPoint) {
        out = t.point;
        return true;
    }
    // Starts false, so a missing locator or a target without a node ends in the same "not on
    // screen" error.
    bool visible = false;
    if (locator_ && t.node) locator_(*t.node, out, visible);
    if (!visible) {
        error = target + " is not on screen";
        return false;
    }
    return true;
}

bool Runner::Execute(const ScriptLine& l, std::string& error) {
    using K = ScriptLine::Kind;
    Vec2 a, b;
    switch (l.kind) {
        case K::Wait: RunSeconds(l.seconds); return true;
        case K::Pause: {
            // The game hidden for S seconds of real time: frames come and change nothing.
            engine_.Pause();
            const long steps = std::lround(l.seconds / dt_);
            for (long i = 0; i < steps && !Interrupted(); ++i) engine_.Frame(dt_);
            engine_.Resume();
            return true;
        }
        case K::Tap:
            if (!PointAt(l.target, a, error)) return false;
            Input(l, "tap", a);
            Pointer(PointerEvent::Kind::Down, a);
            Step();
            Pointer(PointerEvent::Kind::Up, a);
            Step();
            return true;
        case K::Press:
            if (!PointAt(l.target, a, error)) return false;
            Input(l, "press", a);
            Pointer(PointerEvent::Kind::Down, a);
            pressed_ = true;
            Step();
            return true;
        case K::Release:
            Input(l, "release", pointer_);
            Pointer(PointerEvent::Kind::Up, pointer_);
            pressed_ = false;
            Step();
            return true;
        case K::Move:
        case K::Drag: {
            const bool drag = l.kind == K::Drag;
            if (!PointAt(l.target, a, error)) return false;
            if (drag && !PointAt(l.target2, b, error)) return false;
            Vec2 from = pointer_, to = a;
            if (drag) {
                Emit(l, "input", {{"action", "drag"}, {"x", a.x}, {"y", a.y}, {"toX", b.x}, {"toY", b.y}});
                Pointer(PointerEvent::Kind::Down, a);
                Step();
                from = a;
                to = b;
            } else {
                Input(l, "move", a);
            }
            const int steps = l.seconds > 0 ? std::max(1, static_cast<int>(std::lround(l.seconds / dt_))) : 1;
            for (int i = 1; i <= steps && !Interrupted(); ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                Pointer(PointerEvent::Kind::Move, from + (to - from) * t);
                Step();
            }
            if (drag) {
                Pointer(PointerEvent::Kind::Up, to);
                Step();
            }
            return true;
        }
        case K::Screenshot:
            if (!screenshot_) {
                error = "screenshots are not available in this build";
                return false;
            }
            return screenshot_(l.target, l.aspect, error);
        case K::Dump: {
            Target t;
            if (!ResolveTarget(engine_, l.target, t, error)) return false;
            Component* c = t.component;
            if (!c && t.node)
                for (auto& comp : t.node->Components())
                    if (Registry::Instance().Of(*comp)) {
                        c = comp.get();
                        break;
                    }
            if (!c) {
                error = l.target + " names no component";
                return false;
            }
            Json fields = Json::object();
            if (const TypeInfo* ti = Registry::Instance().Of(*c))
                for (const FieldInfo& f : ti->description->fields) fields[f.name] = f.dump(c);
            Emit(l, "dump", {{"target", l.target}, {"fields", fields}});
            return true;
        }
        case K::Where: {
            Target t;
            if (!ResolveTarget(engine_, l.target, t, error)) return false;
            Vec2 at = t.point, size;
            bool visible = t.isPoint;
            if (!t.isPoint && t.node) LocateOnScreen(engine_, *t.node, at, size, visible);
            const bool active = t.isPoint || (t.node && t.node->ActiveInHierarchy() && !t.node->DestroyPending());
            Emit(l, "where", {{"target", l.target}, {"x", at.x}, {"y", at.y}, {"w", size.x}, {"h", size.y},
                              {"visible", visible}, {"active", active}});
            return true;
        }
        case K::Key:
            // A press and its release: the game answers presses, so one frame carries both.
            if (auto* keys = engine_.Service<KeyQueue>(); keys && KeyNamed(l.target)) keys->Push(*KeyNamed(l.target));
            Emit(l, "input", {{"action", "key"}, {"key", l.target}});
            Step();
            Step();
            return true;
    }
    return true;
}

bool Runner::Begin() {
    app_.Start();
    Step();   // the first scene loads in the first frame
    return engine_.CurrentScene() != nullptr;
}

bool Runner::Interrupted() const { return StopSignal() != 0; }

int Runner::End(int status) {
    if (const int signal = StopSignal()) {
        engine_.trace.Emit("error", {{"text", std::string("the run was stopped by ") + StopSignalName(signal)}});
        status = std::max(status, 1);
    }
    // The recording is written before the end, so that a disk that refuses it is in the trace.
    if (auto* audio = engine_.Service<AudioSystem>()) {
        if (std::string error; !audio->SaveRecording(error)) {
            engine_.trace.Emit("error", {{"text", "--record: " + error}});
            status = std::max(status, 1);
        }
    }
    engine_.trace.Emit("end");
    return status;
}

int Runner::Run(const std::vector<ScriptLine>* script) {
    const double seconds = script ? 0 : app_.GetSettings().seconds;
    if (!script && seconds <= 0) {
        app_.Start();
    } else if (!Begin()) {
        // The load's own error is in the trace already: there is nothing to play.
        return End(1);
    }
    if (!script) {
        RunSeconds(seconds - dt_);
        return End(0);
    }
    for (const ScriptLine& l : *script) {
        if (Interrupted()) return End(1);
        std::string error;
        if (!Execute(l, error)) {
            engine_.trace.Emit("error", {{"text", "script line " + std::to_string(l.line) + " (" + l.text + "): " + error}});
            return End(1);
        }
    }
    RunSeconds(1.0);
    return End(0);
}

namespace {

// Where the trace goes: a file, or standard output. A line the disk refuses is remembered,
// and the run's status says so at the end (the trace cannot carry its own failure).
class TraceOutput {
public:
    // False with `error` when the file cannot be opened.
    bool Open(const std::string& file, std::string& error) {
        if (file.empty()) return true;
        errno = 0;
        out_ = std::fopen(file.c_str(), "w");
        name_ = file;
        if (!out_) error = "cannot write the trace to " + file + ": " + std::strerror(errno);
        return out_ != nullptr;
    }
    void Line(const std::string& line) {
        if (std::fputs(line.c_str(), out_) < 0 || std::fputc('\n', out_) == EOF) Failed();
    }
    // Flushes and closes; false with `error` when any of the trace did not reach its file.
    bool Close(std::string& error) {
        if (std::fflush(out_) != 0) Failed();
        if (out_ != stdout && std::fclose(out_) != 0) Failed();
        out_ = stdout;
        if (!errno_) return true;
        error = "cannot write the trace to " + name_ + ": " + std::strerror(errno_);
        return false;
    }

private:
    void Failed() {
        if (!errno_) errno_ = errno ? errno : EIO;
    }
    std::FILE* out_ = stdout;
    std::string name_ = "standard output";
    int errno_ = 0;
};

// The script's lines; false with `error` for a file that cannot be read whole or parsed.
bool LoadScript(const std::string& file, std::vector<ScriptLine>& lines, std::string& error) {
    std::string text, why;
    if (!ReadWholeFile(file, kMostScriptBytes, text, why)) {
        error = "cannot read the script " + file + ": " + why;
        return false;
    }
    auto parsed = ParseScript(text, error);
    if (parsed) lines = std::move(*parsed);
    return parsed.has_value();
}

}  // namespace

int RunHeadless(const Settings& given, std::function<bool(Engine&, const std::string&, float, std::string&)> screenshot) {
    Settings settings = given;
    settings.headless = true;
    TraceOutput out;
    std::string error;
    if (!out.Open(settings.traceFile, error)) {
        std::fprintf(stderr, "zuno: %s\n", error.c_str());
        return 2;
    }
    // The recording's file is made at the start, so that a place it cannot go is a usage
    // error before anything runs; its sound is written at the end.
    if (!settings.recordFile.empty()) {
        if (!WriteWholeFile(settings.recordFile, "", 0, error)) {
            std::fprintf(stderr, "zuno: --record: %s\n", error.c_str());
            out.Close(error);
            return 2;
        }
    }
    std::vector<ScriptLine> lines;
    std::string scriptError;
    const bool haveScript = !settings.script.empty() && LoadScript(settings.script, lines, scriptError);
    int status = 0;
    {
        App app(settings);
        Engine& engine = app.GetEngine();
        std::unique_ptr<Monkey> monkey;
        engine.trace.SetSink([&out, &monkey](const std::string& line) {
            out.Line(line);
            if (monkey) monkey->OnTrace(line);
        });
        engine.log.SetEcho(false);
        InstallHeadlessDevices(engine);
        if (!settings.settingsFile.empty()) InstallSettingsFile(engine, settings.settingsFile);
        if (settings.kiosk) InstallAppExit(engine);   // the corner's quit is only traced: the run goes on
        Runner runner(app);
        if (screenshot)
            runner.SetScreenshot([&engine, screenshot](const std::string& file, float aspect, std::string& error) {
                return screenshot(engine, file, aspect, error);
            });
        runner.SetLocator([&engine](Node& n, Vec2& at, bool& visible) { return LocateOnScreen(engine, n, at, visible); });
        if (settings.monkey) {
            monkey = std::make_unique<Monkey>(app, runner, settings.monkeySeed);
            status = monkey->Play(settings.seconds);
            monkey.reset();
        } else if (!settings.script.empty() && !haveScript) {
            engine.trace.Emit("error", {{"text", scriptError}});
            status = runner.End(1);
        } else {
            status = runner.Run(haveScript ? &lines : nullptr);
        }
    }
    if (!out.Close(error)) {
        std::fprintf(stderr, "zuno: %s\n", error.c_str());
        status = std::max(status, 1);
    }
    return status;
}

}  // namespace zuno::app
