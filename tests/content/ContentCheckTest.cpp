// The content check: every scene of the build's content folder (the title, the house, every
// room, the template, the shared parts) is loaded as the runner would load it and run for a
// second, and held to what a child's game needs:
// - it loads and starts with no error line (every reference, asset and click binding resolves);
// - no reference or asset is set to an empty name;
// - every button, tap target and draggable item is at least 140 logical pixels on its shorter
//   side, and every tap target has its collider.
// Each fault names the scene, the node path and the fix. A new room meets this test first.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/common/App.h"
#include "core/Clickable.h"
#include "core/DragableUI.h"
#include "platform/content/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "tests/support/CatalogServerProcess.h"
#include "tests/support/SceneRun.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;

constexpr float kSmallestTouch = 140;   // logical pixels: the shorter side of anything a child touches
constexpr double kRunSeconds = 1.0;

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
            live->Visit([&](Node& n) { CheckTouchSize(n); });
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
        {"Path", [&](Json& d) { room(d)["tapTargets"] = {"/Room/Nope"}; }, "/", "fix: correct the node path"},
        {"Method", [&](Json& d) { back(d)["components"][2]["fields"]["onClick"][0]["method"] = "Nope"; }, "/",
         "declare the method with .Method"},
        {"Empty", [&](Json& d) { room(d)["audioSource"] = ""; }, "/TemplateRoom", "TemplateRoom.audioSource is set to an empty name"},
        {"SmallButton", [&](Json& d) { back(d)["components"][0]["fields"]["sizeOffset"] = {180, 100}; }, "/UI/BackButton",
         "the button is 180 x 100 logical pixels"},
        {"SmallTarget", [&](Json& d) { ball(d)["components"][1]["fields"]["size"] = {2.8, 1.2}; }, "/Room/Ball",
         "the tap target's collider is 280 x 120"},
        {"NoCollider", [&](Json& d) { ball(d)["components"].erase(1); }, "/Room/Ball", "has no BoxCollider2D"},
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
