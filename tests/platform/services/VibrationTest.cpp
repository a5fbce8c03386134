/*
 * Checks that the recording vibration service counts its calls and traces each one with the
 * current frame count: 2 after two frames, then 3 after one more.
 */
#include <gtest/gtest.h>

#include "platform/services/Vibration.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {
namespace {

using VibrationTest = EngineFixture;

TEST_F(VibrationTest, EachCallIsCountedAndTracedInItsFrame) {
    auto* vibration = InstallRecordingVibration(*engine);
    ASSERT_EQ(engine->Service<Vibration>(), vibration);
    Frames(2);
    vibration->Vibrate();
    Frames(1);
    vibration->Vibrate();
    EXPECT_EQ(vibration->Count(), 2);
    const auto events = Events("vibrate");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["frame"], 2);
    EXPECT_EQ(events[1]["frame"], 3);
}

}  // namespace
}  // namespace zuno::test
