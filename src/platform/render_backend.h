#pragma once
// What the sprite renderer needs from a graphics device: textures, batches of
// textured quads with a blend mode and filtering, clearing, presenting and reading the
// finished frame back. The OpenGL device and the recording device used by logic tests
// both implement it.
//
// Textures of one size live together in a texture page (an array texture on the GPU),
// so sprites using different textures of the same page can be drawn in one call: a
// texture id carries its page in the bits above kTextureLayerBits and its layer in
// the page below them. Id 0 is no texture (plain vertex colour).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image.h"
#include "platform/types.h"

namespace gemrake {

using TextureId = uint32_t;

inline constexpr int kTextureLayerBits = 8;
inline constexpr uint32_t kMaxPageLayers = 1u << kTextureLayerBits;

// Page 0 is the untextured page.
constexpr uint32_t TexturePageOf(TextureId id) {
    return id >> kTextureLayerBits;
}
constexpr uint32_t TextureLayerOf(TextureId id) {
    return id & (kMaxPageLayers - 1);
}

// One vertex in render-target pixels (origin top-left, y down).
struct SpriteVertex {
    float x = 0.0f;
    float y = 0.0f;
    uint32_t color = 0xFFFFFFFFu;  // 0xAARRGGBB
    float u = 0.0f;
    float v = 0.0f;
    float layer = 0.0f;  // TextureLayerOf(the sprite's texture)
};

enum class BlendMode : uint8_t {
    Normal,  // source alpha, inverse source alpha
    Glow,    // source factor destination colour, destination factor source alpha
};

enum class TextureFilter : uint8_t { Point, Linear };

// Quads of four vertices each (top-left, top-right, bottom-right, bottom-left; drawn as
// the two triangles of a fan), all textured from one page, drawn in order with one set
// of states. Fragments whose final alpha is 0 are discarded (the alpha test).
struct DrawBatch {
    uint32_t page = 0;
    BlendMode blend = BlendMode::Normal;
    TextureFilter filter = TextureFilter::Point;
    // Every fragment of these quads is fully opaque (opaque texels, opaque colours, normal
    // blending, point sampling inside the pictures): the device may write them without
    // blending, which gives the same pixels.
    bool opaque = false;
    std::span<const SpriteVertex> vertices;
};

// A picture given to a texture: rows of 0xAARRGGBB words, top to bottom, `pitch` words
// from the start of one row to the next. Null pixels: all transparent black.
struct TexturePicture {
    const uint32_t* argb = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// A block-compressed picture given to a texture: rows of 4 x 4 blocks, top to bottom,
// `pitch` blocks from the start of one row to the next. Its width and height are whole
// blocks.
struct CompressedPicture {
    DxtKind kind = DxtKind::Dxt1;
    const uint8_t* blocks = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // A texture of width x height texels (the span of its texture coordinates 0..1) with
    // the picture in its top-left corner and transparent black (0) everywhere else; the
    // picture is copied and not referred to afterwards. Returns 0 on failure (also for a
    // picture larger than the texture).
    virtual TextureId CreateTexture(int width, int height, const TexturePicture& picture) = 0;
    // The same with the whole texture given: width x height pixels, packed.
    TextureId CreateTexture(int width, int height, const uint32_t* argb) {
        return CreateTexture(width, height, TexturePicture{argb, width, height, width});
    }
    // The same for a block-compressed picture, kept compressed on the device (sampled
    // within two levels a channel of its decoded pixels). Returns 0 when the device does
    // not keep this compression (the caller then gives the decoded picture) or on failure.
    virtual TextureId CreateCompressedTexture(int /*width*/, int /*height*/,
                                              const CompressedPicture& /*picture*/) {
        return 0;
    }
    // Replaces the top-left width x height pixels of a texture (packed rows).
    virtual void UpdateTexture(TextureId texture, int width, int height, const uint32_t* argb) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void Clear(Argb color) = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    virtual void Present() = 0;

    // The render target's current contents, 0xAARRGGBB, rows top to bottom.
    virtual std::vector<uint32_t> ReadPixels() = 0;
    virtual int TargetWidth() const = 0;
    virtual int TargetHeight() const = 0;
};

}  // namespace gemrake
