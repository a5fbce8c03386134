// The content check: every scene of the build's content folder (the title, the house, every
// room, the template, the shared parts) is loaded as the runner would load it and run for a
// second, and held to what a child's game needs:
// - it loads and starts with no error line (every reference, asset and click binding resolves);
// - no reference or asset is set to an empty name;
// - every button, tap target and draggable item is at least 140 logical pixels on its shorter
//   side, and every tap target has its collider;
// - on every screen shape from 4:3 to 20:9, whatever takes a press (a button, a tap target, a
//   draggable item, any other pointer handler, a 2D collider) and shows on that screen lies
//   inside the 1920 x 1080 safe frame, where the Parts place it (a press past the frame lands
//   on nothing); the places are those of the scene's first second, mini-game panels included;
// - a picture that fills the frame (a background, a close-up's backdrop) goes on past it as
//   far as the widest and tallest screens show, and the curtain covers all of them.
// Each fault names the scene, the node path and the fix. A new room meets this test first.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/App.h"
#include "core/Clickable.h"
#include "core/DragableUI.h"
#include "core/Transition.h"
#include "platform/content/Registry.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/WorldSprite.h"
#include "tests/support/CatalogServerProcess.h"
#include "tests/support/SceneRun.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

constexpr float kSmallestTouch = 140;   // logical pixels: the shorter side of anything a child touches
constexpr double kRunSeconds = 1.0;
const Rect kFrame{0, 0, kLogicalWidth, kLogicalHeight};
// What the widest and tallest screens show around the frame.
const Rect kEveryScreen{(kLogicalWidth - kWidestWidth) / 2, (kLogicalHeight - kTallestHeight) / 2, kWidestWidth, kTallestHeight};

struct Shape {
    const char* name;
    float aspect;   // width / height
};
const Shape kShapes[] = {{"4:3", 4.0f / 3}, {"16:10", 1.6f}, {"16:9", 16.0f / 9}, {"19.5:9", 19.5f / 9}, {"20:9", 20.0f / 9}};

bool Inside(const Rect& a, const Rect& b, float slack = 0.5f) {   // a within b
    return a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.w <= b.x + b.w + slack && a.y + a.h <= b.y + b.h + slack;
}
bool Meets(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }
std::string Span(const Rect& r) {
    auto i = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "x " + i(r.x) + " .. " + i(r.x + r.w) + ", y " + i(r.y) + " .. " + i(r.y + r.h);
}
// The bounds of a local rectangle's corners through a matrix, then `to` (a 3D point to a screen point).
template <class To> Rect Bounds(const Mat4& m, Rect r, To&& to) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        const Vec2 p = to(m.Point({c.x, c.y, 0}));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Scale from `n` up to, not including, `stop`; a factor of 0 (a node that pops in from
// nothing when it is shown) counts as 1.
Vec2 ScaleUpTo(const Node* n, const Node* stop) {
    Vec2 s{1, 1};
    for (; n && n != stop; n = n->Parent()) {
        const Vec3 l = n->LocalScale();
        s.x *= l.x == 0 ? 1 : std::abs(l.x);
        s.y *= l.y == 0 ? 1 : std::abs(l.y);
    }
    return s;
}

const Node* CanvasOf(const Node& n) {
    for (const Node* p = &n; p; p = p->Parent())
        if (p->Get<Canvas>()) return p;
    return nullptr;
}

class ContentCheck {
public:
    ContentCheck(const std::string& content, const std::string& scene) : content_(content), scene_(scene) {
        app::Settings settings;
        settings.headless = true;
        settings.scene = scene;
        settings.catalog = "http://127.0.0.1:9";   // nothing listens: the title's catalogue fails quietly
        settings.contentDir = content;
        app_ = std::make_unique<app::App>(settings);
        app::InstallHeadlessDevices(app_->GetEngine());
    }

    std::vector<std::string> Run() {
        Engine& engine = app_->GetEngine();
        app_->Start();
        for (int i = 0; i < static_cast<int>(kRunSeconds * 60); ++i) engine.Frame(1.0 / 60);
        for (const std::string& e : engine.log.Errors()) Fault("/", e + FixFor(e));
        if (Scene* live = engine.CurrentScene(); live && live->Name() == scene_) {
            live->Visit([&](Node& n) {
                CheckTouchSize(n);
                CheckEveryScreen(n);
            });
            engine.Persistent().Visit([&](Node& n) { CheckEveryScreen(n); });   // what the scene keeps across loads
            CheckEmptyNames();
        } else {
            Fault("/", "the scene did not load; fix the file named in the error above");
        }
        return faults_;
    }

private:
    void Fault(const std::string& node, const std::string& what) { faults_.push_back(scene_ + ": " + node + ": " + what); }

    static std::string FixFor(const std::string& error) {
        if (error.find("no asset") != std::string::npos)
            return " (fix: add the picture to its art/manifest.json or the recipe to its sounds/, or correct the "
                   "name; a room's assets are named \"<room>/<name>\")";
        if (error.find("no node at") != std::string::npos) return " (fix: correct the node path, from the scene's root)";
        if (error.find("bindable method") != std::string::npos)
            return " (fix: declare the method with .Method(...) in the component's Describe, or correct its name)";
        return "";
    }

    float PixelsPerUnit() {
        Camera* cam = Camera::Main(app_->GetEngine());
        return cam && cam->halfHeight > 0 ? 540.0f / cam->halfHeight : 100.0f;
    }

    void CheckSize(const Node& n, const char* what, Vec2 size, const char* fix) {
        const float shorter = std::min(size.x, size.y);
        if (shorter + 0.5f >= kSmallestTouch) return;
        Fault(n.Path(), std::string(what) + " is " + std::to_string(static_cast<int>(size.x)) + " x " +
                            std::to_string(static_cast<int>(size.y)) + " logical pixels; make its shorter side at least " +
                            std::to_string(static_cast<int>(kSmallestTouch)) + " (" + fix + ")");
    }

    void CheckTouchSize(Node& n) {
        auto uiSize = [&] {
            const Rect r = UIRect::RectOf(n);
            const Vec2 s = ScaleUpTo(&n, CanvasOf(n));
            return Vec2{r.w * s.x, r.h * s.y};
        };
        if (n.Get<Button>()) CheckSize(n, "the button", uiSize(), "its UIRect sizeOffset, or the scale of it and its parents");
        if (n.Get<DragableUI>())
            CheckSize(n, "the draggable item", uiSize(), "its UIRect sizeOffset, or the scale of it and its parents");
        if (n.Get<Clickable>()) {
            const BoxCollider2D* box = n.Get<BoxCollider2D>();
            if (!box) {
                Fault(n.Path(), "the tap target has no BoxCollider2D, so it can never be pressed (fix: add one of its picture's size)");
                return;
            }
            const Vec2 s = ScaleUpTo(&n, nullptr);
            const float ppu = PixelsPerUnit();
            CheckSize(n, "the tap target's collider", {box->size.x * s.x * ppu, box->size.y * s.y * ppu},
                      "its BoxCollider2D size in world units, 1 unit = 100 logical pixels");
        }
    }

    // A UI rectangle (grown by `grow` on each side) on the screen, through its root canvas:
    // placed or not, the canvas is the screen around its centre.
    static Rect UiOnScreen(const Node& n, Vec2 grow = {}) {
        const Canvas* canvas = Canvas::RootOf(n);
        const Mat4 toCanvas = canvas->GetNode().WorldMatrix().Inverse() * n.WorldMatrix();
        Rect r = UIRect::RectOf(n);
        r = {r.x - grow.x, r.y - grow.y, r.w + 2 * grow.x, r.h + 2 * grow.y};
        return Bounds(toCanvas, r, [](Vec3 p) { return Vec2{p.x + kLogicalWidth / 2, p.y + kLogicalHeight / 2}; });
    }
    Rect WorldOnScreen(const Node& n, Rect local) {
        const View view = Camera::MainView(app_->GetEngine());
        return Bounds(n.WorldMatrix(), local, [&](Vec3 p) { return view.WorldToScreen(p).xy(); });
    }

    static bool TakesPresses(const Node& n) {
        for (auto& c : n.Components())
            if (KindOf<PressHandler>(c.get()) || KindOf<ReleaseHandler>(c.get()) || KindOf<ClickHandler>(c.get()) ||
                KindOf<DragBeginHandler>(c.get()) || KindOf<DragHandler>(c.get()) || KindOf<DragEndHandler>(c.get()))
                return true;
        return n.Get<BoxCollider2D>() != nullptr;
    }

    void CheckEveryScreen(Node& n) {
        const bool ui = n.Get<UIRect>() && Canvas::RootOf(n);
        if (TakesPresses(n) && (ui || n.Get<BoxCollider2D>())) {
            Rect at;
            if (ui) {
                at = UiOnScreen(n);
            } else {
                const BoxCollider2D& box = *n.Get<BoxCollider2D>();
                at = WorldOnScreen(n, {box.offset.x - box.size.x / 2, box.offset.y - box.size.y / 2, box.size.x, box.size.y});
            }
            // Across the frame's edge: only the part inside takes a press. Wholly outside and shown
            // now on a wider or taller screen: it looks like something to touch and is not. (A
            // switched-off panel waiting outside the frame, to slide in later, is neither.)
            std::string seenOn;
            for (const Shape& s : kShapes) {
                const Vec2 size = Letterbox::PictureSize(s.aspect);
                if (Meets(at, Letterbox::Fit(size.x, size.y).shown)) seenOn += (seenOn.empty() ? "" : ", ") + std::string(s.name);
            }
            const std::string fix = " (fix: place it inside x 0 .. 1920, y 0 .. 1080)";
            if (Meets(at, kFrame) && !Inside(at, kFrame))
                Fault(n.Path(), "what takes a press here lies at " + Span(at) + ", across the edge of the 1920 x 1080 safe "
                                "frame: only its part inside takes a press" + fix);
            else if (!Meets(at, kFrame) && !seenOn.empty() && n.ActiveInHierarchy())
                Fault(n.Path(), "what takes a press here lies at " + Span(at) + ", outside the 1920 x 1080 safe frame, where a " +
                                    seenOn + " screen shows it but a press lands on nothing" + fix);
        }
        // A picture that fills the frame goes on past it as far as any screen shows.
        const Image* img = n.Get<Image>();
        if (img && img->color.a > 0 && Canvas::RootOf(n) && n.Get<UIRect>() && !IsCurtain(n)) {
            const Rect drawn = UiOnScreen(n, img->bleed);
            if (Inside(kFrame, drawn) && !Inside(kEveryScreen, drawn))
                Fault(n.Path(), "the picture fills the frame but is drawn only over " + Span(drawn) + "; wider and taller "
                                "screens show past its edges (fix: " +
                                    std::string(img->sprite ? "draw its art 2400 x 1440 around the same centre and give "
                                                            : "give ") +
                                    "its Image a bleed of [240, 180])");
        }
        if (const WorldSprite* ws = n.Get<WorldSprite>(); ws && ws->sprite) {
            const Rect drawn = WorldOnScreen(n, ws->LocalBounds());
            if (Inside(kFrame, drawn) && !Inside(kEveryScreen, drawn))
                Fault(n.Path(), "the picture fills the frame but reaches only " + Span(drawn) + "; wider and taller screens "
                                "show past its edges (fix: draw its art 2400 x 1440 around the same centre)");
        }
        if (const Transition* t = n.Get<Transition>(); t && t->transitionImg) {
            const Vec2 size = t->transitionImg->Size();
            const float clear = Transition::kOffRight - size.x / 2;   // its near edge when it is off
            if (size.x < kWidestWidth || size.y < kTallestHeight || clear < kWidestWidth / 2)
                Fault(n.Path(), "the curtain is " + std::to_string(static_cast<int>(size.x)) + " x " +
                                    std::to_string(static_cast<int>(size.y)) + ": at anchored x 0 it must cover every screen "
                                    "from 4:3 to 20:9 (2400 x 1440) and at 2500 or -2500 be off them all (at most 2600 wide)");
        }
    }
    static bool IsCurtain(const Node& n) {
        for (const Node* p = &n; p; p = p->Parent())
            if (p->Get<Transition>()) return true;
        return false;
    }

    // A field the scene sets to "" that reads back as nothing is an empty reference or asset.
    void CheckEmptyNames() {
        std::ifstream in(content_ + "/scenes/" + scene_ + ".json");
        const Json data = Json::parse(in, nullptr, false);
        if (!data.is_object() || !data.contains("nodes")) return;
        std::function<void(const Json&, const std::string&)> walk = [&](const Json& nj, const std::string& parent) {
            if (!nj.is_object() || !nj.contains("name")) return;
            const std::string path = parent + "/" + nj["name"].get<std::string>();
            Node* node = app_->GetEngine().FindNode(path);
            for (const Json& cj : nj.value("components", Json::array())) {
                if (!node || !cj.contains("fields") || !cj.contains("type")) continue;
                const std::string type = cj["type"].get<std::string>();
                for (auto& comp : node->Components()) {
                    const TypeInfo* ti = Registry::Instance().Of(*comp);
                    if (!ti || ti->name != type) continue;
                    for (auto it = cj["fields"].begin(); it != cj["fields"].end(); ++it) {
                        const FieldInfo* f = ti->description->FindField(it.key());
                        if (!f) continue;
                        const Json dumped = f->dump(comp.get());
                        auto empty = [](const Json& set, const Json& read) { return set == "" && read.is_null(); };
                        bool bad = empty(it.value(), dumped);
                        if (it.value().is_array() && dumped.is_array())
                            for (std::size_t k = 0; k < it.value().size() && k < dumped.size(); ++k)
                                bad = bad || empty(it.value()[k], dumped[k]);
                        if (bad)
                            Fault(path, type + "." + it.key() + " is set to an empty name (fix: name the node or asset, "
                                                               "or leave the field out)");
                    }
                    break;
                }
            }
            for (const Json& child : nj.value("children", Json::array())) walk(child, path);
        };
        for (const Json& nj : data["nodes"]) walk(nj, "");
    }

    std::string content_;
    std::string scene_;
    std::unique_ptr<app::App> app_;
    std::vector<std::string> faults_;
};

TEST(ContentCheckTest, EveryScenePassesTheChecksOfAChildsGame) {
    const auto names = AllSceneNames(ZUNO_CONTENT);
    for (const char* expected : {"Title", "Main Menu", "Template Room"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected << " is not in the content";
    for (const std::string& name : names) {
        const auto faults = ContentCheck(ZUNO_CONTENT, name).Run();
        for (const std::string& f : faults) ADD_FAILURE() << f;
    }
}

// The template room broken in each way the check looks for, in a copy of the content folder.
TEST(ContentCheckTest, NamesTheSceneTheNodeAndTheFixOfEachFault) {
    TempDir dir;
    std::filesystem::copy(ZUNO_CONTENT, dir.path, std::filesystem::copy_options::recursive);
    std::ifstream in(dir.path / "scenes" / "Template Room.json");
    const Json base = Json::parse(in);
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* node;
        const char* says;
    };
    auto room = [](Json& d) -> Json& { return d["nodes"][1]["components"][1]["fields"]; };
    auto ball = [](Json& d) -> Json& { return d["nodes"][2]["children"][0]; };
    auto back = [](Json& d) -> Json& { return d["nodes"][3]["children"][0]; };
    const Case cases[] = {
        {"Clip", [&](Json& d) { room(d)["tapSfx"] = "template/nope"; }, "/", "no asset \"template/nope\""},
        {"Path", [&](Json& d) { room(d)["clickables"] = {"/Room/Nope"}; }, "/", "fix: correct the node path"},
        {"Method", [&](Json& d) { back(d)["components"][2]["fields"]["onClick"][0]["method"] = "Nope"; }, "/",
         "declare the method with .Method"},
        {"Empty", [&](Json& d) { room(d)["sfxSource"] = ""; }, "/TemplateRoom", "TemplateRoom.sfxSource is set to an empty name"},
        {"SmallButton", [&](Json& d) { back(d)["components"][0]["fields"]["sizeOffset"] = {180, 100}; }, "/UI/BackButton",
         "the button is 180 x 100 logical pixels"},
        {"SmallTarget", [&](Json& d) { ball(d)["components"][1]["fields"]["size"] = {2.8, 1.2}; }, "/Room/Ball",
         "the tap target's collider is 280 x 120"},
        {"NoCollider", [&](Json& d) { ball(d)["components"].erase(1); }, "/Room/Ball", "has no BoxCollider2D"},
        {"PastTheFrame", [&](Json& d) { ball(d)["position"] = {9.5, -1, 0}; }, "/Room/Ball",
         "lies at x 1770 .. 2050, y 300 .. 580, across the edge of the 1920 x 1080 safe frame"},
        {"OutsideTheFrame", [&](Json& d) { ball(d)["position"] = {11.5, -1, 0}; }, "/Room/Ball",
         "lies at x 1970 .. 2250, y 300 .. 580, outside the 1920 x 1080 safe frame, where a 19.5:9, 20:9 screen shows it"},
        {"SmallRoom", [&](Json& d) { d["nodes"][2]["scale"] = {0.8, 0.8, 1}; }, "/Room",
         "the picture fills the frame but reaches only x 0 .. 1920, y -36 .. 1116"},
        {"FrameOnlyPanel", [&](Json& d) {
             d["nodes"][3]["children"].push_back({{"name", "Panel"}, {"components", {
                 {{"type", "UIRect"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeOffset", {0, 0}}}}},
                 {{"type", "Image"}, {"fields", {{"sprite", "template/room"}, {"catchesInput", false}}}}}}});
         }, "/UI/Panel", "is drawn only over x 0 .. 1920, y 0 .. 1080"},
        {"SmallCurtain", [&](Json& d) {
             d["include"] = Json::array({"NarrowCurtain"});
             std::ifstream c(dir.path / "scenes" / "Curtain.json");
             Json curtain = Json::parse(c);
             curtain["name"] = "NarrowCurtain";
             curtain["nodes"][0]["children"][1]["components"][0]["fields"]["sizeOffset"] = {2400, 1080};
             dir.Write("scenes/NarrowCurtain.json", curtain.dump());
         }, "/Curtain", "the curtain is 2400 x 1080"},
    };
    for (const Case& c : cases) {
        Json scene = base;
        scene["name"] = c.name;
        c.breakIt(scene);
        dir.Write(std::string("scenes/") + c.name + ".json", scene.dump());
        const auto faults = ContentCheck(dir.path.string(), c.name).Run();
        const std::string expected = std::string(c.name) + ": " + c.node + ": ";
        bool found = false;
        for (const std::string& f : faults) found = found || (f.rfind(expected, 0) == 0 && f.find(c.says) != std::string::npos);
        EXPECT_TRUE(found) << c.name << ": expected \"" << expected << "... " << c.says << "\" among:\n"
                           << ::testing::PrintToString(faults);
    }
}

}  // namespace
}  // namespace zuno::test
