// Choices for shipping a rendered sound compressed: the lowest sample rate that keeps the
// sound's highs, whether a stereo file is really mono, where the coder's overshoot must be
// turned down, and the analysis of a decoded Ogg Vorbis file (the same measures as
// `synth --analyze`).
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
// The largest magnitude of any sample.
double Peak(const synth::Audio& audio);
// Where `decoded` (the coded `input`, at any rate, mono or as many channels) passes `limit`,
// turns `input` down just there, by as much as it passes, with the mastering limiter's glide
// (2-ms ramps, a 5-ms recovery, round the ring for a loop's seam); false when nothing passes.
// Encoding the result again brings the decoded peaks back to about `limit`.
bool HoldOvershoot(synth::Audio& input, const synth::Audio& decoded, double limit);
// Decodes a whole Ogg Vorbis file (the game's own decoder); false (and `error` set) when it
// cannot be read.
bool ReadOgg(const std::string& path, synth::Audio& audio, std::string& error);

}  // namespace zuno::soundenc
