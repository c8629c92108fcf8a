#pragma once
// Bookkeeping of texture pages, shared by the devices so they hand out the same ids and
// batch the same way.
//
// A texture has a size (what its texture coordinates 0..1 span) and holds a picture in
// its top-left corner, transparent black around it. A large texture (kLargeLayerTexels
// and more) takes on the device only the room its picture needs: along each side the
// smallest power of two above the picture (`StoredSide`). The renderer's coordinates are
// scaled by size / stored size, a power of two, which is exact in floating point, so
// every sample lands on the same texel as in the full-size texture; the stored margin
// past the picture is kept transparent, so filtering and coordinates past the picture's
// edge read what they read there. A large texture also has a page of its own, so no page
// is ever allocated far beyond what it holds.
//
// Textures of one size and one storage format share pages: 32-bit texels, or one of the
// DXT block compressions a device keeps as they are.
//
// Small textures are stored whole, so all textures of one size share a page and draw in
// one batch; their pages grow by doubling (the device copies the layers over) up to
// kMaxPageLayers, and then a new page of that size is started.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/image.h"
#include "platform/render_backend.h"

namespace gemrake {

// The stored length of one side of a texture `size` texels long holding `picture`
// texels: the whole size unless the size is a power of two; otherwise the smallest power
// of two above the picture (one texel of transparent margin at least, as a texture
// larger than its picture always had), at most the size.
inline int StoredSide(int picture, int size) {
    bool powerOfTwo = size > 0 && (size & (size - 1)) == 0;
    if (!powerOfTwo || picture >= size) {
        return size;
    }
    int stored = 1;
    while (stored <= picture) {
        stored *= 2;
    }
    return std::min(stored, size);
}

class TexturePages {
  public:
    static constexpr uint32_t kFirstCapacity = 4;
    // Textures this large or larger are stored in the room their picture needs and get a
    // page each.
    static constexpr int kLargeLayerTexels = 256 * 256;
    // Page formats.
    static constexpr uint8_t kArgbTexels = 0;
    static constexpr uint8_t Compressed(DxtKind kind) { return uint8_t(1 + int(kind)); }

    struct Page {
        int width = 0;  // the textures' size
        int height = 0;
        int storedWidth = 0;  // the room each layer takes
        int storedHeight = 0;
        uint32_t capacity = 0;  // layers the device has room for; 0: slot unused
        uint32_t used = 0;      // layers handed out so far (the high-water mark)
        std::vector<uint32_t> freeLayers;
        uint32_t live = 0;
        uint8_t format = 0;  // kArgbTexels or 1 + DxtKind

        bool Large() const { return width * height >= kLargeLayerTexels; }
    };

    struct Allocation {
        TextureId id = 0;
        uint32_t page = 0;
        uint32_t layer = 0;
        uint32_t oldCapacity = 0;  // the page's capacity before (0: a new page)
        uint32_t newCapacity = 0;  // differs from oldCapacity when the device must grow it
    };

    // A texture of width x height holding a picture of pictureWidth x pictureHeight, in
    // pages of the given format.
    Allocation Allocate(int width, int height, int pictureWidth, int pictureHeight,
                        uint8_t format = kArgbTexels) {
        bool large = width * height >= kLargeLayerTexels;
        int storedWidth = large ? StoredSide(pictureWidth, width) : width;
        int storedHeight = large ? StoredSide(pictureHeight, height) : height;
        // Reuse a freed layer or room of a page of this size.
        for (uint32_t p = 1; p < pages_.size(); ++p) {
            Page& page = pages_[p];
            if (page.capacity == 0 || page.width != width || page.height != height ||
                page.storedWidth != storedWidth || page.storedHeight != storedHeight ||
                page.format != format) {
                continue;
            }
            if (!page.freeLayers.empty()) {
                uint32_t layer = page.freeLayers.back();
                page.freeLayers.pop_back();
                ++page.live;
                return {Id(p, layer), p, layer, page.capacity, page.capacity};
            }
            if (page.used < MaxLayers(page)) {
                uint32_t old = page.capacity;
                if (page.used == page.capacity) {
                    page.capacity = std::min(page.capacity * 2, MaxLayers(page));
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
        page = Page{width, height, storedWidth, storedHeight, 0, 1, {}, 1, format};
        page.capacity = std::min(kFirstCapacity, MaxLayers(page));
        return {Id(p, 0), p, 0, 0, page.capacity};
    }
    Allocation Allocate(int width, int height) { return Allocate(width, height, width, height); }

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
    // Texels the device holds for all pages (their full capacity).
    size_t StoredTexels() const {
        size_t n = 0;
        for (const Page& p : pages_) {
            n += size_t(p.storedWidth) * size_t(p.storedHeight) * p.capacity;
        }
        return n;
    }
    // Bytes those texels take: four a texel, half a byte or one in the compressed pages.
    size_t StoredBytes() const {
        size_t n = 0;
        for (const Page& p : pages_) {
            size_t texels = size_t(p.storedWidth) * size_t(p.storedHeight) * p.capacity;
            n += p.format == kArgbTexels                    ? texels * 4
                 : p.format == Compressed(DxtKind::Dxt1) ? texels / 2
                                                          : texels;
        }
        return n;
    }
    void Reset() { pages_.assign(1, Page{}); }

    TexturePages() { Reset(); }

  private:
    static uint32_t MaxLayers(const Page& page) { return page.Large() ? 1 : kMaxPageLayers; }
    static TextureId Id(uint32_t page, uint32_t layer) { return page << kTextureLayerBits | layer; }
    std::vector<Page> pages_;
};

}  // namespace gemrake
