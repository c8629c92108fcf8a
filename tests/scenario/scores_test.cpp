// The high-score, options and controls screens in the real program, headless, driven by
// scripted keys and mouse: a game that ends with a score worth a place opens the entry,
// the typed name is kept in "data.ssp" across a restart; a binding changed on the
// controls screen moves the hero in the next game; a volume set on the options screen
// survives a restart.

#include <gtest/gtest.h>

#include <string>

#include "frontend/profile_file.h"
#include "platform/file_system.h"
#include "platform/ini_file.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::LogLines;
using test::ReadAll;

// A key pressed at one frame and let go at the next.
std::string Key(long frame, const char* key) {
    return "frame " + std::to_string(frame) + ": down " + key + "\nframe " +
           std::to_string(frame + 1) + ": up " + key + "\n";
}

// A left click where the cursor is.
std::string Click(long frame) {
    return "frame " + std::to_string(frame) + ": mouse down left\nframe " +
           std::to_string(frame + 1) + ": mouse up left\n";
}

// The mouse moves the cursor by twice its motion.
std::string MoveBy(long frame, int dx, int dy) {
    return "frame " + std::to_string(frame) + ": mouse move " + std::to_string(dx / 2) + " " +
           std::to_string(dy / 2) + "\n";
}

ProfileFileContents ReadProfiles(const fs::path& file) {
    std::string bytes = ReadAll(file);
    ProfileFileParse parsed = ParseProfileFile(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(parsed.problem, "") << file;
    return parsed.contents;
}

// The generated data set with one more pack that sorts after the others: a single level
// where the hero runs right over a gem into the exit. No comics interrupt the way. The
// player "ann" has every level open and last played that pack, so Play, OK and Start
// lead straight into it; finishing it finishes every pack, which ends the game.
class ScoresScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(GEMRAKE_GAMEDATA_DIR)) {
            GTEST_SKIP() << "the data set has not been generated";
        }
        int packs = 0;
        for (const auto& entry :
             fs::directory_iterator(fs::path(GEMRAKE_GAMEDATA_DIR) / "packs" / "standard")) {
            packs += entry.path().extension() == ".gkp";
        }
        install.Write("Data/config/Comics.ini", "");
        LevelRecord level = test::ScreenFloorLevel(2);
        level.SetPickup(5, 11, CellCode::Gem1);
        level.SetTerrain(8, 11, CellCode::ExitHidden);
        test::WriteLevelPack(install, "packs/standard/zz_last.gkp", {level});

        ProfileFileContents contents;
        PlayerProfile ann;
        ann.name = u"ann";
        ann.progress.fill(65535);
        ann.lastPack = uint16_t(packs);
        contents.profiles.push_back(ann);
        for (HighScoreEntry& e : contents.highScores) {
            e.name = u"PELLOW";
        }
        std::vector<uint8_t> bytes = SerializeProfileFile(contents);
        ASSERT_TRUE(
            WriteFileAtomically(user.Path() / "data.ssp", std::string(bytes.begin(), bytes.end())));
        buttons = install.Path() / "Data" / "config" / "MenuButtons.ini";
    }

    test::PlayResult Run(const std::string& keys, long frames) {
        // The logo screens of a normal start are skipped first.
        return test::Play({.data = install.Path(),
                           .userDir = user.Path(),
                           .keys = test::AfterSkippedLogos(keys),
                           .fixedStepMs = 12,
                           .frames = frames + test::kSkippedLogoFrames,
                           .extraArgs = {"--fast"}});
    }
    Point ButtonAt(const char* section) {
        return {IniReadInt(buttons, section, "Xpos", 600),
                IniReadInt(buttons, section, "Ypos", 600)};
    }

    test::InstallOverlay install;
    test::TempDir user;
    fs::path buttons;
};

// Play, OK on the pack, Start: the game begins about 40 frames after the last key.
std::string IntoTheLevel(long from) {
    return Key(from, "Return") + Key(from + 60, "Return") + Key(from + 120, "Return");
}

TEST_F(ScoresScenario, AGameWorthAPlaceOpensTheEntryAndTheNameIsKept) {
    // Run right into the exit, close the level-complete panel: the menus open on the high
    // scores with the player's name in the new entry; Backspace, "zoe", Enter.
    std::string keys = IntoTheLevel(5) + "frame 260: down Right\nframe 560: up Right\n" +
                       Key(600, "Space") + Key(760, "Back") + "frame 765: type Zoe\n" +
                       Key(770, "Return");
    test::PlayResult run = Run(keys, 800);
    ASSERT_EQ(run.status, 0) << run.output;
    auto completed =
        LogLines(run.log, R"(Level \d+ of pack \S+ completed \(lives \d+, score (\d+)\))");
    ASSERT_EQ(completed.size(), 1u) << run.log;
    const int score = std::stoi(completed[0][1]);
    EXPECT_GT(score, 0);
    EXPECT_NE(run.log.find("High score: " + std::to_string(score) + " in place 1\n"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("High score entry finished\n"), std::string::npos) << run.log;

    ProfileFileContents saved = ReadProfiles(user / "data.ssp");
    EXPECT_EQ(saved.highScores[0], (HighScoreEntry{u"anzoe", score}));
    EXPECT_EQ(saved.highScores[1].name, u"PELLOW");

    // After a restart the main menu's high scores show the table from the file.
    test::PlayResult again = Run(Key(5, "Down") + Key(8, "Return"), 90);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.log.find("Menu screen: HighScores\n"), std::string::npos) << again.log;
    EXPECT_EQ(ReadProfiles(user / "data.ssp").highScores[0], (HighScoreEntry{u"anzoe", score}));
}

TEST_F(ScoresScenario, AKeyBoundOnTheControlsScreenMovesTheHeroInTheNextGame) {
    // Options (Down twice, Enter), then the mouse: "AdvancedOptions", the key of "Right",
    // D, "AdvancedOptionOk"; Escape back to the main menu and into the level, where D
    // (and not the arrow) runs the hero right into the exit.
    Point ok = ButtonAt("OptionOk");
    Point advanced = ButtonAt("AdvancedOptions");
    Point right = ButtonAt("CBMoveRight");
    right = {right.x + 130, right.y + 130};
    Point accept = ButtonAt("AdvancedOptionOk");
    std::string keys = Key(5, "Down") + Key(7, "Down") + Key(9, "Return") +
                       MoveBy(70, advanced.x - ok.x, advanced.y - ok.y) + Click(72) +
                       MoveBy(140, right.x - advanced.x, right.y - advanced.y) + Click(142) +
                       Key(150, "D") + MoveBy(155, accept.x - right.x, accept.y - right.y) +
                       Click(157) + Key(220, "Escape") + IntoTheLevel(280) +
                       "frame 540: down D\nframe 840: up D\n";
    test::PlayResult run = Run(keys, 860);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.log.find("Menu screen: Controls\n"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Controls written\n"), std::string::npos) << run.log;
    EXPECT_EQ(IniReadInt(user / "Controls.ini", "CONTROLS", "Right", 0), 0x20) << "DIK_D";
    EXPECT_EQ(LogLines(run.log, R"(Level \d+ of pack \S+ completed)").size(), 1u) << run.log;
}

TEST_F(ScoresScenario, AVolumeSetOnTheOptionsScreenSurvivesARestart) {
    // Options; the music knob dragged all the way left; OK.
    fs::path surfaces = install.Path() / "Data" / "config" / "MenuSurfaces.ini";
    auto read = [&](const char* key) { return IniReadInt(surfaces, "Regulator", key, 600); };
    int knobX = read("MinX") + (read("MaxX") - read("MinX")) * 50 / 100;
    Point grab{knobX + (read("rLeft") + read("rRight")) / 2,
               read("YposMusic") + (read("rTop") + read("rBottom")) / 2};
    Point ok = ButtonAt("OptionOk");
    std::string keys = Key(5, "Down") + Key(7, "Down") + Key(9, "Return") +
                       MoveBy(70, grab.x - ok.x, grab.y - ok.y) + "frame 72: mouse down left\n" +
                       MoveBy(74, -800, 0) + "frame 76: mouse up left\n" +
                       // The cursor stopped at the screen's left edge.
                       MoveBy(78, ok.x, ok.y - grab.y) + Click(80);
    test::PlayResult run = Run(keys, 100);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadProfiles(user / "data.ssp").musicVolume, 0) << run.log;

    test::PlayResult again = Run(Key(5, "Down") + Key(7, "Down") + Key(9, "Return"), 60);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(ReadProfiles(user / "data.ssp").musicVolume, 0);
}

}  // namespace
}  // namespace gemrake
