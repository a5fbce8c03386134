/*
 * Maps each scene to an ordered list of packs and brings them in through one fetch at a time.
 * Requests go to the front of a queue; Pump, run from the Input hook and again from Prepare and
 * Prefetch, polls the running fetch and starts the next one once it has ended. Prepare reads the
 * resulting pack states to answer Ready, Waiting or Failed. The state map ties these steps
 * together, since a fetch starts only for a pack marked Absent.
 */
#include "platform/engine/ScenePacks.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace zuno {

bool ScenePacks::ReadManifest(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "the content packs' manifest " + file + " cannot be read";
        return false;
    }
    const auto j = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::vector<std::string>> scenes;
    // The parse reports bad JSON as a discarded value instead of throwing, so this flag has to
    // guard each later access to the document.
    bool ok = !j.is_discarded() && j.contains("scenes") && j["scenes"].is_object();
    for (auto it = ok ? j["scenes"].begin() : j.end(); ok && it != j["scenes"].end(); ++it) {
        ok = it.value().is_array();
        for (auto& p : ok ? it.value() : nlohmann::json::array()) {
            ok = ok && p.is_string();
            if (ok) scenes[it.key()].push_back(p.get<std::string>());
        }
    }
    if (!ok) {
        error = file + ": expected {\"scenes\": {name: [pack, ...]}}";
        return false;
    }
    // Replaced only after the whole manifest has passed, so a malformed one leaves the earlier
    // lists in place.
    scenes_ = std::move(scenes);
    return true;
}

bool ScenePacks::IsIn(const std::string& pack) const {
    auto it = state_.find(pack);
    return it != state_.end() && it->second == Pack::In;
}

const std::vector<std::string>& ScenePacks::PacksOf(const std::string& scene) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::vector<std::string> none;
    auto it = scenes_.find(scene);
    return it == scenes_.end() ? none : it->second;
}

void ScenePacks::Ask(const std::string& pack) {
    const Pack s = state_[pack];
    if (s == Pack::In || s == Pack::Fetching) return;
    if (s == Pack::Failed) state_[pack] = Pack::Absent;
    // Takes out an earlier request so that the pack moves instead of queueing twice: with a, b, c
    // queued, asking for c gives c, a, b.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), pack), queue_.end());
    queue_.push_front(pack);
}

void ScenePacks::Prefetch(const std::string& scene) {
    const auto& packs = PacksOf(scene);
    for (auto it = packs.rbegin(); it != packs.rend(); ++it) Ask(*it);   // the scene's first pack first
    Pump();
}

SceneGate::State ScenePacks::Prepare(const std::string& scene, std::string& error) {
    // Set before Pump, which uses it to decide whether a failed fetch is kept for this load to
    // report or only logged.
    waiting_ = scene;
    Pump();
    bool ready = true;
    std::vector<std::string> failed;
    for (auto& p : PacksOf(scene)) {
        if (state_[p] == Pack::Failed) failed.push_back(p);
        else if (state_[p] != Pack::In) ready = false;
    }
    if (!failed.empty()) {
        error = "cannot load scene \"" + scene + "\": its content pack \"" + failed.front() +
                "\" could not be fetched (" + errors_[failed.front()] + ")";
        for (auto& p : failed) state_[p] = Pack::Absent;   // asked afresh next time
        waiting_.clear();
        return State::Failed;
    }
    if (ready) {
        waiting_.clear();
        return State::Ready;
    }
    Prefetch(scene);
    return State::Waiting;
}

void ScenePacks::Dropped(const std::string& scene) {
    if (onDropped) onDropped(scene);
}

void ScenePacks::Pump() {
    if (!fetching_.empty()) {
        std::string error;
        const PackFetcher::Status s = fetcher_.Poll(fetching_, error);
        if (s == PackFetcher::Status::Pending) return;
        if (s == PackFetcher::Status::In) {
            state_[fetching_] = Pack::In;
        } else {
            const auto& wanted = PacksOf(waiting_);
            if (std::find(wanted.begin(), wanted.end(), fetching_) != wanted.end()) {
                state_[fetching_] = Pack::Failed;   // the waiting load reports it
                errors_[fetching_] = error;
            } else {
                state_[fetching_] = Pack::Absent;
                log_.Write("content pack \"" + fetching_ + "\" could not be fetched ahead (" + error +
                           "): it is asked again when a scene needs it");
            }
        }
        fetching_.clear();
    }
    while (fetching_.empty() && !queue_.empty()) {
        const std::string next = queue_.front();
        queue_.pop_front();
        // A queued pack may have been marked in since it was asked for; such an entry is passed
        // over.
        if (state_[next] != Pack::Absent) continue;
        state_[next] = Pack::Fetching;
        fetching_ = next;
        fetcher_.Start(next);
    }
}

}  // namespace zuno
