#include "app/application.h"

#include <cstdio>

#include "app/logo_screen.h"

#include "platform/ini_file.h"
#include "platform/keycodes.h"
#include "platform/png_writer.h"
#include "platform/types.h"
#include "resources/string_table.h"
#include "widgets/menu_config.h"

namespace gemrake {

Application::Application(const CommandLine& options, std::unique_ptr<MessageBoxService> messages)
    : options_(WithRecordingDefaults(options)),
      install_(FindInstallFolder(options)),
      user_(options.userDir ? *options.userDir : DefaultUserDataFolder()),
      messages_(messages ? std::move(messages) : MakeSystemMessageBox(nullptr)),
      clock_(MakeGameClock(options_)),
      graphics_(log_, *messages_) {
    user_.PrepareUserFolder(install_);
    start_ = ReadStartSettings(user_);
    PrepareReplay();
    // --play does what "RunStr" does, without touching the player's settings.
    if (options_.play) {
        start_.runStr = *options_.play;
    }
    musicVolume_ = start_.musicVolume;
    if (!start_.runStr.empty()) {
        runDirect_ = true;
        ctx_.appState = AppState::InGame;
        startLevelPending_ = true;
    }
    packPaths_ = DiscoverPacks(install_, start_.runStr);
    playlist_ = BuildPlaylist(install_);
    // The file is read once the log is open, so a damaged one is reported there.
    profiles_ = std::make_unique<ProfileStore>(
        packs_, user_.UserFile("data.ssp"),
        GetString("PlayerName", "Noname", u"PLAY", 100, install_.Resolve(kMenuStringTable)), &log_);
    profiles_->runDirect = runDirect_;
    profiles_->readOnly = replay_.has_value();
    profiles_->musicVolume = start_.musicVolume;
    if (options_.seed) {
        musicRandom_.emplace(*options_.seed);
    }
}

Application::~Application() = default;

namespace {

// The shipped default settings, used only when neither the player's "Config.ini" nor
// the install folder's default exists: a game started without any settings file still
// opens a window instead of failing on an unusable colour depth.
struct BuiltInSetting {
    const char* key;
    int value;
};
constexpr BuiltInSetting kBuiltInSettings[] = {
    {"FullScreen", 0}, {"LoadingLog", 0}, {"Depth", 32},
    {"Vsync", 1},      {"ShowFPS", 0},    {"DebugCheats", 0},
};

}  // namespace

int Application::ReadDisplaySetting(const char* key, int fallback) const {
    if (builtInSettings_) {
        for (const BuiltInSetting& s : kBuiltInSettings) {
            if (std::string_view(s.key) == key) {
                return s.value;
            }
        }
        return fallback;
    }
    return IniReadInt(settingsFile_, "CONFIG", key, fallback);
}

int Application::InitApp() {
    std::string logProblem;
    bool logOpen = log_.Open(user_.UserFile("Gemrake3.log"), &logProblem);
    log_.Write("====================================================\n");
    log_.Write("Pellow: Gemrake 3");
    log_.Write("\n====================================================\n");
    log_.Write("\n");
    ReportUnwritableUserFiles(logOpen, logProblem);
    // A fresh store keeps the music volume of "DefaultVolume"; a profile file brings its own.
    profiles_->Load();
    musicVolume_ = profiles_->musicVolume;

    if (CheckInstall() < 0) {
        return kGenericFailure;
    }
    ChooseSettingsFile();
    fullScreen_ = ReadDisplaySetting("FullScreen", 3);
    if (options_.fullScreen) {
        fullScreen_ = *options_.fullScreen ? 1 : 0;
    }
    ctx_.LoadingLog = ReadDisplaySetting("LoadingLog", 3);

    std::string error;
    window_ = Window::Create(ReadWindowSettings(), &error);
    if (!window_) {
        return StartUpFailed("Cannot create the window: " + error);
    }
    graphics_.AttachWindow(window_.get());

    LoadSounds();
    log_.Write("Music & Sounds Loading   OK\n\n");

    depth_ = ReadDisplaySetting("Depth", 3);
    vsync_ = ReadDisplaySetting("Vsync", 3);
    showFps_ = ReadDisplaySetting("ShowFPS", 3);
    debugCheats_ = ReadDisplaySetting("DebugCheats", 0);

    int result = graphics_.InitD3D(kScreenWidth, kScreenHeight, depth_, vsync_);
    if (result < 0) {
        // The device has logged its step; the error output gets the message it showed.
        startUpError_ = "The graphics could not be started: " + graphics_.LastError();
        return result;
    }
    window_->Show();
    // Showing the window activates it.
    notMinimised_ = true;

    if (graphics_.DeviceExists()) {
        result = StartInput();
        if (result < 0) {
            return result;
        }
        LoadControllerMappings();
        CreateWorld();
        // "RunStr" as much as --play: a pack to run directly that holds no level would
        // start an empty level with no way on.
        if (runDirect_ && packs_.LevelCount(0) == 0) {
            const std::string& problem = packs_.Packs().front().problem;
            return StartUpFailed("The level pack " + start_.runStr + " holds no level to play" +
                                 (problem.empty() ? "" : ": " + problem));
        }
        if (options_.level) {
            int count = packs_.LevelCount(packs_.currentPack);
            if (*options_.level > count) {
                return StartUpFailed("--level " + std::to_string(*options_.level) + ": the pack " +
                                     start_.runStr + " has " + std::to_string(count) + " levels");
            }
            packs_.currentLevel = *options_.level - 1;
        }
        loading_ = std::make_unique<LoadingScreen>(*renderer_, *clock_, frameClock_);
        if (ctx_.appState == AppState::Menu) {
            RunLogoSequence();
            // A run that ends inside the sequence (--frames) keeps its last logo frame.
            if (quit_) {
                return 0;
            }
            loading_->LoadNamePictures();
        }
        loading_->LoadPictures();
        DrawLoadingScreen(true);
    }

    ctx_.LoadingStage = 1;
    DrawLoadingScreen(true);
    if (ctx_.appState == AppState::Menu) {
        BuildMenus();
    } else {
        comicsDisabled_ = true;
    }
    if (comics_) {
        comics_->comicsDisabled = comicsDisabled_;
    }
    ctx_.LoadingStage = 8;
    DrawLoadingScreen(true);
    if (loading_) {
        loading_->ReleaseNamePictures();
    }

    codePage_ = IniReadInt(install_.Resolve("Data\\Config\\MenuSurfaces.ini"), "Localization",
                           "CodePage", 1250);
    inactive_ = false;
    ctx_.LoadingStage = 0;
    return 0;
}

int Application::StartInput() {
    std::string error;
    if (givenScript_) {
        script_ = givenScript_.get();
        inputSource_ = std::move(givenScript_);
    } else if (options_.input) {
        std::string why;
        std::optional<std::string> text = ReadTextFile(*options_.input, &why);
        if (!text) {
            return StartUpFailed("Cannot read the input script " + options_.input->string() + ": " +
                                 why);
        }
        InputScriptParse parsed = ParseInputScript(*text);
        if (!parsed.error.empty()) {
            return StartUpFailed(options_.input->string() + ": " + parsed.error);
        }
        auto script = std::make_unique<ScriptedInput>(std::move(parsed.script));
        script_ = script.get();
        inputSource_ = std::move(script);
    } else {
        inputSource_ = MakeSdlInputSource(window_->Handle());
    }
    if (options_.record) {
        auto recorder = std::make_unique<InputRecorder>(std::move(inputSource_));
        recorder_ = recorder.get();
        inputSource_ = std::move(recorder);
        if (StartRecording() < 0) {
            return kGenericFailure;
        }
    }
    inputSource_ = replay_ ? std::move(inputSource_) : attempts_.Wrap(std::move(inputSource_));
    if (input_.Start(inputSource_.get(), &error) < 0) {
        input_.Shutdown();
        return StartUpFailed("Cannot start the input devices: " + error);
    }
    input_.SetActive(true);
    return 0;
}

// Every sound is loaded before the graphics device exists. Without an audio output the
// sounds stay silent and the game plays on.
void Application::LoadSounds() {
    archive_ = std::make_unique<ResourceArchive>(install_, &log_);
    audioDevice_ = MakeMixerAudioDevice();
    audio_ = std::make_unique<AudioSystem>(*audioDevice_, ArchiveSoundFiles(*archive_));
    audio_->SetLog(&log_);
    audio_->SetInitialMusicVolume(musicVolume_);
    audio_->SetEffectsVolume(profiles_->effectsVolume);
    soundBank_.LoadAll(*audio_);
    music_ = std::make_unique<MusicPlayer>(*audio_, playlist_);
}

void Application::MusicStep(bool first) {
    if (music_) {
        Random& random = musicRandom_ ? *musicRandom_ : ctx_.random;
        music_->MusicPlaylistStep(first, ctx_.appState, currentWorld_, random);
    }
}

void Application::CreateWorld() {
    // Every text lookup in an unusable table quietly gives its fallback: one line each.
    for (const char* table : {"data\\config\\unistring.uini", "data\\config\\gamestring.uini",
                              "data\\config\\hint_text.uini"}) {
        std::string problem = StringTableProblem(install_.Resolve(table));
        if (!problem.empty()) {
            log_.Write("String table %s cannot be used, its texts show their defaults: %s\n", table,
                       problem.c_str());
        }
    }
    renderer_ = std::make_unique<SpriteRenderer>(graphics_, *archive_, ctx_);
    if (options_.fixedStepMs) {
        fpsClock_ = MakeSystemClock();
    }
    renderer_->SetClock(fpsClock_ ? fpsClock_.get() : clock_.get());
    renderer_->ResetShake();
    // With the debug keys on, the frame-rate line also counts sprites and draw calls.
    renderer_->showDrawStats = debugCheats_ != 0;
    packs_.LoadAllPacks(packPaths_, install_, &log_, user_.UserFile("packs"));
    session_ = std::make_unique<GameSession>(ctx_, packs_, install_, worldSounds_);
    view_ = std::make_unique<LevelView>(ctx_, session_->grid);
    background_ = std::make_unique<BackgroundSet>(*renderer_);
    view_->SetBackground(background_.get());
    session_->SetRenderer(renderer_.get());
    effects_ = std::make_unique<SessionEffects>(*renderer_, ctx_, session_->grid);
    session_->SetEffects(effects_.get());
    session_->SetView(view_.get());
    session_->SetTypedWords(&typed_);
    session_->SetDebugCheats(debugCheats_ != 0);
    session_->SetFixedSeed(options_.seed);
    session_->SetDebugFont(&graphics_.Font());
    session_->SetLoadingStageHook([this] { DrawLoadingScreen(false); });
    heroInput_ =
        std::make_unique<PlayerHeroController>(input_, binding_, session_->carriedItem, ctx_);
    session_->SetController(heroInput_.get());
    buttonLooks_ = std::make_unique<ButtonLooksSource>(*renderer_);
    playInterface_ = std::make_unique<GameInterface>(*session_, *renderer_, input_, binding_,
                                                     *buttonLooks_, audio_.get());
    playInterface_->SetDebugFont(&graphics_.Font());
    // The hero steers toward the in-game pointer.
    heroInput_->SetMouse(&playInterface_->Cursor(), view_.get());
    hintView_ = std::make_unique<HintView>(*renderer_, view_->hintPoints);
    playInterface_->SetHints(hintView_.get());
    view_->SetHintCompletion(hintView_.get());
    comics_ = std::make_unique<ComicScreen>(*renderer_, input_, *buttonLooks_, worldSounds_);
    CreateMenus();
}

int Application::Run() {
    if (InitApp() < 0) {
        // The log ends right after the failure line: what is released now writes nothing.
        log_.Write("InitApp   FAILED");
        log_.Close();
        Shutdown();
        std::fprintf(stderr, "gemrake3: %s\n",
                     startUpError_.empty() ? "the start-up failed" : startUpError_.c_str());
        return 1;
    }
    RunLoop();
    SaveScreenshot();
    WritePlayStateLine();
    SaveRecording();
    SaveLastAttempt();
    Shutdown();
    return 0;
}

void Application::RunLoop() {
    WindowEvent event;
    while (!quit_) {
        bool got = notMinimised_ ? window_->PollEvent(event) : window_->WaitEvent(event);
        if (got && !ReplayTakesWindowKey(event)) {
            HandleEvent(event);
        } else {
            RunFrame();
        }
    }
}

void Application::Shutdown() {
    input_.Shutdown();
    if (frontEnd_) {
        frontEnd_->Release();
    }
    if (audio_) {
        profiles_->musicVolume = audio_->MusicVolume();
        profiles_->effectsVolume = audio_->EffectsVolume();
    }
    // During the first start's name entry the only profile is the blank one being named:
    // no file yet, so the next start asks for the name again.
    if (!profiles_->firstRun) {
        profiles_->Save();
    }
    if (session_ && renderer_) {
        session_->Release();
        view_->Release(*renderer_);
        hintView_->ReleaseHints();
        comics_->Release();
    }
    loading_.reset();
    graphics_.Cleanup();
    if (!replay_) {
        StoreWindowSettings();
    }
    log_.Close();
    window_.reset();
}

void Application::SaveScreenshot() {
    if (!options_.screenshot || !graphics_.DeviceExists()) {
        return;
    }
    std::vector<uint32_t> pixels =
        renderer_ ? renderer_->ReadPixels() : graphics_.Backend()->ReadPixels();
    if (!WritePng(*options_.screenshot, graphics_.Backend()->TargetWidth(),
                  graphics_.Backend()->TargetHeight(), pixels.data(), false)) {
        std::fprintf(stderr, "Cannot write the screenshot %s\n", options_.screenshot->c_str());
    }
}

void Application::RequestModeChange(int depth, int vsync) {
    depth_ = depth;
    vsync_ = vsync;
    modeChangeRequest_ = true;
}

void Application::HandleEvent(const WindowEvent& event) {
    if (recorder_) {
        recorder_->SetFrame(framesRun_);
        recorder_->KeyEvent(event);
    }
    if (!replay_) {
        attempts_.KeyEvent(framesRun_, event);
    }
    switch (event.type) {
        case WindowEvent::Type::Close:
            if (ctx_.appState == AppState::InGame && !runDirect_ && session_) {
                SaveGameInProgress();
            }
            notMinimised_ = false;
            quit_ = true;
            break;
        case WindowEvent::Type::Activate:
            if (!event.active) {
                if (music_) {
                    music_->Pause();
                }
            } else if (music_) {
                // The menus loop their track (once they take input: not while a game is
                // being started), a level plays its track once.
                if (ctx_.appState == AppState::Menu && frontEnd_ && frontEnd_->InputEnabled()) {
                    music_->Resume(true);
                } else if (ctx_.appState == AppState::InGame) {
                    music_->Resume(false);
                }
            }
            inactive_ = !event.active;
            notMinimised_ = !event.minimized;
            input_.SetActive(notMinimised_);
            WindowFocusChanged(event);
            break;
        case WindowEvent::Type::ControllerChanged:
            input_.DevicesChanged();
            break;
        case WindowEvent::Type::KeyDown:
            if (HandleWindowKey(event)) {
                break;
            }
            if (inputAccepted_) {
                HandleKeyDown(event);
            }
            break;
        case WindowEvent::Type::KeyUp:
            MenuKeyUp(event);
            break;
        case WindowEvent::Type::Character:
            MenuCharacter(event);
            break;
        default:
            break;
    }
}

void Application::HandleKeyDown(const WindowEvent& event) {
    if (ctx_.appState == AppState::Menu) {
        TypedWordsInMenu(event);
        if (MenusTakeInput()) {
            frontEnd_->KeyDown(event.virtualKey, false);
        }
        return;
    }
    if (ctx_.appState != AppState::InGame) {
        return;
    }
    if (TypedWordsInGame(event) || debugCheats_ == 0) {
        return;
    }
    switch (event.virtualKey) {
        case vk::kPause:
            ctx_.FreezeGame = !ctx_.FreezeGame;
            break;
        case vk::kHome:
            ctx_.SlowGame = !ctx_.SlowGame;
            break;
        case vk::kInsert:
            ctx_.SlowInterface = !ctx_.SlowInterface;
            break;
        case vk::kF2:
            if (session_) {
                session_->hero.DebugOverlay = !session_->hero.DebugOverlay;
            }
            break;
        case vk::kF3:
            if (session_) {
                session_->StepDebugMonster(-1);
            }
            break;
        case vk::kF4:
            if (session_) {
                session_->StepDebugMonster(1);
            }
            break;
        case vk::kF7:
            if (playInterface_) {
                playInterface_->DebugOverlay = !playInterface_->DebugOverlay;
            }
            break;
        default:
            break;
    }
}

void Application::TypedWordsInMenu(const WindowEvent& event) {
    typed_.PushTypedChar(char(event.virtualKey));
    if (typed_.MatchTyped(debugCheats_ != 0 ? "ZQ" : "TRIUMPH")) {
        ++menuCheatsTyped_;
        if (frontEnd_) {
            frontEnd_->UnlockAll();
        } else {
            profiles_->UnlockAll();
        }
    }
}

void Application::ComicsFrame() {
    ctx_.FreezeGame = 0;
    SpriteRenderer& r = *renderer_;
    if (!comics_ || !comics_->Running()) {
        // Nothing to show: back to the level flow that asked.
        ctx_.appState = AppState::InGame;
        r.Clear(kOpaqueBlack);
        return;
    }
    comics_->Update();
    r.BeginScene();
    comics_->Draw();
    if (showFps_) {
        r.DrawFps(5, 5, Argb(0xFFFF0000u));
    }
    r.EndScene();
}

void Application::DrawLoadingScreen(bool withName) {
    if (loading_) {
        loading_->Draw(withName,
                       LoadingScreen::PairFor(menusNeedReload_, startLevelPending_, currentWorld_),
                       startLevelPending_ ? packs_.CurrentTitle() : std::u16string_view());
    }
}

void Application::RunLogoSequence() {
    std::array<bool, 256> held{};
    LogoScreen logo(*renderer_, input_, *clock_, [this, &held] { return LogoFrame(held); });
    logo.Load("data\\config\\logo.ini");
    logo.Run();
}

// The logo's frames count as the program's frames, so a script addresses them like any
// other (a key press skips a logo) and --frames can end the run inside the sequence. The
// key messages of these frames are not handled, as the window's are not while it plays.
bool Application::LogoFrame(std::array<bool, 256>& held) {
    window_->PumpEvents();
    if (script_) {
        script_->AdvanceTo(framesRun_);
    }
    if (recorder_) {
        // The key messages wait in the queue until start-up is over, so a recording takes
        // the keys that skip a logo from the keyboard's state, at the frame they skip it.
        recorder_->SetFrame(framesRun_);
        KeyboardState keys;
        recorder_->Source().ReadKeyboard(keys);
        for (int code = 1; code < 256; ++code) {
            if (keys.Down(code) != held[size_t(code)]) {
                held[size_t(code)] = keys.Down(code);
                WindowEvent key;
                key.type =
                    held[size_t(code)] ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
                key.scanCode = code;
                recorder_->KeyEvent(key);
            }
        }
    }
    ++framesRun_;
    if (options_.frames && framesRun_ >= *options_.frames) {
        quit_ = true;
        return false;
    }
    return true;
}

void Application::RunFrame() {
    if (frameHook_) {
        frameHook_(framesRun_);
    }
    // A script's changes of this frame come first, as the window's messages would.
    if (script_) {
        for (const WindowEvent& event : script_->AdvanceTo(framesRun_)) {
            HandleScriptEvent(event);
        }
    }
    if (recorder_) {
        recorder_->SetFrame(framesRun_);
    }
    inputAccepted_ = true;
    if (inactive_ && !options_.fast) {
        clock_->SleepMs(80);
    }

    // A window honours the vertical sync too, so the change is made (and kept) in a window
    // as well as in full screen; left waiting, it would also keep the menus' music from
    // starting at every later build.
    if (modeChangeRequest_ && ctx_.appState == AppState::Menu) {
        if (frontEnd_) {
            frontEnd_->Release();
        }
        graphics_.ReInitD3D(kScreenWidth, kScreenHeight, depth_, vsync_);
        WriteUserSettings({{"Depth", std::to_string(depth_)}, {"VSync", std::to_string(vsync_)}});
        menusNeedReload_ = true;
        modeChangeRequest_ = false;
    }

    if (graphics_.DeviceLostCheck()) {
        return;
    }
    SampleFrameClock();
    isLastLevelOfPack_ = packs_.IsLastLevel();
    isFirstPack_ = profiles_->IsFirstPack();
    if (renderer_) {
        renderer_->StepShake();
    }

    if (renderer_ && options_.fast) {
        // Only the frame a screenshot keeps is drawn.
        bool last = options_.frames && framesRun_ + 1 >= *options_.frames;
        renderer_->SetDrawing(last && options_.screenshot.has_value());
    }
    if (graphics_.DeviceExists() && renderer_) {
        // Through the renderer, so the sprites still waiting for their batch are drawn
        // before the frame is cleared or presented.
        SpriteRenderer& device = *renderer_;
        switch (ctx_.appState) {
            case AppState::Menu:
                device.Clear(kOpaqueBlack);
                MenuFrame();
                break;
            case AppState::InGame:
                if (session_) {
                    InGameFrame();
                } else {
                    device.Clear(kOpaqueBlack);
                }
                MusicStep(false);
                break;
            case AppState::Comics:
                ComicsFrame();
                break;
        }
        device.Present();
    }

    ++framesRun_;
    if (options_.frames && framesRun_ >= *options_.frames) {
        quit_ = true;
    }
}

}  // namespace gemrake
