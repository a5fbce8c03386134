// The grown-ups' corner, behind the parental gate, opened from a small button on the title
// screen: switches for the music, the sound effects, the vibration, the gate itself, tap to
// place, the catalogue of the studio's other games (when the build has one) and reduced
// motion, the play timer (off, 10, 20 or 30 minutes), one-switch scanning (off, slow, normal,
// fast), a privacy page in pictures, and, while Zuno sleeps,
// five more minutes (once a bedtime); in a kiosk, a way to quit the game. Every change is
// applied and kept at once (GrownUpSettings). Turning the gate on is one tap; turning it off
// asks the gate again and then shows, in pictures, that store pages and the corner will open
// without a question, with a yes and a no. The corner's back button (Close) closes it from
// every step. Opening it wakes Zuno if the timer put him to sleep and holds the timer;
// closing it counts the timer from 0 and, if he was asleep, wakes the title; five more
// minutes wake him with five minutes left instead.
// Pictures only: a switch shows switchOn or switchOff, a timer or scanning choice choiceOn or
// choiceOff.
// Depends on the grown-ups' settings, the gate, the play timer, the title screen, the audio
// service, the app's exit (kiosk) and the UI images.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace zuno {

class IntroScreen;
class ParentalGate;

class GrownUpsCorner : public Component {
public:
    // The switches, in the order of `switches`.
    enum Switch { kMusic, kSounds, kVibration, kGate, kTapToPlace, kCatalog, kReducedMotion, kSwitchCount };
    static constexpr float kPopSeconds = 0.25f;   // a switch that changes pops
    static constexpr float kMoreSeconds = 300;    // five more minutes

    // Set in the scene.
    Ref<ParentalGate> gate;                     // asked before the corner opens and before the gate goes off
    Ref<IntroScreen> intro;                     // woken when the corner closes; told of the catalogue switch
    Ref<Node> panel;                            // the corner; off while closed
    std::vector<Ref<Image>> switches;           // music, sounds, vibration, gate, tap to place, catalogue, reduced motion
    std::shared_ptr<Sprite> switchOn;
    std::shared_ptr<Sprite> switchOff;
    std::vector<Ref<Image>> timerChoices;       // off, 10, 20, 30 minutes
    std::vector<Ref<Image>> scanChoices;        // scanning off, slow, normal, fast
    std::shared_ptr<Sprite> choiceOn;
    std::shared_ptr<Sprite> choiceOff;
    Ref<Node> gateOffPage;                      // the pictures that say what the gate off means, yes and no
    Ref<Node> privacyPage;                      // what the game keeps and sends, in pictures
    Ref<Node> moreTime;                         // the five more minutes tile: shown while Zuno sleeps
    Ref<Node> quit;                             // the kiosk's quit tile: shown when the game can quit itself
    std::shared_ptr<AudioClip> onSound;         // a switch turned on, a timer chosen
    std::shared_ptr<AudioClip> offSound;        // a switch turned off

    // Kept at run time.
    bool isOpen = false;
    bool openedAsleep = false;                  // Zuno was asleep when the corner opened

    void Open();                                // the corner button: the gate, then the corner
    void Close();                               // the corner's back button, at every step
    void Toggle(int which);                     // a switch, by its Switch index
    void SetTimer(int choice);                  // an index of GrownUpChoices::kTimerChoices
    void SetScan(int choice);                   // a GrownUpChoices::Scan, as an index (0 off .. 3 fast)
    void ConfirmGateOff(int yes);               // the gate-off page's yes (1) or no (0)
    void ShowPrivacy();
    void HidePage();                            // the privacy page's done button
    void FiveMore();                            // Zuno wakes with five minutes to play; once a bedtime
    void Quit();                                // the kiosk's way out

    static void Describe(Fields<GrownUpsCorner>& f);

protected:
    void OnCreate() override;

private:
    void Show();
    void Shut(bool restartTimer);
    void SetSwitch(int which, bool value);
    void ShowChoices();
    void ShowPage(Node* page);
    void Pop(Image* image);
    void Play(const std::shared_ptr<AudioClip>& clip) const;
};

}  // namespace zuno
