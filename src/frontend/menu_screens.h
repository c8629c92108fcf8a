#pragma once
// The front end's screens, its 44 buttons and what a click on each one does, and which
// buttons each screen (and each dialog of the player screen) shows.
// Plain tables: the front end and its tests read them.

#include <array>
#include <optional>
#include <span>

namespace gemrake {

enum class MenuScreen : int {
    MainMenu = 0,
    FirstPlayerName = 1,
    ContinueChoice = 2,
    Options = 3,
    HighScores = 4,
    Help = 5,
    ExitConfirm = 6,
    PackSelect = 7,
    LevelSelect = 8,
    PlayerSelect = 9,
    Controls = 10,
    None = 11,  // only as the previous screen: nothing to fade out
    Editor = 12,  // the level editor (frontend/editor/)
};

// "MainMenu", "PackSelect", ... (for the log).
const char* ScreenName(MenuScreen screen);

// The buttons in the order they are made (and released). Each one's name is its section
// in the buttons layout file and its key in section "Buttons" of the menu strings.
enum class ButtonId : int {
    MainPlay,
    MainHighscore,
    MainOptions,
    MainHelp,
    MainExit,
    Continue,
    StartNew,
    ContinueCancel,
    ExitYes,
    ExitNo,
    OptionOk,
    OptionCancel,
    AdvancedOptions,
    AdvancedOptionOk,
    ChangeDepth1,
    ChangeDepth2,
    AdvancedOptionCancel,
    ResetToDefault,
    HighscoreOk,
    ScoreBoard,
    SendScore,
    HelpOk,
    HelpPrevious,
    HelpNext,
    PlayStart,
    PlayCancel,
    PlayPackPrevious,
    PlayPackNext,
    PlayPackOk,
    PlayPackCancel,
    LevelUp,
    LevelDown,
    ChangePlayer,
    ChangeNew,
    ChangeDelete,
    ChangeOk,
    DeleteYes,
    DeleteNo,
    NewPlayerOk,
    NewPlayerCancel,
    AlreadyOk,
    ScrollDown,
    ScrollUp,
    MainEditor,  // the level editor, below the main menu's column
};
inline constexpr int kMenuButtonCount = 44;

const char* ButtonName(ButtonId id);

enum class MenuAction : int {
    None,
    // Main menu and the way into a game.
    Play,
    NewGame,
    ShowPacks,
    ContinueGame,
    ShowLevels,
    StartGame,
    ShowHighScores,
    ShowOptions,
    ShowHelp,
    AskExit,
    ShowPlayers,
    BackToMain,
    Quit,
    HelpPrevious,
    HelpNext,
    PackPrevious,
    PackNext,
    // "Back" on the pack screen: to the saved game's choice when there is one.
    PackCancel,
    SelectPack1,
    SelectPack2,
    SelectPack3,
    LevelNext,
    LevelPrevious,
    // Players.
    PlayersOk,
    NewProfile,
    ConfirmName,
    CancelName,
    AlreadyOk,
    AskDelete,
    DeleteYes,
    DeleteNo,
    ScrollDown,
    ScrollUp,
    // High scores.
    OpenLocalScores,
    OpenScoreBoard,
    // Options and controls.
    ApplyOptions,
    CancelOptions,
    ToggleDepth,
    ShowControls,
    AcceptControls,
    CancelControls,
    ResetControls,
    // The level editor.
    ShowEditor,
};

// What a click on the button dispatches.
MenuAction ClickAction(ButtonId id);

// Every button a screen shows at some time: the player screen's dialog buttons are
// listed with it (`ShownButtons` says which are on show at a moment).
std::span<const ButtonId> PressableButtons(MenuScreen screen);

// What covers the player screen.
enum class PlayerDialog { None, NameEntry, DeleteQuestion, NameTaken };

// The buttons on show on the screen, with the player screen's dialog on top when one is
// open: only these take presses and clicks, so a button hidden under (or in place of)
// another never acts.
std::span<const ButtonId> ShownButtons(MenuScreen screen, PlayerDialog dialog);

}  // namespace gemrake
