// One card of the card matching game: face down it shows its back; a tap turns it face up
// with a squeeze-and-grow (its scale x to 0, the face shown, back to 1), and 0.9 s after the
// tap it reports itself to the game. The game turns a differing pair face down the same way
// and fades a found pair out. The card raises signals (`turning`, `faceUp`) that the game
// hears; it keeps the game that dealt it only as the record of its deal.
// Limits: a card takes no tap while it turns or while it shows its face, so one card can
// never be reported twice for one pair.
// Depends on the UI image and group of its node, item assets, the tween library.
#pragma once

#include <memory>

#include "core/DragableSO.h"
#include "platform/content/Fields.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIGroup.h"

namespace zuno {

class CardMatchingGame;

class Card : public Component {
public:
    static constexpr float kSqueezeSeconds = 0.4f;   // scale x to 0
    static constexpr float kGrowSeconds = 0.5f;      // scale x back to 1, out-back
    static constexpr float kFadeSeconds = 0.25f;     // a found card's fade out

    // Set in the scene.
    Ref<Image> itemImage;                            // the picture on the face, on a child node
    std::shared_ptr<Sprite> back;                    // the card's back
    std::shared_ptr<Sprite> front;                   // the card's face, behind the picture

    // Kept at run time.
    std::shared_ptr<DragableSO> dragableData;        // the card's picture
    Ref<CardMatchingGame> cardMatchingGame;          // the game that dealt the card
    Ref<UIGroup> canvasGroup;                        // the card's alpha
    Ref<Image> cardImage;                            // shows back or front
    bool isFront = false;                            // the side shown, or turned to: set when a turn starts
    bool isTurning = false;                          // a turn runs: taps wait until it has ended

    Signal<> turning;                                // a turn begins (the flip sound)
    Signal<Card&> faceUp;                            // a turn up has ended: the card shows its face

    const std::shared_ptr<DragableSO>& DragableData() const { return dragableData; }

    void SetupCard(CardMatchingGame& game, std::shared_ptr<DragableSO> data);
    void OnCardClick();                              // bound to the card's button
    void Flip();
    void CardFadeOut();

    static void Describe(Fields<Card>& f);

private:
    Sequence FlipCo();
    void ShowSide();
};

}  // namespace zuno
