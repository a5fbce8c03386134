// The software mixer: sums every playing voice into interleaved stereo float at 48000 Hz.
// Each voice plays one clip from its start, resampled linearly from the clip's own rate,
// scaled by its gain, once or looping; a soft limiter keeps every sum inside -1..1 so loud
// overlaps bend instead of wrapping. The main thread pulls the output (Render), or moves the
// voices on without it (Skip); there are no threads. Depends on AudioClip.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace zuno {

class Mixer {
public:
    static constexpr int kRate = 48000;    // output frames per second
    static constexpr int kChannels = 2;    // interleaved left, right
    using VoiceId = std::uint64_t;         // 0 names no voice

    // Starts a clip from its first frame; 0 when there is nothing to play.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    void SetGain(VoiceId id, float gain);   // linear factor, 0 and up
    // A voice that stops looping plays its current pass to the end, then ends.
    void SetLoop(VoiceId id, bool loop);
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    // Mixes the next `frames` output frames into out[0 .. 2 * frames) and moves every voice on.
    void Render(float* out, int frames);
    // Moves every voice on by `frames` output frames without making their samples (nobody
    // listens): the same positions as Render's, bit for bit, and the same voices end.
    void Skip(int frames);

    // The limiter's curve: the identity up to the knee, then a smooth bend toward +-1. Its
    // slope is never above 1, so no output step is larger than the sum's; NaN gives 0.
    static float Limit(float x);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;   // clip frames from the start of the current pass
        double step = 1;       // clip frames per output frame
        float gain = 1;
        bool loop = false;
        bool done = false;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static void Mix(Voice& v, float* out, int frames);
    static void Pass(Voice& v, long long frames);   // Skip for one voice

    std::vector<Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace zuno
