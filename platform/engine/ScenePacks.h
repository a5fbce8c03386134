// The browser's scene gate: each scene's content comes in packs (tools/packer/Packs.h), the
// boot pack before the program starts, the others fetched one at a time while a scene shows.
// A requested scene waits until its packs are in; a pack asked for by Prefetch goes ahead of
// the others; a pack that cannot be fetched fails the load that waits for it (the engine
// writes the error line) and is fetched afresh when asked again. A pack fetched ahead that
// fails is only noted in the log. Packs that are in stay in.
// The manifest (packs.json in the boot pack): {"scenes": {"Main Menu": ["main-menu", ...]}};
// a scene it does not name needs nothing more.
// Depends on the engine (gate, frame hook, log); the fetching device is a PackFetcher.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/SceneGate.h"
#include "platform/engine/System.h"

namespace zuno {

// Brings one pack at a time into the content folder (the browser: fetch and unpack).
class PackFetcher {
public:
    enum class Status { Pending, In, Failed };
    virtual ~PackFetcher() = default;
    virtual void Start(const std::string& pack) = 0;
    // Where a started pack stands; Failed: `error` says why.
    virtual Status Poll(const std::string& pack, std::string& error) = 0;
};

class ScenePacks : public SceneGate, public System {
public:
    ScenePacks(Log& log, PackFetcher& fetcher) : log_(log), fetcher_(fetcher) {}

    // Reads the manifest; false with `error` when it is missing or malformed.
    bool ReadManifest(const std::string& file, std::string& error);
    void SetScenes(std::map<std::string, std::vector<std::string>> scenes) { scenes_ = std::move(scenes); }
    void MarkIn(const std::string& pack) { state_[pack] = Pack::In; }
    bool IsIn(const std::string& pack) const;
    // Called after the engine dropped a load whose pack failed (the app opens the curtain again).
    std::function<void(const std::string& scene)> onDropped;

    State Prepare(const std::string& scene, std::string& error) override;
    void Dropped(const std::string& scene) override;
    void Prefetch(const std::string& scene) override;
    void Input(Engine&) override { Pump(); }

private:
    enum class Pack { Absent, Fetching, In, Failed };
    const std::vector<std::string>& PacksOf(const std::string& scene) const;
    void Ask(const std::string& pack);   // to the front of the queue, unless it is in or on its way
    void Pump();                         // sees the fetch through, starts the next

    Log& log_;
    PackFetcher& fetcher_;
    std::map<std::string, std::vector<std::string>> scenes_;
    std::map<std::string, Pack> state_;
    std::map<std::string, std::string> errors_;
    std::deque<std::string> queue_;
    std::string fetching_;
    std::string waiting_;   // the scene whose load waits, if any
};

}  // namespace zuno
