// The sound system's frame step (Late hook). On the simulated clock (headless) it moves the
// mixer on by the frame's real delta in output frames, so a clip's IsPlaying turns false in
// the first frame at or after the moment its last pass ends; it can record everything it
// mixed and write it as a WAV file. Samples are made only while recording (a test or
// --record asks for the sound); otherwise the voices move on exactly as if mixed. On a sound device the backend pulls Mixer::Render
// itself and this step does nothing. Depends on the engine and the mixer.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/engine/System.h"

namespace zuno {

class AudioSystem : public System {
public:
    // `advance`: move the mixer with the engine's clock (no sound device pulls it).
    AudioSystem(Mixer& mixer, bool advance);
    ~AudioSystem() override;

    void Late(Engine& engine) override;
    // A paused engine holds the mixer: its voices wait where they are, whoever pulls it.
    void Paused(Engine& engine, bool paused) override { mixer_.SetPaused(paused); }

    // Keeps everything mixed from now on; SaveRecording (or the end of the engine) writes it.
    void StartRecording(std::string file);
    bool SaveRecording(std::string& error);
    const std::vector<float>& Recorded() const { return recorded_; }   // interleaved stereo at Mixer::kRate

private:
    Mixer& mixer_;
    bool advance_;
    double clock_ = 0;               // seconds of real time mixed for
    long long mixedFrames_ = 0;      // output frames rendered so far
    std::vector<float> buffer_;
    bool recording_ = false;
    bool saved_ = true;
    std::string file_;
    std::vector<float> recorded_;
};

}  // namespace zuno
