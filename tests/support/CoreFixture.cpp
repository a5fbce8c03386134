/*
 * Builds a live scene on the engine held by the base fixture, feeds it pointer input and turns the
 * captured trace into short strings that a test can compare. Gestures are layered: Push queues one
 * event, Press, MoveTo and Release each queue one and run a frame, and Tap and Drag chain those.
 * Sounds reads what the frames run so far have left in the trace.
 */
#include "tests/support/CoreFixture.h"

#include "tests/support/UiBuild.h"

#include <sstream>

#include "core/CoreTypes.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/particles/Particles.h"
#include "platform/screen/Drawing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CalmFade.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Ui.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/World.h"
#include "platform/world/WorldSprite.h"

namespace zuno::test {

// The base constructor runs first and must have set engine, which is dereferenced at once.
// Services and component types are in place before the scene is made, since the camera component
// is added here.
CoreFixture::CoreFixture() {
    InstallInput(*engine);
    InstallDrawing(*engine);
    Tweens::Install(*engine);
    InstallCalmFade(*engine);
    InstallAudio(*engine);
    InstallParticles(*engine);
    RegisterWorldTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterParticleTypes();
    RegisterCoreTypes();
    scene = &NewScene("Core");
    camera = scene->AddRoot("Camera");
    camera->SetLocalPosition({0, 0, -10});
    camera->Add<Camera>();
}

Node* CoreFixture::Off(const std::string& name, Node* parent) {
    Node* n = parent ? parent->AddChild(name) : scene->AddRoot(name);
    n->SetActive(false);
    return n;
}

Node* CoreFixture::AddCanvas(const std::string& name) {
    Node* n = scene->AddRoot(name);
    n->Add<Canvas>();
    return n;
}

Node* CoreFixture::AddImage(Node* parent, const std::string& name, Vec2 anchored, Vec2 size) {
    return AddUiImage(parent, name, anchored, size);
}

// Unlike a node from Off, this one is switched on when its components are added, so the collider
// gets its size just after Add returns.
Node* CoreFixture::AddBox(const std::string& name, Vec3 at, Vec2 size) {
    Node* n = scene->AddRoot(name);
    n->SetLocalPosition(at);
    n->Add<BoxCollider2D>()->size = size;
    n->Add<WorldSprite>();
    return n;
}

// Only queues the event; callers run a frame afterwards to have it handled.
void CoreFixture::Push(PointerEvent::Kind kind, Vec2 at) { engine->Service<PointerQueue>()->Push({kind, 0, at}); }

void CoreFixture::Press(Vec2 at) {
    Push(PointerEvent::Kind::Down, at);
    Frames(1);
}

void CoreFixture::MoveTo(Vec2 at) {
    Push(PointerEvent::Kind::Move, at);
    Frames(1);
}

void CoreFixture::Release(Vec2 at) {
    Push(PointerEvent::Kind::Up, at);
    Frames(1);
}

// Takes two frames, so down and up are never queued for the same one.
void CoreFixture::Tap(Vec2 at) {
    Press(at);
    Release(at);
}

void CoreFixture::Drag(Vec2 from, Vec2 to) {
    Press(from);
    // The first step goes right wherever `to` lies. Dragging from (100, 50) to (30, 80) sends down
    // at (100, 50), moves to (120, 50) and (30, 80), then up at (30, 80), over four frames.
    MoveTo({from.x + 20, from.y});
    MoveTo(to);
    Release(to);
}

std::shared_ptr<AudioClip> CoreFixture::Clip(const char* name, double seconds) {
    // Half a second gives 4000 zero samples. The cast drops fractions, so a length under 1/8000 s
    // gives none.
    auto c = std::make_shared<AudioClip>(8000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.0f));
    c->name = name;
    return c;
}

namespace {
// Default stream formatting keeps six significant digits and drops trailing zeros: 2.0 becomes "2"
// and 1.0/3 becomes "0.333333". A value that isn't a number throws.
std::string Number(const nlohmann::json& v) {
    std::ostringstream out;
    out << v.get<double>();
    return out.str();
}
}  // namespace

std::vector<std::string> CoreFixture::Sounds(const std::string& source) const {
    std::vector<std::string> out;
    // The trace is const here, and a const json lookup with [] requires the key to exist. So each
    // line needs "ev", and sound and volume lines need "source"; only a sound's "volume" is
    // optional and tested first.
    for (auto& l : trace) {
        if (l["ev"] == "sound" && l["source"] == source)
            out.push_back(l["kind"].get<std::string>() + " " + l["clip"].get<std::string>() +
                          (l.contains("volume") ? " " + Number(l["volume"]) : ""));
        else if (l["ev"] == "volume" && l["source"] == source)
            out.push_back("volume " + Number(l["volume"]));
    }
    return out;
}

}  // namespace zuno::test
