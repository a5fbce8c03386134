/*
 * Feeds the mixer's output to the page on request, or discards it in step with game time while the
 * page is silent. Both paths share buffer_ and advance the same mixer.
 */
#include "platform/backend/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

extern "C" {
// WebAudio.js
int zuno_audio_running();
void zuno_audio_init();
}

namespace zuno {

namespace {
constexpr int kChunkFrames = 4096;            // silent mixing in pieces of this many frames
constexpr double kLongestSilentFrame = 0.25;  // seconds one frame may mix silently
constexpr int kLargestBlock = 16384;          // frames the page's callback may ask for at once
}  // namespace

WebAudio* WebAudio::current_ = nullptr;

WebAudio::WebAudio(Mixer& mixer) : mixer_(mixer) {
    current_ = this;
    zuno_audio_init();
}

WebAudio::~WebAudio() {
    // A newer instance may have taken the place already; it stays registered.
    if (current_ == this) current_ = nullptr;
}

bool WebAudio::Running() { return zuno_audio_running() != 0; }

void WebAudio::Frame(double seconds) {
    if (Running()) {
        owed_ = 0;
        return;
    }
    // The fraction is carried over: 800.4 frames owed renders 800 and keeps 0.4, so rounding does
    // not add up to drift.
    owed_ += std::clamp(seconds, 0.0, kLongestSilentFrame) * Mixer::kRate;
    int frames = static_cast<int>(std::floor(owed_));
    owed_ -= frames;
    buffer_.resize(static_cast<std::size_t>(kChunkFrames) * Mixer::kChannels);
    while (frames > 0) {
        const int n = std::min(frames, kChunkFrames);
        mixer_.Render(buffer_.data(), n);
        frames -= n;
    }
}

const float* WebAudio::Render(int frames) {
    frames = std::clamp(frames, 0, kLargestBlock);
    // Only grows here. The returned pointer holds until the next Render or Frame, which may resize
    // or overwrite the buffer.
    buffer_.resize(std::max<std::size_t>(buffer_.size(), static_cast<std::size_t>(frames) * Mixer::kChannels));
    mixer_.Render(buffer_.data(), frames);
    return buffer_.data();
}

}  // namespace zuno

extern "C" EMSCRIPTEN_KEEPALIVE const float* zuno_audio_render(int frames) {
    zuno::WebAudio* audio = zuno::WebAudio::Current();
    return audio ? audio->Render(frames) : nullptr;
}
