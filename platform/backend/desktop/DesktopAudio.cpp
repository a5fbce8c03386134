/*
 * Opens an SDL device in queue mode and tops its queue up from the main loop. Open must succeed
 * first: until then the device id stays 0 and the other calls do nothing.
 */
#include "platform/backend/desktop/DesktopAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zuno {

namespace {
// Standard error sent nowhere while it lives (the sound libraries print to it directly).
class QuietErrors {
public:
    // Pending output is flushed before the switch, so it still reaches the real stderr; the
    // destructor flushes again, so what was printed meanwhile is dropped.
    QuietErrors() : saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int none = open("/dev/null", O_WRONLY);
        if (none >= 0) {
            dup2(none, STDERR_FILENO);
            close(none);
        }
    }
    ~QuietErrors() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved_;
};
}  // namespace

DesktopAudio::~DesktopAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool DesktopAudio::Open(std::string& error) {
    QuietErrors quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;   // about 11 ms per device buffer
    want.callback = nullptr;
    // No format changes are allowed (the last 0), so SDL converts if the hardware differs and Pump
    // can rely on stereo floats at kRate. Devices open paused, hence the unpause below.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void DesktopAudio::Pump(const Source& source) {
    if (!device_ || !source) return;
    const Uint32 bytesPerFrame = 2 * sizeof(float);
    const Uint32 queued = SDL_GetQueuedAudioSize(device_) / bytesPerFrame;
    // 0.035 * 48000 = 1680 frames; with 1200 still queued, 480 are rendered, and a full queue
    // skips the source.
    const Uint32 target = static_cast<Uint32>(kQueuedSeconds * kRate);
    if (queued >= target) return;
    const int frames = static_cast<int>(target - queued);
    buffer_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    source(buffer_.data(), frames);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames) * bytesPerFrame);
}

void DesktopAudio::Pause(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace zuno
