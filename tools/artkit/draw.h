#pragma once
// Drawing helpers for the game's look: flat shapes in bright colours, a soft light-to-
// dark shading, and a dark outline around everything. Each Path* function adds a
// closed shape to the current cairo path; each Fill* / Stroke* function paints the
// current path and clears it.

#include <cairo.h>

#include <initializer_list>
#include <span>

#include "artkit/color.h"

namespace gemrake::art {

// The outline width that reads well on 40-pixel cells.
inline constexpr double kOutlineWidth = 2.0;

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

void SetColor(cairo_t* cr, const Color& c);

void PathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void PathCircle(cairo_t* cr, double cx, double cy, double r);
void PathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void PathPolygon(cairo_t* cr, std::span<const Vec2> points);
void PathPolygon(cairo_t* cr, std::initializer_list<Vec2> points);
// A star of `points` tips, the first pointing `rotation` radians clockwise from up.
void PathStar(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double rotation = 0.0);
// A closed smooth blob through the points (a Catmull-Rom loop), for lumpy bodies.
void PathBlob(cairo_t* cr, std::span<const Vec2> points);

// Fills the path with a flat colour, then strokes the outline over its edge.
void FillOutlined(cairo_t* cr, const Color& fill, const Color& outline,
                  double width = kOutlineWidth);
// Fills the path with a vertical gradient from `top` (at y0) to `bottom` (at y1), then
// outlines it. With an outline alpha of 0 no outline is drawn.
void FillShaded(cairo_t* cr, const Color& top, const Color& bottom, double y0, double y1,
                const Color& outline, double width = kOutlineWidth);
// The usual shading of one colour: lighter at y0, darker at y1.
void FillShadedBase(cairo_t* cr, const Color& base, double y0, double y1, const Color& outline,
                    double width = kOutlineWidth);
// Fills with a radial gradient from `inner` at (cx, cy) to `outer` at radius r.
void FillRadial(cairo_t* cr, double cx, double cy, double r, const Color& inner,
                const Color& outer);
// Fills without an outline.
void FillFlat(cairo_t* cr, const Color& fill);

// A thick stroked line (or polyline) with round ends and a dark outline: arms, legs,
// handles, bandages.
void Limb(cairo_t* cr, Vec2 a, Vec2 b, double width, const Color& fill, const Color& outline,
          double outlineWidth = kOutlineWidth);
void LimbPath(cairo_t* cr, std::span<const Vec2> points, double width, const Color& fill,
              const Color& outline, double outlineWidth = kOutlineWidth);
void LimbPath(cairo_t* cr, std::initializer_list<Vec2> points, double width, const Color& fill,
              const Color& outline, double outlineWidth = kOutlineWidth);
// A plain line without outline.
void Line(cairo_t* cr, Vec2 a, Vec2 b, double width, const Color& color);

// A soft round light: colour at the centre fading to transparent at the radius.
void Glow(cairo_t* cr, double cx, double cy, double radius, const Color& color);
// A small white shine spot (ellipse), the highlight of a round surface.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.7);
// A four-pointed twinkle (sparkle), size = half length of a ray.
void Twinkle(cairo_t* cr, double cx, double cy, double size, const Color& color);
// A translucent dark ellipse on the floor under a figure.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.3);

// Simple easing used by the animations: 0..1 in, 0..1 out.
double EaseInOut(double t);
// A value swinging smoothly between -1 and 1 with the phase (one period per 1.0).
double Swing(double phase);

}  // namespace gemrake::art
