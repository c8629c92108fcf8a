// A level record is outside input beyond its container: whatever its cells, cover links,
// hint targets, world and background indexes hold, the game must set the level up
// (hero, monsters, gems, items, devices from the cell codes) and play it without reading
// outside its grids or tables. The input is one record (cut or padded with zeros to the
// record size) followed by the hero's commands, one byte a sub-step. The creatures
// take the shipped data set's kind of numbers, so they move as in the game. The level
// checks the editor and levelc run (a player's pack is outside input too) see the same
// record first.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/game_session.h"
#include "world/level_checks.h"

namespace {

using namespace gemrake;

// The hero's input: a byte per step picks a command (or none) and the item request.
class ByteController final : public HeroController {
  public:
    void Feed(std::span<const uint8_t> bytes) {
        bytes_ = bytes;
        next_ = 0;
    }
    void Step(Hero& hero) override {
        if (bytes_.empty()) {
            return;
        }
        uint8_t b = bytes_[next_++ % bytes_.size()];
        if ((b & 7) < 6) {
            hero.Command(HeroCommand(b & 7));
        }
        hero.useItemRequested = (b & 0x80) != 0;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t next_ = 0;
};

// Eight frames of 64 x 64 for every figure.
template <size_t N>
std::array<Animation, N> Figures() {
    std::array<Animation, N> anims{};
    for (Animation& a : anims) {
        a.NumFrames = 7;
        a.FramesInLine = 4;
        a.FrameWidth = 64;
        a.FrameHeight = 64;
        a.AnimSpeed = 0.25;
    }
    return anims;
}

struct Game {
    Game() : install("/nonexistent"), session(ctx, packs, install, sounds) {
        session.SetController(&controller);
        session.SetFixedSeed(7);
        HeroParams hero;
        hero.digFrame = 5;
        hero.height = 20;
        hero.collideWidth = 20;
        hero.collideHeight = 36;
        hero.timeStand2Start = 340;
        hero.stand2IntervalMin = 595;
        hero.stand2IntervalMax = 1190;
        hero.vxRunGround = 1.4;
        hero.vyClimbUp = 1.2;
        hero.vyClimbDown = 1.4;
        hero.vyStartFall = 1.0;
        hero.vyFall = 0.12;
        hero.vyMaxFall = 5.5;
        hero.vyHammer = 1.0;
        session.SetHeroData(hero, Figures<kHeroAnimCount>());
        MonsterParams monster;
        monster.height = 20;
        monster.collideWidth = 24;
        monster.collideHeight = 34;
        monster.vxRunGround = 1.0;
        monster.vyClimbUp = 1.0;
        monster.vyClimbDown = 1.0;
        monster.vyStartFall = 1.0;
        monster.vyFall = 0.12;
        monster.vyMaxFall = 5.0;
        monster.jumpSpeed = 1.3;
        monster.jumpFrame = 4.0;
        for (int kind = kRegularMonster; kind <= kStoneman2; ++kind) {
            session.SetMonsterData(kind, monster, Figures<kMonsterAnimCount>());
        }
    }
    GameContext ctx;
    LevelPackList packs;
    InstallFolder install;
    SilentSounds sounds;
    ByteController controller;
    GameSession session;
    FadeOnlyInterface ui;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Game game;
    LevelRecord record;
    size_t recordBytes = std::min(size, LevelRecord::kSize);
    std::copy(data, data + recordBytes, record.MutableBytes().begin());
    game.controller.Feed(std::span<const uint8_t>(data + recordBytes, size - recordBytes));
    (void)CheckLevel(record);

    LevelPack pack;
    pack.filePath = "packs\\standard\\fuzz.gkp";
    pack.levels = {record, record};
    game.packs.Packs().assign(1, pack);
    game.packs.currentPack = 0;
    game.packs.currentLevel = 0;
    GameSession& session = game.session;
    session.StartLevel(true);
    session.Load(1234);
    session.lives = 2;
    game.ui.LevelReset(session);
    // Two seconds of play at full steps, then a restart of the same level (the taken
    // gems stay taken) and a little more play.
    for (int round = 0; round < 2; ++round) {
        for (int frame = 0; frame < 170; ++frame) {
            game.ctx.GameStep = 1.0;
            game.ctx.InterfaceStep = 1.0;
            game.ui.Update(session);
            session.Update();
        }
        session.StartLevel(false);
        game.ui.LevelReset(session);
    }
    session.Release();
    return 0;
}
