// The menus' layout files and pictures as the build generates them, read with the game's
// own readers: every section the game asks for is there, the buttons of one screen do
// not overlap with the labels and the font they really get, and the pictures decode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/ini_file.h"
#include "resources/bitmap_font.h"
#include "resources/string_table.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

// GEMRAKE_GAMEDATA_DIR is fixed at build time, so every test here reads the generated data tree.
std::filesystem::path Data(const std::string& rel) {
    return std::filesystem::path(GEMRAKE_GAMEDATA_DIR) / rel;
}

// A missing key returns this value, and being negative it also fails every lower-bound check
// below.
constexpr int kMissing = -12345;

// Built once on first call and shared by every test in the file.
const std::filesystem::path& Surfaces() {
    static const std::filesystem::path p = Data("Data/config/MenuSurfaces.ini");
    return p;
}
const std::filesystem::path& Buttons() {
    static const std::filesystem::path p = Data("Data/config/MenuButtons.ini");
    return p;
}

TEST(MenuSurfaces, EverySectionTheGameReadsIsThere) {
    for (const char* section : {"Logo",
                                "Really",
                                "HelpPage",
                                "PanelLevelPreview",
                                "LevelNumPos",
                                "NumLevel",
                                "Score",
                                "Lives",
                                "PackPicture",
                                "Player",
                                "MainTitle",
                                "ContinueTitle",
                                "HelpTitle",
                                "ExitTitle",
                                "LevelPreviewTitle1",
                                "LevelPreviewTitle2",
                                "PackTitle",
                                "SelectDifTitle",
                                "LevPos",
                                "Options",
                                "OptionsVolume1",
                                "OptionsVolume2",
                                "Video16",
                                "VideoVsyncOn",
                                "OptionsTitle",
                                "ControlsPage",
                                "ControlsPageJoystick",
                                "ControlsPageMouse",
                                "AditionalTitle",
                                "PlayerWindow",
                                "PlayerChange",
                                "DeletePlayer",
                                "NewPlayer",
                                "AlreadyExist",
                                "ChangeNameTitle",
                                "HighscoreTitle",
                                "BestPlayersPos",
                                "BestScoresPos",
                                "Name"}) {
        // Names the section in any failure from this pass of the loop.
        SCOPED_TRACE(section);
        int x = IniReadInt(Surfaces(), section, "Xpos", kMissing);
        int y = IniReadInt(Surfaces(), section, "Ypos", kMissing);
        EXPECT_GE(x, 0);
        // Positions must lie on the 800 by 600 screen.
        EXPECT_LT(x, 800);
        EXPECT_GE(y, 0);
        EXPECT_LT(y, 600);
    }
    // Read with room for 10 characters; a missing key gives the empty default and fails.
    EXPECT_EQ(IniReadString(Surfaces(), "Localization", "Language", "", 10), "00000409");
    EXPECT_EQ(IniReadInt(Surfaces(), "Localization", "CodePage", kMissing), 1250);
    for (const char* key :
         {"PanelScaleSpeedAppear", "PanelScaleSpeedDisappear", "PanelAlphaSpeedAppear",
          "PanelAlphaSpeedDisappear", "ScaleStart", "ScaleFinish", "PauseAppear"}) {
        // atof of the empty default is 0, so a missing key fails just as a zero value does.
        double v = std::atof(IniReadString(Surfaces(), "Panel", key, "", 20).c_str());
        EXPECT_GT(v, 0.0) << key;
    }
    // The cursor has one frame: any speed will do, but the key is there.
    EXPECT_NE(IniReadString(Surfaces(), "CursorSpeed", "Speed", "missing", 20), "missing");
    // Read as text and parsed with atof, so a fractional speed passes too.
    EXPECT_GT(std::atof(IniReadString(Surfaces(), "Name", "SpeedAppear", "", 20).c_str()), 0.0);
    for (const char* key : {"MinX", "MaxX", "rLeft", "rRight", "rTop", "rBottom", "XposSound",
                            "YposSound", "XposMusic", "YposMusic"}) {
        EXPECT_NE(IniReadInt(Surfaces(), "Regulator", key, kMissing), kMissing) << key;
    }
    // If both keys were missing each would read 0 and the strict comparison would fail.
    EXPECT_LT(IniReadInt(Surfaces(), "Regulator", "MinX", 0),
              IniReadInt(Surfaces(), "Regulator", "MaxX", 0));
    // Each key is the prefix joined to a suffix, for example Appear_NumFrames in HEROAPPEAR; a
    // missing one reads -1 and fails.
    for (auto [section, prefix] : {std::pair{"HEROAPPEAR", "Appear"}, {"EXITANIM", "Exit"}}) {
        for (const char* suffix : {"_NumFrames", "_FramesInLine", "_FrameWidth", "_FrameHeight"}) {
            EXPECT_GT(IniReadInt(Surfaces(), section, std::string(prefix) + suffix, -1), 0)
                << section << " " << prefix << suffix;
        }
    }
}

// A button's hit rectangle as the game computes it from its label and the button font.
struct Box {
    // Screen pixels; the overlap test compares with strict inequalities, so boxes that only share
    // an edge do not count as overlapping.
    std::string name;
    int left, top, right, bottom;
};

class ButtonLayout : public ::testing::Test {
  protected:
    // Loads the button font once for every test of the fixture; HitBox needs only its metrics and
    // text measuring.
    static void SetUpTestSuite() {
        auto bytes = ReadBinaryFile(Data("Data/menu/fonts/button_font.ufpt"));
        ASSERT_TRUE(bytes);
        font_.LoadMetrics(*bytes);
        ASSERT_GT(font_.Metrics().cellHeight, 0);
    }
    // Looks the label up in the Buttons section of the string table and measures it at scale 1.0.
    // The box is the label width plus 4 pixels on each side, and the cell height less 6 pixels at
    // top and bottom. For Xpos 400, Ypos 300, a 100-pixel label and a 40-pixel cell, the box runs
    // from 346 to 454 across and from 286 to 314 down.
    static Box HitBox(const std::string& name) {
        std::u16string label =
            GetString("Buttons", name, u"PLAY", 255, Data("Data/config/unistring.uini"));
        // Without a position the button lands at 600,600, so the layout test asserts both keys
        // exist before calling this.
        int x = IniReadInt(Buttons(), name, "Xpos", 600);
        int y = IniReadInt(Buttons(), name, "Ypos", 600);
        double w = font_.MeasureText(1.0, label);
        int h = font_.Metrics().cellHeight;
        return {name, int(x - w * 0.5 - 4), y - h / 2 + 6, int(w * 0.5 + x + 4), y + h / 2 - 6};
    }
    // Static so that the font loaded in SetUpTestSuite outlives each test object.
    static BitmapFont font_;
};
BitmapFont ButtonLayout::font_;

// The buttons each screen shows together.
const std::vector<std::vector<std::string>> kScreens = {
    {"MainPlay", "MainHighscore", "MainOptions", "MainHelp", "MainExit", "ChangePlayer"},
    {"Continue", "StartNew", "ContinueCancel"},
    {"ExitYes", "ExitNo"},
    {"OptionOk", "OptionCancel", "AdvancedOptions", "ChangeDepth1", "ChangeDepth2"},
    {"AdvancedOptionOk", "AdvancedOptionCancel", "ResetToDefault"},
    {"HighscoreOk", "ScoreBoard", "SendScore"},
    {"HelpOk", "HelpPrevious", "HelpNext"},
    {"PlayPackPrevious", "PlayPackNext", "PlayPackOk", "PlayPackCancel"},
    {"PlayStart", "PlayCancel", "LevelUp", "LevelDown"},
    {"ChangeNew", "ChangeDelete", "ChangeOk", "ScrollUp", "ScrollDown"},
    {"DeleteYes", "DeleteNo"},
    {"NewPlayerOk", "NewPlayerCancel"},
    {"AlreadyOk"},
    {"GameContinue", "GameRestart", "GameHelp", "GameShowMe", "GameMainMenu"},
    {"GameHelpOk"},
    {"ComicsNext"},
};

TEST_F(ButtonLayout, EveryButtonSitsOnTheScreenWithoutTouchingItsNeighbours) {
    int count = 0;
    for (const auto& screen : kScreens) {
        std::vector<Box> boxes;
        for (const std::string& name : screen) {
            SCOPED_TRACE(name);
            // Ends the test here, since a missing position would otherwise be hidden by the 600
            // default in HitBox.
            ASSERT_NE(IniReadInt(Buttons(), name, "Xpos", kMissing), kMissing);
            ASSERT_NE(IniReadInt(Buttons(), name, "Ypos", kMissing), kMissing);
            Box b = HitBox(name);
            EXPECT_GE(b.left, 0);
            EXPECT_LE(b.right, 800);
            EXPECT_GE(b.top, 0);
            EXPECT_LE(b.bottom, 600);
            // An empty label still gets 4 pixels of padding on each side, so a width of exactly 8
            // means nothing was measured.
            EXPECT_GT(b.right - b.left, 8) << "the label has no glyphs in the button font";
            // Only buttons already seen on the same screen are compared; buttons of different
            // screens may share space.
            for (const Box& o : boxes) {
                bool overlap =
                    b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom;
                EXPECT_FALSE(overlap) << name << " overlaps " << o.name;
            }
            boxes.push_back(b);
            ++count;
        }
    }
    // The first thirteen screens hold 43 buttons, the in-game menu and its help 6, and the comics
    // 1, so dropping a name from kScreens fails here.
    EXPECT_EQ(count, 43 + 6 + 1);
}

// The control buttons need only a position; their size is not checked.
TEST(MenuButtonsFile, ControlsPackAndGlowSettingsAreThere) {
    for (const char* name :
         {"CBMoveUp",      "CBMoveDown",     "CBMoveLeft",   "CBMoveRight",   "CBDigLeft",
          "CBDigRight",    "CBUseItem",      "CBMap",        "CBAltMoveUp",   "CBAltMoveDown",
          "CBAltMoveLeft", "CBAltMoveRight", "CBAltDigLeft", "CBAltDigRight", "CBAltUseItem",
          "CBAltMap",      "JoyDigLeft",     "JoyDigRight",  "JoyUseItem",    "JoyMap",
          "JoyESC"}) {
        EXPECT_NE(IniReadInt(Buttons(), name, "Xpos", kMissing), kMissing) << name;
        EXPECT_NE(IniReadInt(Buttons(), name, "Ypos", kMissing), kMissing) << name;
    }
    for (const char* key : {"Xpos", "Ypos", "ButtonWidth", "ButtonHeight", "CountParticles",
                            "GlowSize", "NextButtonSize"}) {
        // A missing key reads kMissing and fails the positive check.
        EXPECT_GT(IniReadInt(Buttons(), "PlayPack", key, kMissing), 0) << key;
    }
    // The three pack pictures fit on the screen.
    int x = IniReadInt(Buttons(), "PlayPack", "Xpos", 0);
    // The pack pictures sit at Xpos, Xpos + step and Xpos + 2 * step, each centred and w wide; for
    // Xpos 200, step 200 and w 180 they span 110 to 690.
    int step = IniReadInt(Buttons(), "PlayPack", "NextButtonSize", 0);
    int w = IniReadInt(Buttons(), "PlayPack", "ButtonWidth", 0);
    EXPECT_GE(x - w / 2, 0);
    EXPECT_LE(x + 2 * step + w / 2, 800);
    EXPECT_LE(w, step) << "neighbouring pack pictures would share clicks";
    EXPECT_GT(std::atof(IniReadString(Buttons(), "Glow", "Speed", "", 20).c_str()), 0.0);
}

// Every plate and the regulator picture must decode to its listed size, with a clear corner and a
// solid centre.
TEST(MenuPictures, PlatesAndTheKnobDecode) {
    struct Case {
        const char* path;
        int width, height;
    };
    for (const Case& c : std::vector<Case>{{"Data/menu/surfaces/panel_small.dds", 520, 272},
                                           {"Data/menu/surfaces/panel_medium.dds", 612, 432},
                                           {"Data/menu/surfaces/panel_big.dds", 732, 552},
                                           {"Data/menu/surfaces/panel_pack.dds", 612, 452},
                                           {"Data/menu/surfaces/panel_level_preview.dds", 440, 340},
                                           {"Data/menu/surfaces/regulator.dds", 24, 24}}) {
        SCOPED_TRACE(c.path);
        auto bytes = ReadBinaryFile(Data(c.path));
        ASSERT_TRUE(bytes);
        ImageResult image = DecodeImage(*bytes);
        ASSERT_TRUE(image) << image.error;
        EXPECT_EQ(image.image->width, c.width);
        EXPECT_EQ(image.image->height, c.height);
        // Drawn over the backgrounds: the corners are clear, the middle is solid.
        EXPECT_EQ(image.image->At(0, 0) >> 24, 0u);
        EXPECT_EQ(image.image->At(c.width / 2, c.height / 2) >> 24, 0xFFu);
    }
}

}  // namespace
}  // namespace gemrake
