// The UI layer's calm fade: with reduced motion a punch of a node leaves it where it is and
// dims its pictures (images, labels, world sprites on it and below, active ones) softly and
// back, never quicker than a flicker would be; a shake of one of them dims it alone.
#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "platform/ui/CalmFade.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

namespace zuno::test {
namespace {

class CalmFadeTest : public UiFixture {
protected:
    CalmFadeTest() : tweens(Tweens::Install(*engine)) {
        InstallCalmFade(*engine);
        tweens.SetReducedMotion(true);
        AddCamera();
        Node* canvas = AddCanvas("Canvas");
        card = AddImage(canvas, "Card", {0, 0}, {400, 300});
        card->AddChild("Text")->Add<Label>()->text = "17 x 8";
        hidden = AddImage(card, "Hidden", {0, 0}, {10, 10});
        hidden->SetActive(false);
        box = AddBox("Box", {3, 0, 0}, {1, 1});
        box->AddChild("Shadow")->Add<WorldSprite>();
    }
    // Every alpha the fade may touch, by name.
    std::map<std::string, float> Alphas() const {
        return {{"card", card->Get<Image>()->Alpha()},
                {"text", card->Children()[0]->Get<Label>()->color.a},
                {"hidden", hidden->Get<Image>()->Alpha()},
                {"box", box->Get<WorldSprite>()->color.a},
                {"shadow", box->Children()[0]->Get<WorldSprite>()->color.a}};
    }
    // Runs `frames` frames; the least alpha each picture showed meanwhile.
    std::map<std::string, float> Least(int frames) {
        std::map<std::string, float> least = Alphas();
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            for (auto& [name, alpha] : Alphas()) least[name] = std::min(least[name], alpha);
        }
        return least;
    }

    TweenSystem& tweens;
    Node* card = nullptr;
    Node* hidden = nullptr;
    Node* box = nullptr;
};

TEST_F(CalmFadeTest, APunchDimsThePicturesOfItsNodeAndBelowAndMovesNothing) {
    bool done = false;
    Tweens::PunchScale(*card, {0.2f, 0.2f, 0}, 0.5f, 5, 1).OnComplete([&] { done = true; });
    const auto least = Least(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(card->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_NEAR(least.at("card"), 1 - PictureCalmFade::kDepth, 0.01f);
    EXPECT_NEAR(least.at("text"), 1 - PictureCalmFade::kDepth, 0.01f);
    EXPECT_EQ(least.at("hidden"), 1.0f);   // not shown, not dimmed
    EXPECT_EQ(least.at("box"), 1.0f);      // another node's
    Frames(2);
    const std::map<std::string, float> rest{{"card", 1}, {"text", 1}, {"hidden", 1}, {"box", 1}, {"shadow", 1}};
    EXPECT_EQ(Alphas(), rest);
}

TEST_F(CalmFadeTest, AQuickShakeOfAWorldPictureDimsItForTheShortestFadeAndDimsNothingElse) {
    const int shortest = static_cast<int>(PictureCalmFade::kShortest * 60);
    Tweens::ShakeRotation(*box, 0.1f, 20.0f);
    Frames(1);
    EXPECT_EQ(tweens.Count(), 3);   // the shake and a dip of each of its two sprites
    const auto least = Least(shortest - 2);
    EXPECT_EQ(box->Euler(), (Vec3{0, 0, 0}));
    EXPECT_LT(least.at("box"), 0.7f);
    EXPECT_LT(least.at("shadow"), 0.7f);
    EXPECT_EQ(least.at("card"), 1.0f);
    EXPECT_LT(Alphas().at("box"), 1.0f);    // still coming back after the shake's 0.1 s
    Frames(3);
    EXPECT_EQ(Alphas().at("box"), 1.0f);
    EXPECT_EQ(tweens.Count(), 0);
}

}  // namespace
}  // namespace zuno::test
