// The menus in the real program, headless: clicks reach only the buttons on show (the
// player screen deletes nobody by accident), Options' Cancel keeps the volumes, the saved
// game shows the lives it had, a full player list says so, and the whole way from a first
// start to the exit question can be gone by keyboard alone and by controller alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/profile_file.h"
#include "support/scenario_support.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

namespace fs = std::filesystem;
using test::LogLines;
using test::MenuScript;
using test::ReadAll;

test::PlayResult RunMenus(const fs::path& user, const MenuScript& script, long frames,
                          bool screenshot = false, const fs::path& shot = {}) {
    return test::Play({.data = GEMRAKE_GAMEDATA_DIR,
                       .userDir = user,
                       .keys = test::AfterSkippedLogos(script.Text()),
                       .fixedStepMs = 12,
                       .frames = frames + test::kSkippedLogoFrames,
                       .screenshot = screenshot,
                       .screenshotFile = shot});
}

ProfileFileContents Profiles(const fs::path& user) {
    std::string bytes = ReadAll(user / "data.ssp");
    ProfileFileParse parsed = ParseProfileFile(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(parsed.problem, "");
    return parsed.contents;
}

std::vector<std::u16string> Names(const ProfileFileContents& c) {
    std::vector<std::u16string> out;
    for (const PlayerProfile& p : c.profiles) {
        out.push_back(p.name);
    }
    return out;
}

std::vector<std::string> Screens(const std::string& log) {
    std::vector<std::string> out;
    for (const std::smatch& m : LogLines(log, R"(Menu(?:s built on| screen:) (\w+))")) {
        out.push_back(m[1]);
    }
    return out;
}

// From the main menu to the player screen by keys: "CHANGE PLAYER" is below the five
// main buttons. The player screen opens with its OK highlighted, at (560, 470).
MenuScript ToPlayers() {
    MenuScript s;
    s.Key("Down", 5).Key("Return").Wait(40);
    return s;
}

TEST(MenuPathsScenario, OnThePlayerScreenOnlyTheButtonsOfWhatIsOpenTakeClicks) {
    // Mouse moves count twice: from OK (560, 470), -80 reaches DELETE (400, 470), whose
    // question has YES at (330, 460) and NO at (470, 460); NEW is at (240, 470).
    struct Case {
        const char* what;
        MenuScript script;
        std::vector<std::u16string> players;
    };
    const std::vector<std::u16string> all = {u"alpha", u"beta", u"gamma"};
    const Case cases[] = {
        {"delete, then no", ToPlayers().Click(-80, 0).Wait(10).Click(35, -5), all},
        {"delete, then yes",
         ToPlayers().Click(-80, 0).Wait(10).Click(-35, -5),
         {u"beta", u"gamma"}},
        // Half way from OK to DELETE.
        {"a click between delete and OK", ToPlayers().Click(-40, 0).Wait(10).Click(0, 0), all},
        {"a taken name, then its OK three times",
         ToPlayers()
             .Click(-160, 0)
             .Type("beta")
             .Click(45, -5)
             .Wait(10)
             .Click(35, 0)
             .Click(0, 0)
             .Click(0, 0),
         all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir user;
        test::WriteProfiles(user.Path(), all);
        test::PlayResult run = RunMenus(user.Path(), c.script, c.script.Frame() + 20);
        ASSERT_EQ(run.status, 0) << run.output;
        ProfileFileContents after = Profiles(user.Path());
        EXPECT_EQ(Names(after), c.players) << run.log;
        EXPECT_EQ(after.current, 0);
        EXPECT_EQ(Screens(run.log), (std::vector<std::string>{"MainMenu", "PlayerSelect"}));
    }
}

TEST(MenuPathsScenario, OptionsThenCancelKeepsTheVolumesItFound) {
    test::TempDir user;
    test::WriteProfiles(user.Path(), {u"alpha"}, 23, 77);
    MenuScript s;
    for (int round = 0; round < 3; ++round) {
        s.Key("Down", 2).Key("Return").Wait(30).Key("Escape").Wait(30);
    }
    test::PlayResult run = RunMenus(user.Path(), s, s.Frame() + 10);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Screens(run.log).size(), 7u) << run.log;
    ProfileFileContents after = Profiles(user.Path());
    EXPECT_EQ(after.musicVolume, 23);
    EXPECT_EQ(after.effectsVolume, 77);
}

TEST(MenuPathsScenario, TheSavedGameShowsTheLivesTheGameHadAndNoScoreBoardIsOffered) {
    test::TempDir user;
    ProfileFileContents c;
    PlayerProfile p{};
    p.name = u"alpha";
    p.savedValid = 1;
    p.savedLives = 5;
    p.savedScore = 1234;
    p.savedLevel = 2;
    c.profiles.push_back(p);
    test::WriteProfiles(user.Path(), c);
    MenuScript s;
    s.Key("Return").Wait(60);
    test::PlayResult run =
        RunMenus(user.Path(), s, s.Frame(), true, user.Path() / "saved_game.png");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.log.find("Saved game shown: level 3, score 1234, lives 5\n"), std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("No score board address: its button is off\n"), std::string::npos);
}

TEST(MenuPathsScenario, AFullPlayerListSaysThereIsNoRoom) {
    test::TempDir user;
    std::vector<std::u16string> names;
    for (int i = 0; i < 127; ++i) {
        names.push_back(u"p" + std::u16string(1, char16_t(u'a' + i % 26)) +
                        std::u16string(1, char16_t(u'a' + i / 26)));
    }
    test::WriteProfiles(user.Path(), names);
    // OK is highlighted; NEW is two to the left (DELETE between them).
    MenuScript s = ToPlayers();
    s.Key("Left", 2).Key("Return").Wait(10);
    test::PlayResult run = RunMenus(user.Path(), s, s.Frame(), true);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.log.find("No room for another player (127 kept)\n"), std::string::npos)
        << run.log;
    EXPECT_EQ(Profiles(user.Path()).profiles.size(), 127u);
}

// The way every test below goes: a first start, a second player added and chosen, a key
// rebound on the controls screen, both volumes set on the options screen, and the end
// through the exit question. `keys` tells whether the keyboard or the controller goes it
// (the controller cannot type, so names are typed on the keyboard either way).
struct Journey {
    MenuScript script;
    std::string rebound;  // the line "Controls.ini" holds afterwards
};

Journey ByKeyboard() {
    MenuScript s;
    s.Type("ann").Key("Return").Wait(10);
    // The player screen: NEW is left of OK (DELETE is off with one player).
    s.Key("Down", 5).Key("Return").Wait(40).Key("Left").Key("Return").Wait(10);
    s.Type("bob").Key("Return").Wait(10);
    // The list moves with the arrows: to ann and back to bob; Escape to the main menu.
    s.Key("Up").Key("Down").Key("Escape").Wait(40);
    // Options, then the controls: Up from OK reaches "ADVANCED".
    s.Key("Down", 2).Key("Return").Wait(40).Key("Up").Key("Return").Wait(40);
    // The first key of the grid ("Up") waits for a key; W it is. Then to OK, bottom left.
    s.Key("Up", 30).Key("Return").Wait(5).Key("W").Wait(5);
    s.Key("Down", 30).Key("Left", 2).Key("Return").Wait(40);
    // Options again: from OK, five places up is the music knob, one more the effects.
    s.Key("Up", 5).Key("Left", 2).Key("Up").Key("Left", 3).Key("Down", 6).Key("Return").Wait(40);
    // Escape asks to leave; YES is left of NO.
    s.Key("Escape").Wait(30).Key("Left").Key("Return");
    return {s, "Up=17"};
}

Journey ByController() {
    // Buttons 0 and 1 act as Enter, 4 as Escape; the stick moves the highlight.
    MenuScript s;
    s.Type("ann").PadButton(0).Wait(10);
    s.Stick("y", 1000, 5).PadButton(0).Wait(40).Stick("x", -1000).PadButton(0).Wait(10);
    s.Type("bob").PadButton(0).Wait(10);
    s.Stick("y", -1000).Stick("y", 1000).PadButton(4).Wait(40);
    s.Stick("y", 1000, 2).PadButton(0).Wait(40).Stick("y", -1000).PadButton(0).Wait(40);
    // Up from OK is the grid's last place, the controller's escape button: it waits for a
    // button; 7 it is, and from now on 7 is the escape button of the menus too.
    s.Stick("y", -1000).PadButton(0).Wait(5).PadButton(7).Wait(5);
    s.Stick("y", 1000).PadButton(0).Wait(40);
    s.Stick("y", -1000, 5).Stick("x", -1000, 2).Stick("y", -1000).Stick("x", -1000, 3);
    s.Stick("y", 1000, 6).PadButton(0).Wait(40);
    s.PadButton(7).Wait(30).Stick("x", -1000).PadButton(0);
    return {s, "JoyESC=7"};
}

TEST(MenuPathsScenario, EveryStepFromAFirstStartToTheExitWorksByKeyboardAloneAndByController) {
    const struct {
        const char* what;
        Journey journey;
    } ways[] = {{"keyboard", ByKeyboard()}, {"controller", ByController()}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        test::TempDir user;
        // The frame limit is far beyond the script: the program has to end by itself.
        test::PlayResult run =
            RunMenus(user.Path(), way.journey.script, way.journey.script.Frame() + 100000);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.log.find("\nFinished: "), std::string::npos);
        EXPECT_EQ(
            Screens(run.log),
            (std::vector<std::string>{"FirstPlayerName", "MainMenu", "PlayerSelect", "MainMenu",
                                      "Options", "Controls", "Options", "MainMenu", "ExitConfirm"}))
            << run.log;
        ProfileFileContents after = Profiles(user.Path());
        EXPECT_EQ(Names(after), (std::vector<std::u16string>{u"ann", u"bob"}));
        EXPECT_EQ(after.current, 1) << "the second player was chosen";
        EXPECT_EQ(after.musicVolume, 40);
        EXPECT_EQ(after.effectsVolume, 85);
        std::string controls = ReadAll(user / "Controls.ini");
        EXPECT_NE(controls.find(way.journey.rebound), std::string::npos) << controls;
    }
}

}  // namespace
}  // namespace gemrake
