// The high-score, options and controls screens: where a score goes in the table, typing
// the name of a new entry, the volume knobs and the display choice, and the key grid's
// capture of keys and controller buttons.

#include <gtest/gtest.h>

#include "frontend/front_end_fixture.h"
#include "frontend/high_scores_screen.h"
#include "frontend/options_screen.h"
#include "input/key_names.h"
#include "platform/ini_file.h"
#include "platform/keycodes.h"
#include "platform/web_page.h"
#include "resources/string_table.h"
#include "widgets/menu_config.h"

namespace gemrake {
namespace {

using A = MenuAction;
using B = ButtonId;
using S = MenuScreen;
using test::FrontEndTest;

// Entries get the names p0, p1, … in order; rows past the list keep their defaults.
HighScoreTable Table(std::initializer_list<int32_t> scores) {
    HighScoreTable table;
    size_t i = 0;
    for (int32_t s : scores) {
        table[i] = {u"p" + std::u16string(1, char16_t(u'0' + i)), s};
        ++i;
    }
    return table;
}

// HighScorePlace gives the row the score would take, or -1. A tie goes below the equal entry: 1000
// against a first row of 1000 gives row 1, and 100 equal to the tenth gives no place.
TEST(HighScoreTable, AScoreGoesBelowEveryEntryItOnlyEquals) {
    const HighScoreTable descending = Table({1000, 900, 800, 700, 600, 500, 400, 300, 200, 100});
    struct Case {
        const char* what;
        HighScoreTable table;
        int32_t score;
        int place;
    } cases[] = {
        {"equal to the tenth", descending, 100, -1},
        {"one above the tenth", descending, 101, 9},
        {"equal to the first", descending, 1000, 1},
        {"above the first", descending, 1001, 0},
        {"0 into an empty table", Table({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 0, -1},
        {"1 into an empty table", Table({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 1, 0},
        {"a full 32-bit score", descending, 2000000000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HighScorePlace(c.table, c.score), c.place) << c.what;
    }

    HighScoreTable table = descending;
    // Inserting at row 9 replaces the tenth entry.
    InsertHighScore(table, 9, 101, u"new");
    EXPECT_EQ(table[9], (HighScoreEntry{u"new", 101})) << "the former tenth entry is gone";
    // Inserting at row 1 moves rows 1..8 down one, so the former tenth entry, "new", drops off.
    InsertHighScore(table, 1, 1000, u"tie");
    EXPECT_EQ(table[0], (HighScoreEntry{u"p0", 1000}));
    EXPECT_EQ(table[1], (HighScoreEntry{u"tie", 1000}));
    EXPECT_EQ(table[2], (HighScoreEntry{u"p1", 900})) << "the rest moves one row down";
    EXPECT_EQ(table[9], (HighScoreEntry{u"p8", 200}));
}

class SettingsScreensTest : public FrontEndTest {
  protected:
    // The menus after a game that ended with `score`.
    void AfterAGame(int32_t score) {
        // One profile named "ann" supplies the name that a new entry starts with.
        Make({u"ann"});
        host.score = score;
        // The game ends and the menus are built again, as after every game.
        front->GameSaved(false);
        front->Build(7);
        // Frames run until the rebuilt menus have come up.
        Settle();
    }
    std::u16string Anonymous() {
        // The fallback name for a blank entry comes from the installed string table, so the
        // expectation follows whatever that table holds.
        return GetString("PlayerName", "Anonymous", u"PLAY", 100,
                         archive.Install().Resolve(kMenuStringTable));
    }
    std::filesystem::path Layout(const char* file) { return archive.Install().Resolve(file); }
};

TEST_F(SettingsScreensTest, AGameEndingWithAPlaceOpensTheEntryWithThePlayersName) {
    AfterAGame(500);
    ASSERT_EQ(front->Current(), S::HighScores);
    EXPECT_EQ(store.highScores[0], (HighScoreEntry{u"ann", 500}));
    // The score placed in the table is taken from the host, leaving it 0.
    EXPECT_EQ(host.score, 0) << "the placed score is taken";
    EXPECT_EQ(front->HighScores().EditRow(), 0);
    EXPECT_FALSE(front->HighScoreDone());

    // "y" extends the profile name, and the typed Enter finishes the entry.
    Type(u"y\r");
    EXPECT_TRUE(front->HighScoreDone());
    EXPECT_EQ(store.highScores[0].name, u"anny");
    EXPECT_EQ(Under(), B::HighscoreOk) << "the finished entry puts the cursor on OK";
    // A second store with another default name reads the file, so the entry cannot come from
    // defaults.
    ProfileStore reread{packs, dir.Path() / "data.ssp", u"NOBODY", nullptr};
    reread.Load();
    EXPECT_EQ(reread.highScores[0], (HighScoreEntry{u"anny", 500})) << "kept in the file at once";

    // The next Enter leaves for the main menu.
    Press(vk::kReturn);
    EXPECT_EQ(front->Current(), S::MainMenu);
}

TEST_F(SettingsScreensTest, TypingTheNameFollowsTheEntryRules) {
    struct Case {
        const char* what;
        std::u16string typed;
        bool escape;  // leave with Escape instead of a typed Enter
        std::u16string name;
    } cases[] = {
        {"typed on", u"bo", false, u"annbo"},
        {"Backspace erases", u"\b\bx", false, u"ax"},
        {"Escape keeps what was typed", u"\bz", true, u"anz"},
        {"Escape with nothing changed", u"", true, u"ann"},
        {"erased to nothing", u"\b\b\b\b", false, Anonymous()},
        {"erased to spaces", u"\b\b\b  ", true, Anonymous()},
    };
    // Each case starts over with profiles and scores cleared, so every game gives 300 a first
    // place and an entry that starts at "ann".
    for (const Case& c : cases) {
        store.profiles.clear();
        AfterAGame(300);
        Type(c.typed);
        if (c.escape) {
            Press(vk::kEscape);
        } else {
            Type(u"\r");
        }
        EXPECT_TRUE(front->HighScoreDone()) << c.what;
        EXPECT_EQ(store.highScores[0].name, c.name) << c.what;
        EXPECT_EQ(store.highScores[0].score, 300) << c.what;
        store.highScores = {};
    }
}

TEST_F(SettingsScreensTest, TheNameStopsGrowingAtItsWidthNotACharacterCount) {
    MenuFonts fonts;
    // The fonts are loaded so that the width can be measured the way the entry measures it.
    fonts.Load(renderer);
    AfterAGame(10);
    Type(std::u16string(60, u'w'));
    const std::u16string& name = store.highScores[0].name;
    // Without its last letter the name is under the limit and with it at or over it, so the letter
    // that crossed the width was still kept.
    std::u16string shorter = name.substr(0, name.size() - 1);
    EXPECT_LT(fonts.text.MeasureText(1.0, shorter), NameEntry::kMaxWidth);
    EXPECT_GE(fonts.text.MeasureText(1.0, name), NameEntry::kMaxWidth);
    size_t wide = name.size();
    store.highScores[0].name = u"ann";
    // The same limit holds more of a narrow letter than of 'w'.
    Type(std::u16string(60, u'i'));
    EXPECT_GT(store.highScores[0].name.size(), wide) << "narrow letters fit more";
    fonts.Release(renderer);
}

TEST_F(SettingsScreensTest, NoPlaceNoEntryAndVisitsFromTheMainMenuCheckNothing) {
    AfterAGame(0);
    // A score of 0 finds no row in a table of zeros.
    EXPECT_TRUE(front->HighScoreDone()) << "0 never enters a table of zeros";
    EXPECT_EQ(store.highScores[0].score, 0);

    // Before any game the table is only shown, whatever score the program holds.
    store.profiles.clear();
    // Reopened from the main menu, the screen shows the table without placing the 900 the host
    // holds.
    front.reset();
    Make({u"ann"});
    host.score = 900;
    front->Dispatch(A::ShowHighScores);
    Settle(5);
    EXPECT_EQ(store.highScores[0].score, 0);
    EXPECT_EQ(host.score, 900);
}

TEST_F(SettingsScreensTest, TheScorePagesOpenOnlyTheLocalPageAndWebAddresses) {
    AfterAGame(50);
    front->Dispatch(A::OpenLocalScores);
    // Opening the page first ends the open entry, keeping the name as it stands.
    EXPECT_TRUE(front->HighScoreDone()) << "the open entry is finished first";
    EXPECT_EQ(store.highScores[0].name, u"ann");
    // No score board address is shipped: its button is off and opens nothing.
    EXPECT_FALSE(front->Button(B::ScoreBoard).enabled);
    front->Dispatch(A::OpenScoreBoard);
    // The single page is the local one; the disabled score-board button added nothing.
    ASSERT_EQ(host.pages.size(), 1u);
    EXPECT_EQ(host.pages[0].rfind("file:///", 0), 0u) << host.pages[0];
    EXPECT_NE(host.pages[0].find("/Data/Highscore.html"), std::string::npos) << host.pages[0];
}

TEST(WebPages, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* text;
        std::optional<std::string> address;
    } cases[] = {
        {"https://scores.example.org/gemrake", "https://scores.example.org/gemrake"},
        {"  HTTP://example.org/a?b=c  ", "HTTP://example.org/a?b=c"},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"https://", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"/usr/bin/xterm", std::nullopt},
        {"https://example.org/a b", std::nullopt},
        {"https://example.org/\x1b[2J", std::nullopt},
        {"ftp://example.org/", std::nullopt},
        // A host is named: a name, or an address in brackets, with a user and a port.
        {"http:///etc/passwd", std::nullopt},
        {"https://@/x", std::nullopt},
        {"https://:443/", std::nullopt},
        {"https://example.org:/", std::nullopt},
        {"https://example.org:44x/", std::nullopt},
        {"https://exa_mple.org/", std::nullopt},
        {"https://[]/", std::nullopt},
        {"https://-x.org/", std::nullopt},
        {"https://example.org", "https://example.org"},
        {"https://example.org:8080?x#y", "https://example.org:8080?x#y"},
        {"https://ann@example.org/s", "https://ann@example.org/s"},
        {"http://[::1]:8080/s", "http://[::1]:8080/s"},
    };
    // The cases expect spaces around the text to be trimmed and the scheme to be accepted in
    // capitals. Any scheme other than http or https, a space or control character inside, and a
    // missing or malformed host are expected to be refused.
    for (const Case& c : cases) {
        EXPECT_EQ(WebPageAddress(c.text), c.address) << c.text;
    }
    // An address that does not fit is refused whole, not cut to one that leads elsewhere.
    const std::string longest = "https://example.org/" + std::string(kWebAddressLimit - 20, 'a');
    EXPECT_EQ(WebPageAddress(longest), longest);
    EXPECT_EQ(WebPageAddress(longest + "a"), std::nullopt);
    // FileUrl percent-encodes a space, '#', '?' and '%'.
    EXPECT_EQ(FileUrl("/opt/my games/Data/Highscore.html"),
              "file:///opt/my%20games/Data/Highscore.html");
    EXPECT_EQ(FileUrl("/a/#?%/b"), "file:///a/%23%3F%25/b");
}

TEST(VolumeBars, TheTintRunsFromGreenThroughYellowToRed) {
    struct Case {
        int value;
        BarTint tint;
    } cases[] = {
        {0, {0, 255, 55}},    {25, {127, 255, 55}}, {49, {249, 255, 55}}, {50, {255, 255, 55}},
        {51, {255, 249, 55}}, {75, {255, 127, 55}}, {100, {255, 0, 55}},
    };
    // Red rises as 255 x v / 50 up to 50 (25 gives 127, 49 gives 249), then green falls as 255 x
    // (100 - v) / 50 (51 gives 249, 75 gives 127); blue stays 55.
    for (const Case& c : cases) {
        EXPECT_EQ(VolumeBarTint(c.value), c.tint) << c.value;
    }
}

TEST_F(SettingsScreensTest, TheKnobsSetTheVolumesWhileDraggedAndCancelRestoresThem) {
    store.musicVolume = 40;
    store.effectsVolume = 80;
    Make();
    front->Dispatch(A::ShowOptions);
    Settle();
    const std::filesystem::path surfaces = Layout(kMenuSurfacesIni);
    // Layout values come from the surfaces file, with 600 when a key is missing.
    auto read = [&](const char* key) { return IniReadInt(surfaces, "Regulator", key, 600); };
    const int minX = read("MinX");
    const int maxX = read("MaxX");
    const int grabX = (read("rLeft") + read("rRight")) / 2;
    const int grabY = (read("rTop") + read("rBottom")) / 2;
    ASSERT_EQ(front->Options().MusicValue(), 40);

    // The music knob taken by its grab area and pulled beyond both ends of its travel.
    int knobX = minX + (maxX - minX) * 40 / 100;
    MoveCursorTo(knobX + grabX, read("YposMusic") + grabY);
    MouseButton(true);
    // Dragged past either end, the value clamps at 100 or 0.
    MoveCursorTo(maxX + grabX + 100, read("YposMusic") + grabY);
    EXPECT_EQ(host.volume, 100) << "heard while the knob moves";
    EXPECT_EQ(store.musicVolume, 100);
    MoveCursorTo(0, read("YposMusic") + grabY);
    EXPECT_EQ(host.volume, 0);
    // Half the travel gives 50, even though y is now far from the knob's row.
    MoveCursorTo(minX + grabX + (maxX - minX) / 2, 300);
    EXPECT_EQ(host.volume, 50) << "the knob follows only the cursor's x";
    MouseButton(false);
    EXPECT_EQ(front->Options().EffectsValue(), 80) << "the other knob stays";

    // Cancel puts both the host and the store back at 40.
    front->Dispatch(A::CancelOptions);
    EXPECT_EQ(front->Current(), S::MainMenu);
    EXPECT_EQ(host.volume, 40);
    EXPECT_EQ(host.effectsVolume, 80);
    EXPECT_EQ(front->Options().MusicValue(), 40);
    EXPECT_EQ(store.musicVolume, 40);
}

TEST_F(SettingsScreensTest, OnlyAChangedDisplayChoiceAsksForAModeChange) {
    Make();
    const Point box = ReadPosition(Layout(kMenuSurfacesIni), "VideoVsyncOn");

    front->Dispatch(A::ShowOptions);
    // Toggled twice, the depth is back where it was, so Apply changes no mode.
    front->Dispatch(A::ToggleDepth);
    front->Dispatch(A::ToggleDepth);
    front->Dispatch(A::ApplyOptions);
    EXPECT_EQ(host.modeChanges, 0) << "toggled twice is unchanged";

    front->Dispatch(A::ShowOptions);
    Settle();
    // A click inside the vsync box turns vsync off.
    MoveCursorTo(box.x + 10, box.y + 10);
    MouseButton(true);
    MouseButton(false);
    EXPECT_EQ(front->Options().chosenVSync, 0);
    front->Dispatch(A::ToggleDepth);
    front->Dispatch(A::ApplyOptions);
    // One apply with both choices changed makes one mode change carrying both.
    EXPECT_EQ(host.modeChanges, 1);
    EXPECT_EQ(host.depth, 16);
    EXPECT_EQ(host.vsync, 0);

    front->Dispatch(A::ShowOptions);
    front->Dispatch(A::ToggleDepth);
    // Cancel drops the toggle without asking for a mode change.
    front->Dispatch(A::CancelOptions);
    EXPECT_EQ(front->Options().chosenDepth, 16) << "Cancel goes back to the depth in use";
    EXPECT_EQ(host.modeChanges, 1);
}

class ControlsTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // The base SetUp can skip the test, and nothing else may run then.
        if (IsSkipped()) {
            return;
        }
        // The stick's dead zone, as the shipped file has one.
        dir.Write("Controls.ini",
                  "[CONTROLS]\nJoyPlusX=500\nJoyMinusX=500\nJoyPlusY=500\nJoyMinusY=500\n");
        Make();
        front->Dispatch(A::ShowOptions);
        front->Dispatch(A::ShowControls);
        Settle();
        // Each test starts from the default bindings.
        controls().ResetBindings();
    }
    ControlsScreen& controls() { return front->Controls(); }
    // Clicks the entry's key with the mouse.
    void Select(ActionSlot slot) {
        // Indexed by the ActionSlot value, so the order must follow that enum.
        static constexpr const char* kSections[] = {
            "CBMoveUp",      "CBMoveDown",     "CBMoveLeft",   "CBMoveRight",   "CBDigLeft",
            "CBDigRight",    "CBUseItem",      "CBMap",        "CBAltMoveUp",   "CBAltMoveDown",
            "CBAltMoveLeft", "CBAltMoveRight", "CBAltDigLeft", "CBAltDigRight", "CBAltUseItem",
            "CBAltMap",      "JoyDigLeft",     "JoyDigRight",  "JoyUseItem",    "JoyMap",
            "JoyESC"};
        // The click lands inside the entry's button, found through the buttons file.
        Point at = ReadPosition(archive.Install().Resolve(kMenuButtonsIni), kSections[int(slot)]);
        MoveCursorTo(at.x + 130, at.y + 130);
        MouseButton(true);
        MouseButton(false);
    }
    std::u16string Name(int code) {
        // Name(-1) is the label that a cleared keyboard slot shows.
        return KeyName(code, UnistringKeyText(archive.Install(), 100));
    }
    int Bound(ActionSlot slot) { return controls().Binding(int(slot)); }
    void HoldKeyForAFrame(int key) {
        // Held for one frame, then released.
        script.keyboard.keys[size_t(key)] = kInputDown;
        Settle(1);
        script.keyboard.Clear();
    }
};

TEST_F(ControlsTest, TheWaitingKeyTakesTheNextNamedKeyOfItsKind) {
    using Slot = ActionSlot;
    struct Case {
        const char* what;
        Slot entry;
        int key;     // held DirectInput key, or -1
        int button;  // held controller button, or -1
        int taken;   // the entry's binding afterwards; -2: still waiting
        std::vector<Slot> cleared;
    } cases[] = {
        {"a key of two others",
         Slot::DigLeft,
         dik::kX,
         -1,
         dik::kX,
         {Slot::DigRight, Slot::AltDigRight}},
        {"a free key", Slot::Map, dik::kQ, -1, dik::kQ, {}},
        {"Enter has a name", Slot::UseItem, dik::kReturn, -1, dik::kReturn, {}},
        {"Escape has none", Slot::UseItem, dik::kEscape, -1, -2, {}},
        {"a key without a name", Slot::UseItem, 0x46, -1, -2, {}},
        {"a button for a key", Slot::Left, -1, 3, -2, {}},
        {"a button of another", Slot::JoyUseItem, -1, 0, 0, {Slot::JoyDigLeft}},
        {"a key for a button", Slot::JoyMap, dik::kQ, -1, -2, {}},
        {"Up takes DigLeft's key",
         Slot::Up,
         dik::kZ,
         -1,
         dik::kZ,
         {Slot::DigLeft, Slot::AltDigLeft}},
    };
    // A key goes only to keyboard slots and a button only to controller slots. Escape and a key
    // without a name leave the entry waiting, and a taken key or button is cleared from every
    // other slot that held it.
    for (const Case& c : cases) {
        controls().ResetBindings();
        // Without an attached controller its buttons would not be read.
        script.controllerAttached = true;
        Select(c.entry);
        ASSERT_EQ(controls().Selected(), int(c.entry)) << c.what;
        if (c.key >= 0) {
            script.keyboard.keys[size_t(c.key)] = kInputDown;
        }
        if (c.button >= 0) {
            script.controller.buttons[size_t(c.button)] = kInputDown;
        }
        // Two frames with the input held, then one after release to finish the capture.
        Settle(2);
        script.keyboard.Clear();
        script.controller.Clear();
        Settle(1);
        if (c.taken == -2) {
            EXPECT_TRUE(controls().capturing) << c.what;
            EXPECT_EQ(Bound(c.entry), ActionBinding::Defaults()[c.entry]) << c.what;
            // An entry still waiting is cancelled and the screen reopened, so the next case does
            // not start mid-capture.
            front->Dispatch(A::CancelControls);
            front->Dispatch(A::ShowControls);
            Settle();
            continue;
        }
        EXPECT_FALSE(controls().capturing) << c.what;
        EXPECT_EQ(Bound(c.entry), c.taken) << c.what;
        for (Slot s : c.cleared) {
            EXPECT_EQ(Bound(s), -1) << c.what << ": slot " << int(s);
            // Only keyboard slots have a label to check.
            if (int(s) < kFirstControllerSlot) {
                EXPECT_EQ(controls().Label(int(s)), Name(-1)) << c.what;
            }
        }
    }
}

TEST_F(ControlsTest, KeysDoNotActOnTheButtonsWhileAnEntryWaits) {
    Select(ActionSlot::Right);
    // While an entry waits, Escape and Enter neither leave the screen nor bind.
    Press(vk::kEscape);
    Press(vk::kReturn);
    EXPECT_EQ(front->Current(), S::Controls) << "Escape and Enter neither leave nor assign";
    EXPECT_TRUE(controls().capturing);
    HoldKeyForAFrame(dik::kD);
    EXPECT_EQ(Bound(ActionSlot::Right), dik::kD);
    // With nothing waiting, Escape goes back to the options screen.
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::Options) << "Escape cancels once nothing waits";
}

TEST_F(ControlsTest, OkWritesTheFileCancelDiscardsAndResetWritesAtOnce) {
    const std::filesystem::path file = dir.Path() / "Controls.ini";
    auto stored = [&](const char* key) { return IniReadInt(file, "CONTROLS", key, 600); };

    Select(ActionSlot::Right);
    HoldKeyForAFrame(dik::kD);
    // Cancel discards the change and reads the bindings back from the file, which still holds the
    // default.
    front->Dispatch(A::CancelControls);
    EXPECT_EQ(stored("Right"), dik::kRight);
    EXPECT_EQ(Bound(ActionSlot::Right), dik::kRight) << "read back from the file";

    front->Dispatch(A::ShowControls);
    Settle();
    Select(ActionSlot::Right);
    HoldKeyForAFrame(dik::kD);
    front->Dispatch(A::AcceptControls);
    EXPECT_EQ(stored("Right"), dik::kD);
    // OK writes every binding, including ones not changed.
    EXPECT_EQ(stored("JoyESC"), 4) << "every binding is written";
    EXPECT_EQ(ActionBinding::ReadForPlay(file)[ActionSlot::Right], dik::kD) << "play reads it";

    front->Dispatch(A::ShowControls);
    Settle();
    // Reset writes the defaults at once, so the Cancel after it has nothing to discard.
    front->Dispatch(A::ResetControls);
    front->Dispatch(A::CancelControls);
    EXPECT_EQ(stored("Right"), dik::kRight) << "a later Cancel does not undo the reset";
}

}  // namespace
}  // namespace gemrake
