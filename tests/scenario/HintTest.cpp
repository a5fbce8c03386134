// Every room of the house's list, entered through its door and idled in for 10 s in every
// stage (tests/rooms/<room>/hints.script): each idle stretch, started by a dump labelled
// "idle-<stage>", holds exactly one `hint`, on the node the stage's next step needs, with its
// gesture, read from that dump (the answer of the drawing game and the card game's pair are
// dealt at random). A `where` labelled "cue-<stage>" sees the hand show a new gesture once
// before any idle time, with no hint line for it.
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/GameRun.h"
#include "tests/support/HouseRooms.h"

namespace zuno::test {
namespace {

using Json = nlohmann::json;
using Pick = std::function<std::string(const Json& fields, const GameRun& run)>;

struct Expect {
    std::string gesture;
    Pick target;
    Pick to;   // empty for a tap
};

Pick Field(const std::string& name) {
    return [name](const Json& f, const GameRun&) { return f.value(name, std::string()); };
}
Pick Entry(const std::string& name, std::size_t i) {
    return [name, i](const Json& f, const GameRun&) {
        return f.contains(name) && f[name].size() > i ? f[name][i].get<std::string>() : std::string();
    };
}
Pick Child(const std::string& name, const std::string& child) {
    return [name, child](const Json& f, const GameRun&) { return f.value(name, std::string()) + "/" + child; };
}
Expect Tap(Pick target) { return {"tap", std::move(target), {}}; }
Expect Drag(Pick item, Pick to) { return {"drag", std::move(item), std::move(to)}; }
Expect Rub(Pick tool, Pick spot) { return {"rub", std::move(tool), std::move(spot)}; }

// The card face down whose picture is that of card 0, turned up before the stretch.
std::string PairOfFirstCard(const Json& f, const GameRun&) {
    const Json& pictures = f["curItemDataList"];
    for (std::size_t j = 1; j < pictures.size(); ++j)
        if (pictures[j] == pictures[0]) return f["cards"][j].get<std::string>();
    return "";
}
// The first foam spot of the first dish, as dumped on the line labelled "dish".
std::string FirstFoamSpot(const Json&, const GameRun& run) {
    const Json dish = run.Only("dump", {{"label", "dish"}});
    return dish["fields"].contains("cookingWashBubbles") ? dish["fields"]["cookingWashBubbles"][0].get<std::string>() : "";
}

// Per room folder, per stage label: what the reminder shows there.
const std::map<std::string, std::map<std::string, Expect>>& Stages() {
    static const std::map<std::string, std::map<std::string, Expect>> stages = {
        {"study",
         {{"idle-hub", Tap(Entry("clickables", 0))},
          {"idle-drawing", Drag([](const Json& f, const GameRun&) { return f["cardImageList"][f["resultIndex"].get<std::size_t>()].get<std::string>(); },
                                Field("paintingImage"))},
          {"idle-backpack", Drag(Entry("curDragables", 0), Entry("neededItems", 0))},
          {"idle-cards", Tap(Entry("cards", 0))},
          {"idle-pair", Tap(PairOfFirstCard)}}},
        {"kitchen",
         {{"idle-hub", Tap(Entry("clickables", 0))},
          {"idle-bowl", Tap(Entry("bowls", 0))},
          {"idle-milk", Tap(Entry("milkBoxImgs", 0))},
          {"idle-cereal", Tap(Entry("cerealBoxs", 0))},
          {"idle-tidy", Drag(Entry("dragables", 0), Field("dropTarget"))},
          {"idle-put-away", Drag(Field("dragableUI"), Field("targetShadow"))},
          {"idle-scrub", Rub(Field("washingPad"), FirstFoamSpot)},
          {"idle-rinse", Tap(Field("waterTap"))}}},
        {"dressing",
         {{"idle-wardrobe", Tap(Field("wardrobeTransform"))},
          {"idle-outfit", Drag(Entry("dragableOutfits", 0), Field("zunoTransform"))},
          {"idle-next-outfit", Tap(Field("nextBtn"))},
          {"idle-socks", Drag(Entry("dragableSocks", 0), Field("zunoTransform"))},
          {"idle-next-socks", Tap(Field("nextBtn"))},
          {"idle-shoes", Drag(Entry("dragableShoes", 0), Field("zunoTransform"))},
          {"idle-next-shoes", Tap(Field("nextBtn"))}}},
        {"bathroom",
         {{"idle-toilet", Tap(Field("ToiletpunchScale"))},
          {"idle-flush", Tap(Field("FlushToiletBtn"))},
          {"idle-basin", Tap(Field("BasinpunchScale"))},
          {"idle-soap", Rub(Field("Soap"), Entry("soapBubbles", 0))},
          {"idle-towel", Rub(Field("Towel"), Entry("WaterDrops", 0))},
          {"idle-brush", Rub(Child("Phase2", "Brush"), Child("Phase2", "Dirt0"))},
          {"idle-brush-again", Rub(Child("Phase3", "Brush"), Child("Phase3", "Dirt0"))}}},
    };
    return stages;
}

constexpr double kIdle = 10;   // seconds each script idles in a stage

class HintTest : public ::testing::TestWithParam<ListedRoom> {};

TEST_P(HintTest, EveryStageShowsItsNextStepOnceInTenIdleSeconds) {
    const ListedRoom& room = GetParam();
    const auto stages = Stages().find(room.folder);
    ASSERT_NE(stages, Stages().end()) << "rooms/" << room.folder << ": add its stages to HintTest.cpp and a "
                                      << "tests/rooms/" << room.folder << "/hints.script that idles in each";
    const GameRun run = PlayScript(SourcePath("tests/rooms/" + room.folder + "/hints.script"), {"--scene", "Main Menu"});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.Events("error").empty()) << run.Events("error")[0].dump();
    const auto hints = run.Events("hint");

    for (const auto& [label, expect] : stages->second) {
        SCOPED_TRACE(label);
        const Json dump = run.Only("dump", {{"label", label}});
        const double from = GameRun::T(dump);
        std::vector<Json> inStretch;
        for (const Json& h : hints)
            if (GameRun::T(h) >= from && GameRun::T(h) < from + kIdle) inStretch.push_back(h);
        ASSERT_EQ(inStretch.size(), 1u);
        const Json& h = inStretch[0];
        EXPECT_EQ(h["scene"], room.scene);
        EXPECT_EQ(h["gesture"], expect.gesture);
        EXPECT_EQ(h["target"], expect.target(dump["fields"], run));
        if (expect.to) EXPECT_EQ(h.value("to", std::string()), expect.to(dump["fields"], run));
        else EXPECT_FALSE(h.contains("to"));

        // A stage whose gesture is new shows it once first, with no hint line before the stretch's one.
        const std::string cue = "cue" + label.substr(std::string("idle").size());
        const auto looks = run.Labelled(cue, "where");
        if (looks.empty()) continue;
        EXPECT_TRUE(looks[0]["visible"].get<bool>()) << cue;
        EXPECT_LT(GameRun::T(looks[0]), GameRun::T(h));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, HintTest, ::testing::ValuesIn(HouseRooms()), RoomName);

}  // namespace
}  // namespace zuno::test
