// The parental gate: before a store page opens or the grown-ups' corner shows, a question
// that a grown-up answers in a few seconds and a child of three to six cannot: the product
// of two one-digit numbers (always two digits, 10 to 81), typed on a number pad. The second
// digit decides: the right answer closes the gate and runs what was asked for; a wrong one
// shakes the card and closes the gate; the back button closes it. Only digits are shown.
// With the grown-ups' gate switched off, Ask runs what was asked for at once.
// The trace gets one "gate" line when it is asked (action "ask", with "for" and the
// "question" as "AxB") and one when it closes ("right", "wrong" with the "answer", "back").
// Depends on the grown-ups' settings (the switch, the questions' seed), the audio service,
// the UI labels and the tween library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"
#include "platform/ui/Label.h"

namespace zuno {

class ParentalGate : public Component {
public:
    static constexpr float kPopSeconds = 0.3f;      // the card pops in
    static constexpr float kShakeSeconds = 0.45f;   // a wrong answer shakes the card, then the gate closes
    static constexpr float kShakeWorld = 0.4f;      // world units (40 canvas pixels) the card swings either way

    // Set in the scene.
    Ref<Node> panel;                          // the whole gate (a shade over the screen and the card); off when closed
    Ref<Node> card;                           // the card with the question and the pad: pops in, shakes
    Ref<Label> firstNumber;                   // the question's two numbers
    Ref<Label> secondNumber;
    std::vector<Ref<Label>> answerDigits;     // the typed digits, one label each
    std::shared_ptr<AudioClip> keySound;      // a key of the pad
    std::shared_ptr<AudioClip> rightSound;
    std::shared_ptr<AudioClip> wrongSound;

    // Kept at run time.
    bool isOpen = false;
    bool isBusy = false;                      // a wrong answer is being shown: keys do nothing
    std::string purpose;                      // what it was asked for ("store", "corner")
    int a = 0;                                // the question: a x b
    int b = 0;
    std::string typed;                        // the digits typed so far

    // Asks the question, then runs `onRight` after a right answer; at once when the gate is off.
    // A gate already open keeps its question and forgets this ask.
    void Ask(const std::string& what, Callback onRight);
    void OnDigit(int digit);                  // a key of the pad (0..9)
    void OnBack();                            // closes the gate; nothing is opened

    static void Describe(Fields<ParentalGate>& f);

protected:
    void OnCreate() override;

private:
    void Close(const char* action, bool right);
    void ShowTyped();
    void Play(const std::shared_ptr<AudioClip>& clip) const;

    Random questions_;
    Callback onRight_;
    Vec3 cardScale_{1, 1, 1};                 // the card's rest, as the scene placed it
    Vec3 cardPlace_;
};

}  // namespace zuno
