// The card matching game: face-down cards are dealt in pairs of pictures; the child turns two
// over, one tap each. Two with the same picture stay face up and fade out; two different
// ones turn face down again. When every pair dealt is found, the room's success effect plays
// and the game goes back to the room.
// Limits: a play draws cards / 2 pictures from the pool, each on two cards at random places;
// an odd card, cards beyond the pool and empty entries are content errors and stay hidden.
// Depends on the study games' base, the cards and item assets.
#pragma once

#include <memory>
#include <vector>

#include "core/DragableSO.h"
#include "rooms/study/Card.h"
#include "rooms/study/StudyGame.h"

namespace zuno {

class CardMatchingGame : public StudyGame {
public:
    static constexpr float kDealStep = 0.15f;   // seconds between cards coming into view
    static constexpr float kAppearVolume = 0.8f;
    static constexpr float kFlipVolume = 2.0f;
    static constexpr float kMatchVolume = 1.0f;

    // Set in the scene.
    std::vector<std::shared_ptr<DragableSO>> dragableDatas;   // the pool the pairs are drawn from
    std::vector<Ref<Card>> cards;                             // the cards at their places
    // Audio:
    std::shared_ptr<AudioClip> cardAppearSound;
    std::shared_ptr<AudioClip> flipSound;
    std::shared_ptr<AudioClip> matchSound;

    // Kept at run time.
    std::vector<std::shared_ptr<DragableSO>> curItemDataList;   // the dealt pictures: entry i is card i's
    std::vector<Ref<Card>> frontCards;                          // face up since the last comparison, at most two
    int matchedCount = 0;                                       // pairs found in this play

    void Setup() override;
    void PlayFlipSound();
    void OnCardFlipToFront(Card& card);

    static void Describe(Fields<CardMatchingGame>& f);

protected:
    std::optional<Hint> GameHint(int repeat) const override;

protected:
    void OnCreate() override;
    Sequence PlayStartAnimation() override;
    void EndStarted() override;

private:
    std::vector<Card*> DealtCards() const;   // the live cards that got a picture in this play
};

}  // namespace zuno
