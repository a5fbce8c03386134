// The grown-ups' corner, behind the parental gate, opened from a small button on the title
// screen: switches for the music, the sound effects, the vibration, the gate itself and tap
// to place, and the play timer (off, 10, 20 or 30 minutes). Every change is applied and kept
// at once (GrownUpSettings). Opening it wakes Zuno if the timer put him to sleep and holds
// the timer; closing it counts the timer from 0 and, if he was asleep, wakes the title.
// Pictures only: a switch shows switchOn or switchOff, a timer choice choiceOn or choiceOff.
// Depends on the grown-ups' settings, the gate, the play timer, the title screen, the audio
// service and the UI images.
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
    enum Switch { kMusic, kSounds, kVibration, kGate, kTapToPlace, kSwitchCount };
    static constexpr float kPopSeconds = 0.25f;   // a switch that changes pops

    // Set in the scene.
    Ref<ParentalGate> gate;                     // asked before the corner opens
    Ref<IntroScreen> intro;                     // woken when the corner closes
    Ref<Node> panel;                            // the corner; off while closed
    std::vector<Ref<Image>> switches;           // music, sounds, vibration, gate, tap to place
    std::shared_ptr<Sprite> switchOn;
    std::shared_ptr<Sprite> switchOff;
    std::vector<Ref<Image>> timerChoices;       // off, 10, 20, 30 minutes
    std::shared_ptr<Sprite> choiceOn;
    std::shared_ptr<Sprite> choiceOff;
    std::shared_ptr<AudioClip> onSound;         // a switch turned on, a timer chosen
    std::shared_ptr<AudioClip> offSound;        // a switch turned off

    // Kept at run time.
    bool isOpen = false;

    void Open();                                // the corner button: the gate, then the corner
    void Close();                               // the corner's back button
    void Toggle(int which);                     // a switch, by its Switch index
    void SetTimer(int choice);                  // an index of GrownUpChoices::kTimerChoices

    static void Describe(Fields<GrownUpsCorner>& f);

protected:
    void OnCreate() override;

private:
    void Show();
    void ShowChoices();
    void Pop(Image* image);
    void Play(const std::shared_ptr<AudioClip>& clip) const;
};

}  // namespace zuno
