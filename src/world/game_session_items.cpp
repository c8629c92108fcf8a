// The game session's items and devices: creating them from the level's cells, using the
// held item, the passes over their lists in each sub-step, and drawing them in the
// session's layers.

#include <algorithm>
#include <cmath>

#include "world/game_session.h"

namespace gemrake {

namespace {

// Builds the session's item pickups, teleports and covers from level cell codes, spends the held
// item on a decoy, trap, bomb or hammer blow, and runs one pass per object list in each logic
// sub-step. Each pass updates its objects, tests them against the hero and the monsters, and
// changes score, lives, the grid or shared flags. It then advances their animations by calling
// Draw with layer 0 and no renderer, and erases the finished ones. The Draw functions at the end
// only render the lists at the view offset with step 0. PublishChaseTarget reads heroHidden and
// lure_ as CoverPass last left them.
constexpr const char* kSoundGetItem = "data\\sounds\\game\\get_item.ogg";
constexpr const char* kSoundExitOpen = "data\\sounds\\game\\exit_open.ogg";
constexpr const char* kSoundLastGem = "data\\sounds\\game\\lastgem.ogg";
constexpr const char* kSoundUseDecoy = "data\\sounds\\game\\use_fakehero.ogg";
constexpr const char* kSoundUseTrap = "data\\sounds\\game\\use_trap.ogg";
constexpr const char* kSoundUseBomb = "data\\sounds\\game\\use_bomb.ogg";
constexpr const char* kSoundUseHammer = "data\\sounds\\game\\use_hammer.ogg";
constexpr const char* kSoundDecoyStand = "data\\sounds\\game\\fakehero_stand.ogg";
constexpr const char* kSoundTrapMonster = "data\\sounds\\game\\trap_catch_monster.ogg";
constexpr const char* kSoundTrapHero = "data\\sounds\\game\\trap_catch_hero.ogg";
constexpr const char* kSoundTeleportIn = "data\\sounds\\game\\teleport_in.ogg";
constexpr const char* kSoundTeleportOut = "data\\sounds\\game\\teleport_out.ogg";
constexpr const char* kExitTexts[5] = {"Exit1", "Exit2", "Exit3", "Exit4", "Exit5"};

// Truncates toward zero, unlike the std::floor used for the hero's cell elsewhere: -0.5 gives 0
// here but -1 with floor.
int Trunc(double v) {
    return int(v);
}

// Whether a standing creature is in the trap's cell and close to its centre column.
bool InTrapCell(const PlacedTrap& trap, double posx, double feetY) {
    // With posx 130 and feetY 100, the column is 3 and the row is (100 - 20) / 40 = 2, and the
    // creature must also be under 5 units from column 3's centre.
    return Trunc(posx / 40) == trap.column && Trunc((feetY - 20) / 40) == trap.row &&
           LevelGrid::DistanceToCentre(trap.column, posx, 0) < 5;
}

}  // namespace

// Only reads configured numbers from the install into both graphics sets, so it needs no renderer.
void GameSession::ReadItemNumbers() {
    itemGraphics_.ReadNumbers(install_);
    deviceGraphics_.ReadNumbers(install_);
}

int GameSession::LoadItemGraphics() {
    // A session without a renderer loads no pictures and reports success.
    if (!renderer_) {
        return 0;
    }
    return itemGraphics_.LoadCommon(*renderer_);
}

int GameSession::LoadDeviceGraphics() {
    if (!renderer_) {
        return 0;
    }
    // The key picture depends on the world; its result passes through unless the device load
    // fails, which turns the result into kGenericFailure.
    int result = itemGraphics_.LoadKey(*renderer_, worldIndex);
    if (deviceGraphics_.Load(*renderer_, worldIndex) < 0) {
        result = kGenericFailure;
    }
    return result;
}

// IsItem is tested first, and a code that matches none of the four branches creates nothing.
void GameSession::CreateItemOrDevice(uint16_t code, int column, int row) {
    if (IsItem(code)) {
        items.push_back(ItemPickup::Create(column, row, code, itemGraphics_, ctx_.random));
    } else if (IsTeleportIn(code)) {
        teleportIns.push_back(
            Teleport::Create(column, row, code, deviceGraphics_, worldIndex, ctx_.random));
    } else if (IsTeleportOut(code)) {
        teleportOuts.push_back(
            Teleport::Create(column, row, code, deviceGraphics_, worldIndex, ctx_.random));
    } else if (code == CellCode::Cover) {
        // Each cover stores the lure cell that FindLureCell picks for it, and CoverPass later
        // hands that cell to the monsters.
        covers.push_back(
            Cover::Create(column, row, FindLureCell(grid, column, row), deviceGraphics_));
    }
}

int GameSession::Pan(double x) const {
    // The position relative to the view's centre column: with viewX 1000, an x of 1500 gives 100,
    // and points left of centre give negative values.
    return Trunc(x - (ctx_.viewX + 400));
}

// The target is chosen by precedence: the hero by default, then the first decoy in the list, then
// the hidden hero's lure cell over both.
void GameSession::PublishChaseTarget() {
    ChaseTarget t;
    t.x = hero.posx;
    t.y = hero.posy;
    t.column = int(std::floor(hero.posx * 0.025));
    // The row is taken 20 units above the feet: posy_ground 100 gives floor(80 * 0.025) = 2.
    t.row = int(std::floor((hero.posy_ground - 20) * 0.025));
    if (!decoys.empty()) {
        const Decoy& d = decoys.front();
        t = {d.posx, d.posy, d.column, d.row, true, false};
    }
    if (heroHidden) {
        // The hidden hero's cover sends the monsters elsewhere, decoy or not.
        t.x = lure_.column * 40;
        t.y = lure_.row * 40;
        t.column = lure_.column;
        t.row = lure_.row;
        t.heroHidden = true;
    }
    chaseTarget = t;
}

void GameSession::UseHeldItem() {
    // The request is cleared even when nothing is used, for example a hammer with no concrete
    // below, so one press never retries on later sub-steps.
    if (!hero.useItemRequested) {
        return;
    }
    hero.useItemRequested = false;
    int column = int(std::floor(hero.posx * 0.025));
    int row = int(std::floor((hero.posy_ground - 20) * 0.025));
    switch (carriedItem) {
        case CellCode::ItemFakeHero:
            decoys.push_back(Decoy::Create(column, row, itemGraphics_));
            carriedItem = 0;
            sounds_.Play(kSoundUseDecoy);
            break;
        case CellCode::ItemTrap:
            traps.push_back(PlacedTrap::Create(column, row, itemGraphics_));
            carriedItem = 0;
            sounds_.Play(kSoundUseTrap);
            break;
        case CellCode::ItemBomb:
            bombs.push_back(Bomb::Create(column, row, itemGraphics_));
            carriedItem = 0;
            sounds_.Play(kSoundUseBomb);
            break;
        case CellCode::ItemHammer:
            // Only concrete above the playfield's lowest row gives way; elsewhere the
            // hammer stays in hand.
            if (grid.CellAt(column, row + 1) == CellCode::Concrete && row + 1 < bounds.maxRow) {
                hero.StartHammerBlow();
                sounds_.Play(kSoundUseHammer, kPanCentre, true);
                carriedItem = 0;
            }
            break;
        default:
            break;
    }
}

// True as soon as any deadly bomb's diamond contains the cell; with no bombs it is false.
bool GameSession::InBombBlast(int column, int row) const {
    for (const Bomb& b : bombs) {
        if (b.Deadly() && b.InDiamond(column, row)) {
            return true;
        }
    }
    return false;
}

bool GameSession::HeroInBombBlast() const {
    return InBombBlast(Trunc(hero.posx / 40), hero.BodyRow());
}

// Only marks the traps; TrapPass erases them at its end. A cell holding no trap changes nothing.
void GameSession::RemoveTrapAt(int column, int row) {
    for (PlacedTrap& t : traps) {
        if (t.column == column && t.row == row) {
            t.finished = true;
        }
    }
}

void GameSession::CollectCarriedGem() {
    // The bonus comes only for the last gem: on global level 7 it adds 700.
    if (gemsRemaining == 1) {
        sounds_.Play(kSoundLastGem);
        score += globalLevelNumber * 100;
    }
    // Clamped so extra calls at zero stay at zero; the refresh flag is set on every call.
    gemsRemaining = std::max(0, gemsRemaining - 1);
    gemRefresh = true;
}

bool GameSession::HeroOnScreen() const {
    // Without a view the hero counts as on screen, so teleport exits never wait on it.
    if (!view_) {
        return true;
    }
    // The camera's record of where the hero is on the screen, relative to its centre.
    double x = 400 + view_->heroOffsetX;
    double y = 300 + view_->heroOffsetY;
    return x >= 0 && x <= kScreenWidth && y >= 0 && y <= kScreenHeight;
}

void GameSession::CoverPass() {
    const double dt = ctx_.LogicStep;
    // Cleared on every pass, so hiding lasts only while the hero stands still (neither left nor
    // right held) in a cover's cell. When several covers match, the last one's lure cell wins.
    heroHidden = false;
    int column = Trunc(hero.posx / 40);
    int row = hero.BodyRow();
    bool still = !hero.heldLeft && !hero.heldRight;
    for (Cover& cover : covers) {
        cover.active = still && cover.column == column && cover.row == row;
        if (cover.active) {
            heroHidden = true;
            lure_ = {cover.targetColumn, cover.targetRow};
        }
        cover.Draw(0, dt, nullptr, deviceGraphics_, {});
    }
}

// Exits are handled before entrances. The entrance flags teleportTriggered so that each trip
// starts the entrance and its sound once. The exit then ends the vanish and shows the wave.
void GameSession::TeleportPass() {
    const double dt = ctx_.LogicStep;
    for (Teleport& exit : teleportOuts) {
        exit.Update(dt);
        // The vertical centre of the exit's cell: row 3 gives 140.
        double waveY = exit.row * 40 + 20;
        if (hero.teleporting && hero.teleportPhase && hero.column == exit.column &&
            hero.row == exit.row && HeroOnScreen()) {
            hero.EndTeleportVanish();
            exit.StartWork();
            effects_->TeleportWave(exit.posx, waveY);
            sounds_.Play(kSoundTeleportOut, Pan(exit.posx));
        }
        for (Monster& m : creatures) {
            // Only kind 1 monsters use teleports; their arrival shows the wave but plays no sound.
            if (m.kind == 1 && m.teleporting && m.teleportVanishing && m.column == exit.column &&
                m.row == exit.row) {
                m.EndTeleportVanish();
                exit.StartWork();
                effects_->TeleportWave(exit.posx, waveY);
            }
        }
        exit.Draw(0, dt, nullptr, deviceGraphics_, {});
    }
    for (Teleport& entrance : teleportIns) {
        entrance.Update(dt);
        if (hero.teleporting && !hero.teleportTriggered && hero.column == entrance.column &&
            hero.row == entrance.row) {
            entrance.StartWork();
            sounds_.Play(kSoundTeleportIn, Pan(entrance.posx));
            hero.teleportTriggered = true;
        }
        for (Monster& m : creatures) {
            if (m.kind == 1 && m.teleporting && !m.teleportTriggered &&
                m.column == entrance.column && m.row == entrance.row) {
                entrance.StartWork();
                m.teleportTriggered = true;
            }
        }
        entrance.Draw(0, dt, nullptr, deviceGraphics_, {});
    }
}

void GameSession::ItemPass() {
    const double dt = ctx_.LogicStep;
    for (ItemPickup& item : items) {
        // The item's update gets the gem count and grid, so its visibility can depend on them.
        item.Update(dt, gemsRemaining, grid, itemGraphics_);
        bool touched =
            item.visible && !item.finished && PointInRect(item.collideRect, hero.posx, hero.posy);
        // With an item in hand only keys are taken; the others wait on the level.
        if (touched && (carriedItem == 0 || item.IsKey())) {
            // The level cell is emptied at once, while the pickup stays in the list to fade out.
            grid.SetPathCell(item.column, item.row, CellCode::Empty);
            if (!item.IsKey()) {
                carriedItem = item.code;
            }
            item.finished = true;
            sounds_.Play(kSoundGetItem);
            // Closed exits unlock only when a key is taken with no gem left, and a random one of
            // the five hint texts is shown.
            if (item.IsKey() && gemsRemaining == 0) {
                sounds_.Play(kSoundExitOpen);
                ShowHintMessage(kExitTexts[ctx_.random.Next() % 5]);
                for (Exit& e : exits) {
                    if (e.code == CellCode::ExitClosed) {
                        e.unlocked = true;
                    }
                }
            }
        }
        item.Draw(0, dt, nullptr, itemGraphics_, {});
    }
    // An item leaves the list only once it is finished and its alpha has reached 0, so a taken
    // item is still drawn while it fades.
    std::erase_if(items, [](const ItemPickup& i) { return i.finished && i.alpha == 0; });
}

void GameSession::DecoyPass() {
    const double dt = ctx_.LogicStep;
    for (Decoy& decoy : decoys) {
        decoy.Update(dt, sounds_, Pan(decoy.posx));
        // The stand sound stops only when a single decoy is left and has run out its life. With
        // two decoys the sound goes on.
        if (decoys.size() == 1 && !decoy.appearing && decoy.lifeTimer <= 0) {
            sounds_.Stop(kSoundDecoyStand);
        }
        // A stone creature walking into the decoy ends it at once.
        for (const Monster& m : creatures) {
            if ((m.kind == 2 || m.kind == 3) && !m.finished &&
                PointInRect(m.collideRect, decoy.posx, decoy.posy)) {
                decoy.lifeTimer = 0;
            }
        }
        decoy.Draw(0, dt, nullptr, itemGraphics_, {});
    }
    // Removal waits for the decoy's own finished flag, so a zeroed life timer ends it through its
    // update.
    std::erase_if(decoys, [](const Decoy& d) { return d.finished; });
}

void GameSession::TrapPass() {
    const double dt = ctx_.LogicStep;
    for (PlacedTrap& trap : traps) {
        trap.Update(dt);
        // Only a fully appeared, still open trap catches anything; once closed it is skipped on
        // later passes.
        if (!trap.appearing && !trap.closed) {
            // Every monster in the cell is caught, even after the trap has closed on the
            // first one.
            for (Monster& m : creatures) {
                // A monster must be kind 1, active, standing on the ground and not on a ladder or
                // bar, with its feet in the trap's cell near the centre.
                if (m.kind != 1 || m.finished || m.appearing || !m.OnGround || m.OnLadder ||
                    m.OnHBar || !InTrapCell(trap, m.posx, m.posy_ground)) {
                    continue;
                }
                if (!m.caughtInTrap) {
                    // The 50 points and the catch come only once per monster; the sound and the
                    // trap closing repeat for every monster in the cell.
                    score += 50;
                    // The jaws close over the monster before it shows its "Trapped" look.
                    m.CatchInTrap(itemGraphics_.trap[ItemGraphics::TrapCatch].animation);
                    LogMonsterFate(m, "trapped by a trap");
                }
                sounds_.Play(kSoundTrapMonster, Pan(trap.posx));
                trap.closed = true;
                // A gem carried by a trapped monster counts as collected and leaves the monster.
                if (m.carryingGem && m.carriedGem != 0) {
                    CollectCarriedGem();
                }
                m.carryingGem = false;
                m.carriedGem = 0;
            }
            if (trap.Armed() && !hero.dead && hero.OnGround && !hero.OnLadder && !hero.OnHBar &&
                InTrapCell(trap, hero.posx, hero.posy_ground)) {
                sounds_.Play(kSoundTrapHero);
                // A life is lost and the catch animation restarts from frame 0 only on the first
                // catch, and lives never go below 0.
                if (!hero.heldByTrap) {
                    if (lives > 0) {
                        --lives;
                    }
                    heroCatch_ = itemGraphics_.trap[ItemGraphics::TrapCatch].animation;
                    heroCatch_.Frame = 0;
                }
                trap.closed = true;
                hero.heldByTrap = true;
            }
        }
        trap.Draw(0, dt, nullptr, itemGraphics_, {});
    }
    if (hero.heldByTrap) {
        // The catch animation advances once per pass, however many traps there are.
        AdvanceFrame(heroCatch_, dt * heroCatch_.AnimSpeed, false, true);
    }
    std::erase_if(traps, [](const PlacedTrap& t) { return t.finished; });
}

void GameSession::BombPass() {
    const double dt = ctx_.LogicStep;
    for (Bomb& bomb : bombs) {
        bomb.Update(dt, sounds_, Pan(bomb.posx));
        if (bomb.exploding) {
            // The exploded flag makes the explosion effect appear once, at the bomb's vertical
            // middle.
            if (!bomb.exploded) {
                effects_->BombExplosion(bomb.posx, bomb.posy + bomb.Height / 2);
                bomb.exploded = true;
            }
            // When the blast timer runs out, the bomb's cell is blasted in the grid and the bomb
            // is marked finished, so the erase below removes it in this same pass.
            if (bomb.blastTimer < 0) {
                bomb.finished = true;
                grid.BlastAt(bomb.column, bomb.row);
            }
        }
        bomb.Draw(0, dt, nullptr, itemGraphics_, {});
    }
    // A bomb does not fade: it goes with its blast.
    std::erase_if(bombs, [](const Bomb& b) { return b.finished; });
}

void GameSession::DrawItemsAndDecoys() {
    // Layer 1 draws at the view offset with step 0, so drawing never advances animations; the
    // passes above do that.
    ViewOffset view{ctx_.viewX, ctx_.viewY};
    for (ItemPickup& item : items) {
        item.Draw(1, 0, renderer_, itemGraphics_, view);
    }
    for (Decoy& decoy : decoys) {
        decoy.Draw(1, 0, renderer_, itemGraphics_, view);
    }
}

void GameSession::DrawTeleports() {
    ViewOffset view{ctx_.viewX, ctx_.viewY};
    for (Teleport& t : teleportIns) {
        t.Draw(1, 0, renderer_, deviceGraphics_, view);
    }
    for (Teleport& t : teleportOuts) {
        t.Draw(1, 0, renderer_, deviceGraphics_, view);
    }
}

void GameSession::DrawCovers() {
    ViewOffset view{ctx_.viewX, ctx_.viewY};
    for (Cover& c : covers) {
        c.Draw(1, 0, renderer_, deviceGraphics_, view);
    }
}

void GameSession::DrawTraps() {
    ViewOffset view{ctx_.viewX, ctx_.viewY};
    for (PlacedTrap& t : traps) {
        t.Draw(1, 0, renderer_, itemGraphics_, view);
    }
}

void GameSession::DrawHeroCatch() {
    if (!hero.heldByTrap) {
        return;
    }
    // The trap's jaws close over the hero, standing on his feet like a creature frame.
    AnimationDrawParams p;
    // The frame is centred on the hero and stands on his feet: posx 500, viewX 300 and a 64-wide
    // frame give x = 168.
    p.x = Trunc(hero.posx - ctx_.viewX) - heroCatch_.FrameWidth / 2;
    p.y = Trunc(hero.posy_ground - ctx_.viewY) - heroCatch_.FrameHeight;
    p.step = 0;
    p.looping = false;
    renderer_->DrawAnimation(itemGraphics_.trap[ItemGraphics::TrapCatch].strip, heroCatch_, p);
}

void GameSession::DrawBombs() {
    ViewOffset view{ctx_.viewX, ctx_.viewY};
    for (Bomb& b : bombs) {
        b.Draw(1, 0, renderer_, itemGraphics_, view);
    }
}

}  // namespace gemrake
