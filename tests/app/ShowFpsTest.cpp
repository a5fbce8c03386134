#include <gtest/gtest.h>

#include "app/common/App.h"
#include "core/FpsCounter.h"

namespace zuno::app {
namespace {

// The title scene keeps its frame-rate label switched off; --show-fps switches it on.
TEST(ShowFpsTest, TheSettingSwitchesOnTheLabelTheSceneKeepsOff) {
    for (bool show : {false, true}) {
        Settings s;
        s.headless = true;
        s.showFps = show;
        s.catalog = "http://127.0.0.1:9";
        App app(s);
        app.GetEngine().log.SetEcho(false);
        app.Start();
        for (int i = 0; i < 3; ++i) app.GetEngine().Frame(1.0 / 60);
        ASSERT_NE(app.GetEngine().CurrentScene(), nullptr);
        EXPECT_EQ(app.GetEngine().FindFirst<FpsCounter>() != nullptr, show) << "show-fps " << show;
    }
}

}  // namespace
}  // namespace zuno::app
