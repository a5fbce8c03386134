/*
 * Turns a JSON recipe into samples in two stages. ParseRecipe checks the data and expands note
 * objects and pattern tracks into one flat list of notes, with times converted to seconds. Render
 * then sizes the buffer, renders each note into a scratch voice with the routine for its
 * instrument's wave, mixes the voices, applies the echo and masters the result. Render relies on
 * what parsing has checked, such as existing instruments, positive envelope times and a sweep for
 * noise, so a recipe built by hand must keep the same rules. The noise is seeded by note order,
 * which makes a render repeatable.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/synth/Master.h"

namespace zuno::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
using nlohmann::json;

// ---- reading ---------------------------------------------------------------------------

// Reads the recipe with one error slot: the first fault wins and later reads are skipped.
class Reader {
public:
    // Doubles as the state: empty means that no fault has been found, so a fault must always carry
    // some text.
    std::string error;

    bool Ok() const { return error.empty(); }
    void Fail(const std::string& where, const std::string& what) {
        if (Ok()) error = where + ": " + what;
    }
    // A number at `key`, or `fallback` when it is absent; `lo`..`hi` is the allowed range.
    double Number(const json& obj, const std::string& key, const std::string& where, double fallback,
                  double lo, double hi) {
        // The fallback is returned without a range check, so a caller may pass one outside lo..hi
        // to recognise an absent key, as ReadTrack does with a step of 0.
        if (!obj.contains(key)) return fallback;
        const json& v = obj.at(key);
        if (!v.is_number()) {
            Fail(where + "." + key, "must be a number");
            return fallback;
        }
        double d = v.get<double>();
        // Written as a negation so that NaN, for which both comparisons are false, is refused too.
        if (!(d >= lo && d <= hi)) {
            std::ostringstream s;
            s << "is " << d << ", must be between " << lo << " and " << hi;
            Fail(where + "." + key, s.str());
            return fallback;
        }
        return d;
    }
    std::string String(const json& obj, const std::string& key, const std::string& where, bool required) {
        if (!obj.contains(key)) {
            if (required) Fail(where + "." + key, "is missing");
            return {};
        }
        if (!obj.at(key).is_string()) {
            Fail(where + "." + key, "must be a string");
            return {};
        }
        return obj.at(key).get<std::string>();
    }
};

std::optional<Wave> WaveOf(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "pluck") return Wave::Pluck;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

// Returns whatever was read up to the first fault, so the result counts only while `r.Ok()` holds.
// The wave is read first because the sustain default and the need for a sweep depend on it.
Instrument ReadInstrument(Reader& r, const json& obj, const std::string& where) {
    Instrument in;
    if (!obj.is_object()) {
        r.Fail(where, "must be an object");
        return in;
    }
    std::string wave = r.String(obj, "wave", where, true);
    if (auto w = WaveOf(wave)) {
        in.wave = *w;
    } else if (r.Ok()) {
        r.Fail(where + ".wave", "\"" + wave + "\" is not a wave (use sine, triangle, pluck or noise)");
    }
    // A plucked string fades by itself, so it holds its level unless told otherwise.
    const double sustainDefault = in.wave == Wave::Pluck ? 1.0 : 0.7;
    // The lower bounds of attack, decay and release stay above 0 because Envelope divides by all
    // three. These times are in seconds whatever the recipe's tempo; they are not scaled by its
    // time unit.
    in.attack = r.Number(obj, "attack", where, 0.005, 0.001, 10);
    in.decay = r.Number(obj, "decay", where, 0.1, 0.001, 10);
    in.sustain = r.Number(obj, "sustain", where, sustainDefault, 0, 1);
    in.release = r.Number(obj, "release", where, 0.1, 0.005, 10);
    in.gain = r.Number(obj, "gain", where, 1.0, 0, 10);
    in.pan = r.Number(obj, "pan", where, 0.0, -1, 1);
    in.glide = r.Number(obj, "glide", where, 1.0, 0.05, 20);
    in.brightness = r.Number(obj, "brightness", where, 0.5, 0, 1);
    // BandPass divides by q, so it may not reach 0.
    in.q = r.Number(obj, "q", where, 1.5, 0.3, 30);
    if (obj.contains("vibrato")) {
        const json& v = obj.at("vibrato");
        if (!v.is_object()) {
            r.Fail(where + ".vibrato", "must be an object with rate and depth");
        } else {
            in.vibratoRate = r.Number(v, "rate", where + ".vibrato", 5.0, 0, 40);
            in.vibratoDepth = r.Number(v, "depth", where + ".vibrato", 0.0, 0, 0.5);
        }
    }
    if (obj.contains("partials")) {
        const json& ps = obj.at("partials");
        // The recipe's list replaces the partials an Instrument starts with instead of adding to
        // them.
        in.partials.clear();
        if (!ps.is_array() || ps.empty()) r.Fail(where + ".partials", "must be a non-empty array of [ratio, gain] or [ratio, gain, fade]");
        for (std::size_t i = 0; r.Ok() && i < ps.size(); ++i) {
            const json& p = ps[i];
            const std::string pw = where + ".partials[" + std::to_string(i) + "]";
            if (!p.is_array() || p.size() < 2 || p.size() > 3 ||
                !std::all_of(p.begin(), p.end(), [](const json& x) { return x.is_number(); })) {
                r.Fail(pw, "must be [ratio, gain] or [ratio, gain, fade]");
                break;
            }
            Partial part{p[0].get<double>(), p[1].get<double>(), p.size() == 3 ? p[2].get<double>() : 0.0};
            if (part.ratio <= 0 || part.gain < 0 || part.fade < 0) r.Fail(pw, "ratio must be above 0, gain and fade not below 0");
            in.partials.push_back(part);
        }
    }
    if (obj.contains("sweep")) {
        const json& s = obj.at("sweep");
        if (!s.is_array() || s.empty() || !std::all_of(s.begin(), s.end(), [](const json& x) { return x.is_number() && x.get<double>() >= 20 && x.get<double>() <= 16000; })) {
            r.Fail(where + ".sweep", "must be a non-empty array of frequencies between 20 and 16000 Hz");
        } else {
            for (const json& f : s) in.sweep.push_back(f.get<double>());
        }
    }
    // RenderNoise reads `sweep.front()` without a test of its own, so an empty sweep has to be
    // stopped here.
    if (in.wave == Wave::Noise && in.sweep.empty() && r.Ok()) r.Fail(where + ".sweep", "a noise instrument needs its band's sweep");
    return in;
}

// The pitch of a note object: "note" (a name) or "freq" (Hz).
double ReadPitch(Reader& r, const json& obj, const std::string& where, bool needed) {
    // "freq" wins when an object gives both. Each failure still returns 440, a harmless number to
    // go on with, since the fault is already in the Reader.
    if (obj.contains("freq")) return r.Number(obj, "freq", where, 440, 20, 20000);
    if (obj.contains("note")) {
        std::string name = r.String(obj, "note", where, true);
        if (auto f = NoteFrequency(name)) return *f;
        r.Fail(where + ".note", "\"" + name + "\" is not a note name (a letter A-G, an optional # or b, an octave: C#5)");
        return 440;
    }
    // Noise notes may leave out their pitch: RenderNoise takes its band from the sweep and does
    // not read the frequency.
    if (needed) r.Fail(where, "needs a \"note\" or a \"freq\"");
    return 440;
}

// Expands one pattern track: tokens are notes ("C5"), chords ("C4+E4+G4"), rests ("-" or
// "."), each with an optional length in steps (":2"); "|" marks bars and is skipped.
void ReadTrack(Reader& r, const json& t, const std::string& where, double unit, Recipe& out) {
    if (!t.is_object()) {
        r.Fail(where, "must be an object");
        return;
    }
    const std::string inst = r.String(t, "inst", where, true);
    const double start = r.Number(t, "start", where, 0, 0, 1e4) * unit;
    // The default of 0 lies below the allowed range on purpose: it marks a missing step, which is
    // reported after the other reads.
    const double step = r.Number(t, "step", where, 0, 1e-4, 1e3) * unit;
    const double gain = r.Number(t, "gain", where, 1, 0, 10);
    const double hold = r.Number(t, "hold", where, 0.9, 0.05, 1);
    const std::string pattern = r.String(t, "pattern", where, true);
    if (!r.Ok()) return;
    if (step <= 0) {
        r.Fail(where + ".step", "is missing or not above 0");
        return;
    }
    std::istringstream words(pattern);
    std::string token;
    double at = start;
    int index = 0;
    while (r.Ok() && words >> token) {
        ++index;
        if (token == "|") continue;
        double steps = 1;
        std::string pitches = token;
        if (auto colon = token.find(':'); colon != std::string::npos) {
            pitches = token.substr(0, colon);
            const std::string len = token.substr(colon + 1);
            char* end = nullptr;
            // strtod stops at the first character it cannot use, so `end` must have reached the
            // terminator: "2x" is refused although it begins with a number. The negated range test
            // also refuses "nan".
            steps = std::strtod(len.c_str(), &end);
            if (len.empty() || *end != '\0' || !(steps > 0 && steps <= 1e3)) {
                r.Fail(where + ".pattern", "token " + std::to_string(index) + " \"" + token + "\": the length after ':' must be a number of steps above 0");
                return;
            }
        }
        // A rest adds no note but still moves the time on by its length below.
        if (pitches != "-" && pitches != ".") {
            std::istringstream chord(pitches);
            std::string name;
            while (std::getline(chord, name, '+')) {
                auto f = NoteFrequency(name);
                if (!f) {
                    r.Fail(where + ".pattern", "token " + std::to_string(index) + " \"" + token + "\": \"" + name + "\" is not a note name");
                    return;
                }
                // `hold` shortens only the sounding part, not the advance to the next token. With
                // a step of 0.25 s and a hold of 0.9, "C5:2" sounds for 0.45 s and the next token
                // starts 0.5 s later. The notes of a chord share one start.
                out.notes.push_back(Note{at, steps * step * hold, *f, gain, 0.0, inst});
            }
        }
        at += steps * step;
    }
}

// ---- rendering -------------------------------------------------------------------------

// Level of the envelope `t` seconds into a note that is held for `length` seconds.
double Envelope(const Instrument& in, double t, double length) {
    // The attack is half a cosine from 0 to 1, with no corner at either end. The decay then closes
    // in on the sustain level exponentially: after `decay` seconds e^-5, about 0.7%, of the
    // distance is left, so it has no hard end.
    auto held = [&](double u) {
        if (u < in.attack) return 0.5 - 0.5 * std::cos(kPi * u / in.attack);
        return in.sustain + (1.0 - in.sustain) * std::exp(-5.0 * (u - in.attack) / in.decay);
    };
    if (t < length) return held(t);
    const double r = (t - length) / in.release;
    if (r >= 1.0) return 0.0;
    // The release starts from the level actually reached at `length`, not from the sustain level,
    // so a note shorter than its attack fades without a jump.
    return held(length) * (0.5 + 0.5 * std::cos(kPi * r));
}

// Bits for noise and string excitation, the same on every platform: mt19937's output is
// fixed by the standard, distributions are not, so the mapping to -1..1 is done here.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : gen_(seed) {}
    // Maps the generator's full 32-bit range evenly: 0 gives -1 and 4294967295 gives exactly 1.
    double Next() { return static_cast<double>(gen_()) / 2147483647.5 - 1.0; }

private:
    std::mt19937 gen_;
};

// A triangle wave at phase `ph` (cycles) and `f` Hz, built from its odd harmonics below the
// Nyquist limit, so that high notes do not fold back into hiss. Fifteen harmonics reach
// 58 dB below the fundamental; the rest are left out.
double Triangle(double ph, double f) {
    double s = 0;
    for (int k = 0; k < 15; ++k) {
        const int h = 2 * k + 1;
        // The harmonics rise with k, so the first one past the limit ends the sum.
        if (h * f >= 0.45 * kSampleRate) break;
        s += (k % 2 ? -1.0 : 1.0) * std::sin(2 * kPi * h * ph) / (h * h);
    }
    // The odd harmonics weighted by 1 / h² add up to π² / 8 at the crest, so this factor brings
    // the full series to a peak of 1.
    return s * 8.0 / (kPi * kPi);
}

// Samples of one note of a sine or triangle instrument.
void RenderTone(const Instrument& in, const Note& n, std::vector<double>& v) {
    // A glide of 0 on the note means that it has none of its own and takes the instrument's. The
    // value is a frequency ratio, where 1 keeps the pitch.
    const double glide = n.glide != 0.0 ? n.glide : in.glide;
    // Dividing by the summed gains keeps the mix of partials within the level of a single one,
    // however many there are. Partials skipped below for being too high still count here, so the
    // others do not grow louder in their place.
    double total = 0;
    for (const Partial& p : in.partials) total += p.gain;
    if (total <= 0) return;
    std::vector<double> phase(in.partials.size(), 0.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch moves evenly in musical terms and reaches its goal when the note's length
        // ends; the release stays there. A glide of 2 from 440 Hz passes 622 Hz halfway and ends
        // at 880 Hz.
        double f = n.frequency * std::pow(glide, std::min(t / n.length, 1.0));
        if (in.vibratoDepth > 0) f *= 1.0 + in.vibratoDepth * std::sin(2 * kPi * in.vibratoRate * t);
        double s = 0;
        for (std::size_t k = 0; k < in.partials.size(); ++k) {
            const Partial& p = in.partials[k];
            const double pf = f * p.ratio;
            if (pf >= 0.45 * kSampleRate) continue;
            const double ph = phase[k];
            const double wave = in.wave == Wave::Triangle ? Triangle(ph, pf) : std::sin(2 * kPi * ph);
            s += wave * p.gain * (p.fade > 0 ? std::exp(-p.fade * t) : 1.0);
            // The phase is added up sample by sample because the frequency changes; computing it
            // as frequency times time would make the wave jump under glide or vibrato. Only the
            // fraction is kept, so the phase stays small and precise on long notes.
            phase[k] = ph + pf / kSampleRate - std::floor(ph + pf / kSampleRate);
        }
        v[i] = s / total * Envelope(in, t, n.length);
    }
}

// Samples of one plucked note: a burst of softened noise circulates in a delay line of one
// period, averaged and damped on each pass (a simple string). An all-pass filter supplies
// the fraction of a sample that tunes the period exactly.
void RenderPluck(const Instrument& in, const Note& n, std::vector<double>& v, std::uint32_t seed) {
    const double period = static_cast<double>(kSampleRate) / n.frequency;   // samples
    // The two-point average in the loop delays by half a sample, so the whole delay, that half and
    // `frac` must add up to the period: 100.2 samples split into 99 + 0.5 + 0.7. A fraction under
    // 0.1 borrows a whole sample, so 100.55 becomes 99 + 0.5 + 1.05, which keeps the all-pass
    // coefficient away from 1.
    int delay = static_cast<int>(std::floor(period - 0.5));
    double frac = period - 0.5 - delay;
    if (frac < 0.1 && delay > 2) {
        delay -= 1;
        frac += 1.0;
    }
    // A pitch too high for the delay line leaves `v` as it came, which is all zeros when Render
    // calls.
    if (delay < 2) return;
    const double c = (1.0 - frac) / (1.0 + frac);   // all-pass delay of `frac` samples
    // The gain of one trip round the string, from 0.9935 for a dull one to 0.9995 for a bright
    // one. It has to stay below 1 or the note would not die away. High notes make more trips in a
    // second and so fade sooner.
    const double loss = 0.9935 + 0.006 * in.brightness;

    // excitation: noise, low-passed twice (softer for a dull string), without DC, peak 1
    Noise noise(seed);
    std::vector<double> line(delay + 1);
    const double a = 0.15 + 0.8 * in.brightness;
    double lp1 = 0, lp2 = 0;
    for (double& x : line) {
        lp1 += a * (noise.Next() - lp1);
        lp2 += a * (lp1 - lp2);
        x = lp2;
    }
    double mean = 0;
    for (double x : line) mean += x;
    mean /= static_cast<double>(line.size());
    // Starts just above 0 so that the division below is defined even for a line that is all zeros.
    double peak = 1e-9;
    for (double& x : line) {
        x -= mean;
        peak = std::max(peak, std::fabs(x));
    }
    for (double& x : line) x /= peak;

    // y[i] = loss * allpass(0.5 * (y[i - delay] + y[i - delay - 1]))
    const std::size_t size = line.size();   // delay + 1 past outputs
    std::size_t head = 0;                     // the oldest output, y[i - delay - 1]
    double apIn = 0, apOut = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        double y;
        // The first `size` samples are the excitation itself; only then does the line hold the
        // past outputs that the recursion reads.
        if (i < size) {
            y = line[i];
        } else {
            const double avg = 0.5 * (line[head] + line[(head + 1) % size]);
            const double ap = c * avg + apIn - c * apOut;
            apIn = avg;
            apOut = ap;
            y = loss * ap;
            // The new output overwrites the oldest one, which has just been read for the last
            // time. Moving `head` on makes the next oldest the start of the following average.
            line[head] = y;
            head = (head + 1) % size;
        }
        const double t = static_cast<double>(i) / kSampleRate;
        v[i] = y * Envelope(in, t, n.length);
    }
}

// A state-variable band-pass with unit gain at its centre (trapezoidal integration).
class BandPass {
public:
    double Step(double x, double centre, double q) {
        const double k = 1.0 / q;
        // Holding the centre below half the sample rate keeps the tangent finite and positive. The
        // coefficients are worked out afresh for each sample because the centre moves during a
        // sweep.
        const double g = std::tan(kPi * std::min(centre, 0.45 * kSampleRate) / kSampleRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double v1 = a1 * ic1_ + g * a1 * (x - ic2_);
        const double v2 = ic2_ + g * v1;
        // The two integrator states carry the filter's memory from sample to sample, so one object
        // serves one stream; RenderNoise needs two of them for its two stages.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        // v1 alone peaks at q at the centre frequency; multiplying by k = 1 / q brings that to 1,
        // so a narrower band does not get louder there.
        return k * v1;
    }

private:
    double ic1_ = 0, ic2_ = 0;
};

// Samples of one noise note: white noise through two band-passes in a row (a soft, airy
// band with steep sides, no hiss), whose centre sweeps through the instrument's
// frequencies over the whole note, tail included.
void RenderNoise(const Instrument& in, const Note& n, std::vector<double>& v, std::uint32_t seed) {
    Noise noise(seed);
    BandPass first, second;
    const std::size_t count = v.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double centre = in.sweep.front();
        if (in.sweep.size() > 1 && count > 1) {
            // Spreads the sweep's points evenly over the samples. With three frequencies the
            // middle one falls at the halfway point. On the last sample `pos` is 2, and limiting
            // `seg` to 1 gives u = 1, the last frequency, without reading past the end.
            const double pos = static_cast<double>(i) / static_cast<double>(count - 1) * static_cast<double>(in.sweep.size() - 1);
            const std::size_t seg = std::min(static_cast<std::size_t>(pos), in.sweep.size() - 2);
            const double u = pos - static_cast<double>(seg);
            // Interpolates by ratio, so the band moves evenly in pitch: halfway from 200 to 800 Hz
            // it stands at 400 Hz.
            centre = in.sweep[seg] * std::pow(in.sweep[seg + 1] / in.sweep[seg], u);
        }
        const double band = second.Step(first.Step(noise.Next(), centre, in.q), centre, in.q);
        v[i] = band * Envelope(in, t, n.length);
    }
}

// Repeats fed back through a delay, per channel. On a ring the repeats wrap round, and the
// passes go on until what is still circulating is negligible.
void ApplyEcho(const Echo& e, bool ring, int channels, std::vector<float>& samples) {
    const std::size_t frames = samples.size() / channels;
    const std::size_t d = static_cast<std::size_t>(std::lround(e.delay * kSampleRate));
    // Besides sparing work, this guards the arithmetic below: the logarithm needs a feedback above
    // 0, and the ring's index needs a delay shorter than the sound.
    if (d == 0 || d >= frames || e.feedback <= 0 || e.mix <= 0) return;
    for (int c = 0; c < channels; ++c) {
        std::vector<double> x(frames), y(frames);
        for (std::size_t i = 0; i < frames; ++i) x[i] = y[i] = samples[i * channels + c];
        int passes = 1;
        if (ring) {
            // Counts the repeats until the feedback has shrunk to 1e-5 and converts them to turns
            // of the ring. A feedback of 0.5 takes 16.6 repeats; with a delay of a quarter of the
            // ring that is 4.15 turns, hence 6 passes.
            const double turns = std::log(1e-5) / std::log(e.feedback) * static_cast<double>(d) / static_cast<double>(frames);
            passes = std::clamp(static_cast<int>(std::ceil(turns)) + 1, 2, 50);
        }
        for (int p = 0; p < passes; ++p) {
            for (std::size_t i = 0; i < frames; ++i) {
                double back = 0;
                // `y[i - d]` was already renewed in this pass, while the wrapped read takes the
                // ring's end from the pass before. That is why a ring needs at least two passes
                // and a sound played once needs just one.
                if (i >= d) back = y[i - d];
                else if (ring) back = y[i + frames - d];
                y[i] = x[i] + e.feedback * back;
            }
        }
        // y - x is the repeats alone, so `mix` sets their level and the dry sound stays at full
        // strength.
        for (std::size_t i = 0; i < frames; ++i) samples[i * channels + c] = static_cast<float>(x[i] + e.mix * (y[i] - x[i]));
    }
}

}  // namespace

std::optional<double> NoteFrequency(const std::string& name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G from C
    if (name.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    // An accidental may step out of the octave, to -1 or 12, without special care: Cb4 comes to
    // 59, the same as B3. Only a small "b" is a flat, whereas the letter itself may be in either
    // case.
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= name.size()) return std::nullopt;
    bool negative = name[i] == '-';
    if (negative) ++i;
    // Exactly one digit must remain, so octaves run from -9 to 9 and anything after the digit is
    // refused.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    const int octave = (name[i] - '0') * (negative ? -1 : 1);
    // C#5 gives 6 * 12 + 1 = 73, four semitones above A4, so about 554.4 Hz.
    const int midi = (octave + 1) * 12 + semitone;   // C4 = 60, A4 = 69
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Reads in an order that later steps depend on: the time unit before any time, and the instruments
// before the notes, which look up their wave. `error` is written only on failure.
std::optional<Recipe> ParseRecipe(const json& data, std::string& error) {
    Reader r;
    Recipe out;
    if (!data.is_object()) {
        error = "recipe: must be a JSON object";
        return std::nullopt;
    }
    const std::string kind = r.String(data, "kind", "recipe", false);
    if (!kind.empty() && kind != "effect" && kind != "music") r.Fail("recipe.kind", "\"" + kind + "\" is not a kind (use effect or music)");
    const bool music = kind == "music";
    out.channels = static_cast<int>(r.Number(data, "channels", "recipe", 1, 1, 2));
    // The range check above lets 1.5 through and the cast would cut it to 1, so the raw number is
    // tested again.
    if (data.contains("channels") && data.at("channels").is_number() && data.at("channels").get<double>() != 1 &&
        data.at("channels").get<double>() != 2) {
        r.Fail("recipe.channels", "must be 1 or 2");
    }
    // effects are set by their peak, music by its RMS (its peaks limited to the ceiling); both
    // together: the RMS, the peaks limited to peakDb (a noise that should sound fuller)
    out.peakDb = r.Number(data, "peakDb", "recipe", kEffectPeakDb, -60, 0);
    out.ceilingDb = data.contains("peakDb") ? out.peakDb : kCeilingDb;
    if (data.contains("rmsDb")) out.rmsDb = r.Number(data, "rmsDb", "recipe", kMusicRmsDb, -60, -6);
    else if (music && !data.contains("peakDb")) out.rmsDb = kMusicRmsDb;
    // A given rmsDb is at most -6, so this bites only when peakDb lowers the ceiling: with a
    // peakDb of -8 the RMS may be -11 at most.
    if (out.rmsDb && *out.rmsDb > out.ceilingDb - 3)
        r.Fail("recipe.rmsDb", "must lie at least 3 dB under the peaks' ceiling (peakDb, or -0.5 dBFS without it)");
    const double bpm = r.Number(data, "bpm", "recipe", 0, 0, 400);
    // At 120 bpm a unit is a beat of 0.5 s; without a tempo the recipe's times are plain seconds.
    const double unit = bpm > 0 ? 60.0 / bpm : 1.0;   // seconds per time unit of the recipe
    out.duration = r.Number(data, "duration", "recipe", 0, 0, 600) * unit;
    out.loop = music;
    if (data.contains("loop")) {
        if (!data.at("loop").is_boolean()) r.Fail("recipe.loop", "must be true or false");
        else out.loop = data.at("loop").get<bool>();
    }
    if (out.loop && out.duration <= 0 && r.Ok()) r.Fail("recipe.duration", "a loop needs its length");

    if (!data.contains("instruments") || !data.at("instruments").is_object() || data.at("instruments").empty()) {
        r.Fail("recipe.instruments", "must be an object of named instruments");
    } else {
        for (auto it = data.at("instruments").begin(); r.Ok() && it != data.at("instruments").end(); ++it)
            out.instruments[it.key()] = ReadInstrument(r, it.value(), "instruments." + it.key());
    }

    if (data.contains("notes")) {
        const json& ns = data.at("notes");
        if (!ns.is_array()) r.Fail("recipe.notes", "must be an array");
        for (std::size_t i = 0; r.Ok() && ns.is_array() && i < ns.size(); ++i) {
            const json& n = ns[i];
            const std::string where = "notes[" + std::to_string(i) + "]";
            if (!n.is_object()) {
                r.Fail(where, "must be an object");
                break;
            }
            Note note;
            note.instrument = r.String(n, "inst", where, true);
            auto inst = out.instruments.find(note.instrument);
            // An unknown instrument counts as not noise here; the check over the finished list
            // reports it if nothing failed earlier.
            const bool noise = inst != out.instruments.end() && inst->second.wave == Wave::Noise;
            if (!n.contains("at")) r.Fail(where + ".at", "is missing");
            note.start = r.Number(n, "at", where, 0, 0, 1e4) * unit;
            // Dividing the default by the unit cancels the multiplication after it, so a note
            // without a length lasts 0.1 s at any tempo.
            note.length = r.Number(n, "length", where, 0.1 / unit, 1e-4, 1e4) * unit;
            note.frequency = ReadPitch(r, n, where, !noise);
            note.gain = r.Number(n, "gain", where, 1, 0, 10);
            note.glide = r.Number(n, "glide", where, 0, 0, 20);
            out.notes.push_back(note);
        }
    }
    if (data.contains("tracks")) {
        const json& ts = data.at("tracks");
        if (!ts.is_array()) r.Fail("recipe.tracks", "must be an array");
        for (std::size_t i = 0; r.Ok() && ts.is_array() && i < ts.size(); ++i)
            ReadTrack(r, ts[i], "tracks[" + std::to_string(i) + "]", unit, out);
    }
    if (data.contains("echo")) {
        const json& e = data.at("echo");
        if (!e.is_object()) {
            r.Fail("recipe.echo", "must be an object with delay, feedback and mix");
        } else {
            out.echo.delay = r.Number(e, "delay", "echo", 0, 0, 100) * unit;
            out.echo.feedback = r.Number(e, "feedback", "echo", 0.3, 0, 0.95);
            out.echo.mix = r.Number(e, "mix", "echo", 0.3, 0, 1);
        }
    }
    if (r.Ok() && out.notes.empty()) r.Fail("recipe", "has no notes (give \"notes\" or \"tracks\")");
    // Runs over notes and expanded tracks together. Render looks instruments up with `at()`, which
    // throws on an unknown name, so each name has to be settled here. A loop's note may ring past
    // the end but must start before it.
    for (std::size_t i = 0; r.Ok() && i < out.notes.size(); ++i) {
        if (!out.instruments.count(out.notes[i].instrument))
            r.Fail("recipe", "a note plays instrument \"" + out.notes[i].instrument + "\", which is not in \"instruments\"");
        else if (out.loop && out.notes[i].start >= out.duration)
            r.Fail("recipe", "a note starts at " + std::to_string(out.notes[i].start) + " s, after the loop's end");
    }
    if (!r.Ok()) {
        error = r.error;
        return std::nullopt;
    }
    return out;
}

// Expects a recipe that ParseRecipe accepted. A sound of no frames returns early and leaves
// `report` as the caller set it.
Audio Render(const Recipe& recipe, Mastered* report) {
    Audio audio;
    audio.channels = recipe.channels;

    // length: a loop is exactly its duration; an effect lasts until its last tail and echo end
    std::size_t frames = 0;
    if (recipe.loop) {
        frames = static_cast<std::size_t>(std::lround(recipe.duration * kSampleRate));
    } else {
        double end = recipe.duration;
        for (const Note& n : recipe.notes)
            end = std::max(end, n.start + n.length + recipe.instruments.at(n.instrument).release);
        // Leaves room for the repeats to fall to a thousandth, but no more than 4 s: with a
        // feedback of 0.3 and a delay of 0.25 s that is 6 repeats, or 1.5 s.
        if (recipe.echo.delay > 0 && recipe.echo.feedback > 0 && recipe.echo.mix > 0)
            end += std::min(4.0, recipe.echo.delay * std::ceil(std::log(1e-3) / std::log(recipe.echo.feedback)));
        frames = static_cast<std::size_t>(std::ceil((end + 0.01) * kSampleRate));
    }
    audio.samples.assign(frames * recipe.channels, 0.0f);
    if (frames == 0) return audio;

    // Goes up with every note, whatever its wave, so equal noise or plucked notes still differ
    // from each other. Inserting or reordering notes therefore changes the random texture of those
    // after them.
    std::uint32_t seed = 1;
    std::vector<double> voice;
    for (const Note& n : recipe.notes) {
        const Instrument& in = recipe.instruments.at(n.instrument);
        // Filled with zeros afresh for each note, because a renderer may return without writing
        // and the buffer is reused. The length covers the release, after which the envelope is 0.
        voice.assign(static_cast<std::size_t>(std::ceil((n.length + in.release) * kSampleRate)), 0.0);
        switch (in.wave) {
        case Wave::Sine:
        case Wave::Triangle: RenderTone(in, n, voice); break;
        case Wave::Pluck: RenderPluck(in, n, voice, seed); break;
        case Wave::Noise: RenderNoise(in, n, voice, seed); break;
        }
        ++seed;
        // equal-power pan; a mono sound ignores it
        double gains[2] = {1.0, 1.0};
        if (recipe.channels == 2) {
            const double angle = (in.pan + 1.0) * kPi / 4.0;
            // The root of 2 makes the centre pan exactly 1 on both sides, the same as mono; hard
            // left gives 1.414 and 0.
            gains[0] = std::cos(angle) * std::sqrt(2.0);
            gains[1] = std::sin(angle) * std::sqrt(2.0);
        }
        const std::size_t first = static_cast<std::size_t>(std::lround(n.start * kSampleRate));
        const double scale = in.gain * n.gain;
        for (std::size_t i = 0; i < voice.size(); ++i) {
            // In a loop a tail that passes the end is added to the start, going round as often as
            // it needs, which is what makes the seam continuous. Otherwise the voice is cut at the
            // buffer's end.
            std::size_t at = first + i;
            if (recipe.loop) at %= frames;
            else if (at >= frames) break;
            for (int c = 0; c < recipe.channels; ++c)
                audio.samples[at * recipe.channels + c] += static_cast<float>(voice[i] * scale * gains[c]);
        }
    }

    // Comes after the mix and before mastering, so the repeats count towards the measured level
    // and cannot lift the result past its ceiling.
    ApplyEcho(recipe.echo, recipe.loop, recipe.channels, audio.samples);

    const Mastered m = recipe.rmsDb ? MasterToRms(audio, *recipe.rmsDb, recipe.loop, recipe.ceilingDb)
                                    : MasterToPeak(audio, recipe.peakDb);
    if (report) *report = m;
    return audio;
}

}  // namespace zuno::synth
