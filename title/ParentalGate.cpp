#include "title/ParentalGate.h"

#include "core/ContentError.h"
#include "core/GateLock.h"
#include "core/GrownUpSettings.h"
#include "core/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace zuno {

namespace {
// Questions: 12..29 times 4..9 with a three-digit product whose digits are not all the same
// (a child mashing one key never types it). Three random digits are right once in 1000.
constexpr int kFirstLeast = 12;
constexpr int kFirstMost = 29;
constexpr int kSecondLeast = 4;
constexpr int kSecondMost = 9;
constexpr int kLeastProduct = 100;

bool AllOneDigit(int n) { return n % 111 == 0; }
}  // namespace

void ParentalGate::Describe(Fields<ParentalGate>& f) {
    f.Field("panel", &ParentalGate::panel)
        .Field("card", &ParentalGate::card)
        .Field("question", &ParentalGate::question)
        .Field("lock", &ParentalGate::lock)
        .Field("lockTime", &ParentalGate::lockTime)
        .Field("firstNumber", &ParentalGate::firstNumber)
        .Field("secondNumber", &ParentalGate::secondNumber)
        .Field("answerDigits", &ParentalGate::answerDigits)
        .Field("keySound", &ParentalGate::keySound)
        .Field("rightSound", &ParentalGate::rightSound)
        .Field("wrongSound", &ParentalGate::wrongSound)
        .Field("cueSound", &ParentalGate::cueSound)
        .State("isOpen", &ParentalGate::isOpen)
        .State("isBusy", &ParentalGate::isBusy)
        .State("isLocked", &ParentalGate::isLocked)
        .State("purpose", &ParentalGate::purpose)
        .State("a", &ParentalGate::a)
        .State("b", &ParentalGate::b)
        .State("typed", &ParentalGate::typed)
        .Method("OnDigit", &ParentalGate::OnDigit)
        .Method("OnBack", &ParentalGate::OnBack);
}

void ParentalGate::OnCreate() {
    const GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    questions_.Seed(settings ? settings->GateSeed() : 1);
    if (Node* p = panel.Get()) p->SetActive(false);
    else ContentError(*this, "panel is not set: the gate cannot show, so nothing it guards opens");
    if (Node* c = card.Get()) {
        cardScale_ = c->LocalScale();
        cardPlace_ = c->LocalPosition();
    }
    if (answerDigits.size() != kDigits)
        ContentError(*this, "answerDigits has " + std::to_string(answerDigits.size()) + " labels for answers of " +
                                std::to_string(kDigits) + " digits");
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
    purpose = what;
    onRight_ = std::move(onRight);
    isOpen = true;
    isBusy = false;
    p->SetActive(true);
    if (Node* c = card.Get()) Tweens::Scale(*c, Vec3{0, 0, 0}, kPopSeconds).From().SetEase(Ease::OutBack).SetOwner(*this);
    Play(cueSound);
    const GateLock* locked = GateLock::Of(GetEngine());
    if (locked && locked->Locked()) {
        GateLock::Of(GetEngine())->Asked(purpose);
        ShowLock();
    } else {
        ShowQuestion();
    }
}

void ParentalGate::ShowQuestion() {
    do {
        a = questions_.Range(kFirstLeast, kFirstMost + 1);
        b = questions_.Range(kSecondLeast, kSecondMost + 1);
    } while (a * b < kLeastProduct || AllOneDigit(a * b));
    typed.clear();
    isLocked = false;
    if (Node* n = lock.Get()) n->SetActive(false);
    if (Node* n = question.Get()) n->SetActive(true);
    else ContentError(*this, "question is not set");
    if (Label* l = firstNumber.Get()) l->SetText(std::to_string(a));
    else ContentError(*this, "firstNumber is not set");
    if (Label* l = secondNumber.Get()) l->SetText(std::to_string(b));
    else ContentError(*this, "secondNumber is not set");
    ShowTyped();
    GetEngine().trace.Emit("gate", {{"action", "ask"},
                                    {"for", purpose},
                                    {"question", std::to_string(a) + "x" + std::to_string(b)}});
}

void ParentalGate::ShowLock() {
    // The pad goes away with the question: no key can be tapped while the gate is locked.
    isLocked = true;
    typed.clear();
    if (Node* n = question.Get()) n->SetActive(false);
    if (Node* n = lock.Get()) n->SetActive(true);
    else ContentError(*this, "lock is not set: the locked gate shows an empty card");
    OnUpdate();
}

void ParentalGate::OnUpdate() {
    if (!isOpen || !isLocked) return;
    const GateLock* locked = GateLock::Of(GetEngine());
    if (!locked || !locked->Locked()) {
        ShowQuestion();   // the lock has run out: the grown-up gets the question
        return;
    }
    if (Image* disc = lockTime.Get()) disc->SetFillAmount(static_cast<float>(locked->SecondsLeft() / locked->Length()));
}

void ParentalGate::OnDigit(int digit) {
    if (!isOpen || isBusy || isLocked || digit < 0 || digit > 9) return;
    Play(keySound);
    typed += static_cast<char>('0' + digit);
    ShowTyped();
    if (typed.size() < kDigits) return;
    GateLock* locked = GateLock::Of(GetEngine());
    if (std::stoi(typed) == a * b) {
        if (locked) locked->Forget();
        Play(rightSound);
        Close("right", true);
        return;
    }
    // A wrong answer: the card shakes no, the gate locks and shows its lock; nothing opens.
    Play(wrongSound);
    isBusy = true;
    GetEngine().trace.Emit("gate", {{"action", "wrong"}, {"for", purpose}, {"answer", typed}});
    if (locked) locked->Miss(purpose);
    const Ref<ParentalGate> self(this);
    auto showLock = [self] {
        ParentalGate* g = self.Get();
        if (!g || !g->isOpen) return;
        g->isBusy = false;
        if (const GateLock* l = GateLock::Of(g->GetEngine()); l && l->Locked()) g->ShowLock();
        else g->Close(nullptr, false);
    };
    if (Node* c = card.Get()) {
        c->SetLocalScale(cardScale_);
        Tweens::Punch(*c, kNodePositionX, Vec3{kShakeWorld, 0, 0}, kShakeSeconds, 8, 1).SetOwner(*this).OnComplete(showLock);
    } else {
        showLock();
    }
}

void ParentalGate::OnBack() {
    if (isOpen) Close("back", false);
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
    isLocked = false;
    typed.clear();
    if (Node* p = panel.Get()) p->SetActive(false);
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
