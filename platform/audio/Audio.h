// The sound facility on an engine: the mixer (an engine service), the frame step, the
// component classes scenes may name ("AudioSource") and clips loaded by name from a folder
// of WAV files. Depends on the engine, the asset registry and the component registry.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"

namespace zuno {

class Engine;

struct AudioSettings {
    bool advanceWithClock = true;   // headless: the clock drives the mixer; false when a device pulls it
    std::string recordFile;         // headless: write everything mixed to this WAV file at the end
};

// Installs the mixer (Engine::Service<Mixer>) and the frame step (Engine::Service<AudioSystem>).
AudioSystem& InstallAudio(Engine& engine, const AudioSettings& settings = {});
// Registers the component classes of sound with the scene registry.
void RegisterAudioTypes();
// Lets the asset registry load clip "<name>" from "<folder>/<name>.ogg" (or .wav); a file that is
// there but malformed writes one error line.
void AddClipFolder(Engine& engine, const std::string& folder);
// One clip of such a folder; touches no engine, so it may run on another thread. nullptr with
// `error` for a broken file, with an empty `error` when the folder has no such clip.
std::shared_ptr<AudioClip> ReadClip(const std::string& folder, const std::string& name, std::string& error);

}  // namespace zuno
