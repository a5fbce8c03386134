#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace zuno {

namespace {
constexpr int kFadeFrames = static_cast<int>(Mixer::kStopFade * Mixer::kRate);

// The stop fade's gain with `left` of its frames still to play: a raised cosine from 1 to 0,
// smooth at both ends.
float FadeGain(int left) {
    return 0.5f - 0.5f * std::cos(static_cast<float>(M_PI) * static_cast<float>(left) / static_cast<float>(kFadeFrames));
}
}  // namespace

Mixer::VoiceId Mixer::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop, Bus bus) {
    if (!clip || clip->Frames() == 0) return 0;
    Voice v;
    v.id = next_++;
    v.step = static_cast<double>(clip->SampleRate()) / kRate;
    v.clip = std::move(clip);
    v.gain = std::max(0.0f, gain);
    v.loop = loop;
    v.ring = loop;
    v.bus = bus;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    if (id == 0) return nullptr;
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::BeginFade(Voice& v) {
    v.id = 0;
    v.loop = false;
    v.fade = kFadeFrames;
    v.gain = v.heard;   // from the level last mixed: a gain set since is never heard
}

void Mixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) BeginFade(*v);
}

bool Mixer::IsPlaying(VoiceId id) const { return id != 0 && Find(id) != nullptr; }

void Mixer::SetGain(VoiceId id, float gain) {
    if (Voice* v = Find(id)) v->gain = std::max(0.0f, gain);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) {
        v->loop = loop;
        v->ring = v->ring || loop;
    }
}

void Mixer::SetBus(VoiceId id, Bus bus) {
    if (Voice* v = Find(id)) v->bus = bus;
}

void Mixer::SetBusGain(Bus bus, float gain) {
    busTarget_[static_cast<int>(bus)] = std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;
}

float Mixer::Limit(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    if (std::isnan(x)) return 0.0f;   // an infinite gain times silence: nothing to play
    const float room = kCeiling - kKnee;
    const float bent = kKnee + room * std::tanh((a - kKnee) / room);   // slope 1 at the knee, never past the ceiling
    return x < 0 ? -bent : bent;
}

void Mixer::Advance(Voice& v) {
    const double n = v.clip->Frames();
    v.position += v.step;
    if (v.fade > 0) {   // fading: on round the ring, or to the clip's end, until the fade is over
        if (--v.fade == 0 || (v.position >= n && !v.ring)) v.done = true;
        if (v.position >= n) v.position = std::fmod(v.position, n);
        return;
    }
    if (v.position < n) return;
    if (v.loop) {
        v.position = std::fmod(v.position, n);
    } else if (v.ring) {   // a loop let go has ended its last pass: it fades on round its start
        BeginFade(v);
        v.position = std::fmod(v.position, n);
    } else {
        v.done = true;
    }
}

void Mixer::Mix(Voice& v, float* out, int frames, const Ramp& bus) {
    const AudioClip& c = *v.clip;
    const int n = c.Frames();
    v.heard = v.gain;
    for (int f = 0; f < frames && !v.done; ++f) {
        const float gain = v.gain * bus.At(f) * (v.fade > 0 ? FadeGain(v.fade) : 1.0f);
        const int i = static_cast<int>(v.position);
        const float frac = static_cast<float>(v.position - i);
        // The frame after the last one is the first again for a loop, else the last held.
        const int j = i + 1 < n ? i + 1 : (v.ring ? 0 : i);
        for (int ch = 0; ch < kChannels; ++ch) {
            const float s = c.At(i, ch) + (c.At(j, ch) - c.At(i, ch)) * frac;
            out[f * kChannels + ch] += s * gain;
        }
        Advance(v);
    }
}

namespace {
// Mix moves a voice one output frame at a time: position += step, rounded to a double. While
// the position stays in one binade [2^(e-1), 2^e) every step adds the same amount (the step
// rounded to that binade's spacing), unless the step lies exactly half way between two
// multiples of it, where the rounding follows the position's last bit. The number of such
// equal steps the next `most` frames allow, before the binade's top or the clip's end `n`
// (the step that reaches it included), with the amount in `add`; 0: take the next one alone.
long long EqualSteps(double position, double step, double n, long long most, double& add) {
    if (!(position > 0) || !(step > 0)) return 0;
    int e = 0;
    std::frexp(position, &e);
    const double spacing = std::ldexp(1.0, e - 53);
    const double units = step / spacing;   // exact: a power of two apart
    if (!(units < 0x1p52)) return 0;       // as large as the position: no run of equal steps
    const double whole = std::floor(units);
    if (units - whole == 0.5) return 0;
    const long long d = static_cast<long long>(units - whole < 0.5 ? whole : whole + 1);
    add = static_cast<double>(d) * spacing;
    if (d == 0) return most;               // the position no longer moves
    const long long p = static_cast<long long>(position / spacing);   // in [2^52, 2^53)
    long long steps = std::min(most, ((1LL << 53) - 1 - p) / d);
    if (n < std::ldexp(1.0, e)) {           // the end lies in this binade
        const long long end = static_cast<long long>(n / spacing);
        steps = std::min(steps, (end - p + d - 1) / d);
    }
    return steps;
}
}  // namespace

void Mixer::Pass(Voice& v, long long frames) {
    const double n = v.clip->Frames();
    v.heard = v.gain;
    while (frames > 0 && !v.done) {
        if (v.fade > 0) {   // a fade is short: step by step, as Mix goes
            Advance(v);
            --frames;
            continue;
        }
        double add = 0;
        const long long run = EqualSteps(v.position, v.step, n, frames, add);
        if (run > 0) {
            v.position += static_cast<double>(run) * add;   // exact: a multiple of the spacing, inside the binade
            frames -= run;
        } else {
            v.position += v.step;
            --frames;
        }
        if (v.position < n) continue;
        if (v.loop || v.ring) {
            if (!v.loop) BeginFade(v);   // a loop let go, as in Advance
            v.position = std::fmod(v.position, n);
        } else {
            v.done = true;
        }
    }
}

float Mixer::Ramp::At(int frame) const {
    const float g = from + step * static_cast<float>(frame);
    return step > 0 ? std::min(g, to) : std::max(g, to);
}

void Mixer::MoveBuses(int frames, Ramp* ramps) {
    const float most = static_cast<float>(frames / (kBusFade * kRate));
    const float perFrame = static_cast<float>(1.0 / (kBusFade * kRate));
    for (int b = 0; b < kBuses; ++b) {
        Ramp& r = ramps[b];
        r.from = busGain_[b];
        r.to = busGain_[b] + std::clamp(busTarget_[b] - busGain_[b], -most, most);
        r.step = r.to > r.from ? perFrame : -perFrame;
        busGain_[b] = r.to;
    }
}

void Mixer::Skip(int frames) {
    if (frames <= 0 || paused_) return;
    Ramp ramps[kBuses];
    MoveBuses(frames, ramps);
    for (auto& v : voices_) Pass(v, frames);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }), voices_.end());
}

void Mixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * kChannels, 0.0f);
    if (paused_) return;
    Ramp ramps[kBuses];
    MoveBuses(frames, ramps);
    for (auto& v : voices_) Mix(v, out, frames, ramps[static_cast<int>(v.bus)]);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }), voices_.end());
    for (int k = 0; k < frames * kChannels; ++k) out[k] = Limit(out[k]);
}

}  // namespace zuno
