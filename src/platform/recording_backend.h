#pragma once
// A graphics device without graphics: it keeps the textures' sizes and records every
// batch, so logic tests and benchmarks can run the drawing code without a display.

#include <unordered_map>
#include <vector>

#include "platform/render_backend.h"

namespace gemrake {

class RecordingBackend final : public RenderBackend {
  public:
    struct Recorded {
        TextureId texture;
        BlendMode blend;
        TextureFilter filter;
        size_t firstVertex;  // into `vertices`
        size_t vertexCount;
    };

    TextureId CreateTexture(int width, int height, const uint32_t*) override {
        if (width <= 0 || height <= 0) {
            return 0;
        }
        TextureId id = nextId_++;
        sizes_[id] = {width, height};
        return id;
    }
    void UpdateTexture(TextureId, int, int, const uint32_t*) override {}
    void DestroyTexture(TextureId texture) override { sizes_.erase(texture); }
    void Clear(Argb color) override {
        lastClear = color;
        ++clears;
    }
    void Draw(const DrawBatch& batch) override {
        if (!recording) {
            ++draws;
            return;
        }
        batches.push_back(
            {batch.texture, batch.blend, batch.filter, vertices.size(), batch.vertices.size()});
        vertices.insert(vertices.end(), batch.vertices.begin(), batch.vertices.end());
        ++draws;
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

    size_t LiveTextures() const { return sizes_.size(); }

    // With `recording` off only the counters advance (benchmarks in the steady state).
    bool recording = true;
    bool clearEachPresent = true;
    std::vector<Recorded> batches;
    std::vector<SpriteVertex> vertices;
    Argb lastClear{0};
    int clears = 0;
    int draws = 0;
    int presents = 0;

  private:
    struct TextureSize {
        int width;
        int height;
    };
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, TextureSize> sizes_;
};

}  // namespace gemrake
