// What the study room's three games share: the panel shown over the room while the game is
// open, the way in (StartGame: the hub's effects off, the panel on, the game's own Setup
// behind the closed curtain, the curtain opened, then the game's start animation), the end
// sequence (success effect and finish sound, then leaving) and the way out (LeaveGame).
// A game is left once: leaving ends everything the game started (its sequences, tweens and
// delayed calls, made with SetOwner(*this)), and a second leave while one is under way, or
// a leave of a game that is not open, does nothing. Not a scene type of its own.
// Depends on the curtain and the study hub (through StudyingGameManager::Instance).
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace zuno {

class StudyingGameManager;

class StudyGame : public Component {
public:
    static constexpr float kCurtainSeconds = 1.0f;
    static constexpr float kEndPause = 0.25f;     // seconds from the finish to the success effect
    static constexpr float kEndShow = 2.0f;       // seconds the success effect shows before leaving

    // Set in the scene.
    Ref<Node> game;                               // the panel, shown over the room while the game is open

    // Kept at run time.
    bool isOpen = false;                          // StartGame has run and the leave has not finished
    bool isLeaving = false;                       // LeaveGame has begun: nothing of the game acts any more

    // Called by the hub when its curtain has closed.
    void StartGame();
    // Bound to the panel's back button; also the end of the end sequence.
    void LeaveGame();
    // Deals a new play; the games' own rules.
    virtual void Setup() = 0;

    static void Describe(Fields<StudyGame>& f);

protected:
    void OnCreate() override;
    // Brings the pieces into view; started when the curtain has opened.
    virtual Sequence PlayStartAnimation() = 0;
    // Ends what the game started; a game whose pieces run their own sequences ends those too.
    virtual void EndStarted() { EndAllStarted(); }
    // Waits, plays the success effect and the finish sound, waits, leaves.
    Sequence EndGameCo();
    // The hub, or nullptr with one error line.
    StudyingGameManager* Hub();
    // Plays one of the game's clips on the hub's source.
    void PlaySound(const std::shared_ptr<AudioClip>& clip, float volume);
};

}  // namespace zuno
