// The parental gate: before a store page opens or the grown-ups' corner shows (or the gate
// is switched off), a question that a grown-up answers in a few seconds and a child cannot:
// a two-digit number times a one-digit number, always a three-digit answer with at least two
// different digits, typed on a number pad. The third digit decides: the right answer closes
// the gate and runs what was asked for; a wrong one shakes the card and locks the gate
// (GateLock: 15 s, doubling with each wrong answer in a row, at most 10 minutes). While
// locked the gate shows a padlock on a disc that empties as the lock runs out, and asks
// nothing; when it has run out the question comes. The back button closes the gate at every
// step. A grown-up's hand on the card and a low two-note sound (with sound on) say "for
// grown-ups" to a child who cannot read. Only digits are shown.
// With the grown-ups' gate switched off, Ask runs what was asked for at once.
// The trace gets one "gate" line when it asks (action "ask", with "for" and the "question"
// as "AxB") and one when it closes ("right", "wrong" with the "answer", "back"); the lock
// writes "locked" and "unlocked".
// Depends on the grown-ups' settings (the switch, the questions' seed), the gate's lock, the
// audio service, the UI labels and images, and the tween library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace zuno {

class ParentalGate : public Component {
public:
    static constexpr float kPopSeconds = 0.3f;      // the card pops in
    static constexpr float kShakeSeconds = 0.45f;   // a wrong answer shakes the card, then the lock shows
    static constexpr float kShakeWorld = 0.4f;      // world units (40 canvas pixels) the card swings either way
    static constexpr int kDigits = 3;               // digits of every answer: taps a right answer takes

    // Set in the scene.
    Ref<Node> panel;                          // the whole gate (a shade over the screen and the card); off when closed
    Ref<Node> card;                           // the card with the question and the pad: pops in, shakes
    Ref<Node> question;                       // the question, the answer boxes and the pad: off while locked
    Ref<Node> lock;                           // the padlock and its disc: on while locked
    Ref<Image> lockTime;                      // the disc that empties as the lock runs out (a radial fill)
    Ref<Label> firstNumber;                   // the question's two numbers
    Ref<Label> secondNumber;
    std::vector<Ref<Label>> answerDigits;     // the typed digits, one label each
    std::shared_ptr<AudioClip> keySound;      // a key of the pad
    std::shared_ptr<AudioClip> rightSound;
    std::shared_ptr<AudioClip> wrongSound;
    std::shared_ptr<AudioClip> cueSound;      // "for grown-ups", when the gate shows

    // Kept at run time.
    bool isOpen = false;
    bool isBusy = false;                      // a wrong answer is being shown: keys do nothing
    bool isLocked = false;                    // the lock is shown instead of the question
    std::string purpose;                      // what it was asked for ("store", "corner", "gate-off")
    int a = 0;                                // the question: a x b
    int b = 0;
    std::string typed;                        // the digits typed so far

    // Asks the question, then runs `onRight` after a right answer; at once when the gate is off.
    // Locked, it shows the lock instead and asks when the lock has run out.
    // A gate already open keeps its question and forgets this ask.
    void Ask(const std::string& what, Callback onRight);
    void OnDigit(int digit);                  // a key of the pad (0..9)
    void OnBack();                            // closes the gate; nothing is opened

    static void Describe(Fields<ParentalGate>& f);

protected:
    void OnCreate() override;
    void OnUpdate() override;                 // the lock's disc; the question once it has run out

private:
    void ShowQuestion();
    void ShowLock();
    void Close(const char* action, bool right);
    void ShowTyped();
    void Play(const std::shared_ptr<AudioClip>& clip) const;

    Random questions_;
    Callback onRight_;
    Vec3 cardScale_{1, 1, 1};                 // the card's rest, as the scene placed it
    Vec3 cardPlace_;
};

}  // namespace zuno
