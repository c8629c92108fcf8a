#pragma once
// The in-game world: the hero, the level's objects, lives, score and gems. The session
// sets a level up from its record, advances the world in logic sub-steps of at most one
// tick, applies the pickup, exit, death and restart rules, and draws its objects in
// three layers between the level view's.
//
// Built so a test can make a level in memory and step it: without a renderer nothing is
// drawn and no picture is loaded, and every sound goes to the sounds object given.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/typed_words.h"
#include "platform/system_font.h"
#include "world/devices.h"
#include "world/floating_messages.h"
#include "world/guide.h"
#include "world/hero.h"
#include "world/items.h"
#include "world/level_grid.h"
#include "world/level_pack.h"
#include "world/level_view.h"
#include "world/monster.h"
#include "world/play_objects.h"

namespace gemrake {

class GameSession;

// The in-progress record a player continues from: lives, score, where, and the gems
// still on the level. The profile store keeps it between runs.
struct InProgressRecord {
    struct Item {
        int32_t code = 0;
        int16_t column = 0;
        int16_t row = 0;
        friend bool operator==(const Item&, const Item&) = default;
    };
    int16_t valid = 0;  // 1 while the game can be continued
    int16_t lives = 0;
    int16_t score = 0;  // the low 16 bits
    int16_t packIndex = 0;
    int16_t globalLevelNumber = 0;
    std::vector<Item> items;
};

// The in-game interface's part in the level flow: it resets the per-level values, runs
// the view fade and closes the level-complete and game-over panels.
class PlayInterface {
  public:
    virtual ~PlayInterface() = default;
    virtual int Load() { return 0; }
    // At every level start (after the level's objects exist).
    virtual void LevelReset(GameSession& session);
    // Once per frame, before the level view and the session.
    virtual void Update(GameSession& session) = 0;
    virtual void Draw(GameSession& /*session*/) {}
    virtual void Release() {}
};

// The view fade and the end-of-level flow without any panel to show: the level-complete
// and game-over moments close at once and the view fades out.
class FadeOnlyInterface : public PlayInterface {
  public:
    void LevelReset(GameSession& session) override;
    void Update(GameSession& session) override;

  private:
    bool levelCompleteShown_ = false;
    bool gameOverShown_ = false;
};

class GameSession : public GridEvents {
  public:
    GameSession(GameContext& ctx, LevelPackList& packs, const InstallFolder& install,
                WorldSounds& sounds);
    ~GameSession() override;

    // Wiring. Each may be null: no renderer draws and loads nothing, no view has no
    // camera, no controller takes no input.
    void SetRenderer(SpriteRenderer* renderer) { renderer_ = renderer; }
    void SetView(LevelView* view) { view_ = view; }
    void SetController(HeroController* controller) { hero.SetController(controller); }
    void SetEffects(WorldEffects* effects) { effects_ = effects ? effects : &noEffects_; }
    void SetTypedWords(TypedCharacterBuffer* typed) { typed_ = typed; }
    void SetDebugCheats(bool on) { debugCheats_ = on; }
    // A fixed seed replaces the time at every reseed (the --seed option).
    void SetFixedSeed(std::optional<uint32_t> seed) { fixedSeed_ = seed; }
    // The seed a game load uses: the fixed one, or `timeSeed`.
    uint32_t SeedFor(uint32_t timeSeed) const { return fixedSeed_ ? *fixedSeed_ : timeSeed; }
    // Called whenever the loading stage advances (the loading screen redraws).
    void SetLoadingStageHook(std::function<void()> hook) { stageHook_ = std::move(hook); }
    // The font of the debug read-outs.
    void SetDebugFont(const SystemFont* font) { debugFont_ = font; }
    // Logic-only use (tests, benchmarks): the hero's parameters and animations directly.
    void SetHeroData(const HeroParams& params, const std::array<Animation, kHeroAnimCount>& anims);
    // Logic-only use: the gems' contact size ("GEMS" of "Gems.ini").
    void SetGemContactSize(int width, int height) {
        gemGraphics_.collideWidth = width;
        gemGraphics_.collideHeight = height;
    }

    // Loads the play resources and creates the level's objects; `timeSeed` seeds the
    // random source unless a seed is fixed. Negative when a resource failed to load;
    // `loadFailure` then says what failed.
    int Load(uint32_t timeSeed);
    std::string loadFailure;
    // Copies the current level and prepares it. `loading`: a start from the menus or
    // after a pack change (the level view loads the world's pictures).
    int StartLevel(bool loading, uint32_t timeSeed = 0);
    // Empties the level and creates its objects from the copied cells.
    void LevelSetUp();
    // The per-level values the interface's reset restores.
    void LevelReset();
    // Once per frame.
    void Update();
    void DrawLayer(int layer);
    void Release();

    // Records the game for "Continue"; reads it back.
    void SaveInProgress(InProgressRecord& record);
    void RestoreInProgress(const InProgressRecord& record);

    // A floating message (nothing while the level is complete or the game is over). The
    // game's own messages come at (400, 300) and hold for 210 ticks.
    void ShowMessage(std::u16string_view text, double x, double y, int holdTime);

    // The pause panel's restart: the hero dies at the next contact test.
    void RequestRestart() { restartRequested_ = true; }
    // The world's exit and gem pictures after a pack change.
    int ReloadWorldGraphics();
    void ReleaseWorldGraphics();

    // The steps one frame's GameStep is split into: 1.0 while more than 1.0 remains,
    // then the rest (always at least one step, of 0 for a frozen frame).
    template <typename F>
    static void ForEachSubStep(double gameStep, F&& f) {
        double rest = gameStep;
        while (rest > 1.0) {
            f(1.0);
            rest -= 1.0;
        }
        f(rest);
    }

    LevelGrid& Grid() { return grid; }
    const PlayfieldBounds& Bounds() const { return bounds; }
    bool HasClosedExit() const;
    GameContext& Context() { return ctx_; }
    WorldSounds& Sounds() { return sounds_; }

    // Items and devices, for the monster pass and the interface.
    // The cell lies in the diamond of a bomb that has exploded and not yet blasted.
    bool InBombBlast(int column, int row) const;
    // A bomb killed the monster held in the trap of this cell: the trap goes too.
    void RemoveTrapAt(int column, int row);
    // A gem carried by a monster that is caught or dies counts as collected.
    void CollectCarriedGem();
    // The items' pictures and numbers (the held item's picture, the trap's catch).
    const ItemGraphics& Items() const { return itemGraphics_; }
    // Logic-only use (tests, benchmarks): the numbers and animation descriptions.
    ItemGraphics& ItemData() { return itemGraphics_; }
    DeviceGraphics& DeviceData() { return deviceGraphics_; }

    // The grid and the hero.
    LevelGrid grid;
    Hero hero;

    // Level objects.
    std::array<std::optional<HeroDeathPiece>, 2> deathPieces;
    std::vector<GraveMarker> graves;
    std::vector<Monster> creatures;
    std::vector<Gem> gems;
    std::vector<Exit> exits;
    std::vector<FadingLadder> appearingLadders;
    std::vector<ItemPickup> items;
    std::vector<Teleport> teleportIns;
    std::vector<Teleport> teleportOuts;
    std::vector<Cover> covers;
    // Placed by the hero's items.
    std::vector<Decoy> decoys;
    std::vector<PlacedTrap> traps;
    std::vector<Bomb> bombs;
    std::array<std::vector<RespawnPoint>, kMonsterGroups> respawnPoints;
    std::vector<RespawnPoint> spareRespawnPoints;

    // Session values.
    int lives = 5;
    int score = 0;
    int gemsRemaining = 0;
    bool reloadPickups = true;
    int carriedItem = 0;
    bool levelComplete = false;
    bool gameOver = false;
    int restartState = 0;
    bool leaveToMenu = false;
    bool levelCompleteDone = false;
    bool menusNeedReload = false;
    bool invulnerable = false;
    double gameTime = 0.0;
    bool levelCompletePanelUp = false;
    int globalLevelNumber = 0;
    int worldIndex = 0;
    int backgroundSet = 0;
    PlayfieldBounds bounds;
    ChaseTarget chaseTarget;
    // The hero hides under a cover (set by the cover pass of the last sub-step).
    bool heroHidden = false;
    // A gem was taken or counted as collected; the status panel's counter reacts.
    bool gemRefresh = false;
    double viewFade = 0.0;
    double viewFadeTarget = 100.0;
    int drawPhase = 0;
    // Logic sub-steps run since the session was made (tests and benchmarks).
    long subStepsRun = 0;
    // The floating message on screen and the ones waiting; the arrow to the next target.
    FloatingMessages messages;
    Guide guide;

    // Monsters (the monster pass, deaths and respawns).
    std::vector<MonsterDeathPiece> monsterDeaths;
    // Empty cells inside the playfield (from row 2 down) where a monster of a group
    // without respawn points comes back.
    std::vector<Point> freeCells;
    // Logic-only use: a creature kind's numbers and animations (kind 1, 2 or 3).
    void SetMonsterData(int kind, const MonsterParams& params,
                        const std::array<Animation, kMonsterAnimCount>& animations);
    const MonsterKindData& MonsterKind(int kind) const { return monsterKinds_[size_t(kind)]; }
    // Once per sub-step after the camera step: updates every monster, takes and drops
    // the gems they carry, rebuilds the occupancy grids, blocks monsters against one
    // another, and removes the dead.
    void RunMonsterPass();
    // Once per sub-step after the teleports: dead regular monsters come back.
    void RunRespawns();
    // Whether a monster touches the hero now (the hero's contact test).
    bool CheckMonsterContact() const;
    // Kills every monster of either family within the diamond of radius 2 around an
    // exploding bomb's cell: +50 each, a flying death figure, and a respawn for the
    // regular ones. `freeTrapAt(column, row)` is called for each monster that was held
    // by a placed trap, so the trap in its cell goes too. Run by the monster pass after
    // the updates, once for each exploding bomb.
    template <typename FreeTrap>
    void KillMonstersByBlast(int column, int row, FreeTrap&& freeTrapAt) {
        for (Monster& m : creatures) {
            if (!m.finished && std::abs(m.column - column) + std::abs(m.row - row) <= 2) {
                bool held = m.IsRegular() && m.caughtInTrap;
                KillByBlast(m);
                if (held) {
                    freeTrapAt(m.column, m.row);
                }
            }
        }
    }
    // The gem a monster carries counts as collected (it died or a trap caught it).
    void CollectCarriedGem(Monster& m);
    // The trap's "Catch" pictures drawn over a caught monster.
    void SetTrapCatchStrip(const AnimationStrip* strip) { trapCatchStrip_ = strip; }
    // The debug hot keys: F3 (-1) and F4 (+1) move the monster whose read-out shows.
    void StepDebugMonster(int step);
    // Tests and benchmarks: compare every pair of monsters after every update instead of
    // only the pairs that can have changed (the outcome is the same).
    void SetExhaustiveBlocking(bool on) { exhaustiveBlocking_ = on; }

    // GridEvents.
    void HoleDust(int column, int row, int depth, DustSide side) override;
    void HoleDebris(int column, int row, int size, DebrisKind kind) override;
    void HoleCrush(const HoleRecord& hole) override;
    void LadderRevealed(int column, int row) override;

  private:
    void SetStage(int stage);
    // Loads the monster graphics of exactly the kinds on the level.
    int ScanCreatures();
    void ReleaseMonsterKinds(bool all);
    Monster MakeRegularMonster(int column, int row, int group);
    Monster MakeStoneCreature(int column, int row, int code);
    void RebuildCreatureOccupancy();
    void BlockMonsters(size_t updated);
    void TakeGemsUnder(Monster& m);
    void DropCarriedGem(Monster& m);
    void KillByBlast(Monster& m);
    // "Monster trapped ..." / "Monster killed ..." in the log, so that a replayed
    // solution tells how many monsters it dealt with.
    void LogMonsterFate(const Monster& m, const char* what);
    void RespawnBookkeeping(const Monster& m);
    void CrushMonstersInHole(const HoleRecord& hole);
    void RemoveDeadMonsters();
    void MonsterDeathsStep();
    void ReturnCarriedGems();
    void BuildFreeCells();
    void DrawCreatures();
    void SubStep(double dt);
    void DeathHandling();
    void HeroStep();
    void ContactTest();
    void GemPass();
    void ExitPass();
    // The message of section "Hints" of the game's string table named by `key`.
    void ShowHintMessage(std::string_view key);
    void GuideStep();
    // Items and devices (game_session_items.cpp).
    void CreateItemOrDevice(uint16_t code, int column, int row);
    void PublishChaseTarget();
    void UseHeldItem();
    bool HeroInBombBlast() const;
    bool HeroOnScreen() const;
    int Pan(double x) const;
    void CoverPass();
    void TeleportPass();
    void ItemPass();
    void DecoyPass();
    void TrapPass();
    void BombPass();
    void DrawItemsAndDecoys();
    void DrawTeleports();
    void DrawCovers();
    void DrawTraps();
    void DrawHeroCatch();
    void DrawBombs();
    void ReadItemNumbers();
    int LoadItemGraphics();
    int LoadDeviceGraphics();
    void CheatWords();
    void ReadFallConstants();
    void AfterViewSetUp();
    HeroSurroundings Surroundings() const;
    void DrawHero();
    // One line of a debug read-out in red, its top-left corner at (x, y) on the screen.
    void DrawDebugText(const std::string& line, int x, int y);
    void DrawAnimationAt(const AnimationStrip& strip, Animation& a, double worldX, double worldY,
                         bool looping, Argb colour);

    GameContext& ctx_;
    LevelPackList& packs_;
    const InstallFolder& install_;
    WorldSounds& sounds_;
    SpriteRenderer* renderer_ = nullptr;
    LevelView* view_ = nullptr;
    WorldEffects noEffects_;
    WorldEffects* effects_ = &noEffects_;
    TypedCharacterBuffer* typed_ = nullptr;
    bool debugCheats_ = false;
    std::optional<uint32_t> fixedSeed_;
    std::function<void()> stageHook_;
    const SystemFont* debugFont_ = nullptr;

    HeroGraphics heroGraphics_;
    FontFace messageFont_;
    // The texts of the game's own messages, read with the game's resources.
    struct MessageText {
        const char* key;
        std::u16string text;
    };
    std::array<MessageText, 6> messageTexts_{
        {{"Exit1", {}}, {"Exit2", {}}, {"Exit3", {}}, {"Exit4", {}}, {"Exit5", {}}, {"Key", {}}}};
    GemGraphics gemGraphics_;
    ExitGraphics exitGraphics_;
    ItemGraphics itemGraphics_;
    DeviceGraphics deviceGraphics_;
    LureCell lure_;
    Animation heroCatch_{};  // the trap closing over the hero
    bool graphicsLoaded_ = false;
    FallConstants deathFall_;
    FallConstants ripFall_;
    std::vector<Occupant> occupants_;
    double heroWaveTimer_ = 0.0;
    bool restartRequested_ = false;
    int nextMonsterId_ = 1;
    std::array<MonsterKindData, 4> monsterKinds_;  // by kind; 0 is unused
    RouteScratch routeScratch_;
    MonsterDeathFall monsterDeathFall_;
    const AnimationStrip* trapCatchStrip_ = nullptr;
    int debugMonster_ = 0;
    bool exhaustiveBlocking_ = false;
};

// The level in the play screen's order: the view's four layers with the session's three
// drawn between them. The in-game interface goes on top, within the same scene.
void DrawPlayLayers(LevelView& view, GameSession& session, SpriteRenderer& renderer);

}  // namespace gemrake
