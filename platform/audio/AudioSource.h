// A sound source on a node: one clip that Play starts (from the start, once or looping)
// and any number of one-shots mixed over it, each with its own volume scale; the source's
// volume (0..1) scales all its voices. IsPlaying reflects only the clip that Play started.
// Stop silences the source: the played clip and every one-shot still sounding. Switching
// the node off or destroying it silences the source too (no trace line: no code asked).
// Every call from code writes a "sound" or "volume" trace line; SetVolumeUntraced is the
// setter for tweens, which write the volume every frame.
// Depends on the mixer (an engine service; without one nothing sounds) and the trace.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class AudioSource : public Component {
public:
    void Play();                                                        // the clip, from its start
    void PlayOnce(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);   // scale may exceed 1
    void Stop();
    bool IsPlaying() const;                                             // the played clip only

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);                      // another clip stops the played one

    float Volume() const { return volume_; }
    void SetVolume(float volume);                                       // 0..1; writes a "volume" line
    void SetVolumeUntraced(float volume);                               // the same without a line

    bool Loop() const { return loop_; }
    // Clearing the flag while the clip plays lets the current pass finish ("loop-off").
    void SetLoop(bool loop);

    // The mixer bus of everything this source plays (effects unless set): the music source is on the music bus.
    void SetBus(Mixer::Bus bus);
    Mixer::Bus Bus() const { return bus_; }

    // The name the trace gives this source: its node path, with #k when its node has several.
    std::string TraceName() const;

    static void Describe(Fields<AudioSource>& f);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shot {
        Mixer::VoiceId voice = 0;
        float scale = 1;       // the one-shot's volume scale
    };
    Mixer* GetMixer() const;
    float Gain(float scale) const;
    void Silence();
    void EmitSound(const char* kind, const AudioClip* clip, const float* volume) const;
    void ApplyVolume();

    std::shared_ptr<AudioClip> clip_;    // what Play plays
    float volume_ = 1;                   // 0..1
    bool loop_ = false;
    Mixer::Bus bus_ = Mixer::Bus::Effects;
    Mixer::VoiceId played_ = 0;          // the voice Play started
    std::vector<Shot> shots_;            // one-shots that may still sound
};

}  // namespace zuno
