// The sound device on the desktop, fed from the main loop: each frame the engine's mixed
// output is queued so that about `kQueuedSeconds` of sound waits at the device. A clip
// started in a frame is in the audio queued at the end of that frame. No callback thread.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace zuno {

class DesktopAudio {
public:
    // Renders `frames` stereo frames (interleaved float, 48000 Hz) of the engine's sound.
    using Source = std::function<void(float* out, int frames)>;
    static constexpr int kRate = 48000;
    static constexpr double kQueuedSeconds = 0.035;   // what waits at the device: well under 50 ms

    ~DesktopAudio();
    // Starts SDL's sound and opens the device; false: no sound device (the game plays on
    // silently). The sound libraries' own complaints on a machine without sound are kept
    // off the terminal: `error` says what failed, once.
    bool Open(std::string& error);
    void Pump(const Source& source); // once a frame
    void Pause(bool paused);

private:
    SDL_AudioDeviceID device_ = 0;
    std::vector<float> buffer_;
};

}  // namespace zuno
