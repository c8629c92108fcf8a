// The actions of the high-score, options and controls screens that reach beyond the
// screen itself: the score entry's end, the two score pages, the volumes, the display
// settings and the key capture.

#include "frontend/front_end.h"
#include "platform/ini_file.h"
#include "platform/web_page.h"

namespace gemrake {

namespace {

constexpr const char* kLocalScorePage = "Data\\Highscore.html";
// The shipped settings hold the score board's address (the player's copy does not).
constexpr const char* kShippedConfig = "Data\\Config\\Config.ini";
// Read whole, so an address too long to open is refused instead of cut.
constexpr size_t kAddressCapacity = std::string::npos;

}  // namespace

void FrontEnd::HighScoreEntry(char16_t c) {
    switch (highScores_.EntryStep(c)) {
        case HighScoresScreen::Entry::Open:
            break;
        case HighScoresScreen::Entry::NoPlace:
            highScoreDone_ = true;
            break;
        case HighScoresScreen::Entry::Finished:
            highScoreDone_ = true;
            if (buttons_.Created()) {
                cursor_.PlaceOn(buttons_[ButtonId::HighscoreOk]);
                focus_ =
                    FocusSpot::Of(ButtonId::HighscoreOk, buttons_[ButtonId::HighscoreOk].Centre());
            }
            // The name is kept at once, not only with the next save of the game.
            profiles_.Save();
            renderer_.Log().Write("High score entry finished\n");
            break;
    }
}

void FrontEnd::OpenLocalScores() {
    if (!highScoreDone_) {
        HighScoreEntry(NameEntry::kEnter);
    }
    sounds_.Play(SoundId::MenuClickButton);
    std::filesystem::path page = renderer_.Archive().Install().Resolve(kLocalScorePage);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec)) {
        renderer_.Log().Write("The score page %s is missing\n", kLocalScorePage);
        return;
    }
    host_.OpenPage(FileUrl(std::filesystem::absolute(page, ec)));
}

std::optional<std::string> FrontEnd::ScoreBoardAddress() const {
    std::string configured = IniReadString(renderer_.Archive().Install().Resolve(kShippedConfig),
                                           "CONFIG", "ScoreBoard", "0", kAddressCapacity);
    return WebPageAddress(configured);
}

void FrontEnd::OpenScoreBoard() {
    sounds_.Play(SoundId::MenuClickButton);
    // The button is off without an address; this is the guard for a file changed since.
    if (std::optional<std::string> address = ScoreBoardAddress()) {
        host_.OpenPage(*address);
    } else {
        renderer_.Log().Write("No score board address is configured\n");
    }
}

void FrontEnd::ApplyVolumes(int effects, int music) {
    profiles_.effectsVolume = effects;
    profiles_.musicVolume = music;
    host_.SetEffectsVolume(effects);
    host_.SetMusicVolume(music);
}

void FrontEnd::ApplyDisplayChoice() {
    int depth = host_.Depth();
    int vsync = host_.VSync();
    bool change = false;
    // A depth is changed only from one of the two the display knows, and only to one the
    // display can show; otherwise the depth silently stays.
    if (options_.chosenDepth != depth && (depth == 16 || depth == 32) &&
        host_.DepthAvailable(options_.chosenDepth)) {
        depth = options_.chosenDepth;
        change = true;
    }
    if (options_.chosenVSync != vsync) {
        vsync = options_.chosenVSync;
        change = true;
    }
    if (change) {
        renderer_.Log().Write("Display change asked: depth %d, vertical sync %d\n", depth, vsync);
        host_.RequestModeChange(depth, vsync);
    }
}

void FrontEnd::CaptureKey() {
    KeyboardState keys;
    input_.ReadKeyboard(keys);
    ControllerState pad;
    bool hasPad = input_.ReadController(pad);
    controls_.CaptureStep(keys, hasPad ? &pad : nullptr);
}

}  // namespace gemrake
