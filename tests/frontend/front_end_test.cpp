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

TEST(MenuTables, NavigationKeysMoveAlongEachScreensButtons) {
    struct Case {
        S screen;
        int key;
        std::optional<B> from;
        std::optional<B> to;
    };
    const Case cases[] = {
        {S::MainMenu, vk::kDown, B::MainPlay, B::MainHighscore},
        {S::MainMenu, vk::kDown, B::MainOptions, B::MainHelp},
        {S::MainMenu, vk::kDown, B::MainHelp, B::MainExit},
        {S::MainMenu, vk::kDown, B::MainExit, B::MainExit},  // no wrap-around
        {S::MainMenu, vk::kDown, std::nullopt, B::MainExit},
        {S::MainMenu, vk::kDown, B::ChangePlayer, B::MainExit},
        {S::MainMenu, vk::kUp, B::MainExit, B::MainHelp},
        {S::MainMenu, vk::kUp, B::MainHighscore, B::MainPlay},
        {S::MainMenu, vk::kUp, B::MainPlay, B::MainPlay},
        {S::MainMenu, vk::kUp, std::nullopt, B::MainPlay},
        {S::MainMenu, vk::kLeft, B::MainHelp, std::nullopt},
        {S::ContinueChoice, vk::kDown, B::Continue, B::StartNew},
        {S::ContinueChoice, vk::kDown, B::StartNew, B::ContinueCancel},
        {S::ContinueChoice, vk::kUp, B::ContinueCancel, B::StartNew},
        {S::ContinueChoice, vk::kUp, B::StartNew, B::Continue},
        {S::ContinueChoice, vk::kUp, std::nullopt, B::Continue},
        {S::Options, vk::kLeft, std::nullopt, B::OptionOk},
        {S::Options, vk::kRight, B::OptionOk, B::OptionCancel},
        {S::Options, vk::kDown, B::OptionOk, std::nullopt},
        {S::ExitConfirm, vk::kLeft, B::ExitNo, B::ExitYes},
        {S::ExitConfirm, vk::kRight, B::ExitYes, B::ExitNo},
        {S::PackSelect, vk::kUp, std::nullopt, B::PlayPackOk},
        {S::PackSelect, vk::kDown, B::PlayPackOk, B::PlayPackCancel},
        {S::PackSelect, vk::kLeft, B::PlayPackOk, std::nullopt},
        {S::LevelSelect, vk::kUp, B::PlayCancel, B::PlayStart},
        {S::LevelSelect, vk::kDown, B::PlayStart, B::PlayCancel},
        {S::LevelSelect, vk::kRight, B::PlayStart, std::nullopt},
        {S::Controls, vk::kLeft, std::nullopt, B::AdvancedOptionOk},
        {S::Controls, vk::kRight, std::nullopt, B::AdvancedOptionCancel},
        {S::Help, vk::kLeft, B::HelpOk, std::nullopt},
        {S::HighScores, vk::kDown, B::HighscoreOk, std::nullopt},
        {S::PlayerSelect, vk::kDown, B::ChangeOk, std::nullopt},
        {S::FirstPlayerName, vk::kUp, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << int(c.screen) << " key " << c.key
                                        << " from " << (c.from ? ButtonName(*c.from) : "-"));
        EXPECT_EQ(NavigationTarget(c.screen, c.key, c.from), c.to);
    }
}

TEST(MenuTables, EveryButtonHasItsNameAndClick) {
    EXPECT_STREQ(ButtonName(B::MainPlay), "MainPlay");
    EXPECT_STREQ(ButtonName(B::ScrollUp), "ScrollUp");
    EXPECT_EQ(ClickAction(B::PlayPackCancel), A::PackCancel);
    EXPECT_EQ(ClickAction(B::ExitYes), A::Quit);
    EXPECT_EQ(ClickAction(B::PlayCancel), A::ShowPacks);
    EXPECT_EQ(ClickAction(B::LevelUp), A::LevelNext);
    // Every button but the five on screens of their own is pressable on some screen.
    std::vector<int> screensOf(kMenuButtonCount, 0);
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
        front.reset();
        Make();
        store.profiles[0].savedValid = c.savedGame ? 1 : 0;
        store.profiles[0].savedLevel = 3;
        for (A a : c.path) {
            front->Dispatch(a);
        }
        EXPECT_EQ(front->Current(), c.expected);
    }
}

TEST_F(FrontEndTest, KeysMoveTheCursorOnKeyDownAndActOnKeyUp) {
    Make();
    ASSERT_EQ(Under(), B::MainPlay);  // the build puts the cursor there
    front->KeyDown(vk::kDown, false);
    EXPECT_EQ(Under(), B::MainHighscore);
    front->KeyUp(vk::kDown);
    EXPECT_EQ(front->Current(), S::MainMenu);
    Press(vk::kDown);
    Press(vk::kDown);
    EXPECT_EQ(Under(), B::MainHelp);
    front->KeyDown(vk::kReturn, false);
    EXPECT_EQ(front->Current(), S::MainMenu) << "Enter acts when it is let go";
    front->KeyUp(vk::kReturn);
    EXPECT_EQ(front->Current(), S::Help);
    EXPECT_EQ(Under(), B::HelpOk) << "keyboard mode puts the cursor on the screen's button";
    Settle();

    // Help: the arrows turn pages, Escape leaves once.
    EXPECT_EQ(front->HelpPageCount(), 6);
    Press(vk::kRight);
    Press(vk::kRight);
    EXPECT_EQ(front->HelpPage(), 2);
    Press(vk::kLeft);
    EXPECT_EQ(front->HelpPage(), 1);
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::MainMenu);
    EXPECT_EQ(front->HelpPage(), 0);
    Settle();
    // Escape does nothing on the main menu.
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::MainMenu);

    // Exit: Left to Yes, Enter quits; Escape would have gone back.
    Press(vk::kDown);
    Press(vk::kDown);
    Press(vk::kDown);
    Press(vk::kDown);
    Press(vk::kReturn);
    ASSERT_EQ(front->Current(), S::ExitConfirm);
    Settle();
    EXPECT_EQ(Under(), B::ExitNo);
    Press(vk::kLeft);
    EXPECT_EQ(Under(), B::ExitYes);
    Press(vk::kReturn);
    EXPECT_EQ(host.quits, 1);
}

TEST_F(FrontEndTest, HelpArrowsStopAtTheFirstAndLastPage) {
    Make();
    front->Dispatch(A::ShowHelp);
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
    Press(vk::kRight);
    EXPECT_EQ(packs.currentLevel, 1);
    EXPECT_FALSE(front->Button(B::PlayStart).enabled) << "a level not yet reached is locked";
    Press(vk::kRight);
    Press(vk::kRight);
    EXPECT_EQ(packs.currentPack, 1) << "past a pack's last level comes the next pack";
    EXPECT_EQ(packs.currentLevel, 0);
    Press(vk::kLeft);
    EXPECT_EQ(packs.currentPack, 0);
    EXPECT_EQ(packs.currentLevel, 2);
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
    Type(u"\b\bzo\u00eb  ");
    Type(u"\u4e00");  // no glyph in the font: ignored
    front->KeyDown(vk::kReturn, false);
    Type(u"\r");
    front->KeyUp(vk::kReturn);
    EXPECT_EQ(front->Current(), S::MainMenu);
    EXPECT_EQ(front->Previous(), S::None) << "no transition from the name entry";
    EXPECT_EQ(store.profiles[0].name, u"zo\u00eb");
    EXPECT_FALSE(store.firstRun);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data.ssp"));
    EXPECT_TRUE(front->Button(B::ChangePlayer).interactive);
}

TEST_F(FrontEndTest, NamesStopGrowingAtTheirWidth) {
    Make({});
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
    front->Dispatch(A::ScrollUp);
    front->Dispatch(A::ScrollUp);
    front->Dispatch(A::ScrollUp);
    front->Dispatch(A::ScrollUp);
    EXPECT_EQ(store.current, 0);
    EXPECT_EQ(front->Players().top, 0);
    // Deleting the current player selects the next one in its place.
    front->Dispatch(A::AskDelete);
    EXPECT_TRUE(front->Players().deleteConfirmShown);
    front->Dispatch(A::DeleteYes);
    EXPECT_FALSE(front->Players().deleteConfirmShown);
    ASSERT_EQ(store.profiles.size(), 4u);
    EXPECT_EQ(store.profiles[0].name, u"bob");
    EXPECT_EQ(store.current, 0);
    for (int i = 0; i < 3; ++i) {
        front->Dispatch(A::AskDelete);
        front->Dispatch(A::DeleteYes);
    }
    EXPECT_EQ(store.profiles.size(), 1u);
    EXPECT_FALSE(front->Button(B::ChangeDelete).enabled) << "the last player stays";
    Press(vk::kEscape);
    EXPECT_EQ(front->Current(), S::MainMenu);
}

TEST_F(FrontEndTest, AGameStartsAfterTheFadeAndTheMenusOpenWhereTheGameLeftThem) {
    Make();
    store.profiles[0].savedValid = 1;
    store.profiles[0].savedLevel = 2;
    store.profiles[0].lastPack = 0;
    front->Dispatch(A::Play);
    ASSERT_EQ(front->Current(), S::ContinueChoice);
    front->Dispatch(A::ContinueGame);
    EXPECT_FALSE(front->InputEnabled());
    front->Dispatch(A::BackToMain);
    EXPECT_EQ(front->Current(), S::ContinueChoice) << "nothing acts during the fade";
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
    EXPECT_EQ(host.stages, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(host.musicStarts, 1);
    EXPECT_EQ(host.volume, store.musicVolume);
    EXPECT_TRUE(front->InputEnabled());
    EXPECT_EQ(front->FadeLevel(), 100.0) << "the first build follows the loading screen";
}

}  // namespace
}  // namespace gemrake
