#pragma once
// Two-legged figures (the hero and the creatures) drawn from a pose: where the hip,
// the hands and the feet are, how the body leans, which face it makes. The limbs find
// their elbows and knees themselves, so one set of pose generators animates every
// figure; each figure kind only says how its parts look.
//
// Every figure faces right (the game mirrors it when it faces left) and stands on the
// feet line of a 64 x 64 frame.

#include <cairo.h>

#include "artkit/draw.h"
#include "artkit/image.h"

namespace gemrake::art::objects {

// The frame layout shared by every creature strip: the figure's centre line and the
// line its feet stand on. Poses are written with the feet on row 52; the creature strips
// are drawn kFigureDrop lower, so in the pictures the soles touch the frame's bottom edge
// (the game stands a creature's frame with its bottom centre on the feet).
inline constexpr int kFigureFrame = 64;
inline constexpr double kCentreX = 32.0;
inline constexpr double kFeetY = 52.0;
inline constexpr double kFigureDrop = 9.0;
inline constexpr int kFeetRow = 61;  // kFeetY + kFigureDrop, where the soles stand

enum class Face { Normal, Blink, Happy, Surprised, Strain, Dizzy, Angry };
enum class Held { None, Pick, Hammer, Sword };

struct Pose {
    Vec2 hip{kCentreX, 41.0};
    double lean = 0.0;    // radians; positive leans forward (to the right)
    double squash = 1.0;  // torso height factor (landing, crouching)
    Vec2 footFront{35.0, kFeetY};
    Vec2 footBack{29.0, kFeetY};
    Vec2 handFront{36.0, 40.0};
    Vec2 handBack{28.0, 40.0};
    double headTilt = 0.0;  // radians
    Vec2 headShift{};       // extra head offset (bobbing, looking)
    double look = 1.0;      // -1 looks back, 1 looks ahead (eye position)
    Face face = Face::Normal;
    bool back = false;  // seen from behind (climbing): hands and feet are left/right
    Held held = Held::None;
    double heldAngle = 0.0;  // direction the tool points, radians clockwise from up
    double mouthOpen = 0.0;  // 0..1
};

// Limb lengths and body proportions of one figure kind.
struct Build {
    double thigh = 6.0;
    double shin = 6.0;
    double upperArm = 6.0;
    double foreArm = 6.0;
    double shoulderX = 6.0;    // shoulders left and right of the centre line (back view)
    double shoulderY = 12.0;   // shoulders above the hip
    double headY = 21.0;       // head centre above the hip
    double headForward = 0.0;  // head centre ahead of the centre line
    double hipX = 3.0;         // legs left and right of the centre (back view)
};

struct Joints {
    Vec2 hip, shoulderFront, shoulderBack, hipFront, hipBack;
    Vec2 elbowFront, elbowBack, kneeFront, kneeBack;
    Vec2 head, chest;
};

class FigureKind {
  public:
    virtual ~FigureKind() = default;
    virtual Build GetBuild() const = 0;
    virtual void Leg(cairo_t* cr, Vec2 hip, Vec2 knee, Vec2 foot, bool front,
                     const Pose& p) const = 0;
    virtual void Arm(cairo_t* cr, Vec2 shoulder, Vec2 elbow, Vec2 hand, bool front,
                     const Pose& p) const = 0;
    virtual void Torso(cairo_t* cr, const Joints& j, const Pose& p) const = 0;
    virtual void Head(cairo_t* cr, Vec2 centre, const Pose& p) const = 0;
    // Something held in the front hand, drawn under the front arm.
    virtual void HeldThing(cairo_t* cr, Vec2 hand, const Pose& p) const;
    // Drawn behind everything (a tail, a cape).
    virtual void Behind(cairo_t*, const Joints&, const Pose&) const {}
};

// The joint between two bones from `root` toward `target`; `bend` +1 or -1 picks the
// side the joint sticks out to (seen from root to target, +1 is to the left in screen
// terms: counter-clockwise). A target out of reach stretches the limb toward it.
Vec2 SolveJoint(Vec2 root, Vec2 target, double a, double b, double bend);

Joints ComputeJoints(const Build& build, const Pose& pose);

// Draws the figure with its full opacity; see DrawFigureFaded for transparency.
void DrawFigure(cairo_t* cr, const FigureKind& kind, const Pose& pose);
// Draws the figure as one layer with an overall opacity (so overlapping parts do not
// show through one another) and scaled about the point on its feet line.
void DrawFigureFaded(cairo_t* cr, const FigureKind& kind, const Pose& pose, double alpha,
                     double scaleX = 1.0, double scaleY = 1.0);

Vec2 Add(Vec2 a, Vec2 b);
Vec2 Rotate(Vec2 v, double angle);
Vec2 Lerp(Vec2 a, Vec2 b, double t);

// Tools the figures carry, drawn with the handle's grip at `hand`, pointing `angle`
// radians clockwise from up.
void DrawPick(cairo_t* cr, Vec2 hand, double angle, double size);
void DrawSledgehammer(cairo_t* cr, Vec2 hand, double angle, double size);
void DrawSword(cairo_t* cr, Vec2 hand, double angle, double size, const Color& blade);

}  // namespace gemrake::art::objects
