// A steady frame of every scene a child can be in asks the heap for nothing: each scene of the
// build's content runs as the runner runs it until it has settled, then ten seconds of frames
// are watched. A room that lands is held to it with the rest.
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/tween/CountAllocations.h"   // counts heap allocations in this program
#include "tests/support/SceneRun.h"

namespace zuno::test {
namespace {

TEST(SteadyFrameTest, NoSceneAllocatesInASteadyFrame) {
    for (const std::string& scene : PlayableSceneNames(ZUNO_CONTENT)) {
        SceneRun run(ZUNO_CONTENT, ZUNO_CATALOG_SAMPLE, scene);
        run.Run(10);
        ASSERT_TRUE(run.Loaded(scene)) << scene;
        const long before = g_allocations;
        run.Run(10);
        EXPECT_EQ(g_allocations - before, 0) << scene << ": heap allocations in 600 steady frames";
    }
}

}  // namespace
}  // namespace zuno::test
