/*
 * Loads a bold sans font through FreeType from the first of a few fixed system paths and renders
 * single lines of text into images of white pixels whose alpha is the glyph coverage. Render gives
 * an empty image until Load has succeeded. Load and the destructor both go through Release, so
 * loading again at a new height first frees the old face and library. All FreeType state sits in
 * Impl behind the pointer, which keeps FreeType's headers out of the public header.
 */
#include "platform/system_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

namespace gemrake {

struct SystemFont::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelHeight = 0;
};

namespace {

constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};

}  // namespace

SystemFont::SystemFont() : impl_(std::make_unique<Impl>()) {}

SystemFont::~SystemFont() {
    Release();
}

bool SystemFont::Load(int pixelHeight) {
    // Releasing first keeps a second Load from leaking the previous face and library.
    Release();
    if (FT_Init_FreeType(&impl_->library) != 0) {
        impl_->library = nullptr;
        return false;
    }
    for (const char* file : kFontFiles) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec) &&
            FT_New_Face(impl_->library, file, 0, &impl_->face) == 0) {
            break;
        }
        // Clearing the handle after each miss means that a null face below says no path gave a
        // usable font.
        impl_->face = nullptr;
    }
    if (!impl_->face) {
        // This also frees the library initialised above, so a failed Load leaves nothing held.
        Release();
        return false;
    }
    FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixelHeight));
    impl_->pixelHeight = pixelHeight;
    return true;
}

bool SystemFont::IsLoaded() const {
    return impl_->face != nullptr;
}

void SystemFont::Release() {
    if (impl_->face) {
        FT_Done_Face(impl_->face);
        impl_->face = nullptr;
    }
    if (impl_->library) {
        FT_Done_FreeType(impl_->library);
        impl_->library = nullptr;
    }
}

TextImage SystemFont::Render(std::string_view text) const {
    TextImage image;
    FT_Face face = impl_->face;
    if (!face || text.empty()) {
        return image;
    }
    // Size metrics are 26.6 fixed point, so >> 6 gives whole pixels; one row is added to the line
    // height.
    int ascender = int(face->size->metrics.ascender >> 6);
    int height = int(face->size->metrics.height >> 6) + 1;
    int width = 0;
    // The first pass only measures, summing advances for the width. It skips characters that fail
    // to load, as the drawing pass does, so the two passes agree.
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) {
            width += int(face->glyph->advance.x >> 6);
        }
    }
    // The minimum of 1 keeps the image non-empty when no character loaded.
    image.width = std::max(width, 1);
    image.height = std::max(height, 1);
    image.argb.assign(size_t(image.width) * size_t(image.height), 0x00FFFFFFu);
    int penX = 0;
    for (unsigned char c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_Bitmap& bm = face->glyph->bitmap;
        int left = penX + face->glyph->bitmap_left;
        // bitmap_top is the height of the glyph's top above the baseline, so the baseline falls on
        // row `ascender`.
        int top = ascender - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row) {
            for (unsigned col = 0; col < bm.width; ++col) {
                int x = left + int(col), y = top + int(row);
                // Glyph pixels outside the image, such as those left of a first glyph with a
                // negative bitmap_left, are dropped.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
                    continue;
                }
                uint32_t a = bm.buffer[row * unsigned(bm.pitch) + col];
                uint32_t& p = image.argb[size_t(y) * size_t(image.width) + size_t(x)];
                // Where glyphs overlap, the larger coverage wins rather than the sum: 200 over 100
                // stays 200.
                p = std::max(p >> 24, a) << 24 | 0x00FFFFFFu;
            }
        }
        penX += int(face->glyph->advance.x >> 6);
    }
    return image;
}

}  // namespace gemrake
