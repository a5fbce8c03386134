// The play timer: with the grown-ups' timer set (10, 20 or 30 minutes), it counts the time
// played (real time, in every scene, not while the grown-ups' corner is open). A minute
// before the end the game winds down and goes on: a small yawning Zuno in the top corner, the
// music a few dB softer. When the time is up Zuno yawns: a shade takes every press, his
// yawning face pops up, the yawn sounds and the music fades; then the curtain closes and the
// title loads, where he sleeps until a grown-up opens the corner (the settings keep him
// asleep across a restart); the corner may give him five more minutes instead of a new
// period. A lifted item goes back first. The trace gets a "bedtime" line (`action` soon, now,
// more; `seconds` counted). The first one created lives for the whole process (it belongs to the
// process-wide services); a later one removes its own node. Reached through `instance`.
// Depends on the grown-ups' settings, the audio service, the curtain, tap to place and the
// tween library.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class PlayTimer : public Component {
    static inline Ref<PlayTimer> instance_;

public:
    static inline const Ref<PlayTimer>& instance = instance_;   // the live timer; empty until the first is created
    static constexpr float kPopSeconds = 0.5f;       // the yawning face pops up
    static constexpr float kYawnSeconds = 2.5f;      // from the yawn to the curtain
    static constexpr float kMusicFadeSeconds = 2.0f;
    static constexpr float kCurtainSeconds = 1.5f;
    static constexpr float kWindDownSeconds = 60;    // the wind-down starts this long before the end
    static constexpr float kSoftMusic = 0.63f;       // the music's gain meanwhile: 4 dB softer
    static constexpr float kSoftenSeconds = 2.0f;    // the music takes this long to soften, or to come back

    // Set in the scene.
    Ref<Node> overlay;                          // the shade over the screen, with the face; off until bedtime
    Ref<Node> yawningZuno;                      // the face that pops up
    Ref<Node> windDown;                         // the small yawning Zuno in a corner; off until the wind-down
    std::shared_ptr<AudioClip> yawnSound;

    // Kept at run time.
    float playedSeconds = 0;                    // real seconds counted since the last restart
    bool isHeld = false;                        // the corner is open: nothing is counted
    bool isBedtime = false;                     // the yawn and the way to the title are under way
    bool isWindingDown = false;                 // the last minute: the small yawn shows, the music is softer
    float musicSoftening = 1;                   // the gain on the music bus now (1: as the settings have it)

    // Counts from 0 again (the corner has closed, a grown-up chose anew): a whole new period.
    void Restart();
    void Hold(bool held) { isHeld = held; }
    // A grown-up gives `seconds` more (five minutes) to a Zuno who fell asleep: the count goes
    // on from that much before the end.
    void GiveMore(float seconds);

    static void Describe(Fields<PlayTimer>& f);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Sequence BedtimeCo();
    void StartWindDown();
    void EndWindDown();
    void EaseMusic();
    void Sway();
    void Note(const char* action) const;
    bool AtTitle() const;                       // the title is in and no scene change is under way
    float windDownAge_ = 0;                     // seconds since the wind-down began
};

}  // namespace zuno
