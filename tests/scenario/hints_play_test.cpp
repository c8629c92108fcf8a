// Hints, floating messages and comics in the real program: the tutorial panels of the
// first level, the exit message of the last gem, the comic between two levels of a game
// entered as the menus enter one, and no comic in a direct run. The screenshots of a
// hint panel, a message and a comic page are kept in build/contactsheets/ to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/image.h"
#include "platform/ini_file.h"
#include "platform/png_writer.h"
#include "resources/bitmap_font.h"
#include "resources/string_table.h"
#include "support/scenario_support.h"
#include "support/test_support.h"
#include "world/comic_screen.h"
#include "world/hint_view.h"
#include "world/level_pack.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;

fs::path Sheet(const char* name) {
    fs::create_directories(fs::path(GEMRAKE_BINARY_DIR) / "contactsheets");
    return fs::path(GEMRAKE_BINARY_DIR) / "contactsheets" / name;
}

// Whether the lines are in the log in this order.
bool InOrder(const std::string& log, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        size_t found = log.find(line, at);
        if (found == std::string::npos) {
            ADD_FAILURE() << "missing or out of order: " << line << "\n" << log;
            return false;
        }
        at = found + line.size();
    }
    return true;
}

// The first level's first hint point is at or beside the hero's start; running right
// takes the gem that completes it and passes the point of the level's next hint.
constexpr const char* kRunRight = "frame 60: down Right\nframe 400: up Right\n";

TEST(HintsScenario, TheFirstLevelShowsItsPanelsOneAfterAnother) {
    test::PlayResult run = test::Play({.pack = "packs/standard/1_forest.gkp",
                                       .keys = kRunRight,
                                       .fixedStepMs = 12,
                                       .frames = 400,
                                       .screenshot = true,
                                       .screenshotFile = Sheet("screen_hint_panel.png"),
                                       .extraArgs = {"--fast"}});
    ASSERT_EQ(run.status, 0) << run.output;
    // The gem completes hint 0; then the next point shows its hint, and only that one.
    EXPECT_TRUE(InOrder(run.log, {"Level 1 of pack", "Hint 0 shown\n", "Hint 0 completed\n"}));
    std::vector<std::smatch> shown = test::LogLines(run.log, "Hint ([0-9]+) shown\n");
    ASSERT_EQ(shown.size(), 2u) << run.log;
    EXPECT_GT(std::stoi(shown[1][1]), 0);
    EXPECT_GT(run.log.find("Hint " + shown[1][1].str() + " shown"),
              run.log.find("Hint 0 completed"));

    // The second panel is up at the top of the screen: the opaque pixels of the panel's
    // picture are on the screen where the panel's settings put it, centred on (400, 66).
    ASSERT_TRUE(run.shot) << run.shot.error;
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    ImageResult panel =
        test::DecodePicture(test::ReadAll(install.Resolve("Data\\game\\hints\\hint_panel.dds")));
    ASSERT_TRUE(panel);
    const Image& p = *panel.image;
    int compared = 0, same = 0;
    for (int y = 0; y < p.height; y += 3) {
        for (int x = 0; x < p.width; x += 3) {
            uint32_t want = p.At(x, y);
            if ((want >> 24) == 0xFF) {
                ++compared;
                same += (run.shot.image->At(400 - p.width / 2 + x, 66 - p.height / 2 + y) &
                         0xFFFFFFu) == (want & 0xFFFFFFu);
            }
        }
    }
    EXPECT_GT(compared, 200);
    // The icon and the text cover a part of it.
    EXPECT_GT(same, compared * 3 / 4);
}

// The panels' texts are centred right of the icon: every line of every shipped hint stays
// between the icon and the panel's frame (a longer line runs over the icon or off the
// panel).
TEST(HintsScenario, EveryShippedHintTextFitsBetweenItsIconAndThePanelsFrame) {
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    const fs::path hints = install.Resolve("Data\\Config\\Hints.ini");
    const fs::path texts = install.Resolve("data\\config\\hint_text.uini");
    std::string metricsFile = test::ReadAll(install.Resolve("data\\menu\\fonts\\hint_font.ufpt"));
    std::optional<FontMetrics> metrics = ParseFontMetrics(
        std::span(reinterpret_cast<const uint8_t*>(metricsFile.data()), metricsFile.size()));
    ASSERT_TRUE(metrics);
    BitmapFont font;
    font.SetMetrics(*metrics);
    auto picture = [&](const std::string& section, const std::string& key) {
        return test::DecodePicture(
            test::ReadAll(install.Resolve(IniReadString(hints, section, key, "", 256))));
    };
    // From the picture's centre to the right of its last column that is not transparent.
    auto opaqueRight = [](const ImageResult& p) {
        int right = 0;
        for (int y = 0; y < p.image->height; ++y) {
            for (int x = right; x < p.image->width; ++x) {
                right = (p.image->At(x, y) >> 24) != 0 ? x + 1 : right;
            }
        }
        return right - p.image->width / 2;
    };
    constexpr int kFrame = 12;  // the panel's border and a little air
    int lines = 0;
    for (int n = 1; n <= kHintCount; ++n) {
        const std::string section = "HINT_" + std::to_string(n);
        if (IniReadString(hints, section, "picture_1", "", 256).empty()) {
            continue;
        }
        SCOPED_TRACE(section);
        ImageResult panel = picture(section, "picture_1"), icon = picture(section, "picture_2");
        ASSERT_TRUE(panel && icon);
        const int panelRight =
            IniReadInt(hints, section, "picture_1_pos_x", 0) + panel.image->width / 2 - kFrame;
        const int iconRight = IniReadInt(hints, section, "picture_2_pos_x", 0) + opaqueRight(icon);
        for (int k = 1; k <= kHintPartCount; ++k) {
            const std::string key = "text_" + std::to_string(k);
            std::u16string text = GetString(section, key, u"", 256, texts);
            while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) {
                text.pop_back();
            }
            if (text.empty()) {
                continue;
            }
            const double half = font.MeasureText(1.0, text) / 2;
            const int centre = IniReadInt(hints, section, key + "_pos_x", 0);
            EXPECT_GE(centre - half, iconRight) << Utf16ToUtf8(text);
            EXPECT_LE(centre + half, panelRight) << Utf16ToUtf8(text);
            ++lines;
        }
    }
    EXPECT_GT(lines, 20);
}

// A hint number a shipped level places has a panel with a picture and a text.
TEST(HintsScenario, EveryHintTheShippedLevelsPlaceHasAPanel) {
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    const fs::path hints = install.Resolve("Data\\Config\\Hints.ini");
    const fs::path texts = install.Resolve("data\\config\\hint_text.uini");
    LevelPackList packs;
    packs.LoadAllPacks(DiscoverPacks(install, ""), install, nullptr);
    int placed = 0;
    for (const LevelPack& pack : packs.Packs()) {
        for (size_t l = 0; l < pack.levels.size(); ++l) {
            for (int c = 0; c < kLevelColumns; ++c) {
                for (int r = 0; r < kLevelRows; ++r) {
                    int code = pack.levels[l].Pickup(c, r);
                    if (code < CellCode::HintPoint || code > CellCode::HintPointLast) {
                        continue;
                    }
                    const std::string section = "HINT_" + std::to_string(code - 834);
                    SCOPED_TRACE(section + " in level " + std::to_string(l + 1));
                    EXPECT_NE(IniReadString(hints, section, "picture_1", "", 256), "");
                    EXPECT_NE(GetString(section, "text_1", u"", 256, texts), u"");
                    ++placed;
                }
            }
        }
    }
    EXPECT_GT(placed, 10);
}

// One screen: the hero at (2, 11), a gem at (6, 11) and the hidden exit at (12, 11).
LevelRecord GemAndExitLevel() {
    LevelRecord level = test::ScreenFloorLevel(2);
    level.SetTerrain(12, 11, CellCode::ExitHidden);
    level.SetPickup(6, 11, CellCode::Gem1);
    return level;
}

// Warm yellow and orange pixels, the colours of the message font, in the rectangle.
int MessageColoured(const Image& shot, const Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            uint32_t c = shot.At(x, y);
            int red = int((c >> 16) & 0xFF), green = int((c >> 8) & 0xFF), blue = int(c & 0xFF);
            n += red > 220 && green > 120 && blue < 110;
        }
    }
    return n;
}

TEST(HintsScenario, TakingTheLastGemShowsTheExitMessage) {
    test::InstallOverlay install;
    test::WriteLevelPack(install, "packs/message.gkp", {GemAndExitLevel()});
    test::PlayResult run = test::Play({.data = install.Path(),
                                       .pack = "packs/message.gkp",
                                       .keys = "frame 60: down Right\nframe 260: up Right\n",
                                       .fixedStepMs = 12,
                                       .frames = 330,
                                       .screenshot = true,
                                       .screenshotFile = Sheet("screen_message.png"),
                                       .extraArgs = {"--fast"}});
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::smatch> shown = test::LogLines(run.log, "Message: (.*)\n");
    ASSERT_EQ(shown.size(), 1u) << run.log;
    const std::string text = shown[0][1];
    bool exitText = false;
    for (const char* key : {"Exit1", "Exit2", "Exit3", "Exit4", "Exit5"}) {
        std::u16string value =
            GetString("Hints", key, u"", 256,
                      InstallFolder(GEMRAKE_GAMEDATA_DIR).Resolve("data\\config\\gamestring.uini"));
        exitText |= !text.empty() && Utf16ToUtf8(value).starts_with(text);
    }
    EXPECT_TRUE(exitText) << text;

    // The letters hover over the middle of the screen, a little above where they landed.
    ASSERT_TRUE(run.shot) << run.shot.error;
    EXPECT_GT(MessageColoured(*run.shot.image, {100, 220, 700, 320}), 2000);
    EXPECT_LT(MessageColoured(*run.shot.image, {100, 20, 700, 120}), 100);
}

// A floor two screens wide: the hero at (2, 11), one gem in column `gemColumn` of his row
// and the hidden exit at the far end.
LevelRecord WideLevel(int gemColumn) {
    LevelRecord level = test::ScreenFloorLevel(2);
    for (int c = 20; c < kLevelColumns; ++c) {
        level.SetTerrain(c, 12, CellCode::Brick);
    }
    level.SetTerrain(kLevelColumns - 1, 11, CellCode::ExitHidden);
    level.SetPickup(gemColumn, 11, CellCode::Gem1);
    return level;
}

TEST(HintsScenario, TheGuideArrowStandsAtTheScreensEdgeTowardAGemOffScreen) {
    auto shot = [](int gemColumn, const fs::path& file) {
        test::InstallOverlay install;
        test::WriteLevelPack(install, "packs/guide.gkp", {WideLevel(gemColumn)});
        test::PlayResult run = test::Play({.data = install.Path(),
                                           .pack = "packs/guide.gkp",
                                           .fixedStepMs = 12,
                                           // past the two seconds a gem waits for
                                           .frames = 260,
                                           .screenshot = true,
                                           .screenshotFile = file,
                                           .extraArgs = {"--fast"}});
        EXPECT_EQ(run.status, 0) << run.output;
        return run.shot;
    };
    ImageResult far = shot(36, Sheet("screen_guide.png"));
    ImageResult near = shot(10, fs::path());
    ASSERT_TRUE(far && near);
    // The same picture but for the arrow with the gem in its ring, on the right edge of
    // the play area toward the gem; nothing of it on the left.
    auto differing = [&](const Rect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                n += (far.image->At(x, y) & 0xFFFFFFu) != (near.image->At(x, y) & 0xFFFFFFu);
            }
        }
        return n;
    };
    EXPECT_GT(differing({660, 200, 800, 540}), 1500);
    EXPECT_EQ(differing({0, 0, 300, 540}), 0);
}

// Two pages of one colour each, before the level numbered 1 (the second).
constexpr const char* kComics =
    "[Common]\nSpeedAppear=50.0\nSpeedDisappear=50.0\n"
    "[Comics_1]\nLevel=1\nBefore=1\n"
    "Picture_0=Data\\game\\comics\\red.tga\nPosX_0=400\nPosY_0=264\n"
    "Picture_1=Data\\game\\comics\\green.tga\nPosX_1=400\nPosY_1=264\n";

// A key pressed and let go every 40 frames from the middle of the first level on: it
// closes the level-complete panel, then turns the comic's pages.
std::string RunThenTapSpace() {
    std::string keys = "frame 60: down Right\nframe 420: up Right\n";
    for (int f = 480; f < 1400; f += 40) {
        keys += "frame " + std::to_string(f) + ": down Space\nframe " + std::to_string(f + 2) +
                ": up Space\n";
    }
    return keys;
}

class ComicInstall : public test::InstallOverlay {
  public:
    ComicInstall() {
        Write("Data/Config/Comics.ini", kComics);
        // No logo sequence: the script's frames are the game's from the first one.
        Write("Data/config/logo.ini", "[COMMON]\n");
        Write("Data/game/comics/red.tga", test::TgaPicture(200, 100, 0xFFFF0000u));
        Write("Data/game/comics/green.tga", test::TgaPicture(200, 100, 0xFF00FF00u));
        // Sorted before the shipped packs, so its levels are numbered 0 and 1.
        test::WriteLevelPack(*this, "packs/standard/0_comic.gkp",
                             {GemAndExitLevel(), GemAndExitLevel()});
    }
};

TEST(ComicsScenario, AComicBeforeTheSecondLevelShowsBetweenTheFirstTwoPageByPage) {
    ComicInstall install;
    const std::string keys = RunThenTapSpace();
    // The comic's page at every frame it runs, and the first frame its first page is
    // fully there.
    std::vector<int> pages;
    long firstPageShown = -1;
    {
        test::LiveGame game(test::LiveGame::EnteredFromMenus{}, install.Path(), keys, 12);
        ASSERT_TRUE(game.Started());
        game.RunUntil(
            [&] {
                const ComicScreen* comics = game.App().Comics();
                if (game.App().Context().appState == AppState::Comics && comics->Running()) {
                    int page = comics->finishing ? -1 : comics->page;
                    if (pages.empty() || pages.back() != page) {
                        pages.push_back(page);
                    }
                    if (firstPageShown < 0 && page == 0 && comics->alpha == 255) {
                        firstPageShown = game.FramesRun();
                    }
                }
                return game.Log().find("Level 2 of pack") != std::string::npos;
            },
            1500);
        EXPECT_TRUE(InOrder(game.Log(), {"Level 1 of pack packs\\standard\\0_comic.gkp started",
                                         "Comic 1 started (before level number 1)\n",
                                         "Comic page 2\n", "Comic finished\n",
                                         "Level 2 of pack packs\\standard\\0_comic.gkp started"}));
    }
    // Page 0, page 1, then the fade-out; one release for each.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, -1}));

    // The first page on the screen: red in the middle, black around it.
    ASSERT_GT(firstPageShown, 0);
    test::LiveGame game(test::LiveGame::EnteredFromMenus{firstPageShown}, install.Path(), keys, 12);
    ASSERT_TRUE(game.Started());
    game.RunUntil([] { return false; }, firstPageShown);
    std::vector<uint32_t> pixels = game.Pixels();
    ASSERT_EQ(pixels.size(), size_t(kScreenWidth * kScreenHeight));
    WritePng(Sheet("screen_comic_page.png"), kScreenWidth, kScreenHeight, pixels.data(), false);
    EXPECT_EQ(pixels[264 * kScreenWidth + 400] & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(pixels[100 * kScreenWidth + 100] & 0xFFFFFFu, 0u);
}

// A key pressed at one frame and let go at the next.
std::string Tap(long frame, const char* key) {
    return "frame " + std::to_string(frame) + ": down " + key + "\nframe " +
           std::to_string(frame + 1) + ": up " + key + "\n";
}

// The comic in a game started from the menus: a first player's name, Play, the first pack
// (the comic install's), its first level; that level played to its exit, then a key every
// 40 frames closes the level-complete panel and turns the comic's pages.
TEST(ComicsScenario, AGameStartedFromTheMenusShowsTheComicBetweenTheFirstTwoLevels) {
    ComicInstall install;
    std::string menus = "frame 2: type Ann\nframe 3: down Return\nframe 4: up Return\n" +
                        Tap(10, "Return") + Tap(70, "Return") + Tap(150, "Return") +
                        "frame 200: down Right\nframe 600: up Right\n";
    for (long f = 640; f < 1600; f += 40) {
        menus += Tap(f, "Space");
    }
    test::PlayResult run = test::Play({.data = install.Path(),
                                       .keys = test::AfterSkippedLogos(menus),
                                       .fixedStepMs = 12,
                                       .frames = 1600 + test::kSkippedLogoFrames,
                                       .extraArgs = {"--fast"}});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(InOrder(
        run.log, {"Menus: a game starts\n", "Level 1 of pack packs\\standard\\0_comic.gkp started",
                  "Comic 1 started (before level number 1)\n", "Comic page 2\n", "Comic finished\n",
                  "Level 2 of pack packs\\standard\\0_comic.gkp started"}));
}

// A new game from the menus on the shipped data opens with the story's first comic: its
// first page fills the screen (kept in the contact sheets to look at).
TEST(ComicsScenario, ANewGameOpensWithTheStorysFirstPage) {
    std::string menus = "frame 2: type Ann\nframe 3: down Return\nframe 4: up Return\n" +
                        Tap(10, "Return") + Tap(70, "Return") + Tap(150, "Return");
    test::PlayResult run = test::Play({.keys = test::AfterSkippedLogos(menus),
                                       .fixedStepMs = 12,
                                       .frames = 320 + test::kSkippedLogoFrames,
                                       .screenshot = true,
                                       .screenshotFile = Sheet("screen_comic_story.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(
        InOrder(run.log, {"Menus: a game starts\n", "Comic 1 started (before level number 0)\n"}));
    EXPECT_EQ(run.log.find("Level 1 of pack"), std::string::npos) << run.log;
    // The page (760 x 480, centred on (400, 264)) is no longer black at its middle.
    ASSERT_TRUE(run.shot) << run.shot.error;
    EXPECT_NE(run.shot.image->At(400, 200) & 0xFFFFFFu, 0u);
}

TEST(ComicsScenario, ADirectRunNeverShowsAComic) {
    ComicInstall install;
    test::PlayResult run = test::Play({.data = install.Path(),
                                       .pack = "packs/standard/0_comic.gkp",
                                       .keys = RunThenTapSpace(),
                                       .fixedStepMs = 12,
                                       .frames = 900,
                                       .extraArgs = {"--fast"}});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(InOrder(run.log, {"Level 1 of pack", "Level 2 of pack"}));
    EXPECT_EQ(run.log.find("Comic"), std::string::npos);
}

// The shipped comics stand at the starts of the three packs and after the last level,
// and every page they name is a picture.
TEST(ComicsScenario, TheShippedComicsFollowThePacks) {
    InstallFolder install(GEMRAKE_GAMEDATA_DIR);
    LevelPackList packs;
    packs.LoadAllPacks(DiscoverPacks(install, ""), install, nullptr);
    ASSERT_EQ(packs.PackCount(), 3);
    std::vector<ComicRecord> records =
        ReadComicRecords(install.Resolve("Data\\Config\\Comics.ini"));
    struct Want {
        int level;
        bool before;
    };
    const Want wanted[] = {{0, true},
                           {packs.LevelsInFirstPacks(1), true},
                           {packs.LevelsInFirstPacks(2), true},
                           {packs.LevelsInFirstPacks(3) - 1, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].level, wanted[i].level);
        EXPECT_EQ(records[i].before, wanted[i].before);
        ASSERT_TRUE(records[i].Drawable(0));
        for (int p = 0; p < kComicPages && records[i].Drawable(p); ++p) {
            ImageResult page =
                test::DecodePicture(test::ReadAll(install.Resolve(records[i].picture[size_t(p)])));
            EXPECT_TRUE(page) << records[i].picture[size_t(p)];
        }
    }
    for (size_t i = 4; i < records.size(); ++i) {
        EXPECT_EQ(records[i].level, -1);
    }
}

}  // namespace
}  // namespace gemrake
