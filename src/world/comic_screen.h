#pragma once
// Comic strips between levels: a few full pictures ("pages") that fade in one after
// another on a black screen, each turned by the player with a click, a key or a
// controller button (on its release). "Data\Config\Comics.ini" says which level numbers
// (counted from 0 across every pack) have a comic, whether it comes before the level
// starts or after it is completed, and which pictures it holds. The level flow asks at
// each level boundary; a comic that starts takes the frame over (the Comics state) until
// its last page has faded out, then hands it back to play.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "input/input_devices.h"
#include "render/sprite_renderer.h"
#include "widgets/menu_button.h"
#include "world/game_interface.h"

namespace gemrake {

inline constexpr int kComicPages = 10;
inline constexpr int kComicRecords = 99;
inline constexpr int kComicAbsent = -10000;

struct ComicRecord {
    int level = -1;  // the level number; -1: no such section or no "Level" key
    bool before = true;
    std::array<std::string, kComicPages> picture;
    std::array<int, kComicPages> posX;
    std::array<int, kComicPages> posY;

    ComicRecord() {
        posX.fill(kComicAbsent);
        posY.fill(kComicAbsent);
    }
    // The page has a picture and a place.
    bool Drawable(int page) const {
        return page >= 0 && page < kComicPages && posX[size_t(page)] != kComicAbsent &&
               posY[size_t(page)] != kComicAbsent && !picture[size_t(page)].empty();
    }
};

// The records of sections "Comics_1" .. "Comics_99", one for each whether or not the
// section exists.
std::vector<ComicRecord> ReadComicRecords(const std::filesystem::path& comicsIni);

class ComicScreen {
  public:
    static constexpr const char* kComicsIni = "Data\\Config\\Comics.ini";
    static constexpr const char* kCursorPicture = "data\\menu\\cursor.dds";

    // Reads the configuration. The renderer, the devices, the button looks and the
    // sounds must outlive the screen.
    ComicScreen(SpriteRenderer& renderer, InputDevices& input, ButtonLooksSource& looks,
                WorldSounds& sounds);
    ~ComicScreen();
    ComicScreen(const ComicScreen&) = delete;
    ComicScreen& operator=(const ComicScreen&) = delete;

    // Starts the first configured comic of the level number and moment (before the
    // level, or after it); false when there is none or comics are disabled.
    bool Start(int levelNumber, bool before);
    // Once per frame while the comic runs: a release of the left mouse button, a key or
    // a controller button turns the page.
    void Update();
    // Fades, draws the page, the button and the cursor; at the end of the last fade it
    // releases the pictures and hands the frame back to play.
    void Draw();
    void NextPage();
    bool Running() const { return current >= 0; }
    // Stops the running comic and frees its pictures.
    void Release();

    // A level run directly never shows a comic.
    bool comicsDisabled = false;

    std::vector<ComicRecord> records;
    int current = -1;
    int page = 0;
    bool finishing = false;
    double alpha = 0.0;
    double speedAppear = 50.0;
    double speedDisappear = 50.0;
    int cursorX = 0;
    int cursorY = 0;
    std::unique_ptr<MenuButton> nextButton;

  private:
    void DrawPage(int index, Argb colour);
    // Whether the key or button `tracked` in the table (keys or controller buttons) has
    // been let go; then the first one held, if any, is tracked.
    template <typename Table>
    static bool Released(int& tracked, const Table& down);

    SpriteRenderer& renderer_;
    InputDevices& input_;
    WorldMenuSounds sounds_;
    MenuContext menu_;
    std::array<Texture, kComicPages> pages_;
    AnimationStrip cursorStrip_;
    Animation cursorAnimation_{};
    bool mouseHeld_ = false;
    int trackedKey_ = -1;
    int trackedButton_ = -1;
};

}  // namespace gemrake
