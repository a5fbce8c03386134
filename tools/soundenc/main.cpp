// soundenc: ships a rendered sound compressed, as Ogg Vorbis through Debian's oggenc.
//
//   soundenc IN.wav OUT.ogg        encode at the lowest rate that keeps the sound's highs,
//                                  mono when both channels are the same
//   soundenc --analyze FILE.ogg    decode and print the measures of `synth --analyze`
//   soundenc --silence IN OUT.wav  a silent WAV of the same rate, channels and length as the
//                                  sound the game decodes from IN (.ogg, or a WAV), so that a
//                                  run with it silenced keeps every timing (scripts/mix-levels.sh)
//
// docs/content.md tells how the rates are chosen and how the results were compared.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/soundenc/SoundEncode.h"

namespace {

constexpr const char* kQuality = "3";   // oggenc's quality scale, -1..10: clear for these tones, about 60-110 kbit/s
constexpr int kMostPasses = 6;          // encodings after the first that may turn overshoots down
constexpr double kTolerance = 1.006;    // a decoded peak this far over the WAV's (0.05 dB) is kept

int Usage() {
    std::cerr << "usage: soundenc IN.wav OUT.ogg\n       soundenc --analyze FILE.ogg\n"
                 "       soundenc --silence IN.ogg OUT.wav\n";
    return 2;
}

int Analyze(const std::string& path) {
    zuno::synth::Audio audio;
    std::string error;
    if (!zuno::soundenc::ReadOgg(path, audio, error)) {
        std::cerr << "soundenc: " << error << "\n";
        return 1;
    }
    std::cout << zuno::synth::ToJson(zuno::synth::Analyze(audio)) << " rate " << audio.sampleRate << "\n";
    return 0;
}

int Silence(const std::string& in, const std::string& out) {
    zuno::synth::Audio audio;
    std::string error;
    const bool ogg = in.size() >= 4 && in.compare(in.size() - 4, 4, ".ogg") == 0;
    const bool read = ogg ? zuno::soundenc::ReadOgg(in, audio, error) : zuno::synth::ReadWav(in, audio, error);
    if (read) {
        std::fill(audio.samples.begin(), audio.samples.end(), 0.0f);
        if (zuno::synth::WriteWav(out, audio, error)) return 0;
    }
    std::cerr << "soundenc: " << error << "\n";
    return 1;
}

// Runs a program with its arguments (no shell: paths are passed as they are).
int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Encodes `in` as it is; where the decoded sound would pass the WAV's own peak (the coder
// overshoots a little on some peaks), turns those few milliseconds down and encodes again,
// so the game never plays a sound louder than it was mastered.
int Encode(const std::string& in, const std::string& out) {
    zuno::synth::Audio audio;
    std::string error;
    if (!zuno::synth::ReadWav(in, audio, error)) {
        std::cerr << "soundenc: " << error << "\n";
        return 1;
    }
    const int rate = zuno::soundenc::FittingRate(audio);
    std::vector<std::string> args{"oggenc", "-Q", "-q", kQuality, "-o", out + ".part"};
    if (rate != audio.sampleRate) args.insert(args.end(), {"--resample", std::to_string(rate)});
    if (audio.channels == 2 && zuno::soundenc::IsMono(audio)) args.push_back("--downmix");
    const double limit = zuno::soundenc::Peak(audio);
    const std::string held = out + ".held.wav";   // the input with its overshoots turned down
    std::string source = in;
    for (int pass = 0;; ++pass) {
        std::vector<std::string> run = args;
        run.push_back(source);
        if (Run(run) != 0) {
            std::cerr << "soundenc: oggenc could not encode " << in << " (install it with: apt-get install vorbis-tools)\n";
            return 1;
        }
        zuno::synth::Audio decoded;
        if (!zuno::soundenc::ReadOgg(out + ".part", decoded, error)) {
            std::cerr << "soundenc: " << error << "\n";
            return 1;
        }
        if (pass == kMostPasses || zuno::soundenc::Peak(decoded) <= limit * kTolerance ||
            !zuno::soundenc::HoldOvershoot(audio, decoded, limit))
            break;
        if (!zuno::synth::WriteWav(held, audio, error)) {
            std::cerr << "soundenc: " << error << "\n";
            return 1;
        }
        source = held;
    }
    std::remove(held.c_str());
    if (std::rename((out + ".part").c_str(), out.c_str()) != 0) {
        std::cerr << "soundenc: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--analyze") return Analyze(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--silence") return Silence(argv[2], argv[3]);
    if (argc == 3 && argv[1][0] != '-') return Encode(argv[1], argv[2]);
    return Usage();
}
