/*
 * Holds the front end's fixed tables: each button's name and click action, and the buttons each
 * screen can press. ButtonName and ClickAction index one table by ButtonId, and PressableButtons
 * switches on the screen. ShownButtons narrows the player screen to the buttons of whatever dialog
 * covers it.
 */
#include "frontend/menu_screens.h"

namespace gemrake {

namespace {

using B = ButtonId;
using A = MenuAction;

// One row per button: the name that ButtonName returns and MenuButton is made with, and the action
// a click dispatches.
struct ButtonEntry {
    const char* name;
    MenuAction click;
};

// Rows are read by the ButtonId's value, so they must stay in the enum's order. A row added or
// moved here without the same change to the enum shifts the name and action of every later button.
// Too many rows fail to compile, and too few leave the last buttons with a null name and
// MenuAction::None.
constexpr std::array<ButtonEntry, kMenuButtonCount> kButtons = {{
    {"MainPlay", A::Play},
    {"MainHighscore", A::ShowHighScores},
    {"MainOptions", A::ShowOptions},
    {"MainHelp", A::ShowHelp},
    {"MainExit", A::AskExit},
    {"Continue", A::ContinueGame},
    {"StartNew", A::NewGame},
    {"ContinueCancel", A::BackToMain},
    {"ExitYes", A::Quit},
    {"ExitNo", A::BackToMain},
    {"OptionOk", A::ApplyOptions},
    {"OptionCancel", A::CancelOptions},
    {"AdvancedOptions", A::ShowControls},
    {"AdvancedOptionOk", A::AcceptControls},
    {"ChangeDepth1", A::ToggleDepth},
    {"ChangeDepth2", A::ToggleDepth},
    {"AdvancedOptionCancel", A::CancelControls},
    {"ResetToDefault", A::ResetControls},
    {"HighscoreOk", A::BackToMain},
    {"ScoreBoard", A::OpenScoreBoard},
    {"SendScore", A::OpenLocalScores},
    {"HelpOk", A::BackToMain},
    {"HelpPrevious", A::HelpPrevious},
    {"HelpNext", A::HelpNext},
    {"PlayStart", A::StartGame},
    {"PlayCancel", A::ShowPacks},
    {"PlayPackPrevious", A::PackPrevious},
    {"PlayPackNext", A::PackNext},
    {"PlayPackOk", A::ShowLevels},
    {"PlayPackCancel", A::PackCancel},
    {"LevelUp", A::LevelNext},
    {"LevelDown", A::LevelPrevious},
    {"ChangePlayer", A::ShowPlayers},
    {"ChangeNew", A::NewProfile},
    {"ChangeDelete", A::AskDelete},
    {"ChangeOk", A::PlayersOk},
    {"DeleteYes", A::DeleteYes},
    {"DeleteNo", A::DeleteNo},
    {"NewPlayerOk", A::ConfirmName},
    {"NewPlayerCancel", A::CancelName},
    {"AlreadyOk", A::AlreadyOk},
    {"ScrollDown", A::ScrollDown},
    {"ScrollUp", A::ScrollUp},
    {"MainEditor", A::ShowEditor},
}};

// One list per screen, returned as spans into these static arrays so they outlive any caller.
constexpr ButtonId kMainMenu[] = {B::MainPlay, B::MainHighscore, B::MainOptions, B::MainHelp,
                                  B::MainExit, B::ChangePlayer,  B::MainEditor};
constexpr ButtonId kFirstPlayerName[] = {B::NewPlayerOk, B::NewPlayerCancel};
constexpr ButtonId kContinueChoice[] = {B::Continue, B::StartNew, B::ContinueCancel};
constexpr ButtonId kOptions[] = {B::OptionOk, B::OptionCancel, B::AdvancedOptions, B::ChangeDepth1,
                                 B::ChangeDepth2};
constexpr ButtonId kHighScores[] = {B::HighscoreOk, B::SendScore, B::ScoreBoard};
constexpr ButtonId kHelp[] = {B::HelpOk, B::HelpPrevious, B::HelpNext};
constexpr ButtonId kExitConfirm[] = {B::ExitYes, B::ExitNo};
constexpr ButtonId kPackSelect[] = {B::PlayPackPrevious, B::PlayPackNext, B::PlayPackOk,
                                    B::PlayPackCancel};
constexpr ButtonId kLevelSelect[] = {B::PlayCancel, B::LevelUp, B::LevelDown, B::PlayStart};
// The player screen's list adds the buttons of its dialogs to the list's own buttons.
constexpr ButtonId kPlayerSelect[] = {
    B::ChangeNew,   B::ChangeOk,        B::ChangeDelete, B::ScrollUp, B::ScrollDown,
    B::NewPlayerOk, B::NewPlayerCancel, B::DeleteYes,    B::DeleteNo, B::AlreadyOk};
constexpr ButtonId kControls[] = {B::AdvancedOptionOk, B::AdvancedOptionCancel, B::ResetToDefault};

}  // namespace

const char* ScreenName(MenuScreen screen) {
    static constexpr const char* kNames[] = {
        "MainMenu",    "FirstPlayerName", "ContinueChoice", "Options",      "HighScores", "Help",
        "ExitConfirm", "PackSelect",      "LevelSelect",    "PlayerSelect", "Controls",   "None",
        "Editor"};
    int i = int(screen);
    return i >= 0 && i <= int(MenuScreen::Editor) ? kNames[i] : "?";
}

// There is no range check here, so id must be one of the kMenuButtonCount ButtonId values.
const char* ButtonName(ButtonId id) {
    return kButtons[size_t(id)].name;
}

MenuAction ClickAction(ButtonId id) {
    return kButtons[size_t(id)].click;
}

// None and Editor press no menu buttons and get an empty span.
std::span<const ButtonId> PressableButtons(MenuScreen screen) {
    switch (screen) {
        case MenuScreen::MainMenu:
            return kMainMenu;
        case MenuScreen::FirstPlayerName:
            return kFirstPlayerName;
        case MenuScreen::ContinueChoice:
            return kContinueChoice;
        case MenuScreen::Options:
            return kOptions;
        case MenuScreen::HighScores:
            return kHighScores;
        case MenuScreen::Help:
            return kHelp;
        case MenuScreen::ExitConfirm:
            return kExitConfirm;
        case MenuScreen::PackSelect:
            return kPackSelect;
        case MenuScreen::LevelSelect:
            return kLevelSelect;
        case MenuScreen::PlayerSelect:
            return kPlayerSelect;
        case MenuScreen::Controls:
            return kControls;
        case MenuScreen::None:
        case MenuScreen::Editor:
            break;
    }
    return {};
}

std::span<const ButtonId> ShownButtons(MenuScreen screen, PlayerDialog dialog) {
    static constexpr ButtonId kList[] = {B::ChangeNew, B::ChangeOk, B::ChangeDelete, B::ScrollUp,
                                         B::ScrollDown};
    static constexpr ButtonId kNewName[] = {B::NewPlayerOk, B::NewPlayerCancel};
    static constexpr ButtonId kDelete[] = {B::DeleteYes, B::DeleteNo};
    static constexpr ButtonId kTaken[] = {B::AlreadyOk};
    // Screens other than the player screen have no dialogs, so all their pressable buttons are
    // shown.
    if (screen != MenuScreen::PlayerSelect) {
        return PressableButtons(screen);
    }
    // An open dialog replaces the list's buttons rather than adding to them. For example, while
    // the delete question is open, only DeleteYes and DeleteNo are shown.
    switch (dialog) {
        case PlayerDialog::NameEntry:
            return kNewName;
        case PlayerDialog::DeleteQuestion:
            return kDelete;
        case PlayerDialog::NameTaken:
            return kTaken;
        case PlayerDialog::None:
            break;
    }
    return kList;
}

}  // namespace gemrake
