// For the fuzz targets that read sounds: plays a clip through the mixer for a moment, so that
// whatever rate and length a file claims is also resampled and mixed. Depends on the mixer.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace zuno::fuzz {

inline void PlayClip(const std::shared_ptr<AudioClip>& clip, bool loop) {
    if (!clip) return;
    Mixer mixer;
    mixer.Start(clip, 1.0f, loop);
    std::vector<float> out(2 * 512);
    for (int i = 0; i < 4; ++i) mixer.Render(out.data(), 512);
}

}  // namespace zuno::fuzz
