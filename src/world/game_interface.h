#pragma once
// The in-game interface: the status panel along the bottom of the screen (level, gems
// still to take, score, the held item, lives), the pause, help, level-complete and
// game-over panels with their buttons and keys, the view fade, the mouse cursor, the map
// button with the map view that looks around a large level, and the debug read-out.
//
// It reads the keyboard, the mouse and the controller once per frame, before the level
// view and the session update; the session decides when a level is complete or the
// game is over, the interface decides when the player has seen it.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "audio/sound.h"
#include "input/action_binding.h"
#include "input/input_devices.h"
#include "platform/system_font.h"
#include "render/text_renderer.h"
#include "widgets/menu_button.h"
#include "widgets/menu_panel.h"
#include "widgets/panel_speeds.h"
#include "world/game_session.h"

namespace gemrake {

// The level's hints as the interface drives them: reloaded at every level start,
// suspended while a panel is up or the hero has died, dismissed where fixed to the
// screen when the map opens, drawn over the status panel.
class HintDisplay {
  public:
    virtual ~HintDisplay() = default;
    virtual void LoadHints() = 0;
    virtual void Update(bool suspended) = 0;
    virtual void Draw() = 0;
    virtual void DismissFixedHints() = 0;
};

// Where the status panel's entries and the map button sit ("data\config\interface.ini";
// every value 0 when missing).
struct InterfaceLayout {
    Point level, gems, score, item, lives;
    Point mapButton;  // the button's centre
    Size mapSize;
    int mapMinBound = 0;  // cells the camera range must exceed the screen by

    static InterfaceLayout Read(const std::filesystem::path& iniFile, int world);
};

// The menu widgets' sounds played as the world's sounds.
class WorldMenuSounds : public MenuSounds {
  public:
    explicit WorldMenuSounds(WorldSounds& sounds) : sounds_(sounds) {}
    void Play(SoundId id) override { sounds_.Play(SoundPath(id)); }

  private:
    WorldSounds& sounds_;
};

class GameInterface : public PlayInterface {
  public:
    static constexpr const char* kLayoutFile = "data\\config\\interface.ini";
    // The pause panel's buttons, in the order Up and Down step through them.
    enum PauseButton { kContinue, kRestart, kHelp, kShowMe, kMainMenu, kPauseButtons };
    // The level-complete and game-over panels' buttons, below the any-key line.
    enum EndButton { kReplay, kSaveReplay, kEndButtons };

    // `audio` (may be null) pauses the effects while the pause panel holds the world.
    GameInterface(GameSession& session, SpriteRenderer& renderer, InputDevices& input,
                  const ActionBinding& binding, ButtonLooksSource& looks, AudioSystem* audio);
    ~GameInterface() override;

    // The pictures, fonts and buttons for the session's world; negative when one of them
    // cannot be loaded (what loaded before stays).
    int Load() override;
    void LevelReset(GameSession& session) override;
    void Update(GameSession& session) override;
    void Draw(GameSession& session) override;
    void Release() override;

    // The window lost the focus: the pause panel opens as soon as play allows it (not
    // over another panel, the map or a fade), so a player who switched away loses no life.
    void RequestPause() { pauseRequested_ = true; }

    void SetHints(HintDisplay* hints) { hints_ = hints; }
    // The font of the debug read-out (F7).
    void SetDebugFont(const SystemFont* font) { debugFont_ = font; }
    // The mouse pointer in play (the hero steers towards it).
    const MouseCursor& Cursor() const { return cursor; }

    // State, public to the shell and the tests.
    MouseCursor cursor;
    int selection = 0;
    bool pauseOpen = false;
    bool helpOpen = false;
    bool helpRequested = false;
    bool quitRequested = false;
    bool levelCompleteShown = false;
    bool gameOverShown = false;
    bool anyKeyArmed = false;
    // The level attempt can be replayed and saved (the shell says so at every level
    // start); the player asked for it on an end panel (the shell serves and clears it).
    bool replayAvailable = false;
    bool replayRequested = false;
    bool saveReplayRequested = false;
    bool replaySaved = false;  // "Save replay" is done for this attempt
    // The level has a recorded solution to show (the shell says so at every level start);
    // the player chose "Show me" and the pause panel has closed (the shell serves and
    // clears it).
    bool showMeAvailable = false;
    bool showMeRequested = false;
    // The end panel's button under the keyboard's cursor: -1 none, else an EndButton.
    int endSelection = -1;
    bool mapEnabled = false;
    bool mapHover = false;
    bool mapShown = false;
    bool mapClosing = false;
    double rememberedViewX = 0.0;
    double rememberedViewY = 0.0;
    double mapGlow = 0.0;
    double blink = 255.0;
    double blinkSpeed = -20.0;
    double gemScale = 1.0;
    bool gemRefresh = false;
    bool DebugOverlay = false;
    FlipTextState scoreFlip{0.1, {}, 0.0};
    InterfaceLayout layout;
    PanelSpeeds speeds;
    PanelAnimation pausePanel, helpPanel, levelCompletePanel, gameOverPanel;

  private:
    struct Input {
        KeyboardState keys;
        ControllerState pad;
        bool hasPad = false;
    };
    bool KeyPressed(int code) const;
    bool PadPressed(int button) const;
    bool AnyPress(bool withEscape = false) const;
    bool AnyRelease() const;
    bool EscapePressed() const;
    bool ConfirmPressed() const;
    // Down (1) or Up (-1) on the keys or the controller's stick in this frame, else 0.
    int VerticalStep() const;

    void ReadInput(GameSession& session);
    void EndPanels(GameSession& session);
    // The end panel's buttons: true when this frame's input went to them.
    bool EndButtons(GameSession& session);
    void PausePanel(GameSession& session);
    void HelpPanel();
    void OpenPause();
    void Activate(int button, GameSession& session);
    void ClosePause(const char* why);
    // True when the map view opened in this frame (by the button or a map key).
    bool MapButton(GameSession& session);
    void OpenMap(GameContext& ctx);
    // `opening`: the press that opened the view in this frame does not close it.
    void MapView(GameSession& session, bool opening);
    void ViewFade(GameSession& session);
    void Unfreeze();

    void DrawStatusPanel(GameSession& session);
    void DrawPanels(GameSession& session);
    void DrawAnyKeyLine(const PanelAnimation& panel, int y);
    void DrawMapButton(GameSession& session);
    void DrawCursor(GameSession& session);
    void DrawDebugOverlay(GameSession& session);

    GameSession& session_;
    SpriteRenderer& renderer_;
    InputDevices& input_;
    const ActionBinding& binding_;
    AudioSystem* audio_;
    WorldMenuSounds menuSounds_;
    MenuContext menu_;
    HintDisplay* hints_ = nullptr;
    const SystemFont* debugFont_ = nullptr;
    std::shared_ptr<ButtonLooks> looks_;

    Input now_, before_;
    bool mapPressed_ = false;
    int lastGems_ = 0;
    bool loaded_ = false;

    Texture statusPanel_, noItems_, cursorPicture_, mapButton_, mapLight_;
    AnimationStrip mapHoverStrip_, mapCursorStrip_;
    Animation mapHoverAnim_{}, mapCursorAnim_{};
    struct HeldItem {
        int code;
        AnimationStrip strip;
        Animation animation;
    };
    std::array<HeldItem, 4> items_{};
    FontFace numFont_, scoreFont_;
    std::unique_ptr<MenuPanel> pausePicture_, helpPicture_, levelCompletePicture_, gameOverPicture_;
    std::array<std::unique_ptr<MenuButton>, kPauseButtons> pauseButtons_;
    bool pauseRequested_ = false;
    bool showMeChosen_ = false;
    std::unique_ptr<MenuButton> helpOk_;
    std::array<std::unique_ptr<MenuButton>, kEndButtons> endButtons_;
    std::u16string pressAnyKey_;

    // The debug read-out, one picture per line, made again when a line changes.
    struct DebugLine {
        std::string text;
        Texture picture;
    };
    std::array<DebugLine, 7> debugLines_;
};

}  // namespace gemrake
