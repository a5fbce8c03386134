// A mini-game of a room with a hub (the study room's, the kitchen's): its panel, the way in,
// the end sequence and leaving once. The hub opens it (StartGame, behind its closed curtain);
// the game never reaches its hub: it raises signals that the hub subscribes to.
//  - StartGame: `vfxOff`, the panel on, Setup, the curtain opening over 1 s, then
//    CurtainOpened (unless the game is being left by then).
//  - EndGame (a timed sequence): 0.25 s, `finished` (the hub's success effect and finish
//    sound), 2 s, LeaveGame.
//  - LeaveGame, once per opening: it ends everything the game started (EndStarted: its
//    sequences, tweens, chains and delayed calls made with SetOwner(*this)), raises `leaving`
//    (each hub does its own: a click, or the effects off and the water silenced), closes the
//    curtain over 1 s, switches the panel off and raises `closed` (the hub's BackToMain). A
//    second leave while one is under way, or a leave of a game that is not open, does
//    nothing, and nothing of a left game acts afterwards.
//  - NextHint (the idle reminder, kit/Hint.h): the game's own GameHint while it is open and
//    not being left; nothing otherwise.
// The component sits on an active node outside its panel, so that it is created with the
// scene; it switches the panel off when created. Sounds and star bursts go to the hub
// through `sound` and `stars`.
// Depends on the curtain, the timed sequences and signals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/Hint.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace zuno {

class RoomGame : public Component, public HintSource {
public:
    static constexpr float kCurtainSeconds = 1.0f;
    static constexpr float kEndPause = 0.25f;     // seconds from the finish to the success effect
    static constexpr float kEndShow = 2.0f;       // seconds the success effect shows before leaving

    // Set in the scene.
    Ref<Node> game;                               // the panel, shown while the game is open

    // Kept at run time.
    bool isOpen = false;                          // StartGame has run and the leave has not finished
    bool isLeaving = false;                       // LeaveGame has begun: nothing of the game acts any more

    // What the game asks of its hub.
    Signal<> vfxOff;                              // the hub's effects off (the first step of StartGame)
    Signal<> stars;                               // a star burst
    Signal<const std::shared_ptr<AudioClip>&, float> sound;   // a clip once on the hub's source, at a volume scale
    Signal<> finished;                            // the success effect and the finish sound
    Signal<> leaving;                             // LeaveGame has begun
    Signal<> closed;                              // the curtain has closed and the panel is off: back to the room

    // Whether the scene gives the game what it needs to be played; each missing piece writes
    // one content error line. The hub asks before it opens the game.
    virtual bool CanStart();
    // Called by the hub when its curtain has closed.
    void StartGame();
    // Bound to the game's back button; also the end of the end sequence.
    virtual void LeaveGame();
    // While the game is open and not being left: what the game says is next (GameHint).
    std::optional<Hint> NextHint(int repeat) const final;

    static void Describe(Fields<RoomGame>& f);

protected:
    void OnCreate() override;
    // A fresh game, behind the closed curtain.
    virtual void Setup() = 0;
    // The curtain has opened over the started game.
    virtual void CurtainOpened() {}
    // The next useful thing in the open game (kit/Hint.h), or nothing while its pieces play
    // out (a start animation, a round being dealt, a dish moving).
    virtual std::optional<Hint> GameHint(int repeat) const = 0;
    // Ends what the game started; a game whose pieces run their own sequences ends those too.
    virtual void EndStarted() { EndAllStarted(); }
    // 0.25 s, the success effect and the finish sound, 2 s, LeaveGame.
    Sequence EndGame();
    void Play(const std::shared_ptr<AudioClip>& clip, float volume) { sound.Emit(clip, volume); }
    void StarBurst() { stars.Emit(); }
    // For CanStart: a content error naming `what` unless `present`.
    bool Needs(bool present, const std::string& what);
    // For CanStart: `list` (the field `name`) has entries and every one is set.
    template <class T> bool NeedsEntries(const std::vector<T>& list, const char* name, const char* ifEmpty) {
        bool ok = Needs(!list.empty(), std::string(name) + " is empty: " + ifEmpty);
        for (std::size_t i = 0; i < list.size(); ++i)
            ok = Needs(static_cast<bool>(list[i]), std::string(name) + "[" + std::to_string(i) + "] is empty") && ok;
        return ok;
    }
};

}  // namespace zuno
