// Tweens of an audio source's volume. The tween writes through the untraced setter, so a
// fade writes no "volume" trace line per frame; only code that sets a volume does.
// Depends on AudioSource and the tween library.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"

namespace zuno {

inline constexpr PropertyOf<AudioSource> kAudioVolume =
    FloatProperty<AudioSource, &AudioSource::Volume, &AudioSource::SetVolumeUntraced>("audio volume");

namespace Tweens {
// The source's volume (0..1) to `volume` over `duration` seconds.
inline Tween Fade(AudioSource& source, float volume, float duration) {
    return To(source, kAudioVolume, volume, duration);
}
}  // namespace Tweens

}  // namespace zuno
