/*
 * Draws the loading screen's frames. Before the name textures are loaded, a frame shows a world or
 * menu picture whose lit copy is uncovered band by band as the context's loading stage grows. Once
 * the name is loaded, a frame shows the game's name with a progress bar instead. The load and
 * release pairs own the textures. Draw reads the name's position from the menu surfaces file at
 * each call, and before its first named frame it runs the name's fade-in, which presents frames of
 * its own.
 */
#include "app/loading_screen.h"

#include <algorithm>
#include <string>

#include "platform/ini_file.h"
#include "widgets/menu_config.h"

namespace gemrake {

namespace {

// Where the loading picture sits on the 800 x 600 screen, and its size.
constexpr int kPictureX = 272;
// With 272 + 128 = 400 and 172 + 128 = 300, the 256-pixel picture sits at the centre of the 800 x
// 600 screen.
constexpr int kPictureY = 172;
constexpr int kPictureSide = 256;
// Eight bands of 32 pixels make up the 256-pixel side, one band per stage up to kMaxStage.
constexpr int kBand = 32;
// The progress bar under the name: 200 pixels at the last stage.
constexpr int kBarX = 320;
constexpr int kBarY = 250;
constexpr int kBarLength = 200;
constexpr int kBarHeight = 50;
constexpr int kScreenCentreX = 400;
// A level's title: centred under the picture.
constexpr int kTitleY = kPictureY + kPictureSide + 24;
constexpr double kTitleScale = 0.8;

}  // namespace

LoadingScreen::LoadingScreen(SpriteRenderer& renderer, MillisecondClock& clock,
                             FrameClock& frameClock)
    : renderer_(renderer), clock_(clock), frameClock_(frameClock) {}

LoadingScreen::~LoadingScreen() {
    ReleasePictures();
    ReleaseNamePictures();
}

void LoadingScreen::LoadPictures() {
    for (int k = 0; k < kPairs; ++k) {
        std::string stem = "data\\menu\\loading" + std::to_string(k);
        renderer_.LoadTexture(base_[size_t(k)], stem + "_1.dds");
        renderer_.LoadTexture(fill_[size_t(k)], stem + "_2.dds");
    }
    // The title is an extra: without the font the screen shows what it always showed.
    constexpr const char* kTitleSheet = "data\\menu\\fonts\\title_font.dds";
    if (renderer_.Archive().Exists(kTitleSheet)) {
        titleFont_.LoadFont(renderer_, kTitleSheet, "data\\menu\\fonts\\title_font.ufpt");
    }
}

void LoadingScreen::ReleasePictures() {
    for (int k = 0; k < kPairs; ++k) {
        renderer_.ReleaseTexture(base_[size_t(k)]);
        renderer_.ReleaseTexture(fill_[size_t(k)]);
    }
    titleFont_.Release(renderer_);
}

void LoadingScreen::LoadNamePictures() {
    renderer_.LoadTexture(name_, "data\\menu\\custom\\name.dds");
    renderer_.LoadTexture(progress_, "data\\menu\\custom\\name_progress.dds");
}

void LoadingScreen::ReleaseNamePictures() {
    renderer_.ReleaseTexture(name_);
    renderer_.ReleaseTexture(progress_);
}

// A world of 3 or more, or a negative one, gets -1 and so no picture, as does a load that is
// neither a menu rebuild nor a level start.
int LoadingScreen::PairFor(bool menusRebuilding, bool levelStarting, int world) {
    if (menusRebuilding) {
        return 0;
    }
    if (levelStarting && world >= 0 && world < kPairs - 1) {
        return world + 1;
    }
    return -1;
}

void LoadingScreen::FadeInName(int x, int y) {
    std::filesystem::path ini = renderer_.Archive().Install().Resolve(kMenuSurfacesIni);
    double speed = IniReadReal(ini, "Name", "SpeedAppear", "1", 20);
    // A speed of 0 (or less) would never reach full alpha: the name then shows at once.
    if (speed <= 0.0) {
        return;
    }
    GameContext& ctx = renderer_.Context();
    // Each pass samples the clock before stepping. At a step of 1 and a speed of 5, alpha runs 0,
    // 5, ... 250, which is 51 frames, and the loop stops before reaching 255.
    for (double alpha = 0.0; alpha < 255.0; alpha += ctx.GameStep * speed) {
        frameClock_.Sample(clock_, ctx);
        renderer_.Clear(kOpaqueBlack);
        renderer_.SetBrightness(100.0);
        renderer_.BeginScene();
        SpriteDrawParams p;
        p.x = x;
        p.y = y;
        p.centred = true;
        p.colour = Argb::FromBytes(uint8_t(int(alpha)), 255, 255, 255);
        renderer_.DrawTexture(name_, p);
        renderer_.EndScene();
        renderer_.Present();
    }
}

void LoadingScreen::Draw(bool withName, int pair, std::u16string_view title) {
    std::filesystem::path ini = renderer_.Archive().Install().Resolve(kMenuSurfacesIni);
    int nameX = IniReadBoundedInt(ini, "Name", "Xpos", 0);
    int nameY = IniReadBoundedInt(ini, "Name", "Ypos", 0);
    // The flag is cleared even when FadeInName returned at once for a speed of 0, so the fade is
    // tried only once per object.
    if (nameFadePending_ && withName && NameLoaded()) {
        FadeInName(nameX, nameY);
        nameFadePending_ = false;
    }
    // Clamping to 0..8 keeps the bands inside the picture and the bar no longer than 200 pixels.
    int stage = std::clamp(renderer_.Context().LoadingStage, 0, kMaxStage);
    renderer_.Clear(kOpaqueBlack);
    renderer_.SetBrightness(100.0);
    renderer_.BeginScene();
    // The picture is drawn only while the name is not loaded, so start-up frames show the name and
    // bar while later loads show the picture.
    if (!NameLoaded() && pair >= 0 && pair < kPairs) {
        SpriteDrawParams base;
        base.x = kPictureX;
        base.y = kPictureY;
        renderer_.DrawTexture(base_[size_t(pair)], base);
        // Pass k draws the fill from row 256 - 32k downwards, so the pass k = stage covers every
        // earlier one. At stage 3 the lit part starts at row 160, the lowest 96 rows; at stage 0
        // it starts at row 256, so nothing is lit.
        for (int k = 0; k <= stage; ++k) {
            int top = kPictureSide - kBand * k;
            SpriteDrawParams band;
            band.x = kPictureX;
            band.y = kPictureY + top;
            band.sourceRect = Rect{0, top, kPictureSide, kPictureSide};
            renderer_.DrawTexture(fill_[size_t(pair)], band);
        }
        // Pair 0 is the menus' picture, so only a world's picture gets a title.
        if (pair > 0 && !title.empty()) {
            titleFont_.DrawText(renderer_, title, kScreenCentreX, kTitleY, kTitleScale, true, true,
                                Argb(0xFFFFFFFFu));
        }
    }
    if (withName && NameLoaded()) {
        SpriteDrawParams name;
        name.x = nameX;
        name.y = nameY;
        name.centred = true;
        renderer_.DrawTexture(name_, name);
        SpriteDrawParams bar;
        bar.x = kBarX;
        bar.y = kBarY;
        // The multiplication comes before the division: stage 3 gives 600 / 8 = 75 pixels of bar,
        // and stage 8 gives the full 200.
        bar.sourceRect = Rect{0, 0, stage * kBarLength / kMaxStage, kBarHeight};
        renderer_.DrawTexture(progress_, bar);
    }
    renderer_.EndScene();
    renderer_.Present();
}

}  // namespace gemrake
