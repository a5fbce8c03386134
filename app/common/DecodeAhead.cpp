// Decoding the first scene's pictures and sounds on worker threads while the window opens:
// the first frame then only takes them over (Assets::Prepare) instead of decoding them one
// after the other on the main thread. A few workers take the files in turn, the sounds and
// the biggest pictures first: a thread per file would cost the main thread more in making
// them (and in the page faults of all of them at once) than the decoding saves.
#include <sys/stat.h>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <set>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/common/App.h"
#include "platform/audio/Audio.h"
#include "platform/render/SpriteFolder.h"
#include "platform/render/Texture.h"

namespace zuno::app {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kDecoders = 3;   // worker threads at most, one core left to the main thread

// The file's size in bytes, or -1 when there is no such file.
long long FileBytes(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : -1;
}

// A decoder gives way to the thread opening the window when cores are short: what it makes is
// needed only once the window is open.
void GiveWay() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);   // this thread only
#endif
}

struct Job {
    std::string folder, name;
    bool sound = false;
    long long bytes = 0;
    std::promise<std::shared_ptr<Asset>> made;
};

// The jobs and the next one to take, shared by the workers.
struct Queue {
    std::vector<Job> jobs;
    std::atomic<std::size_t> next{0};

    void Work() {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            Job& job = jobs[i];
            std::string error;
            std::shared_ptr<Asset> asset;
            try {
                if (job.sound) asset = ReadClip(job.folder, job.name, error);
                else asset = ReadSprite(job.folder, job.name, error);
            } catch (...) {
                asset = nullptr;   // out of memory: the main thread tries again and says so
            }
            job.made.set_value(std::move(asset));   // nothing: the resolvers say what is wrong
        }
    }
};

// Every string of a scene file and of the files it includes.
void Strings(const std::string& sceneDir, const std::string& scene, std::set<std::string>& seen,
             std::set<std::string>& out) {
    if (!seen.insert(scene).second) return;
    std::ifstream in(sceneDir + "/" + scene + ".json");
    const Json j = in ? Json::parse(in, nullptr, false) : Json();
    if (j.is_discarded() || !j.is_object()) return;   // the scene loader says what is wrong
    if (j.contains("include") && j["include"].is_array())
        for (auto& i : j["include"])
            if (i.is_string()) Strings(sceneDir, i.get<std::string>(), seen, out);
    std::vector<const Json*> todo{&j};
    while (!todo.empty()) {
        const Json* v = todo.back();
        todo.pop_back();
        if (v->is_string()) out.insert(v->get<std::string>());
        else if (v->is_structured())
            for (auto& c : *v) todo.push_back(&c);
    }
}

}  // namespace

void App::DecodeAhead() {
    const std::string first = settings_.scene.empty() ? kTitleScene : settings_.scene;
    std::set<std::string> seen, names;
    Strings(contentDir_ + "/scenes", first, seen, names);
    if (first != kTitleScene) Strings(contentDir_ + "/scenes", kServicesScene, seen, names);
    const std::string art = contentDir_ + "/art", sounds = contentDir_ + "/sounds";
    auto queue = std::make_shared<Queue>();
    for (const std::string& name : names) {
        if (const long long b = FileBytes(AssetFile(art, name, ".png")); b >= 0)
            queue->jobs.push_back({art, name, false, b, {}});
        const long long ogg = FileBytes(AssetFile(sounds, name, ".ogg"));
        if (ogg >= 0 || FileBytes(AssetFile(sounds, name, ".wav")) >= 0)
            queue->jobs.push_back({sounds, name, true, ogg, {}});
    }
    // Sounds first (a piece of music takes longest), then the pictures by size.
    std::sort(queue->jobs.begin(), queue->jobs.end(), [](const Job& a, const Job& b) {
        return a.sound != b.sound ? a.sound : a.bytes > b.bytes;
    });
    for (Job& job : queue->jobs)
        engine_->assets.Prepare(job.name, job.sound ? std::type_index(typeid(AudioClip)) : typeid(Sprite),
                                job.made.get_future().share());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>({kDecoders, cores > 1 ? cores - 1 : 1, queue->jobs.size()});
    try {
        for (std::size_t i = 0; i < workers; ++i) decoders_.emplace_back([queue] {
            GiveWay();
            queue->Work();
        });
    } catch (const std::system_error&) {
        // No more threads: those started take every job; with none, this thread decodes them
        // (every prepared picture and sound must come).
        if (decoders_.empty()) queue->Work();
    }
}

}  // namespace zuno::app
