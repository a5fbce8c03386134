// Sound out through the page's Web Audio. A script processor on the page's main thread pulls
// the mixer (Render) whenever the browser wants the next block, so sound follows the game
// within one block (1024 frames, about 21 ms). Browsers keep sound off until the first touch:
// until then, and whenever the page has it suspended, each frame mixes its share of time
// silently (Frame), so that music started earlier is heard from the unlocking touch on at the
// place it has reached. While the page is hidden its frames stop and the mixer waits with
// them. The JavaScript side (the audio context, unlocking, resuming) is WebAudio.js.
// Depends on the mixer.
#pragma once

#include <vector>

#include "platform/audio/Mixer.h"

namespace zuno {

class WebAudio {
public:
    explicit WebAudio(Mixer& mixer);
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // After each engine frame of `seconds`: mixes them silently while no sound is heard.
    void Frame(double seconds);
    // The next `frames` stereo frames, interleaved, for the page's audio callback.
    const float* Render(int frames);
    // Whether the browser plays sound now.
    static bool Running();

    static WebAudio* Current() { return current_; }

private:
    static WebAudio* current_;
    Mixer& mixer_;
    std::vector<float> buffer_;
    double owed_ = 0;   // output frames of silent time not mixed yet (a fraction of one)
};

}  // namespace zuno
