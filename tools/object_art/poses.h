#pragma once
// Pose generators shared by the hero and the creatures: t runs 0..1 over one loop of the
// animation (or over the whole animation for those played once).

#include <initializer_list>
#include <utility>

#include "object_art/figure.h"

namespace gemrake::art::objects {

// The hands of a figure hanging from a hand bar grip here (the bar runs along the top
// of its cell); ladder rungs are 10 pixels apart.
inline constexpr double kBarY = 17.0;
inline constexpr double kRungY = 17.0;

// Piecewise smooth interpolation through (time, value) keys sorted by time.
double Keys(double t, std::initializer_list<std::pair<double, double>> keys);

Pose StandPose(double t, bool blink);
Pose RunPose(double t);
Pose FallPose(double t);
Pose LadderStandPose(double t);
Pose ClimbPose(double t);  // back view, going up as t grows
Pose ClimbSidePose(double t);
Pose HangPose(double t);
Pose ScramblePose(double t);
// Swinging a pick at the ground ahead: raise, strike at t = strikeAt, recover.
Pose DigPose(double t, double strikeAt);
Pose LadderDigPose(double t, double strikeAt);
Pose HangDigPose(double t, double strikeAt);
Pose HammerPose(double t);
Pose JumpOutPose(double t);   // crouch, then climb up and out of a hole
Pose StrugglePose(double t);  // caught by the foot
Pose TumblePose(double t);    // flung through the air

}  // namespace gemrake::art::objects
