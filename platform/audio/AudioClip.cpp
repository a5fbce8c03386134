/*
 * Builds a clip from decoded samples, raising a non-positive rate to 1 and treating every channel
 * count except 2 as mono.
 */
#include "platform/audio/AudioClip.h"

namespace zuno {

AudioClip::AudioClip(int sampleRate, int channels, std::vector<float> samples)
    : sampleRate_(sampleRate > 0 ? sampleRate : 1),
      channels_(channels == 2 ? 2 : 1),
      frames_(static_cast<int>(samples.size() / static_cast<std::size_t>(channels_))),
      samples_(std::move(samples)) {
    samples_.resize(static_cast<std::size_t>(frames_) * channels_);   // drop a trailing partial frame
}

}  // namespace zuno
