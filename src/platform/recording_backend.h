#pragma once
// A graphics device without graphics: it hands out texture ids exactly as the OpenGL
// device does (same pages, so the same batching) and records every batch, so logic
// tests and benchmarks can run the drawing code without a display.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/render_backend.h"
#include "platform/texture_pages.h"

namespace gemrake {

class RecordingBackend final : public RenderBackend {
  public:
    struct Recorded {
        uint32_t page;
        BlendMode blend;
        TextureFilter filter;
        size_t firstVertex;  // into `vertices`
        size_t vertexCount;  // four per quad
    };

    using RenderBackend::CreateTexture;
    TextureId CreateTexture(int width, int height, const TexturePicture& picture) override {
        if (width <= 0 || height <= 0 || width > maxTextureSize || height > maxTextureSize ||
            picture.width < 0 || picture.height < 0 || picture.width > width ||
            picture.height > height) {
            return 0;
        }
        TextureId id = pages_.Allocate(width, height, picture.width, picture.height).id;
        if (id != 0 && keepPixels && picture.argb) {
            // The whole texture as the device shows it: the picture, transparent around it.
            std::vector<uint32_t>& texels = pixels[id];
            texels.assign(size_t(width) * size_t(height), 0u);
            for (int y = 0; y < picture.height; ++y) {
                const uint32_t* row = picture.argb + size_t(y) * size_t(picture.pitch);
                std::copy(row, row + picture.width, &texels[size_t(y) * size_t(width)]);
            }
        }
        return id;
    }
    void UpdateTexture(TextureId texture, int width, int height, const uint32_t* argb) override {
        if (keepPixels && argb && pixels.count(texture)) {
            pixels[texture].assign(argb, argb + size_t(width) * size_t(height));
        }
    }
    void DestroyTexture(TextureId texture) override {
        pages_.Free(texture);
        pixels.erase(texture);
    }
    void Clear(Argb color) override {
        lastClear = color;
        ++clears;
    }
    void Draw(const DrawBatch& batch) override {
        ++draws;
        if (!recording) {
            return;
        }
        batches.push_back(
            {batch.page, batch.blend, batch.filter, vertices.size(), batch.vertices.size()});
        vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
    }
    void Present() override {
        ++presents;
        if (clearEachPresent) {
            batches.clear();
            vertices.clear();
        }
    }
    std::vector<uint32_t> ReadPixels() override { return {}; }
    int TargetWidth() const override { return 800; }
    int TargetHeight() const override { return 600; }

    size_t LiveTextures() const { return pages_.LiveTextures(); }
    // Size of the textures of a page; null for no page.
    const TexturePages::Page* Page(uint32_t page) const { return pages_.Find(page); }

    // With `recording` off only the counters advance (benchmarks in the steady state).
    bool recording = true;
    bool clearEachPresent = true;
    int maxTextureSize = 16384;
    // With `keepPixels` every texture's pixels are kept (tests of the loaders).
    bool keepPixels = false;
    std::unordered_map<TextureId, std::vector<uint32_t>> pixels;
    std::vector<Recorded> batches;
    std::vector<SpriteVertex> vertices;
    Argb lastClear{0};
    int clears = 0;
    int draws = 0;
    int presents = 0;

  private:
    TexturePages pages_;
};

}  // namespace gemrake
