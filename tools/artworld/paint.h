#pragma once
// Drawing helpers shared by the world-art generators: colours, a seeded random
// source, a cairo canvas that hands back straight-alpha pictures, and the few
// shapes every family of pictures uses (outlined blobs, stars, glows).

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gemrake::artworld {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// 0xRRGGBB as written in the palettes.
constexpr Rgb Hex(uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) {
    return Mix(c, {1, 1, 1}, t);
}
inline Rgb Darker(Rgb c, double t) {
    return Mix(c, {0, 0, 0}, t);
}
// Pulls the colour toward its own grey by t (0 keeps it, 1 makes it grey).
Rgb Desaturate(Rgb c, double t);

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Deterministic random numbers: every generator seeds its own, so pictures come out
// the same on every run and do not depend on the order in which others are drawn.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next();
    // Uniform in [lo, hi).
    double Real(double lo, double hi);
    // Uniform in [lo, hi].
    int Int(int lo, int hi);

  private:
    uint32_t state_;
};

// A picture in the game's pixel order: 0xAARRGGBB words, straight (not
// premultiplied) alpha, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // The rectangle (x, y, w, h) as a picture of its own.
    Picture Crop(int x, int y, int w, int h) const;
    // Copies `src` with its top-left at (x, y), replacing the pixels (no blending).
    void Paste(const Picture& src, int x, int y);
    bool Opaque() const;
};

// A cairo image surface with its context. Draw with cr(), then take the result.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Picture ToPicture() const;
    // Draws a picture (straight alpha) with its top-left at (x, y), alpha-blended.
    void Blit(const Picture& p, double x, double y, double alpha = 1.0) const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A cairo surface holding `p`, for use as a source; the caller destroys it.
cairo_surface_t* SurfaceFromPicture(const Picture& p);

// Path helpers.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A rectangle whose corners are rounded only where `round` says (tl, tr, br, bl).
void RectCorners(cairo_t* cr, double x0, double y0, double x1, double y1, double r, bool tl,
                 bool tr, bool br, bool bl);
// A star of `points` tips between the radii, first tip straight up (rotated by `angle`).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double angle = 0);
// An irregular closed blob around (cx, cy), for rocks, leaves of bushes and crumbs.
void BlobPath(cairo_t* cr, double cx, double cy, double rx, double ry, int corners, Rng& rng,
              double jitter = 0.25);

// Fills the current path with `fill` and strokes it with `outline` (width `w`); keeps nothing.
void FillOutline(cairo_t* cr, Rgb fill, Rgb outline, double w, double alpha = 1.0);
// A soft radial glow: `colour` at the centre fading to transparent at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb colour, double alpha, double core = 0.0);
// A vertical gradient fill of the current path.
void FillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);

// Text with the DejaVu Sans Bold face (the toy API; enough for labels painted into
// panels). Draws centred on (cx, baseline y) and returns the width.
double Label(cairo_t* cr, const std::string& text, double cx, double y, double size, Rgb fill,
             Rgb outline, double outlineWidth);

}  // namespace gemrake::artworld
