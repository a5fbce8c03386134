/*
 * Checks asset names and keeps the registry that finds content by name and type. Find tries stored
 * assets, then prepared ones, then the resolvers, and stores what it gets so that the next lookup
 * ends at the first step.
 */
#include "platform/content/Asset.h"

namespace zuno {

namespace {
bool IsNamePart(const std::string& s, std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i) {
        const char c = s[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
}  // namespace

std::string AssetFile(const std::string& folder, const std::string& name, const char* extension) {
    const std::size_t slash = name.find('/');
    // In "study/drop" both halves are checked; in "a/b/c" the second half is "b/c", whose slash is
    // no name character, so the result is empty.
    const bool ok = slash == std::string::npos
                        ? IsNamePart(name, 0, name.size())
                        : IsNamePart(name, 0, slash) && IsNamePart(name, slash + 1, name.size());
    return ok ? folder + "/" + name + extension : std::string();
}

void Assets::Add(const std::string& name, std::shared_ptr<Asset> asset) {
    if (!asset) return;
    asset->name = name;
    const Asset& a = *asset;
    // The key uses the object's own class, so a lookup by a base type does not match this entry.
    assets_[{name, std::type_index(typeid(a))}] = std::move(asset);
}

void Assets::Prepare(const std::string& name, std::type_index type, std::shared_future<std::shared_ptr<Asset>> asset) {
    if (!assets_.count({name, type})) prepared_[{name, type}] = std::move(asset);
}

std::shared_ptr<Asset> Assets::Find(const std::string& name, std::type_index type) {
    auto it = assets_.find({name, type});
    if (it != assets_.end()) return it->second;
    if (auto p = prepared_.find({name, type}); p != prepared_.end()) {
        std::shared_ptr<Asset> made = p->second.get();   // the hand-off
        // The entry goes even when the result is null, so later lookups turn to the resolvers.
        prepared_.erase(p);
        if (made) {
            made->name = name;
            assets_[{name, type}] = made;
            return made;
        }
    }
    for (auto& r : resolvers_) {
        if (auto a = r(name, type)) {
            a->name = name;
            assets_[{name, type}] = a;
            return a;
        }
    }
    // A miss is not recorded: the next Find asks the resolvers again.
    return nullptr;
}

}  // namespace zuno
