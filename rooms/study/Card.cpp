/*
 * Runs a card's turn as a small state machine on two flags: isFront changes as soon as a turn
 * starts, and isTurning holds until it has ended. Taps pass through a guard into Flip, while the
 * game calls Flip directly to turn a card back down. SetupCard must come first, since it finds the
 * node's image and group and clears whatever the last play left.
 */
#include "rooms/study/Card.h"

#include "core/ContentError.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "rooms/study/CardMatchingGame.h"

namespace zuno {

void Card::Describe(Fields<Card>& f) {
    f.Field("itemImage", &Card::itemImage)
        .Field("back", &Card::back)
        .Field("front", &Card::front)
        .State("dragableData", &Card::dragableData)
        .State("cardMatchingGame", &Card::cardMatchingGame)
        .State("canvasGroup", &Card::canvasGroup)
        .State("cardImage", &Card::cardImage)
        .State("isFront", &Card::isFront)
        .State("isTurning", &Card::isTurning)
        .Method("OnCardClick", &Card::OnCardClick);
}

void Card::SetupCard(CardMatchingGame& game, std::shared_ptr<DragableSO> data) {
    // A turn or a fade cut short when the game was left ends here; the card lies flat again.
    EndAllStarted();
    isTurning = false;
    const Vec3 s = GetNode().LocalScale();
    GetNode().SetLocalScale({1, s.y, s.z});

    cardMatchingGame.Reset(&game);
    // Null data is allowed: the face then has no picture.
    dragableData = std::move(data);
    canvasGroup.Reset(GetNode().Get<UIGroup>());
    cardImage.Reset(GetNode().Get<Image>());
    if (!canvasGroup || !cardImage) ContentError(*this, "the card's node needs an Image and a UIGroup");
    if (Image* picture = itemImage.Get()) {
        picture->SetSprite(dragableData ? dragableData->MySprite() : nullptr);
        picture->GetNode().SetActive(false);
    } else {
        ContentError(*this, "itemImage is not set");
    }
    isFront = false;
    if (Image* body = cardImage.Get()) body->SetSprite(back);
    // A pair found in an earlier play has faded to 0, so the card must be made visible again.
    if (UIGroup* group = canvasGroup.Get()) group->SetAlpha(1);
}

void Card::OnCardClick() {
    // A found card keeps isFront true after its fade, so it takes no more taps in this play.
    if (isFront || isTurning || !cardMatchingGame) return;
    Flip();
}

void Card::Flip() {
    // Both flags change before the signal and the sequence, so a tap that follows at once is
    // already refused.
    isFront = !isFront;
    isTurning = true;
    turning.Emit();
    StartSequence(FlipCo());
}

Sequence Card::FlipCo() {
    Node& node = GetNode();
    co_await Tweens::ScaleX(node, 0, kSqueezeSeconds).SetOwner(*this);
    // The side changes while the card has no width, so the swap is not seen.
    ShowSide();
    Tweens::ScaleX(node, 1, kGrowSeconds).SetEase(Ease::OutBack).SetOwner(*this);
    co_await Wait(kGrowSeconds);   // a turn down, too, takes taps only once the card lies flat
    // This must come before faceUp: the game may answer that signal by calling Flip on this very
    // card, and clearing the flag afterwards would let taps in during the new turn.
    isTurning = false;
    if (!isFront) co_return;
    faceUp.Emit(*this);
}

void Card::ShowSide() {
    if (Image* picture = itemImage.Get()) picture->GetNode().SetActive(isFront);
    if (Image* body = cardImage.Get()) body->SetSprite(isFront ? front : back);
}

void Card::CardFadeOut() {
    if (UIGroup* group = canvasGroup.Get()) Tweens::Fade(*group, 0, kFadeSeconds).SetOwner(*this);
}

}  // namespace zuno
