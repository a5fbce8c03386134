// The drawing game: a row of cards shows pictures and the painting shows the outline of one
// of them; the child drags the card with that picture onto the painting, which then shows
// the full picture while stars burst, and a second later the cards are dealt anew with
// another outline. Six rounds (the first deal and `totalRound` more), then the room's
// success effect and back to the room.
// Limits: the cards deal from the shuffled pool, card i showing entry i; cards beyond the
// pool, holders without a card and an empty painting are content errors and are left out.
// Depends on the study games' base, drag-and-drop items and item assets, the tween library.
#pragma once

#include <memory>
#include <vector>

#include "core/DragableSO.h"
#include "core/DragableUI.h"
#include "platform/ui/Image.h"
#include "rooms/study/StudyGame.h"

namespace zuno {

class DrawingGame : public StudyGame {
public:
    static constexpr float kAppearStep = 0.2f;      // seconds between holders coming into view
    static constexpr float kNextRoundWait = 1.0f;   // seconds from a correct drop to the next deal
    static constexpr float kPaintingPunch = 0.1f;   // local scale the painting bounces by
    static constexpr float kPaintingPunchSeconds = 0.4f;
    static constexpr float kAppearVolume = 0.2f;
    static constexpr float kDropVolume = 1.0f;
    static constexpr float kDrawVolume = 3.0f;
    static constexpr float kNewRoundVolume = 0.1f;

    // Set in the scene. Cards:
    std::vector<Ref<Node>> cardHolders;             // one per card; the first child of each carries the card
    // Drawing:
    Ref<Node> painting;                             // its first child's image shows the outline, then the picture
    std::vector<std::shared_ptr<DragableSO>> dragableDatas;   // the pool of pictures
    // Audios:
    std::shared_ptr<AudioClip> dropSound;
    std::shared_ptr<AudioClip> drawSound;
    std::shared_ptr<AudioClip> objectAppearSound;
    std::shared_ptr<AudioClip> newRoundSound;

    // Kept at run time.
    std::vector<Ref<DragableUI>> cardImageList;     // the cards dealt, in holder order
    int cardCount = 0;                              // the number of cards dealt
    Ref<Image> paintingImage;                       // the image on the painting's first child
    std::vector<std::shared_ptr<DragableSO>> curDragables;   // the pool, shuffled: card i shows entry i
    int roundCount = 0;                             // rounds dealt after the first
    int totalRound = 5;                             // rounds that follow the first
    int resultIndex = 0;                            // the card whose picture the painting outlines

    void Setup() override;
    void SetupRound();
    void OnDropCorrect(int index);

    static void Describe(Fields<DrawingGame>& f);

protected:
    std::optional<Hint> GameHint(int repeat) const override;

protected:
    Sequence PlayStartAnimation() override;

private:
    Sequence PlayNextRound();
    void DealCard(DragableUI& card, std::size_t i);
    void ShowOutlineAndArm();
};

}  // namespace zuno
