/*
 * Runs the settings panel from the gate's question to its closing. Open leads to Show through the
 * parental gate, and Close and FiveMore both end in Shut, so the play timer's hold is taken in one
 * place and released in one. While the panel is up, a change copies the stored GrownUpChoices,
 * edits the copy and hands it to GrownUpSettings. ShowChoices then redraws the pictures from what
 * is stored, so no second copy of the choices is kept here. The isOpen flag guards the entry
 * points, which makes taps that arrive after closing harmless no-ops.
 */
#include "title/GrownUpsCorner.h"

#include <iterator>
#include <string>

#include "core/ContentError.h"
#include "core/GrownUpSettings.h"
#include "core/PlayTimer.h"
#include "core/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"
#include "platform/services/AppExit.h"
#include "platform/tween/Tweens.h"
#include "title/CatalogAddress.h"
#include "title/IntroScreen.h"
#include "title/ParentalGate.h"

namespace zuno {

namespace {
constexpr float kPopScale = 0.15f;   // how far a changed switch swells
// Taken from the choice tables themselves, so the range checks and loops below follow when an
// entry is added there.
constexpr int kTimerCount = static_cast<int>(std::size(GrownUpChoices::kTimerChoices));
constexpr int kScanCount = static_cast<int>(std::size(GrownUpChoices::kScanNames));

// Returns a reference, so one mapping serves both reading a switch and writing it. The default
// case takes kTapToPlace and would also take any stray number, so callers keep `which` within 0 to
// kSwitchCount - 1.
bool& Choice(GrownUpChoices& c, int which) {
    switch (which) {
        case GrownUpsCorner::kMusic: return c.music;
        case GrownUpsCorner::kSounds: return c.sounds;
        case GrownUpsCorner::kVibration: return c.vibration;
        case GrownUpsCorner::kGate: return c.gate;
        case GrownUpsCorner::kCatalog: return c.catalog;
        case GrownUpsCorner::kReducedMotion: return c.reducedMotion;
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
        .Field("scanChoices", &GrownUpsCorner::scanChoices)
        .Field("choiceOn", &GrownUpsCorner::choiceOn)
        .Field("choiceOff", &GrownUpsCorner::choiceOff)
        .Field("gateOffPage", &GrownUpsCorner::gateOffPage)
        .Field("privacyPage", &GrownUpsCorner::privacyPage)
        .Field("moreTime", &GrownUpsCorner::moreTime)
        .Field("quit", &GrownUpsCorner::quit)
        .Field("onSound", &GrownUpsCorner::onSound)
        .Field("offSound", &GrownUpsCorner::offSound)
        .State("isOpen", &GrownUpsCorner::isOpen)
        .State("openedAsleep", &GrownUpsCorner::openedAsleep)
        .Method("Open", &GrownUpsCorner::Open)
        .Method("Close", &GrownUpsCorner::Close)
        .Method("Toggle", &GrownUpsCorner::Toggle)
        .Method("SetTimer", &GrownUpsCorner::SetTimer)
        .Method("SetScan", &GrownUpsCorner::SetScan)
        .Method("ConfirmGateOff", &GrownUpsCorner::ConfirmGateOff)
        .Method("ShowPrivacy", &GrownUpsCorner::ShowPrivacy)
        .Method("HidePage", &GrownUpsCorner::HidePage)
        .Method("FiveMore", &GrownUpsCorner::FiveMore)
        .Method("Quit", &GrownUpsCorner::Quit);
}

// Wrong list sizes are reported but do not stop the corner. With six switches instead of seven,
// for example, Toggle(6) still changes reduced motion, but no picture shows it.
void GrownUpsCorner::OnCreate() {
    if (Node* p = panel.Get()) p->SetActive(false);
    else ContentError(*this, "panel is not set: the corner cannot open");
    if (switches.size() != kSwitchCount)
        ContentError(*this, "switches has " + std::to_string(switches.size()) + " entries for " +
                                std::to_string(kSwitchCount) + " switches (music, sounds, vibration, gate, tap to place, catalogue, reduced motion)");
    // Both pages start hidden, whatever state the scene left them in.
    for (const Ref<Node>& page : {gateOffPage, privacyPage})
        if (Node* n = page.Get()) n->SetActive(false);
    if (timerChoices.size() != static_cast<std::size_t>(kTimerCount))
        ContentError(*this, "timerChoices has " + std::to_string(timerChoices.size()) + " entries for " +
                                std::to_string(kTimerCount) + " choices (off, 10, 20, 30 minutes)");
    if (scanChoices.size() != static_cast<std::size_t>(kScanCount))
        ContentError(*this, "scanChoices has " + std::to_string(scanChoices.size()) + " entries for " +
                                std::to_string(kScanCount) + " choices (off, slow, normal, fast)");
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
    // Show runs from the gate's callback, not from here, so it tests isOpen again for itself.
    g->Ask("corner", Guard(*this, [](GrownUpsCorner& c) { c.Show(); }));
}

void GrownUpsCorner::Show() {
    if (isOpen) return;
    isOpen = true;
    GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    const GrownUpChoices now = settings ? settings->Choices() : GrownUpChoices{};
    // Remembered before the flag is cleared below, because the five more minutes tile and FiveMore
    // still need to know that he was asleep.
    openedAsleep = now.asleep;
    if (settings && now.asleep) {
        GrownUpChoices c = now;
        c.asleep = false;   // a grown-up is here: Zuno may wake
        settings->Change(c);
    }
    // Pairs with Hold(false) in Shut; every way of closing has to go through there or the timer
    // stays held.
    if (PlayTimer* timer = PlayTimer::instance.Get()) timer->Hold(true);
    if (Node* p = panel.Get()) p->SetActive(true);
    ShowPage(nullptr);
    // Five more minutes only for a Zuno the timer put to sleep, and once until it starts afresh.
    if (Node* n = moreTime.Get()) n->SetActive(openedAsleep && !now.moreTimeGiven && now.playMinutes > 0);
    // The tile shows only where an AppExit service is registered, the same service Quit looks up.
    if (Node* n = quit.Get()) n->SetActive(GetEngine().Service<AppExit>() != nullptr);
    // A build without the catalogue has no switch for it.
    if (switches.size() > kCatalog && switches[kCatalog])
        if (Node* tile = switches[kCatalog]->GetNode().Parent()) tile->SetActive(CatalogBuilt());
    ShowChoices();
}

void GrownUpsCorner::Close() { Shut(true); }

// Common end of Close and FiveMore. Pass false when the timer has just been given its extra time,
// since a restart would count from 0 instead.
void GrownUpsCorner::Shut(bool restartTimer) {
    if (!isOpen) return;
    isOpen = false;
    // Must come before ShowChoices, which sets the scales back to 1; a pop still running could
    // change them again.
    EndAllStarted();
    ShowChoices();   // a pop cut short leaves its picture at its size
    ShowPage(nullptr);
    if (Node* p = panel.Get()) p->SetActive(false);
    if (PlayTimer* timer = PlayTimer::instance.Get()) {
        if (restartTimer) timer->Restart();
        timer->Hold(false);
    }
    // Called on every close, since WakeUp returns at once when the title is not asleep.
    if (IntroScreen* screen = intro.Get()) screen->WakeUp();
    else ContentError(*this, "intro is not set: the title cannot wake");
}

void GrownUpsCorner::Toggle(int which) {
    if (!isOpen || which < 0 || which >= kSwitchCount) return;
    if (which == kCatalog && !CatalogBuilt()) return;
    // Only switching the gate off takes this path. Switching it on falls through to SetSwitch like
    // the other switches.
    if (which == kGate && GrownUpSettings::Current().gate) {
        // Never in one tap: the gate again, then pictures of what it means, and a yes.
        if (ParentalGate* g = gate.Get())
            g->Ask("gate-off", Guard(*this, [](GrownUpsCorner& c) {
                // The corner may have been closed while the question was pending, and then the
                // page must not appear.
                if (c.isOpen) c.ShowPage(c.gateOffPage.Get());
            }));
        else ContentError(*this, "gate is not set: the gate stays on");
        return;
    }
    GrownUpChoices now = GrownUpSettings::Current();
    SetSwitch(which, !Choice(now, which));
}

// Stores one switch, then shows it. ShowChoices has to precede Pop because it resets the scale the
// pop animates.
void GrownUpsCorner::SetSwitch(int which, bool value) {
    GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    if (!settings) return;
    GrownUpChoices c = settings->Choices();
    Choice(c, which) = value;
    // Heard either way: the off sound before the effects go quiet, the on sound after they return.
    if (!value) Play(offSound);
    settings->Change(c);
    if (value) Play(onSound);
    ShowChoices();
    if (static_cast<std::size_t>(which) < switches.size()) Pop(switches[static_cast<std::size_t>(which)].Get());
    // CatalogSwitched takes no value and looks up the catalogue's state itself, so it is told only
    // after the change is stored.
    if (which == kCatalog) {
        if (IntroScreen* screen = intro.Get()) screen->CatalogSwitched();
    }
}

// An answer counts only while the page is showing, and the page is shown only after the gate's
// question, so a stray yes cannot skip that step. Any value other than 1 is a no.
void GrownUpsCorner::ConfirmGateOff(int yes) {
    Node* page = gateOffPage.Get();
    if (!isOpen || !page || !page->ActiveSelf()) return;
    ShowPage(nullptr);
    if (yes == 1) SetSwitch(kGate, false);
}

void GrownUpsCorner::ShowPrivacy() {
    if (isOpen) ShowPage(privacyPage.Get());
}

void GrownUpsCorner::HidePage() {
    if (isOpen) ShowPage(nullptr);
}

// Shows at most one page: the one passed in goes on and the other off. Null matches neither, so it
// hides both, as does a page reference that is not set.
void GrownUpsCorner::ShowPage(Node* page) {
    for (const Ref<Node>& p : {gateOffPage, privacyPage})
        if (Node* n = p.Get()) n->SetActive(n == page);
}

void GrownUpsCorner::FiveMore() {
    GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    if (!isOpen || !openedAsleep || !settings) return;
    GrownUpChoices c = settings->Choices();
    // Repeats the tile's own conditions against the stored choices, so a second call gives nothing
    // more.
    if (c.moreTimeGiven || c.playMinutes <= 0) return;
    c.moreTimeGiven = true;
    settings->Change(c);
    Play(onSound);
    // The time is given while the timer is still held; Shut(false) then releases it without a
    // restart.
    if (PlayTimer* timer = PlayTimer::instance.Get()) timer->GiveMore(kMoreSeconds);
    Shut(false);
}

void GrownUpsCorner::Quit() {
    if (!isOpen) return;
    if (AppExit* exit = GetEngine().Service<AppExit>()) exit->Quit();
}

// `choice` is a position, not minutes: with off, 10, 20, 30, SetTimer(2) stores 20. The timer
// itself is not touched here; it is held while the corner is open and restarts on Close.
void GrownUpsCorner::SetTimer(int choice) {
    GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    if (!isOpen || !settings || choice < 0 || choice >= kTimerCount) return;
    GrownUpChoices c = settings->Choices();
    c.playMinutes = GrownUpChoices::kTimerChoices[choice];
    settings->Change(c);
    Play(onSound);
    ShowChoices();
    if (static_cast<std::size_t>(choice) < timerChoices.size()) Pop(timerChoices[static_cast<std::size_t>(choice)].Get());
}

void GrownUpsCorner::SetScan(int choice) {
    GrownUpSettings* settings = GrownUpSettings::Of(GetEngine());
    if (!isOpen || !settings || choice < 0 || choice >= kScanCount) return;
    GrownUpChoices c = settings->Choices();
    // The index is cast straight to the enum, so Scan's values must run from 0 in the order of the
    // pictures. ShowChoices relies on the same order.
    c.scan = static_cast<GrownUpChoices::Scan>(choice);
    settings->Change(c);
    Play(onSound);
    ShowChoices();
    if (static_cast<std::size_t>(choice) < scanChoices.size()) Pop(scanChoices[static_cast<std::size_t>(choice)].Get());
}

// Redraws every picture from the stored settings and resets its size, so it can be called at any
// time. Each loop stops at the shorter of the scene's list and the known choices, and skips empty
// references.
void GrownUpsCorner::ShowChoices() {
    GrownUpChoices c = GrownUpSettings::Current();
    for (std::size_t i = 0; i < switches.size() && i < kSwitchCount; ++i)
        if (Image* image = switches[i].Get()) {
            image->SetSprite(Choice(c, static_cast<int>(i)) ? switchOn : switchOff);
            image->GetNode().SetLocalScale({1, 1, 1});
        }
    for (std::size_t i = 0; i < timerChoices.size() && i < static_cast<std::size_t>(kTimerCount); ++i)
        if (Image* image = timerChoices[i].Get()) {
            // Compared by minutes, not by position: a stored 20 lights the third picture, and a
            // value outside the table lights none.
            image->SetSprite(GrownUpChoices::kTimerChoices[i] == c.playMinutes ? choiceOn : choiceOff);
            image->GetNode().SetLocalScale({1, 1, 1});
        }
    for (std::size_t i = 0; i < scanChoices.size() && i < static_cast<std::size_t>(kScanCount); ++i)
        if (Image* image = scanChoices[i].Get()) {
            image->SetSprite(static_cast<int>(c.scan) == static_cast<int>(i) ? choiceOn : choiceOff);
            image->GetNode().SetLocalScale({1, 1, 1});
        }
}

// A null image is ignored, so callers can pass an unset reference's Get() directly.
void GrownUpsCorner::Pop(Image* image) {
    if (image) Tweens::PunchScale(image->GetNode(), {kPopScale, kPopScale, 0}, kPopSeconds, 6, 1).SetOwner(*this);
}

// Silent, without an error line, when there is no sound manager or the clip is not set.
void GrownUpsCorner::Play(const std::shared_ptr<AudioClip>& clip) const {
    if (SoundManager* sound = SoundManager::instance.Get(); sound && clip) sound->PlaySFX(clip, 1.0f);
}

}  // namespace zuno
