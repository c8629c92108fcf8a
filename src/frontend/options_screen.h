#pragma once
// The options screen: the effects and music volume knobs on their coloured bars, the
// colour depth and the vertical synchronisation as chosen on the screen.

#include <filesystem>
#include <memory>

#include "frontend/menu_kit.h"
#include "widgets/menu_panel.h"
#include "widgets/volume_regulator.h"

namespace gemrake {

class OptionsScreen {
  public:
    // The pictures and knobs; the knobs placed at the stored volumes, the depth and
    // synchronisation pictures showing the current values.
    void Load(SpriteRenderer& renderer, const std::filesystem::path& menuSurfacesIni,
              int effectsVolume, int musicVolume, int depth, int vsync);
    void Release();

    void Draw(double scale, double alpha);

    int chosenDepth = 32;
    int chosenVSync = 1;

  private:
    // Green at 0, yellow in the middle, red at 100.
    static void Colour(MenuPanel& bar, int value);

    std::unique_ptr<MenuPanel> page_, effectsBar_, musicBar_, depth16_, depth32_, vsyncOn_,
        vsyncOff_, effectsKnob_, musicKnob_;
    std::unique_ptr<VolumeRegulator> effects_, music_;
};

}  // namespace gemrake
