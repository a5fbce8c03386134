// Choices for shipping a rendered sound compressed: the lowest sample rate that keeps the
// sound's highs, whether a stereo file is really mono, and the analysis of a decoded Ogg
// Vorbis file (the same measures as `synth --analyze`).
// Depends on the synth's Audio and analysis, and the game's Ogg decoder (platform/audio/Ogg.h).
#pragma once

#include <string>

#include "tools/synth/Synth.h"
#include "tools/synth/Wav.h"

namespace zuno::soundenc {

// The rates a shipped sound may have, lowest first.
constexpr int kRates[] = {22050, 32000, 44100};

// Share of the sound's energy at or above `hz` (0..1), from the spectrum of its channels' sum.
double EnergyAbove(const synth::Audio& audio, double hz);
// The lowest of kRates whose band keeps all but a negligible share (-50 dB) of the energy;
// never above the sound's own rate.
int FittingRate(const synth::Audio& audio);
// A stereo sound whose channels are the same sample for sample (or a mono one).
bool IsMono(const synth::Audio& audio);
// Decodes a whole Ogg Vorbis file (the game's own decoder); false (and `error` set) when it
// cannot be read.
bool ReadOgg(const std::string& path, synth::Audio& audio, std::string& error);

}  // namespace zuno::soundenc
