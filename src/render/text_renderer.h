#pragma once
// Text on the screen: a bitmap font's glyph sheet with its metrics, drawn glyph by glyph
// through the sprite renderer. Plain text is centred on a point or starts at it; the y
// given is the vertical centre of the line. Changing numbers (the score) can flip from
// the old to the new value character by character.

#include <string>
#include <string_view>
#include <vector>

#include "render/ansi_text.h"
#include "render/sprite_renderer.h"
#include "resources/bitmap_font.h"

namespace gemrake {

// One animated text field's flip state, owned by whoever draws the field.
struct FlipTextState {
    double speed = 0.0;                   // transition progress gained per tick of GameStep
    std::vector<std::u16string> history;  // the strings drawn lately, oldest first
    double progress = 0.0;                // 0..1: how far the newest string has flipped in
};

class FontFace {
  public:
    // Loads the glyph sheet, then (when `metricsPath` is not empty) the ".ufpt" metrics
    // from the archives or the loose file. Answers the sheet's load result. Metrics that
    // cannot be read or are malformed leave the font as it was (a new font then has no
    // glyphs: it measures 0 and draws nothing); the reason goes to the log.
    int LoadFont(TextureLoader& loader, std::string_view sheetPath, std::string_view metricsPath);
    // Takes metrics already read (tests, fonts sharing one description).
    void SetMetrics(const FontMetrics& metrics) { glyphs_.SetMetrics(metrics); }
    // Uses another picture for the same glyph layout (a font's other looks).
    void SetSheet(const Texture& sheet) { sheet_ = sheet; }
    void Release(TextureLoader& loader);

    // The ANSI code page narrow text is widened with.
    void SetCodePage(int codePage) { codePage_ = codePage; }
    int CodePage() const { return codePage_; }

    const BitmapFont& Glyphs() const { return glyphs_; }
    const Texture& Sheet() const { return sheet_; }
    int CellHeight() const { return glyphs_.Metrics().cellHeight; }
    int GlyphCell(char16_t character) const { return glyphs_.GlyphCell(character); }

    double MeasureText(double scale, std::u16string_view text) const {
        return glyphs_.MeasureText(scale, text);
    }
    double MeasureTextAnsi(double scale, std::string_view text) const {
        return MeasureText(scale, WidenAnsi(text, codePage_));
    }

    // Each glyph is centred in its own advance: glyph k of the text is drawn centred at
    // x + scale * (pen + advance / 2), pen counting the advances before it.
    void DrawText(SpriteRenderer& renderer, std::u16string_view text, double x, double y,
                  double scale, bool linear, bool centred, Argb colour) const;
    void DrawTextAnsi(SpriteRenderer& renderer, std::string_view text, double x, double y,
                      double scale, bool linear, bool centred, Argb colour) const {
        DrawText(renderer, WidenAnsi(text, codePage_), x, y, scale, linear, centred, colour);
    }

    // Draws the text with the characters that changed since the previous value flipping
    // over: the new glyph rolls down from the top of its cell while the old one folds up
    // into it. The state keeps the last two values drawn; a change starts showing at
    // most one transition late. Progress advances by GameStep x speed after each call.
    void DrawFlipText(SpriteRenderer& renderer, std::string_view text, double x, double y,
                      FlipTextState& state, double scale, bool linear, bool centred,
                      Argb colour) const;

    // Where each drawable glyph goes with whole-pixel centring (the floating messages).
    void LayoutGlyphs(std::u16string_view text, double x, double y, double scale, bool centred,
                      std::vector<PlacedGlyph>& out) const {
        glyphs_.LayoutGlyphs(text, x, y, scale, centred, out);
    }

  private:
    // The advance of a drawn glyph: fonts list their glyphs in cell order, so the entry
    // at the cell's position; a shorter list falls back to the character's own entry.
    int DrawAdvance(int cell, char16_t character) const;
    void DrawGlyph(SpriteRenderer& renderer, int cell, double x, double y, double scale,
                   bool linear, Argb colour, const std::array<float, 8>* offsets) const;

    Texture sheet_;
    BitmapFont glyphs_;
    int codePage_ = kDefaultCodePage;
};

}  // namespace gemrake
