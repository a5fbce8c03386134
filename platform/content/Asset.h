// Named content (sprites, clips, item assets, animation controllers, sprite libraries)
// and the registry that finds it by name. Assets are shared: a scene holds them through
// std::shared_ptr and they live as long as something uses them.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace zuno {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;   // the registry name, as scenes and the trace write it
};

// The file of asset `name` in a content folder: "<folder>/<name><extension>". A name is a
// plain file name ("click") or one scoped by its room ("study/drop"): one or two parts of
// letters, digits, '-' and '_'. Anything else (an absolute path, "..", more parts) gives ""
// so no name reaches outside the folder.
std::string AssetFile(const std::string& folder, const std::string& name, const char* extension);

class Assets {
public:
    // Makes content on first use: (name, wanted type) -> asset, or nullptr if there is none.
    using Resolver = std::function<std::shared_ptr<Asset>(const std::string& name, std::type_index type)>;

    void Add(const std::string& name, std::shared_ptr<Asset> asset);
    void AddResolver(Resolver r) { resolvers_.push_back(std::move(r)); }
    // The asset of this name and type; nullptr when none exists or it is of another type.
    template <class T> std::shared_ptr<T> Get(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Find(name, std::type_index(typeid(T))));
    }
    std::shared_ptr<Asset> Find(const std::string& name, std::type_index type);
    void Clear() { assets_.clear(); }
    // An asset being made on another thread (decoded ahead of the first frame): the first Find
    // of it takes it over on this thread, waiting for it if need be; if it comes to nothing,
    // the resolvers try as usual (and say what is wrong).
    void Prepare(const std::string& name, std::type_index type, std::shared_future<std::shared_ptr<Asset>> asset);

private:
    // By name and kind: an item asset and its sprite may share a name.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> assets_;
    std::vector<Resolver> resolvers_;
    std::map<std::pair<std::string, std::type_index>, std::shared_future<std::shared_ptr<Asset>>> prepared_;
};

}  // namespace zuno
