/*
 * Builds, runs and tears down the game's menu screens. The constructor only wires services and
 * picks the first screen. Build loads every picture, font, text and button, and must succeed
 * before UpdateAndDraw does anything. Release frees all of it again, before each build, on
 * destruction and when a game starts. Each frame UpdateAndDraw turns mouse edges into clicks, runs
 * the fade, hands the frame to the editor when that is the screen, and otherwise steps pack
 * pictures and the screen transition. Dispatch maps menu actions to screen switches, setting
 * changes or a game start; the start fades out, then StartOfGame hands control to the host.
 */
#include "frontend/front_end.h"

#include <algorithm>

#include "platform/ini_file.h"
#include "resources/string_table.h"
#include "widgets/menu_config.h"

namespace gemrake {

namespace {

// LoadHelpPages appends a page number and ".dds", so page 3 is read from helppage3.dds.
constexpr const char* kHelpPagePattern = "data\\menu\\surfaces\\helppage";
constexpr const char* kHelpLastPage = "data\\menu\\custom\\helplastpage.dds";
// The numbered help pages looked for.
constexpr int kNumberedHelpPages = 10;

// LoadTexts reads kTitleCount of these by index; each name is both a key of the string table's
// "Titles" section and the surfaces key of that title's position.
constexpr const char* kTitleNames[] = {
    "MainTitle",          "ContinueTitle",   "OptionsTitle",   "HighscoreTitle",
    "HelpTitle",          "ExitTitle",       "AditionalTitle", "LevelPreviewTitle1",
    "LevelPreviewTitle2", "ChangeNameTitle", "PackTitle",      "SelectDifTitle",
};

}  // namespace

// Nothing is loaded here, only references are taken and the opening screen chosen. A first run
// opens the first player name entry at once, with no transition.
FrontEnd::FrontEnd(const FrontEndServices& s)
    : renderer_(s.renderer),
      input_(s.input),
      sounds_(s.sounds),
      profiles_(s.profiles),
      levels_(s.profiles.packs),
      clock_(s.clock),
      host_(s.host),
      controlsIni_(s.controlsIni),
      ctx_(s.renderer.Context()),
      menu_{s.renderer, s.sounds, s.looks},
      cursor_(s.renderer),
      background_(s.renderer),
      players_(s.profiles, buttons_, fonts_, s.sounds, s.renderer.Context().random),
      highScores_(s.profiles, fonts_, s.host),
      preview_(s.profiles.packs, &s.renderer),
      editor_(std::make_unique<EditorScreen>(s.renderer, s.renderer.Context(), s.profiles.packs,
                                             s.userPacks)),
      startEditing_(s.startEditing) {
    transition_.previous = ScreenTransition::kNone;
    if (profiles_.firstRun) {
        players_.BeginFirstName();
        transition_.current = int(MenuScreen::FirstPlayerName);
    } else {
        transition_.current = int(MenuScreen::MainMenu);
    }
}

FrontEnd::~FrontEnd() {
    // Frees everything Build loaded, the editor's resources included.
    Release();
}

bool FrontEnd::Build(uint32_t seed) {
    // Build releases first, so it can run again on a built front end without holding two sets of
    // resources.
    Release();
    const InstallFolder& install = renderer_.Archive().Install();
    const std::filesystem::path surfaces = install.Resolve(kMenuSurfacesIni);
    const std::filesystem::path buttonsIni = install.Resolve(kMenuButtonsIni);

    transition_.previous = ScreenTransition::kNone;
    // Controller bindings are read again on each build, and the pad latch, auto-repeat and
    // previous pad state are cleared so no press from before counts.
    joy_ = ActionBinding::ReadForPlay(controlsIni_);
    padLatch_ = repeatRunning_ = false;
    padBefore_.Clear();
    ctx_.random.Seed(seed);

    transition_.Load(PanelSpeeds::Read(surfaces));
    fonts_.Load(renderer_);
    cursor_.Load();
    LoadPanels(surfaces);
    host_.ShowLoadingStage(6);
    // A failed pack load returns with built_ still false, so UpdateAndDraw draws nothing.
    if (!packs_.Load(renderer_, buttonsIni, ctx_.random)) {
        return false;
    }
    logo_ = SurfacePanel(renderer_, surfaces, "Logo", "logo.dds");
    really_ = SurfacePanel(renderer_, surfaces, "Really", "really.dds");
    LoadHelpPages(surfaces);

    options_.Load(renderer_, surfaces, profiles_.effectsVolume, profiles_.musicVolume,
                  host_.Depth(), host_.VSync());
    Point lev = ReadPosition(surfaces, "LevPos");
    notAvailable_ = std::make_unique<MenuPanel>(renderer_, lev.x - 56, lev.y + 80,
                                                "data\\menu\\surfaces\\na.dds", false);
    const std::filesystem::path strings = install.Resolve(kMenuStringTable);
    highScores_.Load(renderer_, surfaces, strings);
    controls_.Load(renderer_, surfaces, buttonsIni, strings, controlsIni_, fonts_.playerName);
    buttons_.Create(menu_);
    host_.ShowLoadingStage(7);
    LoadTexts(surfaces);

    players_.Load(renderer_, surfaces, playerLabel_,
                  GetString("MenuTexts", "NoRoom", u"", 100, install.Resolve(kMenuStringTable)));
    host_.SetMusicVolume(profiles_.musicVolume);
    // The first build starts at full brightness on pack 0, and clamps the level into that pack:
    // level 12 in a 10-level pack becomes 9, and an empty pack gives -1, raised to 0. Later builds
    // start dark and fade in.
    if (firstBuild_) {
        fadeLevel_ = 100.0;
        levels_.currentPack = 0;
        levels_.currentLevel = std::min(levels_.currentLevel, levels_.LevelCount(0) - 1);
        levels_.currentLevel = std::max(levels_.currentLevel, 0);
    } else {
        fadeLevel_ = 0.0;
    }
    preview_.Load();
    firstBuild_ = false;

    Point play = buttons_[ButtonId::MainPlay].Centre();
    cursor_.x = play.x;
    cursor_.y = play.y;
    focus_.reset();
    // Menu music does not start while a display mode change is pending.
    if (!host_.ModeChangePending()) {
        host_.StartMenuMusic();
    }
    background_.Load(0, BackgroundSet::kMenuSet);
    editor_->Load(fonts_.text);
    // The first start's name comes first (ConfirmFirstName opens the editor then).
    if (startEditing_ && Current() != MenuScreen::FirstPlayerName) {
        // The reset makes a start with a pack to edit open the editor once only.
        OpenEditor(&*startEditing_);
        startEditing_.reset();
    }
    // Run after every button and the editor exist, since the button states depend on the current
    // screen and the packs.
    RefreshButtons();
    host_.ShowLoadingStage(8);
    // Input and built_ come last, once everything above has loaded.
    inputEnabled_ = true;
    built_ = true;
    renderer_.Log().Write("Menus built on %s\n", ScreenName(Current()));
    return true;
}

void FrontEnd::LoadPanels(const std::filesystem::path& surfaces) {
    // The four plates are all placed at (400, 300); only the preview plate reads its place from
    // the surfaces file.
    auto plate = [&](const char* file) {
        return std::make_unique<MenuPanel>(renderer_, 400.0, 300.0,
                                           std::string("data\\menu\\surfaces\\") + file, true);
    };
    panelSmall_ = plate("panel_small.dds");
    panelMedium_ = plate("panel_medium.dds");
    panelBig_ = plate("panel_big.dds");
    panelPack_ = plate("panel_pack.dds");
    previewPlate_ =
        SurfacePanel(renderer_, surfaces, "PanelLevelPreview", "panel_level_preview.dds");
}

// The numbered pages that exist, in order, then the last page, which is always there
// (when its picture is missing it shows nothing). Every numbered page found is kept.
void FrontEnd::LoadHelpPages(const std::filesystem::path& surfaces) {
    Point at = ReadPosition(surfaces, "HelpPage");
    ResourceArchive& archive = renderer_.Archive();
    helpPages_.clear();
    for (int n = 0; n < kNumberedHelpPages; ++n) {
        std::string file = kHelpPagePattern + std::to_string(n) + ".dds";
        if (archive.Exists(file)) {
            helpPages_.push_back(std::make_unique<MenuPanel>(renderer_, at.x, at.y, file, false));
        }
    }
    helpPages_.push_back(std::make_unique<MenuPanel>(renderer_, at.x, at.y, kHelpLastPage, false));
    // The last page always exists, so the range is never empty, and a page index kept from an
    // earlier build stays valid when fewer pages are found now.
    helpPage_ = std::clamp(helpPage_, 0, int(helpPages_.size()) - 1);
}

void FrontEnd::LoadTexts(const std::filesystem::path& surfaces) {
    const std::filesystem::path strings = renderer_.Archive().Install().Resolve(kMenuStringTable);
    auto text = [&](const char* section, const char* key) {
        // Every text missing from the string table falls back to u"PLAY".
        return GetString(section, key, u"PLAY", 100, strings);
    };
    for (int i = 0; i < kTitleCount; ++i) {
        titles_[size_t(i)] = {text("Titles", kTitleNames[i]),
                              ReadPosition(surfaces, kTitleNames[i])};
    }
    levelLabel_ = text("MenuTexts", "Level");
    playerLabel_ = text("PlayerName", "Player");
    numLevelLabel_ = text("ContinuePanel", "NumLevel");
    scoreLabel_ = text("ContinuePanel", "Score");
    livesLabel_ = text("ContinuePanel", "Lives");
    levelNumPos_ = ReadPosition(surfaces, "LevelNumPos");
    numLevelPos_ = ReadPosition(surfaces, "NumLevel");
    scorePos_ = ReadPosition(surfaces, "Score");
    livesPos_ = ReadPosition(surfaces, "Lives");
    packPicturePos_ = ReadPosition(surfaces, "PackPicture");
    playerPos_ = ReadPosition(surfaces, "Player");
    line_.reserve(2 * PlayerProfile::kNameUnits + 100);
}

// The buttons as the state wants them after a build.
void FrontEnd::RefreshButtons() {
    players_.RefreshButtons();
    bool firstName = Current() == MenuScreen::FirstPlayerName;
    // Under the first name entry the cancel button is off and the player change button takes no
    // input.
    buttons_[ButtonId::NewPlayerCancel].enabled = !firstName;
    buttons_[ButtonId::ChangePlayer].interactive = !firstName;
    // The main menu shows under the first start's name entry but takes no input there.
    buttons_.SetInteractive({ButtonId::MainPlay, ButtonId::MainHighscore, ButtonId::MainOptions,
                             ButtonId::MainHelp, ButtonId::MainExit, ButtonId::MainEditor},
                            !firstName);
    UpdatePackAndLevelButtons();
    bool board = ScoreBoardAddress().has_value();
    // The score board button is on only when an address is configured.
    buttons_[ButtonId::ScoreBoard].enabled = board;
    if (!board) {
        renderer_.Log().Write("No score board address: its button is off\n");
    }
}

void FrontEnd::Release() {
    // built_ goes false first, so UpdateAndDraw stops before reaching anything released below.
    built_ = false;
    editor_->Release();
    packs_.Release();
    players_.Release();
    options_.Release();
    controls_.Release();
    preview_.Release();
    helpPages_.clear();
    for (auto* p : {&panelSmall_, &panelMedium_, &panelBig_, &panelPack_, &previewPlate_, &logo_,
                    &really_, &notAvailable_}) {
        p->reset();
    }
    buttons_.Release();
    fonts_.Release(renderer_);
    renderer_.ReleaseAnimationStrip(cursor_.strip);
    background_.Clear();
}

void FrontEnd::UpdateAndDraw() {
    if (!built_) {
        return;
    }
    const double d = ctx_.InterfaceStep;
    // Clicks are handled before drags and focus, so this frame's press and release are seen first.
    MenuCursor::ButtonEdges edges = cursor_.Update(input_);
    if (edges.down) {
        MouseDown(false);
    }
    if (edges.up) {
        MouseUp();
    }
    if (Current() == MenuScreen::PlayerSelect) {
        players_.Drag(cursor_.y);
    } else if (Current() == MenuScreen::Options && options_.Drag(cursor_.x)) {
        // Only the knob in hand changes its volume: the other keeps its exact value.
        ApplyVolumes(options_.EffectsHeld() ? options_.EffectsValue() : profiles_.effectsVolume,
                     options_.MusicHeld() ? options_.MusicValue() : profiles_.musicVolume);
    }
    RefreshFocus();

    // Fades in while no game is starting, capped at exactly 100.
    if (fadeLevel_ < 100.0 && !startingGame_) {
        renderer_.SetBrightness(fadeLevel_);
        fadeLevel_ += kFadeSpeed * d;
        if (fadeLevel_ > 100.0) {
            renderer_.SetBrightness(100.0);
            fadeLevel_ = 100.0;
        }
    }
    // Fades out toward a game; at zero StartOfGame releases the menus, so the frame returns
    // without drawing.
    if (startingGame_) {
        renderer_.SetBrightness(fadeLevel_);
        fadeLevel_ -= kFadeSpeed * d;
        if (fadeLevel_ <= 0.0) {
            StartOfGame();
            return;
        }
    }

    // The editor draws itself and the cursor; controller polling, the background and the
    // transition are skipped.
    if (Current() == MenuScreen::Editor) {
        EditorFrame();
        return;
    }
    PollController();

    background_.Draw(0.0, 0.0, d);
    // Pack pictures keep moving while the pack screen is current or still zooming out. Hovering
    // the current pack leaves hoveredPack_ at -1.
    if (Current() == MenuScreen::PackSelect || Previous() == MenuScreen::PackSelect) {
        hoveredPack_ = -1;
        std::array<bool, PackSelection::kPictures> open = OpenPacks();
        int hit = packs_.PackAt(cursor_.x, cursor_.y, open);
        if (hit != levels_.currentPack) {
            hoveredPack_ = hit;
        }
        packs_.Step(levels_.currentPack, hoveredPack_, open, d, ctx_.random);
    }
    // Each screen still visible in the transition is drawn with its own scale and alpha; the
    // cursor is drawn last, on top.
    transition_.Step(d, [this](int screen, double scale, double alpha) {
        DrawScreen(MenuScreen(screen), scale, alpha);
    });
    cursor_.Draw();
}

void FrontEnd::UnlockAll() {
    profiles_.UnlockAll();
    // Buttons are refreshed because packs and levels have just been unlocked.
    UpdatePackAndLevelButtons();
}

void FrontEnd::GameSaved(bool canContinue) {
    // A game that can go on returns to the main menu; otherwise the high scores open with a name
    // entry still to make.
    transition_.current = int(canContinue ? MenuScreen::MainMenu : MenuScreen::HighScores);
    highScoreDone_ = canContinue;
}

void FrontEnd::SwitchTo(MenuScreen screen) {
    transition_.SwitchTo(int(screen));
    PlaySwitchSound(sounds_, ctx_.random);
    renderer_.Log().Write("Menu screen: %s\n", ScreenName(screen));
}

// The highlight goes to the button; the cursor follows it when the keyboard or the
// controller moved it last.
void FrontEnd::PlaceCursor(ButtonId id) {
    // Does nothing before the buttons exist, since there is no centre to focus yet.
    if (!buttons_.Created()) {
        return;
    }
    focus_ = FocusSpot::Of(id, buttons_[id].Centre());
    if (cursor_.keyboardMode) {
        cursor_.PlaceOn(buttons_[id]);
    }
}

bool FrontEnd::HasSavedGame() const {
    return profiles_.Current().HasSavedGame();
}

std::array<bool, PackSelection::kPictures> FrontEnd::OpenPacks() const {
    // The first pack is always open; the other two follow the profile.
    return {true, profiles_.IsPackAvailable(1), profiles_.IsPackAvailable(2)};
}

void FrontEnd::Dispatch(MenuAction action) {
    // Ignored while a game is fading in, and the player screens get the first chance at each
    // action.
    if (startingGame_) {
        return;
    }
    if (players_.Dispatch(action)) {
        return;
    }
    switch (action) {
        case MenuAction::Play:
            if (HasSavedGame()) {
                const PlayerProfile& p = profiles_.Current();
                renderer_.Log().Write("Saved game shown: level %d, score %d, lives %d\n",
                                      p.savedLevel + 1, int(p.savedScore), int(p.savedLives));
                SwitchTo(MenuScreen::ContinueChoice);
                PlaceCursor(ButtonId::Continue);
            } else {
                GoToPacks();
            }
            break;
        case MenuAction::NewGame:
        case MenuAction::ShowPacks:
            GoToPacks();
            break;
        case MenuAction::ContinueGame:
        case MenuAction::StartGame:
            // LevelCanStart decides whether to start; continueSaved_ tells StartOfGame to resume
            // the saved game.
            if (!LevelCanStart(action == MenuAction::ContinueGame)) {
                break;
            }
            if (action == MenuAction::ContinueGame) {
                continueSaved_ = true;
            }
            // Input stops and the fade-out starts from full brightness; StartOfGame runs when it
            // reaches zero.
            inputEnabled_ = false;
            startingGame_ = true;
            fadeLevel_ = 100.0;
            highScoreDone_ = false;
            sounds_.Play(SoundId::MenuClickButton);
            break;
        case MenuAction::ShowLevels:
            ShowLevels();
            break;
        case MenuAction::ShowHighScores:
            SwitchTo(MenuScreen::HighScores);
            PlaceCursor(ButtonId::HighscoreOk);
            break;
        case MenuAction::ShowOptions:
            // The volumes themselves: a knob's place cannot give every value back.
            savedMusic_ = profiles_.musicVolume;
            savedSound_ = profiles_.effectsVolume;
            SwitchTo(MenuScreen::Options);
            PlaceCursor(ButtonId::OptionOk);
            break;
        case MenuAction::ShowHelp:
            SwitchTo(MenuScreen::Help);
            PlaceCursor(ButtonId::HelpOk);
            break;
        case MenuAction::AskExit:
            SwitchTo(MenuScreen::ExitConfirm);
            PlaceCursor(ButtonId::ExitNo);
            break;
        case MenuAction::ShowPlayers:
            SwitchTo(MenuScreen::PlayerSelect);
            break;
        case MenuAction::ShowEditor:
            OpenEditor(nullptr);
            break;
        case MenuAction::ApplyOptions:
            ApplyDisplayChoice();
            // The volumes are kept at once, not only with the next save of the game.
            profiles_.Save();
            PlaceCursor(ButtonId::MainPlay);
            SwitchTo(MenuScreen::MainMenu);
            break;
        case MenuAction::CancelOptions:
            // The display choices go back to what the host uses now, and the saved volumes are
            // restored to the knobs and to the live sound alike.
            options_.chosenDepth = host_.Depth();
            options_.chosenVSync = host_.VSync();
            options_.SetValues(savedSound_, savedMusic_);
            ApplyVolumes(savedSound_, savedMusic_);
            PlaceCursor(ButtonId::MainPlay);
            SwitchTo(MenuScreen::MainMenu);
            break;
        case MenuAction::ToggleDepth:
            // Any depth other than 32 becomes 32, so 24 turns into 32.
            options_.chosenDepth = options_.chosenDepth == 32 ? 16 : 32;
            sounds_.Play(SoundId::MenuClickButton);
            break;
        case MenuAction::OpenLocalScores:
            OpenLocalScores();
            break;
        case MenuAction::OpenScoreBoard:
            OpenScoreBoard();
            break;
        case MenuAction::PlayersOk:
            PlaceCursor(ButtonId::MainPlay);
            SwitchTo(MenuScreen::MainMenu);
            break;
        case MenuAction::BackToMain:
            // Help goes back to its first page, and leaving high scores with the name entry
            // unfinished enters it.
            helpPage_ = 0;
            buttons_[ButtonId::HelpPrevious].enabled = false;
            buttons_[ButtonId::HelpNext].enabled = true;
            if (!highScoreDone_ && Current() == MenuScreen::HighScores) {
                HighScoreEntry(NameEntry::kEnter);
            }
            PlaceCursor(ButtonId::MainPlay);
            SwitchTo(MenuScreen::MainMenu);
            break;
        case MenuAction::Quit:
            sounds_.Play(SoundId::MenuClickButton);
            host_.Quit();
            break;
        case MenuAction::HelpPrevious: {
            int before = helpPage_;
            --helpPage_;
            // Pages 0 and 1 both land on 0 and disable Previous; page 3 goes to 2 with both
            // buttons on.
            if (before <= 1) {
                helpPage_ = 0;
                buttons_[ButtonId::HelpPrevious].enabled = false;
            }
            buttons_[ButtonId::HelpNext].enabled = true;
            sounds_.Play(SoundId::MenuClickArrow);
            break;
        }
        case MenuAction::HelpNext:
            ++helpPage_;
            // With 4 pages, page 2 goes to 3, the last, and Next is disabled.
            if (helpPage_ >= HelpPageCount() - 1) {
                helpPage_ = HelpPageCount() - 1;
                buttons_[ButtonId::HelpNext].enabled = false;
            }
            buttons_[ButtonId::HelpPrevious].enabled = true;
            sounds_.Play(SoundId::MenuClickArrow);
            break;
        case MenuAction::PackPrevious:
            SelectPack(levels_.currentPack - 1);
            break;
        case MenuAction::PackNext:
            SelectPack(levels_.currentPack + 1);
            break;
        case MenuAction::PackCancel:
            // With a saved game this leads back to the continue choice, otherwise to the main
            // menu.
            Dispatch(HasSavedGame() ? MenuAction::Play : MenuAction::BackToMain);
            break;
        case MenuAction::SelectPack1:
        case MenuAction::SelectPack2:
        case MenuAction::SelectPack3: {
            // The three actions must be consecutive, so SelectPack2 gives pack 1.
            int pack = int(action) - int(MenuAction::SelectPack1);
            packs_.RestartSparkles(pack, ctx_.random);
            SelectPack(pack);
            break;
        }
        case MenuAction::LevelNext:
            // StepLevel's flag is true only for the previous level.
            StepLevel(false);
            break;
        case MenuAction::LevelPrevious:
            StepLevel(true);
            break;
        case MenuAction::ShowControls:
            SwitchTo(MenuScreen::Controls);
            PlaceCursor(ButtonId::AdvancedOptionOk);
            break;
        case MenuAction::AcceptControls:
        case MenuAction::CancelControls:
            sounds_.Play(SoundId::MenuClickButton);
            if (action == MenuAction::AcceptControls) {
                controls_.WriteBindings();
                // The controller's buttons in the menus follow the new bindings too.
                joy_ = ActionBinding::ReadForPlay(controlsIni_);
                renderer_.Log().Write("Controls written\n");
            } else {
                controls_.ReadBindings();
            }
            SwitchTo(MenuScreen::Options);
            PlaceCursor(action == MenuAction::AcceptControls ? ButtonId::OptionOk
                                                             : ButtonId::OptionCancel);
            break;
        case MenuAction::ResetControls:
            sounds_.Play(SoundId::MenuClickButton);
            controls_.ResetBindings();
            break;
        default:
            break;
    }
}

void FrontEnd::ConfirmFirstName() {
    if (!players_.ConfirmFirstName()) {
        return;
    }
    // Turns back on what RefreshButtons turned off under the first name entry.
    buttons_[ButtonId::NewPlayerCancel].enabled = true;
    buttons_[ButtonId::ChangePlayer].interactive = true;
    buttons_.SetInteractive({ButtonId::MainPlay, ButtonId::MainHighscore, ButtonId::MainOptions,
                             ButtonId::MainHelp, ButtonId::MainExit, ButtonId::MainEditor},
                            true);
    PlaySwitchSound(sounds_, ctx_.random);
    // Straight to the main menu, which was showing under the name entry.
    transition_.current = int(MenuScreen::MainMenu);
    renderer_.Log().Write("Menu screen: %s\n", ScreenName(MenuScreen::MainMenu));
    profiles_.firstRun = false;
    // The profile just added is taken to be the last one; saving at once keeps the name.
    profiles_.current = int(profiles_.profiles.size()) - 1;
    profiles_.Save();
    if (startEditing_) {
        // A pending editor start waits for the first name and opens now.
        OpenEditor(&*startEditing_);
        startEditing_.reset();
    }
}

void FrontEnd::StartOfGame() {
    startingGame_ = false;
    fadeLevel_ = 0.0;
    // The menus are set to come back on the high scores with an entry pending, unless GameSaved
    // chooses otherwise.
    transition_.current = int(MenuScreen::HighScores);
    highScoreDone_ = false;
    profiles_.Current().lastPack = uint16_t(levels_.currentPack);
    host_.StopMusic();
    Release();
    renderer_.SetBrightness(100.0);
    // The flag is cleared before the host starts the game, so a later start does not resume again.
    bool continueSaved = continueSaved_;
    continueSaved_ = false;
    renderer_.Log().Write(continueSaved ? "Menus: the saved game continues\n"
                                        : "Menus: a game starts\n");
    host_.StartGame(continueSaved);
}

}  // namespace gemrake
