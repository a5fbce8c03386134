/*
 * Checks a frame counter that gathers frames over a refresh window and then writes the rate to a
 * label. The counter sits on a node that stays off while its label and refresh time are set. The
 * tests step the engine by known frame times, so the expected rate follows from the step.
 */
#include <gtest/gtest.h>

#include "core/FpsCounter.h"
#include "platform/ui/Label.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {
namespace {

class FpsCounterTest : public CoreFixture {};

TEST_F(FpsCounterTest, AtASteady60FramesASecondItShows60AboutOnceASecond) {
    Node* canvas = AddCanvas("Canvas");
    Node* text = canvas->AddChild("Fps");
    auto* label = text->Add<Label>();
    Node* n = Off("Counter");
    auto* counter = n->Add<FpsCounter>();
    counter->fpsText = label;
    n->SetActive(true);

    Frames(61);                                 // the window fills with 60 frames of 1/60 s (and one more)
    EXPECT_EQ(label->Text(), "");
    Frames(1);                                  // this frame refreshes and is not counted
    EXPECT_EQ(label->Text(), "FPS: 60");
    EXPECT_EQ(counter->fps, 60);
    EXPECT_EQ(counter->frameCounter, 0);
    // The next refresh writes the same text, so the label is emptied to make that write visible.
    label->SetText("");
    Frames(61);
    EXPECT_EQ(label->Text(), "");
    Frames(1);
    EXPECT_EQ(label->Text(), "FPS: 60");
}

TEST_F(FpsCounterTest, ARefreshTimeOfZeroShowsTheRateOfSingleFrames) {
    Node* canvas = AddCanvas("Canvas");
    auto* label = canvas->AddChild("Fps")->Add<Label>();
    Node* n = Off("Counter");
    auto* counter = n->Add<FpsCounter>();
    counter->fpsText = label;
    counter->refreshTime = 0;
    n->SetActive(true);

    Frames(1, 0.25);                            // counted: a window needs time before it refreshes
    EXPECT_EQ(label->Text(), "");
    // One counted frame of 0.25 s gives 1 / 0.25 = 4.
    Frames(1, 0.25);
    EXPECT_EQ(counter->fps, 4);
    EXPECT_EQ(label->Text(), "FPS: 4");
}

}  // namespace
}  // namespace zuno::test
