/*
 * Implements the shared drawing helpers: colour arithmetic, a seeded xorshift random source,
 * straight-alpha pictures, and a cairo canvas that converts between cairo's premultiplied ARGB32
 * words and straight alpha on the way in (SurfaceFromPicture, Blit) and out (ToPicture). The path
 * helpers only add sub-paths to the context; FillOutline, Glow and FillVertical paint and consume
 * the current path, so a caller builds one path and fills it before building the next.
 */
#include "artworld/paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gemrake::artworld {

// Linear per channel: t of 0 gives a, 1 gives b; t outside 0 to 1 is not clamped.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Desaturate(Rgb c, double t) {
    double grey = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return Mix(c, {grey, grey, grey}, t);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

uint32_t Rng::Next() {
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Next() divided by 2^32 lies in [0, 1), so hi itself is never returned.
double Rng::Real(double lo, double hi) {
    return lo + (hi - lo) * (Next() / 4294967296.0);
}

// Int(1, 6) takes Next() % 6 and adds 1, giving 1 to 6.
int Rng::Int(int lo, int hi) {
    return lo + int(Next() % uint32_t(hi - lo + 1));
}

// Pixels of the rectangle that fall outside this picture stay 0, fully transparent, so cropping
// past an edge pads rather than fails.
Picture Picture::Crop(int x, int y, int w, int h) const {
    Picture out(w, h);
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            int sx = x + col, sy = y + row;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height) {
                out.pixels[size_t(row) * w + col] = At(sx, sy);
            }
        }
    }
    return out;
}

void Picture::Paste(const Picture& src, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        for (int col = 0; col < src.width; ++col) {
            int dx = x + col, dy = y + row;
            if (dx >= 0 && dy >= 0 && dx < width && dy < height) {
                pixels[size_t(dy) * width + dx] = src.At(col, row);
            }
        }
    }
}

bool Picture::Opaque() const {
    return std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a drawing surface");
    }
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Picture Canvas::ToPicture() const {
    cairo_surface_flush(surface_);
    Picture out(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width_; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0) {
                out.pixels[size_t(y) * width_ + x] = 0;
                continue;
            }
            // Un-premultiplies with rounding: alpha 128 and a stored 64 give (64 * 255 + 64) / 128
            // = 128; the clamp keeps a channel above its alpha within 255.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            uint32_t r = un((p >> 16) & 0xFF), g = un((p >> 8) & 0xFF), b = un(p & 0xFF);
            out.pixels[size_t(y) * width_ + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

cairo_surface_t* SurfaceFromPicture(const Picture& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    // Flushing before and marking dirty after writing the raw words is cairo's rule for touching
    // image data directly.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = p.At(x, y);
            uint32_t a = v >> 24;
            // Premultiplies with rounding: 255 at alpha 128 gives (255 * 128 + 127) / 255 = 128,
            // which ToPicture turns back into 255.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((v >> 16) & 0xFF) << 16) | (pre((v >> 8) & 0xFF) << 8) |
                     pre(v & 0xFF);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void Canvas::Blit(const Picture& p, double x, double y, double alpha) const {
    cairo_surface_t* s = SurfaceFromPicture(p);
    cairo_save(cr_);
    // The context's source holds its own reference to the surface, so it can be destroyed after
    // the paint; save and restore put the previous source back.
    cairo_set_source_surface(cr_, s, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    cairo_surface_destroy(s);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    RectCorners(cr, x, y, x + w, y + h, r, true, true, true, true);
}

void RectCorners(cairo_t* cr, double x0, double y0, double x1, double y1, double r, bool tl,
                 bool tr, bool br, bool bl) {
    const double pi = M_PI;
    cairo_new_sub_path(cr);
    // Corners are visited clockwise from the top-left; each arc joins the previous point with a
    // straight edge, and a square corner is just a point on the outline.
    if (tl) {
        cairo_arc(cr, x0 + r, y0 + r, r, pi, 1.5 * pi);
    } else {
        cairo_move_to(cr, x0, y0);
    }
    if (tr) {
        cairo_arc(cr, x1 - r, y0 + r, r, 1.5 * pi, 2 * pi);
    } else {
        cairo_line_to(cr, x1, y0);
    }
    if (br) {
        cairo_arc(cr, x1 - r, y1 - r, r, 0, 0.5 * pi);
    } else {
        cairo_line_to(cr, x1, y1);
    }
    if (bl) {
        cairo_arc(cr, x0 + r, y1 - r, r, 0.5 * pi, pi);
    } else {
        cairo_line_to(cr, x0, y1);
    }
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double angle) {
    cairo_new_sub_path(cr);
    // The 2 * points vertices alternate outer and inner radii, pi / points apart, and the - pi / 2
    // puts vertex 0 straight up in cairo's downward y; 4 points gives 8 vertices 45 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = angle - M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void BlobPath(cairo_t* cr, double cx, double cy, double rx, double ry, int corners, Rng& rng,
              double jitter) {
    std::vector<std::pair<double, double>> pts;
    // Takes 1 + corners values from rng, so later draws from the same rng depend on how many
    // corners were asked for.
    double start = rng.Real(0, 2 * M_PI);
    for (int i = 0; i < corners; ++i) {
        double a = start + i * 2 * M_PI / corners;
        double k = 1.0 + rng.Real(-jitter, jitter);
        pts.push_back({cx + rx * k * std::cos(a), cy + ry * k * std::sin(a)});
    }
    // A closed curve through the midpoints, with the corners as control points.
    cairo_new_sub_path(cr);
    size_t n = pts.size();
    auto mid = [&](size_t i) {
        auto a = pts[i % n], b = pts[(i + 1) % n];
        return std::pair<double, double>{(a.first + b.first) / 2, (a.second + b.second) / 2};
    };
    auto m0 = mid(0);
    cairo_move_to(cr, m0.first, m0.second);
    // Runs to i = n so the last curve ends at mid(n), which equals mid(0); the outline passes
    // through the midpoints and only bends toward the corners.
    for (size_t i = 1; i <= n; ++i) {
        auto c = pts[i % n];
        auto m = mid(i);
        cairo_curve_to(cr, c.first, c.second, c.first, c.second, m.first, m.second);
    }
    cairo_close_path(cr);
}

void FillOutline(cairo_t* cr, Rgb fill, Rgb outline, double w, double alpha) {
    SetColour(cr, fill, alpha);
    // fill_preserve keeps the path for the stroke, which then clears it; the line width and join
    // stay set on the context afterwards.
    cairo_fill_preserve(cr);
    SetColour(cr, outline, alpha);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb colour, double alpha, double core) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, alpha);
    if (core > 0) {
        cairo_pattern_add_color_stop_rgba(p, core, colour.r, colour.g, colour.b, alpha);
    }
    // The shoulder sits 45 percent of the way from the core to the rim at 35 percent alpha: with
    // core 0.3 it falls at 0.615 of r, with core 0 at 0.45.
    cairo_pattern_add_color_stop_rgba(p, core + (1 - core) * 0.45, colour.r, colour.g, colour.b,
                                      alpha * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void FillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha) {
    // The gradient runs down the y axis in user space; above y0 and below y1 the end colours
    // continue, as cairo pads gradients by default.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

double Label(cairo_t* cr, const std::string& text, double cx, double y, double size, Rgb fill,
             Rgb outline, double outlineWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double x = cx - ext.x_advance / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The outline is stroked first and the fill painted over it, so only the outer half of the
    // stroke shows.
    if (outlineWidth > 0) {
        SetColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return ext.x_advance;
}

}  // namespace gemrake::artworld
