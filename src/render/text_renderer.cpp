/*
 * Draws text on screen from a bitmap font: FontFace pairs a glyph sheet texture with BitmapFont
 * metrics and a code page for widening narrow text. LoadFont loads the sheet, then optional
 * metrics read through the loader's archive. DrawText and DrawFlipText walk the characters, look
 * up each one's cell, skip cells that name no part of the sheet, and place each glyph at the
 * centre of its advance through DrawAdvance and DrawGlyph. DrawFlipText also carries a
 * caller-owned FlipTextState across calls, remembering up to two strings and advancing a 0..1
 * progress that drives the flip animation.
 */
#include "render/text_renderer.h"

#include <algorithm>

namespace gemrake {

namespace {

// True only for cells that index the sheet: not the font's no-glyph marker and not any other
// negative number.
bool Drawable(int cell) {
    // A negative cell names no part of the sheet.
    return cell != BitmapFont::kNoGlyph && cell >= 0;
}

}  // namespace

int FontFace::LoadFont(TextureLoader& loader, std::string_view sheetPath,
                       std::string_view metricsPath) {
    int result = loader.LoadTexture(sheet_, sheetPath);
    if (metricsPath.empty()) {
        return result;
    }
    std::string why;
    // When this read fails, the text in why comes from the loose-file attempt, because the
    // archives are tried first.
    std::optional<std::vector<uint8_t>> bytes = loader.Archive().ReadResource(metricsPath, &why);
    if (!bytes) {
        loader.Log().Write("%.*s: font metrics cannot be read: %s\n", int(metricsPath.size()),
                           metricsPath.data(), why.c_str());
        return result;
    }
    std::string problem;
    std::optional<FontMetrics> metrics = ParseFontMetrics(*bytes, &problem);
    if (!metrics) {
        loader.Log().Write("%.*s: font metrics refused: %s\n", int(metricsPath.size()),
                           metricsPath.data(), problem.c_str());
        return result;
    }
    // Reached only after a successful parse. A glyph table cut short still parses, keeping its
    // whole glyphs, and the problem text is then not logged.
    glyphs_.SetMetrics(std::move(*metrics));
    return result;
}

void FontFace::Release(TextureLoader& loader) {
    loader.ReleaseTexture(sheet_);
}

// For example, with 30 entries a cell of 3 reads glyphs[3].advance directly. A cell of 40 scans
// for the first entry with the same character and gives 0 if there is none.
int FontFace::DrawAdvance(int cell, char16_t character) const {
    const std::vector<FontGlyph>& glyphs = glyphs_.Metrics().glyphs;
    if (cell >= 0 && size_t(cell) < glyphs.size()) {
        return glyphs[size_t(cell)].advance;
    }
    for (const FontGlyph& g : glyphs) {
        if (g.character == character) {
            return g.advance;
        }
    }
    return 0;
}

// The sprite is centred on (x, y) and cut from the sheet by the cell's rectangle. The given
// offsets replace the params' vertex offsets only when a pointer is passed.
void FontFace::DrawGlyph(SpriteRenderer& renderer, int cell, double x, double y, double scale,
                         bool linear, Argb colour, const std::array<float, 8>* offsets) const {
    SpriteDrawParams p;
    p.x = x;
    p.y = y;
    p.centred = true;
    p.colour = colour;
    p.sourceRect = glyphs_.CellRect(cell);
    p.scale = Vec2f{float(scale), float(scale)};
    p.linearFiltering = linear;
    if (offsets) {
        p.vertexOffsets = *offsets;
    }
    renderer.DrawTexture(sheet_, p);
}

void FontFace::DrawText(SpriteRenderer& renderer, std::u16string_view text, double x, double y,
                        double scale, bool linear, bool centred, Argb colour) const {
    if (centred) {
        // Moving left by half the measured width centres the line on x. MeasureText adds the
        // advance of every character the font lists.
        x -= MeasureText(scale, text) / 2;
    }
    int pen = 0;
    for (char16_t c : text) {
        int k = GlyphCell(c);
        if (!Drawable(k)) {
            continue;
        }
        // Whole-pixel half advances keep glyphs of odd width on the pixel grid.
        int a = DrawAdvance(k, c);
        // a / 2 is integer division. With advances 7 and 6 at scale 2, the first glyph is centred
        // at x + 2*(0+3) = x+6 and the second at x + 2*(7+3) = x+20.
        DrawGlyph(renderer, k, x + scale * (pen + a / 2), y, scale, linear, colour, nullptr);
        pen += a;
    }
}

void FontFace::DrawFlipText(SpriteRenderer& renderer, std::string_view narrow, double x, double y,
                            FlipTextState& state, double scale, bool linear, bool centred,
                            Argb colour) const {
    // The same code page as MeasureTextAnsi and DrawTextAnsi, so flip text widens to the same
    // characters.
    const std::u16string text = WidenAnsi(narrow, codePage_);
    if (centred) {
        x -= MeasureText(scale, text) / 2;
    }
    // The unscaled cell height sets how far the rolling and folding glyphs are shifted.
    const float cellHeight = float(CellHeight());
    // A position past the end of a remembered string has no glyph there.
    auto cellAt = [this](const std::u16string& s, size_t i) {
        return i < s.size() ? GlyphCell(s[i]) : BitmapFont::kNoGlyph;
    };
    int pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // While fewer than two strings are remembered, the glyph is drawn plainly, and each pass
        // through this branch appends the whole text to the history.
        if (state.history.size() < 2) {
            int k = GlyphCell(text[i]);
            if (Drawable(k)) {
                int a = DrawAdvance(k, text[i]);
                DrawGlyph(renderer, k, x + scale * (pen + a / 2), y, scale, linear, colour,
                          nullptr);
                pen += a;
            }
            state.history.push_back(text);
            continue;
        }
        // From here on, the glyphs come from the two remembered strings. The text passed in sets
        // only the loop length and the centring.
        const std::u16string& now = state.history.back();
        const std::u16string& before = state.history[state.history.size() - 2];
        int kNew = cellAt(now, i);
        int kOld = cellAt(before, i);
        // A position where the newest string has no glyph, including one past its end, is skipped,
        // and the old glyph there is not drawn either.
        if (!Drawable(kNew)) {
            continue;
        }
        int a = DrawAdvance(kNew, now[i]);
        double gx = x + scale * (pen + a / 2);
        // An unchanged cell is drawn without any offsets.
        if (kNew == kOld) {
            DrawGlyph(renderer, kNew, gx, y, scale, linear, colour, nullptr);
        } else {
            // Offsets are in the drawing space, where y grows upwards.
            float down = -float(1.0 - state.progress) * cellHeight;
            std::array<float, 8> rollIn{0, down, 0, down, 0, 0, 0, 0};
            DrawGlyph(renderer, kNew, gx, y, scale, linear, colour, &rollIn);
            if (Drawable(kOld)) {
                float up = float(state.progress) * cellHeight;
                std::array<float, 8> foldUp{0, 0, 0, 0, 0, up, 0, up};
                DrawGlyph(renderer, kOld, gx, y, scale, linear, colour, &foldUp);
            }
        }
        pen += a;
    }
    // With speed 0.1 and a GameStep of 1, ten calls bring progress to exactly 1 (min clamps it).
    // The next call drops the oldest string and resets progress to 0, leaving one string, so a
    // later call appends again.
    if (state.history.size() >= 2) {
        if (state.progress < 1.0) {
            state.progress =
                std::min(1.0, state.progress + renderer.Context().GameStep * state.speed);
        } else {
            state.history.erase(state.history.begin());
            state.progress = 0.0;
        }
    }
}

}  // namespace gemrake
