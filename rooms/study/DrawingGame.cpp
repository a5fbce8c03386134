/*
 * Plays a fixed number of rounds in which one card out of several matches the outline on the
 * painting. Setup builds the card list once per play, and each later round only reshuffles the
 * pool and deals the same cards again. The index into cardImageList is also the index into
 * curDragables, so resultIndex picks both the card to accept and the picture to outline. A correct
 * drop starts a delayed sequence that either deals the next round or ends the game.
 */
#include "rooms/study/DrawingGame.h"

#include <string>

#include "core/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"
#include "platform/tween/Tweens.h"
#include "rooms/study/Shuffle.h"

namespace zuno {

// Setup sets every State entry afresh except totalRound, which keeps its initial value.
void DrawingGame::Describe(Fields<DrawingGame>& f) {
    f.Base<StudyGame>()
        .Field("cardHolders", &DrawingGame::cardHolders)
        .Field("painting", &DrawingGame::painting)
        .Field("dragableDatas", &DrawingGame::dragableDatas)
        .Field("dropSound", &DrawingGame::dropSound)
        .Field("drawSound", &DrawingGame::drawSound)
        .Field("objectAppearSound", &DrawingGame::objectAppearSound)
        .Field("newRoundSound", &DrawingGame::newRoundSound)
        .State("cardImageList", &DrawingGame::cardImageList)
        .State("cardCount", &DrawingGame::cardCount)
        .State("paintingImage", &DrawingGame::paintingImage)
        .State("curDragables", &DrawingGame::curDragables)
        .State("roundCount", &DrawingGame::roundCount)
        .State("totalRound", &DrawingGame::totalRound)
        .State("resultIndex", &DrawingGame::resultIndex);
}

void DrawingGame::Setup() {
    roundCount = 0;
    curDragables.clear();
    for (std::size_t i = 0; i < dragableDatas.size(); ++i) {
        if (dragableDatas[i]) curDragables.push_back(dragableDatas[i]);
        else ContentError(*this, "dragableDatas[" + std::to_string(i) + "] is empty");
    }
    // The pool must be complete before the cards are gathered, because its size limits how many
    // are taken.
    Shuffle(curDragables, GetEngine().random);

    // The cards: one per holder that has one, as many as the pool has pictures.
    cardImageList.clear();
    std::size_t unfilled = 0;
    // A holder without a card is skipped, so list positions can differ from holder positions. With
    // 6 good holders and 4 pictures, 4 cards are listed and unfilled is 2. All holders are hidden
    // here; the start animation shows only those of listed cards.
    for (std::size_t i = 0; i < cardHolders.size(); ++i) {
        Node* holder = cardHolders[i].Get();
        Node* first = holder ? holder->Child(0) : nullptr;
        DragableUI* card = first ? first->Get<DragableUI>() : nullptr;
        if (!card) ContentError(*this, "cardHolders[" + std::to_string(i) + "] has no card (a DragableUI on its first child)");
        else if (cardImageList.size() < curDragables.size()) cardImageList.push_back(card);
        else ++unfilled;
        if (holder) holder->SetActive(false);
    }
    if (unfilled > 0)
        ContentError(*this, "dragableDatas has " + std::to_string(curDragables.size()) + " pictures for " +
                                std::to_string(cardImageList.size() + unfilled) + " cards: " + std::to_string(unfilled) +
                                " holders stay empty");
    cardCount = static_cast<int>(cardImageList.size());
    resultIndex = GetEngine().random.Range(0, cardCount);   // after the shuffle's draws
    for (std::size_t i = 0; i < cardImageList.size(); ++i) DealCard(*cardImageList[i], i);

    if (Node* p = painting.Get()) p->SetActive(false);
    Node* pictureNode = painting ? painting->Child(0) : nullptr;
    paintingImage.Reset(pictureNode ? pictureNode->Get<Image>() : nullptr);
    if (!paintingImage) ContentError(*this, "painting has no image on its first child");
    ShowOutlineAndArm();
}

// The whole pool is shuffled again, so when it holds more pictures than there are cards, a new
// round can bring in pictures not shown before. The result may fall on the same position twice in
// a row.
void DrawingGame::SetupRound() {
    Shuffle(curDragables, GetEngine().random);
    resultIndex = GetEngine().random.Range(0, cardCount);
    for (std::size_t i = 0; i < cardImageList.size(); ++i)
        if (DragableUI* card = cardImageList[i].Get()) DealCard(*card, i);
    ShowOutlineAndArm();
}

// Card i shows picture i, rests in its holder and has no target until it is armed.
void DrawingGame::DealCard(DragableUI& card, std::size_t i) {
    // The index is in range because Setup never lists more cards than the pool has pictures.
    card.SetSprite(curDragables[i]->MySprite());
    card.ResetDrag();
    // Without this, the card armed in the round before would still be accepted by the painting.
    card.SetTarget(nullptr);
    // The card accepted in the last round switched itself off and has to come back.
    card.GetNode().SetActive(true);
}

// The painting outlines the result card's picture; only that card is accepted on it.
void DrawingGame::ShowOutlineAndArm() {
    // With no cards dealt, cardCount is 0 and any index fails this test, so the lookups below are
    // not reached.
    if (resultIndex < 0 || resultIndex >= cardCount) {
        ContentError(*this, "no card to deal: the game can only be left");
        return;
    }
    const std::size_t r = static_cast<std::size_t>(resultIndex);
    Image* picture = paintingImage.Get();
    if (!picture) return;
    picture->SetSprite(curDragables[r]->MyShadow());
    DragableUI* card = cardImageList[r].Get();
    if (!card) return;
    card->SetTarget(&picture->GetNode());
    card->SetDisableWhenDrop(true);
    // Only the result card gets a target and a listener in a deal, so the index passed on equals
    // resultIndex.
    card->DropEventRegisterListener(Guard(*this, [r](DrawingGame& g) { g.OnDropCorrect(static_cast<int>(r)); }));
}

Sequence DrawingGame::PlayStartAnimation() {
    for (std::size_t i = 0;; ++i) {
        Play(objectAppearSound, kAppearVolume);
        // The sound plays before this test, so it is heard once more than there are cards, the
        // last time for the painting. With 4 cards, they appear at 0, 0.2, 0.4 and 0.6 s and the
        // painting at 0.8 s.
        if (i >= cardImageList.size()) break;
        if (DragableUI* card = cardImageList[i].Get())
            if (Node* holder = card->GetNode().Parent()) holder->SetActive(true);
        co_await Wait(kAppearStep);
    }
    if (Node* p = painting.Get()) p->SetActive(true);
}

// The card whose picture the painting outlines, onto the painting; a round is progress.
std::optional<Hint> DrawingGame::GameHint(int) const {
    if (resultIndex < 0 || resultIndex >= cardCount || static_cast<std::size_t>(resultIndex) >= cardImageList.size())
        return std::nullopt;
    const DragableUI* card = cardImageList[static_cast<std::size_t>(resultIndex)].Get();
    const Image* picture = paintingImage.Get();
    if (!card || !picture) return std::nullopt;
    // The finished rounds are the hint's progress: roundCount is 0 during the first round and 5
    // during the last.
    return DragHint(card->NodePtr(), picture->NodePtr(), /*stage*/ 0, roundCount);
}

void DrawingGame::OnDropCorrect(int index) {
    if (isLeaving || index < 0 || index >= cardCount) return;
    Image* picture = paintingImage.Get();
    if (picture) {
        // This reads the pool as it was dealt; the next shuffle comes only after the wait in
        // PlayNextRound, so the index still names the outlined picture.
        picture->SetSprite(curDragables[static_cast<std::size_t>(index)]->MySprite());
        Tweens::PunchScale(picture->GetNode(), {kPaintingPunch, kPaintingPunch, 0}, kPaintingPunchSeconds, 5, 1)
            .SetOwner(*this);
    }
    StarBurst();
    Play(dropSound, kDropVolume);
    Play(drawSound, kDrawVolume);
    StartSequence(PlayNextRound());
}

Sequence DrawingGame::PlayNextRound() {
    // The pause outlasts the painting's 0.4 s bounce and leaves the full picture in view before a
    // new outline replaces it.
    co_await Wait(kNextRoundWait);
    Play(newRoundSound, kNewRoundVolume);
    // With totalRound 5, the first five drops raise roundCount from 0 to 5 and deal again; the
    // sixth finds 5 < 5 false and ends the game. The new-round sound has played by then in either
    // case.
    if (roundCount < totalRound) {
        ++roundCount;
        SetupRound();
        co_return;
    }
    LogLine("Drawing game ended!");
    StartSequence(EndGameCo());
}

}  // namespace zuno
