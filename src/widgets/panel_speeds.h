#pragma once
// How panels and screens appear and disappear: they zoom from a start scale to their
// normal size while fading in, and zoom on towards a finish scale while fading out. The
// values are section "Panel" of the menu layout file; every speed is per tick.

#include <filesystem>

namespace gemrake {

struct PanelSpeeds {
    double scaleSpeedAppear = 50.0;     // "PanelScaleSpeedAppear"
    double scaleSpeedDisappear = 50.0;  // "PanelScaleSpeedDisappear"
    double alphaSpeedAppear = 50.0;     // "PanelAlphaSpeedAppear"
    double alphaSpeedDisappear = 50.0;  // "PanelAlphaSpeedDisappear"
    double scaleStart = 50.0;           // "ScaleStart": the scale a panel appears from
    double scaleFinish = 50.0;          // "ScaleFinish": the scale it disappears towards
    double pauseAppear = 50.0;          // "PauseAppear": seconds before a new screen shows

    // Each key a string of at most 20 characters read with atof, "50.0" when missing.
    static PanelSpeeds Read(const std::filesystem::path& menuSurfacesIni);
};

// One panel's appearance: scale and alpha moving towards the shown or the hidden state.
class PanelAnimation {
  public:
    // Starts appearing from the start scale, transparent.
    void Show(const PanelSpeeds& speeds);
    // Starts disappearing from where it is.
    void Hide(const PanelSpeeds& speeds);
    // Hidden at once.
    void Reset(const PanelSpeeds& speeds);
    // Advances by `step` ticks.
    void Step(double step, const PanelSpeeds& speeds);

    bool Shown() const { return shown_; }
    bool Hiding() const { return !shown_; }
    // Fully there: opaque at scale 1.
    bool Settled() const { return shown_ && alpha_ == 255.0 && scale_ == 1.0; }
    // Fully gone after a Hide.
    bool Gone() const { return !shown_ && alpha_ == 0.0; }
    double Scale() const { return scale_; }
    double Alpha() const { return alpha_; }

  private:
    bool shown_ = false;
    double scale_ = 1.0;
    double alpha_ = 0.0;
    double scaleSpeed_ = 0.0;
    double alphaSpeed_ = 0.0;
};

}  // namespace gemrake
