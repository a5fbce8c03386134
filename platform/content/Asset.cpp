#include "platform/content/Asset.h"

namespace zuno {

bool IsPlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

void Assets::Add(const std::string& name, std::shared_ptr<Asset> asset) {
    if (!asset) return;
    asset->name = name;
    const Asset& a = *asset;
    assets_[{name, std::type_index(typeid(a))}] = std::move(asset);
}

std::shared_ptr<Asset> Assets::Find(const std::string& name, std::type_index type) {
    auto it = assets_.find({name, type});
    if (it != assets_.end()) return it->second;
    if (!IsPlainName(name)) return nullptr;
    for (auto& r : resolvers_) {
        if (auto a = r(name, type)) {
            a->name = name;
            assets_[{name, type}] = a;
            return a;
        }
    }
    return nullptr;
}

}  // namespace zuno
