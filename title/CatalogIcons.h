// What the title screen fetches of the catalogue's icons: only those its slots can show (the
// entries past them are kept as data, never as pictures), each decoded no larger than its
// slot shows it (twice its size in logical pixels, for dense screens), and all of them
// together within a memory budget; past it the rest are not fetched, with one log line. A
// catalogue of thousands of entries that all name one huge picture costs a few slots' worth.
// The sprite of a fitted icon keeps the size in units of the picture as it was sent.
// Depends on the UI image and rectangle, the HTTP request (ImageFit) and the log.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace zuno {

class CatalogIcons {
public:
    static constexpr std::size_t kBudgetBytes = 4u << 20;   // every icon's pixels together
    static constexpr float kDensity = 2;                    // texture pixels kept per logical pixel
    static constexpr int kUnsizedSlot = 256;                // pixels, for a slot with no rectangle

    explicit CatalogIcons(const std::vector<Ref<Image>>& slots) : slots_(slots) {}

    // How many of `entries` catalogue entries get their icon fetched: one per slot.
    std::size_t Count(std::size_t entries) const { return entries < slots_.size() ? entries : slots_.size(); }
    // The most slot i's picture keeps, counted against the budget now; false (with one log
    // line, the first time) when the budget cannot hold it: it and the rest are not fetched.
    bool Reserve(std::size_t slot, ImageFit& fit);
    // The sprite of a fetched icon: the whole texture, pivot at its bottom-left corner, sized
    // in units as the picture was sent (`pixelsPerUnit` of the picture as sent).
    static std::shared_ptr<Sprite> MakeSprite(const HttpRequest& request, float pixelsPerUnit);

private:
    const std::vector<Ref<Image>>& slots_;
    std::size_t used_ = 0;   // bytes reserved
};

}  // namespace zuno
