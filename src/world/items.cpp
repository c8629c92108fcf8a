/*
 * Loads the shared item graphics and numbers, and implements the objects that stand on level
 * cells: pick-ups, decoys, placed traps and bombs. ItemGraphics reads sizes and delays from the
 * config files and loads the strips and animations. Each object's Create copies what it needs from
 * it and places the object on the floor of its cell, and Draw takes the same graphics again for
 * the strips. Every Draw has two phases: phase 0 only advances the current animation by dt, and
 * any other phase draws it without advancing. Every Update returns at once when dt is 0.
 */
#include "world/items.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/file_system.h"
#include "platform/ini_file.h"

namespace gemrake {

namespace {

constexpr const char* kItemIni = "Data\\Config\\Item.ini";
constexpr const char* kFakeHeroIni = "Data\\Config\\FakeHero.ini";
constexpr const char* kTrapIni = "Data\\Config\\Trap.ini";
constexpr const char* kBombIni = "Data\\Config\\Bomb.ini";
constexpr const char* kCommonEffectsIni = "Data\\Config\\commoneffects.ini";
constexpr const char* kItems = "Data\\Game\\Items\\";

constexpr const char* kSoundBombStand = "data\\sounds\\game\\bomb_stand.ogg";
constexpr const char* kSoundBombExplode = "data\\sounds\\game\\bomb_explode.ogg";
constexpr const char* kSoundDecoyStand = "data\\sounds\\game\\fakehero_stand.ogg";
constexpr const char* kSoundDecoyDisappear = "data\\sounds\\game\\fakehero_disappear.ogg";

struct PickupName {
    const char* key;      // animation prefix and height key prefix in "ITEM"
    const char* picture;  // under Data\Game\Items\ (the key's is per world)
};
// Indexed by ItemKind value, like pickups and heights. The key has no common picture because
// LoadKey loads one per world.
constexpr PickupName kPickupNames[kItemKinds] = {
    {"Hammer", "hammer.dds"},     {"Key", nullptr}, {"Trap", "Trap.dds"}, {"Bomb", "Bomb.dds"},
    {"FakeHero", "FakeHero.dds"},
};
constexpr const char* kKeyPictures[3] = {"Key.dds", "Key2.dds", "Key3.dds"};

// Conversion truncates toward zero, so -0.5 gives 0, not -1.
int Trunc(double v) {
    return int(v);
}

int RandomFrame(const Animation& a, Random& random) {
    // NumFrames is taken as the last frame index here, so a value of 3 picks one of frames 0 to 3.
    return a.NumFrames >= 0 ? random.Next() % (a.NumFrames + 1) : 0;
}

bool AtEnd(const Animation& a) {
    // True once the frame reaches NumFrames; the updates use it to end the appear and disappear
    // animations.
    return a.Frame >= a.NumFrames;
}

// Draws an animation whose top edge is at `top` and whose centre column is `centreX`.
void DrawStanding(SpriteRenderer& renderer, const AnimationStrip& strip, Animation& a,
                  double centreX, double top, ViewOffset view, bool looping, Argb colour) {
    AnimationDrawParams p;
    // Half the frame width is subtracted after the view shift: centre 100, view 20 and width 30
    // give x 65.
    p.x = Trunc(centreX - view.x) - a.FrameWidth / 2;
    p.y = Trunc(top - view.y);
    // Step 0 draws without advancing; the frames move in draw phase 0.
    p.step = 0;
    p.looping = looping;
    p.colour = colour;
    renderer.DrawAnimation(strip, a, p);
}

Argb WithAlpha(double alpha) {
    // Alpha in 0..1 becomes a byte: 0.5 gives 127, and values outside the range are clamped.
    return Argb::FromBytes(uint8_t(std::clamp(Trunc(alpha * 255), 0, 255)), 255, 255, 255);
}

// Placed objects stand on the floor of the cell they are placed in.
void PlaceOnFloor(int column, int row, int height, double& posx, double& posy, int& c, int& r) {
    // x is the cell's centre and y lies height units above the cell's bottom edge: column 2, row 3
    // and height 30 give (100, 130).
    posx = column * 40 + 20;
    posy = row * 40 + 40 - height;
    // The cell is recomputed from the position (0.025 is 1/40), so a height over 40 yields a row
    // one less than the placing row.
    c = Trunc(posx * 0.025);
    r = Trunc(posy * 0.025);
}

}  // namespace

void LoadPicture(TextureLoader& loader, AnimatedPicture& picture, const std::string& path,
                 const char* section, const char* key, const char* ini, int& result) {
    // Both loads are tried even if the first fails. A failure sets result to kGenericFailure and a
    // success never clears it, so one failed load anywhere shows in the caller's result.
    if (loader.LoadAnimationStrip(picture.strip, path) < 0) {
        result = kGenericFailure;
    }
    if (loader.LoadAnimation(picture.animation, section, key, ini) < 0) {
        result = kGenericFailure;
    }
}

// Any code other than the four listed maps to Hammer.
ItemKind ItemKindOf(int code) {
    switch (code) {
        case CellCode::ItemKey:
            return ItemKind::Key;
        case CellCode::ItemTrap:
            return ItemKind::Trap;
        case CellCode::ItemBomb:
            return ItemKind::Bomb;
        case CellCode::ItemFakeHero:
            return ItemKind::FakeHero;
        default:
            return ItemKind::Hammer;
    }
}

void ItemGraphics::ReadNumbers(const InstallFolder& install) {
    std::filesystem::path item = install.Resolve(kItemIni);
    collideWidth = IniReadBoundedInt(item, "ITEM", "CollideRect_Width", 3);
    collideHeight = IniReadBoundedInt(item, "ITEM", "CollideRect_Height", 3);
    for (int k = 0; k < kItemKinds; ++k) {
        // Height keys are the pickup key plus "_Height", for example "Bomb_Height".
        heights[size_t(k)] =
            IniReadBoundedInt(item, "ITEM", std::string(kPickupNames[k].key) + "_Height", 3);
    }
    std::filesystem::path fakeHero = install.Resolve(kFakeHeroIni);
    decoyHeight = IniReadBoundedInt(fakeHero, "FAKEHERO", "Height", 3);
    decoyLife = IniReadBoundedInt(fakeHero, "FAKEHERO", "Life", 3);
    std::filesystem::path trapIni = install.Resolve(kTrapIni);
    trapHeight = IniReadBoundedInt(trapIni, "Trap", "Height", 3);
    trapAppearDelay = IniReadBoundedInt(trapIni, "Trap", "AppearDelay", 3);
    bombExplodeDelay = IniReadBoundedInt(install.Resolve(kBombIni), "Bomb", "ExplodeDelay", 3);
}

int ItemGraphics::LoadCommon(TextureLoader& loader) {
    int result = 0;
    for (int k = 0; k < kItemKinds; ++k) {
        const PickupName& name = kPickupNames[k];
        AnimatedPicture& p = pickups[size_t(k)];
        // For the key only its animation is read here; its strip comes from LoadKey.
        if (name.picture) {
            LoadPicture(loader, p, std::string(kItems) + name.picture, "ITEM", name.key, kItemIni,
                        result);
        } else if (loader.LoadAnimation(p.animation, "ITEM", name.key, kItemIni) < 0) {
            result = kGenericFailure;
        }
    }
    LoadPicture(loader, lightfield, "data\\game\\effects\\Item_Lightfield.dds", "CommonEffects",
                "ItemLightfield", kCommonEffectsIni, result);
    // Draw indexes decoy with the ItemGraphics decoy constants, so this key order must follow
    // them; the same holds for the trap and bomb keys below.
    const char* decoyKeys[DecoyAnimCount] = {"Stand", "Appear", "Disappear"};
    for (int i = 0; i < DecoyAnimCount; ++i) {
        LoadPicture(loader, decoy[size_t(i)],
                    std::string(kItems) + "FakeHero_" + decoyKeys[i] + ".dds", "FakeHero",
                    decoyKeys[i], kFakeHeroIni, result);
    }
    const char* trapKeys[TrapAnimCount] = {"Stand", "Appear", "Catch"};
    for (int i = 0; i < TrapAnimCount; ++i) {
        LoadPicture(loader, trap[size_t(i)], std::string(kItems) + "Trap_" + trapKeys[i] + ".dds",
                    "Trap", trapKeys[i], kTrapIni, result);
    }
    const char* bombKeys[BombAnimCount] = {"Stand", "Appear"};
    for (int i = 0; i < BombAnimCount; ++i) {
        LoadPicture(loader, bomb[size_t(i)], std::string(kItems) + "Bomb_" + bombKeys[i] + ".dds",
                    "Bomb", bombKeys[i], kBombIni, result);
    }
    return result;
}

int ItemGraphics::LoadKey(TextureLoader& loader, int world) {
    if (world < 0 || world > 2) {
        return 0;  // a world outside 0..2 loads no world pictures
    }
    AnimationStrip& strip = pickups[size_t(ItemKind::Key)].strip;
    return loader.LoadAnimationStrip(strip, std::string(kItems) + kKeyPictures[world]) < 0
               ? kGenericFailure
               : 0;
}

void ItemGraphics::ReleaseCommon(TextureLoader& loader) {
    for (int k = 0; k < kItemKinds; ++k) {
        // The key strip is left to ReleaseKey, which pairs with LoadKey.
        if (ItemKind(k) != ItemKind::Key) {
            loader.ReleaseAnimationStrip(pickups[size_t(k)].strip);
        }
    }
    loader.ReleaseAnimationStrip(lightfield.strip);
    for (AnimatedPicture& p : decoy) {
        loader.ReleaseAnimationStrip(p.strip);
    }
    for (AnimatedPicture& p : trap) {
        loader.ReleaseAnimationStrip(p.strip);
    }
    for (AnimatedPicture& p : bomb) {
        loader.ReleaseAnimationStrip(p.strip);
    }
}

void ItemGraphics::ReleaseKey(TextureLoader& loader) {
    loader.ReleaseAnimationStrip(pickups[size_t(ItemKind::Key)].strip);
}

// --- Pick-ups ---

ItemPickup ItemPickup::Create(int column, int row, int code, const ItemGraphics& graphics,
                              Random& random) {
    ItemPickup item;
    ItemKind kind = ItemKindOf(code);
    item.code = code;
    // Heights and pictures are looked up by kind, so an unlisted code gets the hammer's.
    item.Height = graphics.heights[size_t(kind)];
    PlaceOnFloor(column, row, item.Height, item.posx, item.posy, item.column, item.row);
    item.animation = graphics.pickups[size_t(kind)].animation;
    item.animation.Frame = RandomFrame(item.animation, random);
    item.glow = graphics.lightfield.animation;
    // The glow starts at a random whole angle below 10 and then turns by -0.03 per unit of dt.
    item.glowAngle = random.Next() % 10;
    item.alpha = 1.0;
    item.visible = true;
    // The collision box is centred on the placed point, and the halves are rounded down: a width
    // of 7 gives 3 on each side.
    int halfW = graphics.collideWidth / 2, halfH = graphics.collideHeight / 2;
    item.collideRect = {Trunc(item.posx) - halfW, Trunc(item.posy) - halfH,
                        Trunc(item.posx) + halfW, Trunc(item.posy) + halfH};
    return item;
}

void ItemPickup::Update(double dt, int gemsRemaining, LevelGrid& grid, const ItemGraphics&) {
    if (dt == 0) {
        return;
    }
    if (finished) {
        // A finished item fades at 0.07 per unit of dt and its glow stops turning; from alpha 1 it
        // is gone after about 14.3 units.
        alpha = std::max(0.0, alpha - 0.07 * dt);
        return;
    }
    glowAngle -= 0.03 * dt;
    // Fades in at 0.05 per unit of dt, so it reaches full alpha 20 units after starting from 0.
    alpha = std::min(1.0, alpha + 0.05 * dt);
    if (IsKey()) {
        // The key waits, unseen and out of the monsters' way, for the last gem.
        visible = gemsRemaining == 0;
        // Rewritten on every update: the path layer holds ItemKey only while the key is visible,
        // and Empty otherwise.
        grid.SetPathCell(column, row, visible ? CellCode::ItemKey : CellCode::Empty);
        if (!visible) {
            // Holding alpha at 0 makes the key fade in from nothing once the last gem is gone.
            alpha = 0;
        }
    }
}

void ItemPickup::Draw(int drawPhase, double dt, SpriteRenderer* renderer,
                      const ItemGraphics& graphics, ViewOffset view) {
    if (!visible) {
        return;
    }
    if (drawPhase == 0) {
        // Phase 0 advances the item and glow animations, each by its own speed, and draws nothing.
        AdvanceFrame(animation, dt * animation.AnimSpeed, true, true);
        AdvanceFrame(glow, dt * glow.AnimSpeed, true, true);
        return;
    }
    if (!renderer) {
        return;
    }
    Argb colour = WithAlpha(alpha);
    // The glow turns behind the item, centred on its picture.
    AnimationDrawParams g;
    g.x = Trunc(posx - view.x);
    // The glow's centre sits half a frame below posy, in the middle of the item picture whose top
    // is at posy.
    g.y = Trunc(posy - view.y) + animation.FrameHeight / 2;
    g.centred = true;
    g.step = 0;
    g.angle = float(glowAngle);
    g.colour = colour;
    // The normal blend mode is restored before the item is drawn over its glow.
    renderer->SetBlendMode(BlendMode::Glow);
    renderer->DrawAnimation(graphics.lightfield.strip, glow, g);
    renderer->SetBlendMode(BlendMode::Normal);
    DrawStanding(*renderer, graphics.pickups[size_t(ItemKindOf(code))].strip, animation, posx, posy,
                 view, true, colour);
}

// --- Decoy ---

Decoy Decoy::Create(int column, int row, const ItemGraphics& graphics) {
    Decoy d;
    d.Height = graphics.decoyHeight;
    d.lifeTimer = graphics.decoyLife;
    PlaceOnFloor(column, row, d.Height, d.posx, d.posy, d.column, d.row);
    StartAnimations(d.anims, graphics.decoy);
    return d;
}

void Decoy::Update(double dt, WorldSounds& sounds, int pan) {
    if (dt == 0) {
        return;
    }
    // The stand sound plays once, in the update where the appear animation reaches its last frame.
    if (appearing && AtEnd(anims[ItemGraphics::DecoyAppear])) {
        sounds.Play(kSoundDecoyStand, pan);
        appearing = false;
    }
    if (appearing) {
        return;
    }
    // Life counts down only after the appear animation; once it is used up it is pinned to 0,
    // which Draw reads as the disappear phase.
    lifeTimer -= dt;
    if (lifeTimer > 0) {
        return;
    }
    lifeTimer = 0;
    if (!disappearSoundPlayed) {
        sounds.Play(kSoundDecoyDisappear, pan);
        disappearSoundPlayed = true;
    }
    // finished is set once the disappear animation reaches its end; Draw advances that animation
    // without looping.
    if (AtEnd(anims[ItemGraphics::DecoyDisappear])) {
        finished = true;
    }
}

void Decoy::Draw(int drawPhase, double dt, SpriteRenderer* renderer, const ItemGraphics& graphics,
                 ViewOffset view) {
    // Follows the same states as Update: appear, then stand while life is left, then disappear.
    int shown = appearing       ? ItemGraphics::DecoyAppear
                : lifeTimer > 0 ? ItemGraphics::DecoyStand
                                : ItemGraphics::DecoyDisappear;
    bool looping = shown == ItemGraphics::DecoyStand;
    Animation& a = anims[size_t(shown)];
    if (drawPhase == 0) {
        AdvanceFrame(a, dt * a.AnimSpeed, looping, true);
        return;
    }
    if (renderer) {
        DrawStanding(*renderer, graphics.decoy[size_t(shown)].strip, a, posx, posy, view, looping,
                     kOpaqueWhite);
    }
}

// --- Placed trap ---

PlacedTrap PlacedTrap::Create(int column, int row, const ItemGraphics& graphics) {
    PlacedTrap t;
    t.Height = graphics.trapHeight;
    t.armTimer = graphics.trapAppearDelay;
    PlaceOnFloor(column, row, t.Height, t.posx, t.posy, t.column, t.row);
    StartAnimations(t.anims, graphics.trap);
    return t;
}

void PlacedTrap::Update(double dt) {
    if (dt == 0) {
        return;
    }
    if (appearing) {
        if (AtEnd(anims[ItemGraphics::TrapAppear])) {
            appearing = false;
        }
        return;
    }
    armTimer -= dt;
    // Once the arm delay has run out, the timer stays at -1.
    if (armTimer < 0) {
        armTimer = -1;
    }
}

void PlacedTrap::Draw(int drawPhase, double dt, SpriteRenderer* renderer,
                      const ItemGraphics& graphics, ViewOffset view) {
    if (closed) {
        return;  // the creature it holds shows the catch
    }
    int shown = appearing ? ItemGraphics::TrapAppear : ItemGraphics::TrapStand;
    bool looping = !appearing;
    Animation& a = anims[size_t(shown)];
    if (drawPhase == 0) {
        AdvanceFrame(a, dt * a.AnimSpeed, looping, true);
        return;
    }
    if (renderer) {
        DrawStanding(*renderer, graphics.trap[size_t(shown)].strip, a, posx, posy, view, looping,
                     kOpaqueWhite);
    }
}

// --- Bomb ---

Bomb Bomb::Create(int column, int row, const ItemGraphics& graphics) {
    Bomb b;
    b.Height = graphics.heights[size_t(ItemKind::Bomb)];
    b.fuseTimer = graphics.bombExplodeDelay;
    PlaceOnFloor(column, row, b.Height, b.posx, b.posy, b.column, b.row);
    StartAnimations(b.anims, graphics.bomb);
    return b;
}

void Bomb::Update(double dt, WorldSounds& sounds, int pan) {
    if (dt == 0) {
        return;
    }
    if (appearing && AtEnd(anims[ItemGraphics::BombAppear])) {
        sounds.Play(kSoundBombStand, pan);
        appearing = false;
    }
    if (appearing) {
        return;
    }
    fuseTimer -= dt;
    // When the fuse runs out, the explode sound plays once and exploding is set; from then on Draw
    // no longer draws the bomb.
    if (fuseTimer < 0) {
        fuseTimer = 0;
        if (!exploding) {
            sounds.Play(kSoundBombExplode, pan);
            exploding = true;
        }
    }
    // blastTimer counts down only while exploded is set.
    if (exploded) {
        blastTimer -= dt;
    }
}

bool Bomb::InDiamond(int c, int r) const {
    // Manhattan distance of at most 2 from the bomb's cell, 13 cells in all: offsets (2,0) and
    // (1,1) are inside, (2,1) is not.
    return std::abs(c - column) + std::abs(r - row) <= 2;
}

void Bomb::Draw(int drawPhase, double dt, SpriteRenderer* renderer, const ItemGraphics& graphics,
                ViewOffset view) {
    if (exploding) {
        return;
    }
    int shown = appearing ? ItemGraphics::BombAppear : ItemGraphics::BombStand;
    bool looping = !appearing;
    Animation& a = anims[size_t(shown)];
    if (drawPhase == 0) {
        AdvanceFrame(a, dt * a.AnimSpeed, looping, true);
        return;
    }
    if (renderer) {
        DrawStanding(*renderer, graphics.bomb[size_t(shown)].strip, a, posx, posy, view, looping,
                     kOpaqueWhite);
    }
}

}  // namespace gemrake
