#pragma once
// Helpers of the end-to-end tests that play levels in the real program: an install
// folder made of the generated data set with some files replaced, small levels and
// packs made for the test, and a run of the program whose log and screenshot come back.

#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "frontend/profile_file.h"
#include "platform/image.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake::test {

// An install folder made of the generated data set, linked entry by entry, in which a
// test replaces or adds files without touching the generated set itself.
class InstallOverlay {
  public:
    InstallOverlay();

    const std::filesystem::path& Path() const { return dir_.Path(); }

    // Writes a file at the backslash-free relative path and returns its path. The linked
    // folders on the way become real folders holding links to their entries, and a linked
    // entry of the same name in any letter case gives way, so the game finds only the new
    // file.
    std::filesystem::path Write(std::string_view relative, std::string_view contents);

  private:
    TempDir dir_;
};

// Writes a level pack of the levels at the relative path in the folder; returns its path.
std::filesystem::path WriteLevelPack(const TempDir& dir, std::string_view relative,
                                     const std::vector<LevelRecord>& levels);
std::filesystem::path WriteLevelPack(InstallOverlay& install, std::string_view relative,
                                     const std::vector<LevelRecord>& levels);

// One screen (20 x 13 cells, so the camera stays at 0, 0): a brick floor on row 12, clear
// of the status panel at the bottom of the screen, a concrete block in the top-left corner
// and the hero standing on the floor in column `heroColumn`.
LevelRecord ScreenFloorLevel(int heroColumn);

// A troll on a ledge above the hero (column 3), two gems and a hidden exit: the end state
// of a run depends on the monster's route search and the random numbers as much as on the
// keys, so replays of it show whether they are exact.
LevelRecord TrollLevel();

// A floor across the level, the hero on the left (column 2) and an exit in `exitColumn`,
// no gems (so the exit is open from the start) and no monsters.
LevelRecord OpenExitLevel(int exitColumn);

// The last state line of a run's log ("Play ends in ...": level, hero position, lives,
// score and gems), or empty.
std::string EndState(const std::string& log);

// How the program plays a pack headless, with a fixed step and a fixed seed.
struct PlayRun {
    std::filesystem::path data = GEMRAKE_GAMEDATA_DIR;
    std::string pack;  // a file path, or a game path inside the install folder; empty:
                       // a normal start in the menus (with the logo sequence)
    // The user folder, kept by the test (a second run finds the first one's players); a
    // fresh temporary folder when empty.
    std::filesystem::path userDir;
    std::string keys;  // the scripted input; none when empty
    int fixedStepMs = 24;
    int seed = 7;
    long frames = 0;
    bool screenshot = false;
    // Where the screenshot is kept for a person to look at; a temporary file when empty.
    std::filesystem::path screenshotFile;
    // More options, given after the others.
    std::vector<std::string> extraArgs;
};

struct PlayResult {
    int status = -1;     // the program's exit status
    std::string output;  // what it printed
    std::string log;     // its log file
    ImageResult shot;    // the screenshot, when one was asked for
};

// Runs the program with a fresh user folder.
PlayResult Play(const PlayRun& run);

// A normal start's script whose frame numbers count from the first menu frame: key
// presses skip both shipped logo screens first, and every frame number of `menuScript`
// moves past them by kSkippedLogoFrames (add it to the run's frame count as well).
constexpr long kSkippedLogoFrames = 5;
std::string AfterSkippedLogos(const std::string& menuScript);

// A menu script built step by step: each key, click or controller action takes the next
// free frames (counted from the first menu frame, as for AfterSkippedLogos), so a test
// reads as the player's actions.
class MenuScript {
  public:
    explicit MenuScript(long firstFrame = 2) : frame_(firstFrame) {}
    // A key pressed and let go, `times` times over.
    MenuScript& Key(const std::string& key, int times = 1);
    MenuScript& Type(const std::string& text);
    // The mouse moved by (dx, dy) (the cursor moves twice as far), then clicked.
    MenuScript& Click(int dx, int dy);
    // A controller button pressed and let go; the stick pushed one way and back.
    // Controller steps are spaced beyond the menus' repeat time of the stick.
    MenuScript& PadButton(int button, int times = 1);
    MenuScript& Stick(const std::string& axis, int value, int times = 1);
    MenuScript& Wait(long frames);
    long Frame() const { return frame_; }
    const std::string& Text() const { return text_; }

  private:
    void Line(long frame, const std::string& action);
    long frame_;
    std::string text_;
};

// Writes the profile file "data.ssp" of the given players into a user folder, the
// first one current.
void WriteProfiles(const std::filesystem::path& userDir, const std::vector<std::u16string>& names,
                   int musicVolume = 50, int effectsVolume = 100);
void WriteProfiles(const std::filesystem::path& userDir, const ProfileFileContents& contents);

// Decodes a picture file's bytes.
ImageResult DecodePicture(const std::string& bytes);

// The program itself, run in this process on a pack of the given levels with a fixed step
// and a fixed seed, so a test can step it frame by frame and look at the session and the
// picture between frames. Message boxes are kept instead of shown.
class LiveGame {
  public:
    explicit LiveGame(const std::vector<LevelRecord>& levels, const std::string& keys = "",
                      uint32_t fixedStepMs = 70);
    // A game entered the way the menus enter one (no direct run, so comics are shown) on the
    // packs of the install folder `data`, from the first level of the first pack. It plays
    // without drawing, as --fast does, but for the frame `drawnFrame` (counted from 1).
    // The install folder should have no logo pictures (an empty "logo.ini"): the logo
    // sequence of a normal start would take the script's first frames.
    struct EnteredFromMenus {
        long drawnFrame = 0;
    };
    LiveGame(EnteredFromMenus entered, const std::filesystem::path& data, const std::string& keys,
             uint32_t fixedStepMs = 70);
    // The program at its main menu on the install folder `data` (which should have no
    // logo pictures either), with the players of `profiles` in its user folder. It plays
    // without drawing, as --fast does.
    struct AtTheMenus {
        ProfileFileContents profiles;
    };
    LiveGame(const AtTheMenus& menus, const std::filesystem::path& data, const std::string& keys,
             uint32_t fixedStepMs = 70);
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Whether the start-up succeeded; the other calls need it.
    bool Started() const { return started_; }
    void Frame();
    // Runs frames until `done` holds, at most `limit`; returns how many ran.
    template <typename Pred>
    long RunUntil(Pred done, long limit) {
        long n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    long FramesRun() const { return frames_; }
    Application& App() { return *app_; }
    GameSession& Session() { return app_->Session(); }
    // The last frame's picture, 800 x 600 pixels of 0xAARRGGBB from the top row down.
    std::vector<uint32_t> Pixels();
    std::string Log() const;
    // The user folder the program keeps its files in.
    std::filesystem::path UserDir() const { return dir_.Path() / "user"; }
    const std::vector<std::string>& Messages() const { return messages_->shown; }

  private:
    void Start(CommandLine options, const std::string& keys, uint32_t fixedStepMs);

    TempDir dir_;
    CapturedMessages* messages_ = nullptr;
    std::unique_ptr<Application> app_;
    bool started_ = false;
    long frames_ = 0;
};

// Every match of the pattern in the log, with its captured groups.
std::vector<std::smatch> LogLines(const std::string& log, const std::string& pattern);

}  // namespace gemrake::test
