#pragma once
// The level's static cells (blocks, concrete, ruins, ladders, hand bars, the preset
// pictures) drawn over the world's background, the blocks of holes being dug or
// regrowing, and the camera: the view offset every in-game drawing subtracts.

#include <array>
#include <vector>

#include "platform/types.h"
#include "world/background_set.h"
#include "world/hint_points.h"
#include "world/level_grid.h"
#include "world/world_services.h"

namespace gemrake {

// The area of the level that holds anything, widened to at least one screen (20 x 15
// cells). It limits the camera, the hammer and the respawn cells.
struct PlayfieldBounds {
    int minColumn = 0;
    int maxColumn = kLevelColumns - 1;
    int minRow = 0;
    int maxRow = kLevelRows - 1;
};

// Every non-zero code counts, object codes included.
PlayfieldBounds ComputePlayfieldBounds(const LevelGrid& grid);

// The autotile piece of a block from its four neighbours (blocks and false bricks count;
// the left and right borders count, the top and bottom ones do not).
int AutotilePiece(const LevelGrid& grid, int column, int row);
// The ruin edge piece for a ruin cell with a block above or below; -1 for none.
int RuinEdgePiece(bool left, bool right, bool up, bool down);

class LevelView {
  public:
    LevelView(GameContext& ctx, LevelGrid& grid);

    // Reseeds the random source with `seed` (the time, or the seed the player fixed),
    // loads the world graphics of `world` (0..2), runs SetUp and loads the background set.
    // Negative when a picture fails to load (the ones loaded before stay loaded).
    int Load(TextureLoader& loader, int world, int backgroundSet, uint32_t seed);
    void Release(TextureLoader& loader);
    bool Loaded() const { return loaded_; }

    // The per-level set-up: presets, bounds, the free cells, the hint points, the
    // autotile pieces.
    void SetUp();
    // Once per frame with the hero's position: the hint points' chain.
    void Update(double heroX, double heroY);
    // Once per logic sub-step: follow the hero at (x, y).
    void CameraStep(double heroX, double heroY);
    // Puts the view straight onto its target (the level start).
    void JumpToTarget(double heroX, double heroY);
    void DrawLayer(int layer, SpriteRenderer& renderer);
    // A hidden ladder fading in (the session's layer 0).
    void DrawFadingLadder(const FadingLadder& ladder, SpriteRenderer& renderer);

    // The world's background pictures, drawn as layer 0 with the view offset and loaded
    // with the level's set.
    void SetBackground(BackgroundSet* background) { background_ = background; }
    int LoadedBackgroundSet() const { return loadedBackgroundSet_; }
    // Where a completed hint is reported (the hint panels); may be null.
    void SetHintCompletion(HintCompletion* listener) { hintCompletion_ = listener; }
    // The hint settings file the points read "visible" and their speeds from (Load sets
    // it from the install folder; logic tests set it themselves).
    void SetHintsIni(const std::filesystem::path& hintsIni);
    // Changes the background set without reloading the world's pictures.
    int ReloadBackground(int set);

    PlayfieldBounds bounds;
    // Free cells for respawns: row > 1, empty, inside the bounds, in reading order.
    std::vector<Point> freeCells;
    std::array<int, kLevelCells> pieceIndex{};
    // Preset picture slot + 1 drawn instead of the brick, 0 for none.
    std::array<uint8_t, kLevelCells> overlay{};
    // The hero's screen position minus the screen centre, as the camera last saw it.
    double heroOffsetX = 0.0;
    double heroOffsetY = 0.0;
    // The camera's integer target.
    int targetX = 0;
    int targetY = 0;
    // The level's hint points.
    HintPoints hintPoints;

  private:
    struct CellPictures {
        std::array<Texture, 16> brick;
        std::array<Texture, 16> brick2;
        std::array<Texture, 16> concrete;
        std::array<Texture, 16> ruin;
        std::array<Texture, 11> ruinEdge;
        Texture ladder, ladderKnob, hbar, hbarKnob;
        std::array<Texture, 10> presets;
    };

    bool OnScreen(int column, int row, int& sx, int& sy) const;
    void DrawCell(const Texture& t, int sx, int sy, SpriteRenderer& r,
                  const Rect* source = nullptr);
    void DrawLadderKnobs(int column, int row, int sx, int sy, SpriteRenderer& r, bool fading);
    const Texture* BlockPicture(int code, int column, int row) const;
    void CameraAxis(double wanted, double lo, double hi, double& view, int& target, double& offset);

    GameContext& ctx_;
    LevelGrid& grid_;
    CellPictures pictures_;
    BackgroundSet* background_ = nullptr;
    AnimationStrip hintPointStrip_;
    Animation hintPointAnimation_{};
    std::filesystem::path hintsIni_;
    HintCompletion* hintCompletion_ = nullptr;
    int loadedBackgroundSet_ = -1;
    bool loaded_ = false;
};

}  // namespace gemrake
