#include "platform/audio/Audio.h"

#include <fstream>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/Ogg.h"
#include "platform/audio/Wav.h"
#include "platform/content/Registry.h"
#include "platform/engine/Engine.h"

namespace zuno {

AudioSystem& InstallAudio(Engine& engine, const AudioSettings& settings) {
    Mixer* mixer = engine.Own(std::make_unique<Mixer>());
    engine.Provide<Mixer>(mixer);
    AudioSystem* system = engine.Own(std::make_unique<AudioSystem>(*mixer, settings.advanceWithClock));
    engine.Provide<AudioSystem>(system);
    engine.AddSystem(system);
    if (!settings.recordFile.empty()) system->StartRecording(settings.recordFile);
    return *system;
}

void RegisterAudioTypes() { Registry::Instance().Register<AudioSource>("AudioSource"); }

std::shared_ptr<AudioClip> ReadClip(const std::string& folder, const std::string& name, std::string& error) {
    // The build ships Ogg Vorbis; a WAV of the same name (a changed copy, a test) serves too.
    const std::string ogg = AssetFile(folder, name, ".ogg");
    const std::string wav = AssetFile(folder, name, ".wav");
    if (!ogg.empty() && std::ifstream(ogg)) return ReadOggFile(ogg, error);
    if (!wav.empty() && std::ifstream(wav)) return ReadWavFile(wav, error);
    error.clear();   // not in this folder
    return nullptr;
}

void AddClipFolder(Engine& engine, const std::string& folder) {
    Engine* e = &engine;
    engine.assets.AddResolver([e, folder](const std::string& name, std::type_index type) -> std::shared_ptr<Asset> {
        if (type != std::type_index(typeid(AudioClip))) return nullptr;
        std::string error;
        auto clip = ReadClip(folder, name, error);
        if (!clip && !error.empty()) e->log.Error("clip \"" + name + "\": " + error);
        return clip;   // nullptr without an error: not ours, another resolver may have it
    });
}

}  // namespace zuno
