#pragma once
// Switching menu screens: the old screen zooms and fades out while the new one, after a
// pause, zooms in from the start scale and fades in over it. Every value comes from
// section "Panel" of the menu layout file; every speed is per tick of InterfaceStep.

#include <functional>

#include "widgets/panel_speeds.h"

namespace gemrake {

class ScreenTransition {
  public:
    // The previous screen before the first switch: nothing to fade out.
    static constexpr int kNone = 11;

    // Takes the speeds and derives the steps; both screens transparent until a switch.
    void Load(const PanelSpeeds& speeds);

    // previous = current, current = screen, then Restart.
    void SwitchTo(int screen);
    // The old screen fully there, the new one transparent at the start scale.
    void Restart();

    // Draws a screen with a scale and an alpha.
    using DrawScreen = std::function<void(int screen, double scale, double alpha)>;
    // Once per frame: advances by `d` ticks and draws the old screen, then the new one.
    void Step(double d, const DrawScreen& draw);

    int current = 0;
    int previous = kNone;
    double newScale = 0.0, newAlpha = 0.0, oldScale = 0.0, oldAlpha = 0.0;
    double scaleStepIn = 0.0, scaleStepOut = 0.0, alphaStepIn = 0.0, alphaStepOut = 0.0;
    double scaleStart = 50.0, scaleFinish = 50.0;
    double pauseTicks = 0.0, pauseTimer = 0.0;
};

}  // namespace gemrake
