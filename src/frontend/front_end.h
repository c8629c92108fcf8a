#pragma once
// The front end: every menu screen, their buttons and the way between them, updated and
// drawn once per frame while the program is in the menus.
//
// The mouse, the keyboard and a controller drive one cursor. Key-down and the controller
// move it onto buttons; a button acts when it is pressed and released under the cursor
// (Enter presses on key-down and releases on key-up). Each click dispatches a
// `MenuAction`: it switches screens (the old screen zooms and fades out while the new one
// zooms in), edits the players, or starts a game after the picture has faded to black.
//
// `Build` loads everything (the program draws the loading screen meanwhile) and enables
// input; `Release` frees it again before a game and before a display change. The
// current screen survives both, so the menus open after a game where the game left them.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frontend/controls_screen.h"
#include "frontend/editor/editor_screen.h"
#include "frontend/front_end_host.h"
#include "frontend/high_scores_screen.h"
#include "frontend/level_preview.h"
#include "frontend/menu_focus.h"
#include "frontend/menu_kit.h"
#include "frontend/options_screen.h"
#include "frontend/pack_select.h"
#include "frontend/player_screens.h"
#include "frontend/profile_store.h"
#include "input/action_binding.h"
#include "input/input_devices.h"
#include "platform/frame_clock.h"
#include "widgets/menu_cursor.h"
#include "widgets/screen_transition.h"
#include "world/background_set.h"

namespace gemrake {

struct FrontEndServices {
    SpriteRenderer& renderer;
    InputDevices& input;
    MenuSounds& sounds;
    ButtonLooksSource& looks;
    ProfileStore& profiles;
    // The main frame clock: the controller's key repeat is timed by its samples.
    const FrameClock& clock;
    FrontEndHost& host;
    // The player's "Controls.ini" (the controller's buttons for the menus).
    std::filesystem::path controlsIni;
    // The player's own level packs (the level editor's folder).
    std::filesystem::path userPacks = {};
    // Open the level editor at the first build, on this pack of the player's own (an
    // empty name: a new pack).
    std::optional<std::string> startEditing = {};
};

class FrontEnd {
  public:
    // The controller repeats a held direction this often.
    static constexpr uint32_t kRepeatMs = 151;
    // Left and Right move a highlighted volume knob by this much.
    static constexpr int kKnobStep = 5;
    // The fade before a game and after a build moves by this many percent per tick.
    static constexpr double kFadeSpeed = 3.0;

    // Opens on the first start's name entry when the store found no profile file (it
    // then holds one new, nameless profile), otherwise on the main menu.
    explicit FrontEnd(const FrontEndServices& services);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Loads every picture, font, button and text and enables input. `seed` seeds the
    // random numbers of the sparkles and sounds. False when the pack sparkle picture is
    // missing (the front end is then partly built).
    bool Build(uint32_t seed);
    // Frees everything Build made.
    void Release();
    bool Built() const { return built_; }

    // One frame: cursor and mouse, fade, controller, the screens and the cursor.
    void UpdateAndDraw();
    // A key press (a virtual-key code), or a typed character (a UTF-16 unit).
    void KeyDown(int key, bool isCharacter);
    void KeyUp(int key);

    // The menu cheat: every level of every pack opened for the current player.
    void UnlockAll();
    // The game saved its state: the menus open next on the main menu while the game can
    // be continued, on the high scores (with the score to place) once it has ended.
    void GameSaved(bool canContinue);

    MenuScreen Current() const { return MenuScreen(transition_.current); }
    MenuScreen Previous() const { return MenuScreen(transition_.previous); }
    bool InputEnabled() const { return inputEnabled_; }
    bool StartingGame() const { return startingGame_; }
    double FadeLevel() const { return fadeLevel_; }
    const MenuCursor& Cursor() const { return cursor_; }
    MenuButton& Button(ButtonId id) { return buttons_[id]; }
    const PlayerScreens& Players() const { return players_; }
    const PackSelection& Packs() const { return packs_; }
    int HelpPage() const { return helpPage_; }
    int HelpPageCount() const { return int(helpPages_.size()); }
    int HoveredPack() const { return hoveredPack_; }
    bool HighScoreDone() const { return highScoreDone_; }
    const HighScoresScreen& HighScores() const { return highScores_; }
    OptionsScreen& Options() { return options_; }
    ControlsScreen& Controls() { return controls_; }
    bool ContinueSaved() const { return continueSaved_; }
    // What Enter and the controller's fire button act on, and where the arrow keys and
    // the stick move from: the enabled button on show under the cursor, otherwise the
    // place the keyboard or controller reached last (the screen's usual button after a
    // switch). None when the screen has no place to reach.
    std::optional<FocusSpot> Highlight();
    // The buttons on show on the current screen and its dialog: only these take input.
    std::span<const ButtonId> LiveButtons() const;

    // Runs an action as a click would (tests, the controller).
    void Dispatch(MenuAction action);

    // The level editor (its own screen, the front end only opens and leaves it).
    EditorScreen& Editor() { return *editor_; }
    // The game started from the editor has ended: the editor opens again as it was;
    // `finished` with the run that finished the level.
    void TestPlayEnded(bool finished, std::string solution);
    // A test play from the editor is running (the game keeps no saved game of it).
    bool TestPlaying() const { return testPlaying_; }

  private:
    enum Title {
        kMainTitle,
        kContinueTitle,
        kOptionsTitle,
        kHighscoreTitle,
        kHelpTitle,
        kExitTitle,
        kAditionalTitle,
        kLevelPreviewTitle1,
        kLevelPreviewTitle2,
        kChangeNameTitle,
        kPackTitle,
        kSelectDifTitle,
        kTitleCount
    };
    struct TitleText {
        std::u16string text;
        Point at;
    };

    // Build steps.
    void LoadPanels(const std::filesystem::path& surfaces);
    void LoadHelpPages(const std::filesystem::path& surfaces);
    void LoadTexts(const std::filesystem::path& surfaces);
    void RefreshButtons();

    // Input.
    void MouseDown(bool fromKeyboard);
    void MouseUp();
    void PollController();
    void ControllerFireReleased();
    // The enabled button on show at the point, if any.
    std::optional<ButtonId> LiveButtonAt(int x, int y) const;
    // The places the arrow keys reach on the current screen, in reading order, and the
    // highlight's index among them (the highlight follows the mouse over buttons and
    // falls back to the screen's usual button when its place is gone).
    std::optional<size_t> RefreshFocus();
    void FocusOn(const FocusSpot& spot);
    void Navigate(int virtualKey);
    // Enter or the fire button: the cursor goes to the highlight, then presses there.
    void PressHighlighted();
    void StepKnob(FocusSpot::Kind knob, int delta);
    // Where the buttons draw their hover look: the cursor over a button, otherwise the
    // highlighted button.
    Point HighlightPoint() const;
    void PlaceCursor(ButtonId id);
    void EscapeAction(MenuScreen screen);

    // Actions.
    void SwitchTo(MenuScreen screen);
    bool HasSavedGame() const;
    void GoToPacks();
    void ShowLevels();
    void SelectPack(int pack);
    void StepLevel(bool down);
    void RefreshLevel();
    void UpdatePackAndLevelButtons();
    void ConfirmFirstName();
    // False, after telling the player why, when the level a game would start does not
    // exist (its pack file is damaged or holds no levels).
    bool LevelCanStart(bool continuing);
    void StartOfGame();
    // The high-score entry with a typed character (0 each frame while it is open).
    void HighScoreEntry(char16_t c);
    void OpenLocalScores();
    void OpenScoreBoard();
    // The score board's web address from the shipped settings; none when none is set (the
    // game has no board of its own) or the setting is no web address.
    std::optional<std::string> ScoreBoardAddress() const;
    // The options screen's volumes, heard at once and kept with the profiles.
    void ApplyVolumes(int effects, int music);
    void ApplyDisplayChoice();
    // The key or controller button pressed for the entry that waits on the controls
    // screen.
    void CaptureKey();
    std::array<bool, PackSelection::kPictures> OpenPacks() const;

    // The editor's frame and what it asks for.
    void EditorFrame();
    void OpenEditor(const std::string* pack);

    // Drawing.
    void DrawScreen(MenuScreen screen, double scale, double alpha);
    void DrawTitle(Title title, double scale, double alpha);
    void DrawButtons(std::initializer_list<ButtonId> ids, double scale, double alpha, bool active,
                     bool mainStyle = false);
    void DrawMainMenu(bool firstName, double scale, double alpha);
    void DrawContinueChoice(double scale, double alpha);
    void DrawHelp(double scale, double alpha);
    void DrawPackSelect(double scale, double alpha);
    void DrawLevelSelect(double scale, double alpha);
    // Label followed by the number and a space.
    const std::u16string& NumberLine(std::u16string_view label, int number);

    SpriteRenderer& renderer_;
    InputDevices& input_;
    MenuSounds& sounds_;
    ProfileStore& profiles_;
    LevelPackList& levels_;
    const FrameClock& clock_;
    FrontEndHost& host_;
    std::filesystem::path controlsIni_;
    GameContext& ctx_;
    MenuContext menu_;

    MenuButtonSet buttons_;
    MenuFonts fonts_;
    MenuCursor cursor_;
    ScreenTransition transition_;
    BackgroundSet background_;
    PackSelection packs_;
    PlayerScreens players_;
    HighScoresScreen highScores_;
    OptionsScreen options_;
    ControlsScreen controls_;
    LevelPreview preview_;

    std::unique_ptr<MenuPanel> panelSmall_, panelMedium_, panelBig_, panelPack_, previewPlate_,
        logo_, really_, notAvailable_;
    // The pages in showing order: the numbered pages found, then the last page.
    std::vector<std::unique_ptr<MenuPanel>> helpPages_;

    std::array<TitleText, kTitleCount> titles_;
    std::u16string levelLabel_, playerLabel_, numLevelLabel_, scoreLabel_, livesLabel_;
    Point levelNumPos_, numLevelPos_, scorePos_, livesPos_, packPicturePos_, playerPos_;
    std::u16string line_;  // a text composed for drawing this frame

    bool built_ = false;
    bool firstBuild_ = true;
    bool inputEnabled_ = false;
    bool startingGame_ = false;
    bool continueSaved_ = false;
    bool highScoreDone_ = true;
    double fadeLevel_ = 100.0;
    int helpPage_ = 0;
    int hoveredPack_ = -1;
    // The volumes when the options screen was entered, for its Cancel.
    int savedMusic_ = 0;
    int savedSound_ = 0;

    // The controller in the menus.
    ActionBinding joy_;
    ControllerState padBefore_;
    bool padLatch_ = false;
    bool repeatRunning_ = false;
    uint32_t repeatStart_ = 0;

    // The keyboard and controller highlight, and the places it can go to (rebuilt with
    // every look at it).
    std::optional<FocusSpot> focus_;
    std::vector<FocusSpot> spots_;

    std::unique_ptr<EditorScreen> editor_;
    std::optional<std::string> startEditing_;
    bool testPlaying_ = false;
};

}  // namespace gemrake
