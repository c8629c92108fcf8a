#include "frontend/options_screen.h"

#include "platform/ini_file.h"

namespace gemrake {

namespace {

constexpr const char* kSection = "Regulator";

}  // namespace

void OptionsScreen::Load(SpriteRenderer& renderer, const std::filesystem::path& ini,
                         int effectsVolume, int musicVolume, int depth, int vsync) {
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

    auto read = [&](const char* key) { return IniReadInt(ini, kSection, key, 600); };
    Rect grab{read("rLeft"), read("rTop"), read("rRight"), read("rBottom")};
    int minX = read("MinX");
    int maxX = read("MaxX");
    auto knob = [&](const char* x, const char* y, std::unique_ptr<MenuPanel>& picture) {
        picture = std::make_unique<MenuPanel>(renderer, read(x), read(y),
                                              "data\\menu\\surfaces\\regulator.dds", false);
        return std::make_unique<VolumeRegulator>(read(x), read(y), minX, maxX, *picture, grab);
    };
    effects_ = knob("XposSound", "YposSound", effectsKnob_);
    music_ = knob("XposMusic", "YposMusic", musicKnob_);
    effects_->SetValue(effectsVolume);
    music_->SetValue(musicVolume);
    Colour(*effectsBar_, effects_->Value());
    Colour(*musicBar_, music_->Value());
    chosenDepth = depth;
    chosenVSync = vsync;
}

void OptionsScreen::Release() {
    effects_.reset();
    music_.reset();
    for (auto* p : {&page_, &effectsBar_, &musicBar_, &depth16_, &depth32_, &vsyncOn_, &vsyncOff_,
                    &effectsKnob_, &musicKnob_}) {
        p->reset();
    }
}

void OptionsScreen::Colour(MenuPanel& bar, int v) {
    uint8_t red = v >= 50 ? 255 : uint8_t(2 * v * 2.55);
    uint8_t green = v <= 50 ? 255 : uint8_t(255 - (2 * v - 100) * 2.55);
    bar.SetTint(red, green, 55);
}

void OptionsScreen::Draw(double scale, double alpha) {
    if (!page_) {
        return;
    }
    page_->Draw(scale, alpha);
    effectsBar_->Draw(scale, alpha);
    musicBar_->Draw(scale, alpha);
    (chosenDepth == 16 ? depth16_ : depth32_)->Draw(scale, alpha);
    (chosenVSync ? vsyncOn_ : vsyncOff_)->Draw(scale, alpha);
    effects_->Draw(scale, alpha);
    music_->Draw(scale, alpha);
}

}  // namespace gemrake
