// The title screen: sets the app's frame pacing, plays the title music, builds the title
// picture up in a timed opening, fetches the studio's game catalogue and its icons (one
// request at a time) and binds them to the icon slots, opens a tapped game's store page,
// and leads to the house when Play is pressed. Nothing is cached: every start fetches again.
// A store page opens only through the parental gate (when the grown-ups have it on). With
// the catalogue switched off (or a build without it) nothing is requested and the shelf of
// icons is not shown. When the play timer has put Zuno to sleep, the title shows him
// asleep, quiet and without the Play button, until the grown-ups' corner wakes him (WakeUp).
// The Play button pulses to invite a press (to 0.9 of its size and back, a second each way);
// once the screen has gone kPulseRestAfter seconds untouched the pulse rests, the button
// settling back to its own size, and the next touch anywhere starts it again. With reduced
// motion the tween library holds the pulse still.
// Limits: no time-out or retry of its own; a fetch still running ends with the scene.
// Depends on the audio service, the curtain, the HTTP client, the URL opener, the catalogue
// address (CatalogConfig), the grown-ups' settings, the gate and the tween library.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/NodeScale.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "title/Game.h"

namespace zuno {

class ParentalGate;

class IntroScreen : public Component {
public:
    using Game = ::zuno::Game;
    using GameCollection = ::zuno::GameCollection;

    static constexpr double kPulseRestAfter = 6;     // seconds of real time without a touch
    static constexpr float kPulseSettleSeconds = 0.5f;   // the resting button back to its own size

    // Set in the scene.
    std::shared_ptr<AudioClip> bgm;          // the title music
    Ref<Image> bg;                           // background; only its node's local scale is animated
    Ref<Image> title;                        // the logo; its rectangle drops in and swings
    Ref<Image> playBtn;                      // the Play picture; its node's button calls OnPlayBtn
    Ref<UIRect> gameListHolder;              // holder of the icon slots; slides in from the left
    Ref<Node> zuno;                          // the mascot, moved by its world x
    std::vector<Ref<Image>> gameIcons;       // one image per slot; the parent of each has a button
    Ref<ParentalGate> gate;                  // asked before a store page opens
    Ref<Node> sleepingZuno;                  // shown instead of the mascot while he sleeps

    // Kept at run time: the catalogue in the service's order, icons filled in place.
    std::vector<Game> allGames;
    bool isAsleep = false;                   // the play timer ran out: no Play button, no music
    bool isPulseResting = false;             // the Play button's pulse rests: nobody touched the screen for a while
    NodeScale playButtonScale;               // the Play button's scale x now, for dumps

    // Fades the music out and closes the curtain over 3 s, then loads the house.
    void OnPlayBtn();
    // Zuno wakes: the mascot instead of the sleeper, the music, and the Play button once the
    // opening has come that far. Nothing when he is awake.
    void WakeUp();
    // The grown-ups switched the catalogue on or off: the shelf shows or goes, and a
    // catalogue not fetched yet is fetched.
    void CatalogSwitched();

    static void Describe(Fields<IntroScreen>& f);

protected:
    void OnCreate() override;    // frame pacing for the whole run
    void OnStart() override;     // the opening
    void OnUpdate() override;    // the pulse hears touches
    void OnDisable() override;   // kills every running tween

private:
    Sequence PlayOpening();
    Sequence GetGames();
    Sequence GetGameIcons();
    void DrawGamesUI();
    void OpenGameUrl(int index);
    void ShowZuno(float slideFrom);
    void ShowPlayButton();
    void StartPulse(Node& button);   // from the size the button has now, its own
    void UpdatePulse();

    Tween pulse_;                            // the Play button's endless pulse
    Tween settle_;                           // the resting button's way back to its own size
    Vec3 pulseRest_{1, 1, 1};                // the button's own scale
    double lastTouch_ = 0;                   // seconds of real time

    int openingStep_ = 0;                    // 1: the mascot is shown, 2: the Play button is
    bool catalogAsked_ = false;              // the catalogue's request has been sent
};

}  // namespace zuno
