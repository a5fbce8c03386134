// The app's one audio service: background music on `musicSource` (one looping clip, at the
// music volume 0.5) and sound effects on `sfxSource` (one-shots over each other, and at most
// one looping effect as that source's own clip). The first one created lives for the whole
// process and survives scene loads, so music runs on from one screen into the next; a later
// one removes its own node when created. Screens reach it through `instance`.
// Depends on AudioSource, the tween library (volume fades) and the single-instance rules.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class SoundManager : public Component {
    static inline Ref<SoundManager> instance_;

public:
    static inline const Ref<SoundManager>& instance = instance_;   // the live service; empty until the first is created
    static constexpr float kMusicVolume = 0.5f;  // 0..1: set by every PlayBGMusic

    Ref<AudioSource> musicSource;                // plays the background music, looping
    Ref<AudioSource> sfxSource;                  // plays the effects and the one looping effect

    // `clip` once over whatever the effects source plays; `volume` scales this one sound (may exceed 1).
    void PlaySFX(const std::shared_ptr<AudioClip>& clip, float volume);
    // Music volume to 0.5; a clip that is already set keeps its place, another starts looping.
    void PlayBGMusic(const std::shared_ptr<AudioClip>& music);
    void StopBGMusic();
    // Starts `clip` as the effects source's own clip, unless that source is playing.
    void PlaySfxLoop(const std::shared_ptr<AudioClip>& clip, bool loop);
    // Lets a playing loop finish its current pass; nothing while the source is idle.
    void StopSfxLoop();
    // Music volume to 0 over `duration` seconds (default ease); the music keeps playing.
    void FadeOutBGM(float duration);

    static void Describe(Fields<SoundManager>& f);

protected:
    void OnCreate() override;

private:
    AudioSource* Music();                        // the source, or nullptr with an error line
    AudioSource* Sfx();
};

}  // namespace zuno
