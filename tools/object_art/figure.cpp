/*
 * Turns a Pose into a drawn figure. ComputeJoints places shoulders, hips, chest and head on a body
 * frame that is leaned and squashed about the hip, then solves each elbow and knee with the
 * two-bone SolveJoint. DrawFigure asks the FigureKind for its Build, computes the joints, pulls
 * the feet back to shin length, and calls the kind's part painters back to front, in a different
 * order for side and back views. DrawFigureFaded wraps that in a Cairo group so the figure fades
 * as one layer, and the tool painters share the hero palette and the grip-at-hand,
 * clockwise-from-up convention.
 */
#include "object_art/figure.h"

#include <algorithm>
#include <cmath>

namespace gemrake::art::objects {

Vec2 Add(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}

// With y growing downward a positive angle turns clockwise on screen: {0,-1} (up) rotated by pi/2
// gives {1,0} (right), which is how heldAngle and lean are read.
Vec2 Rotate(Vec2 v, double angle) {
    double c = std::cos(angle);
    double s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// t = 0 gives a and t = 1 gives b; t outside 0..1 extrapolates along the same line.
Vec2 Lerp(Vec2 a, Vec2 b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The distance is clamped into [|a-b|+0.01, a+b-0.01] so a triangle always exists and off stays
// real, but the joint is still laid along the true root-to-target direction. Example a = b = 6,
// target 20 below: dc = 11.99, along ≈ 5.995, off ≈ 0.25, so the joint sits almost on the straight
// line. A target on the root falls back to pointing straight down.
Vec2 SolveJoint(Vec2 root, Vec2 target, double a, double b, double bend) {
    double dx = target.x - root.x;
    double dy = target.y - root.y;
    double d = std::hypot(dx, dy);
    double reach = std::max(a + b - 0.01, 0.01);
    double minReach = std::abs(a - b) + 0.01;
    double dc = std::clamp(d, minReach, reach);
    double ux = d > 1e-6 ? dx / d : 0.0;
    double uy = d > 1e-6 ? dy / d : 1.0;
    // Law of cosines: distance along root->target to the foot of the joint, and the
    // joint's distance off that line.
    double along = (a * a - b * b + dc * dc) / (2.0 * dc);
    // The max guards against rounding pushing along a hair past a when the limb is fully
    // stretched.
    double off = std::sqrt(std::max(0.0, a * a - along * along));
    // Perpendicular (counter-clockwise on screen, where y grows downward).
    double px = uy;
    double py = -ux;
    return {root.x + ux * along + px * off * bend, root.y + uy * along + py * off * bend};
}

// body() maps body coordinates (x ahead, y down from the hip) through squash, then lean, then adds
// the hip. With the default Build and Pose the front shoulder lands at (33, 29) and the head at
// (32, 20).
Joints ComputeJoints(const Build& b, const Pose& p) {
    Joints j;
    j.hip = p.hip;
    auto body = [&](double x, double y) { return Add(p.hip, Rotate({x, y * p.squash}, p.lean)); };
    if (p.back) {
        j.shoulderFront = body(b.shoulderX, -b.shoulderY);
        j.shoulderBack = body(-b.shoulderX, -b.shoulderY);
        j.hipFront = body(b.hipX, 0.0);
        j.hipBack = body(-b.hipX, 0.0);
    } else {
        // The side view uses fixed offsets (shoulders 1 ahead and 1.5 behind, hips 1 either side);
        // shoulderX and hipX matter only from behind.
        j.shoulderFront = body(1.0, -b.shoulderY);
        j.shoulderBack = body(-1.5, -b.shoulderY);
        j.hipFront = body(1.0, 0.0);
        j.hipBack = body(-1.0, 0.0);
    }
    j.chest = body(0.0, -b.shoulderY * 0.55);
    // headForward applies only in the side view, and headShift is added after the lean so a bob is
    // never rotated.
    j.head = Add(body(p.back ? 0.0 : b.headForward, -b.headY), p.headShift);
    // Knees bend forward, elbows backward (seen from the side); from behind, both bend
    // outward. SolveJoint's +1 side is +x for a limb pointing down, -x for one pointing up.
    double kneeBendFront = 1.0;
    double kneeBendBack = p.back ? -1.0 : 1.0;
    double elbowBendFront = -1.0;
    double elbowBendBack = p.back ? 1.0 : -1.0;
    j.kneeFront = SolveJoint(j.hipFront, p.footFront, b.thigh, b.shin, kneeBendFront);
    j.kneeBack = SolveJoint(j.hipBack, p.footBack, b.thigh, b.shin, kneeBendBack);
    j.elbowFront = SolveJoint(j.shoulderFront, p.handFront, b.upperArm, b.foreArm, elbowBendFront);
    j.elbowBack = SolveJoint(j.shoulderBack, p.handBack, b.upperArm, b.foreArm, elbowBendBack);
    return j;
}

namespace {
// Moves the foot to at most b from the solved knee along the knee-to-target direction, so the shin
// keeps its length; root is unused. Example: knee (35,46), target (35,60), b = 6 gives (35,52).
Vec2 Reach(Vec2 root, Vec2 joint, Vec2 target, double b) {
    double dx = target.x - joint.x;
    double dy = target.y - joint.y;
    double d = std::hypot(dx, dy);
    if (d <= b || d < 1e-6) {
        return target;
    }
    (void)root;
    return {joint.x + dx / d * b, joint.y + dy / d * b};
}
}  // namespace

void DrawFigure(cairo_t* cr, const FigureKind& kind, const Pose& p) {
    Build b = kind.GetBuild();
    Joints j = ComputeJoints(b, p);
    // Hands always reach their hold (a bar, a rung, a tool): the forearm stretches a
    // little when the hold is out of reach, as cartoon arms do.
    Vec2 handF = p.handFront;
    Vec2 handB = p.handBack;
    // Unlike the hands, feet go through Reach, so legs never stretch.
    Vec2 footF = Reach(j.hipFront, j.kneeFront, p.footFront, b.shin);
    Vec2 footB = Reach(j.hipBack, j.kneeBack, p.footBack, b.shin);
    kind.Behind(cr, j, p);
    // Behind is always drawn first. From behind, both legs go under the torso and the arms over
    // the head; the held thing sits between the back and front arms in both views.
    if (p.back) {
        kind.Leg(cr, j.hipBack, j.kneeBack, footB, false, p);
        kind.Leg(cr, j.hipFront, j.kneeFront, footF, true, p);
        kind.Torso(cr, j, p);
        kind.Head(cr, j.head, p);
        kind.Arm(cr, j.shoulderBack, j.elbowBack, handB, false, p);
        if (p.held != Held::None) {
            kind.HeldThing(cr, handF, p);
        }
        kind.Arm(cr, j.shoulderFront, j.elbowFront, handF, true, p);
        return;
    }
    kind.Arm(cr, j.shoulderBack, j.elbowBack, handB, false, p);
    kind.Leg(cr, j.hipBack, j.kneeBack, footB, false, p);
    kind.Torso(cr, j, p);
    kind.Leg(cr, j.hipFront, j.kneeFront, footF, true, p);
    kind.Head(cr, j.head, p);
    if (p.held != Held::None) {
        kind.HeldThing(cr, handF, p);
    }
    kind.Arm(cr, j.shoulderFront, j.elbowFront, handF, true, p);
}

void DrawFigureFaded(cairo_t* cr, const FigureKind& kind, const Pose& pose, double alpha,
                     double scaleX, double scaleY) {
    // A zero scale would leave Cairo's matrix non-invertible; a negative scaleX is allowed and
    // mirrors the figure.
    if (alpha <= 0.0 || scaleX == 0.0 || scaleY <= 0.0) {
        return;
    }
    // The group is pushed before the save, so the scaling is undone inside the group and the layer
    // is painted once with the clamped alpha.
    cairo_push_group(cr);
    cairo_save(cr);
    // Scaling about (kCentreX, kFeetY) keeps the soles on the feet line: with scaleY 0.5 a head at
    // y = 20 moves to y = 36.
    cairo_translate(cr, kCentreX, kFeetY);
    cairo_scale(cr, scaleX, scaleY);
    cairo_translate(cr, -kCentreX, -kFeetY);
    DrawFigure(cr, kind, pose);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::clamp(alpha, 0.0, 1.0));
}

// The default draws every tool at size 1, the sword with a fixed steel blade; Held::None draws
// nothing.
void FigureKind::HeldThing(cairo_t* cr, Vec2 hand, const Pose& p) const {
    switch (p.held) {
        case Held::Pick:
            DrawPick(cr, hand, p.heldAngle, 1.0);
            break;
        case Held::Hammer:
            DrawSledgehammer(cr, hand, p.heldAngle, 1.0);
            break;
        case Held::Sword:
            DrawSword(cr, hand, p.heldAngle, 1.0, Rgb(0xC9D3DE));
            break;
        case Held::None:
            break;
    }
}

// The handle runs from 3 behind the grip to 15 ahead of it. The blade's tips sit 8 to one side and
// 6 to the other, each pulled slightly back from the handle's end, so the head is lopsided like a
// pick.
void DrawPick(cairo_t* cr, Vec2 hand, double angle, double size) {
    const HeroPalette& h = PaletteOfHero();
    Vec2 dir = Rotate({0.0, -1.0}, angle);
    Vec2 end = Add(hand, {dir.x * 15.0 * size, dir.y * 15.0 * size});
    Vec2 start = Add(hand, {-dir.x * 3.0 * size, -dir.y * 3.0 * size});
    Limb(cr, start, end, 2.6 * size, h.wood, h.outline, 1.4);
    // The head: a curved blade across the handle's end.
    Vec2 side = Rotate(dir, 3.14159265 / 2.0);
    Vec2 tipA = Add(
        end, {side.x * 8.0 * size - dir.x * 3.0 * size, side.y * 8.0 * size - dir.y * 3.0 * size});
    Vec2 tipB = Add(end, {-side.x * 6.0 * size - dir.x * 1.0 * size,
                          -side.y * 6.0 * size - dir.y * 1.0 * size});
    Vec2 top = Add(end, {dir.x * 2.5 * size, dir.y * 2.5 * size});
    cairo_new_path(cr);
    cairo_move_to(cr, tipB.x, tipB.y);
    cairo_curve_to(cr, top.x - side.x * 3.0, top.y - side.y * 3.0, top.x + side.x * 3.0,
                   top.y + side.y * 3.0, tipA.x, tipA.y);
    Vec2 low = Add(end, {-dir.x * 1.5 * size, -dir.y * 1.5 * size});
    cairo_curve_to(cr, low.x + side.x * 3.0, low.y + side.y * 3.0, low.x - side.x * 2.0,
                   low.y - side.y * 2.0, tipB.x, tipB.y);
    cairo_close_path(cr);
    FillOutlined(cr, h.steel, h.outline, 1.4);
    Shine(cr, top.x - dir.x, top.y - dir.y, 1.5 * size, 1.0 * size, 0.6);
}

// The handle is 16 long, and the head is drawn in a frame turned by angle at the handle's end, so
// its 16-wide side lies across the handle.
void DrawSledgehammer(cairo_t* cr, Vec2 hand, double angle, double size) {
    const HeroPalette& h = PaletteOfHero();
    Vec2 dir = Rotate({0.0, -1.0}, angle);
    Vec2 end = Add(hand, {dir.x * 16.0 * size, dir.y * 16.0 * size});
    Vec2 start = Add(hand, {-dir.x * 3.0 * size, -dir.y * 3.0 * size});
    Limb(cr, start, end, 3.0 * size, h.wood, h.outline, 1.4);
    SavedState s(cr);
    cairo_translate(cr, end.x, end.y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    PathRoundedRect(cr, -8.0 * size, -5.0 * size, 16.0 * size, 9.0 * size, 2.0 * size);
    FillShaded(cr, h.steelLight, h.steelDark, -5.0 * size, 4.0 * size, h.outline, 1.6);
    Shine(cr, -3.0 * size, -2.5 * size, 3.0 * size, 1.0 * size, 0.6);
}

// Drawn in a frame turned by angle at the hand: a 3.6-wide blade from y = -3 to a point at -20,
// shaded light at the tip and darker at the hilt, a 9-wide crossguard at -3, and a grip from -2 to
// 3.
void DrawSword(cairo_t* cr, Vec2 hand, double angle, double size, const Color& blade) {
    const HeroPalette& h = PaletteOfHero();
    SavedState s(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    PathPolygon(cr, {{-1.8 * size, -3.0 * size},
                     {1.8 * size, -3.0 * size},
                     {1.8 * size, -17.0 * size},
                     {0.0, -20.0 * size},
                     {-1.8 * size, -17.0 * size}});
    FillShaded(cr, Lighten(blade, 0.4), Darken(blade, 0.2), -20.0 * size, 0.0, h.outline, 1.3);
    Limb(cr, {-4.5 * size, -3.0 * size}, {4.5 * size, -3.0 * size}, 2.2 * size, Rgb(0x8A6A3A),
         h.outline, 1.2);
    Limb(cr, {0.0, -2.0 * size}, {0.0, 3.0 * size}, 2.2 * size, Rgb(0x6A4A2A), h.outline, 1.2);
}

}  // namespace gemrake::art::objects
