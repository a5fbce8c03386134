/*
 * Measures recordings by reducing ranges of frames to a sum of squares and a peak, then turning
 * those into decibels with -200 standing for silence. The level list, the comparison and the
 * effect search share these helpers and one rule for window length, so their window indices
 * convert to frames the same way. Comparing works on the samples for gain and lag, then on
 * per-window curves for the shape. The effect search finds runs of loud windows, narrows each to
 * its densest part and measures the music over the same frames.
 */
#include "tools/synth/Levels.h"

#include <algorithm>
#include <cmath>

namespace zuno::synth {
namespace {

double Db(double level) { return level > 0 ? 20.0 * std::log10(level) : -200.0; }

// Sum of squares and peak of frames [from, to).
struct Span {
    // Samples are counted over all channels together, so an RMS taken from this is the mean over
    // the channels, not their sum.
    double squares = 0;
    double peak = 0;
    std::size_t samples = 0;
};

Span Measure(const Audio& a, std::size_t from, std::size_t to) {
    Span s;
    const std::size_t ch = static_cast<std::size_t>(a.channels);
    // The bound on the sample count lets callers pass a window that runs past the end; only the
    // samples present are counted.
    for (std::size_t i = from * ch; i < to * ch && i < a.samples.size(); ++i) {
        const double v = a.samples[i];
        s.squares += v * v;
        s.peak = std::max(s.peak, std::fabs(v));
        ++s.samples;
    }
    return s;
}

double RmsDb(const Span& s) { return s.samples ? Db(std::sqrt(s.squares / static_cast<double>(s.samples))) : -200.0; }

// At least one frame, because callers step by this value and a step of 0 would never end. A 10 ms
// window at 44100 Hz is 441 frames.
std::size_t WindowFrames(const Audio& a, double window) {
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(window * a.sampleRate)));
}

// RMS in dB of each whole or partial window.
std::vector<double> WindowDb(const Audio& a, double window) {
    std::vector<double> out;
    const std::size_t w = WindowFrames(a, window);
    for (std::size_t f = 0; f < a.Frames(); f += w) out.push_back(RmsDb(Measure(a, f, f + w)));
    return out;
}

// Pearson correlation; y must be at least as long as x. Fewer than two points, or a curve with no
// variation, gives 0 instead of a division by zero.
double Correlation(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    if (x.size() < 2) return 0;
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
    mx /= n;
    my /= n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

// A second-order Butterworth high-pass at `hz`, per channel.
Audio HighPass(const Audio& a, double hz) {
    Audio out = a;
    const double w0 = 2 * 3.14159265358979323846 * hz / a.sampleRate, alpha = std::sin(w0) / std::sqrt(2.0), c = std::cos(w0);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    const std::size_t ch = static_cast<std::size_t>(a.channels);
    // Each channel keeps its own filter history, and input is read from `a` rather than `out`,
    // since the x terms need unfiltered samples.
    for (std::size_t k = 0; k < ch; ++k) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (std::size_t i = k; i < a.samples.size(); i += ch) {
            const double x = a.samples[i], y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            out.samples[i] = static_cast<float>(y);
        }
    }
    return out;
}

}  // namespace

std::vector<Level> Levels(const Audio& audio, double window) {
    std::vector<Level> out;
    if (audio.channels <= 0 || audio.sampleRate <= 0) return out;
    const double rate = audio.sampleRate;
    const Span all = Measure(audio, 0, audio.Frames());
    out.push_back({0, static_cast<double>(audio.Frames()) / rate, Db(all.peak), RmsDb(all)});
    const std::size_t w = WindowFrames(audio, window);
    // The last window may be shorter and reports its true length: 2.5 s in 1 s windows gives the
    // whole, two full windows and one of 0.5 s.
    for (std::size_t f = 0; f < audio.Frames(); f += w) {
        const std::size_t to = std::min(f + w, audio.Frames());
        const Span s = Measure(audio, f, to);
        out.push_back({static_cast<double>(f) / rate, static_cast<double>(to - f) / rate, Db(s.peak), RmsDb(s)});
    }
    return out;
}

Comparison Compare(const Audio& a, const Audio& b, double window) {
    Comparison c;
    if (a.channels != b.channels || a.sampleRate != b.sampleRate || a.channels <= 0 || a.sampleRate <= 0) return c;
    const std::size_t ch = static_cast<std::size_t>(a.channels);
    const std::size_t frames = std::min(a.Frames(), b.Frames());
    const double ea = Measure(a, 0, frames).squares, eb = Measure(b, 0, frames).squares;
    // Silence in either recording leaves the default result, as the logarithm and the
    // normalisation below need both energies above zero.
    if (ea <= 0 || eb <= 0) return c;
    // The energies are squares, hence 10 and not 20: b at half the amplitude of a gives a ratio of
    // 0.25, about -6 dB.
    c.gainDb = 10.0 * std::log10(eb / ea);

    // b[i + lag] against a[i], the lag in whole frames
    const long maxLag = std::lround(0.010 * a.sampleRate);
    // Below the lowest possible correlation, so the first lag tried is taken even when it
    // correlates negatively.
    c.correlation = -2;
    for (long lag = -maxLag; lag <= maxLag; ++lag) {
        double sum = 0;
        // The range of f is cut so that f + lag stays within the common frames at both ends. The
        // sum is still divided by the full energies, so a shifted match scores slightly lower for
        // the frames it loses.
        const std::size_t from = lag < 0 ? static_cast<std::size_t>(-lag) : 0;
        const std::size_t to = lag > 0 ? frames - static_cast<std::size_t>(lag) : frames;
        for (std::size_t f = from; f < to; ++f)
            for (std::size_t k = 0; k < ch; ++k)
                sum += static_cast<double>(a.samples[f * ch + k]) * b.samples[(f + lag) * ch + k];
        const double r = sum / std::sqrt(ea * eb);
        if (r > c.correlation) {
            c.correlation = r;
            c.lagMs = 1000.0 * static_cast<double>(lag) / a.sampleRate;
        }
    }

    const std::vector<double> da = WindowDb(a, window), db = WindowDb(b, window);
    std::vector<double> x, y;
    for (std::size_t i = 0; i < std::min(da.size(), db.size()); ++i) {
        // Only a's level decides whether a window counts. Where b drops out while a sounds, the
        // window stays in and shows up as a large difference.
        if (da[i] < -60) continue;
        x.push_back(da[i]);
        y.push_back(db[i]);
        c.shapeMaxDiffDb = std::max(c.shapeMaxDiffDb, std::fabs(db[i] - da[i] - c.gainDb));
    }
    c.shapeCorrelation = Correlation(x, y);
    return c;
}

std::vector<EffectOverMusic> EffectsOverMusic(const Audio& effects, const Audio& music) {
    std::vector<EffectOverMusic> out;
    if (effects.channels != music.channels || effects.sampleRate != music.sampleRate || effects.sampleRate <= 0) return out;
    // The whole recordings are filtered once, so the filter has settled on the preceding sound
    // when an effect's span is measured.
    const Audio fxSpeaker = HighPass(effects, 300), musicSpeaker = HighPass(music, 300);
    const double rate = effects.sampleRate;
    const std::size_t w = WindowFrames(effects, 0.01), frames = std::min(effects.Frames(), music.Frames());
    const std::vector<double> de = WindowDb(effects, 0.01);
    for (std::size_t i = 0; i < de.size();) {
        if (de[i] < -60) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < de.size() && de[end] >= -60) ++end;
        const std::size_t from = i * w, to = std::min(end * w, frames);
        // Moved on before the check below, so that skipping an effect which starts after the
        // common frames end cannot repeat it forever.
        i = end;
        if (from >= to) continue;
        // the body: the shortest span of frames holding 80% of the effect's energy
        std::vector<double> energy(to - from);
        double total = 0;
        for (std::size_t f = from; f < to; ++f) total += energy[f - from] = Measure(effects, f, f + 1).squares;
        std::size_t bodyFrom = from, bodyTo = to, lo = 0;
        // A sliding window over the frame energies: hi adds a frame, then lo drops frames while
        // 80% remains. Energies 1, 9, 1 need 8.8, so at the second frame the first is dropped and
        // the body is the middle frame alone. Of equally short spans the earliest is kept.
        double sum = 0;
        for (std::size_t hi = 0; hi < energy.size(); ++hi) {
            sum += energy[hi];
            while (lo < hi && sum - energy[lo] >= 0.8 * total) sum -= energy[lo++];
            if (sum >= 0.8 * total && hi + 1 - lo < bodyTo - bodyFrom) bodyFrom = from + lo, bodyTo = from + hi + 1;
        }
        // the ear sums a short sound over about 50 ms
        bodyTo = std::min(frames, std::max(bodyTo, bodyFrom + WindowFrames(effects, 0.05)));
        EffectOverMusic e;
        // The start is that of the whole run, and the peak below also covers the run; the length
        // and RMS values belong to the body, which may begin later.
        e.at = static_cast<double>(from) / rate;
        e.seconds = static_cast<double>(bodyTo - bodyFrom) / rate;
        e.peakDb = Db(Measure(effects, from, to).peak);
        e.rmsDb = RmsDb(Measure(effects, bodyFrom, bodyTo));
        e.musicRmsDb = RmsDb(Measure(music, bodyFrom, bodyTo));
        e.overDb = e.rmsDb - e.musicRmsDb;
        e.speakerOverDb = RmsDb(Measure(fxSpeaker, bodyFrom, bodyTo)) - RmsDb(Measure(musicSpeaker, bodyFrom, bodyTo));
        out.push_back(e);
    }
    return out;
}

}  // namespace zuno::synth
