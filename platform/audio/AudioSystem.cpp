#include "platform/audio/AudioSystem.h"

#include <cmath>
#include <cstdio>

#include "platform/audio/Wav.h"
#include "platform/engine/Engine.h"

namespace zuno {

AudioSystem::AudioSystem(Mixer& mixer, bool advance) : mixer_(mixer), advance_(advance) {}

AudioSystem::~AudioSystem() {
    std::string error;
    if (!saved_ && !SaveRecording(error)) std::fprintf(stderr, "%s\n", error.c_str());
}

void AudioSystem::Late(Engine& engine) {
    if (!advance_) return;
    // Counting from the total keeps the mixer exactly on the clock, whatever the frame rate.
    clock_ += engine.time.unscaledDeltaTime;
    const long long target = std::llround(clock_ * Mixer::kRate);
    const int frames = static_cast<int>(target - mixedFrames_);
    if (frames <= 0) return;
    mixedFrames_ = target;
    if (!recording_) {   // nobody hears the simulated clock's sound: the voices only move on
        mixer_.Skip(frames);
        return;
    }
    buffer_.resize(static_cast<std::size_t>(frames) * Mixer::kChannels);
    mixer_.Render(buffer_.data(), frames);
    recorded_.insert(recorded_.end(), buffer_.begin(), buffer_.end());
}

void AudioSystem::StartRecording(std::string file) {
    file_ = std::move(file);
    recorded_.clear();
    recording_ = true;
    saved_ = file_.empty();
}

bool AudioSystem::SaveRecording(std::string& error) {
    saved_ = true;
    if (file_.empty()) return true;
    return WriteWavFile(file_, recorded_, Mixer::kChannels, Mixer::kRate, error);
}

}  // namespace zuno
