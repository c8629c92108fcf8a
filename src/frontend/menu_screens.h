#pragma once
// The front end's screens, its 43 buttons and what a click on each one does, which
// buttons each screen takes presses on, and where the navigation keys move the cursor.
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
};
inline constexpr int kMenuButtonCount = 43;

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
};

// What a click on the button dispatches.
MenuAction ClickAction(ButtonId id);

// The buttons a screen takes presses on (and releases), in the order they are tried.
// The player screen's dialog buttons are listed with it: a dialog makes the buttons it
// covers not interactive, so they take no press while it is open.
std::span<const ButtonId> PressableButtons(MenuScreen screen);

// Where a navigation key (a virtual-key code: Left, Up, Right, Down) pressed on the screen
// moves the cursor, given the button the cursor is inside (if any); none when the key
// does not move the cursor there. There is no wrap-around.
std::optional<ButtonId> NavigationTarget(MenuScreen screen, int virtualKey,
                                         std::optional<ButtonId> under);

}  // namespace gemrake
