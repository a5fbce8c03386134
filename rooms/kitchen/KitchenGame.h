// What the four kitchen games share: their panel (`game`), the hub they reach through its
// single instance, the end sequence (0.25 s, the hub's success effect and finish sound, 2 s,
// LeaveGame) and leaving once. Leaving ends everything the game started (its sequences,
// tweens, chains and delayed calls, all made with SetOwner(*this)) and the hub's effects,
// closes the curtain over 1 s, switches the panel off and hands back to the hub; a second
// leave while one is under way does nothing, and nothing of the left game acts afterwards.
// The component sits on an active node outside its panel, so that it is created with the
// scene; it switches the panel off when created.
// Depends on the kitchen hub, the curtain and the timed sequences.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class CookingGameManager;

class KitchenGame : public Component {
public:
    static constexpr float kCurtainSeconds = 1.0f;
    static constexpr float kEndDelay = 0.25f;   // seconds from the finish to the success effects
    static constexpr float kEndHold = 2.0f;     // seconds from the success effects to leaving

    // Set in the scene.
    Ref<Node> game;                             // the game's panel

    // Kept at run time.
    bool isLeaving = false;                     // LeaveGame is under way (cleared by StartGame)

    // Whether the scene gives the game what it needs to be played to its end; each missing
    // piece writes one content error line. The hub asks before it opens the game.
    virtual bool CanStart() = 0;
    // Called by the hub when its curtain has closed: the hub's effects off, the panel on, the
    // game set up afresh (Setup), the curtain opening over 1 s (then CurtainOpened).
    void StartGame();
    // Bound to the game's back button; also the last step of the end sequence.
    virtual void LeaveGame();

    static void Describe(Fields<KitchenGame>& f);

protected:
    void OnCreate() override;
    // The hub of the scene, or nullptr with one content error line.
    CookingGameManager* Hub();
    // A fresh game, behind the closed curtain.
    virtual void Setup() = 0;
    // The curtain has opened over a started game that is not being left.
    virtual void CurtainOpened() {}
    // 0.25 s, the hub's success effect and finish sound, 2 s, LeaveGame.
    Sequence EndGame();
    // For CanStart: a content error naming `what` unless `present`.
    bool Needs(bool present, const std::string& what);
    // For CanStart: `list` (the field `name`) has entries and every one is set.
    template <class T> bool NeedsEntries(const std::vector<T>& list, const char* name, const char* ifEmpty) {
        bool ok = Needs(!list.empty(), std::string(name) + " is empty: " + ifEmpty);
        for (std::size_t i = 0; i < list.size(); ++i)
            ok = Needs(static_cast<bool>(list[i]), std::string(name) + "[" + std::to_string(i) + "] is empty") && ok;
        return ok;
    }
    // The hub's sound (on its own source) and star burst.
    void Play(const std::shared_ptr<AudioClip>& clip, float volume);
    void StarBurst();
};

}  // namespace zuno
