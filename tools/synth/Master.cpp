#include "tools/synth/Master.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace zuno::synth {
namespace {

constexpr double kAttack = 0.002;    // seconds over which the gain ramps down ahead of a peak

double Db(double level) { return level > 0 ? 20.0 * std::log10(level) : -200.0; }
double Linear(double db) { return std::pow(10.0, db / 20.0); }

double Peak(const Audio& a) {
    double peak = 0;
    for (float s : a.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The limiter's gain for each frame of `a` scaled by `scale`: never above what keeps that
// frame under `ceiling` (GlideGain smooths it).
std::vector<double> LimiterGain(const Audio& a, double scale, double ceiling, bool ring) {
    const std::size_t n = a.Frames(), ch = static_cast<std::size_t>(a.channels);
    std::vector<double> need(n, 1.0);   // the gain each frame needs on its own
    for (std::size_t i = 0; i < n; ++i) {
        double peak = 0;
        for (std::size_t c = 0; c < ch; ++c) peak = std::max(peak, std::fabs(static_cast<double>(a.samples[i * ch + c])));
        if (peak * scale > ceiling) need[i] = ceiling / (peak * scale);
    }
    return GlideGain(need, a.sampleRate, ring);
}

}  // namespace

std::vector<double> GlideGain(const std::vector<double>& need, int sampleRate, bool ring, double release) {
    const std::size_t n = need.size();
    const std::size_t look = std::clamp<std::size_t>(static_cast<std::size_t>(kAttack * sampleRate), 1, std::max<std::size_t>(n, 1));
    auto at = [&](std::size_t j) { return j < n ? need[j] : (ring ? need[j % n] : 1.0); };

    // the least need over the next `look` frames (a sliding minimum)
    std::vector<double> hold(n);
    std::deque<std::size_t> q;
    for (std::size_t j = 0; j < n + look - 1; ++j) {
        while (!q.empty() && at(q.back()) >= at(j)) q.pop_back();
        q.push_back(j);
        if (j + 1 < look) continue;
        const std::size_t i = j + 1 - look;
        while (q.front() < i) q.pop_front();
        hold[i] = at(q.front());
    }

    // falls at once, recovers slowly; a ring goes round twice so that its start knows its end
    const double recover = 1.0 - std::exp(-1.0 / (release * sampleRate));
    std::vector<double> held(n);
    double g = 1.0;
    for (std::size_t k = 0; k < (ring ? 2 * n : n); ++k) {
        g = std::min(hold[k % n], g + (1.0 - g) * recover);
        held[k % n] = g;
    }

    // a moving average over `look` frames turns each fall into a ramp that ends at the peak;
    // before the start of a sound played once its first gain holds, so that a peak in its
    // first frames is held down too
    auto before = [&](long k) {
        if (k >= 0) return held[static_cast<std::size_t>(k)];
        return ring ? held[static_cast<std::size_t>(k + static_cast<long>(n))] : held[0];
    };
    const long width = static_cast<long>(look);
    std::vector<double> gain(n);
    if (n == 0) return gain;
    double sum = 0;
    for (long k = 1 - width; k <= 0; ++k) sum += before(k);
    gain[0] = sum / static_cast<double>(width);
    for (long i = 1; i < static_cast<long>(n); ++i) {
        sum += held[static_cast<std::size_t>(i)] - before(i - width);
        gain[static_cast<std::size_t>(i)] = sum / static_cast<double>(width);
    }
    return gain;
}

Mastered MasterToPeak(Audio& audio, double peakDb) {
    const double peak = Peak(audio);
    if (peak > 0) {
        const float scale = static_cast<float>(Linear(peakDb) / peak);
        for (float& s : audio.samples) s *= scale;
    }
    return {Db(Peak(audio)), Db(Rms(audio.samples)), 0, 0};
}

Mastered MasterToRms(Audio& audio, double rmsDb, bool ring, double ceilingDb) {
    const double peak = Peak(audio), rms = Rms(audio.samples);
    if (peak <= 0 || audio.channels <= 0) return {};
    const double target = Linear(rmsDb), ceiling = Linear(ceilingDb);
    // the loudest scale that the limiter can still hold under the ceiling
    const double most = ceiling / (peak * Linear(-kMaxReductionDb));
    const std::size_t ch = static_cast<std::size_t>(audio.channels);
    double scale = std::min(target / rms, most);
    std::vector<float> out(audio.samples.size());
    std::vector<double> gain;
    for (int pass = 0; pass < 40; ++pass) {
        gain = LimiterGain(audio, scale, ceiling, ring);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(audio.samples[i] * scale * gain[i / ch]);
        const double reached = Rms(out);
        if (std::fabs(Db(reached / target)) < 0.002 || (scale >= most && reached < target)) break;
        scale = std::min(scale * target / reached, most);
    }
    audio.samples = std::move(out);
    Mastered m{Db(Peak(audio)), Db(Rms(audio.samples)), 0, 0};
    std::size_t limited = 0;
    for (double g : gain) {
        m.reductionDb = std::max(m.reductionDb, -Db(g));
        if (g < Linear(-0.1)) ++limited;
    }
    m.limitedShare = gain.empty() ? 0 : static_cast<double>(limited) / static_cast<double>(gain.size());
    return m;
}

}  // namespace zuno::synth
