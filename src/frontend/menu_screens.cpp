#include "frontend/menu_screens.h"

#include "platform/keycodes.h"

namespace gemrake {

namespace {

using B = ButtonId;
using A = MenuAction;

struct ButtonEntry {
    const char* name;
    MenuAction click;
};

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
}};

constexpr ButtonId kMainMenu[] = {B::MainPlay, B::MainHighscore, B::MainOptions,
                                  B::MainHelp, B::MainExit,      B::ChangePlayer};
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
constexpr ButtonId kPlayerSelect[] = {
    B::ChangeNew,   B::ChangeOk,        B::ChangeDelete, B::ScrollUp, B::ScrollDown,
    B::NewPlayerOk, B::NewPlayerCancel, B::DeleteYes,    B::DeleteNo, B::AlreadyOk};
constexpr ButtonId kControls[] = {B::AdvancedOptionOk, B::AdvancedOptionCancel, B::ResetToDefault};

// One step along a column of buttons: towards the first with Up, towards the last with
// Down. From outside the column, or from its first button going up, Up lands on the
// first button; Down from outside or from the last lands on the last.
std::optional<ButtonId> ColumnStep(std::span<const ButtonId> column, int key,
                                   std::optional<ButtonId> under) {
    size_t at = column.size();
    for (size_t i = 0; i < column.size(); ++i) {
        if (under == column[i]) {
            at = i;
        }
    }
    if (key == vk::kUp) {
        return at < column.size() && at > 0 ? column[at - 1] : column.front();
    }
    if (key == vk::kDown) {
        return at + 1 < column.size() ? column[at + 1] : column.back();
    }
    return std::nullopt;
}

// Two targets: one for each of a pair of keys.
std::optional<ButtonId> Pair(int key, int first, ButtonId a, int second, ButtonId b) {
    if (key == first) {
        return a;
    }
    if (key == second) {
        return b;
    }
    return std::nullopt;
}

}  // namespace

const char* ScreenName(MenuScreen screen) {
    static constexpr const char* kNames[] = {
        "MainMenu",    "FirstPlayerName", "ContinueChoice", "Options",      "HighScores", "Help",
        "ExitConfirm", "PackSelect",      "LevelSelect",    "PlayerSelect", "Controls",   "None"};
    int i = int(screen);
    return i >= 0 && i <= int(MenuScreen::None) ? kNames[i] : "?";
}

const char* ButtonName(ButtonId id) {
    return kButtons[size_t(id)].name;
}

MenuAction ClickAction(ButtonId id) {
    return kButtons[size_t(id)].click;
}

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
            break;
    }
    return {};
}

std::optional<ButtonId> NavigationTarget(MenuScreen screen, int key,
                                         std::optional<ButtonId> under) {
    switch (screen) {
        case MenuScreen::MainMenu: {
            // The five main buttons top to bottom ("ChangePlayer" is reached by the mouse).
            static constexpr ButtonId column[] = {B::MainPlay, B::MainHighscore, B::MainOptions,
                                                  B::MainHelp, B::MainExit};
            return ColumnStep(column, key, under);
        }
        case MenuScreen::ContinueChoice: {
            static constexpr ButtonId column[] = {B::Continue, B::StartNew, B::ContinueCancel};
            return ColumnStep(column, key, under);
        }
        case MenuScreen::Options:
            return Pair(key, vk::kLeft, B::OptionOk, vk::kRight, B::OptionCancel);
        case MenuScreen::ExitConfirm:
            return Pair(key, vk::kLeft, B::ExitYes, vk::kRight, B::ExitNo);
        case MenuScreen::PackSelect:
            return Pair(key, vk::kUp, B::PlayPackOk, vk::kDown, B::PlayPackCancel);
        case MenuScreen::LevelSelect:
            return Pair(key, vk::kUp, B::PlayStart, vk::kDown, B::PlayCancel);
        case MenuScreen::Controls:
            return Pair(key, vk::kLeft, B::AdvancedOptionOk, vk::kRight, B::AdvancedOptionCancel);
        default:
            return std::nullopt;
    }
}

}  // namespace gemrake
