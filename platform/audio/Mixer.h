// The software mixer: sums every playing voice into interleaved stereo float at 48000 Hz.
// Each voice plays one clip from its start, resampled linearly from the clip's own rate,
// scaled by its gain, once or looping; a soft limiter keeps every sum inside -1..1 so loud
// overlaps bend instead of wrapping. Each voice belongs to a bus (music or effects) whose
// gain scales it too: a bus switched off or on fades over kBusFade so it does not click.
// The main thread pulls the output (Render), or moves the voices on without it (Skip);
// there are no threads. It can be held (a paused game): every voice and bus waits where it
// is. Depends on AudioClip.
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
    enum class Bus : std::uint8_t { Effects, Music };
    static constexpr int kBuses = 2;
    static constexpr double kBusFade = 0.02;   // seconds a bus takes to reach a new gain

    // Starts a clip from its first frame; 0 when there is nothing to play.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, Bus bus = Bus::Effects);
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    void SetGain(VoiceId id, float gain);   // linear factor, 0 and up
    // A voice that stops looping plays its current pass to the end, then ends.
    void SetLoop(VoiceId id, bool loop);
    void SetBus(VoiceId id, Bus bus);
    // The gain of every voice of a bus (0 silences it, 1 leaves it as it is), reached over kBusFade.
    void SetBusGain(Bus bus, float gain);
    float BusGain(Bus bus) const { return busTarget_[static_cast<int>(bus)]; }
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    // Held: Render gives silence and Skip does nothing, so every voice and bus waits where it is.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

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
        Bus bus = Bus::Effects;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // A bus's gain over one block: from `from`, `step` a frame, held once it reaches `to`.
    struct Ramp {
        float from = 1, step = 0, to = 1;
        float At(int frame) const;
    };
    static void Mix(Voice& v, float* out, int frames, const Ramp& bus);
    static void Pass(Voice& v, long long frames);   // Skip for one voice
    // Each bus moves toward its target at the fade's pace over the next `frames`.
    void MoveBuses(int frames, Ramp* ramps);

    std::vector<Voice> voices_;
    float busGain_[kBuses] = {1, 1};     // where each bus is now
    float busTarget_[kBuses] = {1, 1};   // where it is going
    VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace zuno
