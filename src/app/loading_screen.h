#pragma once
// The loading screen, redrawn at each step of a long load (start-up, rebuilding the
// menus, starting a level): a 256 x 256 picture whose lit copy rises over it from the
// bottom in 32-pixel bands as the loading stage grows, and at start-up the game's name
// (faded in once) with a progress bar. It clears, draws and presents its frame itself.

#include <array>
#include <string_view>

#include "platform/clock.h"
#include "platform/frame_clock.h"
#include "render/sprite_renderer.h"
#include "render/text_renderer.h"

namespace gemrake {

class LoadingScreen {
  public:
    static constexpr int kPairs = 4;
    static constexpr int kMaxStage = 8;

    // `frameClock` is the main loop's clock: the name's fade-in samples it.
    LoadingScreen(SpriteRenderer& renderer, MillisecondClock& clock, FrameClock& frameClock);
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // The four pairs "data\menu\loadingK_1.dds" (base) and "data\menu\loadingK_2.dds"
    // (fill), and the menus' title font for a level's title. A picture that is missing is
    // simply not drawn.
    void LoadPictures();
    void ReleasePictures();
    // The game's name and its progress bar, shown only during start-up.
    void LoadNamePictures();
    void ReleaseNamePictures();
    bool NameLoaded() const { return name_.texture != 0; }

    // Which pair a load shows: pair 0 while the menus are rebuilt, otherwise while a
    // level starts the pair of its world (0..2 give pairs 1..3); -1 for none.
    static int PairFor(bool menusRebuilding, bool levelStarting, int world);

    // Clears, draws and presents one frame at the context's loading stage. With
    // `withName` and the name loaded, the name fades in first, once. A level's `title`
    // (empty for none) is written under a world's picture.
    void Draw(bool withName, int pair, std::u16string_view title = {});

  private:
    void FadeInName(int x, int y);

    SpriteRenderer& renderer_;
    MillisecondClock& clock_;
    FrameClock& frameClock_;
    std::array<Texture, kPairs> base_;
    std::array<Texture, kPairs> fill_;
    Texture name_;
    Texture progress_;
    FontFace titleFont_;
    bool nameFadePending_ = true;
};

}  // namespace gemrake
