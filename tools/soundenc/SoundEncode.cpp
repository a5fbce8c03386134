/*
 * Measures a rendered sound and its decoded copy so that an encoder can be given a low rate, few
 * channels and the right level. EnergyAbove turns the sound into a spectrum with Fft, and
 * FittingRate asks it about one candidate rate after another until one fits. Peak and
 * HoldOvershoot serve a loop: encode, decode with ReadOgg, compare peaks, turn the input down
 * where it overshot, encode again. Nothing is kept between calls; HoldOvershoot and ReadOgg write
 * their results into the Audio passed to them.
 */
#include "tools/soundenc/SoundEncode.h"

#include <cmath>
#include <algorithm>
#include <complex>
#include <cstdlib>
#include <vector>

#include "platform/audio/Ogg.h"
#include "tools/synth/Master.h"

namespace zuno::soundenc {

namespace {

// In-place iterative radix-2 FFT; `a.size()` is a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // j follows i with its bits reversed, the carry running from the top bit down: with n = 8, i =
    // 1 gives j = 4 and i = 3 gives j = 6. Swapping only when i < j moves each pair once instead
    // of there and back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * M_PI / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

double EnergyAbove(const synth::Audio& audio, double hz) {
    const std::size_t frames = audio.Frames();
    if (frames == 0 || audio.channels < 1) return 0;
    std::size_t n = 1;
    while (n < frames) n <<= 1;
    std::vector<std::complex<double>> spectrum(n);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < audio.channels; ++c) sum += audio.samples[f * audio.channels + c];
        spectrum[f] = sum;
    }
    Fft(spectrum);
    double total = 0, above = 0;
    // The input is real, so the bins above n / 2 mirror those below and add nothing to a share.
    for (std::size_t k = 0; k <= n / 2; ++k) {
        const double e = std::norm(spectrum[k]);
        total += e;
        if (static_cast<double>(k) * audio.sampleRate / static_cast<double>(n) >= hz) above += e;
    }
    // Silence has no energy to divide by and counts as 0, which FittingRate takes as no highs to
    // lose.
    return total > 0 ? above / total : 0;
}

int FittingRate(const synth::Audio& audio) {
    constexpr double kNegligible = 1e-5;   // -50 dB of the sound's energy
    for (int rate : kRates) {
        // Tested first, so the result is never above the sound's own rate. A 44100 Hz sound is
        // tried at 22050 (highs from 9922.5 Hz) and at 32000 (from 14400 Hz), then stays as it is.
        if (rate >= audio.sampleRate) return audio.sampleRate;
        // The encoder's low-pass sits a little under the new Nyquist frequency.
        if (EnergyAbove(audio, 0.45 * rate) < kNegligible) return rate;
    }
    return audio.sampleRate;
}

bool IsMono(const synth::Audio& audio) {
    if (audio.channels == 1) return true;
    if (audio.channels != 2) return false;
    for (std::size_t f = 0; f < audio.Frames(); ++f)
        if (std::fabs(audio.samples[2 * f] - audio.samples[2 * f + 1]) > 1.0f / 32768) return false;
    return true;
}

double Peak(const synth::Audio& audio) {
    double peak = 0;
    for (float s : audio.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

bool HoldOvershoot(synth::Audio& input, const synth::Audio& decoded, double limit) {
    const std::size_t frames = input.Frames(), ch = static_cast<std::size_t>(decoded.channels);
    if (frames == 0 || ch == 0 || decoded.sampleRate <= 0) return false;
    constexpr double kMargin = 0.995;   // a little under: the coder's next result moves a little too
    constexpr double kRecovery = 0.005;  // seconds
    std::vector<double> need(frames, 1.0);
    bool passes = false;
    const double toInput = static_cast<double>(input.sampleRate) / decoded.sampleRate;
    for (std::size_t f = 0; f < decoded.Frames(); ++f) {
        double peak = 0;
        for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, static_cast<double>(std::fabs(decoded.samples[f * ch + c])));
        if (peak <= limit) continue;
        passes = true;
        // the input frames within a millisecond of this decoded frame: the coder's error
        // spreads round a peak, so the whole peak comes down
        const auto at = static_cast<long long>(static_cast<double>(f) * toInput);
        const auto spread = static_cast<long long>(0.001 * input.sampleRate);
        // Overshoots close together share input frames, so the smallest gain wins. With a limit of
        // 0.9 and a decoded peak of 1.0 these frames need 0.995 * 0.9 = 0.8955.
        for (long long i = at - spread; i <= at + spread; ++i)
            if (i >= 0 && i < static_cast<long long>(frames))
                need[static_cast<std::size_t>(i)] = std::min(need[static_cast<std::size_t>(i)], kMargin * limit / peak);
    }
    if (!passes) return false;
    // a quick recovery: only the overshooting peaks come down, not the sound round them
    const std::vector<double> gain = synth::GlideGain(need, input.sampleRate, true, kRecovery);
    const std::size_t inCh = static_cast<std::size_t>(input.channels);
    for (std::size_t i = 0; i < input.samples.size(); ++i) input.samples[i] = static_cast<float>(input.samples[i] * gain[i / inCh]);
    return true;
}

bool ReadOgg(const std::string& path, synth::Audio& audio, std::string& error) {
    const auto clip = ReadOggFile(path, error);
    if (!clip) return false;
    audio.channels = clip->Channels();
    audio.sampleRate = clip->SampleRate();
    audio.samples = clip->Samples();
    return true;
}

}  // namespace zuno::soundenc
