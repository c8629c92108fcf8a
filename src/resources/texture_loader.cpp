/*
 * Loads pictures from the resource archive into device textures and animation strips, and releases
 * them. A block-compressed picture goes to the device as blocks when the wanted rectangle is made
 * of whole blocks; otherwise it is decoded to ARGB and uploaded into a square power-of-two
 * texture, with uMax and vMax marking the used part. The path and source rectangle of each loaded
 * texture are kept in textureOrigins_, and those of each strip in stripOrigins_ under its first
 * piece. While parking_ is set, releases park recorded textures instead of destroying them, a
 * later load of the same origin takes them back, and DropParked destroys what is left. A picture
 * decoded for a source rectangle is kept so the next cut from the same path skips reading and
 * decoding.
 */
#include "resources/texture_loader.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dds_reader.h"
#include "platform/ini_file.h"

namespace gemrake {

namespace {

// Fills the texture's coverage from the picture it was made of.
void MeasureCoverage(Texture& texture, const TexturePicture& picture) {
    // Fields are left, top, right, bottom. The rectangle starts inverted so that the first visible
    // texel sets every edge, and min and max then only grow it.
    Rect visible{picture.width, picture.height, 0, 0};
    // Opaque also needs the picture to span the texture's whole width and height.
    bool opaque = picture.width == texture.width && picture.height == texture.height;
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* row = picture.argb + size_t(y) * size_t(picture.pitch);
        int first = -1, last = -1;
        for (int x = 0; x < picture.width; ++x) {
            uint32_t alpha = row[x] >> 24;
            opaque = opaque && alpha == 0xFF;
            if (alpha != 0) {
                last = x;
                if (first < 0) {
                    first = x;
                }
            }
        }
        if (first >= 0) {
            visible.left = std::min(visible.left, first);
            visible.right = std::max(visible.right, last + 1);
            visible.top = std::min(visible.top, y);
            // Rows are scanned top to bottom, so the last row with a visible texel is the bottom,
            // and no max is needed.
            visible.bottom = y + 1;
        }
    }
    // With no visible texel, right stays 0 and left is at least 0, so the rectangle is set to
    // empty.
    if (visible.right <= visible.left) {
        visible = {};  // nothing visible at all
    }
    texture.coverageKnown = true;
    texture.visible = visible;
    // An empty picture loops over no texels and would stay opaque, so size is checked too.
    texture.opaque = opaque && picture.width > 0 && picture.height > 0;
}

// The same from the blocks of a compressed picture, the rectangle `r` of it (whole blocks).
void MeasureCoverage(Texture& texture, const DxtBlocks& blocks, const Rect& r) {
    Rect visible{r.Width(), r.Height(), 0, 0};
    bool opaque = r.Width() == texture.width && r.Height() == texture.height;
    // Only whole blocks inside r are decoded; callers check this with WholeBlocks first. The
    // coordinates stored are relative to r.
    for (int by = r.top / 4; by < r.bottom / 4; ++by) {
        for (int bx = r.left / 4; bx < r.right / 4; ++bx) {
            uint32_t pixels[16];
            DecodeDxtBlock(blocks.Block(bx, by), blocks.kind, pixels);
            for (int i = 0; i < 16; ++i) {
                uint32_t alpha = pixels[i] >> 24;
                opaque = opaque && alpha == 0xFF;
                if (alpha != 0) {
                    // Texel i sits at column i % 4 and row i / 4 of its block: block bx 2 with i 5
                    // is picture column 9 and one row below the block's top.
                    int x = bx * 4 + i % 4 - r.left, y = by * 4 + i / 4 - r.top;
                    visible.left = std::min(visible.left, x);
                    visible.right = std::max(visible.right, x + 1);
                    visible.top = std::min(visible.top, y);
                    // Blocks of one block row are visited left to right, so the bottom needs max
                    // here, unlike the row scan above.
                    visible.bottom = std::max(visible.bottom, y + 1);
                }
            }
        }
    }
    if (visible.right <= visible.left) {
        visible = {};
    }
    texture.coverageKnown = true;
    texture.visible = visible;
    texture.opaque = opaque && r.Width() > 0 && r.Height() > 0;
}

// Whether the rectangle of the picture is made of whole blocks of it.
bool WholeBlocks(const DxtBlocks& blocks, const Rect& r) {
    // True only for a non-empty rectangle inside the picture whose edges all lie on multiples of
    // 4.
    return r.left >= 0 && r.top >= 0 && r.right <= blocks.width && r.bottom <= blocks.height &&
           r.left % 4 == 0 && r.top % 4 == 0 && r.right % 4 == 0 && r.bottom % 4 == 0 &&
           r.Width() > 0 && r.Height() > 0;
}

}  // namespace

int TextureSide(int size) {
    // The smallest power of two that is at least size and at least 2, capped at 2^30: 300 gives
    // 512, 512 stays 512, 1 gives 2.
    int side = 2;
    while (side < size && side < (1 << 30)) {
        side *= 2;
    }
    return side;
}

std::optional<AnimationFrame> SelectFrame(const AnimationStrip& strip, const Animation& a) {
    // Zero or negative sizes would divide by zero below.
    if (a.FrameWidth <= 0 || a.FrameHeight <= 0 || a.FramesInLine <= 0) {
        return std::nullopt;
    }
    // Frames per piece: a 256 by 256 piece with 64 by 128 frames holds 4 × 2 = 8.
    int perPiece = (strip.pieceWidth / a.FrameWidth) * (strip.pieceHeight / a.FrameHeight);
    // The negated test also rejects NaN; a frame at or past the last frame of the last piece gives
    // nothing.
    if (perPiece <= 0 || !(a.Frame >= 0.0) || a.Frame >= double(strip.pieces.size()) * perPiece) {
        return std::nullopt;
    }
    // Frame 13.7 with 8 per piece and FramesInLine 4: piece 1, f 5, column 1, row 1, so the source
    // is {64, 128, 128, 256} for 64 by 128 frames.
    int piece = int(a.Frame / perPiece);
    int f = int(a.Frame - double(perPiece) * piece);
    int column = f % a.FramesInLine;
    int row = f / a.FramesInLine;
    AnimationFrame frame;
    frame.piece = piece;
    frame.source = {a.FrameWidth * column, a.FrameHeight * row, a.FrameWidth * (column + 1),
                    a.FrameHeight * (row + 1)};
    return frame;
}

void AdvanceFrame(Animation& a, double d, bool looping, bool forward) {
    // Frames run from 0 to NumFrames, so a loop lasts NumFrames + 1: with NumFrames 9, frame 9.5
    // plus 1 becomes 0.5. A loop wraps by one period per call, while a non-looping animation stops
    // at NumFrames going forward and at 0 going back.
    double period = a.NumFrames + 1;
    if (forward) {
        a.Frame += d;
        if (looping) {
            if (a.Frame >= period) {
                a.Frame -= period;
            }
        } else if (a.Frame > a.NumFrames) {
            a.Frame = a.NumFrames;
        }
    } else {
        a.Frame -= d;
        if (a.Frame < 0.0) {
            a.Frame = looping ? a.Frame + period : 0.0;
        }
    }
}

TextureLoader::TextureLoader(ResourceArchive& archive, LogFile& log, MessageBoxService& messages,
                             GameContext& ctx)
    : archive_(archive), log_(log), messages_(messages), ctx_(ctx) {}

void TextureLoader::ShowError(const std::string& text) {
    messages_.Show(kWindowTitle, text);
}

// The log line gets the reason and the message box only the path.
void TextureLoader::LoadFailed(std::string_view path, const std::string& reason) {
    std::string text = "Can't load - " + std::string(path);
    log_.Write("%s (%s)\n", text.c_str(), reason.c_str());
    ShowError(text);
}

// Reads and decodes without touching the device; a read failure comes back as a failed result
// carrying the archive's reason.
ImageResult TextureLoader::ReadPicture(std::string_view path) {
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = archive_.ReadResource(path, &why);
    if (!bytes) {
        return ImageResult::Fail(why);
    }
    return DecodeImage(*bytes);
}

// Returns kNotCompressed without any message when there is no device, the rectangle is not whole
// blocks, or the device refuses, so the caller decodes the picture instead.
int TextureLoader::LoadCompressed(Texture& texture, const DxtBlocks& blocks, std::string_view path,
                                  const Rect* source) {
    Rect r = source ? *source : Rect{0, 0, blocks.width, blocks.height};
    RenderBackend* backend = Backend();
    if (!backend || !WholeBlocks(blocks, r)) {
        return kNotCompressed;
    }
    int side = TextureSide(std::max(r.Width(), r.Height()));
    // The data starts at the block holding r's top-left corner, and the row stride stays that of
    // the whole picture.
    CompressedPicture picture{blocks.kind, blocks.Block(r.left / 4, r.top / 4), r.Width(),
                              r.Height(), blocks.BlocksPerRow()};
    // Called ahead of creating the texture, as before the other device texture changes in this
    // file.
    BeforeTextureChange();
    TextureId id = backend->CreateCompressedTexture(side, side, picture);
    if (id == 0) {
        return kNotCompressed;
    }
    // Clears anything recorded under this id, so an origin attaches only when the caller records
    // this load.
    ForgetOrigin(id);
    texture.texture = id;
    texture.width = r.Width();
    texture.height = r.Height();
    // The share of the texture the picture uses: 300 by 200 in a 512 side gives about 0.586 and
    // 0.391.
    texture.uMax = float(r.Width()) / float(side);
    texture.vMax = float(r.Height()) / float(side);
    texture.rect = {0, 0, r.Width(), r.Height()};
    MeasureCoverage(texture, blocks, r);
    LogLoaded(path);
    return 0;
}

void TextureLoader::LogLoaded(std::string_view path) {
    if (ctx_.LoadingLog != 0) {
        log_.Write("%.*s Loaded   OK\n", int(path.size()), path.data());
    }
}

void TextureLoader::ForgetOrigin(TextureId id) {
    // An id is removed from both maps, because texture and strip origins are kept separately.
    textureOrigins_.erase(id);
    stripOrigins_.erase(id);
}

void TextureLoader::DropParked() {
    // With nothing parked there is no device change to announce.
    if (parkedTextures_.empty() && parkedStrips_.empty()) {
        return;
    }
    BeforeTextureChange();
    RenderBackend* backend = Backend();
    for (auto& [origin, texture] : parkedTextures_) {
        ForgetOrigin(texture.texture);
        if (backend) {
            backend->DestroyTexture(texture.texture);
        }
    }
    for (auto& [path, strip] : parkedStrips_) {
        for (TextureId id : strip.pieces) {
            ForgetOrigin(id);
            // Id 0 is never destroyed.
            if (backend && id != 0) {
                backend->DestroyTexture(id);
            }
        }
    }
    parkedTextures_.clear();
    parkedStrips_.clear();
}

int TextureLoader::LoadTexture(Texture& texture, std::string_view path, const Rect* source) {
    for (auto parked = parkedTextures_.begin(); parked != parkedTextures_.end(); ++parked) {
        // A parked texture is taken back only for the same path and source; its origin returns to
        // textureOrigins_ so it can be parked again.
        if (parked->first.Same(path, source)) {
            textureOrigins_[parked->second.texture] = std::move(parked->first);
            texture = parked->second;
            parkedTextures_.erase(parked);
            LogLoaded(path);
            return 0;
        }
    }
    // A sheet cut into several textures (one source rectangle each, one call after the
    // other) is read and decoded once.
    if (source && kept_ && kept_->path == path) {
        return LoadTextureFromImage(texture, kept_->image, path, source);
    }
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = archive_.ReadResource(path, &why);
    if (!bytes) {
        LoadFailed(path, why);
        return kGenericFailure;
    }
    // Block-compressed pictures go to the device as they are when it keeps them so.
    if (std::optional<DxtBlocks> blocks = FindDxtBlocks(*bytes)) {
        // Compressed upload failing falls through to decoding the same bytes.
        if (LoadCompressed(texture, *blocks, path, source) == 0) {
            textureOrigins_[texture.texture] =
                Origin{std::string(path), source == nullptr, source ? *source : Rect{}};
            return 0;
        }
    }
    // The previous kept picture is dropped before decoding, so at most one decoded sheet is held
    // at a time.
    kept_.reset();
    ImageResult picture = DecodeImage(*bytes);
    // The file bytes are released once decoded, before the upload.
    bytes.reset();
    if (!picture) {
        LoadFailed(path, picture.error);
        return kGenericFailure;
    }
    int result = LoadTextureFromImage(texture, *picture.image, path, source);
    if (result == 0) {
        textureOrigins_[texture.texture] =
            Origin{std::string(path), source == nullptr, source ? *source : Rect{}};
    }
    // Kept only for a load with a source rectangle and a picture of at most kKeptPictureTexels
    // texels, whether or not the upload succeeded; the image is moved, and picture is not used
    // after.
    if (source && picture.image->argb.size() <= kKeptPictureTexels) {
        kept_ = KeptPicture{std::string(path), std::move(*picture.image)};
    }
    return result;
}

int TextureLoader::LoadTextureFromImage(Texture& texture, const Image& image, std::string_view path,
                                        const Rect* source) {
    // Without a source the whole picture is used.
    Rect copy = source ? *source : Rect{0, 0, image.width, image.height};
    int width = copy.Width();
    int height = copy.Height();
    if (width <= 0 || height <= 0) {
        LoadFailed(path, "empty source rectangle");
        return kGenericFailure;
    }
    int side = TextureSide(std::max(width, height));
    RenderBackend* backend = Backend();
    // The picture's square side, not its area, is checked against kMaxImageSide; the message names
    // whichever of the two checks failed.
    if (!backend || side > kMaxImageSide) {
        LoadFailed(path, backend ? "picture too large" : "no graphics device");
        return kGenericFailure;
    }
    // The picture sits in the texture's top-left corner, transparent black around it. The
    // device takes the rows straight from the decoded picture; only a rectangle reaching
    // past the picture needs a copy with transparent parts.
    TexturePicture picture{nullptr, width, height, width};
    std::vector<uint32_t> cut;
    // A rectangle inside the picture points straight into the decoded rows with the picture's
    // pitch. Otherwise a zeroed copy is filled with the overlapping part: for an image 100 wide
    // and a rectangle from x -10 to 90, columns 0 to 89 land at columns 10 to 99 of the copy.
    if (copy.left >= 0 && copy.top >= 0 && copy.right <= image.width &&
        copy.bottom <= image.height) {
        picture.argb = &image.argb[size_t(copy.top) * size_t(image.width) + size_t(copy.left)];
        picture.pitch = image.width;
    } else {
        cut.assign(size_t(width) * size_t(height), 0u);
        for (int y = std::max(copy.top, 0); y < std::min(copy.bottom, image.height); ++y) {
            int x0 = std::max(copy.left, 0), x1 = std::min(copy.right, image.width);
            if (x0 < x1) {
                std::copy(&image.argb[size_t(y) * size_t(image.width) + size_t(x0)],
                          &image.argb[size_t(y) * size_t(image.width) + size_t(x1)],
                          &cut[size_t(y - copy.top) * size_t(width) + size_t(x0 - copy.left)]);
            }
        }
        picture.argb = cut.data();
    }
    BeforeTextureChange();
    TextureId id = backend->CreateTexture(side, side, picture);
    if (id == 0) {
        LoadFailed(path, "the device refused the texture");
        return kGenericFailure;
    }
    ForgetOrigin(id);
    texture.texture = id;
    texture.width = width;
    texture.height = height;
    texture.uMax = float(width) / float(side);
    texture.vMax = float(height) / float(side);
    texture.rect = {0, 0, width, height};
    // Coverage is measured on the rectangle only, not on the padded texture.
    MeasureCoverage(texture, picture);
    LogLoaded(path);
    return 0;
}

int TextureLoader::LoadAnimationStrip(AnimationStrip& strip, std::string_view path) {
    for (auto parked = parkedStrips_.begin(); parked != parkedStrips_.end(); ++parked) {
        if (parked->first == path) {
            // Parked strips are matched on path alone.
            stripOrigins_[parked->second.pieces.front()] = std::move(parked->first);
            strip = std::move(parked->second);
            parkedStrips_.erase(parked);
            LogLoaded(path);
            return 0;
        }
    }
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = archive_.ReadResource(path, &why);
    if (!bytes) {
        LoadFailed(path, why);
        return kGenericFailure;
    }
    RenderBackend* backend = Backend();
    if (!backend) {
        LoadFailed(path, "no graphics device");
        return kGenericFailure;
    }
    // If the compressed upload fails, the picture is decoded instead.
    if (std::optional<DxtBlocks> blocks = FindDxtBlocks(*bytes)) {
        if (LoadCompressedStrip(strip, *blocks, path) == 0) {
            return 0;
        }
    }
    ImageResult picture = DecodeImage(*bytes);
    bytes.reset();
    if (!picture) {
        LoadFailed(path, picture.error);
        return kGenericFailure;
    }
    const Image& image = *picture.image;
    int side = image.width;
    // The picture is cut into square pieces as wide as it is, stacked downward, rounding up: 64
    // wide by 200 high gives 4 pieces, the last with 8 rows.
    int count = (image.height + side - 1) / side;
    std::vector<TextureId> pieces;
    BeforeTextureChange();
    for (int k = 0; k < count; ++k) {
        int top = k * side;
        int rows = std::min(side, image.height - top);
        TexturePicture piece{&image.argb[size_t(top) * size_t(side)], side, rows, side};
        TextureId id = backend->CreateTexture(side, side, piece);
        if (id == 0) {
            // Pieces already made are destroyed, so a refused piece leaves no textures behind.
            for (TextureId made : pieces) {
                backend->DestroyTexture(made);
            }
            LoadFailed(path, "the device refused the texture");
            return kGenericFailure;
        }
        ForgetOrigin(id);
        pieces.push_back(id);
    }
    AdoptStripPieces(strip, std::move(pieces), side, path);
    return 0;
}

void TextureLoader::AdoptStripPieces(AnimationStrip& strip, std::vector<TextureId> pieces,
                                     int side, std::string_view path) {
    strip.pieces = std::move(pieces);
    strip.pieceWidth = side;
    strip.pieceHeight = side;
    if (!strip.pieces.empty()) {
        // A strip's origin is kept under its first piece, which is where ReleaseAnimationStrip
        // looks for it.
        stripOrigins_[strip.pieces.front()] = std::string(path);
    }
    LogLoaded(path);
}

int TextureLoader::LoadCompressedStrip(AnimationStrip& strip, const DxtBlocks& blocks,
                                       std::string_view path) {
    RenderBackend* backend = Backend();
    int side = blocks.width;
    // Width and height must be multiples of 4 so each piece starts on a block row, making top / 4
    // exact.
    if (!backend || side % 4 != 0 || blocks.height % 4 != 0) {
        return kNotCompressed;
    }
    int count = (blocks.height + side - 1) / side;
    std::vector<TextureId> pieces;
    BeforeTextureChange();
    for (int k = 0; k < count; ++k) {
        int top = k * side;
        int rows = std::min(side, blocks.height - top);
        CompressedPicture piece{blocks.kind, blocks.Block(0, top / 4), side, rows,
                                blocks.BlocksPerRow()};
        TextureId id = backend->CreateCompressedTexture(side, side, piece);
        if (id == 0) {
            for (TextureId made : pieces) {
                backend->DestroyTexture(made);
            }
            // A refusal here reports nothing, since the caller falls back to decoding.
            return kNotCompressed;
        }
        ForgetOrigin(id);
        pieces.push_back(id);
    }
    AdoptStripPieces(strip, std::move(pieces), side, path);
    return 0;
}

int TextureLoader::LoadAnimation(Animation& animation, std::string_view section,
                                 std::string_view prefix, std::string_view iniFile) {
    std::filesystem::path file = archive_.Install().Resolve(iniFile);
    std::string failed;
    // Keys are prefix plus suffix, so prefix "Hero" reads "Hero_NumFrames" and so on from the
    // section.
    auto key = [&](const char* suffix) { return std::string(prefix) + suffix; };
    auto readInt = [&](const char* suffix, int& out) {
        if (!failed.empty()) {
            return;
        }
        // -1 is the default that marks a missing key, so a stored -1 counts as missing as well.
        out = IniReadBoundedInt(file, section, key(suffix), -1);
        if (out == -1) {
            failed = key(suffix);
        }
    };
    auto readDouble = [&](const char* suffix, double& out) {
        if (!failed.empty()) {
            return;
        }
        out = IniReadReal(file, section, key(suffix), "-1");
        if (out == -1.0) {
            failed = key(suffix);
        }
    };
    // The first missing key stops the later reads: fields before it take their new values, and
    // those after it keep their old ones.
    readInt("_NumFrames", animation.NumFrames);
    readInt("_FramesInLine", animation.FramesInLine);
    readDouble("_Frame", animation.Frame);
    readInt("_FrameWidth", animation.FrameWidth);
    readInt("_FrameHeight", animation.FrameHeight);
    readDouble("_AnimSpeed", animation.AnimSpeed);
    if (failed.empty()) {
        return 0;
    }
    ShowError(failed + " can't load from - " + std::string(iniFile));
    return kGenericFailure;
}

void TextureLoader::ReleaseTexture(Texture& texture) {
    auto origin = textureOrigins_.find(texture.texture);
    // Parks only while parking_ is set and the texture has a recorded origin. In both branches the
    // Texture is reset, so releasing it again finds id 0 and destroys nothing.
    if (parking_ && texture.texture != 0 && origin != textureOrigins_.end()) {
        parkedTextures_.emplace_back(std::move(origin->second), texture);
        textureOrigins_.erase(origin);
        texture = Texture{};
        return;
    }
    BeforeTextureChange();
    if (texture.texture != 0 && Backend()) {
        ForgetOrigin(texture.texture);
        Backend()->DestroyTexture(texture.texture);
    }
    texture = Texture{};
}

void TextureLoader::ReleaseAnimationStrip(AnimationStrip& strip) {
    // An empty strip has no first piece, so it is never parked.
    auto origin = strip.pieces.empty() ? stripOrigins_.end() : stripOrigins_.find(strip.pieces[0]);
    if (parking_ && origin != stripOrigins_.end()) {
        parkedStrips_.emplace_back(std::move(origin->second), std::move(strip));
        stripOrigins_.erase(origin);
        strip = AnimationStrip{};
        return;
    }
    BeforeTextureChange();
    // Without a device no piece is destroyed, but the strip is still cleared.
    if (RenderBackend* backend = Backend()) {
        for (TextureId id : strip.pieces) {
            if (id != 0) {
                ForgetOrigin(id);
                backend->DestroyTexture(id);
            }
        }
    }
    strip = AnimationStrip{};
}

}  // namespace gemrake
