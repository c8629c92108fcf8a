/*
 * Turns a time t into a Pose for each action a figure can play, setting hip, hands, feet, lean,
 * squash and face. Looping actions drive their curves from the sine and cosine of t times a full
 * turn, so t = 0 and t = 1 give the same pose. Actions played once shape their values with Keys,
 * which eases between time/value keys sorted by time. DigPose starts from a still StandPose, and
 * the ladder and bar digging poses take a DigPose and overwrite a few limbs. No state is kept
 * between calls.
 */
#include "object_art/poses.h"

#include <cmath>
#include <vector>

namespace gemrake::art::objects {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;
// A hanging figure's hip: low enough that its head is under the bar.
constexpr double kHangHipY = 45.0;
}  // namespace

// Finds the first key whose time is not below t and eases from the key before it, so the keys must
// be sorted by time. Example: keys {(0, 0), (0.6, 1)} at t = 0.3 give span 0.6, u = 0.5 and a
// result of 0 + 1 × EaseInOut(0.5).
double Keys(double t, std::initializer_list<std::pair<double, double>> keys) {
    std::vector<std::pair<double, double>> k(keys);
    if (k.empty()) {
        return 0.0;
    }
    // At or before the first key the first value holds, and past the last key the last value
    // holds.
    if (t <= k.front().first) {
        return k.front().second;
    }
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].first) {
            double span = k[i].first - k[i - 1].first;
            // Keys that share a time give a zero span; u = 1 then takes the later value without
            // dividing by zero.
            double u = span > 0 ? (t - k[i - 1].first) / span : 1.0;
            return k[i - 1].second + (k[i].second - k[i - 1].second) * EaseInOut(u);
        }
    }
    return k.back().second;
}

Pose StandPose(double t, bool blink) {
    Pose p;
    double breath = std::sin(t * kTau);
    p.hip = {kCentreX, 41.0 + 0.4 * breath};
    p.squash = 1.0 + 0.03 * breath;
    p.footFront = {36.0, kFeetY};
    p.footBack = {28.5, kFeetY};
    p.handFront = {37.0, 40.5 + 0.5 * breath};
    p.handBack = {26.0, 40.5 + 0.5 * breath};
    p.headShift = {0.0, 0.5 * breath};
    if (blink) {
        p.face = Face::Blink;
    }
    return p;
}

Pose RunPose(double t) {
    Pose p;
    double a = t * kTau;
    // The absolute sine peaks twice per loop, once per stride, and the hip sits 1.5 px lower when
    // bob is 0, at a = 0 and a = π.
    double bob = std::abs(std::sin(a));
    p.hip = {kCentreX, 40.0 + 1.5 * (1.0 - bob)};
    p.lean = 0.16;
    // Each foot follows an ellipse 16 px wide; it stays on the ground while sin(phase) ≥ 0 and
    // lifts up to 5.5 px otherwise. Phase 3π/2 gives x = kCentreX + 1 and y = kFeetY − 5.5.
    auto foot = [&](double phase) {
        double c = std::cos(phase);
        double s = std::sin(phase);
        double lift = s < 0 ? -s : 0.0;  // the foot swinging forward is off the ground
        return Vec2{kCentreX + 1.0 + 8.0 * c, kFeetY - 5.5 * lift};
    };
    p.footFront = foot(a);
    // The back foot runs half a turn behind, so at a = 0 the feet plant at kCentreX + 9 and
    // kCentreX − 7.
    p.footBack = foot(a + kPi);
    // Arms swing against the legs.
    double sw = std::cos(a);
    p.handFront = {kCentreX + 1.5 - 7.0 * sw, 36.0 + 2.0 * std::abs(sw)};
    p.handBack = {kCentreX - 1.0 + 7.0 * sw, 36.0 + 2.0 * std::abs(sw)};
    p.headShift = {0.5, 0.4 * bob};
    p.mouthOpen = 0.0;
    return p;
}

Pose FallPose(double t) {
    Pose p;
    double a = t * kTau;
    p.hip = {kCentreX, 39.0};
    p.lean = -0.1;
    p.face = Face::Surprised;
    p.mouthOpen = 0.6;
    p.handFront = {kCentreX + 9.0 + 2.0 * std::sin(a), 22.0 + 3.0 * std::cos(a)};
    p.handBack = {kCentreX - 9.0 - 2.0 * std::sin(a + 1.0), 23.0 - 3.0 * std::cos(a)};
    p.footFront = {kCentreX + 4.0 + 2.0 * std::sin(a + 2.0), 49.0 - 2.0 * std::cos(a)};
    p.footBack = {kCentreX - 4.0 - 2.0 * std::sin(a), 50.0 + 1.5 * std::cos(a)};
    p.headShift = {0.0, -0.8};
    return p;
}

Pose LadderStandPose(double t) {
    Pose p;
    p.back = true;
    double sway = std::sin(t * kTau);
    p.hip = {kCentreX + 0.6 * sway, 41.0};
    p.handFront = {kCentreX + 8.0, kRungY + 10.0};
    p.handBack = {kCentreX - 8.0, kRungY + 10.0};
    p.footFront = {kCentreX + 5.0, kFeetY - 0.5};
    p.footBack = {kCentreX - 5.0, kFeetY - 0.5};
    return p;
}

Pose ClimbPose(double t) {
    Pose p;
    p.back = true;
    double a = t * kTau;
    // The hands move opposite each other between kRungY and kRungY + 10, one rung apart. At s = 1
    // the front hand is low and the front foot is raised 6 px.
    double s = std::sin(a);
    // One hand reaches a rung higher while the opposite foot steps up.
    p.hip = {kCentreX + 1.2 * s, 41.0 - 1.0 * std::abs(std::cos(a))};
    p.lean = 0.05 * s;
    p.handFront = {kCentreX + 8.0, kRungY + 5.0 + 5.0 * s};
    p.handBack = {kCentreX - 8.0, kRungY + 5.0 - 5.0 * s};
    p.footFront = {kCentreX + 5.0, kFeetY - 3.0 - 3.0 * s};
    p.footBack = {kCentreX - 5.0, kFeetY - 3.0 + 3.0 * s};
    return p;
}

Pose ClimbSidePose(double t) {
    Pose p;
    double a = t * kTau;
    double s = std::sin(a);
    p.hip = {kCentreX - 1.0, 41.0 - 0.8 * std::abs(s)};
    p.lean = 0.05;
    // Reaching ahead for the next hold, feet shuffling on the rungs.
    p.handFront = {kCentreX + 8.0 + 3.0 * s, kRungY + 8.0 - 2.0 * s};
    p.handBack = {kCentreX + 4.0 - 3.0 * s, kRungY + 9.0 + 2.0 * s};
    // Each foot lifts only on its own half of the cycle, so one foot is always on kFeetY.
    p.footFront = {kCentreX + 3.0 + 3.0 * s, kFeetY - 3.0 * std::max(0.0, s)};
    p.footBack = {kCentreX - 3.0 - 3.0 * s, kFeetY - 3.0 * std::max(0.0, -s)};
    p.look = 1.0;
    return p;
}

Pose HangPose(double t) {
    Pose p;
    double sw = std::sin(t * kTau);
    // Hanging low: the head between the arms just under the bar, legs dangling.
    p.hip = {kCentreX + 1.0 * sw, kHangHipY};
    p.lean = -0.05 * sw;
    p.handFront = {kCentreX + 6.0, kBarY};
    p.handBack = {kCentreX - 6.0, kBarY};
    p.footFront = {kCentreX + 3.0 + 2.5 * sw, kFeetY - 1.0};
    p.footBack = {kCentreX - 2.0 + 1.5 * sw, kFeetY - 2.0};
    p.headShift = {-1.0, 1.0};
    return p;
}

Pose ScramblePose(double t) {
    Pose p;
    double a = t * kTau;
    double s = std::sin(a);
    double c = std::cos(a);
    p.hip = {kCentreX - 1.0, kHangHipY + 0.6 * std::abs(c)};
    p.lean = 0.12 * s;
    // Hand over hand: one hand reaches ahead while the other pulls back along the bar.
    p.handFront = {kCentreX + 1.0 + 8.0 * s, kBarY + (c > 0 ? -1.5 * c : 0.0)};
    p.handBack = {kCentreX + 1.0 - 8.0 * s, kBarY + (c < 0 ? 1.5 * c : 0.0)};
    p.footFront = {kCentreX + 4.0 + 4.0 * s, kFeetY - 2.0 - 1.5 * c};
    p.footBack = {kCentreX - 3.0 + 2.0 * s, kFeetY - 1.0 + 1.5 * c};
    p.headShift = {0.5, 1.0};
    return p;
}

Pose DigPose(double t, double strikeAt) {
    Pose p = StandPose(0.0, false);
    p.held = Held::Pick;
    p.face = Face::Strain;
    // The pick goes from over the shoulder (angle about -2.2: pointing back and up) to
    // the ground ahead (about 2.3: pointing forward and down).
    double k0 = strikeAt * 0.55;
    double angle = Keys(t, {{0.0, 0.2}, {k0, -0.9}, {strikeAt, 2.35}, {0.85, 2.15}, {1.0, 0.3}});
    // Reach goes slightly negative on the wind-up, easing lean back to 0.025, then reaches 1 at
    // the strike.
    double reach = Keys(t, {{0.0, 0.0}, {k0, -0.3}, {strikeAt, 1.0}, {0.85, 0.8}, {1.0, 0.0}});
    p.lean = 0.1 + 0.25 * reach;
    p.hip = {kCentreX - 1.0 * reach, 41.0 + 1.5 * std::max(0.0, reach)};
    p.squash = 1.0 - 0.08 * std::max(0.0, reach);
    Vec2 shoulder = {p.hip.x + 2.0 + 3.0 * reach, p.hip.y - 12.0};
    // {0, −1} turned by angle gives the pick's direction, and the front hand sits 9 px along it
    // from the shoulder.
    Vec2 dir = Rotate({0.0, -1.0}, angle);
    p.handFront = {shoulder.x + dir.x * 9.0, shoulder.y + dir.y * 9.0 + 2.0};
    p.handBack = {p.handFront.x - dir.x * 3.0 - 1.0, p.handFront.y - dir.y * 3.0};
    p.heldAngle = angle;
    p.footFront = {37.0 + 1.5 * std::max(0.0, reach), kFeetY};
    p.footBack = {27.0, kFeetY};
    return p;
}

Pose LadderDigPose(double t, double strikeAt) {
    // Only the back hand and back foot move onto the ladder; the pick swing stays as DigPose made
    // it.
    Pose p = DigPose(t, strikeAt);
    // The back hand keeps hold of the ladder.
    p.handBack = {kCentreX - 11.0, kRungY + 8.0};
    p.footBack = {kCentreX - 3.0, kFeetY - 2.0};
    return p;
}

Pose HangDigPose(double t, double strikeAt) {
    Pose p = DigPose(t, strikeAt);
    p.handBack = {kCentreX - 10.0, kBarY};
    p.hip = {kCentreX - 1.0, kHangHipY};
    p.lean = 0.05 + 0.1 * Keys(t, {{0.0, 0.0}, {strikeAt, 1.0}, {1.0, 0.0}});
    p.footFront = {kCentreX + 3.0, kFeetY - 1.0};
    p.footBack = {kCentreX - 2.0, kFeetY - 2.0};
    return p;
}

Pose HammerPose(double t) {
    Pose p = StandPose(0.0, false);
    p.held = Held::Hammer;
    p.face = Face::Strain;
    // Both hands lift the hammer overhead, then slam it down between the feet.
    double angle = Keys(t, {{0.0, 3.0}, {0.45, 0.2}, {0.6, -0.1}, {0.78, 3.1}, {1.0, 3.0}});
    double crouch = Keys(t, {{0.0, 1.0}, {0.45, 0.0}, {0.7, 0.0}, {0.8, 1.0}, {1.0, 1.0}});
    p.hip = {kCentreX, 41.0 + 2.0 * crouch};
    p.squash = 1.0 - 0.1 * crouch;
    // Scaling by squash lowers the shoulder with the crouch: crouch 1 gives hip 43, squash 0.9 and
    // a shoulder at 43 − 10.8 = 32.2.
    Vec2 shoulder = {p.hip.x + 1.0, p.hip.y - 12.0 * p.squash};
    Vec2 dir = Rotate({0.0, -1.0}, angle);
    p.handFront = {shoulder.x + dir.x * 8.0 + 2.0, shoulder.y + dir.y * 8.0};
    p.handBack = {p.handFront.x - 2.0, p.handFront.y + 1.0};
    p.heldAngle = angle;
    p.footFront = {38.0, kFeetY};
    p.footBack = {26.0, kFeetY};
    return p;
}

Pose JumpOutPose(double t) {
    Pose p;
    // Crouch (0..0.3), reach up and pull (0.3..0.7), swing a leg over (0.7..1).
    double crouch = Keys(t, {{0.0, 0.0}, {0.25, 1.0}, {0.4, 0.0}});
    double reach = Keys(t, {{0.2, 0.0}, {0.45, 1.0}, {0.8, 0.6}, {1.0, 0.0}});
    p.hip = {kCentreX, 41.0 + 3.0 * crouch - 2.0 * reach};
    p.squash = 1.0 - 0.15 * crouch;
    p.lean = 0.2 * reach;
    p.handFront = {kCentreX + 6.0 + 4.0 * reach, 40.0 - 22.0 * reach};
    p.handBack = {kCentreX + 1.0 + 4.0 * reach, 40.0 - 18.0 * reach};
    double step = Keys(t, {{0.55, 0.0}, {0.85, 1.0}, {1.0, 0.0}});
    p.footFront = {36.0 + 5.0 * step, kFeetY - 10.0 * step};
    p.footBack = {28.0, kFeetY};
    p.face = t < 0.3 ? Face::Angry : Face::Strain;
    return p;
}

Pose StrugglePose(double t) {
    Pose p;
    double a = t * kTau;
    double s = std::sin(a);
    p.hip = {kCentreX - 1.0 * s, 41.0 + 0.8 * std::abs(s)};
    p.lean = -0.15 * s;
    p.footFront = {35.0, kFeetY};  // held by the trap
    p.footBack = {27.0 - 2.0 * s, kFeetY - 3.0 * std::abs(s)};
    p.handFront = {kCentreX + 8.0, 27.0 + 5.0 * s};
    p.handBack = {kCentreX - 9.0, 28.0 - 5.0 * s};
    p.face = Face::Surprised;
    p.mouthOpen = 0.5 + 0.5 * std::abs(s);
    // The look flips sides each time cos(a) changes sign, which happens twice per loop.
    p.look = std::cos(a) > 0 ? 1.0 : -1.0;
    return p;
}

Pose TumblePose(double t) {
    Pose p;
    double a = t * kTau;
    p.hip = {kCentreX, 41.0};
    p.face = Face::Dizzy;
    p.mouthOpen = 0.5;
    p.handFront = {kCentreX + 9.0, 30.0 + 3.0 * std::sin(a)};
    p.handBack = {kCentreX - 9.0, 30.0 - 3.0 * std::sin(a)};
    p.footFront = {kCentreX + 5.0, 50.0};
    p.footBack = {kCentreX - 5.0, 50.0};
    return p;
}

}  // namespace gemrake::art::objects
