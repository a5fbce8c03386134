/*
 * Puts a multiplication question between a request and its callback. Ask draws the two numbers,
 * keeps the callback and shows the panel; OnDigit collects digits and judges the answer at the
 * second one. Every way out of an open question goes through Close, which resets the card and the
 * state and runs the callback only after a right answer. isOpen admits one question at a time, and
 * isBusy shuts out keys and the back button while a wrong answer is shown.
 */
#include "title/ParentalGate.h"

#include "core/ContentError.h"
#include "core/GrownUpSettings.h"
#include "core/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace zuno {

namespace {
constexpr int kSmallest = 2;       // the numbers asked for run from 2 to 9
constexpr int kLargest = 9;
constexpr int kLeastProduct = 10;  // two digits to type, whatever the question
}  // namespace

void ParentalGate::Describe(Fields<ParentalGate>& f) {
    f.Field("panel", &ParentalGate::panel)
        .Field("card", &ParentalGate::card)
        .Field("firstNumber", &ParentalGate::firstNumber)
        .Field("secondNumber", &ParentalGate::secondNumber)
        .Field("answerDigits", &ParentalGate::answerDigits)
        .Field("keySound", &ParentalGate::keySound)
        .Field("rightSound", &ParentalGate::rightSound)
        .Field("wrongSound", &ParentalGate::wrongSound)
        .State("isOpen", &ParentalGate::isOpen)
        .State("isBusy", &ParentalGate::isBusy)
        .State("purpose", &ParentalGate::purpose)
        .State("a", &ParentalGate::a)
        .State("b", &ParentalGate::b)
        .State("typed", &ParentalGate::typed)
        .Method("OnDigit", &ParentalGate::OnDigit)
        .Method("OnBack", &ParentalGate::OnBack);
}

void ParentalGate::OnCreate() {
    const GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    // Without settings the seed is 1, so the questions come in the same order on each run.
    questions_.Seed(settings ? settings->GateSeed() : 1);
    if (Node* p = panel.Get()) p->SetActive(false);
    else ContentError(*this, "panel is not set: the gate cannot show, so nothing it guards opens");
    if (Node* c = card.Get()) {
        // The card's rest is taken here, before a pop or shake can move it; Close later restores
        // these values.
        cardScale_ = c->LocalScale();
        cardPlace_ = c->LocalPosition();
    }
}

void ParentalGate::Ask(const std::string& what, Callback onRight) {
    if (!GrownUpSettings::Current().gate) {
        if (onRight) onRight();
        return;
    }
    if (isOpen) return;
    Node* p = panel.Get();
    if (!p) {
        ContentError(*this, "panel is not set: " + what + " stays closed");
        return;
    }
    // Draws both numbers again until the product has two digits: 2 x 4 = 8 is thrown away, 2 x 5 =
    // 10 is kept, and 9 x 9 = 81 is the largest.
    do {
        a = questions_.Range(kSmallest, kLargest + 1);
        b = questions_.Range(kSmallest, kLargest + 1);
    } while (a * b < kLeastProduct);
    purpose = what;
    typed.clear();
    onRight_ = std::move(onRight);
    isOpen = true;
    isBusy = false;
    if (Label* l = firstNumber.Get()) l->SetText(std::to_string(a));
    else ContentError(*this, "firstNumber is not set");
    if (Label* l = secondNumber.Get()) l->SetText(std::to_string(b));
    else ContentError(*this, "secondNumber is not set");
    ShowTyped();
    p->SetActive(true);
    if (Node* c = card.Get()) Tweens::Scale(*c, Vec3{0, 0, 0}, kPopSeconds).From().SetEase(Ease::OutBack).SetOwner(*this);
    GetEngine().trace.Emit("gate", {{"action", "ask"},
                                    {"for", purpose},
                                    {"question", std::to_string(a) + "x" + std::to_string(b)}});
}

void ParentalGate::OnDigit(int digit) {
    if (!isOpen || isBusy || digit < 0 || digit > 9) return;
    Play(keySound);
    typed += static_cast<char>('0' + digit);
    ShowTyped();
    if (typed.size() < 2) return;
    // Here typed holds exactly two digits, so stoi cannot fail or overflow. For 6 x 7, typing 4
    // then 2 gives 42 and passes; 0 then 7 gives 7, which matches no question.
    if (std::stoi(typed) == a * b) {
        Play(rightSound);
        Close("right", true);
        return;
    }
    // A wrong answer: the card shakes no, then the gate closes and nothing opens.
    Play(wrongSound);
    isBusy = true;
    GetEngine().trace.Emit("gate", {{"action", "wrong"}, {"for", purpose}, {"answer", typed}});
    const Ref<ParentalGate> self(this);
    // Passes no action, because the trace line for a wrong answer has already been written above.
    auto close = [self] {
        if (ParentalGate* g = self.Get()) g->Close(nullptr, false);
    };
    if (Node* c = card.Get()) {
        c->SetLocalScale(cardScale_);
        Tweens::Punch(*c, kNodePositionX, Vec3{kShakeWorld, 0, 0}, kShakeSeconds, 8, 1).SetOwner(*this).OnComplete(close);
    } else {
        close();
    }
}

void ParentalGate::OnBack() {
    if (isOpen && !isBusy) Close("back", false);
}

void ParentalGate::Close(const char* action, bool right) {
    EndAllStarted();   // a pop or a shake stopped half way: the card goes back to its place
    if (Node* c = card.Get()) {
        c->SetLocalScale(cardScale_);
        c->SetLocalPosition(cardPlace_);
    }
    if (action) GetEngine().trace.Emit("gate", {{"action", action}, {"for", purpose}});
    isOpen = false;
    isBusy = false;
    typed.clear();
    if (Node* p = panel.Get()) p->SetActive(false);
    // The callback is moved out and the gate fully closed before it runs, so it may call Ask again
    // without meeting an open gate or having its new question wiped.
    Callback done = std::move(onRight_);
    onRight_ = nullptr;
    if (right && done) done();
}

void ParentalGate::ShowTyped() {
    // Labels past the typed digits are blanked, which also clears the last answer when a new
    // question opens.
    for (std::size_t i = 0; i < answerDigits.size(); ++i)
        if (Label* l = answerDigits[i].Get()) l->SetText(i < typed.size() ? std::string(1, typed[i]) : std::string());
}

void ParentalGate::Play(const std::shared_ptr<AudioClip>& clip) const {
    if (SoundManager* sound = SoundManager::instance.Get(); sound && clip) sound->PlaySFX(clip, 1.0f);
}

}  // namespace zuno
