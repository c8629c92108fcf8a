/*
 * Runs the in-game interface over the play view: the status bar, the pause, help, level-complete
 * and game-over panels, the map button with its scrolling map view, and the pointer. Each logic
 * step Update reads input first, then lets the end panels, pause panel, help panel and map react
 * in that order, passing requests through flags on the interface and on the session: FreezeGame in
 * the game context, viewFade/viewFadeTarget, restart and leave-to-menu flags. Load must succeed
 * before Draw shows anything, LevelReset clears the per-level state, and Release, also run by the
 * destructor, gives the resources back.
 */
#include "world/game_interface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ini_file.h"
#include "platform/keycodes.h"
#include "resources/string_table.h"
#include "widgets/menu_config.h"

namespace gemrake {

namespace {

constexpr const char* kSoundLevelCompleted = "data\\sounds\\game\\levelcompleted.ogg";
constexpr const char* kSoundGameOver[2] = {"data\\sounds\\game\\gameover.ogg",
                                           "data\\sounds\\game\\gameover2.ogg"};
constexpr const char* kSoundEsc = "data\\sounds\\game\\esc.ogg";
constexpr const char* kSoundClick = "data\\sounds\\menu\\clickbutton.ogg";
constexpr const char* kItemIni = "Data\\Config\\Item.ini";

// Panels are drawn centred here; their buttons keep their own positions.
constexpr double kPanelX = 400.0;
constexpr double kPanelY = 268.0;
constexpr Point kHelpCursor{400, 450};

constexpr const char* kEndButtonNames[GameInterface::kEndButtons] = {"GameReplay",
                                                                     "GameSaveReplay"};
constexpr const char* kPauseButtonNames[GameInterface::kPauseButtons] = {
    "GameContinue", "GameRestart", "GameHelp", "GameShowMe", "GameMainMenu"};

struct ItemPicture {
    int code;
    const char* prefix;
    const char* strip;
};
// Entry i belongs to items_[i]: the constructor copies its code, Load loads its strip and
// animation, and DrawStatusPanel matches the code with the carried item.
constexpr ItemPicture kItemPictures[4] = {
    {CellCode::ItemTrap, "Trap", "Data\\Game\\Items\\Trap.dds"},
    {CellCode::ItemHammer, "Hammer", "Data\\Game\\Items\\hammer.dds"},
    {CellCode::ItemBomb, "Bomb", "Data\\Game\\Items\\Bomb.dds"},
    {CellCode::ItemFakeHero, "FakeHero", "Data\\Game\\Items\\FakeHero.dds"},
};

Argb WhiteAlpha(double alpha) {
    // The clamped alpha is truncated into the top byte with white below: 127.9 gives 0x7FFFFFFF.
    return Argb((uint32_t(std::clamp(alpha, 0.0, 255.0)) << 24) | 0xFFFFFFu);
}

// Moves `value` towards `target` by at most `step`.
double Approach(double value, double target, double step) {
    // Never passes the target: value 10, target 3, step 5 gives 5, then exactly 3, which lets
    // MapView and ViewFade test for arrival with ==.
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

InterfaceLayout InterfaceLayout::Read(const std::filesystem::path& ini, int world) {
    InterfaceLayout l;
    // World 0 reads section "STATUS_PANEL_1"; the map button keys below are shared by all worlds.
    std::string s = "STATUS_PANEL_" + std::to_string(world + 1);
    auto point = [&](const char* x, const char* y) {
        return Point{IniReadBoundedInt(ini, s, x, 0), IniReadBoundedInt(ini, s, y, 0)};
    };
    l.level = point("Level_Xpos", "Level_Ypos");
    l.gems = point("Gems_Xpos", "Gems_Ypos");
    l.score = point("Score_Xpos", "Score_Ypos");
    l.item = point("Item_Xpos", "Item_Ypos");
    l.lives = point("Lives_Xpos", "Lives_Ypos");
    l.mapButton = {IniReadBoundedInt(ini, "MAP_BUTTON", "Xpos", 0),
                   IniReadBoundedInt(ini, "MAP_BUTTON", "Ypos", 0)};
    l.mapSize = {IniReadBoundedInt(ini, "MAP_BUTTON", "SizeX", 0),
                 IniReadBoundedInt(ini, "MAP_BUTTON", "SizeY", 0)};
    l.mapMinBound = IniReadBoundedInt(ini, "MAP_BUTTON", "MapMinBound", 0);
    return l;
}

GameInterface::GameInterface(GameSession& session, SpriteRenderer& renderer, InputDevices& input,
                             const ActionBinding& binding, ButtonLooksSource& looks,
                             AudioSystem* audio)
    : session_(session),
      renderer_(renderer),
      input_(input),
      binding_(binding),
      audio_(audio),
      menuSounds_(session.Sounds()),
      menu_{renderer, menuSounds_, looks} {
    // Codes are set here, before any Load, so the carried item can be matched with its picture.
    for (size_t i = 0; i < items_.size(); ++i) {
        items_[i].code = kItemPictures[i].code;
    }
}

GameInterface::~GameInterface() {
    Release();
}

int GameInterface::Load() {
    // Releasing first lets Load run again without holding the old resources twice.
    Release();
    const InstallFolder& install = renderer_.Archive().Install();
    // Clamped so panels[world] below is always a valid index.
    int world = std::clamp(session_.worldIndex, 0, 2);
    layout = InterfaceLayout::Read(install.Resolve(kLayoutFile), world);
    speeds = PanelSpeeds::Read(install.Resolve(kMenuSurfacesIni));
    pressAnyKey_ = GetString("Text", "PressAnyKey", u"PRESS", 100,
                             install.Resolve("data\\config\\gamestring.uini"));
    // Set before loading, so Release frees whatever did load even when some loads fail.
    loaded_ = true;

    const char* panels[3] = {"Data\\Game\\Interface\\StatusPanel.dds",
                             "Data\\Game\\Interface\\StatusPanel2.dds",
                             "Data\\Game\\Interface\\StatusPanel3.dds"};
    auto panel = [&](const char* file) {
        auto p = std::make_unique<MenuPanel>(renderer_, kPanelX, kPanelY, file, true);
        return p;
    };
    int failed = 0;
    // A negative result marks the whole Load failed; loading still goes on, so every resource is
    // attempted.
    auto check = [&](int result) {
        failed |= result < 0;
        return result >= 0;
    };
    check(renderer_.LoadTexture(statusPanel_, panels[world]));
    check(scoreFont_.LoadFont(renderer_, "Data\\Game\\Interface\\Font_Score.dds",
                              "data\\game\\interface\\score.ufpt"));
    check(numFont_.LoadFont(renderer_, "Data\\Game\\Interface\\Font_Num.dds",
                            "data\\game\\interface\\num.ufpt"));
    check(renderer_.LoadTexture(noItems_, "Data\\Game\\Interface\\NoItems.dds"));
    pausePicture_ = panel("Data\\Game\\Interface\\Panel_Esc.dds");
    helpPicture_ = panel("Data\\Game\\Interface\\Panel_Help.dds");
    levelCompletePicture_ = panel("Data\\Game\\Interface\\Panel_LC.dds");
    gameOverPicture_ = panel("Data\\Game\\Interface\\Panel_GO.dds");
    for (const auto* p :
         {&pausePicture_, &helpPicture_, &levelCompletePicture_, &gameOverPicture_}) {
        failed |= !(*p)->Loaded();
    }
    check(renderer_.LoadTexture(cursorPicture_, "Data\\Menu\\Cursor.dds"));
    check(renderer_.LoadAnimationStrip(mapCursorStrip_, "Data\\Game\\Interface\\map_cursor.dds"));
    check(renderer_.LoadAnimation(mapCursorAnim_, "MAP_CURSOR", "Anim", kLayoutFile));
    check(renderer_.LoadTexture(mapButton_, "Data\\Game\\Interface\\map_button.dds"));
    check(renderer_.LoadAnimationStrip(mapHoverStrip_,
                                       "Data\\Game\\Interface\\map_button_hover.dds"));
    check(renderer_.LoadAnimation(mapHoverAnim_, "MAP_BUTTON", "Anim", kLayoutFile));
    check(renderer_.LoadTexture(mapLight_, "Data\\Game\\Interface\\map_button_light_field.dds"));
    for (size_t i = 0; i < items_.size(); ++i) {
        check(renderer_.LoadAnimationStrip(items_[i].strip, kItemPictures[i].strip));
        check(renderer_.LoadAnimation(items_[i].animation, "ITEM", kItemPictures[i].prefix,
                                      kItemIni));
    }
    for (int i = 0; i < kPauseButtons; ++i) {
        pauseButtons_[size_t(i)] = std::make_unique<MenuButton>(menu_, kPauseButtonNames[i]);
        failed |= !pauseButtons_[size_t(i)]->Loaded();
    }
    helpOk_ = std::make_unique<MenuButton>(menu_, "GameHelpOk");
    failed |= !helpOk_->Loaded();
    for (int i = 0; i < kEndButtons; ++i) {
        endButtons_[size_t(i)] = std::make_unique<MenuButton>(menu_, kEndButtonNames[i]);
        failed |= !endButtons_[size_t(i)]->Loaded();
    }
    looks_ = menu_.looks.Acquire();
    // One result for everything: 0, or kGenericFailure when any single item failed.
    return failed ? kGenericFailure : 0;
}

void GameInterface::Release() {
    if (!loaded_) {
        return;
    }
    loaded_ = false;
    for (Texture* t : {&statusPanel_, &noItems_, &cursorPicture_, &mapButton_, &mapLight_}) {
        renderer_.ReleaseTexture(*t);
    }
    renderer_.ReleaseAnimationStrip(mapHoverStrip_);
    renderer_.ReleaseAnimationStrip(mapCursorStrip_);
    for (HeldItem& item : items_) {
        renderer_.ReleaseAnimationStrip(item.strip);
    }
    numFont_.Release(renderer_);
    scoreFont_.Release(renderer_);
    pausePicture_.reset();
    helpPicture_.reset();
    levelCompletePicture_.reset();
    gameOverPicture_.reset();
    for (auto& b : pauseButtons_) {
        b.reset();
    }
    helpOk_.reset();
    looks_.reset();
    // Clearing the text makes DrawDebugOverlay render each line again next time.
    for (DebugLine& line : debugLines_) {
        renderer_.ReleaseTexture(line.picture);
        line.text.clear();
    }
}

void GameInterface::LevelReset(GameSession& session) {
    PlayInterface::LevelReset(session);
    selection = 0;
    // Every panel, request and selection flag starts the level cleared.
    pauseOpen = helpOpen = helpRequested = quitRequested = pauseRequested_ = false;
    showMeRequested = showMeChosen_ = false;
    levelCompleteShown = gameOverShown = anyKeyArmed = false;
    replayRequested = saveReplayRequested = replaySaved = false;
    // -1 means no end button is chosen by keys or controller.
    endSelection = -1;
    for (auto& b : endButtons_) {
        if (b) {
            b->Reset();
        }
    }
    mapHover = mapShown = mapClosing = mapPressed_ = false;
    mapGlow = 0.0;
    blink = 255.0;
    blinkSpeed = -20.0;
    gemScale = 1.0;
    gemRefresh = false;
    // Taken from the session so the counter does not pop at the level's start.
    lastGems_ = session.gemsRemaining;
    for (PanelAnimation* p : {&pausePanel, &helpPanel, &levelCompletePanel, &gameOverPanel}) {
        p->Reset(speeds);
    }
    const PlayfieldBounds& b = session.bounds;
    // The map is offered only when the playfield exceeds the view by more than mapMinBound cells:
    // columns 0..30 with mapMinBound 2 give 1200 - 760 - 0 = 440 > 80.
    mapEnabled = (b.maxColumn * 40 - 760) - b.minColumn * 40 > layout.mapMinBound * 40 ||
                 (b.maxRow * 40 - 560) - b.minRow * 40 > layout.mapMinBound * 40;
    if (hints_) {
        hints_->LoadHints();
    }
    renderer_.Log().Write("Status panel: level %d, lives %d, score %d, gems %d\n",
                          session.globalLevelNumber + 1, session.lives, session.score,
                          session.gemsRemaining);
}

// ---------------------------------------------------------------------------- input

bool GameInterface::KeyPressed(int code) const {
    // True only on the step the key goes down; holding it reports nothing more.
    return now_.keys.Down(code) && !before_.keys.Down(code);
}

bool GameInterface::PadPressed(int button) const {
    return now_.pad.ButtonDown(button) && !before_.pad.ButtonDown(button);
}

bool GameInterface::EscapePressed() const {
    return KeyPressed(dik::kEscape) || PadPressed(binding_[ActionSlot::JoyESC]);
}

// Enter, or a controller dig button (they confirm in menus and panels too).
bool GameInterface::ConfirmPressed() const {
    return KeyPressed(dik::kReturn) || KeyPressed(dik::kNumpadEnter) ||
           PadPressed(binding_[ActionSlot::JoyDigLeft]) ||
           PadPressed(binding_[ActionSlot::JoyDigRight]);
}

int GameInterface::VerticalStep() const {
    // Down wins over Up when both are pressed on the same step.
    int step = KeyPressed(dik::kDown) ? 1 : KeyPressed(dik::kUp) ? -1 : 0;
    // A negative threshold turns the stick off; otherwise crossing a threshold on this step counts
    // once, e.g. with joyPlusY 500, y going from 300 to 600 gives 1, and a stick step replaces the
    // keyboard's.
    if (now_.hasPad && binding_.joyPlusY >= 0 && binding_.joyMinusY >= 0) {
        const bool down = now_.pad.y > binding_.joyPlusY, up = now_.pad.y < -binding_.joyMinusY;
        const bool wasDown = before_.pad.y > binding_.joyPlusY;
        const bool wasUp = before_.pad.y < -binding_.joyMinusY;
        step = down && !wasDown ? 1 : up && !wasUp ? -1 : step;
    }
    return step;
}

// Escape belongs to the pause panel: it closes no level-complete or game-over panel.
bool GameInterface::AnyPress(bool withEscape) const {
    // All 256 key codes, every controller button and eight mouse buttons are checked; MapView
    // passes true so Escape also closes the map.
    for (int k = 0; k < 256; ++k) {
        if ((withEscape || k != dik::kEscape) && KeyPressed(k)) {
            return true;
        }
    }
    for (int b = 0; b < ControllerState::kButtonCount; ++b) {
        if ((withEscape || b != binding_[ActionSlot::JoyESC]) && PadPressed(b)) {
            return true;
        }
    }
    for (int b = 0; b < 8; ++b) {
        if (cursor.Pressed(b)) {
            return true;
        }
    }
    return false;
}

bool GameInterface::AnyRelease() const {
    // Unlike AnyPress, Escape is always left out here.
    for (int k = 0; k < 256; ++k) {
        if (k != dik::kEscape && !now_.keys.Down(k) && before_.keys.Down(k)) {
            return true;
        }
    }
    for (int b = 0; b < ControllerState::kButtonCount; ++b) {
        if (b != binding_[ActionSlot::JoyESC] && !now_.pad.ButtonDown(b) &&
            before_.pad.ButtonDown(b)) {
            return true;
        }
    }
    for (int b = 0; b < 8; ++b) {
        if (cursor.Released(b)) {
            return true;
        }
    }
    return false;
}

void GameInterface::ReadInput(GameSession& session) {
    // The previous state is saved before reading, so every press and release test compares this
    // step with the one before; ReadInput must run exactly once per Update, before those tests.
    before_ = now_;
    input_.ReadKeyboard(now_.keys);
    now_.hasPad = input_.ReadController(now_.pad);
    // Without a mouse the cursor is updated from a default MouseState.
    MouseState mouse;
    if (input_.HasMouse()) {
        input_.ReadMouse(mouse);
    }
    cursor.Update(mouse);
    // The pointer shows from the mouse's first move; a direction key hides it again.
    if (cursor.Moved()) {
        session.hero.pointerVisible = true;
    }
}

// ---------------------------------------------------------------------------- update

void GameInterface::Update(GameSession& session) {
    GameContext& ctx = session.Context();
    ReadInput(session);
    // End panels go first so the pause and help code sees levelCompleteShown and gameOverShown
    // from this same step.
    EndPanels(session);
    PausePanel(session);
    HelpPanel();
    // MapButton reports whether it opened the map now, so the press that opened it is not taken by
    // MapView as a press that closes it.
    MapView(session, MapButton(session));
    // A drop in the gem count, or the session's own request, makes the counter pop; the session
    // flag is consumed here.
    if (session.gemsRemaining < lastGems_ || session.gemRefresh) {
        gemRefresh = true;
        session.gemRefresh = false;
    }
    lastGems_ = session.gemsRemaining;
    ViewFade(session);
    if (hints_) {
        // Hints are held while any panel is up or the hero is dead.
        hints_->Update(pauseOpen || helpOpen || levelCompleteShown || gameOverShown ||
                       session.hero.dead);
    }
    const double d = ctx.InterfaceStep;
    for (PanelAnimation* p : {&pausePanel, &helpPanel, &levelCompletePanel, &gameOverPanel}) {
        p->Step(d, speeds);
    }
}

void GameInterface::EndPanels(GameSession& session) {
    // The two end panels exclude each other: whichever comes first is the only one shown.
    if (session.levelComplete && !levelCompleteShown && !gameOverShown) {
        levelCompleteShown = true;
        session.levelCompletePanelUp = true;
        levelCompletePanel.Show(speeds);
        anyKeyArmed = false;
        renderer_.Log().Write("Level complete panel shown (score %d)\n", session.score);
        session.Sounds().Play(kSoundLevelCompleted);
    }
    if (session.gameOver && !gameOverShown && !levelCompleteShown) {
        gameOverShown = true;
        gameOverPanel.Show(speeds);
        anyKeyArmed = false;
        renderer_.Log().Write("Game over panel shown (score %d)\n", session.score);
        // One of the two game-over sounds at random.
        session.Sounds().Play(kSoundGameOver[session.Context().random.Next() % 2]);
    }
    PanelAnimation* panel = levelCompleteShown ? &levelCompletePanel
                            : gameOverShown    ? &gameOverPanel
                                               : nullptr;
    if (!panel) {
        return;
    }
    // Closing takes a press followed by a release; EndButtons gets the input first and, when it
    // uses it, the press does not count toward closing.
    if (panel->Shown()) {
        if (EndButtons(session)) {
            return;
        }
        // A key already held when the panel came up does not close it: the press must
        // come after.
        if (AnyPress()) {
            anyKeyArmed = true;
        } else if (anyKeyArmed && AnyRelease()) {
            panel->Hide(speeds);
            renderer_.Log().Write("%s panel closed\n",
                                  levelCompleteShown ? "Level complete" : "Game over");
        }
        return;
    }
    if (!panel->Gone()) {
        return;
    }
    // After the panel has animated away the view fades out, and only a fully faded view moves on.
    session.viewFadeTarget = 0;
    if (session.viewFade != 0) {
        return;
    }
    // Each outcome is set once: the level is marked done, or the game leaves to the menu.
    if (levelCompleteShown && !session.levelCompleteDone) {
        session.levelCompleteDone = true;
        session.levelCompletePanelUp = false;
    } else if (gameOverShown && !session.leaveToMenu) {
        session.Sounds().Stop(kSoundEsc);
        session.menusNeedReload = true;
        session.leaveToMenu = true;
    }
}

bool GameInterface::EndButtons(GameSession& session) {
    for (auto& b : endButtons_) {
        if (b) {
            // All end buttons are off without a replay; Save Replay also goes off once the replay
            // was saved.
            b->enabled = replayAvailable && !(b == endButtons_[kSaveReplay] && replaySaved);
        }
    }
    if (!replayAvailable) {
        return false;
    }
    // Down and Up step through the buttons (Up from the first leaves them): these keys,
    // and Enter on a chosen button, do not close the panel.
    const int step = VerticalStep();
    if (step != 0) {
        // Clamped to -1..kEndButtons-1: from -1, Down selects button 0 and moves the cursor onto
        // it; Up from 0 returns to -1 and leaves the cursor where it is.
        endSelection = std::clamp(endSelection + step, -1, kEndButtons - 1);
        if (endSelection >= 0) {
            Point c = endButtons_[size_t(endSelection)]->Centre();
            cursor.x = c.x;
            cursor.y = c.y;
        }
        anyKeyArmed = false;
        return true;
    }
    int chosen = -1;
    for (int i = 0; i < kEndButtons; ++i) {
        MenuButton* b = endButtons_[size_t(i)].get();
        bool inside = b && b->enabled && b->HitTest(cursor.x, cursor.y);
        // A press on an enabled button is used up here so it cannot arm the any-key close.
        if (cursor.Pressed(0) && inside) {
            b->Press(cursor.x, cursor.y);
            anyKeyArmed = false;
            return true;
        }
        // A mouse release counts when the button's Release accepts it; Enter or a dig button
        // counts only for the key-selected button that is also under the cursor.
        if ((cursor.Released(0) && b && b->Release(cursor.x, cursor.y)) ||
            (endSelection == i && inside && ConfirmPressed())) {
            chosen = i;
        }
    }
    if (chosen < 0) {
        return false;
    }
    // Only a flag is set; whoever reads replayRequested or saveReplayRequested acts on it.
    session.Sounds().Play(kSoundClick);
    (chosen == kReplay ? replayRequested : saveReplayRequested) = true;
    renderer_.Log().Write("%s asked for on the %s panel\n", kEndButtonNames[chosen],
                          levelCompleteShown ? "level complete" : "game over");
    anyKeyArmed = false;
    return true;
}

void GameInterface::OpenPause() {
    GameContext& ctx = session_.Context();
    selection = 0;
    pauseOpen = true;
    // Holds the world until the pause panel has gone, through Unfreeze or PausePanel.
    ctx.FreezeGame = 1;
    for (auto& b : pauseButtons_) {
        if (b) {
            b->Reset();
        }
    }
    if (pauseButtons_[kShowMe]) {
        // Show Me can only be chosen when showMeAvailable was set before the panel opened.
        pauseButtons_[kShowMe]->enabled = showMeAvailable;
    }
    if (pauseButtons_[kContinue]) {
        // The cursor starts on Continue, so Enter right away continues.
        Point c = pauseButtons_[kContinue]->Centre();
        cursor.x = c.x;
        cursor.y = c.y;
    }
    pausePanel.Show(speeds);
    renderer_.Log().Write("Pause panel opened (lives %d, score %d, game time %.2f)\n",
                          session_.lives, session_.score, session_.gameTime);
    if (audio_) {
        audio_->PauseAllEffects();
    }
    session_.Sounds().Play(kSoundEsc);
}

void GameInterface::Unfreeze() {
    // Clears the freeze and lets paused sound effects go on.
    session_.Context().FreezeGame = 0;
    if (audio_) {
        audio_->ResumeAllEffects();
    }
}

void GameInterface::ClosePause(const char* why) {
    pausePanel.Hide(speeds);
    renderer_.Log().Write("Pause panel closed by %s (lives %d, score %d, game time %.2f)\n", why,
                          session_.lives, session_.score, session_.gameTime);
}

void GameInterface::Activate(int button, GameSession& session) {
    session.Sounds().Play(kSoundClick);
    // Every choice closes the panel; Continue needs nothing more.
    ClosePause(kPauseButtonNames[button]);
    switch (button) {
        case kRestart:
            session.RequestRestart();
            break;
        case kHelp:
            helpRequested = true;
            break;
        case kMainMenu:
            quitRequested = true;
            break;
        case kShowMe:
            // Show Me waits for the panel to have gone; PausePanel then turns it into
            // showMeRequested.
            showMeChosen_ = true;
            break;
        default:
            break;
    }
}

void GameInterface::PausePanel(GameSession& session) {
    // A pending pause request is dropped when a panel is already up or the level is over;
    // otherwise it waits until the map is closed and the view fade has settled.
    if (pauseRequested_) {
        if (pauseOpen || helpOpen || helpRequested || quitRequested || levelCompleteShown ||
            gameOverShown) {
            pauseRequested_ = false;  // the world is held already, or the level is over
        } else if (!mapShown && session.viewFade == session.viewFadeTarget) {
            pauseRequested_ = false;
            OpenPause();
            return;
        }
    }
    bool escape = EscapePressed();
    // On the end panels Escape does nothing here.
    if (escape && !levelCompleteShown && !gameOverShown) {
        if (helpOpen) {
            if (helpPanel.Shown()) {
                // Escape only closes a fully shown panel; while it is still opening or closing the
                // key is ignored.
                helpPanel.Hide(speeds);
            }
        } else if (pauseOpen) {
            if (pausePanel.Shown()) {
                ClosePause("Escape");
            }
        } else if (!mapShown && !helpRequested && !quitRequested &&
                   session.viewFade == session.viewFadeTarget) {
            OpenPause();
            return;
        }
    }
    if (!pauseOpen) {
        return;
    }
    if (pausePanel.Shown()) {
        auto place = [&] {
            if (MenuButton* b = pauseButtons_[size_t(selection)].get()) {
                Point c = b->Centre();
                cursor.x = c.x;
                cursor.y = c.y;
            }
        };
        // Up and Down wrap around and pass over a button that is off.
        if (const int step = VerticalStep(); step != 0) {
            for (int tries = 0; tries < kPauseButtons; ++tries) {
                // Wraps both ways: with five buttons, 0 and Up give (0 + 5 - 1) % 5 = 4; the try
                // limit stops the search when every button is off.
                selection = (selection + kPauseButtons + step) % kPauseButtons;
                const MenuButton* b = pauseButtons_[size_t(selection)].get();
                if (!b || b->enabled) {
                    break;
                }
            }
            place();
        }
        for (int i = 0; i < kPauseButtons; ++i) {
            MenuButton* b = pauseButtons_[size_t(i)].get();
            if (!b) {
                continue;
            }
            if (cursor.Pressed(0)) {
                // The press goes to every button; presumably each button's own Release then
                // reports whether the click ended on it.
                b->Press(cursor.x, cursor.y);
            }
            bool click = cursor.Released(0) && b->Release(cursor.x, cursor.y);
            bool confirm = ConfirmPressed() && b->enabled && b->HitTest(cursor.x, cursor.y);
            if (click || confirm) {
                Activate(i, session);
                // At most one button acts per step.
                break;
            }
        }
        return;
    }
    if (pausePanel.Gone()) {
        pauseOpen = false;
        // The help panel keeps the world still; it unfreezes when that closes.
        if (helpRequested) {
            // Effects stay paused and the freeze is cleared only so HelpPanel, run right after in
            // this Update, can open and freeze the world again in the same step.
            session.Context().FreezeGame = 0;
        } else {
            Unfreeze();
        }
        // Quitting fades the view out, and ViewFade leaves for the menu once it is dark; any other
        // choice fades it back in.
        session.viewFadeTarget = quitRequested ? 0 : 100;
        if (showMeChosen_) {
            showMeChosen_ = false;
            showMeRequested = true;
        }
    }
}

void GameInterface::HelpPanel() {
    GameContext& ctx = session_.Context();
    // Help opens only once the pause panel has gone and cleared FreezeGame.
    if (helpRequested && !ctx.FreezeGame) {
        helpRequested = false;
        helpOpen = true;
        ctx.FreezeGame = 1;
        cursor.x = kHelpCursor.x;
        cursor.y = kHelpCursor.y;
        if (helpOk_) {
            helpOk_->Reset();
        }
        helpPanel.Show(speeds);
        return;
    }
    if (!helpOpen) {
        return;
    }
    if (helpPanel.Shown()) {
        if (helpOk_) {
            if (cursor.Pressed(0)) {
                helpOk_->Press(cursor.x, cursor.y);
            }
            bool click = cursor.Released(0) && helpOk_->Release(cursor.x, cursor.y);
            // Unlike the pause buttons, OK answers Enter without an enabled check.
            bool confirm = ConfirmPressed() && helpOk_->HitTest(cursor.x, cursor.y);
            if (click || confirm) {
                session_.Sounds().Play(kSoundClick);
                helpPanel.Hide(speeds);
            }
        }
        return;
    }
    if (helpPanel.Gone()) {
        helpOpen = false;
        // Closing help brings the world and its sound effects back and fades the view in.
        Unfreeze();
        session_.viewFadeTarget = 100;
    }
}

bool GameInterface::MapButton(GameSession& session) {
    const Point c = layout.mapButton;
    const Size s = layout.mapSize;
    // Strict inside test around the centre: centre 700 and width 60 give hover for x from 671 to
    // 729.
    mapHover = mapEnabled && c.x - s.width / 2 < cursor.x && cursor.x < c.x + s.width / 2 &&
               c.y - s.height / 2 < cursor.y && cursor.y < c.y + s.height / 2;
    bool panelUp = pauseOpen || helpOpen || helpRequested || levelCompleteShown || gameOverShown;
    if (!mapEnabled || mapShown || panelUp) {
        // A press begun on the button is forgotten when the map cannot open.
        mapPressed_ = false;
        return false;
    }
    GameContext& ctx = session.Context();
    // The map keys ("Map", "AltMap", "JoyMap") work like a click on the button.
    if (KeyPressed(binding_[ActionSlot::Map]) || KeyPressed(binding_[ActionSlot::AltMap]) ||
        PadPressed(binding_[ActionSlot::JoyMap])) {
        // The map keys open the map at once, without the press-and-release of the mouse.
        mapPressed_ = false;
        OpenMap(ctx);
        return true;
    }
    if (cursor.Pressed(0) && mapHover) {
        mapPressed_ = true;
        // The world stays frozen while the mouse button is held down on the map button.
        ctx.FreezeGame = 1;
    } else if (mapPressed_ && cursor.Released(0)) {
        mapPressed_ = false;
        // Released over the button: the map opens and the freeze stays on.
        if (mapHover) {
            OpenMap(ctx);
            return true;
        }
        // Let go outside the button: no map, and the world runs on.
        ctx.FreezeGame = 0;
    }
    return false;
}

void GameInterface::OpenMap(GameContext& ctx) {
    if (hints_) {
        hints_->DismissFixedHints();
    }
    ctx.FreezeGame = 1;
    mapShown = true;
    mapClosing = false;
    // The view to return to when the map closes.
    rememberedViewX = ctx.viewX;
    rememberedViewY = ctx.viewY;
    renderer_.Log().Write("Map view opened\n");
}

void GameInterface::MapView(GameSession& session, bool opening) {
    if (!mapShown) {
        return;
    }
    GameContext& ctx = session.Context();
    // Any press, Escape included, starts closing, except on the step the map opened.
    if (!mapClosing && !opening && AnyPress(true)) {
        mapClosing = true;
    }
    const PlayfieldBounds& b = session.bounds;
    // The view may range over the playfield; the max keeps a small level at its lower bound.
    double loX = b.minColumn * 40, hiX = std::max(loX, double(b.maxColumn * 40 - 760));
    double loY = b.minRow * 40, hiY = std::max(loY, double(b.maxRow * 40 - 560));
    double targetX = rememberedViewX, targetY = rememberedViewY;
    if (!mapClosing) {
        // The cursor near an edge pushes the target 10 that way: x at 19 or less goes left, at 781
        // or more goes right.
        targetX = ctx.viewX + (cursor.x <= 19 ? -10 : cursor.x >= 781 ? 10 : 0);
        targetY = ctx.viewY + (cursor.y <= 19 ? -10 : cursor.y >= 501 ? 10 : 0);
        targetX = std::clamp(targetX, loX, hiX);
        targetY = std::clamp(targetY, loY, hiY);
    }
    double step = 5 * ctx.InterfaceStep;
    // Moves at most 5 x InterfaceStep per axis: view 0 with target 10 and step 5 gives 5.
    ctx.viewX = Approach(ctx.viewX, targetX, step);
    ctx.viewY = Approach(ctx.viewY, targetY, step);
    // The map closes only once the view is exactly back where it was, thanks to Approach landing
    // on the target.
    if (mapClosing && ctx.viewX == rememberedViewX && ctx.viewY == rememberedViewY) {
        mapShown = mapClosing = false;
        ctx.FreezeGame = 0;
        renderer_.Log().Write("Map view closed\n");
    }
}

void GameInterface::ViewFade(GameSession& session) {
    // A restart first fades the view to black; restartState 2 marks that the fade is done.
    if (session.restartState == 1) {
        session.viewFadeTarget = 0;
    }
    // 2 x InterfaceStep per step: from 100 to 0 at InterfaceStep 1 takes 50 steps.
    session.viewFade =
        Approach(session.viewFade, session.viewFadeTarget, 2 * session.Context().InterfaceStep);
    if (session.restartState == 1 && session.viewFade == 0) {
        session.restartState = 2;
    }
    // Quitting waits for the pause panel to have gone and the view to be dark, and happens once.
    if (quitRequested && !pauseOpen && session.viewFade == 0 && !session.leaveToMenu) {
        quitRequested = false;
        session.menusNeedReload = true;
        session.leaveToMenu = true;
    }
}

// ---------------------------------------------------------------------------- drawing

void GameInterface::Draw(GameSession& session) {
    if (!loaded_) {
        return;
    }
    // Drawn back to front, so the cursor lies over all the panels.
    DrawStatusPanel(session);
    if (hints_) {
        hints_->Draw();
    }
    DrawPanels(session);
    DrawMapButton(session);
    DrawCursor(session);
    if (DebugOverlay) {
        DrawDebugOverlay(session);
    }
}

void GameInterface::DrawStatusPanel(GameSession& session) {
    SpriteRenderer& r = renderer_;
    const GameContext& ctx = session.Context();
    // Thirteen 64-pixel tiles, 832 pixels, across the bottom 64 rows, each taking the matching
    // column of the panel texture.
    for (int k = 0; k < 13; ++k) {
        SpriteDrawParams p;
        p.x = k * 64;
        p.y = kScreenHeight - 64;
        p.sourceRect = Rect{k * 64, 0, k * 64 + 64, 64};
        r.DrawTexture(statusPanel_, p);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d", session.globalLevelNumber + 1);
    numFont_.DrawTextAnsi(r, text, layout.level.x, layout.level.y, 1.0, false, false, kOpaqueWhite);

    if (gemRefresh) {
        // The count grows 0.2 per game step up to 2, then shrinks 0.1 per step back to 1: at
        // GameStep 1 that is 5 steps up and 10 down.
        gemScale += 0.2 * ctx.GameStep;
        if (gemScale >= 2.0) {
            gemScale = 2.0;
            gemRefresh = false;
        }
    } else {
        gemScale = std::max(1.0, gemScale - 0.1 * ctx.GameStep);
    }
    std::snprintf(text, sizeof text, "%d", session.gemsRemaining);
    numFont_.DrawTextAnsi(r, text, layout.gems.x, layout.gems.y, gemScale, gemScale != 1.0,
                          gemScale > 1.0, kOpaqueWhite);

    // Zero-padded to six digits: 1234 shows as "001234".
    std::snprintf(text, sizeof text, "%06d", session.score);
    scoreFont_.DrawFlipText(r, text, layout.score.x, layout.score.y, scoreFlip, 1.0, false, false,
                            kOpaqueWhite);
    std::snprintf(text, sizeof text, "%d", session.lives);
    numFont_.DrawTextAnsi(r, text, layout.lives.x, layout.lives.y, 1.0, false, false, kOpaqueWhite);

    for (HeldItem& item : items_) {
        // The first matching picture is drawn and the "no items" picture is skipped.
        if (item.code == session.carriedItem) {
            AnimationDrawParams p;
            p.x = layout.item.x;
            p.y = layout.item.y;
            p.centred = true;
            r.DrawAnimation(item.strip, item.animation, p);
            return;
        }
    }
    SpriteDrawParams p;
    p.x = layout.item.x;
    p.y = layout.item.y;
    p.centred = true;
    r.DrawTexture(noItems_, p);
}

void GameInterface::DrawAnyKeyLine(const PanelAnimation& panel, int y) {
    if (!looks_) {
        return;
    }
    double alpha = panel.Alpha();
    // While the panel is still scaling, the blink restarts fully visible.
    if (panel.Scale() != 1.0) {
        blink = 255.0;
        blinkSpeed = -20.0;
    } else {
        blink += blinkSpeed * session_.Context().InterfaceStep;
        // The blink runs between 0 and 355; alpha is capped at 255, so its top part, 255 to 355
        // and back, 10 steps at speed 20 and InterfaceStep 1, stays fully visible before the line
        // fades again.
        if (blink <= 0.0) {
            blink = 1.0;
            blinkSpeed = -blinkSpeed;
        } else if (blink > 355.0) {
            blink = 354.0;
            blinkSpeed = -blinkSpeed;
        }
        // The line never shows brighter than its panel.
        alpha = std::min(alpha, blink > 255.0 ? 255.0 : blink);
    }
    looks_->normal.DrawText(renderer_, pressAnyKey_, 400, y, 1.0, false, true, WhiteAlpha(alpha));
}

void GameInterface::DrawPanels(GameSession&) {
    if (pauseOpen && pausePicture_) {
        double s = pausePanel.Scale(), a = pausePanel.Alpha();
        pausePicture_->Draw(s, a);
        for (auto& b : pauseButtons_) {
            if (b) {
                b->UpdateAndDraw(cursor.x, cursor.y, s, a, true, false);
            }
        }
    }
    if (helpOpen && helpPicture_) {
        double s = helpPanel.Scale(), a = helpPanel.Alpha();
        helpPicture_->Draw(s, a);
        if (helpOk_) {
            helpOk_->UpdateAndDraw(cursor.x, cursor.y, s, a, true, false);
        }
    }
    auto endButtons = [&](const PanelAnimation& panel) {
        for (auto& b : endButtons_) {
            // End buttons are drawn only when a replay is offered.
            if (b && replayAvailable) {
                b->UpdateAndDraw(cursor.x, cursor.y, panel.Scale(), panel.Alpha(), true, false);
            }
        }
    };
    // End panels keep drawing while they fade out after closing, until their alpha reaches 0.
    if (levelCompleteShown && levelCompletePicture_ && levelCompletePanel.Alpha() > 0) {
        levelCompletePicture_->Draw(levelCompletePanel.Scale(), levelCompletePanel.Alpha());
        DrawAnyKeyLine(levelCompletePanel, 345);
        endButtons(levelCompletePanel);
    }
    if (gameOverShown && gameOverPicture_ && gameOverPanel.Alpha() > 0) {
        gameOverPicture_->Draw(gameOverPanel.Scale(), gameOverPanel.Alpha());
        DrawAnyKeyLine(gameOverPanel, 330);
        endButtons(gameOverPanel);
    }
}

void GameInterface::DrawMapButton(GameSession& session) {
    if (!mapEnabled) {
        return;
    }
    SpriteRenderer& r = renderer_;
    const GameContext& ctx = session.Context();
    SpriteDrawParams glow;
    glow.x = layout.mapButton.x;
    glow.y = layout.mapButton.y;
    glow.centred = true;
    glow.colour = WhiteAlpha(mapGlow);
    // The light is drawn in the glow mode, and the normal mode is set back for everything after
    // it.
    r.SetBlendMode(BlendMode::Glow);
    r.DrawTexture(mapLight_, glow);
    r.SetBlendMode(BlendMode::Normal);
    if (!mapHover || mapShown) {
        // While the game is frozen, the glow fades by the interface step.
        double step = ctx.FreezeGame ? ctx.InterfaceStep : ctx.GameStep;
        mapGlow = std::max(0.0, mapGlow - 8 * step);
        SpriteDrawParams p = glow;
        // The button is dimmed to alpha 130 while the map is open.
        p.colour = WhiteAlpha(mapShown ? 130 : 255);
        r.DrawTexture(mapButton_, p);
    } else {
        // Hovering raises the glow 8 per game step, to full 255 in 32 steps at GameStep 1.
        mapGlow = std::min(255.0, mapGlow + 8 * ctx.GameStep);
        AnimationDrawParams p;
        p.x = layout.mapButton.x;
        p.y = layout.mapButton.y;
        p.centred = true;
        r.DrawAnimation(mapHoverStrip_, mapHoverAnim_, p);
    }
}

void GameInterface::DrawCursor(GameSession& session) {
    if (mapShown) {
        AnimationDrawParams p;
        p.x = cursor.x;
        p.y = cursor.y;
        // The map cursor's frames move by the interface step.
        p.step = session.Context().InterfaceStep;
        renderer_.DrawAnimation(mapCursorStrip_, mapCursorAnim_, p);
    } else if (session.hero.pointerVisible) {
        SpriteDrawParams p;
        p.x = cursor.x;
        p.y = cursor.y;
        renderer_.DrawTexture(cursorPicture_, p);
    }
}

void GameInterface::DrawDebugOverlay(GameSession& session) {
    if (!debugFont_ || !debugFont_->IsLoaded()) {
        return;
    }
    const SystemFont& font = *debugFont_;
    // The cell under the cursor: (125, 87) gives column 3, row 2.
    int column = cursor.x / 40, row = cursor.y / 40;
    char lines[7][96];
    std::snprintf(lines[0], sizeof lines[0], "cursor_pos.x: %d", cursor.x);
    std::snprintf(lines[1], sizeof lines[1], "cursor_pos.y: %d", cursor.y);
    std::snprintf(lines[2], sizeof lines[2], "cursor_column: %d", column);
    std::snprintf(lines[3], sizeof lines[3], "cursor_row: %d", row);
    std::snprintf(lines[4], sizeof lines[4], "Level[cursor]: %d", session.grid.CellAt(column, row));
    std::snprintf(lines[5], sizeof lines[5], "GameTime: %f", session.gameTime);
    std::snprintf(lines[6], sizeof lines[6], "CollideList[cursor]: %d",
                  session.grid.MonsterAt(column, row));
    for (size_t i = 0; i < debugLines_.size(); ++i) {
        DebugLine& line = debugLines_[i];
        // A line is rendered again only when it has no texture or its text changed.
        if (line.picture.texture == 0 || line.text != lines[i]) {
            TextImage text = font.Render(lines[i]);
            renderer_.ReleaseTexture(line.picture);
            line.text = lines[i];
            // An empty rendered text leaves the line without a texture, so it is tried again next
            // time.
            if (text.width > 0 && text.height > 0) {
                Image image{text.width, text.height, ImageFormat::Unknown, std::move(text.argb)};
                renderer_.LoadTextureFromImage(line.picture, image, "debug text");
            }
        }
        SpriteDrawParams p;
        p.x = 0;
        p.y = 15.0 * double(i + 1);
        p.colour = Argb(0xFFFF0000u);
        // Each line is cut to 240 pixels wide and drawn red at 15 pixels per line from the top.
        p.sourceRect = Rect{0, 0, std::min(240, line.picture.width), line.picture.height};
        renderer_.DrawTexture(line.picture, p);
    }
}

}  // namespace gemrake
