// A sound clip: decoded PCM samples in memory (float, mono or stereo, interleaved) at the
// sample rate they were recorded at. The mixer resamples to its own rate when it plays them.
// Depends on the asset registry only.
#pragma once

#include <vector>

#include "platform/content/Asset.h"

namespace zuno {

class AudioClip : public Asset {
public:
    // `samples` are interleaved frames of `channels` (1 or 2) values in -1..1.
    AudioClip(int sampleRate, int channels, std::vector<float> samples);

    int SampleRate() const { return sampleRate_; }            // frames per second
    int Channels() const { return channels_; }                 // 1 (mono) or 2 (stereo)
    int Frames() const { return frames_; }                     // sample frames
    double Seconds() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
    const std::vector<float>& Samples() const { return samples_; }
    // The value of one channel of one frame; a mono clip gives its one channel for both.
    float At(int frame, int channel) const {
        return samples_[static_cast<std::size_t>(frame) * channels_ + (channel < channels_ ? channel : 0)];
    }

private:
    int sampleRate_;
    int channels_;
    int frames_;
    std::vector<float> samples_;
};

}  // namespace zuno
