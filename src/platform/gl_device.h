#pragma once
// The OpenGL 3.3 graphics device: an 800 x 600 render target (32-bit, or 16-bit
// R5G6B5) that every sprite is drawn into, shown scaled with letterboxing in the
// window at present time.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render_backend.h"
#include "platform/texture_pages.h"

namespace gemrake {

class Window;

class GlDevice final : public RenderBackend {
  public:
    // Target pixel formats, by the codes the game logs: 22 = X8R8G8B8, 23 = R5G6B5.
    static constexpr int kFormatX8R8G8B8 = 22;
    static constexpr int kFormatR5G6B5 = 23;

    explicit GlDevice(Window& window);
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Creates the context (the first time) and a render target of the given format and
    // size. Returns false and the reason on failure; format 0 always fails.
    bool CreateTarget(int width, int height, int format, bool vsync, std::string* error);
    // Creates the streaming vertex buffer and the shader program.
    bool CreateBuffers(std::string* error);
    // Releases the target, buffers and program; textures and the context stay.
    void ReleaseTarget();
    // Releases everything, the context included.
    void Destroy();

    bool HasContext() const { return context_ != nullptr; }
    bool HasTarget() const { return framebuffer_ != 0; }
    int MaxTextureSize() const;
    // Textures alive, and texture pages in use (for tests and statistics).
    size_t LiveTextures() const { return pages_.LiveTextures(); }
    std::string RendererName() const;

    // Bytes of texture storage the pages hold (their full capacity).
    size_t StoredTextureBytes() const { return pages_.StoredBytes(); }
    // Whether block-compressed pictures stay compressed on this device (the driver keeps
    // S3TC textures and can copy them between textures); SetKeepCompressed(false) makes
    // the device refuse them, so they are decoded and stored as 32-bit texels.
    bool KeepsCompressed() const { return s3tc_ && keepCompressed_; }
    void SetKeepCompressed(bool keep) { keepCompressed_ = keep; }

    // RenderBackend
    using RenderBackend::CreateTexture;
    TextureId CreateTexture(int width, int height, const TexturePicture& picture) override;
    TextureId CreateCompressedTexture(int width, int height,
                                      const CompressedPicture& picture) override;
    void UpdateTexture(TextureId texture, int width, int height, const uint32_t* argb) override;
    void DestroyTexture(TextureId texture) override;
    void Clear(Argb color) override;
    void Draw(const DrawBatch& batch) override;
    void Present() override;
    std::vector<uint32_t> ReadPixels() override;
    int TargetWidth() const override { return width_; }
    int TargetHeight() const override { return height_; }

  private:
    bool EnsureContext(std::string* error);
    void BindTarget();
    bool GrowPage(uint32_t page, uint32_t oldCapacity, uint32_t newCapacity);
    // Uploads rows `pitch` pixels apart into a layer of the bound page; null: zeros.
    void UploadRect(int x, int y, int layer, int width, int height, const uint32_t* argb,
                    int pitch);
    // Uploads rows of blocks `pitch` blocks apart into a layer of the bound compressed
    // page; null: transparent blocks.
    void UploadBlocks(int x, int y, int layer, int width, int height, DxtKind kind,
                      const uint8_t* blocks, int pitch);
    // At least `count` zero pixels.
    const uint32_t* ZeroTexels(size_t count);
    // At least `count` fully transparent blocks of the kind.
    const uint8_t* TransparentBlocks(DxtKind kind, size_t count);

    Window& window_;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    unsigned framebuffer_ = 0;
    unsigned targetTexture_ = 0;
    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned samplers_[2] = {0, 0};
    unsigned whitePage_ = 0;    // 1 x 1 white array texture for untextured quads
    unsigned indexBuffer_ = 0;  // quads as fan triangles, kMaxQuadsPerCall of them
    TexturePages pages_;
    std::vector<unsigned> pageTextures_;  // GL array texture of each page
    int textureUniform_ = -1;
    int scaleUniform_ = -1;
    int uvScaleUniform_ = -1;
    float uvScale_[2] = {1.0f, 1.0f};  // the texture coordinate scale the program holds
    BlendMode currentBlend_ = BlendMode::Normal;
    bool blending_ = true;
    struct FreeDeleter {
        void operator()(uint32_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint32_t, FreeDeleter> zeroTexels_;
    size_t zeroCount_ = 0;
    std::vector<uint8_t> transparentBlocks_[3];
    bool s3tc_ = false;
    bool keepCompressed_ = true;
};

}  // namespace gemrake
