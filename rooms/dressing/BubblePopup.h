// The dressing room's bubble: the world pictures of a bubble and the picture inside it
// (the preview), faded in together when Zuno has arrived and hidden behind the curtain when
// the wardrobe opens. A fade stops the one still running on the same pictures.
// Depends on world sprites and the tween library.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

class BubblePopup : public Component {
public:
    static constexpr float kShowSeconds = 0.75f;   // the fade in

    // Set in the scene.
    std::vector<Ref<WorldSprite>> bubbleSr;        // the pieces of the bubble
    Ref<WorldSprite> previewSr;                    // the picture inside the bubble

    // Shows `previewSprite` in the preview when one is given, then fades everything in.
    void ShowBubble(std::shared_ptr<Sprite> previewSprite);
    // Fades everything out over `duration` seconds; 0 hides it at once.
    void HideBubble(float duration);

    static void Describe(Fields<BubblePopup>& f);

private:
    void FadeAll(float alpha, float duration);
    bool Fade(WorldSprite* sprite, float alpha, float duration);   // false: no sprite
};

}  // namespace zuno
