#include "platform/audio/Audio.h"

#include <fstream>
#include <memory>

#include "platform/audio/AudioSource.h"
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

void AddClipFolder(Engine& engine, const std::string& folder) {
    Engine* e = &engine;
    engine.assets.AddResolver([e, folder](const std::string& name, std::type_index type) -> std::shared_ptr<Asset> {
        if (type != std::type_index(typeid(AudioClip))) return nullptr;
        const std::string path = AssetFile(folder, name, ".wav");
        if (path.empty() || !std::ifstream(path)) return nullptr;   // not ours: another resolver may have it
        std::string error;
        auto clip = ReadWavFile(path, error);
        if (!clip) e->log.Error("clip \"" + name + "\": " + error);
        return clip;
    });
}

}  // namespace zuno
