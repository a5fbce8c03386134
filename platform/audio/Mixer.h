// The software mixer: sums every playing voice into interleaved stereo float at 48000 Hz.
// Each voice plays one clip from its start, resampled linearly from the clip's own rate,
// scaled by its gain, once or looping; a soft limiter keeps every sum at or under its
// ceiling (-1 dBFS) so loud overlaps bend instead of wrapping. A voice stopped, or a loop let
// go at the end of its pass, does not end in one sample: it fades out over kStopFade (its id
// is gone at once), so cutting a sound short never clicks. Each voice belongs to a bus (music
// or effects) whose gain scales it too: a bus switched off or on fades over kBusFade so it
// does not click.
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
    static constexpr double kStopFade = 0.008;  // seconds a stopped voice takes to fall silent
    static constexpr float kKnee = 0.708f;      // the limiter passes sums up to this unchanged: -3 dBFS
    static constexpr float kCeiling = 0.891f;   // and bends the rest under this: -1 dBFS

    // Starts a clip from its first frame; 0 when there is nothing to play.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, Bus bus = Bus::Effects);
    // The voice is no longer playing from now on (IsPlaying false, its id names nothing); its
    // sound fades out over kStopFade.
    void Stop(VoiceId id);
    bool IsPlaying(VoiceId id) const;
    void SetGain(VoiceId id, float gain);   // linear factor, 0 and up
    // A voice that stops looping plays its current pass to the end, then ends; its sound fades
    // out over kStopFade from there, on round the loop's start, into which its end flows.
    void SetLoop(VoiceId id, bool loop);
    void SetBus(VoiceId id, Bus bus);
    // The gain of every voice of a bus (0 silences it, 1 leaves it as it is), reached over kBusFade.
    void SetBusGain(Bus bus, float gain);
    float BusGain(Bus bus) const { return busTarget_[static_cast<int>(bus)]; }
    int VoiceCount() const { return static_cast<int>(voices_.size()); }   // fading ones included
    // Held: Render gives silence and Skip does nothing, so every voice and bus waits where it is.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // Mixes the next `frames` output frames into out[0 .. 2 * frames) and moves every voice on.
    void Render(float* out, int frames);
    // Moves every voice on by `frames` output frames without making their samples (nobody
    // listens): the same positions as Render's, bit for bit, and the same voices end.
    void Skip(int frames);

    // The limiter's curve: the identity up to the knee, then a smooth bend toward +-kCeiling.
    // Its slope is never above 1, so no output step is larger than the sum's; NaN gives 0.
    static float Limit(float x);

private:
    struct Voice {
        VoiceId id = 0;        // 0 once stopped or ended: it only fades out
        std::shared_ptr<const AudioClip> clip;
        double position = 0;   // clip frames from the start of the current pass
        double step = 1;       // clip frames per output frame
        float gain = 1;
        float heard = 0;       // the gain it was last mixed (or skipped) at; 0 before that
        bool loop = false;
        bool ring = false;     // a loop, or one let go: its last frame flows into its first
        int fade = 0;          // output frames of its fade still to play; 0: not fading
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
    // One step of a voice's position; at the end of its last pass it ends or starts fading.
    static void Advance(Voice& v);
    static void BeginFade(Voice& v);
    // Each bus moves toward its target at the fade's pace over the next `frames`.
    void MoveBuses(int frames, Ramp* ramps);

    std::vector<Voice> voices_;
    float busGain_[kBuses] = {1, 1};     // where each bus is now
    float busTarget_[kBuses] = {1, 1};   // where it is going
    VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace zuno
