// The device copies of textures a renderer has uploaded, by Texture::Id: made on first use
// by the renderer, dropped (and released through the renderer's function) once the picture
// they came from is gone. A failed upload is remembered as an empty handle, not retried.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace zuno {

template <class Handle> class TextureCache {
public:
    // The handle of a picture, made with `upload(texture)` the first time it is asked for.
    template <class Upload> Handle Get(const std::shared_ptr<Texture>& t, Upload&& upload) {
        auto it = entries_.find(t->Id());
        if (it != entries_.end()) return it->second.handle;
        const Handle h = upload(*t);
        entries_[t->Id()] = {t, h};
        return h;
    }
    bool Has(const Texture& t) const { return entries_.count(t.Id()) != 0; }   // uploaded (or tried)
    // Releases the copies whose pictures are gone; every `period`-th call only.
    template <class Release> void Sweep(Release&& release, int period = 120) {
        if (++calls_ % period != 0) return;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.owner.expired()) {
                if (it->second.handle) release(it->second.handle);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Releases every copy (the renderer goes away).
    template <class Release> void ReleaseAll(Release&& release) {
        for (auto& [id, e] : entries_)
            if (e.handle) release(e.handle);
        entries_.clear();
    }
    // Forgets every copy without releasing (the device already lost them).
    void Forget() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        Handle handle{};
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
    int calls_ = 0;
};

}  // namespace zuno
