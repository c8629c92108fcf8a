// The front end on the recording device with the generated layout files and fonts: the
// way between the screens, the keys that move the cursor and act, the player screens,
// and the fade into a game and the return from it.

#include "frontend/front_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/front_end_fixture.h"
#include "platform/keycodes.h"

namespace gemrake {
namespace {

using B = ButtonId;
using S = MenuScreen;
using A = MenuAction;
using test::FrontEndTest;
using test::MakePacks;

TEST(MenuTables, ArrowsStepThroughPlacesInReadingOrderWithoutWrapping) {
    // Two buttons on one line (a few pixels apart in height), a knob above, one below.
    std::vector<FocusSpot> spots = {
        FocusSpot::Of(B::OptionCancel, {500, 470}),
        {FocusSpot::Kind::MusicKnob, 0, {420, 250}},
        FocusSpot::Of(B::OptionOk, {300, 474}),
        FocusSpot::Of(B::AdvancedOptions, {400, 424}),
    };
    // 470 and 474 count as one line and are sorted by x, while the knob at y 250 comes first.
    // Sorted order: knob, AdvancedOptions, OptionOk, OptionCancel.
    SortReadingOrder(spots);
    ASSERT_EQ(spots.size(), 4u);
    EXPECT_EQ(spots[0].kind, FocusSpot::Kind::MusicKnob);
    EXPECT_TRUE(spots[1].Is(B::AdvancedOptions));
    EXPECT_TRUE(spots[2].Is(B::OptionOk)) << "one line, left to right";
    EXPECT_TRUE(spots[3].Is(B::OptionCancel));

    struct Case {
        std::optional<size_t> from;
        int key;
        std::optional<size_t> to;
    };
    // Down and Right move one place on, Up and Left one place back, and the ends do not wrap. With
    // nothing focused, any arrow gives place 0. Return is not a move and gives nullopt.
    const Case cases[] = {
        {0, vk::kDown, 1},
        {1, vk::kRight, 2},
        {2, vk::kUp, 1},
        {1, vk::kLeft, 0},
        {0, vk::kUp, 0},
        {3, vk::kDown, 3},
        {std::nullopt, vk::kUp, 0},
        {std::nullopt, vk::kDown, 0},
        {1, vk::kReturn, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepFocus(spots, c.from, c.key), c.to)
            << "from " << (c.from ? int(*c.from) : -1) << " key " << c.key;
    }
    // An empty list has no place to focus.
    EXPECT_EQ(StepFocus({}, std::nullopt, vk::kDown), std::nullopt);
    // A screen opens on its usual button; a question on the answer that changes nothing.
    EXPECT_EQ(DefaultFocus(spots), 2u);
    std::vector<FocusSpot> question = {FocusSpot::Of(B::DeleteYes, {330, 460}),
                                       FocusSpot::Of(B::DeleteNo, {470, 460})};
    EXPECT_EQ(DefaultFocus(question), 1u);
}

TEST(MenuTables, ThePlayerScreenShowsOnlyTheButtonsOfWhatIsOpen) {
    using D = PlayerDialog;
    struct Case {
        D dialog;
        std::vector<B> shown;
    };
    // Each open dialog replaces the list's buttons with its own, so only one set takes clicks at a
    // time.
    const Case cases[] = {
        {D::None, {B::ChangeNew, B::ChangeOk, B::ChangeDelete, B::ScrollUp, B::ScrollDown}},
        {D::NameEntry, {B::NewPlayerOk, B::NewPlayerCancel}},
        {D::DeleteQuestion, {B::DeleteYes, B::DeleteNo}},
        {D::NameTaken, {B::AlreadyOk}},
    };
    for (const Case& c : cases) {
        std::span<const B> shown = ShownButtons(S::PlayerSelect, c.dialog);
        EXPECT_EQ(std::vector<B>(shown.begin(), shown.end()), c.shown) << int(c.dialog);
    }
    std::span<const B> main = ShownButtons(S::MainMenu, D::None);
    EXPECT_EQ(std::vector<B>(main.begin(), main.end()),
              (std::vector<B>{B::MainPlay, B::MainHighscore, B::MainOptions, B::MainHelp,
                              B::MainExit, B::ChangePlayer, B::MainEditor}));
}

TEST(MenuTables, EveryButtonHasItsNameAndClick) {
    EXPECT_STREQ(ButtonName(B::MainPlay), "MainPlay");
    EXPECT_STREQ(ButtonName(B::ScrollUp), "ScrollUp");
    // The click table does not always match the button's name: PlayCancel leads to the pack screen
    // and LevelUp steps to the next level.
    EXPECT_EQ(ClickAction(B::PlayPackCancel), A::PackCancel);
    EXPECT_EQ(ClickAction(B::ExitYes), A::Quit);
    EXPECT_EQ(ClickAction(B::PlayCancel), A::ShowPacks);
    EXPECT_EQ(ClickAction(B::LevelUp), A::LevelNext);
    // Every button but the five on screens of their own is pressable on some screen.
    std::vector<int> screensOf(kMenuButtonCount, 0);
    // Counts, for each button, the screens on which it can be pressed, over every screen value up
    // to Controls.
    for (int s = 0; s <= int(S::Controls); ++s) {
        for (B id : PressableButtons(S(s))) {
            ++screensOf[size_t(id)];
        }
    }
    for (int i = 0; i < kMenuButtonCount; ++i) {
        EXPECT_GE(screensOf[size_t(i)], 1) << ButtonName(B(i));
    }
}

TEST_F(FrontEndTest, TheStateTableLeadsFromEveryScreenWhereItSays) {
    struct Case {
        const char* what;
        bool savedGame;
        std::vector<A> path;
        S expected;
    };
    const Case cases[] = {
        {"play without a saved game", false, {A::Play}, S::PackSelect},
        {"play with a saved game", true, {A::Play}, S::ContinueChoice},
        {"a new game instead", true, {A::Play, A::NewGame}, S::PackSelect},
        {"back from the saved game", true, {A::Play, A::BackToMain}, S::MainMenu},
        {"pack back with a saved game",
         true,
         {A::Play, A::NewGame, A::PackCancel},
         S::ContinueChoice},
        {"pack back without", false, {A::Play, A::PackCancel}, S::MainMenu},
        {"levels", false, {A::Play, A::ShowLevels}, S::LevelSelect},
        {"levels back", false, {A::Play, A::ShowLevels, A::ShowPacks}, S::PackSelect},
        {"high scores and back", false, {A::ShowHighScores, A::BackToMain}, S::MainMenu},
        {"options", false, {A::ShowOptions}, S::Options},
        {"options to controls", false, {A::ShowOptions, A::ShowControls}, S::Controls},
        {"controls back", false, {A::ShowOptions, A::ShowControls, A::CancelControls}, S::Options},
        {"controls accepted",
         false,
         {A::ShowOptions, A::ShowControls, A::AcceptControls},
         S::Options},
        {"options accepted", false, {A::ShowOptions, A::ApplyOptions}, S::MainMenu},
        {"options cancelled", false, {A::ShowOptions, A::CancelOptions}, S::MainMenu},
        {"help and back", false, {A::ShowHelp, A::BackToMain}, S::MainMenu},
        {"exit question", false, {A::AskExit}, S::ExitConfirm},
        {"exit refused", false, {A::AskExit, A::BackToMain}, S::MainMenu},
        {"players", false, {A::ShowPlayers}, S::PlayerSelect},
        {"players done", false, {A::ShowPlayers, A::PlayersOk}, S::MainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.profiles.clear();
        // Each case drops the previous FrontEnd and clears the profiles before Make, which adds
        // its player again. The saved-game flag is then set on that fresh profile.
        front.reset();
        Make();
        store.profiles[0].savedValid = c.savedGame ? 1 : 0;
        store.profiles[0].savedLevel = 3;
        // Actions are dispatched back to back without running frames, so the table is followed
        // even while a screen switch is still fading.
        for (A a : c.path) {
            front->Dispatch(a);
        }
        EXPECT_EQ(front->Current(), c.expected);
    }
}

TEST_F(FrontEndTest, KeysMoveTheCursorOnKeyDownAndActOnKeyUp) {
    Make();
    ASSERT_EQ(Under(), B::MainPlay);  // the build puts the cursor there
    // Key down moves the cursor at once, but key up on an arrow does not change the screen.
    front->KeyDown(vk::kDown, false);
    EXPECT_EQ(Under(), B::MainHighscore);
    front->KeyUp(vk::kDown);
    EXPECT_EQ(front->Current(), S::MainMenu);
    Press(vk::kDown);
    Press(vk::kDown);
    // From MainPlay, three Downs pass Highscore and Options and reach Help.
    EXPECT_EQ(Under(), B::MainHelp);
    front->KeyDown(vk::kReturn, false);
    EXPECT_EQ(front->Current(), S::MainMenu) << "Enter acts when it is let go";
    front->KeyUp(vk::kReturn);
    EXPECT_EQ(front->Current(), S::Help);
    EXPECT_EQ(Under(), B::HelpOk) << "keyboard mode puts the cursor on the screen's button";
    Settle();

    // Help: the arrows turn pages, Escape leaves once.
    EXPECT_EQ(front->HelpPageCount(), 6);
    // Two Rights from page 0 reach page 2 and one Left goes back to 1. Escape leaves the help and
    // resets the page to 0.
    Press(vk::kRight);
    Press(vk::kRight);
    EXPECT_EQ(front->HelpPage(), 2);
    Press(vk::kLeft);
    EXPECT_EQ(front->HelpPage(), 1);
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::MainMenu);
    EXPECT_EQ(front->HelpPage(), 0);
    Settle();
    // Escape on the main menu asks to leave; Escape on the question goes back.
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::ExitConfirm);
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::MainMenu);
    Settle();

    // Exit: Left to Yes, Enter quits; Escape would have gone back.
    Press(vk::kDown);
    Press(vk::kDown);
    Press(vk::kDown);
    Press(vk::kDown);
    Press(vk::kReturn);
    ASSERT_EQ(front->Current(), S::ExitConfirm);
    Settle();
    // The question opens on No. Left moves to Yes and Return calls the host's Quit once.
    EXPECT_EQ(Under(), B::ExitNo);
    Press(vk::kLeft);
    EXPECT_EQ(Under(), B::ExitYes);
    Press(vk::kReturn);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(FrontEndTest, HelpArrowsStopAtTheFirstAndLastPage) {
    Make();
    front->Dispatch(A::ShowHelp);
    // Ten steps push past the last of the six pages. The page stops at the end and the Next button
    // is disabled, and the same happens at page 0 going back.
    for (int i = 0; i < 10; ++i) {
        front->Dispatch(A::HelpNext);
    }
    EXPECT_EQ(front->HelpPage(), front->HelpPageCount() - 1);
    EXPECT_FALSE(front->Button(B::HelpNext).enabled);
    EXPECT_TRUE(front->Button(B::HelpPrevious).enabled);
    for (int i = 0; i < 10; ++i) {
        front->Dispatch(A::HelpPrevious);
    }
    EXPECT_EQ(front->HelpPage(), 0);
    EXPECT_FALSE(front->Button(B::HelpPrevious).enabled);
}

TEST_F(FrontEndTest, PacksOpenInTurnAndLevelsBrowseAcrossPacks) {
    Make();
    front->Dispatch(A::Play);
    ASSERT_EQ(front->Current(), S::PackSelect);
    // Only the first pack is open: the arrows do nothing, a locked picture takes no click.
    Press(vk::kRight);
    EXPECT_EQ(packs.currentPack, 0);
    front->Dispatch(A::ShowLevels);
    EXPECT_EQ(packs.currentLevel, 0);
    EXPECT_FALSE(front->Button(B::LevelDown).enabled);
    EXPECT_TRUE(front->Button(B::PlayStart).enabled);
    // Level 1 of the first pack can be browsed to but not started, because the player has not
    // reached it.
    Press(vk::kRight);
    EXPECT_EQ(packs.currentLevel, 1);
    EXPECT_FALSE(front->Button(B::PlayStart).enabled) << "a level not yet reached is locked";
    // Two more Rights go from level 1 past level 2, the last of the pack's three levels, to level
    // 0 of pack 1. Left goes back to level 2 of pack 0.
    Press(vk::kRight);
    Press(vk::kRight);
    EXPECT_EQ(packs.currentPack, 1) << "past a pack's last level comes the next pack";
    EXPECT_EQ(packs.currentLevel, 0);
    Press(vk::kLeft);
    EXPECT_EQ(packs.currentPack, 0);
    EXPECT_EQ(packs.currentLevel, 2);
    // Twenty Rights stop at the last level overall. With 3 + 4 + 2 = 9 levels, its zero-based
    // number is 8, and LevelUp is disabled there.
    for (int i = 0; i < 20; ++i) {
        Press(vk::kRight);
    }
    EXPECT_EQ(packs.GlobalLevelNumber(), 8);
    EXPECT_FALSE(front->Button(B::LevelUp).enabled);

    // With the first pack done the second opens, and the arrows choose packs.
    store.profiles[0].progress[0] = 3;
    front->Dispatch(A::ShowPacks);
    Press(vk::kRight);
    EXPECT_EQ(packs.currentPack, 1);
    front->Dispatch(A::ShowLevels);
    EXPECT_TRUE(front->Button(B::PlayStart).enabled);
    front->Dispatch(A::ShowPacks);
    Press(vk::kRight);
    EXPECT_EQ(packs.currentPack, 2) << "the arrow reaches a pack whose picture is locked";
}

TEST_F(FrontEndTest, TheFirstStartTakesATypedNameToTheMainMenu) {
    // With no players, the front end makes one empty profile and opens the name entry, which
    // cannot be cancelled. Changing player is not offered yet.
    Make({});
    ASSERT_EQ(front->Current(), S::FirstPlayerName);
    ASSERT_EQ(store.profiles.size(), 1u);
    EXPECT_FALSE(front->Button(B::NewPlayerCancel).enabled);
    EXPECT_FALSE(front->Button(B::ChangePlayer).interactive);
    // Only spaces: not a name.
    Type(u"  ");
    front->KeyDown(vk::kReturn, false);
    Type(u"\r");
    front->KeyUp(vk::kReturn);
    EXPECT_EQ(front->Current(), S::FirstPlayerName);
    EXPECT_FALSE(front->Button(B::NewPlayerOk).enabled);
    // The two backspaces remove the spaces typed before. The trailing spaces are not kept in the
    // stored name.
    Type(u"\b\bzo\u00eb  ");
    Type(u"\u4e00");  // no glyph in the font: ignored
    front->KeyDown(vk::kReturn, false);
    Type(u"\r");
    front->KeyUp(vk::kReturn);
    EXPECT_EQ(front->Current(), S::MainMenu);
    EXPECT_EQ(front->Previous(), S::None) << "no transition from the name entry";
    // Confirming the name saves the store to data.ssp and ends the first run.
    EXPECT_EQ(store.profiles[0].name, u"zo\u00eb");
    EXPECT_FALSE(store.firstRun);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data.ssp"));
    EXPECT_TRUE(front->Button(B::ChangePlayer).interactive);
}

TEST_F(FrontEndTest, NamesStopGrowingAtTheirWidth) {
    Make({});
    // Sixty 'w's are typed into a box too narrow for them. The name's width is measured with the
    // same font, loaded from the generated data.
    Type(std::u16string(60, u'w'));
    const std::u16string name = store.profiles[0].name;
    auto bytes = ReadBinaryFile(std::filesystem::path(GEMRAKE_GAMEDATA_DIR) /
                                "Data/menu/fonts/highscorefont.ufpt");
    ASSERT_TRUE(bytes);
    BitmapFont font;
    ASSERT_TRUE(font.LoadMetrics(*bytes));
    // Characters are added while the name is narrower than its box: the last one may
    // reach past it.
    ASSERT_GT(name.size(), 2u);
    EXPECT_LT(name.size(), 60u);
    EXPECT_GE(font.MeasureText(1.0, name), NameEntry::kMaxWidth);
    EXPECT_LT(font.MeasureText(1.0, name.substr(0, name.size() - 1)), NameEntry::kMaxWidth);
}

TEST_F(FrontEndTest, PlayersAreAddedRefusedAsDuplicatesAndDeleted) {
    Make({u"ann", u"bob"});
    front->Dispatch(A::ShowPlayers);
    EXPECT_TRUE(front->Button(B::ChangeDelete).enabled);
    // A name already taken opens the dialog; closing it forgets the new player.
    front->Dispatch(A::NewProfile);
    EXPECT_FALSE(front->Button(B::ChangeOk).interactive) << "the dialog covers the list";
    Type(u"bob");
    front->Dispatch(A::ConfirmName);
    EXPECT_TRUE(front->Players().alreadyExistsShown);
    Press(vk::kEscape);
    EXPECT_FALSE(front->Players().alreadyExistsShown);
    EXPECT_EQ(store.profiles.size(), 2u);
    EXPECT_EQ(front->Current(), S::PlayerSelect);
    // Escape in the name entry cancels it.
    front->Dispatch(A::NewProfile);
    Type(u"cy");
    Press(vk::kEscape);
    EXPECT_EQ(store.profiles.size(), 2u);
    // A new name becomes the current player, shown on the list's last row.
    for (const char16_t* n : {u"cy", u"dee", u"eve"}) {
        front->Dispatch(A::NewProfile);
        Type(n);
        front->Dispatch(A::ConfirmName);
    }
    EXPECT_EQ(store.profiles.size(), 5u);
    EXPECT_EQ(store.current, 4);
    EXPECT_EQ(front->Players().top, 1);
    EXPECT_EQ(front->Players().bottom, 5);
    // Four ScrollUps move the current player from 4 to 0 and scroll the list back to the top.
    front->Dispatch(A::ScrollUp);
    front->Dispatch(A::ScrollUp);
    front->Dispatch(A::ScrollUp);
    front->Dispatch(A::ScrollUp);
    EXPECT_EQ(store.current, 0);
    EXPECT_EQ(front->Players().top, 0);
    // Deleting the current player selects the next one in its place.
    front->Dispatch(A::AskDelete);
    EXPECT_TRUE(front->Players().deleteConfirmShown);
    // ann, the current player, is deleted, so bob moves to index 0 and becomes current.
    front->Dispatch(A::DeleteYes);
    EXPECT_FALSE(front->Players().deleteConfirmShown);
    ASSERT_EQ(store.profiles.size(), 4u);
    EXPECT_EQ(store.profiles[0].name, u"bob");
    EXPECT_EQ(store.current, 0);
    // Three more deletes leave one player, and the Delete button is disabled so that one cannot be
    // removed.
    for (int i = 0; i < 3; ++i) {
        front->Dispatch(A::AskDelete);
        front->Dispatch(A::DeleteYes);
    }
    EXPECT_EQ(store.profiles.size(), 1u);
    EXPECT_FALSE(front->Button(B::ChangeDelete).enabled) << "the last player stays";
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::MainMenu);
}

class MouseOnPlayersTest : public FrontEndTest {
  protected:
    // Clicks the centre of the button as it is placed on screen now.
    void Click(B id) {
        Point c = front->Button(id).Centre();
        Click(c.x, c.y);
    }
    // Moves the cursor there, then presses and releases the left button, each with a frame.
    void Click(int x, int y) {
        MoveCursorTo(x, y);
        MouseButton(true);
        MouseButton(false);
    }
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> out;
        for (const PlayerProfile& p : store.profiles) {
            out.push_back(p.name);
        }
        return out;
    }
};

TEST_F(MouseOnPlayersTest, OnlyTheButtonsOfWhatIsOpenTakeClicks) {
    struct Case {
        const char* what;
        std::vector<B> clicks;  // on the list (after "ChangeDelete" or "ChangeNew")
        const char16_t* typed;  // into the new name, if one is asked for
        std::vector<B> more;    // after the name
        std::vector<std::u16string> players;
        int current;
        bool dialogOpen;
    };
    const Case cases[] = {
        {"delete, then no",
         {B::ChangeDelete, B::DeleteNo},
         nullptr,
         {},
         {u"alpha", u"beta", u"gamma"},
         0,
         false},
        {"delete, then yes",
         {B::ChangeDelete, B::DeleteYes},
         nullptr,
         {},
         {u"beta", u"gamma"},
         0,
         false},
        // Once the dialog is gone, the same place is the list's DELETE, which asks first;
        // the question's buttons are not there.
        {"a taken name, its OK clicked three times",
         {B::ChangeNew},
         u"beta",
         {B::NewPlayerOk, B::AlreadyOk, B::AlreadyOk, B::AlreadyOk},
         {u"alpha", u"beta", u"gamma"},
         0,
         true},
        {"a new name, OK",
         {B::ChangeNew},
         u"delta",
         {B::NewPlayerOk},
         {u"alpha", u"beta", u"gamma", u"delta"},
         3,
         false},
    };
    // Each case starts from the same three players on the player screen. It clicks the listed
    // buttons, types if asked, clicks the rest, and then checks the names, the current player and
    // whether a dialog is still open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.profiles.clear();
        store.current = 0;
        front.reset();
        Make({u"alpha", u"beta", u"gamma"});
        front->Dispatch(A::ShowPlayers);
        Settle();
        for (B id : c.clicks) {
            Click(id);
        }
        if (c.typed) {
            Type(c.typed);
        }
        for (B id : c.more) {
            Click(id);
        }
        EXPECT_EQ(Names(), c.players);
        EXPECT_EQ(store.current, c.current);
        EXPECT_EQ(front->Players().DialogOpen(), c.dialogOpen);
    }

    // A click between two buttons hits none of them, whatever is hidden there.
    store.profiles.clear();
    front.reset();
    Make({u"alpha", u"beta", u"gamma"});
    front->Dispatch(A::ShowPlayers);
    Settle();
    const MenuButton& del = front->Button(B::ChangeDelete);
    const MenuButton& ok = front->Button(B::ChangeOk);
    // The gap must be wider than 2 pixels, because cursor moves can end one pixel short and the
    // midpoint must stay clear of both buttons.
    ASSERT_LT(del.right + 2, ok.left);
    Click((del.right + ok.left) / 2, (del.top + del.bottom) / 2);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"alpha", u"beta", u"gamma"}));
    EXPECT_FALSE(front->Players().DialogOpen());
    EXPECT_EQ(front->Current(), S::PlayerSelect);
}

TEST_F(FrontEndTest, OptionsCancelGivesBackExactlyTheVolumesItFound) {
    store.musicVolume = 23;
    store.effectsVolume = 77;
    Make();
    // Opening the options and leaving with Escape three times must not shift either volume,
    // neither in the store nor at the host.
    for (int round = 0; round < 3; ++round) {
        front->Dispatch(A::ShowOptions);
        Settle(5);
        Press(vk::kEscape);
        Settle(5);
    }
    EXPECT_EQ(store.musicVolume, 23);
    EXPECT_EQ(store.effectsVolume, 77);
    EXPECT_EQ(host.volume, 23);
    EXPECT_EQ(host.effectsVolume, 77);

    // A knob moved by the keyboard in steps of 5, then Cancel; then one kept with OK.
    front->Dispatch(A::ShowOptions);
    Settle();
    std::optional<FocusSpot> at = front->Highlight();
    // Walks the highlight up at most ten times until it rests on the music knob.
    for (int i = 0; i < 10 && at && at->kind != FocusSpot::Kind::MusicKnob; ++i) {
        Press(vk::kUp);
        at = front->Highlight();
    }
    ASSERT_TRUE(at && at->kind == FocusSpot::Kind::MusicKnob);
    // Two Lefts lower the knob in steps of 5: 23 to 18 to 13. The host hears each change
    // immediately.
    Press(vk::kLeft);
    Press(vk::kLeft);
    EXPECT_EQ(store.musicVolume, 13);
    EXPECT_EQ(host.volume, 13) << "heard at once";
    EXPECT_EQ(store.effectsVolume, 77) << "the other knob keeps its value";
    // Escape cancels the options and restores the music volume to 23 in both places.
    Press(vk::kEscape);
    EXPECT_EQ(store.musicVolume, 23);
    EXPECT_EQ(host.volume, 23);
    // Held, the key repeats; the knob stops at its end. OK keeps the value.
    front->Dispatch(A::ShowOptions);
    front->Dispatch(A::ShowOptions);
    at = front->Highlight();
    for (int i = 0; i < 10 && at && at->kind != FocusSpot::Kind::MusicKnob; ++i) {
        Press(vk::kUp);
        at = front->Highlight();
    }
    // Thirty repeated key downs would add 150, but the knob stops at 100. ApplyOptions keeps that
    // value.
    for (int i = 0; i < 30; ++i) {
        front->KeyDown(vk::kRight, false);
    }
    front->KeyUp(vk::kRight);
    EXPECT_EQ(store.musicVolume, 100);
    front->Dispatch(A::ApplyOptions);
    EXPECT_EQ(store.musicVolume, 100);
}

TEST_F(FrontEndTest, EveryPlaceOfEveryScreenIsReachedWithTheArrowsInReadingOrder) {
    struct Case {
        const char* what;
        std::vector<A> path;
        int key;  // the key that walks on
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"main menu",
         {},
         vk::kDown,
         {"MainPlay", "MainHighscore", "MainOptions", "MainHelp", "MainExit", "ChangePlayer",
          "MainEditor"}},
        {"saved game", {A::Play}, vk::kDown, {"Continue", "StartNew", "ContinueCancel"}},
        {"exit", {A::AskExit}, vk::kRight, {"ExitYes", "ExitNo"}},
        {"high scores", {A::ShowHighScores}, vk::kDown, {"SendScore", "HighscoreOk"}},
        {"help", {A::ShowHelp}, vk::kDown, {"HelpPrevious", "HelpOk", "HelpNext"}},
        {"packs", {A::NewGame}, vk::kDown, {"PlayPackNext", "PlayPackOk", "PlayPackCancel"}},
        {"players",
         {A::ShowPlayers},
         vk::kRight,
         {"ScrollUp", "ScrollDown", "ChangeNew", "ChangeDelete", "ChangeOk"}},
        {"new player", {A::ShowPlayers, A::NewProfile}, vk::kRight, {"NewPlayerCancel"}},
        {"delete question", {A::ShowPlayers, A::AskDelete}, vk::kRight, {"DeleteYes", "DeleteNo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.profiles.clear();
        front.reset();
        Make({u"ann", u"bob"});
        store.profiles[0].savedValid = 1;
        store.profiles[0].savedLevel = 2;
        for (A a : c.path) {
            front->Dispatch(a);
        }
        Settle(2);
        // From the first place, walk to the last; a step beyond it stays there.
        for (size_t i = 0; i < c.order.size() + 2; ++i) {
            Press(c.key == vk::kDown ? vk::kUp : vk::kLeft);
        }
        std::vector<std::string> seen;
        // Walks one step past the last place. Names are recorded only when they change, so the
        // extra step must stay on the last place for the list to match.
        for (size_t i = 0; i < c.order.size() + 1; ++i) {
            std::optional<FocusSpot> at = front->Highlight();
            ASSERT_TRUE(at);
            ASSERT_EQ(at->kind, FocusSpot::Kind::Button);
            std::string name = ButtonName(B(at->index));
            if (seen.empty() || seen.back() != name) {
                seen.push_back(name);
            }
            // Keyboard moves place the mouse cursor on the highlighted button as well.
            EXPECT_EQ(Under(), B(at->index)) << "the cursor is on the highlight";
            Press(c.key);
        }
        EXPECT_EQ(seen, c.order);
    }
}

TEST_F(FrontEndTest, EnterActsOnTheHighlightAfterAMouseClickAndEscapeAsksToLeave) {
    Make();
    // The mouse opens the help; the cursor is then over no button of the help.
    Point help = front->Button(B::MainHelp).Centre();
    MoveCursorTo(help.x, help.y);
    MouseButton(true);
    MouseButton(false);
    ASSERT_EQ(front->Current(), S::Help);
    Settle();
    MoveCursorTo(40, 40);
    Press(vk::kReturn);
    EXPECT_EQ(front->Current(), S::MainMenu) << "Enter acts on the help's OK";
    Settle();
    // The highlight follows the mouse onto a button and stays when it leaves.
    Point options = front->Button(B::MainOptions).Centre();
    MoveCursorTo(options.x, options.y);
    MoveCursorTo(40, 40);
    Press(vk::kReturn);
    EXPECT_EQ(front->Current(), S::Options);
    Settle();
    Press(vk::kEscape);
    Settle();
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::ExitConfirm) << "Escape on the main menu asks to leave";
    EXPECT_EQ(Under(), B::ExitNo);
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::MainMenu);
}

TEST_F(FrontEndTest, ThePlayerListMovesWithTheArrowsAndDeleteAsks) {
    Make({u"ann", u"bob", u"cy"});
    front->Dispatch(A::ShowPlayers);
    Settle(2);
    // Each arrow moves the current player down or up the list: two Downs reach 2 and one Up
    // returns to 1.
    Press(vk::kDown);
    Press(vk::kDown);
    EXPECT_EQ(store.current, 2);
    Press(vk::kUp);
    EXPECT_EQ(store.current, 1);
    front->KeyDown(vk::kDelete, false);
    front->KeyUp(vk::kDelete);
    ASSERT_TRUE(front->Players().deleteConfirmShown);
    Settle(1);
    EXPECT_EQ(Under(), B::DeleteNo) << "the question opens on the answer that keeps the player";
    // Left moves to Yes and Return deletes bob, the current player, so cy moves up to index 1.
    Press(vk::kLeft);
    Press(vk::kReturn);
    EXPECT_EQ(store.profiles.size(), 2u);
    EXPECT_EQ(store.profiles[1].name, u"cy");
}

TEST_F(FrontEndTest, AFullListSaysThereIsNoRoom) {
    std::vector<std::u16string> names;
    // Names are "p" followed by two letters taken from i % 26 and i / 26, which keeps them
    // distinct while the list is filled to kMaxProfiles.
    for (int i = 0; i < ProfileStore::kMaxProfiles; ++i) {
        names.push_back(u"p" + std::u16string(1, char16_t(u'a' + i % 26)) +
                        std::u16string(1, char16_t(u'a' + i / 26)));
    }
    Make(names);
    front->Dispatch(A::ShowPlayers);
    // With no room, NewProfile opens no name entry and shows the no-room notice, which the next
    // action clears.
    front->Dispatch(A::NewProfile);
    EXPECT_EQ(store.profiles.size(), size_t(ProfileStore::kMaxProfiles));
    EXPECT_FALSE(front->Players().nameEntry);
    EXPECT_TRUE(front->Players().noRoomShown);
    front->Dispatch(A::ScrollUp);
    EXPECT_FALSE(front->Players().noRoomShown) << "until the next action";
}

TEST_F(FrontEndTest, AGameStartsAfterTheFadeAndTheMenusOpenWhereTheGameLeftThem) {
    Make();
    store.profiles[0].savedValid = 1;
    store.profiles[0].savedLevel = 2;
    store.profiles[0].lastPack = 0;
    front->Dispatch(A::Play);
    ASSERT_EQ(front->Current(), S::ContinueChoice);
    // Choosing to continue starts the fade out and turns input off, so the BackToMain dispatched
    // during the fade is ignored.
    front->Dispatch(A::ContinueGame);
    EXPECT_FALSE(front->InputEnabled());
    front->Dispatch(A::BackToMain);
    EXPECT_EQ(front->Current(), S::ContinueChoice) << "nothing acts during the fade";
    // Runs frames until the host is asked to start a game, at most forty. The game continues the
    // saved one, the menus are torn down and the music is stopped once.
    for (int i = 0; i < 40 && host.games.empty(); ++i) {
        front->UpdateAndDraw();
    }
    ASSERT_EQ(host.games, std::vector<bool>{true});
    EXPECT_FALSE(front->Built());
    EXPECT_EQ(host.musicStops, 1);
    EXPECT_EQ(front->Current(), S::HighScores);
    EXPECT_FALSE(front->HighScoreDone());

    // Quitting the game keeps it for later: the menus open on the main menu.
    front->GameSaved(true);
    ASSERT_TRUE(front->Build(7));
    EXPECT_EQ(front->Current(), S::MainMenu);
    EXPECT_EQ(front->FadeLevel(), 0.0) << "after a game the menus fade in";
    // A game over opens them on the high scores.
    front->GameSaved(false);
    ASSERT_TRUE(front->Build(7));
    EXPECT_EQ(front->Current(), S::HighScores);
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::MainMenu);
}

TEST_F(FrontEndTest, TheBuildShowsItsLoadingStagesAndStartsTheMusic) {
    Make();
    // The build reports three loading stages, starts the menu music once and passes the stored
    // music volume to the host. The menus start fully shown, since a loading screen came before
    // them.
    EXPECT_EQ(host.stages, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(host.musicStarts, 1);
    EXPECT_EQ(host.volume, store.musicVolume);
    EXPECT_TRUE(front->InputEnabled());
    EXPECT_EQ(front->FadeLevel(), 100.0) << "the first build follows the loading screen";
}

}  // namespace
}  // namespace gemrake
