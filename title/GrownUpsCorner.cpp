/*
 * Runs a settings panel that opens only after a question. Open hands the gate a callback that
 * leads to Show, which marks the corner open, holds the play timer and draws the choices. While it
 * is open, Toggle and SetTimer copy the current choices, alter one value, give the whole copy to
 * the settings and redraw. Close releases the timer and wakes the title. The isOpen flag ties
 * these steps together: changes are ignored while it is false.
 */
#include "title/GrownUpsCorner.h"

#include <iterator>
#include <string>

#include "core/ContentError.h"
#include "core/GrownUpSettings.h"
#include "core/PlayTimer.h"
#include "core/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "title/IntroScreen.h"
#include "title/ParentalGate.h"

namespace zuno {

namespace {
constexpr float kPopScale = 0.15f;   // how far a changed switch swells
constexpr int kTimerCount = static_cast<int>(std::size(GrownUpChoices::kTimerChoices));

// Returns a reference into the struct passed in, so Toggle can write and ShowChoices can read
// through the same mapping. The default case serves tap to place but would take a bad index too,
// so callers check the range first.
bool& Choice(GrownUpChoices& c, int which) {
    switch (which) {
        case GrownUpsCorner::kMusic: return c.music;
        case GrownUpsCorner::kSounds: return c.sounds;
        case GrownUpsCorner::kVibration: return c.vibration;
        case GrownUpsCorner::kGate: return c.gate;
        default: return c.tapToPlace;
    }
}
}  // namespace

void GrownUpsCorner::Describe(Fields<GrownUpsCorner>& f) {
    f.Field("gate", &GrownUpsCorner::gate)
        .Field("intro", &GrownUpsCorner::intro)
        .Field("panel", &GrownUpsCorner::panel)
        .Field("switches", &GrownUpsCorner::switches)
        .Field("switchOn", &GrownUpsCorner::switchOn)
        .Field("switchOff", &GrownUpsCorner::switchOff)
        .Field("timerChoices", &GrownUpsCorner::timerChoices)
        .Field("choiceOn", &GrownUpsCorner::choiceOn)
        .Field("choiceOff", &GrownUpsCorner::choiceOff)
        .Field("onSound", &GrownUpsCorner::onSound)
        .Field("offSound", &GrownUpsCorner::offSound)
        .State("isOpen", &GrownUpsCorner::isOpen)
        .Method("Open", &GrownUpsCorner::Open)
        .Method("Close", &GrownUpsCorner::Close)
        .Method("Toggle", &GrownUpsCorner::Toggle)
        .Method("SetTimer", &GrownUpsCorner::SetTimer);
}

void GrownUpsCorner::OnCreate() {
    if (Node* p = panel.Get()) p->SetActive(false);
    else ContentError(*this, "panel is not set: the corner cannot open");
    // A list of the wrong length is reported but stops nothing, since the loops and pops also
    // check the list's size. With 3 switches wired, Toggle(4) still changes tap to place; only its
    // picture and pop are missing.
    if (switches.size() != kSwitchCount)
        ContentError(*this, "switches has " + std::to_string(switches.size()) + " entries for " +
                                std::to_string(kSwitchCount) + " switches (music, sounds, vibration, gate, tap to place)");
    if (timerChoices.size() != static_cast<std::size_t>(kTimerCount))
        ContentError(*this, "timerChoices has " + std::to_string(timerChoices.size()) + " entries for " +
                                std::to_string(kTimerCount) + " choices (off, 10, 20, 30 minutes)");
}

void GrownUpsCorner::Open() {
    if (isOpen || !panel) return;
    ParentalGate* g = gate.Get();
    if (!g) {
        // Without the gate the corner stays shut, unless the grown-ups switched the gate off.
        if (GrownUpSettings::Current().gate) ContentError(*this, "gate is not set: the corner stays closed");
        else Show();
        return;
    }
    // The answer comes after some typing, so the callback holds a Ref and does nothing if the
    // corner is gone by then. With the gate switched off, Ask runs it before returning.
    g->Ask("corner", [self = Ref<GrownUpsCorner>(this)] {
        if (GrownUpsCorner* c = self.Get()) c->Show();
    });
}

void GrownUpsCorner::Show() {
    if (isOpen) return;
    isOpen = true;
    // Only the stored flag changes here; the title goes on showing the sleeper until Close calls
    // WakeUp.
    if (GrownUpSettings* settings = GrownUpSettings::Of(GetEngine()); settings && settings->Choices().asleep) {
        GrownUpChoices c = settings->Choices();
        c.asleep = false;   // a grown-up is here: Zuno may wake
        settings->Change(c);
    }
    if (PlayTimer* timer = PlayTimer::instance.Get()) timer->Hold(true);
    if (Node* p = panel.Get()) p->SetActive(true);
    ShowChoices();
}

void GrownUpsCorner::Close() {
    if (!isOpen) return;
    isOpen = false;
    // The pops end before the redraw, since one still running could change a scale after
    // ShowChoices had set it to 1.
    EndAllStarted();
    ShowChoices();   // a pop cut short leaves its picture at its size
    if (Node* p = panel.Get()) p->SetActive(false);
    if (PlayTimer* timer = PlayTimer::instance.Get()) {
        timer->Restart();
        timer->Hold(false);
    }
    if (IntroScreen* screen = intro.Get()) screen->WakeUp();
    else ContentError(*this, "intro is not set: the title cannot wake");
}

void GrownUpsCorner::Toggle(int which) {
    GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    if (!isOpen || !settings || which < 0 || which >= kSwitchCount) return;
    GrownUpChoices c = settings->Choices();
    // This refers to the local copy, so nothing takes effect until Change receives it.
    bool& value = Choice(c, which);
    value = !value;
    // Heard either way: the off sound before the effects go quiet, the on sound after they return.
    if (!value) Play(offSound);
    settings->Change(c);
    if (value) Play(onSound);
    ShowChoices();
    if (static_cast<std::size_t>(which) < switches.size()) Pop(switches[static_cast<std::size_t>(which)].Get());
}

void GrownUpsCorner::SetTimer(int choice) {
    GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    if (!isOpen || !settings || choice < 0 || choice >= kTimerCount) return;
    GrownUpChoices c = settings->Choices();
    // The minutes are stored, not the index, because ShowChoices finds the chosen picture by
    // comparing minutes.
    c.playMinutes = GrownUpChoices::kTimerChoices[choice];
    settings->Change(c);
    Play(onSound);
    ShowChoices();
    if (static_cast<std::size_t>(choice) < timerChoices.size()) Pop(timerChoices[static_cast<std::size_t>(choice)].Get());
}

void GrownUpsCorner::ShowChoices() {
    // Reads the settings afresh, so the pictures follow what is stored and not a caller's copy.
    GrownUpChoices c = GrownUpSettings::Current();
    for (std::size_t i = 0; i < switches.size() && i < kSwitchCount; ++i)
        if (Image* image = switches[i].Get()) {
            image->SetSprite(Choice(c, static_cast<int>(i)) ? switchOn : switchOff);
            image->GetNode().SetLocalScale({1, 1, 1});
        }
    for (std::size_t i = 0; i < timerChoices.size() && i < static_cast<std::size_t>(kTimerCount); ++i)
        if (Image* image = timerChoices[i].Get()) {
            image->SetSprite(GrownUpChoices::kTimerChoices[i] == c.playMinutes ? choiceOn : choiceOff);
            image->GetNode().SetLocalScale({1, 1, 1});
        }
}

void GrownUpsCorner::Pop(Image* image) {
    if (image) Tweens::PunchScale(image->GetNode(), {kPopScale, kPopScale, 0}, kPopSeconds, 6, 1).SetOwner(*this);
}

void GrownUpsCorner::Play(const std::shared_ptr<AudioClip>& clip) const {
    if (SoundManager* sound = SoundManager::instance.Get(); sound && clip) sound->PlaySFX(clip, 1.0f);
}

}  // namespace zuno
