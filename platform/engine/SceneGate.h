// What must be in before a scene may start. The browser fetches each scene's content as a
// pack; the engine asks the gate before it builds a requested scene, and while the content
// is on its way the current scene goes on. Without a gate every scene is ready at once
// (the desktop and the headless runner read the content folder).
#pragma once

#include <string>

namespace zuno {

class SceneGate {
public:
    enum class State { Ready, Waiting, Failed };
    virtual ~SceneGate() = default;
    // Where the content of `scene` stands; asks for what is missing. Failed: `error` says why,
    // and the load is dropped (the next request of the scene asks again).
    virtual State Prepare(const std::string& scene, std::string& error) = 0;
    // The engine dropped a load whose content could not be had (after its error line).
    virtual void Dropped(const std::string& scene) {}
    // Asks for the content of a scene that may come next, ahead of what was asked before.
    virtual void Prefetch(const std::string& scene) {}
};

}  // namespace zuno
