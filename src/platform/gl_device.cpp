/*
 * Draws the game's sprite batches with OpenGL 3.3 into an offscreen colour texture and letterboxes
 * that texture into the window on Present. Pictures live as layers of array textures, one per page
 * kept by pages_. A page's texture is rebuilt larger when its capacity grows, and its old layers
 * are copied over. Each batch's quads are streamed into one vertex buffer and drawn through a
 * shared index buffer of quad fans. The context comes first (EnsureContext, which CreateTarget
 * calls), then CreateTarget, then CreateBuffers, because releasing the target also deletes the
 * program and buffers.
 */
#include "platform/gl_device.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "platform/window.h"

namespace gemrake {
namespace {

// Vertex positions are in target pixels: uScale holds 2/width and 2/height, so on a 640-wide
// target x = 320 maps to 0 and x = 640 to 1, and y is flipped so row 0 is the top. UVs are scaled
// per page by uUvScale, and the layer passes unchanged to the fragment stage.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aLayer;
uniform vec2 uScale;
uniform vec2 uUvScale;
out vec4 vColor;
out vec2 vUv;
flat out float vLayer;
void main() {
    gl_Position = vec4(aPos.x * uScale.x - 1.0, 1.0 - aPos.y * uScale.y, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv * uUvScale;
    vLayer = aLayer;
}
)";

// Texture colour times vertex colour; fragments with alpha 0 are not drawn.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
flat in float vLayer;
uniform sampler2DArray uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vec3(vUv, vLayer));
    if (c.a * 255.0 < 0.5) discard;
    fragColor = c;
}
)";

// Returns the shader name, or 0 after deleting the failed shader, with its log (cut to 511
// characters) in `error`.
unsigned CompileShader(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) {
            *error = std::string("shader: ") + log;
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Maps each DXT kind to its S3TC format; a value outside the enum falls to the DXT5 format.
GLenum CompressedFormat(DxtKind kind) {
    switch (kind) {
        case DxtKind::Dxt1:
            return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        case DxtKind::Dxt3:
            return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        case DxtKind::Dxt5:
            return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    }
    return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
}

// Quads drawn by one call at most: their vertices are addressed by 16-bit indices.
constexpr int kMaxQuadsPerCall = 16384;

}  // namespace

GlDevice::GlDevice(Window& window) : window_(window) {}

// Destroy does nothing when no context was ever made.
GlDevice::~GlDevice() {
    Destroy();
}

// Creates the context once, and with it the white page, the samplers and the s3tc_ decision; a
// later call returns true at once.
bool GlDevice::EnsureContext(std::string* error) {
    if (context_) {
        return true;
    }
    context_ = SDL_GL_CreateContext(window_.Handle());
    if (!context_) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    // epoxy reports the version times ten, so 33 means 3.3; an older context is deleted again so a
    // later call starts afresh.
    if (epoxy_gl_version() < 33) {
        if (error) {
            *error = "OpenGL 3.3 is not available";
        }
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
    // Page 0 is this 1 x 1 opaque white layer: batches on page 0 sample it, so their vertex colour
    // is drawn as it is.
    glGenTextures(1, &whitePage_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, whitePage_);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    const uint32_t white = 0xFFFFFFFFu;
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    // Slot 0 of pageTextures_ stays 0; Draw takes whitePage_ for page 0 instead.
    pages_.Reset();
    pageTextures_.assign(1, 0);
    // Compressed pages grow by copying their blocks over, which needs image copies.
    s3tc_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc") &&
            (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image"));
    // Sampler 0 filters nearest and sampler 1 linear; both clamp to the edge, so sprites never
    // pick up texels from the opposite side.
    glGenSamplers(2, samplers_);
    for (int i = 0; i < 2; ++i) {
        GLint filter = i == 0 ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return true;
}

// Only the two target formats are accepted. Anything from an earlier target is released first, the
// program and buffers included, so CreateBuffers must be called again; a 16-bit format stores
// RGB565, the other RGBA8.
bool GlDevice::CreateTarget(int width, int height, int format, bool vsync, std::string* error) {
    if (format != kFormatX8R8G8B8 && format != kFormatR5G6B5) {
        if (error) {
            *error = "no render target format for this colour depth";
        }
        return false;
    }
    if (!EnsureContext(error)) {
        return false;
    }
    ReleaseTarget();
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);  // not every driver can change it
    width_ = width;
    height_ = height;
    glGenTextures(1, &targetTexture_);
    glBindTexture(GL_TEXTURE_2D, targetTexture_);
    if (format == kFormatR5G6B5) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, width, height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                     nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture_, 0);
    // An incomplete framebuffer releases everything just made and leaves no target, so Clear, Draw
    // and Present then do nothing.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) {
            *error = "render target incomplete";
        }
        ReleaseTarget();
        return false;
    }
    BindTarget();
    return true;
}

// Needs the context but not the target; on a shader failure the half already compiled is deleted
// and no program remains.
bool GlDevice::CreateBuffers(std::string* error) {
    if (!context_) {
        if (error) {
            *error = "no device";
        }
        return false;
    }
    GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fs = vs ? CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting attached shaders only marks them for deletion; the linked program keeps working.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        if (error) {
            *error = "shader program does not link";
        }
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    textureUniform_ = glGetUniformLocation(program_, "uTexture");
    scaleUniform_ = glGetUniformLocation(program_, "uScale");
    uvScaleUniform_ = glGetUniformLocation(program_, "uUvScale");

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // Attribute locations 0 to 3 match the vertex shader's layout: position, colour, UV and layer
    // from SpriteVertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    // Size GL_BGRA reads the four colour bytes in B, G, R, A order and normalizes them to 0..1, so
    // the shader sees red, green, blue, alpha.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, layer)));
    // Every quad is the fan top-left, top-right, bottom-right, bottom-left.
    std::vector<uint16_t> indices;
    // 16384 quads use vertices 0 to 65535, the whole 16-bit range; larger batches are drawn in
    // slices with a base vertex in Draw.
    indices.reserve(size_t(kMaxQuadsPerCall) * 6);
    for (int q = 0; q < kMaxQuadsPerCall; ++q) {
        // Quad q uses vertices 4q to 4q+3 as the triangles 0,1,2 and 0,2,3; quad 2 gives
        // 8,9,10,8,10,11.
        uint16_t b = uint16_t(q * 4);
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(uint16_t(b + i));
        }
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);  // recorded in the vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    BindTarget();
    return true;
}

// Sets every piece of drawing state that Present disturbs: the target framebuffer and viewport,
// normal alpha blending, the program with unit 0 and a scale for the target size, a UV scale of 1,
// and the vertex array. The cached blending_, currentBlend_ and uvScale_ are reset with it, so
// Draw's change checks stay in step.
void GlDevice::BindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    blending_ = true;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    currentBlend_ = BlendMode::Normal;
    if (program_) {
        glUseProgram(program_);
        glUniform1i(textureUniform_, 0);
        glUniform2f(scaleUniform_, 2.0f / float(width_), 2.0f / float(height_));
        glUniform2f(uvScaleUniform_, 1.0f, 1.0f);
        uvScale_[0] = uvScale_[1] = 1.0f;
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    }
}

// Deletes the target and the drawing objects but keeps the context, pages and samplers; each name
// is zeroed, so a second call deletes nothing.
void GlDevice::ReleaseTarget() {
    if (!context_) {
        return;
    }
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    if (targetTexture_) {
        glDeleteTextures(1, &targetTexture_);
        targetTexture_ = 0;
    }
    if (program_) {
        glDeleteProgram(program_);
        program_ = 0;
    }
    if (vertexBuffer_) {
        glDeleteBuffers(1, &vertexBuffer_);
        vertexBuffer_ = 0;
    }
    if (indexBuffer_) {
        glDeleteBuffers(1, &indexBuffer_);
        indexBuffer_ = 0;
    }
    if (vertexArray_) {
        glDeleteVertexArrays(1, &vertexArray_);
        vertexArray_ = 0;
    }
}

// Every GL name is deleted before the context itself, while it is still valid there; the page
// bookkeeping is reset so a new context starts empty.
void GlDevice::Destroy() {
    if (!context_) {
        return;
    }
    ReleaseTarget();
    glDeleteSamplers(2, samplers_);
    glDeleteTextures(1, &whitePage_);
    for (unsigned& t : pageTextures_) {
        if (t) {
            glDeleteTextures(1, &t);
            t = 0;
        }
    }
    pages_.Reset();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
}

int GlDevice::MaxTextureSize() const {
    GLint size = 0;
    if (context_) {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    }
    return size;
}

std::string GlDevice::RendererName() const {
    if (!context_) {
        return {};
    }
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// Replaces a page's array texture with one of newCapacity layers at the page's stored size,
// keeping the layers below oldCapacity. If the allocation fails, the new texture is deleted and
// the old one stays. For example, a 256 x 256 DXT1 page at 8 bytes a block growing to 4 layers
// allocates 64 * 64 * 8 * 4 = 131072 bytes.
bool GlDevice::GrowPage(uint32_t page, uint32_t oldCapacity, uint32_t newCapacity) {
    const TexturePages::Page* info = pages_.Find(page);
    int width = info->storedWidth, height = info->storedHeight;
    while (glGetError() != GL_NO_ERROR) {
        // Earlier errors must not be taken for this allocation's.
    }
    bool compressed = info->format != TexturePages::kArgbTexels;
    GLuint grown = 0;
    glGenTextures(1, &grown);
    glBindTexture(GL_TEXTURE_2D_ARRAY, grown);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    if (compressed) {
        // A compressed page's format minus one is its DXT kind.
        DxtKind kind = DxtKind(info->format - 1);
        size_t bytes = size_t(width / 4) * size_t(height / 4) * DxtBlockBytes(kind) * newCapacity;
        glCompressedTexImage3D(GL_TEXTURE_2D_ARRAY, 0, CompressedFormat(kind), width, height,
                               GLsizei(newCapacity), 0, GLsizei(bytes), nullptr);
    } else {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, GLsizei(newCapacity), 0,
                     GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &grown);
        return false;
    }
    // A page seen for the first time gets its slot here; any slots in between start at 0.
    if (page >= pageTextures_.size()) {
        pageTextures_.resize(page + 1, 0);
    }
    GLuint old = pageTextures_[page];
    // Copying happens only when there is an old texture and layers to keep; a first allocation has
    // nothing to copy.
    if (old && oldCapacity > 0 && compressed) {
        // Blocks move over as they are.
        glCopyImageSubData(old, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, grown, GL_TEXTURE_2D_ARRAY, 0, 0, 0,
                           0, width, height, GLsizei(oldCapacity));
        glDeleteTextures(1, &old);
    } else if (old && oldCapacity > 0) {
        // The layers already there move over exactly: copied through a read framebuffer.
        GLuint reader = 0;
        glGenFramebuffers(1, &reader);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, reader);
        // glCopyTexSubImage3D copies from the read framebuffer into the array bound to
        // GL_TEXTURE_2D_ARRAY, which is still `grown`, layer by layer at the same index.
        for (uint32_t layer = 0; layer < oldCapacity; ++layer) {
            glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, old, 0,
                                      GLint(layer));
            glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(layer), 0, 0, width, height);
        }
        // The target goes back in as the read framebuffer, as BindTarget left it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glDeleteFramebuffers(1, &reader);
        glDeleteTextures(1, &old);
    }
    pageTextures_[page] = grown;
    return true;
}

// Returns at least `count` zeroed texels from one buffer that only grows. It returns null when
// calloc fails, and the size is then forgotten so the next call tries again.
const uint32_t* GlDevice::ZeroTexels(size_t count) {
    if (count > zeroCount_) {
        // Fresh zeroed memory from the system: reading it touches no real memory.
        zeroTexels_.reset(static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))));
        zeroCount_ = zeroTexels_ ? count : 0;
    }
    return zeroTexels_.get();
}

// Returns `count` blocks that decode to transparent black, kept per kind and rebuilt only when a
// larger count is asked for.
const uint8_t* GlDevice::TransparentBlocks(DxtKind kind, size_t count) {
    std::vector<uint8_t>& blocks = transparentBlocks_[int(kind)];
    size_t size = DxtBlockBytes(kind);
    if (blocks.size() < count * size) {
        // DXT3 and DXT5: alpha 0 and black, all zero bytes. DXT1: both end points black,
        // every index 3, which is transparent black when the first end point is not the
        // larger.
        static constexpr uint8_t kDxt1Transparent[8] = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
        blocks.assign(count * size, 0);
        if (kind == DxtKind::Dxt1) {
            for (size_t i = 0; i < count; ++i) {
                std::copy(kDxt1Transparent, kDxt1Transparent + 8, blocks.begin() + long(i * 8));
            }
        }
    }
    return blocks.data();
}

// Writes whole 4 x 4 blocks into the bound page at (x, y) of `layer`, and `pitch` counts blocks
// per source row. A null source uploads transparent blocks. When pitch equals the blocks in a row,
// one call covers the rect; otherwise each block row goes separately. For example, a 64-wide rect
// taken from 32-block rows makes uploads of 16 blocks, stepping 32 blocks through the source each
// time.
void GlDevice::UploadBlocks(int x, int y, int layer, int width, int height, DxtKind kind,
                            const uint8_t* blocks, int pitch) {
    if (width <= 0 || height <= 0) {
        return;
    }
    int across = width / 4, down = height / 4;
    size_t rowBytes = size_t(across) * DxtBlockBytes(kind);
    if (!blocks) {
        blocks = TransparentBlocks(kind, size_t(across) * size_t(down));
        pitch = across;
    }
    GLenum format = CompressedFormat(kind);
    if (pitch == across) {
        glCompressedTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, layer, width, height, 1, format,
                                  GLsizei(rowBytes * size_t(down)), blocks);
        return;
    }
    for (int row = 0; row < down; ++row) {
        glCompressedTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y + row * 4, layer, width, 4, 1,
                                  format, GLsizei(rowBytes),
                                  blocks + size_t(row) * size_t(pitch) * DxtBlockBytes(kind));
    }
}

// Writes ARGB texels into the bound page, with `pitch` as the source row length in texels; a null
// source writes zeros, which are transparent black. An empty rect writes nothing, so the margin
// calls cost nothing when the picture fills its layer.
void GlDevice::UploadRect(int x, int y, int layer, int width, int height, const uint32_t* argb,
                          int pitch) {
    if (width <= 0 || height <= 0) {
        return;
    }
    if (!argb) {
        argb = ZeroTexels(size_t(width) * size_t(height));
        pitch = width;
        if (!argb) {
            return;
        }
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, layer, width, height, 1, GL_BGRA,
                    GL_UNSIGNED_BYTE, argb);
    // Row length goes back to 0 so later uploads read tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Returns 0 without a context, for a size outside 1..MaxTextureSize, or for a picture larger than
// the texture. The picture gets a layer from pages_; if its page must grow and cannot, the
// allocation is freed again.
TextureId GlDevice::CreateTexture(int width, int height, const TexturePicture& picture) {
    if (!context_ || width <= 0 || height <= 0 || width > MaxTextureSize() ||
        height > MaxTextureSize() || picture.width < 0 || picture.height < 0 ||
        picture.width > width || picture.height > height) {
        return 0;
    }
    TexturePages::Allocation a = pages_.Allocate(width, height, picture.width, picture.height);
    if (a.id == 0) {
        return 0;
    }
    if (a.newCapacity != a.oldCapacity && !GrowPage(a.page, a.oldCapacity, a.newCapacity)) {
        pages_.Free(a.id);
        return 0;
    }
    const TexturePages::Page* page = pages_.Find(a.page);
    glBindTexture(GL_TEXTURE_2D_ARRAY, pageTextures_[a.page]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    int layer = GLint(a.layer);
    // The picture straight from the caller's rows, then transparent margins right of it
    // and below it: the storage is never cleared as a whole.
    UploadRect(0, 0, layer, picture.width, picture.height, picture.argb, picture.pitch);
    UploadRect(picture.width, 0, layer, page->storedWidth - picture.width, picture.height, nullptr,
               0);
    UploadRect(0, picture.height, layer, page->storedWidth, page->storedHeight - picture.height,
               nullptr, 0);
    return a.id;
}

// Works like CreateTexture but with DXT blocks, and only when KeepsCompressed allows it. Picture
// sides must be multiples of 4, and the page's stored sides too, or the allocation is freed.
TextureId GlDevice::CreateCompressedTexture(int width, int height,
                                            const CompressedPicture& picture) {
    // Whole blocks only, in textures of at least one block a side.
    if (!context_ || !KeepsCompressed() || width < 4 || height < 4 || width > MaxTextureSize() ||
        height > MaxTextureSize() || picture.width <= 0 || picture.height <= 0 ||
        picture.width % 4 != 0 || picture.height % 4 != 0 || picture.width > width ||
        picture.height > height || !picture.blocks) {
        return 0;
    }
    TexturePages::Allocation a = pages_.Allocate(width, height, picture.width, picture.height,
                                                 TexturePages::Compressed(picture.kind));
    if (a.id == 0) {
        return 0;
    }
    const TexturePages::Page* page = pages_.Find(a.page);
    if (page->storedWidth % 4 != 0 || page->storedHeight % 4 != 0 ||
        (a.newCapacity != a.oldCapacity && !GrowPage(a.page, a.oldCapacity, a.newCapacity))) {
        pages_.Free(a.id);
        return 0;
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, pageTextures_[a.page]);
    int layer = GLint(a.layer);
    UploadBlocks(0, 0, layer, picture.width, picture.height, picture.kind, picture.blocks,
                 picture.pitch);
    // Margins are filled with transparent blocks, so the stored area outside the picture samples
    // as nothing.
    UploadBlocks(picture.width, 0, layer, page->storedWidth - picture.width, picture.height,
                 picture.kind, nullptr, 0);
    UploadBlocks(0, picture.height, layer, page->storedWidth, page->storedHeight - picture.height,
                 picture.kind, nullptr, 0);
    return a.id;
}

// Overwrites the top-left width x height texels of an ARGB texture's layer from tightly packed
// rows; compressed pages and sizes beyond the stored ones are ignored.
void GlDevice::UpdateTexture(TextureId texture, int width, int height, const uint32_t* argb) {
    const TexturePages::Page* page = pages_.Find(TexturePageOf(texture));
    if (!context_ || !page || page->format != TexturePages::kArgbTexels ||
        width > page->storedWidth || height > page->storedHeight) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, pageTextures_[TexturePageOf(texture)]);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(TextureLayerOf(texture)), width, height, 1,
                    GL_BGRA, GL_UNSIGNED_BYTE, argb);
}

// The page's GL texture is deleted only when Free returns true, which leaves pageTextures_ holding
// 0 so Draw skips batches on that page.
void GlDevice::DestroyTexture(TextureId texture) {
    if (!context_ || texture == 0) {
        return;
    }
    uint32_t page = TexturePageOf(texture);
    if (pages_.Free(texture) && page < pageTextures_.size() && pageTextures_[page]) {
        glDeleteTextures(1, &pageTextures_[page]);
        pageTextures_[page] = 0;
    }
}

// Clears only the target, with channels scaled from 0..255 to 0..1.
void GlDevice::Clear(Argb color) {
    if (!framebuffer_) {
        return;
    }
    glClearColor(color.R() / 255.0f, color.G() / 255.0f, color.B() / 255.0f, color.A() / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Fewer than 4 vertices make no quad, and a trailing partial quad is dropped by the division
// below.
void GlDevice::Draw(const DrawBatch& batch) {
    if (!framebuffer_ || !program_ || batch.vertices.size() < 4) {
        return;
    }
    GLuint texture = batch.page == 0                     ? whitePage_
                     : batch.page < pageTextures_.size() ? pageTextures_[batch.page]
                                                         : 0;
    if (texture == 0) {
        return;  // a released page: nothing to sample
    }
    // Opaque quads replace what is under them whether blended or not; unblended they cost
    // the software renderer half as much.
    bool blending = !batch.opaque || batch.blend != BlendMode::Normal;
    // GL state changes only when the wanted state differs from the cached one.
    if (blending != blending_) {
        if (blending) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        blending_ = blending;
    }
    if (batch.blend != currentBlend_) {
        if (batch.blend == BlendMode::Glow) {
            // Glow gives destination times (source colour plus source alpha), which brightens
            // where that sum exceeds 1.
            glBlendFunc(GL_DST_COLOR, GL_SRC_ALPHA);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        currentBlend_ = batch.blend;
    }
    // Texture coordinates span the texture's size; its layers may store less of it.
    const TexturePages::Page* page = pages_.Find(batch.page);
    // Without page data the scale is 1; the uniform is sent only when the scale changes.
    float uvScaleX = page ? float(page->width) / float(page->storedWidth) : 1.0f;
    float uvScaleY = page ? float(page->height) / float(page->storedHeight) : 1.0f;
    if (uvScaleX != uvScale_[0] || uvScaleY != uvScale_[1]) {
        glUniform2f(uvScaleUniform_, uvScaleX, uvScaleY);
        uvScale_[0] = uvScaleX;
        uvScale_[1] = uvScaleY;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glBindSampler(0, samplers_[batch.filter == TextureFilter::Linear ? 1 : 0]);
    size_t quads = batch.vertices.size() / 4;
    // The whole batch goes into the vertex buffer in one upload, replacing the previous batch's
    // data.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads * 4 * sizeof(SpriteVertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    // Each call draws up to 16384 quads with the same indices, and the base vertex shifts them;
    // 20000 quads make one call of 16384 at base 0 and one of 3616 at base 65536.
    for (size_t first = 0; first < quads; first += kMaxQuadsPerCall) {
        size_t count = std::min(quads - first, size_t(kMaxQuadsPerCall));
        glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr,
                                 GLint(first * 4));
    }
}

// Does nothing without a target. The window is cleared black and the target blitted into the
// letterbox rectangle, whose top-down edges become bottom-up as h minus each: with h = 600, top 60
// and bottom 540, rows 60 to 540 are filled. BindTarget afterwards restores the framebuffer and
// viewport for the next frame.
void GlDevice::Present() {
    if (!framebuffer_) {
        return;
    }
    int w = 0, h = 0;
    window_.DrawableSize(w, h);
    // The picture letterboxed into the window; the bars stay black. GL rows run bottom
    // to top, the letterbox's top to bottom.
    Letterbox box = window_.PictureRect(width_, height_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, width_, height_, box.picture.left, h - box.picture.bottom,
                      box.picture.right, h - box.picture.top, GL_COLOR_BUFFER_BIT,
                      box.smooth ? GL_LINEAR : GL_NEAREST);
    SDL_GL_SwapWindow(window_.Handle());
    BindTarget();
}

// Returns the target's pixels top row first, each with alpha forced to 0xFF; the result is empty
// without a target.
std::vector<uint32_t> GlDevice::ReadPixels() {
    std::vector<uint32_t> pixels;
    if (!framebuffer_) {
        return pixels;
    }
    pixels.resize(size_t(width_) * size_t(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; the target has no alpha of its own.
    for (int y = 0; y < height_ / 2; ++y) {
        // Swaps row y with its mirror row; the middle row of an odd height stays where it is.
        std::swap_ranges(pixels.begin() + long(y) * width_, pixels.begin() + long(y + 1) * width_,
                         pixels.begin() + long(height_ - 1 - y) * width_);
    }
    for (uint32_t& p : pixels) {
        p |= 0xFF000000u;
    }
    return pixels;
}

}  // namespace gemrake
