/*
 * Loads a level's pictures and sounds, turns the level grid's cell codes into live objects
 * (creatures, gems, exits, items, respawn points, the hero's start), advances play in fixed
 * sub-steps, and draws the objects in layers between the level view's own layers. Load seeds the
 * random source, reads the settings and pictures, then sets the level up; StartLevel copies the
 * current level from the packs into the grid and, when not loading, sets it up and resets it at
 * once. The flags levelComplete, gameOver, restartState and viewFade are shared with the
 * interfaces, which decide when an ending has been seen. SaveInProgress and RestoreInProgress keep
 * lives, score and the remaining gems in a profile record.
 */
#include "world/game_session.h"

#include <algorithm>
#include <cmath>

#include "platform/ini_file.h"
#include "resources/string_table.h"

namespace gemrake {

namespace {

// Read twice: once for the two fall sections and once for the hero's parameters.
constexpr const char* kHeroIni = "Data\\Config\\Hero.ini";
constexpr const char* kGameStrings = "data\\config\\gamestring.uini";
constexpr const char* kSoundHeroDeath = "data\\sounds\\game\\hero_death.ogg";
constexpr const char* kSoundHeroDeath2 = "data\\sounds\\game\\hero_death2.ogg";
constexpr const char* kSoundHeroFall = "data\\sounds\\game\\hero_fall.ogg";
constexpr const char* kSoundLastGem = "data\\sounds\\game\\lastgem.ogg";
constexpr const char* kSoundCheat = "data\\sounds\\game\\cheat.ogg";
constexpr const char* kSoundLevelCompleted = "data\\sounds\\game\\levelcompleted.ogg";
// One of the two is picked with random.Next() % 2 each time the game ends.
constexpr const char* kSoundGameOver[2] = {"data\\sounds\\game\\gameover.ogg",
                                           "data\\sounds\\game\\gameover2.ogg"};
// One of the four is picked at random for each gem taken.
constexpr const char* kSoundGetGem[4] = {
    "data\\sounds\\game\\getgem1.ogg", "data\\sounds\\game\\getgem2.ogg",
    "data\\sounds\\game\\getgem3.ogg", "data\\sounds\\game\\getgem4.ogg"};
// Hint keys shown when the last gem is taken and no exit is closed, one picked with Next() % 5 and
// looked up by ShowHintMessage.
constexpr const char* kExitTexts[5] = {"Exit1", "Exit2", "Exit3", "Exit4", "Exit5"};

// Room for the lists a level fills, so play does not allocate.
constexpr size_t kObjectCapacity = 256;

// Truncates towards zero, so -0.5 gives 0 rather than -1; a position just left of column 0 still
// maps to column 0.
int Trunc(double v) {
    return int(v);
}

}  // namespace

// The base reset only resets the session; interfaces that remember endings override it to forget
// them as well.
void PlayInterface::LevelReset(GameSession& session) {
    session.LevelReset();
}

// Forgetting the shown endings lets the next attempt's level completion or game over be shown
// again.
void FadeOnlyInterface::LevelReset(GameSession& session) {
    session.LevelReset();
    levelCompleteShown_ = false;
    gameOverShown_ = false;
}

// Reacts once to each ending, then fades the view and hands the result back to the session when it
// is black.
void FadeOnlyInterface::Update(GameSession& session) {
    GameContext& ctx = session.Context();
    if (session.levelComplete && !levelCompleteShown_) {
        levelCompleteShown_ = true;
        // While this flag is up, GameSession::Update stops adding to gameTime.
        session.levelCompletePanelUp = true;
        session.Sounds().Play(kSoundLevelCompleted);
    }
    // A game over is shown only when no level completion has been shown.
    if (session.gameOver && !gameOverShown_ && !levelCompleteShown_) {
        gameOverShown_ = true;
        session.Sounds().Play(kSoundGameOver[ctx.random.Next() % 2]);
    }
    // With no panel to dismiss, the end of a level or of the game fades out at once.
    if (levelCompleteShown_ || gameOverShown_ || session.restartState == 1) {
        session.viewFadeTarget = 0;
    }
    // viewFade runs from 0 to 100; with InterfaceStep 1 the step is 2, so a full fade takes 50
    // frames. The min and max land exactly on the target, which the == 0 test below relies on.
    double step = 2 * ctx.InterfaceStep;
    if (session.viewFade < session.viewFadeTarget) {
        session.viewFade = std::min(session.viewFadeTarget, session.viewFade + step);
    } else if (session.viewFade > session.viewFadeTarget) {
        session.viewFade = std::max(session.viewFadeTarget, session.viewFade - step);
    }
    if (session.viewFade == 0) {
        // State 2 marks a restart whose fade has finished; DeathHandling does not set 1 again
        // while it is 2.
        if (session.restartState == 1) {
            session.restartState = 2;
        }
        // Level completion is handed over once; the game over branch stops the escape sound, asks
        // for the menus to be reloaded and leaves to the menu, also only once.
        if (levelCompleteShown_ && !session.levelCompleteDone) {
            session.levelCompleteDone = true;
            session.levelCompletePanelUp = false;
        } else if (gameOverShown_ && !session.leaveToMenu) {
            session.Sounds().Stop("data\\sounds\\game\\esc.ogg");
            session.menusNeedReload = true;
            session.leaveToMenu = true;
        }
    }
}

// The hero is built on the grid and the message list on the context's random source and the
// sounds.
GameSession::GameSession(GameContext& ctx, LevelPackList& packs, const InstallFolder& install,
                         WorldSounds& sounds)
    : grid(ctx),
      hero(grid, sounds),
      messages(ctx.random, sounds),
      ctx_(ctx),
      packs_(packs),
      install_(install),
      sounds_(sounds) {
    // Registers the session as the grid's event receiver.
    grid.SetEvents(this);
    graves.reserve(8);
    creatures.reserve(kObjectCapacity);
    gems.reserve(kObjectCapacity);
    exits.reserve(32);
    appearingLadders.reserve(kObjectCapacity);
    items.reserve(64);
    teleportIns.reserve(64);
    teleportOuts.reserve(64);
    covers.reserve(64);
    decoys.reserve(16);
    traps.reserve(16);
    bombs.reserve(16);
    occupants_.reserve(kObjectCapacity);
    spareRespawnPoints.reserve(64);
    for (auto& group : respawnPoints) {
        group.reserve(16);
    }
}

GameSession::~GameSession() = default;

// The copy kept in heroGraphics_ is what Load gives back to the hero after loading the hero's
// pictures.
void GameSession::SetHeroData(const HeroParams& params,
                              const std::array<Animation, kHeroAnimCount>& anims) {
    hero.SetParams(params);
    hero.SetAnimations(anims);
    heroGraphics_.animations = anims;
}

// Records the loading stage in the context and calls the hook each time; Load reports 4 to 7,
// StartLevel 2 and 3.
void GameSession::SetStage(int stage) {
    ctx_.LoadingStage = stage;
    if (stageHook_) {
        stageHook_();
    }
}

// deathFall_ goes to each death piece in ContactTest, ripFall_ to the grave markers made in
// HoleCrush.
void GameSession::ReadFallConstants() {
    std::filesystem::path ini = install_.Resolve(kHeroIni);
    deathFall_ = FallConstants::Read(ini, "HERODEATH");
    ripFall_ = FallConstants::Read(ini, "RIP");
}

// Seeding comes first so every random draw of the set-up follows from timeSeed. Without a renderer
// the pictures of the hero, guide, font, exits and gems are skipped, while items, devices, effects
// and creature kinds are still loaded. Answers 0, or kGenericFailure when any part failed or the
// world index is out of range.
int GameSession::Load(uint32_t timeSeed) {
    ctx_.random.Seed(SeedFor(timeSeed));
    ReadFallConstants();
    ReadItemNumbers();
    const std::filesystem::path strings = install_.Resolve(kGameStrings);
    for (MessageText& m : messageTexts_) {
        // Each hint keeps at most 256 characters, with an empty text when the key is missing.
        m.text = GetString("Hints", m.key, u"", 256, strings);
        // The table keeps each value's line break; the letters are the text's own.
        while (!m.text.empty() && (m.text.back() == u'\r' || m.text.back() == u'\n')) {
            m.text.pop_back();
        }
    }
    // A resource that fails to load is reported and makes the loading answer failure;
    // the level is still set up, so the game goes on without that picture.
    std::string parts;
    // Collects the failed parts comma-separated, e.g. "the effects, the gems' pictures".
    auto failed = [&parts](const char* what) {
        parts += (parts.empty() ? "" : ", ") + std::string(what);
    };
    if (renderer_) {
        // The hero's parameters are read again from the file, replacing those given by
        // SetHeroData.
        hero.SetParams(HeroParams::Read(install_.Resolve(kHeroIni)));
        if (heroGraphics_.Load(*renderer_) < 0) {
            failed("the hero's pictures");
        }
        hero.SetAnimations(heroGraphics_.animations);
        // The font is not tried when the guide fails; both are reported as one entry.
        if (guide.Load(*renderer_, install_.Resolve(Guide::kGuideIni)) < 0 ||
            messageFont_.LoadFont(*renderer_, "Data\\Game\\Interface\\MessageFont.dds",
                                  "Data\\Game\\Interface\\Message.ufpt") < 0) {
            failed("the guide or the message font");
        }
        messages.SetFont(&messageFont_);
    }
    guide.Reset();
    if (LoadItemGraphics() < 0) {
        failed("the items' pictures");
    }
    if (effects_->LoadCommon() < 0) {
        failed("the effects");
    }
    SetStage(4);
    if (renderer_ && exitGraphics_.Load(*renderer_, worldIndex) < 0) {
        failed("the exit's pictures");
    }
    if (LoadDeviceGraphics() < 0) {
        failed("the devices' pictures");
    }
    if (effects_->LoadWorld(worldIndex) < 0) {
        failed("the world's hole effects");
    }
    SetStage(5);
    if (renderer_ && gemGraphics_.Load(*renderer_, worldIndex) < 0) {
        failed("the gems' pictures");
    }
    // Records only that a renderer was there, not that every picture loaded; Release uses it to
    // decide whether to release the pictures.
    graphicsLoaded_ = renderer_ != nullptr;
    SetStage(6);
    if (ScanCreatures() < 0) {
        failed("the monsters' pictures");
    }
    loadFailure.clear();
    // With world index 3 and the effects failing, the text reads "... is outside 0..2, so it has
    // no world pictures; not loaded: the effects".
    if (worldIndex < 0 || worldIndex > 2) {
        loadFailure = "the level's world index " + std::to_string(worldIndex) +
                      " is outside 0..2, so it has no world pictures";
    }
    if (!parts.empty()) {
        loadFailure += (loadFailure.empty() ? "not loaded: " : "; not loaded: ") + parts;
    }
    int result = loadFailure.empty() ? 0 : kGenericFailure;
    // The level is set up even after a failure, so its objects exist.
    LevelSetUp();
    SetStage(7);
    return result;
}

// Stops at the first failure: if the exit's pictures fail, the devices, key and gems keep the
// previous world's pictures. Without a renderer nothing is reloaded, the effects' world part
// included.
int GameSession::ReloadWorldGraphics() {
    if (!renderer_) {
        return 0;
    }
    exitGraphics_.Release(*renderer_);
    if (exitGraphics_.Load(*renderer_, worldIndex) < 0) {
        return kGenericFailure;
    }
    deviceGraphics_.Release(*renderer_);
    itemGraphics_.ReleaseKey(*renderer_);
    if (LoadDeviceGraphics() < 0 || effects_->LoadWorld(worldIndex) < 0) {
        return kGenericFailure;
    }
    gemGraphics_.Release(*renderer_);
    return gemGraphics_.Load(*renderer_, worldIndex);
}

void GameSession::ReleaseWorldGraphics() {
    if (renderer_) {
        exitGraphics_.Release(*renderer_);
        gemGraphics_.Release(*renderer_);
        deviceGraphics_.Release(*renderer_);
        itemGraphics_.ReleaseKey(*renderer_);
    }
    effects_->ReleaseWorld();
    // The next pack's world brings its own monsters; the ghosts stay loaded.
    ReleaseMonsterKinds(false);
}

// Empties the respawn lists, releases the pictures when they were loaded, then sets the level up
// with reloadPickups forced to true so every list is emptied; the gems that set-up rebuilds from
// the pickup layer are cleared after it, and the flag gets its former value back.
void GameSession::Release() {
    for (auto& group : respawnPoints) {
        group.clear();
    }
    spareRespawnPoints.clear();
    if (renderer_ && graphicsLoaded_) {
        heroGraphics_.Release(*renderer_);
        gemGraphics_.Release(*renderer_);
        exitGraphics_.Release(*renderer_);
        itemGraphics_.ReleaseCommon(*renderer_);
        itemGraphics_.ReleaseKey(*renderer_);
        deviceGraphics_.Release(*renderer_);
        guide.Release(*renderer_);
        messages.SetFont(nullptr);
        messageFont_.Release(*renderer_);
    }
    graphicsLoaded_ = false;
    ReleaseMonsterKinds(true);
    bool keepGems = reloadPickups;
    reloadPickups = true;
    LevelSetUp();
    reloadPickups = keepGems;
    gems.clear();
    effects_->Release();
}

// Bounds come from the view when there is one, else from the grid.
void GameSession::AfterViewSetUp() {
    bounds = view_ ? view_->bounds : ComputePlayfieldBounds(grid);
    BuildFreeCells();
    carriedItem = 0;
    gameTime = 0;
}

// When loading, only copies the level and loads the view's pictures, answering the view's result;
// Load then does the set-up. Otherwise sets up and resets the level at once and answers 0.
int GameSession::StartLevel(bool loading, uint32_t timeSeed) {
    int loadedSet = view_ ? view_->LoadedBackgroundSet() : -1;
    LevelCopyResult copy = packs_.CopyCurrentLevelToGame(loading, reloadPickups, loadedSet, grid);
    // Holes dug in the previous attempt do not carry over.
    grid.holes.clear();
    worldIndex = copy.worldIndex;
    backgroundSet = copy.backgroundSet;
    globalLevelNumber = copy.globalLevelNumber;
    if (!loading) {
        if (view_ && copy.reloadBackground) {
            view_->ReloadBackground(backgroundSet);
        }
        if (view_) {
            view_->SetUp();
        } else {
            grid.holeDepth.fill(0);
        }
        AfterViewSetUp();
        LevelSetUp();
        LevelReset();
        // The fall sound of the previous attempt does not carry over into the new one.
        sounds_.Stop(kSoundHeroFall);
        return 0;
    }
    SetStage(2);
    int result = 0;
    if (view_ && renderer_) {
        // The loaded view pictures are released before the next load.
        if (view_->Loaded()) {
            view_->Release(*renderer_);
        }
        result = view_->Load(*renderer_, worldIndex, backgroundSet, SeedFor(timeSeed));
    } else if (view_) {
        view_->SetUp();
    } else {
        grid.holeDepth.fill(0);
    }
    AfterViewSetUp();
    SetStage(3);
    return result;
}

// The view starts black (viewFade 0) and fades in towards 100; reloadPickups set to true means the
// next set-up brings back every gem.
void GameSession::LevelReset() {
    reloadPickups = true;
    levelComplete = false;
    levelCompleteDone = false;
    levelCompletePanelUp = false;
    gameOver = false;
    gameTime = 0;
    ctx_.FreezeGame = 0;
    viewFade = 0;
    viewFadeTarget = 100;
    if (renderer_) {
        // Stops the shake on channel 0 and keeps its decay.
        renderer_->SetShake(0, 0.0, renderer_->Shake(0).decay);
    }
}

void GameSession::LevelSetUp() {
    // 1. Empty the level (the gems only when the pickups are reloaded).
    deathPieces = {};
    graves.clear();
    creatures.clear();
    monsterDeaths.clear();
    // After a death the restart leaves reloadPickups false (DeathHandling, HoleCrush), so gems
    // already taken stay taken.
    if (reloadPickups) {
        gems.clear();
    }
    exits.clear();
    appearingLadders.clear();
    items.clear();
    teleportIns.clear();
    teleportOuts.clear();
    covers.clear();
    decoys.clear();
    traps.clear();
    bombs.clear();
    messages.Clear();
    heroHidden = false;
    restartRequested_ = false;
    // 2.
    for (auto& group : respawnPoints) {
        group.clear();
    }
    spareRespawnPoints.clear();
    ScanCreatures();
    // 3. The objects of the cells, in reading order.
    nextMonsterId_ = 1;
    for (int r = 0; r < kLevelRows; ++r) {
        for (int c = 0; c < kLevelColumns; ++c) {
            uint16_t code = grid.CellAt(c, r);
            bool clear = false;
            if (IsRespawnPoint(code)) {
                RespawnPoint p;
                p.column = c;
                p.row = r;
                // The code's offset from RespawnPoint picks the group: RespawnPoint + 2 goes to
                // group 2.
                respawnPoints[size_t(code - CellCode::RespawnPoint)].push_back(p);
                clear = true;
            } else if (IsMonster(code)) {
                creatures.push_back(MakeRegularMonster(c, r, code - CellCode::Monster));
                clear = true;
            } else if (IsStoneCreature(code)) {
                creatures.push_back(MakeStoneCreature(c, r, code));
                clear = true;
            } else if (code == CellCode::HeroStart) {
                hero.StartAt(c, r);
                invulnerable = false;  // the cheat lasts until the hero starts again
                clear = true;
                if (view_) {
                    // The camera jumps to the hero instead of moving there.
                    view_->JumpToTarget(hero.posx, hero.posy);
                }
            } else if (code == CellCode::ExitHidden || code == CellCode::ExitClosed) {
                exits.push_back(Exit::Create(c, r, code, exitGraphics_, ctx_.random));
            } else if (IsItem(code)) {
                CreateItemOrDevice(code, c, r);
                clear = true;
            } else if (IsTeleportIn(code) || IsTeleportOut(code) || code == CellCode::Cover) {
                CreateItemOrDevice(code, c, r);
            }
            if (clear) {
                grid.SetCell(c, r, 0);
                grid.SetPathCell(c, r, 0);
            }
        }
    }
    // Gems come from the pickup layer and get their index in reading order.
    if (reloadPickups) {
        int index = 0;
        for (int r = 0; r < kLevelRows; ++r) {
            for (int c = 0; c < kLevelColumns; ++c) {
                uint16_t code = grid.PickupAt(c, r);
                if (IsGem(code)) {
                    gems.push_back(Gem::Create(c, r, code, index++, gemGraphics_, ctx_.random));
                }
            }
        }
    }
    // Counts the gem list as it stands, rebuilt or kept.
    gemsRemaining = int(gems.size());
    heroWaveTimer_ = 0;
    // 4.
    effects_->Clear();
}

HeroSurroundings GameSession::Surroundings() const {
    HeroSurroundings s;
    s.gemsRemaining = gemsRemaining;
    s.maxRow = bounds.maxRow;
    s.worldIndex = worldIndex;
    // The column comes from posx / 40, the row from the hero's body row.
    s.onCover = grid.CellAt(Trunc(hero.posx / 40), hero.BodyRow()) == CellCode::Cover;
    return s;
}

// At most one word is taken per frame; debugCheats_ swaps the long words for single letters.
// Setting gemsRemaining to 0 makes ExitPass reveal the hidden ladders and update the exits as if
// all gems were taken.
void GameSession::CheatWords() {
    if (!typed_) {
        return;
    }
    const char* extraLife = debugCheats_ ? "L" : "EXTRAHEARTS";
    const char* openExits = debugCheats_ ? "O" : "SKIPDOOR";
    const char* invulnerability = debugCheats_ ? "G" : "GRANDFROST";
    if (typed_->MatchTyped(extraLife)) {
        ++lives;
        sounds_.Play(kSoundCheat);
    } else if (typed_->MatchTyped(openExits)) {
        gemsRemaining = 0;
        sounds_.Play(kSoundCheat);
    } else if (typed_->MatchTyped(invulnerability)) {
        invulnerable = !invulnerable;
        sounds_.Play(kSoundCheat);
    }
}

void GameSession::Update() {
    CheatWords();
    // Game time stops while the level-complete panel is up.
    if (!levelCompletePanelUp) {
        gameTime += ctx_.GameStep;
    }
    ForEachSubStep(ctx_.GameStep, [this](double dt) { SubStep(dt); });
}

// Order matters: deaths are handled before the hero moves, the camera follows the hero before the
// monsters move, and level completion is checked last, once the exit animation has ended.
void GameSession::SubStep(double dt) {
    ctx_.LogicStep = dt;
    drawPhase = 0;
    ++subStepsRun;
    DeathHandling();
    HeroStep();
    if (view_) {
        view_->CameraStep(hero.posx, hero.posy);
    }
    RunMonsterPass();
    MonsterDeathsStep();
    grid.UpdateHoles();
    GemPass();
    ExitPass();
    CoverPass();
    TeleportPass();
    RunRespawns();
    ItemPass();
    DecoyPass();
    TrapPass();
    BombPass();
    for (FadingLadder& ladder : appearingLadders) {
        grid.UpdateFadingLadder(ladder);
    }
    // Messages are told whether play has ended and whether any life is left.
    messages.Update(dt, levelComplete || gameOver, lives >= 1);
    effects_->Step();
    GuideStep();
    if (!hero.dead && hero.exiting && hero.AnimAtEnd(HeroAnim::Exit)) {
        levelComplete = true;
    }
}

void GameSession::DeathHandling() {
    const double dt = ctx_.LogicStep;
    // Each of the two death pieces moves and animates while it exists.
    for (auto& piece : deathPieces) {
        if (piece) {
            piece->Update(dt);
            const Animation& a = piece->animation;
            AdvanceFrame(piece->animation, dt * a.AnimSpeed, true, true);
        }
    }
    // When both pieces are more than 600 below the view's top: with no life left the game is over;
    // else the pieces go, a restart is asked for and the taken gems stay taken.
    if (deathPieces[0] && deathPieces[1] && deathPieces[0]->y - ctx_.viewY > 600 &&
        deathPieces[1]->y - ctx_.viewY > 600) {
        if (lives <= 0) {
            gameOver = true;
        } else {
            deathPieces = {};
            restartState = 1;
            reloadPickups = false;
        }
    }
    for (GraveMarker& grave : graves) {
        // When a grave's Update answers true, channel 0 shakes with 10 and decay 0.5.
        if (grave.Update(dt) && renderer_) {
            renderer_->SetShake(0, 10.0, 0.5);
        }
        // A finished grave asks for a restart, or ends the game with no life left, unless the
        // restart's fade has already finished.
        if (grave.finished && restartState != 2) {
            if (lives > 0) {
                restartState = 1;
            } else {
                gameOver = true;
            }
        }
        AdvanceFrame(grave.animation, dt * grave.animation.AnimSpeed, false, true);
    }
    // A hero held by a trap ends the game at once with no life left; else the restart comes when
    // the trap timer reaches 0.
    if (hero.heldByTrap) {
        if (lives <= 0) {
            gameOver = true;
        } else if (hero.trapTimer == 0 && restartState != 2) {
            restartState = 1;
            reloadPickups = false;
        }
    }
}

// A requested restart, a monster touch or a bomb blast kills the hero; the life is taken and the
// two pieces made only when no piece exists yet, so one death is counted once. Lives never go
// below 0.
void GameSession::ContactTest() {
    if (restartRequested_) {
        restartRequested_ = false;
        hero.dead = true;
        hero.scale = 0;
    }
    if (!hero.dead && CheckMonsterContact()) {
        hero.dead = true;
        hero.scale = 0;
    }
    if (!hero.dead && HeroInBombBlast()) {
        hero.dead = true;
        hero.scale = 0;
    }
    if (hero.dead && !deathPieces[0] && !deathPieces[1]) {
        if (lives > 0) {
            --lives;
        }
        sounds_.Play(kSoundHeroDeath);
        for (int i = 0; i < 2; ++i) {
            HeroDeathPiece piece;
            piece.index = i;
            piece.x = hero.posx;
            piece.y = hero.posy;
            // Speed is 2 to 4 to either side, vy is -4 to -6, brake 0.010 or 0.015.
            int speed = 2 + ctx_.random.Next() % 3;
            piece.vx = ctx_.random.Next() % 2 == 0 ? speed : -speed;
            piece.vy = -(4 + ctx_.random.Next() % 3);
            piece.brake = (2 + ctx_.random.Next() % 2) * 0.005;
            piece.fall = deathFall_;
            piece.animation = hero.Anim(i == 0 ? HeroAnim::Death : HeroAnim::DeathHammer);
            piece.animation.Frame = 0;
            deathPieces[size_t(i)] = piece;
        }
    }
}

void GameSession::HeroStep() {
    const double dt = ctx_.LogicStep;
    RebuildCreatureOccupancy();
    HeroSurroundings around = Surroundings();
    hero.Update(around);
    if (hero.appearing) {
        // While the hero appears, a wave is placed every 10 units of time at an offset of -25 to
        // 24 on each axis.
        heroWaveTimer_ -= dt;
        if (heroWaveTimer_ <= 0) {
            heroWaveTimer_ = 10;
            double ox = ctx_.random.Next() % 50 - 25;
            double oy = ctx_.random.Next() % 50 - 25;
            effects_->HeroWave(hero.posx + ox, hero.posy + oy);
        }
    }
    if (!hero.dead) {
        // ContactTest runs only for a living hero, so a hero crushed in a hole gets no death
        // pieces.
        ContactTest();
        if (hero.landingDust) {
            effects_->LandingDust(hero.posx, hero.posy_ground);
            hero.landingDust = false;
        }
    }
    hero.previousX = hero.posx;
    hero.previousY = hero.posy;
    PublishChaseTarget();
    // A side dig opens the cell beside the hero one row below the body row; the hammer digs the
    // hero's own column at the ground row.
    if (hero.digPending && (hero.digLeft || hero.digRight) && hero.DigFramePassed()) {
        hero.digPending = false;
        int side = hero.digLeft ? hero.column - 1 : hero.column + 1;
        grid.DigCell(side, hero.BodyRow() + 1, 1.5, 470, true, false);
    }
    if (hero.hammerBlow && hero.digPending) {
        hero.digPending = false;
        grid.DigCell(hero.column, Trunc(hero.posy_ground / 40), 1.5, 0, true, false);
    }
    UseHeldItem();
    // Called in the update with phase 0 and no renderer; skipped once the hero is dead and shrunk
    // to scale 0.
    if (!hero.dead || hero.scale != 0) {
        hero.Draw(0, nullptr, nullptr, 0, 0);
    }
}

void GameSession::GemPass() {
    const double dt = ctx_.LogicStep;
    for (Gem& gem : gems) {
        gem.Update(dt, gemGraphics_);
        uint16_t cell = grid.CellAt(gem.column, gem.row);
        // A gem under brick gets a star every starsDelay: the timer counts down and fires once
        // below 0.
        if (cell == CellCode::Brick || cell == CellCode::Brick2) {
            // A gem that must be dug out shows where it is.
            if (gem.starTimer < 0) {
                effects_->MonsterStar(gem.posx, gem.posy);
                gem.starTimer = gemGraphics_.starsDelay;
            }
            gem.starTimer -= dt;
        }
        if (!gem.finished && PointInRect(gem.collideRect, Trunc(hero.posx), Trunc(hero.posy))) {
            score += gem.Score();
            gemRefresh = true;
            // Tested before the decrement, so 1 means this is the last gem; its bonus is
            // globalLevelNumber * 100, e.g. 1200 on level 12.
            if (gemsRemaining == 1) {
                sounds_.Play(kSoundLastGem);
                ShowHintMessage(HasClosedExit() ? "Key" : kExitTexts[ctx_.random.Next() % 5]);
                score += globalLevelNumber * 100;
            }
            gemsRemaining = std::max(0, gemsRemaining - 1);
            // A taken gem stays in the list until its alpha reaches 0, then is erased below.
            gem.finished = true;
            grid.SetPickup(gem.column, gem.row, 0);
            effects_->GemStar(gem.posx, gem.posy);
            sounds_.Play(kSoundGetGem[ctx_.random.Next() % 4]);
        }
        AdvanceFrame(gem.animation, dt * gem.animation.AnimSpeed, true, true);
    }
    std::erase_if(gems, [this](const Gem& g) {
        if (g.finished && g.alpha == 0) {
            grid.SetPickup(g.column, g.row, 0);
            return true;
        }
        return false;
    });
}

// No message appears once the level is complete or the game is over; each shown message is logged.
void GameSession::ShowMessage(std::u16string_view text, double x, double y, int holdTime) {
    if (levelComplete || gameOver) {
        return;
    }
    messages.Show(text, x, y, holdTime, lives >= 1);
    if (renderer_) {
        renderer_->Log().Write("Message: %s\n", Utf16ToUtf8(text).c_str());
    }
}

// Every entry with the key is shown, so a duplicated key shows several messages.
void GameSession::ShowHintMessage(std::string_view key) {
    for (const MessageText& m : messageTexts_) {
        if (key == m.key) {
            ShowMessage(m.text, 400, 300, 210);
        }
    }
}

void GameSession::GuideStep() {
    GuideWorld world;
    world.gems = gems;
    world.creatures = creatures;
    world.items = items;
    world.exits = exits;
    world.gemsRemaining = gemsRemaining;
    world.gemGraphics = &gemGraphics_;
    world.itemGraphics = &itemGraphics_;
    world.exitGraphics = &exitGraphics_;
    guide.Step(world, ctx_);
}

bool GameSession::HasClosedExit() const {
    for (const Exit& e : exits) {
        if (e.code == CellCode::ExitClosed) {
            return true;
        }
    }
    return false;
}

void GameSession::ExitPass() {
    const double dt = ctx_.LogicStep;
    // Ladders are revealed on every sub-step once no gem remains.
    if (gemsRemaining == 0) {
        grid.RevealHiddenLadders(appearingLadders);
    }
    for (Exit& e : exits) {
        e.Update(dt, gemsRemaining, grid);
        // State 1 gives one wave, then 2 keeps it from repeating.
        if (e.shown == 1) {
            effects_->ExitWave(e.posx, e.posy);
            e.shown = 2;
        }
        e.Draw(0, dt, gemsRemaining, nullptr, exitGraphics_, 0, 0, 0);
    }
}

void GameSession::HoleDust(int column, int row, int depth, DustSide side) {
    effects_->HoleDust(column, row, depth, int(side));
}

void GameSession::HoleDebris(int column, int row, int size, DebrisKind kind) {
    effects_->HoleDebris(column, row, size, int(kind));
}

// Only a hero in the hole's cell is crushed: a living one gets a grave and loses a life, keeping
// the taken gems; the hero is marked dead either way, then the monsters in the hole are crushed.
void GameSession::HoleCrush(const HoleRecord& hole) {
    if (Trunc(hero.posx / 40) == hole.column && hero.BodyRow() == hole.row) {
        if (!hero.dead) {
            graves.push_back(
                GraveMarker::Create(hole.column, hole.row, ripFall_, hero.Anim(HeroAnim::RIP)));
            sounds_.Play(kSoundHeroDeath2);
            if (lives > 0) {
                --lives;
                reloadPickups = false;
            }
        }
        hero.dead = true;
    }
    CrushMonstersInHole(hole);
}

void GameSession::LadderRevealed(int column, int row) {
    // Cells are 40 wide, so +20 puts the sparkle in the cell's centre.
    effects_->LadderSparkle(column * 40 + 20, row * 40 + 20);
}

// Draws centred at the world point less the view's position; renderer_ must be set, which
// DrawLayer checks first.
void GameSession::DrawAnimationAt(const AnimationStrip& strip, Animation& a, double worldX,
                                  double worldY, bool looping, Argb colour) {
    AnimationDrawParams p;
    p.x = Trunc(worldX - ctx_.viewX);
    p.y = Trunc(worldY - ctx_.viewY);
    p.centred = true;
    p.step = 0;
    p.looping = looping;
    p.colour = colour;
    renderer_->DrawAnimation(strip, a, p);
}

// Draws in red; nothing is drawn when the font or renderer is missing or the texture cannot be
// made.
void GameSession::DrawDebugText(const std::string& line, int x, int y) {
    if (!debugFont_ || !renderer_) {
        return;
    }
    // Debug only: each line becomes a texture for this one frame.
    TextImage text = debugFont_->Render(line);
    Image image;
    image.width = text.width;
    image.height = text.height;
    image.argb = std::move(text.argb);
    Texture t;
    if (renderer_->LoadTextureFromImage(t, image, "debug text") == 0) {
        SpriteDrawParams p;
        p.x = x;
        p.y = y;
        p.colour = Argb(0xFFFF0000u);
        renderer_->DrawTexture(t, p);
        renderer_->ReleaseTexture(t);
    }
}

// With a view the hero sits at 400,300 plus the view's truncated hero offset; without one at its
// world position less the view's.
void GameSession::DrawHero() {
    double sx = 400, sy = 300;
    if (view_) {
        sx += Trunc(view_->heroOffsetX);
        sy += Trunc(view_->heroOffsetY);
    } else {
        sx = hero.posx - ctx_.viewX;
        sy = hero.posy - ctx_.viewY;
    }
    hero.Draw(1, renderer_, &heroGraphics_, sx, sy);
    if (hero.DebugOverlay) {
        auto lines = hero.DebugReadout();
        for (size_t i = 0; i < lines.size(); ++i) {
            DrawDebugText(lines[i], 0, 15 + 10 * int(i));
        }
    }
}

// Session layer 1 (gems, items) comes between view layers 1 and 2, layer 0 (exits, hero,
// creatures) between 2 and 3, and layer 2 (bombs, effects, messages, fade) on top.
void DrawPlayLayers(LevelView& view, GameSession& session, SpriteRenderer& renderer) {
    view.DrawLayer(0, renderer);
    view.DrawLayer(1, renderer);
    session.DrawLayer(1);
    view.DrawLayer(2, renderer);
    session.DrawLayer(0);
    view.DrawLayer(3, renderer);
    session.DrawLayer(2);
}

void GameSession::DrawLayer(int layer) {
    // Set even without a renderer.
    drawPhase = 1;
    if (!renderer_) {
        return;
    }
    if (layer == 1) {
        for (Gem& gem : gems) {
            // Gem codes past the sixth kind use the last strip, e.g. Gem1 + 7 draws strip 5.
            int kind = std::clamp(gem.code - int(CellCode::Gem1), 0, 5);
            Argb colour = Argb::FromBytes(uint8_t(Trunc(gem.alpha * 255)), 255, 255, 255);
            DrawAnimationAt(gemGraphics_.strips[size_t(kind)], gem.animation, gem.posx, gem.posy,
                            true, colour);
        }
        DrawItemsAndDecoys();
    } else if (layer == 0) {
        if (view_) {
            for (const FadingLadder& ladder : appearingLadders) {
                if (!ladder.done) {
                    view_->DrawFadingLadder(ladder, *renderer_);
                }
            }
        }
        // Height 0 for a world index outside 0..2.
        int height =
            worldIndex >= 0 && worldIndex < 3 ? exitGraphics_.heights[size_t(worldIndex)] : 0;
        for (Exit& e : exits) {
            e.Draw(1, 0, gemsRemaining, renderer_, exitGraphics_, ctx_.viewX, ctx_.viewY, height);
        }
        DrawTeleports();
        if (!(hero.dead && hero.scale == 0)) {
            DrawHero();
            DrawHeroCatch();
        }
        DrawCovers();
        DrawCreatures();
        DrawTraps();
        for (auto& piece : deathPieces) {
            if (piece) {
                HeroAnim a = piece->index == 0 ? HeroAnim::Death : HeroAnim::DeathHammer;
                DrawAnimationAt(heroGraphics_.strips[size_t(a)], piece->animation, piece->x,
                                piece->y, true, kOpaqueWhite);
            }
        }
        for (GraveMarker& grave : graves) {
            Argb colour = Argb::FromBytes(uint8_t(Trunc(grave.alpha)), 255, 255, 255);
            DrawAnimationAt(heroGraphics_.strips[size_t(HeroAnim::RIP)], grave.animation, grave.x,
                            grave.y, false, colour);
        }
        guide.Draw(renderer_, true, 0);
    } else if (layer == 2) {
        DrawBombs();
        effects_->Draw();
        messages.Draw(*renderer_, ctx_.GameStep);
        // viewFade 100 gives alpha 0 and no fill, 50 gives 127, 0 fills black.
        int alpha = Trunc(255 - viewFade * 2.55);
        if (alpha > 0) {
            renderer_->FillScreen(Argb::FromBytes(uint8_t(std::min(alpha, 255)), 0, 0, 0));
        }
    }
}

void GameSession::SaveInProgress(InProgressRecord& record) {
    // Carried gems are put back first so the record lists them.
    ReturnCarriedGems();
    record.valid = gameOver ? 0 : 1;
    record.lives = int16_t(lives);
    // Kept in 16 bits, e.g. a score of 70000 is saved as 4464.
    record.score = int16_t(uint16_t(score));
    record.packIndex = int16_t(packs_.currentPack);
    record.globalLevelNumber = int16_t(globalLevelNumber);
    record.items.clear();
    for (const Gem& g : gems) {
        record.items.push_back({g.code, int16_t(g.column), int16_t(g.row)});
    }
}

void GameSession::RestoreInProgress(const InProgressRecord& record) {
    // A record saved after a game over is valid 0 and restores nothing.
    if (record.valid == 0) {
        return;
    }
    lives = record.lives;
    // The score is kept in 16 bits: above 65535 it comes back reduced.
    score = uint16_t(record.score);
    int index = 0;
    for (const InProgressRecord::Item& item : record.items) {
        // The record comes from the profile file: a cell outside the level or a code
        // that is no gem is left out.
        if (!LevelGrid::IsInside(item.column, item.row) || !IsGem(uint16_t(item.code))) {
            // Skipped entries still use up an index, so each kept gem's index is its place in the
            // record.
            ++index;
            continue;
        }
        gems.push_back(
            Gem::Create(item.column, item.row, item.code, index++, gemGraphics_, ctx_.random));
        grid.SetPickup(item.column, item.row, uint16_t(item.code));
        // Added to the count the set-up made.
        ++gemsRemaining;
    }
}

}  // namespace gemrake
