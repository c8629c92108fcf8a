// The game session's side of the monsters: loading the kinds on the level, the monster
// pass of every sub-step (updates, carried gems, occupancy, blocking, deaths), the
// contact with the hero, the respawns and the drawing of the creatures.

#include <algorithm>
#include <cmath>

#include "world/game_session.h"

namespace gemrake {

namespace {

constexpr const char* kSoundMonsterDeath = "data\\sounds\\game\\monstersmart_death.ogg";
constexpr const char* kSoundMonsterAppear = "data\\sounds\\game\\monstersmart_appear.ogg";
constexpr const char* kSoundLastGem = "data\\sounds\\game\\lastgem.ogg";
constexpr const char* kMonsterDeathIni = "Data\\Config\\Monster_Death.ini";
constexpr double kRespawnDelay = 150.0;

int Trunc(double v) {
    return int(v);
}

// Which kinds the level's cells hold: regular monsters, Stoneman, Stoneman2.
std::array<bool, 4> KindsPresent(const LevelGrid& grid) {
    std::array<bool, 4> present{};
    for (uint16_t code : grid.cells) {
        if (IsMonster(code)) {
            present[kRegularMonster] = true;
        } else if (code == CellCode::Stoneman || code == CellCode::StonemanRight) {
            present[kStoneman] = true;
        } else if (code == CellCode::Stoneman2 || code == CellCode::Stoneman2Right) {
            present[kStoneman2] = true;
        }
    }
    return present;
}

// Monster i is blocked on the side it is heading when monster j stands within one cell
// there. A monster never blocks itself (the tests are strict).
void BlockPair(Monster& i, const Monster& j) {
    switch (i.direction) {
        case 0:
            if (j.row == i.row && j.posx < i.posx && i.posx - j.posx <= 40) {
                i.canMoveLeft = false;
            }
            break;
        case 1:
            if (j.row == i.row && j.posx > i.posx && j.posx - i.posx <= 40) {
                i.canMoveRight = false;
            }
            break;
        case 2:
            if (j.column == i.column && j.posy < i.posy && i.posy - j.posy <= 40) {
                i.canMoveUp = false;
            }
            break;
        case 3:
            if (j.column == i.column && j.posy > i.posy && j.posy - i.posy <= 40) {
                i.canMoveDown = false;
            }
            break;
        default:
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Kinds and creation

void GameSession::SetMonsterData(int kind, const MonsterParams& params,
                                 const std::array<Animation, kMonsterAnimCount>& animations) {
    if (kind < kRegularMonster || kind > kStoneman2) {
        return;
    }
    MonsterKindData& data = monsterKinds_[size_t(kind)];
    data.params = params;
    data.animations = animations;
}

int GameSession::ScanCreatures() {
    monsterDeathFall_ = MonsterDeathFall::Read(install_.Resolve(kMonsterDeathIni));
    if (!renderer_) {
        return 0;  // logic-only use: the kinds' data comes from SetMonsterData
    }
    std::array<bool, 4> present = KindsPresent(grid);
    int result = 0;
    for (int kind = kRegularMonster; kind <= kStoneman2; ++kind) {
        MonsterKindData& data = monsterKinds_[size_t(kind)];
        bool stale = kind == kRegularMonster && data.loaded && data.world != worldIndex;
        if (data.loaded && (!present[size_t(kind)] || stale)) {
            data.Release(*renderer_);
        }
        if (present[size_t(kind)] && !data.loaded && data.Load(*renderer_, kind, worldIndex) < 0) {
            result = kGenericFailure;
        }
    }
    return result;
}

void GameSession::ReleaseMonsterKinds(bool all) {
    if (!renderer_) {
        return;
    }
    // Leaving the game releases every kind; the end of a pack keeps the ghosts.
    for (int kind = kRegularMonster; kind <= kStoneman2; ++kind) {
        MonsterKindData& data = monsterKinds_[size_t(kind)];
        if (data.loaded && (all || kind != kStoneman2)) {
            data.Release(*renderer_);
        }
    }
}

Monster GameSession::MakeRegularMonster(int column, int row, int group) {
    return Monster::Regular(column, row, group, nextMonsterId_++,
                            monsterKinds_[size_t(kRegularMonster)], ctx_.random);
}

Monster GameSession::MakeStoneCreature(int column, int row, int code) {
    int kind = code >= CellCode::Stoneman2 ? kStoneman2 : kStoneman;
    return Monster::Stone(column, row, code, kind, nextMonsterId_++, monsterKinds_[size_t(kind)],
                          ctx_.random);
}

void GameSession::BuildFreeCells() {
    if (view_) {
        freeCells = view_->freeCells;
        return;
    }
    freeCells.clear();
    for (int r = std::max(2, bounds.minRow); r <= bounds.maxRow; ++r) {
        for (int c = bounds.minColumn; c <= bounds.maxColumn; ++c) {
            if (grid.CellAt(c, r) == 0) {
                freeCells.push_back({c, r});
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The monster pass

void GameSession::RebuildCreatureOccupancy() {
    occupants_.clear();
    for (const Monster& m : creatures) {
        occupants_.push_back(m.ToOccupant());
    }
    grid.RebuildOccupancy(occupants_);
}

void GameSession::RunMonsterPass() {
    const double dt = ctx_.LogicStep;
    // What the hero does now freezes the monsters or not, whatever they chase.
    chaseTarget.heroFinished = hero.dead;
    chaseTarget.heroExiting = hero.exiting;
    chaseTarget.heroAppearing = hero.firstIdle;
    MonsterEnv env{grid, chaseTarget, sounds_, routeScratch_, score};
    for (size_t i = 0; i < creatures.size(); ++i) {
        Monster& m = creatures[i];
        const bool wasInHole = m.trapped;
        m.Update(env);
        if (m.trapped && !wasInHole) {
            LogMonsterFate(m, "trapped in a hole");
        }
        if (m.IsRegular()) {
            if (m.landed) {
                effects_->LandingDust(m.posx, m.posy_ground);
                m.landed = false;
            }
            if (m.carryingGem && m.carriedGem != 0) {
                m.sparkleTimer -= dt;
                if (m.sparkleTimer < 0) {
                    m.sparkleTimer = 6.0;
                    effects_->MonsterStar(m.posx, m.posy);
                }
            } else if (m.carryingGem) {
                TakeGemsUnder(m);
            } else if (m.carriedGem != 0) {
                DropCarriedGem(m);
            }
        }
        RebuildCreatureOccupancy();
        BlockMonsters(i);
        m.Advance(dt);
    }
    // The blocking check runs once more here. After the last monster's check nothing
    // has moved, so it can only repeat what that check found.
    if (exhaustiveBlocking_) {
        BlockMonsters(0);
    }
    // Every monster in the diamond of a bomb that has gone off dies, of either family.
    for (const Bomb& bomb : bombs) {
        if (bomb.Deadly()) {
            KillMonstersByBlast(bomb.column, bomb.row,
                                [this](int column, int row) { RemoveTrapAt(column, row); });
        }
    }
    RemoveDeadMonsters();
}

void GameSession::BlockMonsters(size_t updated) {
    // The check compares every ordered pair of regular monsters that no trap holds, after
    // each monster's update. A block only ever clears a flag, and only the monster just
    // updated has moved (or turned, or had its flags set again) since the previous check,
    // so after the first update of the sub-step only the pairs with that monster can
    // find anything new. The first check compares all pairs: monsters may have come,
    // gone or been caught since the last pass.
    auto eligible = [](const Monster& m) { return m.IsRegular() && !m.caughtInTrap; };
    if (updated == 0 || exhaustiveBlocking_) {
        for (Monster& a : creatures) {
            if (!eligible(a)) {
                continue;
            }
            for (const Monster& b : creatures) {
                if (eligible(b)) {
                    BlockPair(a, b);
                }
            }
        }
        return;
    }
    Monster& moved = creatures[updated];
    if (!eligible(moved)) {
        return;
    }
    for (Monster& other : creatures) {
        if (eligible(other)) {
            BlockPair(moved, other);
            BlockPair(other, moved);
        }
    }
}

void GameSession::TakeGemsUnder(Monster& m) {
    for (Gem& gem : gems) {
        if (!gem.finished && gem.column == m.column && gem.row == m.row) {
            m.carriedGem = grid.PickupAt(m.column, m.row);
            m.carriedIndex = gem.index;
            m.carriedStartColumn = gem.startColumn;
            m.carriedStartRow = gem.startRow;
            grid.SetPickup(m.column, m.row, 0);
            gem.finished = true;
        }
    }
}

void GameSession::DropCarriedGem(Monster& m) {
    Gem gem = Gem::Create(m.column, m.row, grid.PickupAt(m.column, m.row), m.carriedIndex,
                          gemGraphics_, ctx_.random);
    gem.startColumn = m.carriedStartColumn;
    gem.startRow = m.carriedStartRow;
    gems.push_back(gem);
    m.carriedGem = 0;
}

void GameSession::CollectCarriedGem(Monster& m) {
    if (m.carriedGem == 0) {
        m.carryingGem = false;
        return;
    }
    if (gemsRemaining == 1) {
        sounds_.Play(kSoundLastGem);
        score += globalLevelNumber * 100;
    }
    gemsRemaining = std::max(0, gemsRemaining - 1);
    m.carriedGem = 0;
    m.carryingGem = false;
}

void GameSession::ReturnCarriedGems() {
    // A saved game lists every gem still to take: the carried ones go back to where
    // they lay at the start.
    for (Monster& m : creatures) {
        if (!m.IsRegular() || m.carriedGem == 0) {
            continue;
        }
        grid.SetPickup(m.carriedStartColumn, m.carriedStartRow, uint16_t(m.carriedGem));
        gems.push_back(Gem::Create(m.carriedStartColumn, m.carriedStartRow, m.carriedGem,
                                   m.carriedIndex, gemGraphics_, ctx_.random));
        m.carriedGem = 0;
        m.carryingGem = false;
    }
}

// ---------------------------------------------------------------------------------------
// Deaths

void GameSession::RespawnBookkeeping(const Monster& m) {
    // A group's own points take turns at random. A group without points (or a monster
    // that came back from a spare point and so carries that point's index as its group)
    // gets a spare point on a random free cell; a level without free cells keeps it dead.
    if (m.group >= 0 && m.group < kMonsterGroups && !respawnPoints[size_t(m.group)].empty()) {
        auto& points = respawnPoints[size_t(m.group)];
        points[size_t(ctx_.random.Next()) % points.size()].pending += 1;
        return;
    }
    if (freeCells.empty()) {
        return;
    }
    const Point& cell = freeCells[size_t(ctx_.random.Next()) % freeCells.size()];
    RespawnPoint p;
    p.column = cell.x;
    p.row = cell.y;
    p.timer = kRespawnDelay;
    spareRespawnPoints.push_back(p);
}

void GameSession::CrushMonstersInHole(const HoleRecord& hole) {
    for (Monster& m : creatures) {
        if (!m.IsRegular() || m.finished || m.climbingOut) {
            continue;
        }
        int column = Trunc(m.posx / 40);
        int row = Trunc((m.posy_ground - 20) / 40);
        if (column == hole.column && row == hole.row) {
            RespawnBookkeeping(m);
            m.finished = true;
            LogMonsterFate(m, "killed in a closing hole");
            sounds_.Play(kSoundMonsterDeath, Trunc(m.posx - (ctx_.viewX + 400)));
        }
    }
}

void GameSession::KillByBlast(Monster& m) {
    if (m.IsRegular()) {
        RespawnBookkeeping(m);
    }
    m.finished = true;
    m.alpha = 0;
    score += 50;
    LogMonsterFate(m, "killed by a bomb");
    MonsterDeathPiece piece;
    piece.x = m.posx;
    piece.y = m.posy;
    int speed = 2 + ctx_.random.Next() % 3;
    piece.vx = ctx_.random.Next() % 2 == 0 ? speed : -speed;
    piece.vy = -(4 + ctx_.random.Next() % 3);
    piece.kind = m.kind;
    piece.fall = monsterDeathFall_;
    piece.animation = monsterKinds_[size_t(m.kind)].animations[size_t(MonsterAnim::Death)];
    piece.animation.Frame = 0;
    monsterDeaths.push_back(piece);
}

void GameSession::LogMonsterFate(const Monster& m, const char* what) {
    if (renderer_) {
        renderer_->Log().Write("Monster %s (column %d, row %d)\n", what, Trunc(m.posx / 40),
                               Trunc((m.posy_ground - 20) / 40));
    }
}

void GameSession::RemoveDeadMonsters() {
    for (size_t i = 0; i < creatures.size();) {
        Monster& m = creatures[i];
        if (!m.finished || m.alpha != 0) {
            ++i;
            continue;
        }
        score += 15;
        if (m.IsRegular()) {
            CollectCarriedGem(m);
        }
        creatures.erase(creatures.begin() + std::ptrdiff_t(i));
    }
}

void GameSession::MonsterDeathsStep() {
    const double dt = ctx_.LogicStep;
    for (MonsterDeathPiece& piece : monsterDeaths) {
        piece.Update(dt, ctx_.viewY);
        AdvanceFrame(piece.animation, dt * piece.animation.AnimSpeed, true, true);
    }
    std::erase_if(monsterDeaths, [](const MonsterDeathPiece& p) { return p.finished; });
}

// ---------------------------------------------------------------------------------------
// Contact and respawns

bool GameSession::CheckMonsterContact() const {
    if (hero.exiting || hero.teleporting || hero.heldByTrap || hero.appearing ||
        chaseTarget.heroHidden || invulnerable) {
        return false;
    }
    const int x = Trunc(hero.posx);
    const int y = Trunc(hero.posy);
    for (const Monster& m : creatures) {
        // A monster riding a teleport cannot be touched until it has reappeared.
        if (m.appearing || m.caughtInTrap || m.teleporting) {
            continue;
        }
        const Rect& r = m.collideRect;
        if (r.left < x && x < r.right && r.top < y && y < r.bottom) {
            return true;
        }
    }
    return false;
}

void GameSession::RunRespawns() {
    const double dt = ctx_.LogicStep;
    auto appear = [&](int column, int row, int group) {
        creatures.push_back(MakeRegularMonster(column, row, group));
        sounds_.Play(kSoundMonsterAppear, Trunc(column * 40 - ctx_.viewX - 380));
    };
    for (int g = 0; g < kMonsterGroups; ++g) {
        for (RespawnPoint& p : respawnPoints[size_t(g)]) {
            if (p.pending <= 0) {
                continue;
            }
            p.timer -= dt;
            if (p.timer <= 0) {
                appear(p.column, p.row, g);
                p.pending -= 1;
                p.timer = kRespawnDelay;
            }
        }
    }
    for (size_t i = 0; i < spareRespawnPoints.size();) {
        RespawnPoint& p = spareRespawnPoints[i];
        p.timer -= dt;
        if (p.timer <= 0) {
            // The monster takes the spare point's place in the list as its group.
            appear(p.column, p.row, int(i));
            spareRespawnPoints.erase(spareRespawnPoints.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Drawing and debugging

void GameSession::DrawCreatures() {
    MonsterDrawEnv env;
    env.renderer = renderer_;
    env.trapCatch = trapCatchStrip_;
    env.viewX = ctx_.viewX;
    env.viewY = ctx_.viewY;
    for (Monster& m : creatures) {
        env.kind = &monsterKinds_[size_t(m.kind)];
        m.Draw(env);
        if (m.DebugOverlay) {
            // Eight lines rising from 40 px above the monster's top.
            auto lines = m.DebugReadout();
            for (size_t i = 0; i < lines.size(); ++i) {
                DrawDebugText(lines[i], Trunc(m.posx - ctx_.viewX),
                              Trunc(m.posy - ctx_.viewY) - 40 - 10 * int(i));
            }
        }
    }
    for (MonsterDeathPiece& piece : monsterDeaths) {
        const MonsterKindData& kind = monsterKinds_[size_t(piece.kind)];
        piece.Draw(*renderer_, kind.strips[size_t(MonsterAnim::Death)], ctx_.viewX, ctx_.viewY);
    }
}

void GameSession::StepDebugMonster(int step) {
    for (Monster& m : creatures) {
        m.DebugOverlay = false;
    }
    if (creatures.empty()) {
        return;
    }
    debugMonster_ = std::clamp(debugMonster_ + step, 0, int(creatures.size()) - 1);
    creatures[size_t(debugMonster_)].DebugOverlay = true;
}

}  // namespace gemrake
