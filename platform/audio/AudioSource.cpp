/*
 * Turns requests on a node's component into calls on the engine's mixer, keeping voice ids rather
 * than voices. One id stands for the played clip; a list holds the one-shots, each with its scale
 * so that a later volume change can recompute its gain. Play, one-shot and stop requests are
 * traced before the mixer is looked up, so they leave their line even when nothing can sound.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace zuno {

namespace {
// Float volumes written as the decimal a designer typed (0.2, not 0.20000000298).
double TraceNumber(float v) { return std::round(static_cast<double>(v) * 1e6) / 1e6; }
}  // namespace

void AudioSource::Describe(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip_).Field("volume", &AudioSource::volume_).Field("loop", &AudioSource::loop_);
}

Mixer* AudioSource::GetMixer() const { return GetEngine().Service<Mixer>(); }

// Clamps again because Describe binds volume_ itself, bypassing SetVolume. Only the volume is
// capped at 1: volume 0.5 with scale 3 gives 1.5.
float AudioSource::Gain(float scale) const { return std::clamp(volume_, 0.0f, 1.0f) * std::max(0.0f, scale); }

std::string AudioSource::TraceName() const {
    const Node& n = GetNode();
    const auto all = n.GetAll<AudioSource>();
    if (all.size() < 2) return n.Path();
    const auto at = std::find(all.begin(), all.end(), this);
    // The index counts from 0, so the second of two sources gets "#1".
    return n.Path() + "#" + std::to_string(at - all.begin());
}

void AudioSource::EmitSound(const char* kind, const AudioClip* clip, const float* volume) const {
    Trace& t = GetEngine().trace;
    if (!t.Enabled()) return;
    nlohmann::json f{{"source", TraceName()}, {"clip", clip ? clip->name : std::string()}, {"kind", kind}};
    if (volume) f["volume"] = TraceNumber(*volume);
    t.Emit("sound", f);
}

void AudioSource::Play() {
    if (!clip_) {
        GetEngine().log.Error("AudioSource on " + GetNode().Path() + ": Play without a clip");
        return;
    }
    EmitSound("play", clip_.get(), &volume_);
    Mixer* m = GetMixer();
    if (!m) return;
    // Without this a replay would overlap the earlier voice, whose id is about to be overwritten.
    // Id 0 matches no voice, since the mixer numbers them from 1.
    m->Stop(played_);
    played_ = IsEnabled() ? m->Start(clip_, Gain(1), loop_, bus_) : 0;
}

void AudioSource::PlayOnce(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        GetEngine().log.Error("AudioSource on " + GetNode().Path() + ": PlayOnce without a clip");
        return;
    }
    EmitSound("oneshot", clip.get(), &volumeScale);
    Mixer* m = GetMixer();
    if (!m || !IsEnabled()) return;
    // The mixer doesn't report ended voices, so finished one-shots are dropped here; otherwise the
    // list would grow with each call.
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [m](const Shot& s) { return !m->IsPlaying(s.voice); }),
                 shots_.end());
    if (Mixer::VoiceId id = m->Start(std::move(clip), Gain(volumeScale), false, bus_)) shots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    EmitSound("stop", clip_.get(), nullptr);
    Silence();
}

void AudioSource::Silence() {
    if (Mixer* m = GetMixer()) {
        m->Stop(played_);
        for (const Shot& s : shots_) m->Stop(s.voice);
    }
    played_ = 0;
    shots_.clear();
}

bool AudioSource::IsPlaying() const {
    const Mixer* m = GetMixer();
    return m && m->IsPlaying(played_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    if (Mixer* m = GetMixer()) m->Stop(played_);
    played_ = 0;
}

void AudioSource::SetVolume(float volume) {
    SetVolumeUntraced(volume);
    if (Trace& t = GetEngine().trace; t.Enabled())
        t.Emit("volume", {{"source", TraceName()}, {"volume", TraceNumber(volume_)}});
}

void AudioSource::SetVolumeUntraced(float volume) {
    // std::clamp would let NaN through; infinities become silence too, not full volume.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    Mixer* m = GetMixer();
    if (!m) return;
    m->SetGain(played_, Gain(1));
    for (const Shot& s : shots_) m->SetGain(s.voice, Gain(s.scale));
}

void AudioSource::SetLoop(bool loop) {
    // Must be taken before loop_ is overwritten, or the change could not be seen.
    const bool clearing = loop_ && !loop;
    loop_ = loop;
    Mixer* m = GetMixer();
    if (clearing && IsPlaying()) EmitSound("loop-off", clip_.get(), nullptr);
    if (m) m->SetLoop(played_, loop_);
}

void AudioSource::SetBus(Mixer::Bus bus) {
    bus_ = bus;
    Mixer* m = GetMixer();
    if (!m) return;
    m->SetBus(played_, bus_);
    for (const Shot& s : shots_) m->SetBus(s.voice, bus_);
}

void AudioSource::OnDisable() { Silence(); }

// The mixer's voices share ownership of their clips, so they would sound on after the source is
// gone.
void AudioSource::OnDestroy() { Silence(); }

}  // namespace zuno
