#pragma once
// The application shell: start-up, the window's event handling, the frame function
// with its top-level state machine, and shutdown.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/attempt_replays.h"
#include "app/command_line.h"
#include "app/level_demos.h"
#include "app/loading_screen.h"
#include "app/play_wiring.h"
#include "audio/music_player.h"
#include "audio/sound_bank.h"
#include "frontend/front_end.h"
#include "frontend/profile_store.h"
#include "input/action_binding.h"
#include "input/input_devices.h"
#include "input/input_recorder.h"
#include "input/scripted_input.h"
#include "input/typed_words.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/frame_clock.h"
#include "platform/game_context.h"
#include "platform/ini_file.h"
#include "platform/log_file.h"
#include "platform/message_box.h"
#include "platform/user_data_folder.h"
#include "platform/window.h"
#include "render/graphics_device.h"
#include "render/sprite_renderer.h"
#include "resources/archive.h"
#include "widgets/menu_button.h"
#include "world/comic_screen.h"
#include "world/game_interface.h"
#include "world/game_session.h"
#include "world/hint_view.h"
#include "world/level_pack.h"
#include "world/level_view.h"
#include "world/session_effects.h"

namespace gemrake {

// The desktop's name for the program: its desktop entry, icon and metadata files.
inline constexpr const char* kDesktopAppId = "com.korrivale.Gemrake3";
// Screenshots taken with the screenshot key (F12) go into the user data folder.
inline constexpr const char* kScreenshotPrefix = "gemrake3-";
// The player's own controller mappings, in SDL's database format, in the user folder.
inline constexpr const char* kControllerMappingsFile = "gamecontrollerdb.txt";

// A recording run's options: a seed from the time and a fixed step when none are given
// (recording.cpp).
CommandLine WithRecordingDefaults(CommandLine o);
// The game's clock for the options: the real one, a fixed step, or a fixed step kept in
// pace with real time while a person records.
std::unique_ptr<MillisecondClock> MakeGameClock(const CommandLine& o);

class Application : private FrontEndHost {
  public:
    // Prepares the user data folder and reads the start-up settings, as the program's
    // global objects do before the entry point runs.
    explicit Application(const CommandLine& options,
                         std::unique_ptr<MessageBoxService> messages = nullptr);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The entry point's work: start-up, the message loop, shutdown. Returns the program's
    // exit status: 0, or 1 when the start-up failed (the reason is in the log and on the
    // error output).
    int Run();
    // The message loop: events when there are any, a frame when there are none, until
    // the quit request.
    void RunLoop();
    // Releases the device and closes the log (the end of the entry point).
    void Shutdown();

    // Start-up; negative on failure.
    int InitApp();
    // One frame; called whenever no event is waiting.
    void RunFrame();
    // The window procedure.
    void HandleEvent(const WindowEvent& event);

    // Programs that play the game themselves (the level solver): the input comes from
    // `source`, whose script may grow while the game runs, and `hook` runs at the start
    // of every frame, before the frame's input is applied. Both are set before Run.
    void SetScriptedInput(std::unique_ptr<ScriptedInput> source) {
        givenScript_ = std::move(source);
    }
    void SetFrameHook(std::function<void(long frame)> hook) { frameHook_ = std::move(hook); }
    // Ends the message loop after the current frame.
    void RequestQuit() { quit_ = true; }

    GameContext& Context() { return ctx_; }
    const std::vector<std::string>& PackPaths() const { return packPaths_; }
    const InstallFolder& Install() const { return install_; }
    const UserDataFolder& User() const { return user_; }
    GraphicsDevice& Graphics() { return graphics_; }
    bool QuitRequested() const { return quit_; }
    // Asks for a display mode change (colour depth or vertical sync), carried out by
    // the next frame in the menus.
    void RequestModeChange(int depth, int vsync) override;

    Window* GetWindow() { return window_.get(); }
    GameSession& Session() { return *session_; }
    LevelPackList& Packs() { return packs_; }
    const ComicScreen* Comics() const { return comics_.get(); }
    bool RunsDirectly() const { return runDirect_; }
    MusicPlayer* Music() { return music_.get(); }
    // How often the menu cheat word was typed.
    int MenuCheatsTyped() const { return menuCheatsTyped_; }
    FrontEnd* Menus() { return frontEnd_.get(); }
    ProfileStore& Profiles() { return *profiles_; }
    // The start of a game from the menus: the next frame starts the current level, a
    // continued game at the current profile's saved position with its saved gems.
    void EnterGame(bool continueSaved);

    // Clears, draws and presents the loading screen at the context's `LoadingStage`, with
    // the picture pair the current load shows (the menus' pair while they are rebuilt,
    // the world's pair while a level starts). With `withName`, at start-up, the game's
    // name and the progress bar instead. The front end's build calls it after each stage
    // it advances; nothing is drawn before the loading pictures exist.
    void DrawLoadingScreen(bool withName);

  private:
    int ReadDisplaySetting(const char* key, int fallback) const;
    // Start-up checks and failures (start_up.cpp).
    // Logs the reason of a start-up failure and keeps it for the error output.
    int StartUpFailed(const std::string& reason);
    // The install folder holds game data, and a pack given with --play exists.
    int CheckInstall();
    // Where the display settings come from: the player's "Config.ini", or, when that is
    // missing or its values cannot start the display, the shipped default, or else the
    // built-in values.
    void ChooseSettingsFile();
    bool SettingsCanStartDisplay() const;
    // A log that cannot be opened and a user folder that cannot be written are told on
    // the error output (and in the log when it is open), a "Controls.ini" that cannot be
    // read in the log; the game plays on.
    void ReportUnwritableUserFiles(bool logOpen, const std::string& logProblem);
    void HandleKeyDown(const WindowEvent& event);
    void SaveScreenshot();
    int StartInput();
    void LoadSounds();
    void CreateWorld();
    // The music playlist step; `first` after a level start or a menu build.
    void MusicStep(bool first);
    // Key presses in the menus: the typed words and the menu cheat.
    void TypedWordsInMenu(const WindowEvent& event);
    // The logo sequence at a normal start, and one of its frames (see LogoScreen).
    void RunLogoSequence();
    bool LogoFrame(std::array<bool, 256>& held);

    // The window as a desktop player expects it (window_handling.cpp).
    WindowSettings ReadWindowSettings() const;
    void StoreWindowSettings();
    // Writes keys of the player's "Config.ini" in one save; a failure is logged with its
    // reason.
    void WriteUserSettings(const std::vector<IniSetting>& settings);
    // Alt+Enter and the screenshot key; true when the key was the window's.
    bool HandleWindowKey(const WindowEvent& event);
    void ToggleFullScreen();
    void SaveScreenshotToUserFolder();
    void WindowFocusChanged(const WindowEvent& event);
    void LoadControllerMappings();

    // The menus (menu_flow.cpp): a frame, the build with its loading screen, and the keys
    // and typed characters while the menus take them.
    void CreateMenus();
    void MenuFrame();
    void BuildMenus();
    bool MenusTakeInput() const;
    void MenuKeyUp(const WindowEvent& event);
    void MenuCharacter(const WindowEvent& event);
    // What the menus ask of the program.
    void ShowLoadingStage(int stage) override;
    void StartMenuMusic() override;
    void StopMusic() override;
    void SetMusicVolume(int volume) override;
    int Depth() const override { return depth_; }
    int VSync() const override { return vsync_; }
    bool ModeChangePending() const override { return modeChangeRequest_; }
    void Quit() override;
    void StartGame(bool continueSaved) override;
    void ShowMessage(const std::string& text) override;
    // The high scores, the options and the score pages (settings_host.cpp).
    void SetEffectsVolume(int volume) override;
    bool DepthAvailable(int depth) const override;
    int32_t GameScore() const override;
    void ClearGameScore() override;
    void OpenPage(const std::string& address) override;

    // The level flow of a frame in play (level_flow.cpp).
    void InGameFrame();
    void StartPendingLevel();
    void DrawPlay();
    void FinishLevel();
    void LeaveToMenu();
    bool TypedWordsInGame(const WindowEvent& event);
    void WriteLevelStartLine();
    // The level's completion (the hero has left through the exit), in the log and in the
    // recording.
    void NoteLevelCompleted();
    // Where the play stands when the program ends, in the log (replays compare it).
    void WritePlayStateLine();
    // The recording's header, and the whole recording written out.
    int StartRecording();
    void SaveRecording();
    // Attempts and replays (replay_flow.cpp). --replay: the file read and checked, and the
    // options that run its level directly.
    void PrepareReplay();
    // The frame's length: from the clock, or from the replay being played.
    void SampleFrameClock();
    // A level has been set up (`origin` is the first frame of its play, `loadSeed` the seed
    // its set-up drew from): an attempt begins, or a replay's attempt takes its start.
    void AttemptBegins(long origin, uint32_t loadSeed);
    // While a replay plays, the real keyboard only steers it; true when the key was taken.
    bool ReplayTakesWindowKey(const WindowEvent& event);
    // A key message of the --input script: the player's keyboard, which a replay playing
    // inside the game takes as it takes the real one's.
    void HandleScriptEvent(const WindowEvent& event);
    // Test play from the level editor (test_play.cpp): Escape returns to the editor; the
    // end of the level (finished or left) goes back to it with no saved game or progress.
    bool TestPlaying() const;
    void EndTestPlay(bool finished);
    // --save-replay: the last attempt written when the program ends.
    void SaveLastAttempt();
    // What the end panels' buttons asked for: the attempt saved into the user folder, or
    // played again from its level's start up to this frame; the game then goes on from
    // where it was, which the replay has reached again.
    void ServeReplayRequests();
    void StartAttemptReplay();
    void EndAttemptReplay();
    // A replay played inside the running game from its level's start (an attempt's, or a
    // demo's), and the player's game given back after one.
    void BeginInGameReplay(LoadedReplay loaded);
    void EndInGameReplay();
    void RestorePlayerAfterReplay();
    // The banner over a replay or demo being played.
    void DrawReplayBanner();
    // Demos (demo_flow.cpp): the solution of a level, if the install has one.
    const SolutionEntry* SolutionOf(int pack, int level);
    // The pause panel offers "Show me" when the current level has a solution.
    void OfferShowMe();
    // The real devices while the game reads a replay, and what they hold: a key or button
    // pressed ends a demo, a key or trigger held fast forwards a replay.
    InputSource* RealInput();
    void ReadRealInput(WatchedInput& input);
    void WatchRealInput();
    void AskToEndDemo();
    bool BeginDemo(DemoKind kind, int pack, int level);
    void StartShowMe();
    // A demo's end: the player's level again (Show me), the next level's demo or the
    // main menu (the title screen's).
    void FinishDemo();
    // The level start after Show me: the player's lives, score and gems.
    void ResumeAfterDemo();
    // Each menu frame: the time without input on the main menu, and its demo.
    void TitleDemoStep();
    bool StartTitleDemo();
    void ReleasePlay();
    void ReturnToTitle();
    // The session's in-progress record into the current profile, which saves it.
    void SaveGameInProgress();
    uint32_t TimeSeed() const;
    // Starts the comic of a level boundary when one is configured (never in a direct run).
    bool StartComic(int level, bool before) { return comics_ && comics_->Start(level, before); }
    void ComicsFrame();

    CommandLine options_;
    GameContext ctx_;
    InstallFolder install_;
    UserDataFolder user_;
    StartSettings start_;
    std::vector<std::string> packPaths_;
    std::vector<std::string> playlist_;
    int musicVolume_ = 50;
    // Where the display settings are read from: the player's "Config.ini", or the
    // shipped default when the player's copy could not be made.
    std::filesystem::path settingsFile_;
    bool builtInSettings_ = false;
    // Why the start-up failed, for the error output.
    std::string startUpError_;

    LogFile log_;
    std::unique_ptr<MessageBoxService> messages_;
    std::unique_ptr<MillisecondClock> clock_;
    GraphicsDevice graphics_;
    std::unique_ptr<Window> window_;
    FrameClock frameClock_;
    std::unique_ptr<ResourceArchive> archive_;
    std::unique_ptr<SpriteRenderer> renderer_;

    // Input and sound.
    std::unique_ptr<InputSource> inputSource_;
    ScriptedInput* script_ = nullptr;    // the input source when a script plays
    InputRecorder* recorder_ = nullptr;  // between the devices and the source with --record
    std::unique_ptr<ScriptedInput> givenScript_;
    std::function<void(long)> frameHook_;
    // Every level attempt, recorded from its start; the replay being played (--replay).
    AttemptRecorder attempts_;
    std::optional<LoadedReplay> replay_;
    std::unique_ptr<ReplayPacer> replayPacer_;
    std::string replayError_;
    bool replayStarted_ = false;
    // A replay played inside the running game: its first frame, its input, whether its
    // rest is skipped (Escape), and the settings it set aside.
    long replayOrigin_ = 0;
    std::unique_ptr<ScriptedInput> replayInput_;
    bool replaySkipping_ = false;
    bool replayKeyHeld_ = false;  // a key of the real keyboard is held: fast forward
    // The shipped solutions and the demo being played.
    LevelSolutions solutions_;
    DemoState demo_;
    int playerDebugCheats_ = 0;
    ActionBinding playerBinding_;
    std::shared_ptr<ButtonLooks> bannerLooks_;
    // The frame rate is measured on the real clock, even when the game's time is a fixed
    // step, so showing it never changes the game's time.
    std::unique_ptr<MillisecondClock> fpsClock_;
    InputDevices input_;
    ActionBinding binding_;
    std::unique_ptr<AudioDevice> audioDevice_;
    std::unique_ptr<AudioSystem> audio_;
    SoundBank soundBank_;
    BankSounds worldSounds_{soundBank_};
    std::unique_ptr<MusicPlayer> music_;
    // With --seed, the music draws its tracks from a generator of its own: when a track
    // ends depends on the wall clock, and must not shift the game's random sequence.
    std::optional<Random> musicRandom_;
    TypedCharacterBuffer typed_;
    // The menu cheat word was typed (its effect belongs to the player profiles).
    int menuCheatsTyped_ = 0;

    // The game world.
    LevelPackList packs_;
    std::unique_ptr<BackgroundSet> background_;
    std::unique_ptr<LevelView> view_;
    std::unique_ptr<GameSession> session_;
    // The particle effects of play, over the session's grid.
    std::unique_ptr<SessionEffects> effects_;
    std::unique_ptr<PlayerHeroController> heroInput_;
    // The in-game interface and the button looks it shares with the menus.
    std::unique_ptr<ButtonLooksSource> buttonLooks_;
    std::unique_ptr<GameInterface> playInterface_;
    // The hint panels the interface shows for the level view's hint points.
    std::unique_ptr<HintView> hintView_;
    std::unique_ptr<ComicScreen> comics_;
    // The profiles with their saved games and progress, the high scores, the volumes.
    std::unique_ptr<ProfileStore> profiles_;
    std::unique_ptr<LoadingScreen> loading_;

    // The menus and their sounds.
    BankMenuSounds menuSounds_{soundBank_};
    std::unique_ptr<FrontEnd> frontEnd_;

    // Display and debug settings from the user's "Config.ini".
    int fullScreen_ = 3;
    int depth_ = 3;
    int vsync_ = 3;
    int showFps_ = 3;
    int debugCheats_ = 0;
    int codePage_ = 1250;

    // Shell flags.
    bool notMinimised_ = false;
    bool inactive_ = true;
    bool inputAccepted_ = false;
    bool modeChangeRequest_ = false;
    bool menusNeedReload_ = false;
    bool startLevelPending_ = true;
    bool runDirect_ = false;
    bool continueSaved_ = false;
    bool comicBeforeShown_ = false;
    bool comicAfterShown_ = false;
    bool comicsDisabled_ = false;
    // The progress was moved to the next level to show its comic (the level flow goes on
    // from there when the comic ends).
    bool comicLevelStepped_ = false;
    bool packChanged_ = false;
    bool gameEnded_ = false;
    bool completionNoted_ = false;
    int currentWorld_ = 0;
    // Computed every frame for the panels that ask.
    bool isLastLevelOfPack_ = false;
    bool isFirstPack_ = false;
    bool quit_ = false;
    long framesRun_ = 0;
};

}  // namespace gemrake
