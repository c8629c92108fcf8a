#pragma once
// The tutorial panels of the hints: pictures, texts and animated arrows put together by
// "Data\Config\Hints.ini" (texts from "data\config\hint_text.uini", arrow animations from
// "Data\Config\hint_anims.ini"). A panel zooms in while fading in when the hero steps on
// its hint point, stays while he stands there and for the hint's delay after he leaves,
// and zooms out while fading out. The in-game interface drives it: reloaded at every
// level start, suspended while a panel of its own is up or the hero has died, and the
// panels fixed to the screen dismissed for the rest of the level when the map opens.

#include <array>
#include <filesystem>
#include <string>

#include "render/text_renderer.h"
#include "widgets/panel_speeds.h"
#include "world/game_interface.h"
#include "world/hint_points.h"

namespace gemrake {

inline constexpr int kHintPartCount = 10;

struct HintDefinition {
    struct Picture {
        Texture texture;
        bool loaded = false;
        Point offset;
    };
    struct Text {
        std::u16string text;
        Point offset;
    };
    struct Arrow {
        int type = 0;    // 0: none; else section "ARROW_" type of the animations file
        Point position;  // on the screen (or the level), not added to the panel's position
        int angle = 0;   // degrees
        AnimationStrip strip;
        Animation animation{};
    };

    Point position;
    bool dontScroll = false;  // fixed to the screen instead of to the level
    double delay = 0.0;       // ticks the panel stays after its trigger ends
    std::array<Picture, kHintPartCount> pictures;
    std::array<Text, kHintPartCount> texts;
    std::array<Arrow, kHintPartCount> arrows;
};

// How far one hint's panel has appeared.
struct HintState {
    bool shown = false;
    bool hiding = false;
    bool settled = false;
    bool dismissed = false;  // by the map: not shown again on this level
    double scale = 1.0;
    double scaleSpeed = 0.0;
    double alpha = 0.0;
    double alphaSpeed = 0.0;
    double hintTimer = 0.0;  // ticks the panel stays after its trigger ends
};

class HintView final : public HintDisplay, public HintCompletion {
  public:
    static constexpr const char* kHintTextFile = "data\\config\\hint_text.uini";
    static constexpr const char* kHintAnimsIni = "Data\\Config\\hint_anims.ini";

    // Reads the panel speeds (the hint font loads with the first level's hints). The
    // renderer, the context it holds and the level's hint points must outlive the view.
    HintView(SpriteRenderer& renderer, const HintPoints& points);
    ~HintView() override;
    HintView(const HintView&) = delete;
    HintView& operator=(const HintView&) = delete;

    // Every panel back to hidden, then the definitions of the hints the level's points
    // use. A picture or arrow that cannot be loaded ends the loading there.
    void LoadHints() override;
    // Once per frame: the trigger rules (skipped while suspended, when every panel hides),
    // then the panels' animation.
    void Update(bool suspended) override;
    void Draw() override;
    void DismissFixedHints() override;
    // The hero reached the last target of the hint: its panel goes without the delay.
    void HintCompleted(int hintNumber) override;

    void Show(int hint);
    void Hide(int hint);
    void HideAll();
    // Frees every hint picture and arrow strip.
    void ReleaseHints();

    std::array<HintDefinition, kHintCount> definitions;
    std::array<HintState, kHintCount> states;
    PanelSpeeds speeds;
    bool suspended = false;

  private:
    // False when a picture or an arrow failed to load.
    bool ReadDefinition(int hint);
    void StartHiding(HintState& s, double scaleSpeed);
    void Animate(double step);
    void DrawHint(int hint);

    SpriteRenderer& renderer_;
    const HintPoints& points_;
    FontFace font_;
    bool fontLoaded_ = false;
    std::filesystem::path hintsIni_;
    std::filesystem::path textFile_;
};

}  // namespace gemrake
