// The play timer: with the grown-ups' timer set (10, 20 or 30 minutes), it counts the time
// played (real time, in every scene, not while the grown-ups' corner is open). When the time
// is up Zuno yawns: a shade takes every press, his yawning face pops up, the yawn sounds and
// the music fades; then the curtain closes and the title loads, where he sleeps until a
// grown-up opens the corner (the settings keep him asleep across a restart). A lifted item
// goes back first. The first one created lives for the whole process (it belongs to the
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

    // Set in the scene.
    Ref<Node> overlay;                          // the shade over the screen, with the face; off until bedtime
    Ref<Node> yawningZuno;                      // the face that pops up
    std::shared_ptr<AudioClip> yawnSound;

    // Kept at run time.
    float playedSeconds = 0;                    // real seconds counted since the last restart
    bool isHeld = false;                        // the corner is open: nothing is counted
    bool isBedtime = false;                     // the yawn and the way to the title are under way

    // Counts from 0 again (the corner has closed, a grown-up chose anew).
    void Restart() { playedSeconds = 0; }
    void Hold(bool held) { isHeld = held; }

    static void Describe(Fields<PlayTimer>& f);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Sequence BedtimeCo();
    bool AtTitle() const;                       // the title is in and no scene change is under way
};

}  // namespace zuno
