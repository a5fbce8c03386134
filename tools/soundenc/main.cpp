// soundenc: ships a rendered sound compressed, as Ogg Vorbis through Debian's oggenc.
//
//   soundenc IN.wav OUT.ogg        encode at the lowest rate that keeps the sound's highs,
//                                  mono when both channels are the same
//   soundenc --analyze FILE.ogg    decode and print the measures of `synth --analyze`
//
// docs/content.md tells how the rates are chosen and how the results were compared.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/soundenc/SoundEncode.h"

namespace {

constexpr const char* kQuality = "3";   // oggenc's quality scale, -1..10: clear for these tones, about 60-110 kbit/s

int Usage() {
    std::cerr << "usage: soundenc IN.wav OUT.ogg\n       soundenc --analyze FILE.ogg\n";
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
    args.push_back(in);
    if (Run(args) != 0) {
        std::cerr << "soundenc: oggenc could not encode " << in << " (install it with: apt-get install vorbis-tools)\n";
        return 1;
    }
    if (std::rename((out + ".part").c_str(), out.c_str()) != 0) {
        std::cerr << "soundenc: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--analyze") return Analyze(argv[2]);
    if (argc == 3 && argv[1][0] != '-') return Encode(argv[1], argv[2]);
    return Usage();
}
