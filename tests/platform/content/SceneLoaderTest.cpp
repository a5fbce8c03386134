/*
 * Builds scenes from JSON and checks both the resulting components and the exact wording of the
 * errors. Holder is a test component with a field of every kind used here, described to the
 * registry through Describe; the fixture registers it along with a sprite named "dot" and a
 * loader. Most tests pass JSON straight to Build, while those on file names, very deep files and
 * failed loads go through Load. Error texts are matched closely because they must lead the author
 * of a scene to the faulty node, component and field.
 */
#include <gtest/gtest.h>

#include "platform/content/Event.h"
#include "platform/content/Registry.h"
#include "platform/content/SceneLoader.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/CatalogServerProcess.h"

namespace zuno::test {
namespace {

enum class Mood { Happy, Sleepy };

// A record nested inside a component's field; it has a Describe of its own, so its field names are
// checked like the component's.
struct Pair {
    std::vector<std::shared_ptr<Sprite>> left, right;
    static void Describe(Fields<Pair>& f) { f.Field("left", &Pair::left).Field("right", &Pair::right); }
};

// The target for the scene data in these tests. Its two Poke methods record their argument in
// lastArg, which shows whether a click binding reached the right object with the right value.
class Holder : public Component {
public:
    float speed = 0;
    int count = 0;
    bool on = false;
    std::string label;
    Vec3 where;
    Color tint;
    Mood mood = Mood::Happy;
    std::vector<std::string> names;
    Ref<Node> other;
    Ref<Holder> peer;
    std::shared_ptr<Sprite> picture;
    Pair pair;
    ClickEvent onClick;
    int busy = 0;   // kept at run time
    // -1 means that no method has run yet. It is left out of Describe, so a scene cannot set it.
    int lastArg = -1;
    void Poke() { lastArg = 0; }
    void PokeWith(int i) { lastArg = i; }
    // The order of the Field calls is the order in which error messages list the fields, so a
    // change here must be repeated in the expected texts. State marks a value that a scene may not
    // set, and Method makes a function available to click bindings.
    static void Describe(Fields<Holder>& f) {
        f.Field("speed", &Holder::speed).Field("count", &Holder::count).Field("on", &Holder::on)
            .Field("label", &Holder::label).Field("where", &Holder::where).Field("tint", &Holder::tint)
            .Field("mood", &Holder::mood).Field("names", &Holder::names).Field("other", &Holder::other)
            .Field("peer", &Holder::peer).Field("picture", &Holder::picture).Field("pair", &Holder::pair)
            .Field("onClick", &Holder::onClick).State("busy", &Holder::busy)
            .Method("Poke", &Holder::Poke).Method("PokeWith", &Holder::PokeWith);
    }
};

}  // namespace
}  // namespace zuno::test

// The specialization has to stand outside zuno::test, because C++ wants it in a namespace that
// encloses the primary template. The names in the list are what scenes write, and their order is
// the one shown when a value is refused.
template <> struct zuno::EnumNames<zuno::test::Mood> {
    static const std::vector<std::pair<zuno::test::Mood, const char*>>& List() {
        // Static because the function returns a reference, which has to stay valid after the call.
        static const std::vector<std::pair<zuno::test::Mood, const char*>> l{{zuno::test::Mood::Happy, "Happy"},
                                                                               {zuno::test::Mood::Sleepy, "Sleepy"}};
        return l;
    }
};

namespace zuno::test {
namespace {

// Supplies what the JSON refers to by name: the Holder type and the "dot" sprite. Without either
// one, the scenes meant to load would fail with an unknown component or a missing asset.
class SceneLoaderTest : public EngineFixture {
protected:
    SceneLoaderTest() : loader(*engine, engine->assets, "unused") {
        Registry::Instance().Register<Holder>("Holder");
        // Four pixels of four bytes each make the 16 bytes.
        auto tex = std::make_shared<Texture>(2, 2, std::vector<std::uint8_t>(16, 255));
        engine->assets.Add("dot", std::make_shared<Sprite>(tex, Rect{0, 0, 2, 2}, Vec2{0.5f, 0.5f}, 100));
    }
    // A scene of two nodes: /A holds a Holder whose fields are `fields`; /B holds another.
    std::unique_ptr<Scene> Build(const Json& fields, std::string& error) {
        // /B gives references and click bindings a Holder to point at, and its child /B/C has no
        // components, which the "wrong component" case relies on.
        Json scene = {{"name", "S"},
                      {"nodes",
                       {{{"name", "A"}, {"components", {{{"type", "Holder"}, {"fields", fields}}}}},
                        {{"name", "B"}, {"components", {{{"type", "Holder"}}}}, {"children", {{{"name", "C"}}}}}}}};
        return loader.Build(scene, "test.json", error);
    }
    SceneLoader loader;
};

TEST_F(SceneLoaderTest, FillsEveryKindOfFieldAndBindsClickEvents) {
    std::string error;
    // /A refers to /B and /B/C, which come after it in the scene, so references can only be
    // resolved once the nodes exist.
    auto scene = Build({{"speed", 2.5}, {"count", 3}, {"on", true}, {"label", "hi"}, {"where", {1, 2, 3}},
                        {"tint", "#FF000080"}, {"mood", "Sleepy"}, {"names", {"x", "y"}}, {"other", "/B/C"},
                        {"peer", "/B"}, {"picture", "dot"}, {"pair", {{"left", {"dot"}}, {"right", Json::array()}}},
                        {"onClick", {{{"node", "/B"}, {"component", "Holder"}, {"method", "PokeWith"}, {"arg", 4}}}}},
                       error);
    ASSERT_TRUE(scene) << error;
    auto* a = scene->Find("/A")->Get<Holder>();
    auto* b = scene->Find("/B")->Get<Holder>();
    EXPECT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->count, 3);
    EXPECT_TRUE(a->on);
    EXPECT_EQ(a->where, (Vec3{1, 2, 3}));
    // With eight digits the last two are the alpha: hex 80 is 128, out of 255.
    EXPECT_NEAR(a->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->mood, Mood::Sleepy);
    EXPECT_EQ(a->other.Get(), scene->Find("/B/C"));
    EXPECT_EQ(a->peer.Get(), b);
    ASSERT_TRUE(a->picture);
    EXPECT_EQ(a->picture->name, "dot");
    EXPECT_EQ(a->pair.left.size(), 1u);
    // Runs the method bound in the JSON: PokeWith on the Holder of /B with the stored 4, replacing
    // its initial -1.
    a->onClick.Invoke();
    EXPECT_EQ(b->lastArg, 4);
    EXPECT_TRUE(a->onClick.Binds("Holder", "PokeWith", 4));
    // The argument is part of the match, so the same method with another value does not count as
    // bound.
    EXPECT_FALSE(a->onClick.Binds("Holder", "PokeWith", 5));
    // Components on a loaded scene are not created until the scene goes live.
    EXPECT_FALSE(a->IsCreated());
}

TEST_F(SceneLoaderTest, EachFaultGivesOneErrorThatNamesFileNodeComponentAndField) {
    struct Case {
        const char* what;
        Json fields;
        const char* expected;
    };
    // Each expected text is a part of the full error. The large numbers would turn into plausible
    // values if merely cut to 32 bits: 18446744073709551615 would become -1 and 4294967296 would
    // become 0. 1e39 lies past the largest float, about 3.4e38. The bad colours all have six
    // characters after the '#', so their length is acceptable and only a check of every digit can
    // refuse them.
    const Case cases[] = {
        {"unknown field", {{"sped", 1}}, "test.json: node /A, component Holder: unknown field \"sped\""},
        {"wrong type", {{"speed", "fast"}}, "test.json: node /A, component Holder, field speed: expected a number, got a string"},
        {"run-time field", {{"busy", 1}}, "test.json: node /A, component Holder, field busy: this field is kept at run time"},
        {"dangling node", {{"other", "/Nowhere"}}, "test.json: node /A, component Holder, field other: no node at \"/Nowhere\""},
        {"missing asset", {{"picture", "nope"}}, "field picture: no asset \"nope\""},
        {"wrong component", {{"peer", "/B/C"}}, "field peer: node /B/C has no component"},
        {"bad enum", {{"mood", "Grumpy"}}, "field mood: \"Grumpy\" is not one of: Happy Sleepy"},
        {"nested record", {{"pair", {{"middle", Json::array()}}}}, "field pair: unknown field \"middle\""},
        {"unbound method", {{"onClick", {{{"node", "/B"}, {"component", "Holder"}, {"method", "Nope"}}}}},
         "Holder has no bindable method \"Nope\""},
        {"missing argument", {{"onClick", {{{"node", "/B"}, {"component", "Holder"}, {"method", "PokeWith"}}}}},
         "Holder.PokeWith needs an \"arg\""},
        // numbers and texts that used to wrap, overflow or half-read
        {"whole number past int", {{"count", 18446744073709551615ull}}, "field count: expected a whole number from"},
        {"argument past int", {{"onClick", {{{"node", "/B"}, {"component", "Holder"}, {"method", "PokeWith"}, {"arg", 4294967296ll}}}}},
         "binding 0: \"arg\": expected a whole number from"},
        {"float overflow", {{"speed", 1e300}}, "field speed: expected a number that fits a float"},
        {"vector overflow", {{"where", {0, -1e300, 0}}}, "field where: expected [x, y, z], element 1 is a number too large"},
        {"colour overflow", {{"tint", {1e39, 0, 0}}}, "field tint: expected [r, g, b], element 0 is a number too large"},
        {"colour with a bad tail", {{"tint", "#12zzzz"}}, "field tint: \"#12zzzz\" is not a colour"},
        {"colour with a sign", {{"tint", "#+12345"}}, "field tint: \"#+12345\" is not a colour"},
        {"colour with 0x", {{"tint", "#0x1234"}}, "field tint: \"#0x1234\" is not a colour"},
        {"colour with a space", {{"tint", "# 12345"}}, "field tint: \"# 12345\" is not a colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Build(c.fields, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    Json unknownType = {{"nodes", {{{"name", "A"}, {"components", {{{"type", "Nope"}}}}}}}};
    EXPECT_FALSE(loader.Build(unknownType, "t.json", error));
    // Compared as a whole, so that nothing may be added before or after the message.
    EXPECT_EQ(error, "t.json: node /A: unknown component \"Nope\"; component types are registered in "
                     "app/common/Facilities.cpp (RegisterTypes) or in a room's registration function listed there");
}

TEST_F(SceneLoaderTest, AnUnknownTypeOrFieldNamesTheFix) {
    const char* where = "registered in app/common/Facilities.cpp";
    // Follows the order of Holder::Describe and omits "busy", which is declared as State.
    const char* fields = "; Holder has the fields speed, count, on, label, where, tint, mood, names, other, peer, "
                         "picture, pair, onClick";
    struct Case {
        const char* what;
        Json scene;
        std::vector<std::string> expected;
    };
    // Wraps one component in a scene whose only node is /A.
    auto holder = [](Json component) { return Json{{"nodes", {{{"name", "A"}, {"components", {component}}}}}}; };
    // A near miss gets a suggestion and a distant name gets none. The texts show the latter by
    // what directly follows the quoted name: "Xyz" runs straight into the semicolon and "zzzzzz"
    // into the list of fields, leaving no room for a "did you mean".
    const Case cases[] = {
        {"type in the wrong case", holder({{"type", "holder"}}),
         {"unknown component \"holder\" (did you mean \"Holder\"?)", where}},
        {"type one letter off", holder({{"type", "Holdr"}}), {"(did you mean \"Holder\"?)", where}},
        {"type far from any", holder({{"type", "Xyz"}}), {"unknown component \"Xyz\"; ", where}},
        {"misspelt field", holder({{"type", "Holder"}, {"fields", {{"sped", 1}}}}),
         {std::string("component Holder: unknown field \"sped\" (did you mean \"speed\"?)") + fields}},
        {"field far from any", holder({{"type", "Holder"}, {"fields", {{"zzzzzz", 1}}}}),
         {std::string("unknown field \"zzzzzz\"") + fields}},
        {"field of a record", holder({{"type", "Holder"}, {"fields", {{"pair", {{"lft", Json::array()}}}}}}),
         {"field pair: unknown field \"lft\" (did you mean \"left\"?); the record has the fields left, right"}},
        {"type of a binding",
         holder({{"type", "Holder"},
                 {"fields", {{"onClick", {{{"node", "/A"}, {"component", "Holdr"}, {"method", "Poke"}}}}}}}),
         {"binding 0: unknown component \"Holdr\" (did you mean \"Holder\"?)", where}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(loader.Build(c.scene, "t.json", error));
        for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
    // A field the type keeps at run time is not offered.
    std::string error;
    // "bsy" is one letter away from "busy", close enough for a suggestion if run-time fields were
    // considered.
    EXPECT_FALSE(loader.Build(holder({{"type", "Holder"}, {"fields", {{"bsy", 1}}}}), "t.json", error));
    EXPECT_EQ(error.find("busy"), std::string::npos) << error;
}

// A node nested `levels` deep as JSON text, written without building the value first.
std::string Nested(int levels) {
    // Gives levels + 1 nodes, counting the leaf. Each level adds an object and an array, so the
    // JSON itself nests about twice as deep as the nodes.
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name":"n","children":[)";
    s += R"({"name":"leaf"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

TEST_F(SceneLoaderTest, DeepNestingIsRefusedWithAClearErrorAndWithoutRecursingThroughIt) {
    std::string error;
    // 98 wrappers and the leaf make 99 levels, which is within the limit of 100; the next line
    // makes 101 and is refused.
    EXPECT_TRUE(loader.Build(Json::parse(R"({"nodes":[)" + Nested(98) + "]}"), "deep.json", error)) << error;
    EXPECT_FALSE(loader.Build(Json::parse(R"({"nodes":[)" + Nested(100) + "]}"), "deep.json", error));
    EXPECT_NE(error.find("deep.json: node /n/n/n/"), std::string::npos) << error.substr(0, 200);
    // The error contains the long path of the node, so a failure prints only its tail.
    EXPECT_NE(error.find(": nodes nest deeper than 100 levels"), std::string::npos) << error.substr(error.size() - 100);

    TempDir dir;
    // This one goes through a file so that the loader does the parsing. The expected error speaks
    // of arrays and objects, not nodes: the text is refused before any nodes are built from it.
    dir.Write("scenes/Deep.json", R"({"nodes":[)" + Nested(100000) + "]}");
    SceneLoader files(*engine, engine->assets, (dir.path / "scenes").string());
    EXPECT_FALSE(files.Load("Deep", error));
    EXPECT_NE(error.find("Deep.json: arrays and objects nest deeper than"), std::string::npos) << error;
}

TEST_F(SceneLoaderTest, SceneNamesNameFilesInTheScenesFolderOnly) {
    TempDir dir;
    // The file exists and is valid, so a refusal must come from the name and not from a failed
    // read.
    dir.Write("outside.json", R"({"nodes":[{"name":"Stolen"}]})");
    dir.Write("scenes/Room.json", R"({"include":["../outside"],"nodes":[{"name":"Mine"}]})");
    SceneLoader files(*engine, engine->assets, (dir.path / "scenes").string());
    std::string error;
    // A bad include fails the whole scene, even though Room has a valid node of its own.
    EXPECT_FALSE(files.Load("Room", error));
    EXPECT_NE(error.find("include: scene \"../outside\": not a scene name"), std::string::npos) << error;
    EXPECT_FALSE(files.Load("../outside", error));
    // The fixture did add a sprite called "dot"; the path in front of the name keeps it from being
    // found.
    EXPECT_FALSE(engine->assets.Get<Sprite>("../dot")) << "asset names are plain names too";
}

TEST_F(SceneLoaderTest, ASceneThatDoesNotLoadLeavesTheAppWhereItWas) {
    Scene& current = NewScene("Current");
    engine->SetSceneSource([this](const std::string& name, std::string& error) { return loader.Load(name, error); });
    engine->LoadScene("Missing");
    // The frame lets the engine act on the request before the current scene is compared.
    Frames(1);
    // Compares addresses, so an equal but rebuilt scene would not pass.
    EXPECT_EQ(engine->CurrentScene(), &current);
    auto errors = Events("error");
    ASSERT_EQ(errors.size(), 1u);
    // The path is made of the loader's folder, the scene name and ".json".
    EXPECT_EQ(errors[0]["text"], "scene \"Missing\": cannot read unused/Missing.json");
}

}  // namespace
}  // namespace zuno::test
