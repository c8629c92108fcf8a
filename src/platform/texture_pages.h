#pragma once
// Bookkeeping of texture pages, shared by the devices so they hand out the same ids and
// batch the same way: every page holds textures of one size in up to kMaxPageLayers
// layers; a page grows by doubling (the device copies its layers over) until it is full,
// and then a new page of that size is started.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render_backend.h"

namespace gemrake {

class TexturePages {
  public:
    static constexpr uint32_t kFirstCapacity = 4;

    struct Page {
        int width = 0;
        int height = 0;
        uint32_t capacity = 0;  // layers the device has room for; 0: slot unused
        uint32_t used = 0;      // layers handed out so far (the high-water mark)
        std::vector<uint32_t> freeLayers;
        uint32_t live = 0;
    };

    struct Allocation {
        TextureId id = 0;
        uint32_t page = 0;
        uint32_t layer = 0;
        uint32_t oldCapacity = 0;  // the page's capacity before (0: a new page)
        uint32_t newCapacity = 0;  // differs from oldCapacity when the device must grow it
    };

    Allocation Allocate(int width, int height) {
        // Reuse a freed layer or room of a page of this size.
        for (uint32_t p = 1; p < pages_.size(); ++p) {
            Page& page = pages_[p];
            if (page.capacity == 0 || page.width != width || page.height != height) {
                continue;
            }
            if (!page.freeLayers.empty()) {
                uint32_t layer = page.freeLayers.back();
                page.freeLayers.pop_back();
                ++page.live;
                return {Id(p, layer), p, layer, page.capacity, page.capacity};
            }
            if (page.used < kMaxPageLayers) {
                uint32_t old = page.capacity;
                if (page.used == page.capacity) {
                    page.capacity = std::min(page.capacity * 2, kMaxPageLayers);
                }
                uint32_t layer = page.used++;
                ++page.live;
                return {Id(p, layer), p, layer, old, page.capacity};
            }
        }
        uint32_t p = 1;
        while (p < pages_.size() && pages_[p].capacity != 0) {
            ++p;
        }
        if (p == pages_.size()) {
            if (pages_.size() >= (1u << (32 - kTextureLayerBits))) {
                return {};
            }
            pages_.emplace_back();
        }
        Page& page = pages_[p];
        page = Page{width, height, kFirstCapacity, 1, {}, 1};
        return {Id(p, 0), p, 0, 0, page.capacity};
    }

    // Returns true when the page became empty and was released.
    bool Free(TextureId id) {
        uint32_t p = TexturePageOf(id), layer = TextureLayerOf(id);
        if (p == 0 || p >= pages_.size() || pages_[p].capacity == 0 || layer >= pages_[p].used) {
            return false;
        }
        Page& page = pages_[p];
        if (std::find(page.freeLayers.begin(), page.freeLayers.end(), layer) !=
            page.freeLayers.end()) {
            return false;  // already free
        }
        page.freeLayers.push_back(layer);
        if (--page.live == 0) {
            page = Page{};
            return true;
        }
        return false;
    }

    const Page* Find(uint32_t page) const {
        return page < pages_.size() && pages_[page].capacity != 0 ? &pages_[page] : nullptr;
    }
    size_t LiveTextures() const {
        size_t n = 0;
        for (const Page& p : pages_) {
            n += p.live;
        }
        return n;
    }
    void Reset() { pages_.assign(1, Page{}); }

    TexturePages() { Reset(); }

  private:
    static TextureId Id(uint32_t page, uint32_t layer) { return page << kTextureLayerBits | layer; }
    std::vector<Page> pages_;
};

}  // namespace gemrake
