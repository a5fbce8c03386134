/*
 * Dims the active pictures under a node by starting one alpha dip for each, parents before
 * children, until the picture budget runs out.
 */
#include "platform/ui/CalmFade.h"

#include <algorithm>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/tween/SpriteTweens.h"
#include "platform/ui/UiTweens.h"

namespace zuno {

namespace {

struct Dimmer {
    TweenSystem& system;
    float seconds;
    // One budget for the whole walk, so it must not be reset per node.
    int left = PictureCalmFade::kMostPictures;

    template <class T> void Dip(T& picture, const PropertyOf<T>& alpha) {
        // Disabled pictures are skipped before the count drops and use up no budget.
        if (left <= 0 || !picture.IsEnabled()) return;
        --left;
        system.Dip(picture, alpha.property, PictureCalmFade::kDepth, seconds);
    }
    void Visit(Node& n) {
        // Checking the node's own flag is enough: Show has checked the ancestors, and an inactive
        // node ends its branch.
        if (!n.ActiveSelf() || n.DestroyPending() || left <= 0) return;
        n.ForEach<Image>([&](Image* i) { Dip(*i, kImageAlpha); });
        n.ForEach<Label>([&](Label* l) { Dip(*l, kLabelAlpha); });
        n.ForEach<WorldSprite>([&](WorldSprite* s) { Dip(*s, kSpriteAlpha); });
        for (std::size_t k = 0; k < n.Children().size(); ++k) Visit(*n.Children()[k]);
    }
};

}  // namespace

void PictureCalmFade::Show(TweenSystem& system, Object& target, float seconds) {
    // The game punches and shakes nodes; a component's own property has no pictures to dim.
    Node* node = dynamic_cast<Node*>(&target);
    if (!node || !node->ActiveInHierarchy()) return;
    // A 0.1 second punch dims over 0.35 seconds; longer ones keep their time.
    Dimmer{system, std::max(seconds, kShortest)}.Visit(*node);
}

void InstallCalmFade(Engine& engine) {
    if (engine.Service<CalmFade>()) return;
    engine.Provide<CalmFade>(engine.Own(std::make_unique<PictureCalmFade>()));
}

}  // namespace zuno
