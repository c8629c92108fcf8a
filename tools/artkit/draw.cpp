/*
 * Implements the shape helpers over cairo. Path functions add sub-paths to the current path, and
 * the fill functions paint it; the outlined fills keep the path so they can stroke an outline over
 * the fill's edge before it is cleared. Glow, Shine, Twinkle and GroundShadow each start a fresh
 * path, build a shape and fill it within the one call. Each gradient is created for a single fill
 * and released right after it is set as the source. The easing helpers at the end are plain
 * functions of a fraction or a phase.
 */
#include "artkit/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gemrake::art {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A transparent or zero-width outline still clears the path, so callers end with an empty path
// either way.
void StrokeOutline(cairo_t* cr, const Color& outline, double width) {
    if (outline.a <= 0.0 || width <= 0.0) {
        cairo_new_path(cr);
        return;
    }
    SetColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}
}  // namespace

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Traces a unit circle under a translate and scale, so one arc gives an ellipse. save and restore
// undo the transform while the path keeps its device-space shape. Radii of zero or less add
// nothing.
void PathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0.0 || ry <= 0.0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void PathCircle(cairo_t* cr, double cx, double cy, double r) {
    PathEllipse(cr, cx, cy, r, r);
}

// The radius is capped at half the width and half the height, so an oversized radius gives a pill
// or a circle instead of crossing arcs. The corners run clockwise on screen from the top right.
void PathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    double r = std::min({radius, w / 2.0, h / 2.0});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, kPi / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2.0, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_close_path(cr);
}

void PathPolygon(cairo_t* cr, std::span<const Vec2> points) {
    if (points.empty()) {
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
    cairo_close_path(cr);
}

void PathPolygon(cairo_t* cr, std::initializer_list<Vec2> points) {
    PathPolygon(cr, std::span<const Vec2>(points.begin(), points.size()));
}

// Makes 2 x points vertices, pi/points apart, alternating outer and inner radius. Using sin for x
// and minus cos for y measures the angle clockwise from straight up. For example, 5 points put
// tips 72 degrees apart, with an inner corner halfway between each pair.
void PathStar(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = rotation + kPi * i / points;
        v.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    PathPolygon(cr, v);
}

// Each segment from p1 to p2 is a cubic Bezier whose control points lie one sixth of the
// neighbouring chords away, which converts Catmull-Rom to Bezier. Indices wrap around, so the loop
// closes smoothly through every point. Fewer than three points add nothing.
void PathBlob(cairo_t* cr, std::span<const Vec2> p) {
    size_t n = p.size();
    if (n < 3) {
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        const Vec2& p0 = p[(i + n - 1) % n];
        const Vec2& p1 = p[i];
        const Vec2& p2 = p[(i + 1) % n];
        const Vec2& p3 = p[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0,
                       p2.x - (p3.x - p1.x) / 6.0, p2.y - (p3.y - p1.y) / 6.0, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// fill_preserve keeps the path, so the outline strokes the same shape centred on its edge and half
// covers the fill.
void FillOutlined(cairo_t* cr, const Color& fill, const Color& outline, double width) {
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, width);
}

void FillShaded(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1,
                const Color& outline, double width) {
    // The gradient runs vertically in user space from y0 to y1, and beyond that span cairo's
    // default padding holds the end colours. The context keeps its own reference to the pattern,
    // so the local one is released at once.
    cairo_pattern_t* g = cairo_pattern_create_linear(0.0, y0, 0.0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    StrokeOutline(cr, outline, width);
}

void FillShadedBase(cairo_t* cr, const Color& base, double y0, double y1, const Color& outline,
                    double width) {
    // Lightens 22 percent at y0 and darkens 18 percent at y1.
    FillShaded(cr, Lighten(base, 0.22), Darken(base, 0.18), y0, y1, outline, width);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, const Color& inner,
                const Color& outer) {
    // The radius is held at 0.01 or more so the outer circle never collapses onto the centre.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0.0, cx, cy, std::max(r, 0.01));
    cairo_pattern_add_color_stop_rgba(g, 0.0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void FillFlat(cairo_t* cr, const Color& fill) {
    SetColor(cr, fill);
    cairo_fill(cr);
}

// The outline is stroked first as a wider line, then the fill on top, so only outlineWidth shows
// on each side. The path is traced twice because stroking consumes it, and any earlier path is
// discarded. save and restore keep the round caps and joins local.
void LimbPath(cairo_t* cr, std::span<const Vec2> points, double width, const Color& fill,
              const Color& outline, double outlineWidth) {
    if (points.size() < 2) {
        return;
    }
    auto trace = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, points[0].x, points[0].y);
        for (size_t i = 1; i < points.size(); ++i) {
            cairo_line_to(cr, points[i].x, points[i].y);
        }
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outline.a > 0.0 && outlineWidth > 0.0) {
        trace();
        SetColor(cr, outline);
        cairo_set_line_width(cr, width + 2.0 * outlineWidth);
        cairo_stroke(cr);
    }
    trace();
    SetColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void LimbPath(cairo_t* cr, std::initializer_list<Vec2> points, double width, const Color& fill,
              const Color& outline, double outlineWidth) {
    LimbPath(cr, std::span<const Vec2>(points.begin(), points.size()), width, fill, outline,
             outlineWidth);
}

void Limb(cairo_t* cr, Vec2 a, Vec2 b, double width, const Color& fill, const Color& outline,
          double outlineWidth) {
    LimbPath(cr, {a, b}, width, fill, outline, outlineWidth);
}

void Line(cairo_t* cr, Vec2 a, Vec2 b, double width, const Color& color) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    SetColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, const Color& color) {
    cairo_new_path(cr);
    PathCircle(cr, cx, cy, radius);
    FillRadial(cr, cx, cy, radius, color, WithAlpha(color, 0.0));
}

void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_new_path(cr);
    PathEllipse(cr, cx, cy, rx, ry);
    FillFlat(cr, Color{1.0, 1.0, 1.0, alpha});
}

void Twinkle(cairo_t* cr, double cx, double cy, double size, const Color& color) {
    if (size <= 0.0) {
        return;
    }
    double w = size * 0.28;
    cairo_new_path(cr);
    // The halo is slightly larger than the rays and carries half the colour's alpha. Then the
    // eight-point polygon alternates ray tips with inner corners at 0.28 of size.
    Glow(cr, cx, cy, size * 1.1, WithAlpha(color, color.a * 0.5));
    cairo_new_path(cr);
    PathPolygon(cr, {{cx, cy - size},
                     {cx + w, cy - w},
                     {cx + size, cy},
                     {cx + w, cy + w},
                     {cx, cy + size},
                     {cx - w, cy + w},
                     {cx - size, cy},
                     {cx - w, cy - w}});
    FillFlat(cr, color);
    // FillFlat cleared the path, so the white centre dot, at the colour's alpha, is filled on its
    // own.
    PathCircle(cr, cx, cy, w * 0.9);
    FillFlat(cr, Color{1.0, 1.0, 1.0, color.a});
}

void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_new_path(cr);
    PathEllipse(cr, cx, cy, rx, ry);
    FillFlat(cr, Color{0.0, 0.0, 0.0, alpha});
}

// A smoothstep with clamped input and zero slope at both ends; for example, 0.25 gives 0.15625.
double EaseInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A phase of 0.25 gives 1, 0.75 gives -1, and whole numbers give 0.
double Swing(double phase) {
    return std::sin(phase * 2.0 * kPi);
}

}  // namespace gemrake::art
