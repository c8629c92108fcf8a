/*
 * Supplies the drawing of each creature type as a FigureKind subclass. GetBuild gives limb
 * lengths, shoulder and hip offsets and head placement. The overridden Leg, Arm, Torso and Head,
 * plus Behind or HeldThing where a kind has them, each paint one body part at the joint positions
 * and Pose they receive. The front and far versions of a limb differ in colour, and Pose.back
 * turns off faces and front details. MakeFigureKind picks the subclass for a Creature, and
 * DrawHeroHalf clips a figure to one half for the hero's death strips; the faces share Eye, which
 * reads only the face and look fields of a Pose.
 */
#include "object_art/kinds.h"

#include <cmath>
#include <vector>

namespace gemrake::art::objects {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Eyes for a face looking right; `cx, cy` is the point between the eyes.
void Eye(cairo_t* cr, double x, double y, double rx, double ry, const Pose& p, const Color& white,
         const Color& pupil, const Color& outline) {
    // Blink and Happy draw a single stroked mark with no white or pupil: Happy an arch centred
    // 0.4·ry below the eye centre, Blink a flat line.
    switch (p.face) {
        case Face::Blink:
        case Face::Happy: {
            cairo_new_path(cr);
            if (p.face == Face::Happy) {
                cairo_arc(cr, x, y + ry * 0.4, rx, kPi * 1.1, kPi * 1.9);
            } else {
                cairo_move_to(cr, x - rx, y);
                cairo_line_to(cr, x + rx, y);
            }
            SetColor(cr, outline);
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
            return;
        }
        // Dizzy draws a cross made of two diagonals.
        case Face::Dizzy: {
            Line(cr, {x - rx * 0.8, y - ry * 0.7}, {x + rx * 0.8, y + ry * 0.7}, 1.3, outline);
            Line(cr, {x - rx * 0.8, y + ry * 0.7}, {x + rx * 0.8, y - ry * 0.7}, 1.3, outline);
            return;
        }
        default:
            break;
    }
    // Surprised enlarges the white by 1.25 but not the pupil.
    double grow = p.face == Face::Surprised ? 1.25 : 1.0;
    cairo_new_path(cr);
    PathEllipse(cr, x, y, rx * grow, ry * grow);
    FillOutlined(cr, white, outline, 1.1);
    // look shifts the pupil sideways by 0.35·rx per unit; for example, look = -1 moves it 0.35·rx
    // toward -x.
    double px = x + p.look * rx * 0.35;
    cairo_new_path(cr);
    PathEllipse(cr, px, y + ry * 0.1, rx * 0.55, ry * 0.6);
    FillFlat(cr, pupil);
    Shine(cr, px + rx * 0.2, y - ry * 0.25, rx * 0.22, ry * 0.2, 0.9);
    // Angry adds a brow that slants downward toward +x over the eye.
    if (p.face == Face::Angry) {
        Line(cr, {x - rx * 1.1, y - ry * 1.4}, {x + rx * 1.0, y - ry * 0.7}, 1.6, outline);
    }
}

// ---------------------------------------------------------------- hero

class HeroKind : public FigureKind {
  public:
    Build GetBuild() const override {
        Build b;
        b.thigh = 5.5;
        b.shin = 6.0;
        b.upperArm = 6.0;
        b.foreArm = 6.5;
        b.shoulderX = 8.0;
        b.shoulderY = 12.0;
        b.headY = 20.5;
        b.headForward = 1.0;
        b.hipX = 4.0;
        return b;
    }

    void Leg(cairo_t* cr, Vec2 hip, Vec2 knee, Vec2 foot, bool front,
             const Pose& p) const override {
        const HeroPalette& h = PaletteOfHero();
        // The near leg uses the full trouser colour, and the far leg and its boot are darkened by
        // 0.25.
        Color trousers = front ? Rgb(0x3553B8) : Darken(Rgb(0x3553B8), 0.25);
        LimbPath(cr, {hip, knee, foot}, 5.0, trousers, h.outline);
        // Boot: a rounded shoe pointing ahead (or down, seen from behind).
        cairo_new_path(cr);
        // From behind, the boot is a small round blob under the foot; otherwise it is a wider oval
        // pushed 1.8 pixels ahead, so the toe points the way the figure faces.
        if (p.back) {
            PathEllipse(cr, foot.x, foot.y - 1.0, 3.2, 3.0);
        } else {
            PathEllipse(cr, foot.x + 1.8, foot.y - 1.6, 4.6, 2.9);
        }
        Color boot = front ? h.hat : Darken(h.hat, 0.25);
        FillShaded(cr, Lighten(boot, 0.2), Darken(boot, 0.15), foot.y - 4.5, foot.y + 1.0,
                   h.outline, 1.6);
    }

    void Arm(cairo_t* cr, Vec2 shoulder, Vec2 elbow, Vec2 hand, bool front,
             const Pose&) const override {
        const HeroPalette& h = PaletteOfHero();
        Color sleeve = front ? h.suit : Darken(h.suit, 0.2);
        LimbPath(cr, {shoulder, elbow, hand}, 4.4, sleeve, h.outline);
        cairo_new_path(cr);
        PathCircle(cr, hand.x, hand.y, 2.9);
        FillOutlined(cr, front ? h.gloves : Darken(h.gloves, 0.18), h.outline, 1.5);
    }

    void Torso(cairo_t* cr, const Joints& j, const Pose& p) const override {
        const HeroPalette& h = PaletteOfHero();
        // The body centre sits 55% of the way from hip to chest, and everything below is drawn in
        // a frame rotated by the pose lean about that point.
        Vec2 c = Lerp(j.hip, j.chest, 0.55);
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.lean);
        // squash trades height for width: at 1 the radii are 11.5 x 10, and at 0.6 they are 12.65
        // x 9.0, so a lower squash gives a wider, flatter body.
        double ry = 10.0 * (0.75 + 0.25 * p.squash);
        double rx = 11.5 * (1.25 - 0.25 * p.squash);
        cairo_new_path(cr);
        PathEllipse(cr, 0.0, 0.0, rx, ry);
        FillShaded(cr, h.suitLight, h.suitDark, -ry, ry, h.outline, 2.0);
        // Belt with a buckle, and a chest pocket.
        {
            // The belt is clipped to an ellipse one pixel inside the body so it leaves the outline
            // visible; the inner SavedState drops the clip before the pocket is drawn.
            SavedState clip(cr);
            PathEllipse(cr, 0.0, 0.0, rx - 1.0, ry - 1.0);
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, -rx, ry * 0.35, 2.0 * rx, 3.2);
            FillFlat(cr, Rgb(0x7A4A22));
        }
        // The front view adds the pocket and a highlight, and the back view draws the brace straps
        // instead.
        if (!p.back) {
            cairo_new_path(cr);
            PathRoundedRect(cr, 3.6, ry * 0.3, 4.0, 3.8, 1.0);
            FillOutlined(cr, Rgb(0xE8C04A), h.outline, 1.0);
            Shine(cr, -3.0, -ry * 0.45, 3.5, 2.2, 0.55);
        } else {
            // Straps of the braces seen from behind.
            Line(cr, {-4.0, -ry + 1.5}, {-2.0, ry * 0.4}, 1.6, Rgb(0x3553B8));
            Line(cr, {4.0, -ry + 1.5}, {2.0, ry * 0.4}, 1.6, Rgb(0x3553B8));
        }
    }

    void Head(cairo_t* cr, Vec2 c, const Pose& p) const override {
        const HeroPalette& h = PaletteOfHero();
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        // The whole head is drawn rotated by headTilt about its centre.
        cairo_rotate(cr, p.headTilt);
        cairo_new_path(cr);
        PathCircle(cr, 0.0, 0.0, 8.6);
        FillShaded(cr, h.skinLight, h.skinDark, -8.6, 8.6, h.outline, 2.0);
        if (!p.back) {
            // Cheek, nose, eyes and mouth, looking right.
            cairo_new_path(cr);
            PathEllipse(cr, 3.5, 3.6, 2.2, 1.5);
            FillFlat(cr, WithAlpha(Rgb(0xFF7E6A), 0.55));
            // Two eyes, the first one slightly larger, sit to the right of the centre because the
            // face looks right.
            Eye(cr, 1.0, -0.6, 2.2, 2.9, p, h.eyeWhite, h.eye, h.outline);
            Eye(cr, 5.8, -0.6, 1.9, 2.7, p, h.eyeWhite, h.eye, h.outline);
            cairo_new_path(cr);
            PathEllipse(cr, 8.6, 1.6, 2.4, 2.0);
            FillOutlined(cr, h.skinDark, h.outline, 1.3);
            cairo_new_path(cr);
            // The mouth is chosen in order: an open oval for Surprised or mouthOpen above 0.3,
            // with its height growing with mouthOpen; a flat line for Strain or Dizzy; otherwise a
            // smile arc.
            if (p.face == Face::Surprised || p.mouthOpen > 0.3) {
                PathEllipse(cr, 4.6, 5.2, 1.5, 1.2 + p.mouthOpen);
                FillOutlined(cr, Rgb(0x7A1E2A), h.outline, 1.0);
            } else if (p.face == Face::Strain || p.face == Face::Dizzy) {
                cairo_move_to(cr, 2.2, 5.4);
                cairo_line_to(cr, 6.4, 5.0);
                SetColor(cr, h.outline);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            } else {
                cairo_arc(cr, 4.2, 3.6, 2.6, kPi * 0.2, kPi * 0.85);
                SetColor(cr, h.outline);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        }
        // Miner's cap: a red dome, a brim ahead, a lamp on the front.
        cairo_new_path(cr);
        // The cap dome is drawn after the face so it covers the top of the head.
        cairo_arc(cr, -0.3, -2.2, 8.9, kPi * 1.04, kPi * 1.96);
        cairo_close_path(cr);
        FillShaded(cr, h.hatLight, h.hatDark, -11.0, -2.0, h.outline, 2.0);
        // The brim and lamp face forward; from behind, only a band across the cap is shown.
        if (!p.back) {
            cairo_new_path(cr);
            PathPolygon(cr, {{3.0, -3.6}, {13.0, -2.6}, {12.4, -0.9}, {3.0, -1.6}});
            FillOutlined(cr, h.hatDark, h.outline, 1.5);
            cairo_new_path(cr);
            PathCircle(cr, 4.6, -7.0, 2.5);
            FillOutlined(cr, h.lamp, h.outline, 1.3);
            Shine(cr, 4.0, -7.6, 1.0, 0.7, 0.9);
        } else {
            cairo_new_path(cr);
            PathRoundedRect(cr, -6.5, -4.2, 13.0, 2.2, 1.0);
            FillOutlined(cr, h.hatDark, h.outline, 1.2);
        }
        Shine(cr, -3.5, -8.0, 2.6, 1.2, 0.5);
    }
};

// ---------------------------------------------------------------- shared monster parts

struct MonsterColors {
    Color skin, skinDark, cloth, clothDark, eye, outline;
};

// Shared leg for the monster kinds: the far limb and foot darken by 0.22, and the foot is an oval
// pushed 1.5 pixels ahead, or a smaller round one when seen from behind.
void MonsterLeg(cairo_t* cr, Vec2 hip, Vec2 knee, Vec2 foot, bool front, const Pose& p,
                const Color& leg, const Color& footColor, const Color& outline, double width,
                double footSize) {
    Color l = front ? leg : Darken(leg, 0.22);
    LimbPath(cr, {hip, knee, foot}, width, l, outline);
    cairo_new_path(cr);
    if (p.back) {
        PathEllipse(cr, foot.x, foot.y - 1.0, footSize * 0.75, footSize * 0.7);
    } else {
        PathEllipse(cr, foot.x + 1.5, foot.y - 1.4, footSize, footSize * 0.62);
    }
    FillOutlined(cr, front ? footColor : Darken(footColor, 0.22), outline, 1.6);
}

// Arm counterpart: a limb path ending in a round hand of radius handSize, with the far arm
// darkened by 0.22.
void MonsterArm(cairo_t* cr, Vec2 shoulder, Vec2 elbow, Vec2 hand, bool front, const Color& arm,
                const Color& handColor, const Color& outline, double width, double handSize) {
    LimbPath(cr, {shoulder, elbow, hand}, width, front ? arm : Darken(arm, 0.22), outline);
    cairo_new_path(cr);
    PathCircle(cr, hand.x, hand.y, handSize);
    FillOutlined(cr, front ? handColor : Darken(handColor, 0.22), outline, 1.5);
}

// ---------------------------------------------------------------- troll (world 1)

class TrollKind : public FigureKind {
  public:
    Build GetBuild() const override {
        Build b;
        b.thigh = 5.0;
        b.shin = 5.0;
        b.upperArm = 7.0;
        b.foreArm = 7.5;
        b.shoulderX = 10.0;
        b.shoulderY = 12.0;
        b.headY = 17.0;
        b.headForward = 5.0;
        b.hipX = 5.0;
        return b;
    }
    Color Skin() const { return Rgb(0x5DBB3F); }
    // Unlike the hero, the outline comes from world 1's palette.
    Color Outline() const { return PaletteOfWorld(1).outline; }

    void Leg(cairo_t* cr, Vec2 hip, Vec2 knee, Vec2 foot, bool front,
             const Pose& p) const override {
        MonsterLeg(cr, hip, knee, foot, front, p, Skin(), Darken(Skin(), 0.1), Outline(), 6.5, 5.2);
        // Three toe dots down the front of the foot, darker on the far foot and left out from
        // behind.
        if (!p.back) {
            // Toes.
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                PathCircle(cr, foot.x + 4.6, foot.y - 2.6 + i * 1.6, 0.8);
                FillFlat(cr, Darken(Skin(), front ? 0.35 : 0.5));
            }
        }
    }
    void Arm(cairo_t* cr, Vec2 s, Vec2 e, Vec2 h, bool front, const Pose&) const override {
        MonsterArm(cr, s, e, h, front, Skin(), Lighten(Skin(), 0.1), Outline(), 6.0, 3.8);
    }
    void Torso(cairo_t* cr, const Joints& j, const Pose& p) const override {
        Vec2 c = Lerp(j.hip, j.chest, 0.6);
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        // From the front, the body tilts a further 0.12 radians.
        cairo_rotate(cr, p.lean + (p.back ? 0.0 : 0.12));
        // sy scales heights only: squash 1 gives full height, and squash 0 gives 0.8 of it.
        double sy = 0.8 + 0.2 * p.squash;
        // A lumpy, hunched blob.
        std::vector<Vec2> pts = {{-12, -6 * sy}, {-7, -12 * sy}, {2, -13 * sy},
                                 {10, -9 * sy},  {13, 0},        {11, 8 * sy},
                                 {3, 11 * sy},   {-7, 10 * sy},  {-12, 4 * sy}};
        cairo_new_path(cr);
        PathBlob(cr, pts);
        FillShadedBase(cr, Skin(), -13, 11, Outline(), 2.0);
        if (!p.back) {
            // Pale belly, warts and a leaf loincloth.
            cairo_new_path(cr);
            PathEllipse(cr, 4.0, 2.5, 6.0, 6.5);
            FillFlat(cr, WithAlpha(Rgb(0xC9E88A), 0.8));
            // From the front: belly and three warts; from behind: three warts in other spots.
            for (auto w : {Vec2{-6, -6}, Vec2{-3, 3}, Vec2{6, -8}}) {
                cairo_new_path(cr);
                PathCircle(cr, w.x, w.y, 1.3);
                FillOutlined(cr, Darken(Skin(), 0.2), WithAlpha(Outline(), 0.5), 0.8);
            }
        } else {
            for (auto w : {Vec2{-5, -5}, Vec2{4, -2}, Vec2{-1, 5}}) {
                cairo_new_path(cr);
                PathCircle(cr, w.x, w.y, 1.6);
                FillOutlined(cr, Darken(Skin(), 0.2), WithAlpha(Outline(), 0.5), 0.8);
            }
        }
        cairo_new_path(cr);
        // Loincloth across the lower body with a jagged hem, drawn last so it covers the bottom of
        // the belly.
        PathPolygon(cr, {{-11, 7 * sy},
                         {11, 7 * sy},
                         {8, 13 * sy},
                         {3, 10 * sy},
                         {-1, 14 * sy},
                         {-5, 10 * sy},
                         {-10, 13 * sy}});
        FillOutlined(cr, Rgb(0x8B5A2B), Outline(), 1.5);
    }
    void Head(cairo_t* cr, Vec2 c, const Pose& p) const override {
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.headTilt);
        // Ears first, behind the head.
        cairo_new_path(cr);
        PathPolygon(cr, {{-5, -2}, {-13, -7}, {-6, 2}});
        FillOutlined(cr, Skin(), Outline(), 1.5);
        // The ear on the +x side is added only from behind.
        if (p.back) {
            cairo_new_path(cr);
            PathPolygon(cr, {{5, -2}, {13, -7}, {6, 2}});
            FillOutlined(cr, Skin(), Outline(), 1.5);
        }
        cairo_new_path(cr);
        std::vector<Vec2> pts = {{-7, -4}, {-2, -8}, {5, -7}, {8, -2}, {7, 4}, {1, 7}, {-6, 5}};
        PathBlob(cr, pts);
        FillShadedBase(cr, Skin(), -8, 7, Outline(), 2.0);
        // A tuft of hair.
        cairo_new_path(cr);
        PathPolygon(cr, {{-3, -7}, {-1, -12}, {1, -7.5}, {3, -11}, {3.5, -7}});
        FillOutlined(cr, Rgb(0x3E2A1A), Outline(), 1.2);
        // From behind, the ear, head and hair are all that is drawn.
        if (p.back) {
            return;
        }
        // Eye gets a fresh Pose with only look and face set, and a Normal face becomes Angry, so
        // the troll scowls unless the pose asks for another face.
        Eye(cr, 3.2, -2.0, 2.0, 2.2,
            Pose{.look = p.look, .face = p.face == Face::Normal ? Face::Angry : p.face},
            Rgb(0xFFF7C2), Rgb(0xB31E12), Outline());
        // Big nose, wide mouth with a tusk.
        cairo_new_path(cr);
        PathEllipse(cr, 8.0, 0.8, 3.0, 2.5);
        FillOutlined(cr, Darken(Skin(), 0.12), Outline(), 1.4);
        cairo_new_path(cr);
        cairo_move_to(cr, 0.5, 4.2);
        // The mouth curve sags by 2 pixels per unit of mouthOpen.
        cairo_curve_to(cr, 3.0, 6.0 + p.mouthOpen * 2.0, 6.0, 6.0 + p.mouthOpen * 2.0, 7.5, 3.8);
        SetColor(cr, Outline());
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        PathPolygon(cr, {{5.0, 4.8}, {6.6, 4.4}, {6.0, 1.8}});
        FillOutlined(cr, Rgb(0xFFF8E0), Outline(), 1.0);
    }
};

// ---------------------------------------------------------------- cyclops (world 2)

class CyclopsKind : public FigureKind {
  public:
    Build GetBuild() const override {
        Build b;
        b.thigh = 6.0;
        b.shin = 6.0;
        b.upperArm = 6.5;
        b.foreArm = 7.0;
        b.shoulderX = 9.0;
        b.shoulderY = 13.0;
        b.headY = 21.0;
        b.headForward = 2.0;
        b.hipX = 4.5;
        return b;
    }
    Color Skin() const { return Rgb(0x8FA3BF); }
    Color Outline() const { return PaletteOfWorld(2).outline; }

    void Leg(cairo_t* cr, Vec2 hip, Vec2 knee, Vec2 foot, bool front,
             const Pose& p) const override {
        // The feet take their own colour instead of the skin's.
        MonsterLeg(cr, hip, knee, foot, front, p, Skin(), Rgb(0x6B4A2E), Outline(), 6.0, 4.8);
    }
    void Arm(cairo_t* cr, Vec2 s, Vec2 e, Vec2 h, bool front, const Pose&) const override {
        MonsterArm(cr, s, e, h, front, Skin(), Lighten(Skin(), 0.1), Outline(), 5.6, 3.4);
        // Iron wristband.
        Vec2 w = Lerp(e, h, 0.55);
        cairo_new_path(cr);
        PathCircle(cr, w.x, w.y, 3.0);
        FillOutlined(cr, front ? Rgb(0x50545C) : Rgb(0x3A3D44), Outline(), 1.2);
    }
    void Torso(cairo_t* cr, const Joints& j, const Pose& p) const override {
        Vec2 c = Lerp(j.hip, j.chest, 0.55);
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.lean);
        double sy = 0.8 + 0.2 * p.squash;
        cairo_new_path(cr);
        PathRoundedRect(cr, -10.5, -11.0 * sy, 21.0, 20.0 * sy, 8.0);
        FillShadedBase(cr, Skin(), -11 * sy, 9 * sy, Outline(), 2.0);
        // Stone cracks on the chest, a tunic of blue slate cloth with a belt.
        cairo_new_path(cr);
        // The tunic covers the lower part of the body, from y 0 to 9·sy, in world 2's accent
        // colour, with a belt across its top edge.
        PathPolygon(cr, {{-10.5, 0}, {10.5, 0}, {10.5, 9 * sy}, {-10.5, 9 * sy}});
        FillOutlined(cr, PaletteOfWorld(2).accent, Outline(), 1.6);
        cairo_new_path(cr);
        cairo_rectangle(cr, -10.5, -0.5, 21.0, 2.6);
        FillOutlined(cr, Rgb(0x50545C), Outline(), 1.0);
        // The buckle and chest cracks appear only from the front.
        if (!p.back) {
            cairo_new_path(cr);
            PathCircle(cr, 3.0, 0.8, 1.6);
            FillOutlined(cr, Rgb(0xE8C04A), Outline(), 1.0);
            Line(cr, {-5, -9}, {-3, -5}, 1.0, Darken(Skin(), 0.4));
            Line(cr, {-3, -5}, {-5, -2}, 1.0, Darken(Skin(), 0.4));
        }
    }
    void Head(cairo_t* cr, Vec2 c, const Pose& p) const override {
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.headTilt);
        cairo_new_path(cr);
        PathEllipse(cr, 0.0, 0.0, 8.0, 8.5);
        FillShadedBase(cr, Skin(), -8.5, 8.5, Outline(), 2.0);
        // A stubby horn.
        cairo_new_path(cr);
        PathPolygon(cr, {{-2.5, -7.2}, {0.5, -13.0}, {2.5, -7.4}});
        FillOutlined(cr, Rgb(0xE9E1C9), Outline(), 1.3);
        if (p.back) {
            return;
        }
        // The one big eye.
        Pose eye = p;
        // The eye gets a copy of the whole pose, so an Angry face also adds Eye's own slanted
        // brow.
        Eye(cr, 3.0, -1.2, 4.0, 4.0, eye, Rgb(0xFFFFFF), Rgb(0x2A2FA8), Outline());
        // A fixed brow over the single eye for every face except Blink, Dizzy and Happy.
        if (p.face != Face::Blink && p.face != Face::Dizzy && p.face != Face::Happy) {
            Line(cr, {-1.5, -6.4}, {7.5, -4.6}, 1.8, Outline());
        }
        cairo_new_path(cr);
        // An open mouth for Surprised or mouthOpen above 0.3, otherwise a straight line.
        if (p.mouthOpen > 0.3 || p.face == Face::Surprised) {
            PathEllipse(cr, 4.0, 5.0, 2.4, 1.4 + p.mouthOpen);
            FillOutlined(cr, Rgb(0x3A0E18), Outline(), 1.0);
        } else {
            cairo_move_to(cr, 0.5, 5.4);
            cairo_line_to(cr, 7.0, 4.6);
            SetColor(cr, Outline());
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    }
};

// ---------------------------------------------------------------- mummy (world 3)

class MummyKind : public FigureKind {
  public:
    Build GetBuild() const override {
        Build b;
        b.thigh = 6.0;
        b.shin = 6.5;
        b.upperArm = 6.5;
        b.foreArm = 7.0;
        b.shoulderX = 7.5;
        b.shoulderY = 13.0;
        b.headY = 22.0;
        b.headForward = 1.5;
        b.hipX = 3.5;
        return b;
    }
    Color Cloth() const { return Rgb(0xEADDBC); }
    Color Outline() const { return PaletteOfWorld(3).outline; }

    // Draws n = max(1, int(len / 3)) short strokes across the segment a→b, at fractions i/(n + 1).
    // Each stroke is width long along the normal and slanted by one pixel along the segment's
    // direction; a 7-pixel segment, for example, gives 2 strokes at 1/3 and 2/3.
    static void Bandages(cairo_t* cr, Vec2 a, Vec2 b, double width, const Color& c) {
        double dx = b.x - a.x;
        double dy = b.y - a.y;
        double len = std::hypot(dx, dy);
        int n = std::max(1, int(len / 3.0));
        double nx = len > 0 ? -dy / len : 0;
        double ny = len > 0 ? dx / len : 0;
        for (int i = 1; i <= n; ++i) {
            Vec2 m = Lerp(a, b, double(i) / (n + 1));
            Line(cr, {m.x - nx * width * 0.5 + dx / len, m.y - ny * width * 0.5 + dy / len},
                 {m.x + nx * width * 0.5 - dx / len, m.y + ny * width * 0.5 - dy / len}, 0.8,
                 Darken(c, 0.3));
        }
    }
    void Leg(cairo_t* cr, Vec2 hip, Vec2 knee, Vec2 foot, bool front,
             const Pose& p) const override {
        // c, darker for the far leg, colours the bandage strokes, while MonsterLeg shades the limb
        // itself.
        Color c = front ? Cloth() : Darken(Cloth(), 0.2);
        MonsterLeg(cr, hip, knee, foot, front, p, Cloth(), Cloth(), Outline(), 5.5, 4.0);
        Bandages(cr, hip, knee, 5.0, c);
        Bandages(cr, knee, foot, 5.0, c);
    }
    void Arm(cairo_t* cr, Vec2 s, Vec2 e, Vec2 h, bool front, const Pose&) const override {
        Color c = front ? Cloth() : Darken(Cloth(), 0.2);
        MonsterArm(cr, s, e, h, front, Cloth(), Cloth(), Outline(), 5.0, 3.0);
        Bandages(cr, s, e, 4.5, c);
        Bandages(cr, e, h, 4.5, c);
    }
    void Behind(cairo_t* cr, const Joints& j, const Pose& p) const override {
        // A loose bandage end trailing behind the waist.
        Vec2 a = Lerp(j.hip, j.chest, 0.3);
        // The wave is derived from the pose's hip height and front foot position, so the trailing
        // end moves whenever the pose changes.
        double wave = std::sin(p.hip.y * 1.3 + p.footFront.x * 0.4) * 2.5;
        LimbPath(cr, {a, {a.x - 8, a.y + 2 + wave}, {a.x - 14, a.y + 1 - wave}}, 2.6,
                 Darken(Cloth(), 0.1), Outline(), 1.2);
    }
    void Torso(cairo_t* cr, const Joints& j, const Pose& p) const override {
        Vec2 c = Lerp(j.hip, j.chest, 0.55);
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.lean);
        double sy = 0.8 + 0.2 * p.squash;
        cairo_new_path(cr);
        PathRoundedRect(cr, -8.5, -11.0 * sy, 17.0, 20.0 * sy, 6.0);
        FillShadedBase(cr, Cloth(), -11 * sy, 9 * sy, Outline(), 2.0);
        // This clip lasts until the function returns, so the wraps and the amulet stay inside the
        // body shape.
        SavedState clip(cr);
        PathRoundedRect(cr, -8.5, -11.0 * sy, 17.0, 20.0 * sy, 6.0);
        cairo_clip(cr);
        for (int i = 0; i < 7; ++i) {
            // Seven wraps, one every 3·sy pixels, tilted alternately one way and the other by 2
            // pixels at each end.
            double y = -10.0 * sy + i * 3.0 * sy;
            double tilt = (i % 2 == 0) ? 2.0 : -2.0;
            Line(cr, {-9, y - tilt}, {9, y + tilt}, 0.9, Darken(Cloth(), 0.32));
        }
        if (!p.back) {
            // A turquoise amulet.
            cairo_new_path(cr);
            PathPolygon(cr, {{1.0, -5.0 * sy}, {5.0, -5.0 * sy}, {3.0, -1.0 * sy}});
            FillOutlined(cr, PaletteOfWorld(3).accent, Outline(), 1.0);
        }
    }
    void Head(cairo_t* cr, Vec2 c, const Pose& p) const override {
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.headTilt);
        cairo_new_path(cr);
        PathEllipse(cr, 0.0, 0.0, 7.5, 8.5);
        FillShadedBase(cr, Cloth(), -8.5, 8.5, Outline(), 2.0);
        {
            // The head wraps are clipped in their own scope, so the eye gap drawn after them is
            // not clipped.
            SavedState clip(cr);
            PathEllipse(cr, 0.0, 0.0, 7.5, 8.5);
            cairo_clip(cr);
            for (int i = 0; i < 6; ++i) {
                double y = -7.5 + i * 3.0;
                Line(cr, {-8, y + 1.5}, {8, y - 1.5}, 0.9, Darken(Cloth(), 0.32));
            }
        }
        if (p.back) {
            return;
        }
        // A dark gap in the wrappings with glowing eyes.
        cairo_new_path(cr);
        PathRoundedRect(cr, -1.0, -3.2, 8.8, 4.2, 2.0);
        FillOutlined(cr, Rgb(0x2A1A10), Outline(), 1.0);
        Color glow = Rgb(0xFFD23A);
        // The eyes glow inside the gap: lines for Blink or Happy, crosses for Dizzy, otherwise
        // haloed dots shifted by look and larger when Surprised.
        if (p.face == Face::Blink || p.face == Face::Happy) {
            Line(cr, {0.8, -1.1}, {3.0, -1.1}, 1.0, glow);
            Line(cr, {4.6, -1.1}, {6.8, -1.1}, 1.0, glow);
        } else if (p.face == Face::Dizzy) {
            Line(cr, {0.8, -2.4}, {3.0, 0.2}, 1.0, glow);
            Line(cr, {0.8, 0.2}, {3.0, -2.4}, 1.0, glow);
            Line(cr, {4.6, -2.4}, {6.8, 0.2}, 1.0, glow);
            Line(cr, {4.6, 0.2}, {6.8, -2.4}, 1.0, glow);
        } else {
            double r = p.face == Face::Surprised ? 1.6 : 1.2;
            for (double x : {1.9 + p.look * 0.4, 5.7 + p.look * 0.4}) {
                Glow(cr, x, -1.1, 3.0, WithAlpha(glow, 0.6));
                cairo_new_path(cr);
                PathCircle(cr, x, -1.1, r);
                FillFlat(cr, glow);
            }
        }
    }
};

// ---------------------------------------------------------------- armoured knight

class KnightKind : public FigureKind {
  public:
    Build GetBuild() const override {
        Build b;
        b.thigh = 6.0;
        b.shin = 6.0;
        b.upperArm = 6.0;
        b.foreArm = 6.5;
        b.shoulderX = 9.0;
        b.shoulderY = 13.0;
        b.headY = 21.5;
        b.headForward = 1.0;
        b.hipX = 4.0;
        return b;
    }
    // Weathered stone armour with moss: a statue come alive.
    Color Stone() const { return Rgb(0x9EA3A8); }
    // The outline is a fixed colour here, while the three world monsters take theirs from a world
    // palette.
    Color Outline() const { return Rgb(0x15171C); }

    void Leg(cairo_t* cr, Vec2 hip, Vec2 knee, Vec2 foot, bool front,
             const Pose& p) const override {
        MonsterLeg(cr, hip, knee, foot, front, p, Stone(), Darken(Stone(), 0.15), Outline(), 6.0,
                   4.8);
        cairo_new_path(cr);
        // Knee plate over the knee joint, lighter on the near leg.
        PathCircle(cr, knee.x, knee.y, 2.6);
        FillOutlined(cr, front ? Lighten(Stone(), 0.2) : Stone(), Outline(), 1.2);
    }
    void Arm(cairo_t* cr, Vec2 s, Vec2 e, Vec2 h, bool front, const Pose&) const override {
        MonsterArm(cr, s, e, h, front, Stone(), Darken(Stone(), 0.1), Outline(), 5.4, 3.2);
        cairo_new_path(cr);
        // A round plate over the shoulder joint, drawn after the arm so it covers the arm's top.
        PathCircle(cr, s.x, s.y, 4.0);
        FillShadedBase(cr, front ? Stone() : Darken(Stone(), 0.2), s.y - 4, s.y + 4, Outline(),
                       1.5);
    }
    void HeldThing(cairo_t* cr, Vec2 hand, const Pose& p) const override {
        // The sword is drawn from the hand at the pose's heldAngle.
        DrawSword(cr, hand, p.heldAngle, 1.0, Rgb(0xB8BEC6));
    }
    void Torso(cairo_t* cr, const Joints& j, const Pose& p) const override {
        Vec2 c = Lerp(j.hip, j.chest, 0.55);
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.lean);
        double sy = 0.8 + 0.2 * p.squash;
        cairo_new_path(cr);
        PathPolygon(cr, {{-9.5, -11 * sy},
                         {9.5, -11 * sy},
                         {8.5, 4 * sy},
                         {6, 9 * sy},
                         {-6, 9 * sy},
                         {-8.5, 4 * sy}});
        FillShadedBase(cr, Stone(), -11 * sy, 9 * sy, Outline(), 2.0);
        Line(cr, {-8, 3 * sy}, {8, 3 * sy}, 1.2, Darken(Stone(), 0.45));
        if (!p.back) {
            // A red cross on the breastplate, cracks and a patch of moss.
            Line(cr, {1.5, -9 * sy}, {1.5, 1 * sy}, 2.2, Rgb(0xB8323A));
            Line(cr, {-3.5, -5 * sy}, {6.5, -5 * sy}, 2.2, Rgb(0xB8323A));
            Line(cr, {-7, -8 * sy}, {-4, -3 * sy}, 0.9, Darken(Stone(), 0.5));
            cairo_new_path(cr);
            PathEllipse(cr, -5.5, 6.5 * sy, 3.0, 1.6);
            FillFlat(cr, WithAlpha(Rgb(0x5C9A3A), 0.85));
            Shine(cr, 4.5, -8 * sy, 2.5, 1.2, 0.45);
        }
    }
    void Head(cairo_t* cr, Vec2 c, const Pose& p) const override {
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.headTilt);
        // Plume behind the helmet.
        cairo_new_path(cr);
        // The plume is drawn before the helmet so the helmet covers its base.
        cairo_move_to(cr, -1.0, -8.0);
        cairo_curve_to(cr, -6.0, -16.0, -14.0, -12.0, -13.0, -4.0);
        cairo_curve_to(cr, -10.0, -9.0, -6.0, -10.0, -2.0, -5.0);
        cairo_close_path(cr);
        FillOutlined(cr, Rgb(0xC8323C), Outline(), 1.5);
        cairo_new_path(cr);
        PathRoundedRect(cr, -7.5, -8.5, 15.5, 17.0, 6.0);
        FillShadedBase(cr, Stone(), -8.5, 8.5, Outline(), 2.0);
        if (p.back) {
            return;
        }
        // Visor with a slit; eyes glint inside.
        cairo_new_path(cr);
        PathRoundedRect(cr, -1.0, -3.5, 9.5, 7.0, 2.0);
        FillOutlined(cr, Darken(Stone(), 0.2), Outline(), 1.3);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0.5, -1.3, 7.5, 2.0);
        FillFlat(cr, Rgb(0x101014));
        // A single glinting eye, shifted by look and hidden for Blink and Dizzy.
        if (p.face != Face::Blink && p.face != Face::Dizzy) {
            cairo_new_path(cr);
            PathCircle(cr, 5.0 + p.look * 0.6, -0.3, 0.9);
            FillFlat(cr, Rgb(0xFF5A3A));
        }
        // Three small holes below the visor slit.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            PathCircle(cr, 2.0 + i * 2.4, 2.3, 0.5);
            FillFlat(cr, Rgb(0x101014));
        }
    }
};

// ---------------------------------------------------------------- ghost

class GhostKind : public FigureKind {
  public:
    Build GetBuild() const override {
        Build b;
        // Only arms, shoulders and head placement are set here; Leg draws nothing for this kind.
        b.upperArm = 5.0;
        b.foreArm = 5.0;
        b.shoulderX = 8.0;
        b.shoulderY = 7.0;
        b.headY = 18.0;
        return b;
    }
    Color Sheet() const { return Rgb(0xE4F1FF); }
    Color Outline() const { return Rgb(0x1C2440); }

    void Leg(cairo_t*, Vec2, Vec2, Vec2, bool, const Pose&) const override {}
    void Arm(cairo_t* cr, Vec2 s, Vec2 e, Vec2 h, bool front, const Pose&) const override {
        LimbPath(cr, {s, e, h}, 5.0, front ? Sheet() : Darken(Sheet(), 0.18), Outline());
    }
    void Torso(cairo_t* cr, const Joints& j, const Pose& p) const override {
        // A floating sheet: round top, wavy hem that trails behind.
        Vec2 c = j.hip;
        double wave = p.footFront.x - kCentreX;  // the pose generator drives the hem
        SavedState s(cr);
        cairo_translate(cr, c.x, c.y);
        cairo_rotate(cr, p.lean);
        cairo_new_path(cr);
        cairo_move_to(cr, -10.0, -6.0);
        cairo_curve_to(cr, -11.0, -26.0, 11.0, -26.0, 10.0, -6.0);
        // The front edge runs down to the hem, and wave pushes the hem points sideways.
        cairo_curve_to(cr, 10.0, 0.0, 9.0, 6.0, 7.0 + wave * 0.2, 9.0);
        // Four scallops of 4.5 pixels each, from x 7 back to -11, with control points alternating
        // high (6) and low (10); the last one ends 2 pixels lower.
        for (int i = 0; i < 4; ++i) {
            double x0 = 7.0 - i * 4.5;
            double y = (i % 2 == 0) ? 6.0 + wave * 0.15 : 10.0 - wave * 0.15;
            cairo_curve_to(cr, x0 - 1.5, y, x0 - 3.0, y, x0 - 4.5 + wave * 0.2,
                           9.0 + (i == 3 ? 2 : 0));
        }
        // The back edge flares out behind by 0.3·wave before closing at the top left.
        cairo_curve_to(cr, -14.0 - wave * 0.3, 12.0, -13.0, 0.0, -10.0, -6.0);
        cairo_close_path(cr);
        FillShaded(cr, Lighten(Sheet(), 0.5), Rgb(0xA9C4EC), -22.0, 12.0, Outline(), 2.0);
        Shine(cr, -4.0, -16.0, 3.0, 2.0, 0.7);
    }
    void Head(cairo_t* cr, Vec2 c, const Pose& p) const override {
        if (p.back) {
            return;
        }
        // Face on the sheet: hollow eyes and a round mouth.
        SavedState s(cr);
        // The face is placed 2 pixels below the head joint.
        cairo_translate(cr, c.x, c.y + 2.0);
        for (double x : {1.0, 6.0}) {
            cairo_new_path(cr);
            if (p.face == Face::Blink || p.face == Face::Happy) {
                PathEllipse(cr, x + p.look * 0.5, 0.0, 1.8, 0.6);
            } else if (p.face == Face::Dizzy) {
                Line(cr, {x - 1.5, -1.5}, {x + 1.5, 1.5}, 1.2, Outline());
                Line(cr, {x - 1.5, 1.5}, {x + 1.5, -1.5}, 1.2, Outline());
                // Dizzy eyes are stroked lines, so the fill below is skipped for them.
                continue;
            } else {
                PathEllipse(cr, x + p.look * 0.5, 0.0, 1.8, 2.6);
            }
            FillFlat(cr, Rgb(0x1C2440));
        }
        cairo_new_path(cr);
        // The round mouth grows 1.5 pixels taller per unit of mouthOpen.
        PathEllipse(cr, 3.8, 5.0, 1.6, 1.2 + p.mouthOpen * 1.5);
        FillFlat(cr, Rgb(0x1C2440));
    }
};

}  // namespace

// Each listed Creature value gets its own kind.
std::unique_ptr<FigureKind> MakeFigureKind(Creature creature) {
    switch (creature) {
        case Creature::Hero:
            return std::make_unique<HeroKind>();
        case Creature::Troll:
            return std::make_unique<TrollKind>();
        case Creature::Cyclops:
            return std::make_unique<CyclopsKind>();
        case Creature::Mummy:
            return std::make_unique<MummyKind>();
        case Creature::Knight:
            return std::make_unique<KnightKind>();
        case Creature::Ghost:
            return std::make_unique<GhostKind>();
    }
    // Reached only for a Creature value that matches none of the cases, which falls back to the
    // hero.
    return std::make_unique<HeroKind>();
}

// Draws only the part of the figure above, or below, a zigzag cut 5 pixels above the hip. Both
// halves use the same zigzag, so they fit together.
void DrawHeroHalf(cairo_t* cr, const FigureKind& hero, const Pose& pose, bool upper) {
    // A jagged cut through the belly.
    double y = pose.hip.y - 5.0;
    // Restoring the state on return also removes the clip.
    SavedState s(cr);
    cairo_new_path(cr);
    // The clip polygon starts at the top or bottom edge at x 0, runs to x 64, then goes to the
    // cut; the coordinates assume a 64 x 64 frame.
    if (upper) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 64, 0);
        cairo_line_to(cr, 64, y);
    } else {
        cairo_move_to(cr, 0, 64);
        cairo_line_to(cr, 64, 64);
        cairo_line_to(cr, 64, y);
    }
    // Seventeen zigzag points from x 64 back to 0 in steps of 4, alternating 2 pixels above and
    // below the cut; close_path then returns to the starting corner.
    for (int i = 0; i <= 16; ++i) {
        cairo_line_to(cr, 64 - i * 4.0, y + ((i % 2 == 0) ? -2.0 : 2.0));
    }
    cairo_close_path(cr);
    cairo_clip(cr);
    DrawFigure(cr, hero, pose);
}

}  // namespace gemrake::art::objects
