#pragma once
// The options screen: the effects and music volume knobs on their coloured bars, the
// colour depth and the vertical synchronisation as chosen on the screen.
//
// The knobs are dragged with the mouse; the front end applies their values to the sound
// while they move. The depth and synchronisation chosen here take effect only when the
// screen is left with OK.

#include <filesystem>
#include <memory>

#include "frontend/menu_kit.h"
#include "widgets/menu_panel.h"
#include "widgets/volume_regulator.h"

namespace gemrake {

struct BarTint {
    uint8_t red = 255;
    uint8_t green = 255;
    uint8_t blue = 55;
    friend bool operator==(const BarTint&, const BarTint&) = default;
};

// The tint of a volume bar: green at 0, yellow at 50, red at 100.
BarTint VolumeBarTint(int value);

class OptionsScreen {
  public:
    // The synchronisation box's side.
    static constexpr int kBoxSize = 20;

    // The pictures and knobs; the knobs placed at the stored volumes, the depth and
    // synchronisation pictures showing the current values.
    void Load(SpriteRenderer& renderer, const std::filesystem::path& menuSurfacesIni,
              int effectsVolume, int musicVolume, int depth, int vsync);
    void Release();
    bool Loaded() const { return effects_ != nullptr; }

    void Draw(double scale, double alpha);

    // A mouse button went down: a knob under the cursor is grabbed, the synchronisation
    // box pressed.
    void MouseDown(int x, int y);
    // The drag step of a frame: the grabbed knob follows the cursor and the bars take
    // their new colours. True while a knob is held.
    bool Drag(int cursorX);
    struct Released {
        bool effectsKnob = false;  // the effects knob was let go (its sound is heard)
        bool vsyncToggled = false;
    };
    // The mouse button came up: both knobs are let go; a press and release inside the
    // synchronisation box toggles it.
    Released MouseUp(int x, int y);

    int EffectsValue() const;
    int MusicValue() const;
    // Whether the mouse holds the knob.
    bool EffectsHeld() const { return effects_ && effects_->grabbed; }
    bool MusicHeld() const { return music_ && music_->grabbed; }
    // The middle of a knob's grab area and of the synchronisation box, where keyboard
    // navigation puts the cursor.
    Point KnobCentre(bool music) const;
    Point VSyncCentre() const { return {vsyncBox_.x + kBoxSize / 2, vsyncBox_.y + kBoxSize / 2}; }
    // Places both knobs (values outside 0..100 leave a knob where it is).
    void SetValues(int effects, int music);

    int chosenDepth = 32;
    int chosenVSync = 1;

  private:
    void Recolour();
    bool InVSyncBox(int x, int y) const;

    std::unique_ptr<MenuPanel> page_, effectsBar_, musicBar_, depth16_, depth32_, vsyncOn_,
        vsyncOff_, effectsKnob_, musicKnob_;
    std::unique_ptr<VolumeRegulator> effects_, music_;
    Point vsyncBox_{600, 600};
    bool vsyncPressed_ = false;
};

}  // namespace gemrake
