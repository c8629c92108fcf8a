#pragma once
// Pictures and animation strips turned into device textures, and animation
// descriptions read from INI files.
//
// A `Texture` is one picture in a square power-of-two texture (transparent outside the
// picture); an `AnimationStrip` is a tall picture of frames cut into square pieces as
// wide as the strip; an `Animation` says how frames are laid out in the pieces and how
// fast they advance.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dds_reader.h"
#include "platform/game_context.h"
#include "platform/image.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/render_backend.h"
#include "platform/types.h"
#include "resources/archive.h"

namespace gemrake {

struct Texture {
    TextureId texture = 0;  // 0: none (draws as an untextured quad of this size)
    int width = 0;          // picture size (of the source rectangle when one was given)
    int height = 0;
    float uMax = 0.0f;  // width / texture side: texture coordinate of the right edge
    float vMax = 0.0f;  // height / texture side
    Rect rect;          // 0, 0, width, height
    // What the loader saw of the picture's pixels (pictures loaded from files and images):
    // the smallest rectangle holding every texel that is not fully transparent, and
    // whether every texel is fully opaque. The renderer draws less with them.
    bool coverageKnown = false;
    Rect visible;
    bool opaque = false;
};

struct AnimationStrip {
    std::vector<TextureId> pieces;  // piece k: rows k * pieceHeight .. of the strip picture
    int pieceWidth = 0;             // the strip's width
    int pieceHeight = 0;            // equal to pieceWidth
};

struct Animation {
    int NumFrames = 0;     // index of the last frame; a looping animation shows 0..NumFrames
    int FramesInLine = 0;  // frames per row inside a piece
    double Frame = 0.0;    // frame counter; its integer part is the frame shown
    int FrameWidth = 0;
    int FrameHeight = 0;
    double AnimSpeed = 0.0;  // frames per tick
};

// The smallest power of two that is at least 2 and not below `size`.
int TextureSide(int size);

// Where the current frame of an animation lies: the piece and the frame's rectangle in
// it. Nothing when the description cannot select a frame of this strip (a frame larger
// than a piece, no frames per line, a counter outside the strip's pieces).
struct AnimationFrame {
    int piece = 0;
    Rect source;
};
std::optional<AnimationFrame> SelectFrame(const AnimationStrip& strip, const Animation& animation);

// Advances the frame counter by `d` frames. A looping animation wraps by one period at
// most per call; otherwise the counter stops at the first or the last frame.
void AdvanceFrame(Animation& animation, double d, bool looping, bool forward);

class TextureLoader {
  public:
    TextureLoader(ResourceArchive& archive, LogFile& log, MessageBoxService& messages,
                  GameContext& ctx);
    virtual ~TextureLoader() = default;
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // Uses this device instead of the default one (logic tests, benchmarks).
    void SetBackend(RenderBackend* backend) {
        BeforeTextureChange();
        backendOverride_ = backend;
    }

    // 0, or kGenericFailure after showing "Can't load - <path>" (the record is then
    // unchanged). With a source rectangle only that part of the picture is loaded; parts
    // of the rectangle outside the picture stay transparent.
    int LoadTexture(Texture& texture, std::string_view path, const Rect* source = nullptr);
    // The same from a picture already in memory (generated pictures, text); `name` is
    // what messages and the log call it.
    int LoadTextureFromImage(Texture& texture, const Image& image, std::string_view name,
                             const Rect* source = nullptr);
    // 0, or kGenericFailure after showing "Can't load - <path>" (the strip is then
    // unchanged). The strip's pieces are replaced, not appended to.
    int LoadAnimationStrip(AnimationStrip& strip, std::string_view path);
    // Reads <prefix>_NumFrames, _FramesInLine, _Frame, _FrameWidth, _FrameHeight and
    // _AnimSpeed from the section of the INI file (a game path), stopping at the first
    // one that is missing or -1 (that field is left at -1): then shows
    // "<key> can't load from - <file>" and answers
    // kGenericFailure, with the values read before it kept.
    int LoadAnimation(Animation& animation, std::string_view section, std::string_view prefix,
                      std::string_view iniFile);

    // Releases the texture handles and empties the records.
    void ReleaseTexture(Texture& texture);
    void ReleaseAnimationStrip(AnimationStrip& strip);

    // While parking is on, a released texture or strip that was loaded from a file stays
    // on the device, parked, and loading the same file (with the same source rectangle)
    // takes it back instead of reading, decoding and sending it again: a level start
    // that releases and reloads the pictures it already had skips that work. Parked
    // pictures are taken back whether parking is still on or not; DropParked() destroys
    // those nobody took back.
    void SetParking(bool on) { parking_ = on; }
    void DropParked();

    // The picture's pixels from the archives or the loose file.
    ImageResult ReadPicture(std::string_view path);

    ResourceArchive& Archive() { return archive_; }
    GameContext& Context() { return ctx_; }
    LogFile& Log() { return log_; }

  protected:
    // The device textures are created on; null before the device exists.
    virtual RenderBackend* DefaultBackend() { return nullptr; }
    RenderBackend* Backend() { return backendOverride_ ? backendOverride_ : DefaultBackend(); }
    // Called before a texture is created or released (a renderer sends pending sprites
    // first, so no batch refers to a texture slot that changes under it).
    virtual void BeforeTextureChange() {}
    void ShowError(const std::string& text);

  private:
    // The last picture loaded with a source rectangle, kept for the next rectangle of the
    // same sheet when it is no larger than this.
    static constexpr size_t kKeptPictureTexels = 256 * 1024;
    struct KeptPicture {
        std::string path;
        Image image;
    };

    // The compressed paths: 0, or kNotCompressed when the picture must be decoded instead
    // (the device does not keep its compression, or the part asked for is not whole blocks).
    static constexpr int kNotCompressed = 1;
    int LoadCompressed(Texture& texture, const DxtBlocks& blocks, std::string_view path,
                       const Rect* source);
    int LoadCompressedStrip(AnimationStrip& strip, const DxtBlocks& blocks, std::string_view path);
    // The strip takes its square pieces; the first one remembers the file it came from.
    void AdoptStripPieces(AnimationStrip& strip, std::vector<TextureId> pieces, int side,
                          std::string_view path);

    void LoadFailed(std::string_view path, const std::string& reason);
    void LogLoaded(std::string_view path);
    // A new texture id names no file until LoadTexture or LoadAnimationStrip says which.
    void ForgetOrigin(TextureId id);

    // The file each texture or strip (by its first piece) was loaded from.
    struct Origin {
        std::string path;
        bool whole = true;  // no source rectangle
        Rect source;
        bool Same(std::string_view p, const Rect* s) const {
            return path == p && whole == !s &&
                   (!s || (source.left == s->left && source.top == s->top &&
                           source.right == s->right && source.bottom == s->bottom));
        }
    };

    ResourceArchive& archive_;
    LogFile& log_;
    MessageBoxService& messages_;
    GameContext& ctx_;
    RenderBackend* backendOverride_ = nullptr;
    std::optional<KeptPicture> kept_;
    bool parking_ = false;
    std::unordered_map<TextureId, Origin> textureOrigins_;
    std::unordered_map<TextureId, std::string> stripOrigins_;
    std::vector<std::pair<Origin, Texture>> parkedTextures_;
    std::vector<std::pair<std::string, AnimationStrip>> parkedStrips_;
};

}  // namespace gemrake
