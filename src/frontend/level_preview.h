#pragma once
// The miniature map of the current level on the level chooser: every cell of the 40 x 30
// grid as a 10 x 10 tile, the used part of the level centred in a 400 x 300 area, with
// simplified pictures of the world's blocks, ladders, bars, teleports and gems, the
// items, the creatures, the hero's start and the animated exits.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/types.h"
#include "render/sprite_renderer.h"
#include "resources/texture_loader.h"
#include "world/level_pack.h"

namespace gemrake {

// The edge variant (0..15) of a block from which of its four neighbours are solid: it
// picks the tile whose edges are drawn where no solid neighbour touches.
int PreviewEdgeVariant(bool up, bool down, bool left, bool right);

class LevelPreview {
  public:
    static constexpr int kTileVariants = 16;
    static constexpr int kWorlds = 3;

    // Without a renderer the preview analyses levels but loads and draws nothing (tests).
    LevelPreview(const LevelPackList& packs, SpriteRenderer* renderer);
    ~LevelPreview();
    LevelPreview(const LevelPreview&) = delete;
    LevelPreview& operator=(const LevelPreview&) = delete;

    // Reads the origin, loads the shared pictures, the two animations and the three
    // worlds' tile sets, then builds the preview of the current level. Negative at the
    // first picture or animation that cannot be loaded (the ones loaded so far stay, and
    // the preview is still built: what is missing draws as nothing).
    int Load();
    // Copies the current level's layers and world, then analyses them.
    void SetLevel();
    // The same for a given level (tests, tools).
    void SetLevel(const LevelRecord& level);
    // Bounding box, edge variants and exit list.
    void Analyse();
    void Draw(double scale, double alpha);
    // Strictly inside the 400 x 300 area (a press there starts the game).
    bool ContainsPoint(int x, int y) const;
    void Release();

    // Where the top-left corner of cell (column, row) is drawn: the used part of the
    // level centred in the area.
    Point CellPosition(int column, int row) const;
    int Variant(int column, int row) const { return variant[size_t(GridIndex(column, row))]; }

    int tileSize = 10;
    Point origin{600, 600};
    // Column-major copies of the level's layers (column x 30 + row).
    std::array<uint16_t, kLevelCells> terrain{};
    std::array<uint16_t, kLevelCells> pickups{};
    // Bounding box of the non-empty terrain cells; -1 when there is none.
    int firstCol = -1;
    int lastCol = -1;
    int firstRow = -1;
    int lastRow = -1;
    std::array<int, kLevelCells> variant{};
    // One copy of the exit animation per exit cell, in row-by-row scan order, so exits
    // animate independently.
    std::vector<Animation> exits;
    int world = 0;

  private:
    struct TileSet {
        Texture block, concrete, ice, ladder, hbar, teleport, key, monster, cover;
        std::array<Texture, 6> gems;
    };

    int LoadPictures();
    void DrawPicture(const Texture& picture, int column, int row, bool centred, bool mirror,
                     double scale, Argb colour, const Rect* source = nullptr);
    void DrawFirstPass(const TileSet& set, double scale, Argb colour);
    void DrawSecondPass(const TileSet& set, double scale, Argb colour);

    const LevelPackList& packs_;
    SpriteRenderer* renderer_;
    std::array<TileSet, kWorlds> sets_;
    Texture bomb_, fakeHero_, trap_, hammer_, knight_, ghost_;
    AnimationStrip heroStrip_, exitStrip_;
    Animation heroAnim_, exitAnim_;
};

}  // namespace gemrake
