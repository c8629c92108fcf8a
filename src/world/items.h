#pragma once
// The items of a level and what the hero makes of them: the pick-ups lying on the level
// (hammer, key, trap, bomb, decoy), and the objects the hero places by using a held
// item: the decoy (`FakeHero`) the monsters chase, the trap that holds whoever steps into
// it, and the bomb that blasts a diamond of holes.
//
// Each object keeps private copies of its animations. Its Update runs once per logic
// sub-step; its Draw runs right after with draw phase 0 (it only advances the
// animations, which the next Update reads back) and again in the layer drawing with
// phase 1, when it really draws. Placed objects stand on the floor of their cell: their
// `posy` is the top of the picture, `Height` pixels above the floor.

#include <array>
#include <filesystem>
#include <string>

#include "platform/types.h"
#include "render/sprite_renderer.h"
#include "world/level_grid.h"
#include "world/world_services.h"

namespace gemrake {

class InstallFolder;

// A picture strip with the animation description that plays it.
struct AnimatedPicture {
    AnimationStrip strip;
    Animation animation{};
};

// Loads a picture's strip and its animation (`key` of `section` in `ini`); any failure
// makes `result` a failure, so every picture is still tried.
void LoadPicture(TextureLoader& loader, AnimatedPicture& picture, const std::string& path,
                 const char* section, const char* key, const char* ini, int& result);

// A placed object's own copies of its pictures' animations, each at its first frame.
template <size_t N>
void StartAnimations(std::array<Animation, N>& anims,
                     const std::array<AnimatedPicture, N>& pictures) {
    for (size_t i = 0; i < N; ++i) {
        anims[i] = pictures[i].animation;
        anims[i].Frame = 0;
    }
}

// The kinds of pick-up, in the order their pictures are kept.
enum class ItemKind : int { Hammer, Key, Trap, Bomb, FakeHero, Count };
inline constexpr int kItemKinds = int(ItemKind::Count);

// The kind of a pick-up code (266, 268, 269, 271, 272); Hammer for anything else.
ItemKind ItemKindOf(int code);

// Pictures and numbers of the items. The numbers are read from the INI files without a
// renderer (logic-only play reads them too); the pictures need one. The key's picture
// belongs to the world, the rest to the whole game.
struct ItemGraphics {
    // "ITEM" of "Item.ini": the pick-ups.
    std::array<AnimatedPicture, kItemKinds> pickups;
    std::array<int, kItemKinds> heights{3, 3, 3, 3, 3};
    int collideWidth = 3;
    int collideHeight = 3;
    // The glow turning behind a pick-up.
    AnimatedPicture lightfield;

    // "FakeHero.ini": the decoy.
    enum DecoyAnim { DecoyStand, DecoyAppear, DecoyDisappear, DecoyAnimCount };
    std::array<AnimatedPicture, DecoyAnimCount> decoy;
    int decoyHeight = 3;
    int decoyLife = 3;

    // "Trap.ini": the placed trap.
    enum TrapAnim { TrapStand, TrapAppear, TrapCatch, TrapAnimCount };
    std::array<AnimatedPicture, TrapAnimCount> trap;
    int trapHeight = 3;
    int trapAppearDelay = 3;

    // "Bomb.ini": the bomb (its height is the pick-up's).
    enum BombAnim { BombStand, BombAppear, BombAnimCount };
    std::array<AnimatedPicture, BombAnimCount> bomb;
    int bombExplodeDelay = 3;

    // The integer keys; a missing one reads 3.
    void ReadNumbers(const InstallFolder& install);
    // Every picture but the key's, with the animation descriptions. 0, or
    // kGenericFailure when any failed (the loader has shown which).
    int LoadCommon(TextureLoader& loader);
    // The key of world 0..2 ("Key.dds", "Key2.dds", "Key3.dds").
    int LoadKey(TextureLoader& loader, int world);
    void ReleaseCommon(TextureLoader& loader);
    void ReleaseKey(TextureLoader& loader);
};

// Where a picture of an object goes on the screen, in world pixels minus the view.
struct ViewOffset {
    double x = 0.0;
    double y = 0.0;
};

// A pick-up lying on the level.
struct ItemPickup {
    static ItemPickup Create(int column, int row, int code, const ItemGraphics& graphics,
                             Random& random);
    // One sub-step (nothing with dt 0). A key shows only once no gem remains; until then
    // it is invisible and absent from the monsters' path grid.
    void Update(double dt, int gemsRemaining, LevelGrid& grid, const ItemGraphics& graphics);
    void Draw(int drawPhase, double dt, SpriteRenderer* renderer, const ItemGraphics& graphics,
              ViewOffset view);
    bool IsKey() const { return code == CellCode::ItemKey; }

    double posx = 0.0;
    double posy = 0.0;  // the top of the picture
    int column = 0;
    int row = 0;
    int Height = 3;
    int code = CellCode::ItemHammer;
    Rect collideRect;
    double alpha = 1.0;
    bool visible = true;
    double glowAngle = 0.0;  // radians
    bool finished = false;
    Animation animation{};
    Animation glow{};
};

// The hero's double: the monsters chase it instead of the hero while it stands.
struct Decoy {
    static Decoy Create(int column, int row, const ItemGraphics& graphics);
    // One sub-step (nothing with dt 0). `pan` places the decoy's sounds on the screen.
    void Update(double dt, WorldSounds& sounds, int pan);
    void Draw(int drawPhase, double dt, SpriteRenderer* renderer, const ItemGraphics& graphics,
              ViewOffset view);

    double posx = 0.0;
    double posy = 0.0;
    int column = 0;
    int row = 0;
    int Height = 3;
    double lifeTimer = 0.0;
    bool appearing = true;
    bool disappearSoundPlayed = false;
    bool finished = false;
    std::array<Animation, ItemGraphics::DecoyAnimCount> anims{};
};

// A trap the hero has set. Monsters are caught as soon as it has unfolded, the hero only
// once it is armed, "AppearDelay" ticks later.
struct PlacedTrap {
    static PlacedTrap Create(int column, int row, const ItemGraphics& graphics);
    void Update(double dt);
    void Draw(int drawPhase, double dt, SpriteRenderer* renderer, const ItemGraphics& graphics,
              ViewOffset view);
    bool Armed() const { return armTimer < 0; }

    double posx = 0.0;
    double posy = 0.0;
    int column = 0;
    int row = 0;
    int Height = 3;
    double armTimer = 0.0;  // -1 once armed
    bool appearing = true;
    bool closed = false;
    bool finished = false;
    std::array<Animation, ItemGraphics::TrapAnimCount> anims{};
};

// A bomb: it lands, burns its fuse, explodes, and 12 ticks later blasts its holes.
struct Bomb {
    static constexpr double kBlastTime = 12.0;

    static Bomb Create(int column, int row, const ItemGraphics& graphics);
    // One sub-step (nothing with dt 0). `pan` places the bomb's sounds on the screen.
    void Update(double dt, WorldSounds& sounds, int pan);
    void Draw(int drawPhase, double dt, SpriteRenderer* renderer, const ItemGraphics& graphics,
              ViewOffset view);
    // While it kills: from the explosion until the blast.
    bool Deadly() const { return exploding && exploded; }
    // The 13 cells of the diamond around the bomb (|dx| + |dy| <= 2).
    bool InDiamond(int c, int r) const;

    double posx = 0.0;
    double posy = 0.0;
    int column = 0;
    int row = 0;
    int Height = 3;
    double fuseTimer = 0.0;
    bool appearing = true;
    bool exploding = false;
    bool exploded = false;
    double blastTimer = kBlastTime;
    bool finished = false;
    std::array<Animation, ItemGraphics::BombAnimCount> anims{};
};

}  // namespace gemrake
