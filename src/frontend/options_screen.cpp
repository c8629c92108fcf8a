/*
 * Builds and runs the options screen: the page, two coloured volume bars with draggable knobs, and
 * the depth and synchronisation pictures. Load reads positions from the layout file and places the
 * knobs at the given volumes. After that, MouseDown, Drag and MouseUp form the press, move and
 * release sequence. Drag and SetValues recolour the bars from the knob values. The Loaded check on
 * effects_ guards every input method, because the regulators exist only between Load and Release.
 */
#include "frontend/options_screen.h"

#include "platform/ini_file.h"

namespace gemrake {

namespace {

// Section of the layout file that holds the knobs' grab rectangle, slider limits and knob
// positions.
constexpr const char* kSection = "Regulator";

}  // namespace

// Red climbs while green stays full up to 50, then green falls while red stays full; blue keeps
// its default 55. For example, 25 gives red uint8_t(127.5) = 127, and 75 gives green uint8_t(255 -
// 50 * 2.55) = 127.
BarTint VolumeBarTint(int v) {
    BarTint tint;
    tint.red = v >= 50 ? 255 : uint8_t(2 * v * 2.55);
    tint.green = v <= 50 ? 255 : uint8_t(255 - (2 * v - 100) * 2.55);
    return tint;
}

void OptionsScreen::Load(SpriteRenderer& renderer, const std::filesystem::path& ini,
                         int effectsVolume, int musicVolume, int depth, int vsync) {
    // Releasing first makes a second Load replace every picture and knob instead of keeping the
    // old ones.
    Release();
    auto panel = [&](const char* section, const char* file) {
        return SurfacePanel(renderer, ini, section, file);
    };
    page_ = panel("Options", "optionspage.dds");
    effectsBar_ = panel("OptionsVolume1", "volume.dds");
    musicBar_ = panel("OptionsVolume2", "volume.dds");
    depth16_ = panel("Video16", "16bits.dds");
    depth32_ = panel("Video16", "32bits.dds");
    vsyncOn_ = panel("VideoVsyncOn", "vsync_on.dds");
    vsyncOff_ = panel("VideoVsyncOn", "vsync_off.dds");
    vsyncBox_ = ReadPosition(ini, "VideoVsyncOn");

    auto read = [&](const char* key) { return IniReadBoundedInt(ini, kSection, key, 600); };
    Rect grab{read("rLeft"), read("rTop"), read("rRight"), read("rBottom")};
    int minX = read("MinX");
    int maxX = read("MaxX");
    // The knob's picture is stored in the member passed in, so this screen owns it, and the
    // regulator is built on that same picture at the same place.
    auto knob = [&](const char* x, const char* y, std::unique_ptr<MenuPanel>& picture) {
        picture = std::make_unique<MenuPanel>(renderer, read(x), read(y),
                                              "data\\menu\\surfaces\\regulator.dds", false);
        return std::make_unique<VolumeRegulator>(read(x), read(y), minX, maxX, *picture, grab);
    };
    effects_ = knob("XposSound", "YposSound", effectsKnob_);
    music_ = knob("XposMusic", "YposMusic", musicKnob_);
    // SetValues must follow the knob creation, because it does nothing while effects_ is null; it
    // also gives the bars their first tint.
    SetValues(effectsVolume, musicVolume);
    chosenDepth = depth;
    chosenVSync = vsync;
    vsyncPressed_ = false;
}

void OptionsScreen::Release() {
    // The regulators go before the pictures they were built on.
    effects_.reset();
    music_.reset();
    for (auto* p : {&page_, &effectsBar_, &musicBar_, &depth16_, &depth32_, &vsyncOn_, &vsyncOff_,
                    &effectsKnob_, &musicKnob_}) {
        p->reset();
    }
}

void OptionsScreen::Recolour() {
    // Reaches through both bars and knobs without checks; it is called only from SetValues and
    // Drag, after their Loaded test.
    for (auto [bar, knob] :
         {std::pair{effectsBar_.get(), effects_.get()}, std::pair{musicBar_.get(), music_.get()}}) {
        BarTint tint = VolumeBarTint(knob->Value());
        bar->SetTint(tint.red, tint.green, tint.blue);
    }
}

Point OptionsScreen::KnobCentre(bool music) const {
    const VolumeRegulator* knob = music ? music_.get() : effects_.get();
    if (!knob) {
        return {};
    }
    const Rect& g = knob->grabArea;
    // The grab rectangle is relative to the knob: a knob at x 300 with grab left 0 and right 20
    // gives a centre x of 310.
    return {knob->knobX + (g.left + g.right) / 2, knob->knobY + (g.top + g.bottom) / 2};
}

int OptionsScreen::EffectsValue() const {
    return effects_ ? effects_->Value() : 0;
}

int OptionsScreen::MusicValue() const {
    return music_ ? music_->Value() : 0;
}

void OptionsScreen::SetValues(int effects, int music) {
    if (!Loaded()) {
        return;
    }
    effects_->SetValue(effects);
    music_->SetValue(music);
    Recolour();
}

// Strictly inside the box whose top-left corner is the picture's place.
bool OptionsScreen::InVSyncBox(int x, int y) const {
    return vsyncBox_.x < x && x < vsyncBox_.x + kBoxSize && vsyncBox_.y < y &&
           y < vsyncBox_.y + kBoxSize;
}

void OptionsScreen::MouseDown(int x, int y) {
    if (!Loaded()) {
        return;
    }
    effects_->Grab(x, y);
    music_->Grab(x, y);
    // The press is remembered so that MouseUp toggles only when both press and release land in the
    // box.
    vsyncPressed_ = InVSyncBox(x, y);
}

bool OptionsScreen::Drag(int cursorX) {
    // Returning false when nothing is held skips recolouring on frames without a drag.
    if (!Loaded() || !(effects_->grabbed || music_->grabbed)) {
        return false;
    }
    effects_->Drag(cursorX);
    music_->Drag(cursorX);
    Recolour();
    return true;
}

OptionsScreen::Released OptionsScreen::MouseUp(int x, int y) {
    Released r;
    if (!Loaded()) {
        return r;
    }
    // Only the effects knob's release is reported; letting go of the music knob leaves both flags
    // false.
    r.effectsKnob = effects_->grabbed;
    effects_->grabbed = false;
    music_->grabbed = false;
    if (vsyncPressed_ && InVSyncBox(x, y)) {
        // Any nonzero value counts as on and becomes 0; 0 becomes 1.
        chosenVSync = chosenVSync ? 0 : 1;
        r.vsyncToggled = true;
    }
    vsyncPressed_ = false;
    return r;
}

void OptionsScreen::Draw(double scale, double alpha) {
    // page_ stands for the whole set: after Load every picture and knob is present, so the later
    // draws are not checked one by one.
    if (!page_) {
        return;
    }
    page_->Draw(scale, alpha);
    effectsBar_->Draw(scale, alpha);
    // Any depth other than 16 shows the 32-bit picture.
    musicBar_->Draw(scale, alpha);
    (chosenDepth == 16 ? depth16_ : depth32_)->Draw(scale, alpha);
    (chosenVSync ? vsyncOn_ : vsyncOff_)->Draw(scale, alpha);
    effects_->Draw(scale, alpha);
    music_->Draw(scale, alpha);
}

}  // namespace gemrake
