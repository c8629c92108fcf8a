/*
 * Reads the appear and disappear speeds once and steps one panel's scale and alpha with them. Show
 * and Hide set the speeds and the direction, and Step moves scale and alpha each tick, stopping
 * them at their targets.
 */
#include "widgets/panel_speeds.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ini_file.h"

namespace gemrake {

PanelSpeeds PanelSpeeds::Read(const std::filesystem::path& ini) {
    // None of these means anything below 0: a negative speed or scale made a panel grow
    // without end instead of settling.
    auto read = [&](const char* key) {
        return std::max(0.0, IniReadReal(ini, "Panel", key, "50.0", 21));
    };
    PanelSpeeds s;
    s.scaleSpeedAppear = read("PanelScaleSpeedAppear");
    s.scaleSpeedDisappear = read("PanelScaleSpeedDisappear");
    s.alphaSpeedAppear = read("PanelAlphaSpeedAppear");
    s.alphaSpeedDisappear = read("PanelAlphaSpeedDisappear");
    s.scaleStart = read("ScaleStart");
    s.scaleFinish = read("ScaleFinish");
    s.pauseAppear = read("PauseAppear");
    return s;
}

void PanelAnimation::Show(const PanelSpeeds& s) {
    shown_ = true;
    scale_ = s.scaleStart;
    // The scale speed comes from the distance to 1: a scaleStart of 2 with speed 51 gives
    // (2-1)*51/255 = 0.2, so the scale reaches 1 in 5 ticks. A start below 1 gives a negative
    // speed and the scale grows to 1.
    scaleSpeed_ = (s.scaleStart - 1) * s.scaleSpeedAppear / 255;
    alpha_ = 0.0;
    alphaSpeed_ = s.alphaSpeedAppear;
}

void PanelAnimation::Hide(const PanelSpeeds& s) {
    shown_ = false;
    // The same ratio, taken towards scaleFinish; scale and alpha carry on from where they are.
    scaleSpeed_ = s.scaleSpeedDisappear * (s.scaleFinish - 1) / 255;
    alphaSpeed_ = s.alphaSpeedDisappear;
}

void PanelAnimation::Reset(const PanelSpeeds& s) {
    shown_ = false;
    scale_ = s.scaleStart;
    alpha_ = 0.0;
    scaleSpeed_ = alphaSpeed_ = 0.0;
}

void PanelAnimation::Step(double step, const PanelSpeeds& s) {
    if (shown_) {
        // Towards the normal size from either side of it.
        double d = step * scaleSpeed_;
        // Clamping at exactly 1 on the side the scale moves from lets Settled's scale_ == 1.0 test
        // become true.
        scale_ = scaleSpeed_ >= 0.0 ? std::max(1.0, scale_ - d) : std::min(1.0, scale_ - d);
        alpha_ = std::min(255.0, alpha_ + step * alphaSpeed_);
    } else {
        double d = step * scaleSpeed_;
        // Stops at scaleFinish from either side, as the shown branch stops at 1.
        scale_ = scaleSpeed_ >= 0.0 ? std::min(s.scaleFinish, scale_ + d)
                                    : std::max(s.scaleFinish, scale_ + d);
        alpha_ = std::max(0.0, alpha_ - step * alphaSpeed_);
    }
}

}  // namespace gemrake
