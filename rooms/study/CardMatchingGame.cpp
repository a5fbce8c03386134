#include "rooms/study/CardMatchingGame.h"

#include <algorithm>
#include <string>

#include "core/ContentError.h"
#include "platform/engine/Engine.h"
#include "rooms/study/Shuffle.h"

namespace zuno {

void CardMatchingGame::Describe(Fields<CardMatchingGame>& f) {
    f.Base<StudyGame>()
        .Field("dragableDatas", &CardMatchingGame::dragableDatas)
        .Field("cards", &CardMatchingGame::cards)
        .Field("cardAppearSound", &CardMatchingGame::cardAppearSound)
        .Field("flipSound", &CardMatchingGame::flipSound)
        .Field("matchSound", &CardMatchingGame::matchSound)
        .State("curItemDataList", &CardMatchingGame::curItemDataList)
        .State("frontCards", &CardMatchingGame::frontCards)
        .State("matchedCount", &CardMatchingGame::matchedCount);
}

// The game hears every card's turns, once for the life of the scene.
void CardMatchingGame::OnCreate() {
    StudyGame::OnCreate();
    for (const Ref<Card>& ref : cards) {
        Card* card = ref.Get();
        if (!card) continue;
        card->turning.Connect(*this, [](CardMatchingGame& g) { g.PlayFlipSound(); });
        card->faceUp.Connect(*this, [](CardMatchingGame& g, Card& c) { g.OnCardFlipToFront(c); });
    }
}

void CardMatchingGame::Setup() {
    matchedCount = 0;
    frontCards.clear();
    curItemDataList.clear();

    std::vector<std::shared_ptr<DragableSO>> pool;
    for (std::size_t i = 0; i < dragableDatas.size(); ++i) {
        if (dragableDatas[i]) pool.push_back(dragableDatas[i]);
        else ContentError(*this, "dragableDatas[" + std::to_string(i) + "] is empty");
    }
    std::size_t live = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]) ++live;
        else ContentError(*this, "cards[" + std::to_string(i) + "] is empty");
    }
    if (live % 2 != 0) ContentError(*this, "an odd number of cards: one stays hidden");
    // Whole pairs only: 9 cards give 4 pairs, and a pool of 3 pictures brings that down to 3, so 6
    // cards are dealt and 3 stay hidden.
    std::size_t pairs = live / 2;
    if (pool.size() < pairs) {
        ContentError(*this, "dragableDatas has " + std::to_string(pool.size()) + " pictures for " +
                                std::to_string(pairs) + " pairs: some cards stay hidden");
        pairs = pool.size();
    }

    // Each picture of the pool takes part at most once per play, on two cards.
    while (curItemDataList.size() / 2 < pairs) {
        // The pool cannot run dry here: pairs is at most its size, and each pass takes out one
        // picture for one pair.
        const int k = GetEngine().random.Range(0, static_cast<int>(pool.size()));
        curItemDataList.push_back(pool[static_cast<std::size_t>(k)]);
        curItemDataList.push_back(pool[static_cast<std::size_t>(k)]);
        pool.erase(pool.begin() + k);
    }
    Shuffle(curItemDataList, GetEngine().random);

    std::size_t dealt = 0;
    for (const Ref<Card>& ref : cards) {
        Card* card = ref.Get();
        if (!card) continue;
        card->GetNode().SetActive(false);
        if (dealt < curItemDataList.size()) card->SetupCard(*this, curItemDataList[dealt++]);
    }
}

std::vector<Card*> CardMatchingGame::DealtCards() const {
    std::vector<Card*> out;
    // Goes through the cards in the order Setup dealt them, so stopping at the number of pictures
    // gives the same cards.
    for (const Ref<Card>& ref : cards)
        if (Card* card = ref.Get(); card && out.size() < curItemDataList.size()) out.push_back(card);
    return out;
}

Sequence CardMatchingGame::PlayStartAnimation() {
    for (Card* card : DealtCards()) {
        card->GetNode().SetActive(true);
        Play(cardAppearSound, kAppearVolume);
        co_await Wait(kDealStep);
    }
}

void CardMatchingGame::PlayFlipSound() {
    if (!isLeaving) Play(flipSound, kFlipVolume);
}

void CardMatchingGame::OnCardFlipToFront(Card& card) {
    if (isLeaving) return;
    // A card is in a pair once: it takes no tap while it turns, and this holds anyway.
    for (const Ref<Card>& c : frontCards)
        if (c.Get() == &card) return;
    frontCards.emplace_back(&card);
    if (frontCards.size() != 2) return;
    Card* a = frontCards[0].Get();
    Card* b = frontCards[1].Get();
    frontCards.clear();
    if (!a || !b) return;
    if (a->DragableData() == b->DragableData()) {
        Play(matchSound, kMatchVolume);
        a->CardFadeOut();
        b->CardFadeOut();
        ++matchedCount;
        if (static_cast<std::size_t>(matchedCount) == curItemDataList.size() / 2) {
            LogLine("Card Match Ended!");
            StartSequence(EndGameCo());
        }
    } else {
        a->Flip();
        b->Flip();
    }
}

// A card face down: the partner of a card turned up, else the face-down cards in turn; nothing
// while a card turns. Each card turned or pair found is progress.
std::optional<Hint> CardMatchingGame::GameHint(int repeat) const {
    const Card* up = nullptr;
    for (const Ref<Card>& c : frontCards)
        if (c) up = c.Get();
    const int done = matchedCount * 2 + (up ? 1 : 0);
    // The dealt cards are the first live ones, as many as the pictures dealt (DealtCards).
    std::size_t dealt = 0;
    for (const Ref<Card>& ref : cards) {
        const Card* card = ref.Get();
        if (!card || dealt++ >= curItemDataList.size()) continue;
        if (card->isTurning) return std::nullopt;
        if (up && !card->isFront && card->DragableData() == up->DragableData()) return TapHint(card->NodePtr(), 0, done);
    }
    const auto faceDown = [&](const Node* n) {
        const Card* card = n ? n->Get<Card>() : nullptr;
        return card && !card->isFront && Tappable(n);
    };
    return PickOne(cards, repeat, faceDown, [&](Node* n) { return TapHint(n, /*stage*/ 0, done); });
}

// Leaving also ends the cards' turns and fades, so no card reports to a game that was left.
void CardMatchingGame::EndStarted() {
    StudyGame::EndStarted();
    // Turns and fades are started on the cards themselves, so each card has to end its own.
    for (const Ref<Card>& ref : cards)
        if (Card* card = ref.Get()) card->EndAllStarted();
}

}  // namespace zuno
