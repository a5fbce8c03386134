/*
 * Drives the gate that holds back a scene load until the scene's content packs have been fetched.
 * One ScenePacks object is registered both as a system and as the engine's scene gate, over a fake
 * fetcher whose outcomes the tests set by hand. A test asks for a scene, runs frames, sets an
 * outcome and runs more frames, then reads the started packs, the traced events and the dropped
 * scenes. Title needs no packs, so the constructor can load it in one frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/ScenePacks.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

// Packs arrive when the test says so.
class FakeFetcher : public PackFetcher {
public:
    std::vector<std::string> started;
    std::map<std::string, Status> outcome;   // absent: still on its way
    // Forgets the last outcome, so a pack that failed and is started again stays Pending until the
    // test answers afresh.
    void Start(const std::string& pack) override {
        started.push_back(pack);
        outcome.erase(pack);
    }
    Status Poll(const std::string& pack, std::string& error) override {
        auto it = outcome.find(pack);
        if (it == outcome.end()) return Status::Pending;
        if (it->second == Status::Failed) error = "HTTP 404";
        return it->second;
    }
};

class ScenePacksTest : public EngineFixture {
protected:
    ScenePacksTest() : packs(engine->log, fetcher) {
        packs.SetScenes({{"Room", {"room", "shared"}}, {"Other", {"other"}}, {"Title", {}}});
        packs.MarkIn("boot");
        engine->AddSystem(&packs);
        engine->SetSceneGate(&packs);
        engine->SetSceneSource([](const std::string& name, std::string&) { return std::make_unique<Scene>(name); });
        packs.onDropped = [this](const std::string& scene) { dropped.push_back(scene); };
        engine->LoadScene("Title");
        Frames(1);
    }
    ~ScenePacksTest() override {   // the gate goes before the engine that calls it
        engine->SetSceneGate(nullptr);
        engine->RemoveSystem(&packs);
    }
    // Names from the traced scene events, oldest first; the constructor's Title is the first of
    // them.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (auto& e : Events("scene")) out.push_back(e["name"]);
        return out;
    }
    // Members are constructed in declaration order, and packs takes fetcher in its constructor, so
    // fetcher must stay above it.
    FakeFetcher fetcher;
    ScenePacks packs;
    std::vector<std::string> dropped;
};

TEST_F(ScenePacksTest, ASceneStartsOnlyOnceEveryPackOfItIsIn) {
    engine->LoadScene("Room");
    Frames(3);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Title"}));   // the title goes on meanwhile
    EXPECT_EQ(fetcher.started, (std::vector<std::string>{"room"}));   // one pack at a time, in order
    fetcher.outcome["room"] = PackFetcher::Status::In;
    Frames(2);
    EXPECT_EQ(fetcher.started, (std::vector<std::string>{"room", "shared"}));
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Title"}));
    fetcher.outcome["shared"] = PackFetcher::Status::In;
    Frames(1);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Title", "Room"}));
    // Packs that are in stay in: the room loads at once the next time.
    engine->LoadScene("Title");
    Frames(1);
    engine->LoadScene("Room");
    Frames(1);
    EXPECT_EQ(Scenes().back(), "Room");
    EXPECT_EQ(fetcher.started.size(), 2u);
}

TEST_F(ScenePacksTest, APrefetchStartsAtOnceAndAsksNothingForPacksThatAreIn) {
    engine->PrefetchScene("Other");   // starts at once: nothing else is on its way
    engine->PrefetchScene("Room");
    EXPECT_EQ(fetcher.started, (std::vector<std::string>{"other"}));
    fetcher.outcome["other"] = PackFetcher::Status::In;
    // One frame is enough to see that "other" is in and to start "room", which was queued behind
    // it.
    Frames(1);
    EXPECT_EQ(fetcher.started, (std::vector<std::string>{"other", "room"}));
    engine->PrefetchScene("Other");   // in already: asks for nothing
    Frames(1);
    EXPECT_EQ(fetcher.started, (std::vector<std::string>{"other", "room"}));
    EXPECT_TRUE(Events("error").empty());
}

TEST_F(ScenePacksTest, APackThatCannotBeFetchedDropsTheLoadOnceAndIsFetchedAfreshWhenAskedAgain) {
    engine->LoadScene("Other");
    Frames(1);
    // Set after the frame that starts the fetch, because Start erases any outcome the pack already
    // has.
    fetcher.outcome["other"] = PackFetcher::Status::Failed;
    Frames(2);
    const auto errors = Events("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["text"],
              "cannot load scene \"Other\": its content pack \"other\" could not be fetched (HTTP 404)");
    EXPECT_EQ(dropped, (std::vector<std::string>{"Other"}));
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Title"}));
    Frames(5);
    EXPECT_EQ(fetcher.started.size(), 1u);   // nothing asks for it now

    engine->LoadScene("Other");   // the child tries again
    Frames(1);
    EXPECT_EQ(fetcher.started.size(), 2u);
    fetcher.outcome["other"] = PackFetcher::Status::In;
    Frames(1);
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Title", "Other"}));
    // Still the one error of the first attempt; the retry that worked adds none.
    EXPECT_EQ(Events("error").size(), 1u);
}

TEST_F(ScenePacksTest, APackFetchedAheadThatFailsIsOnlyNotedAndAskedAgainWhenNeeded) {
    engine->PrefetchScene("Other");
    // No frame is needed before this: the prefetch has already called Start, so the outcome will
    // not be erased.
    fetcher.outcome["other"] = PackFetcher::Status::Failed;
    Frames(1);
    EXPECT_TRUE(Events("error").empty());
    ASSERT_EQ(Events("log").size(), 1u);
    EXPECT_NE(Events("log")[0]["text"].get<std::string>().find("\"other\" could not be fetched ahead"), std::string::npos);
    engine->LoadScene("Other");
    Frames(1);
    EXPECT_EQ(fetcher.started, (std::vector<std::string>{"other", "other"}));
    // The failure belonged to the prefetch, and the load's own fetch is still pending, so no scene
    // has been dropped.
    EXPECT_TRUE(dropped.empty());
}

TEST_F(ScenePacksTest, ScenesTheManifestDoesNotNameNeedNothingMore) {
    // SetScenes does not list this name, so the gate lets it through within one frame, and the
    // scene source makes a scene for whatever name it is given.
    engine->LoadScene("Somewhere");
    Frames(1);
    EXPECT_EQ(Scenes().back(), "Somewhere");
    EXPECT_TRUE(fetcher.started.empty());
}

}  // namespace
}  // namespace zuno::test
