/*
 * Draws a level grid and moves the camera over it, using pictures loaded for one world. Load seeds
 * the game random, loads the pictures and the background, then calls SetUp. SetUp turns preset
 * codes into bricks with overlay pictures, then works out the playfield bounds, the free cells,
 * the hint points and each cell's autotile piece. CameraStep eases the view toward the hero within
 * those bounds. DrawLayer draws the background (layer 0), ladders and hand bars (1), then blocks,
 * hint points and holes (2), reading codes live but pieces as SetUp stored them.
 */
#include "world/level_view.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gemrake {

namespace {

constexpr const char* kWorldFolders[3] = {
    "Data\\Game\\Worlds\\1\\",
    "Data\\Game\\Worlds\\2\\",
    "Data\\Game\\Worlds\\3\\",
};

// SetUp gives slots 0..5 to the three 40x80 pictures as top and bottom halves, and slots 6..9 to
// the 80x80 picture's top-left, top-right, bottom-left and bottom-right quarters.
constexpr const char* kPresetFiles[10] = {
    "presets\\40x80_1_1.dds", "presets\\40x80_1_2.dds", "presets\\40x80_2_1.dds",
    "presets\\40x80_2_2.dds", "presets\\40x80_3_1.dds", "presets\\40x80_3_2.dds",
    "presets\\80x80_1_1.dds", "presets\\80x80_1_2.dds", "presets\\80x80_1_3.dds",
    "presets\\80x80_1_4.dds",
};

// Indexed by up, left, right, down as bits 3..0.
constexpr int kAutotile[16] = {0, 3, 2, 6, 4, 7, 9, 13, 1, 10, 5, 12, 8, 14, 11, 15};
// Indexed by left, right, up, down as bits 3..0; -1 for none.
constexpr int kRuinEdge[16] = {-1, 3, 10, -1, -1, 0, 7, 4, -1, 2, 9, 6, -1, 1, 8, 5};

// Beyond the top or bottom row counts as open, beyond the left or right edge as solid, so blocks
// join the side walls. A false brick counts as solid so it tiles like real brick.
bool CountsForAutotile(const LevelGrid& grid, int column, int row) {
    if (row < 0 || row >= kLevelRows) {
        return false;
    }
    if (column < 0 || column >= kLevelColumns) {
        return true;
    }
    uint16_t code = grid.CellAt(column, row);
    return LevelGrid::IsSolidCode(code, 0) || code == CellCode::FalseBrick;
}

}  // namespace

// The scan goes column by column, so the first nonzero cell fixes firstColumn, while the rows need
// a running min and max.
PlayfieldBounds ComputePlayfieldBounds(const LevelGrid& grid) {
    PlayfieldBounds b;
    int firstColumn = -1, lastColumn = -1, firstRow = -1, lastRow = -1;
    for (int c = 0; c < kLevelColumns; ++c) {
        for (int r = 0; r < kLevelRows; ++r) {
            if (grid.CellAt(c, r) == 0) {
                continue;
            }
            if (firstColumn < 0) {
                firstColumn = c;
            }
            lastColumn = c;
            firstRow = firstRow < 0 ? r : std::min(firstRow, r);
            lastRow = std::max(lastRow, r);
        }
    }
    // An empty level spans the whole grid's first screen.
    b.minColumn = std::max(firstColumn, 0);
    b.maxColumn = std::max(lastColumn, 0);
    b.minRow = std::max(firstRow, 0);
    b.maxRow = std::max(lastRow, 0);
    // Widens the span to at least 20 columns, one column left and then one right per pass, each
    // only while the grid edge allows. Example: cells in columns 10..12 grow to 1..20. The grid is
    // 40 columns wide, so the loop ends.
    while (b.maxColumn - b.minColumn < 19) {
        if (b.minColumn > 0) {
            --b.minColumn;
        }
        if (b.maxColumn - b.minColumn >= 19) {
            break;
        }
        if (b.maxColumn < kLevelColumns - 1) {
            ++b.maxColumn;
        }
    }
    // Likewise at least 15 rows; an empty level ends at columns 0..19 and rows 0..14.
    while (b.maxRow - b.minRow < 14) {
        if (b.minRow > 0) {
            --b.minRow;
        }
        if (b.maxRow - b.minRow >= 14) {
            break;
        }
        if (b.maxRow < kLevelRows - 1) {
            ++b.maxRow;
        }
    }
    return b;
}

// Bits up, left, right, down from high to low. Example: solid above and to the right gives index
// 8|2 = 10, piece 5.
int AutotilePiece(const LevelGrid& grid, int column, int row) {
    int index = (CountsForAutotile(grid, column, row - 1) << 3) |
                (CountsForAutotile(grid, column - 1, row) << 2) |
                (CountsForAutotile(grid, column + 1, row) << 1) |
                int(CountsForAutotile(grid, column, row + 1));
    return kAutotile[index];
}

// Here the bits are left, right, up, down. DrawLayer asks only when a block lies above or below;
// up and down with neither side (index 3) gives -1. Example: left and up give index 10, piece 9.
int RuinEdgePiece(bool left, bool right, bool up, bool down) {
    return kRuinEdge[(left << 3) | (right << 2) | (up << 1) | int(down)];
}

LevelView::LevelView(GameContext& ctx, LevelGrid& grid) : ctx_(ctx), grid_(grid) {
    freeCells.reserve(kLevelCells);
}

int LevelView::Load(TextureLoader& loader, int world, int backgroundSet, uint32_t seed) {
    // Seeding first makes SetUp's hint point setup, which draws from ctx_.random, repeat for the
    // same seed.
    ctx_.random.Seed(seed);
    SetHintsIni(loader.Archive().Install().Resolve(HintPoints::kHintsIni));
    // A world outside 0..2 loads no world pictures.
    if (world >= 0 && world < 3) {
        std::string folder = kWorldFolders[world];
        // Slot i takes the 40x40 cell at x 40i..40i+40 of the strip's top row; the first failed
        // slot stops the strip.
        auto pieces = [&](auto& slots, const char* file) {
            for (size_t i = 0; i < slots.size(); ++i) {
                Rect r{int(i) * 40, 0, int(i) * 40 + 40, 40};
                if (loader.LoadTexture(slots[i], folder + file, &r) < 0) {
                    return false;
                }
            }
            return true;
        };
        Rect cell{0, 0, 40, 40};
        // The && chain stops at the first failed load, and Load then returns before marking the
        // view loaded or running SetUp.
        bool ok =
            pieces(pictures_.brick, "blocks\\block.tga") &&
            pieces(pictures_.brick2, "blocks\\block2.tga") &&
            pieces(pictures_.concrete, "blocks\\concrete.tga") &&
            pieces(pictures_.ruin, "blocks\\concrete_destroy.tga") &&
            pieces(pictures_.ruinEdge, "blocks\\concrete_destroy_add.tga") &&
            loader.LoadTexture(pictures_.ladder, folder + "blocks\\ladder.tga", &cell) >= 0 &&
            loader.LoadTexture(pictures_.ladderKnob, folder + "blocks\\ladder_knob.tga") >= 0 &&
            loader.LoadTexture(pictures_.hbar, folder + "blocks\\hbar.tga", &cell) >= 0 &&
            loader.LoadTexture(pictures_.hbarKnob, folder + "blocks\\hbar_knob.dds") >= 0 &&
            loader.LoadAnimationStrip(hintPointStrip_, folder + "blocks\\hint_point.dds") >= 0 &&
            loader.LoadAnimation(hintPointAnimation_, "HintPoint", "Anim",
                                 "Data\\Config\\hint_anims.ini") >= 0;
        for (size_t i = 0; ok && i < pictures_.presets.size(); ++i) {
            ok = loader.LoadTexture(pictures_.presets[i], folder + kPresetFiles[i]) >= 0;
        }
        if (!ok) {
            return kGenericFailure;
        }
    }
    loaded_ = true;
    SetUp();
    if (background_) {
        // On a background failure loadedBackgroundSet_ keeps its previous value.
        if (background_->Load(world, backgroundSet) < 0) {
            return kGenericFailure;
        }
    }
    loadedBackgroundSet_ = backgroundSet;
    return 0;
}

// The set is recorded first, even with no background or a failed load; the background's own result
// is returned.
int LevelView::ReloadBackground(int set) {
    loadedBackgroundSet_ = set;
    if (!background_) {
        return 0;
    }
    background_->Clear();
    return background_->Load(-1, set);
}

void LevelView::Release(TextureLoader& loader) {
    auto release = [&](auto& slots) {
        for (Texture& t : slots) {
            loader.ReleaseTexture(t);
        }
    };
    release(pictures_.brick);
    release(pictures_.brick2);
    release(pictures_.concrete);
    release(pictures_.ruin);
    release(pictures_.ruinEdge);
    release(pictures_.presets);
    loader.ReleaseTexture(pictures_.ladder);
    loader.ReleaseTexture(pictures_.ladderKnob);
    loader.ReleaseTexture(pictures_.hbar);
    loader.ReleaseTexture(pictures_.hbarKnob);
    loader.ReleaseAnimationStrip(hintPointStrip_);
    if (background_) {
        background_->Clear();
    }
    // -1 means no background set is held, as a level start expects in loadedBackgroundSet.
    loadedBackgroundSet_ = -1;
    loaded_ = false;
}

void LevelView::SetHintsIni(const std::filesystem::path& hintsIni) {
    hintsIni_ = hintsIni;
    hintPoints.ReadSpeeds(hintsIni);
}

void LevelView::SetUp() {
    // Presets become bricks before the bounds and the autotiling, so they count as playfield and
    // as solid neighbours.
    hintPoints.Reset();
    grid_.holeDepth.fill(0);
    overlay.fill(0);
    // Overlay holds slot + 1, so 0 means plain brick; a part past the grid edge is skipped.
    auto preset = [&](int column, int row, int slot) {
        if (LevelGrid::IsInside(column, row)) {
            overlay[size_t(GridIndex(column, row))] = uint8_t(slot + 1);
            grid_.SetCell(column, row, CellCode::Brick);
            grid_.SetPathCell(column, row, CellCode::Brick);
        }
    };
    for (int r = 0; r < kLevelRows; ++r) {
        for (int c = 0; c < kLevelColumns; ++c) {
            uint16_t code = grid_.CellAt(c, r);
            if (code >= CellCode::Preset40x80 && code <= CellCode::Preset40x80Last) {
                // Code 966 gives slots 0 and 1, 967 slots 2 and 3, 968 slots 4 and 5: top half
                // here, bottom half below.
                int pair = code - CellCode::Preset40x80;
                preset(c, r, pair * 2);
                preset(c, r + 1, pair * 2 + 1);
            } else if (code == CellCode::Preset80x80) {
                preset(c, r, 6);
                preset(c + 1, r, 7);
                preset(c, r + 1, 8);
                preset(c + 1, r + 1, 9);
            }
        }
    }
    bounds = ComputePlayfieldBounds(grid_);
    freeCells.clear();
    // Empty cells inside the bounds, leaving out rows 0 and 1.
    for (int r = std::max(2, bounds.minRow); r <= bounds.maxRow; ++r) {
        for (int c = bounds.minColumn; c <= bounds.maxColumn; ++c) {
            if (grid_.CellAt(c, r) == 0) {
                freeCells.push_back({c, r});
            }
        }
    }
    hintPoints.SetUp(grid_, hintsIni_, hintPointAnimation_, ctx_.random);
    for (int c = 0; c < kLevelColumns; ++c) {
        for (int r = 0; r < kLevelRows; ++r) {
            pieceIndex[size_t(GridIndex(c, r))] = AutotilePiece(grid_, c, r);
        }
    }
}

void LevelView::Update(double heroX, double heroY) {
    // A negative result means no hint was completed; a completion goes on only when a listener is
    // set.
    int completed = hintPoints.Update(grid_, heroX, heroY, ctx_.GameStep);
    if (completed >= 0 && hintCompletion_) {
        hintCompletion_->HintCompleted(completed);
    }
}

void LevelView::CameraAxis(double wanted, double lo, double hi, double& view, int& target,
                           double& offset) {
    // Bounds of at least 20 columns and 15 rows keep hi at or above lo; excess is how far the
    // wanted view lies past the bounds.
    double clamped = std::clamp(wanted, lo, std::max(lo, hi));
    target = int(clamped);
    double excess = wanted - clamped;
    double d = std::abs(target - view);
    // Speed is the square root of the distance times 0.25, capped at 6.9: 100 pixels away gives
    // 2.5 per unit of LogicStep, and the cap applies from about 762 pixels. The view never passes
    // the target.
    double speed = std::min(6.9, std::sqrt(d) * 0.25);
    double move = ctx_.LogicStep * speed;
    if (view < target) {
        view = std::min(double(target), view + move);
    } else if (view > target) {
        view = std::max(double(target), view - move);
    }
    // Equals wanted minus view, up to the truncation of the target to an integer.
    offset = (target - view) + excess;
}

void LevelView::CameraStep(double heroX, double heroY) {
    // The hero sits 400 and 300 pixels into the view; hi is the last bounds cell less 760 or 560,
    // so the view's far edge meets that cell's far edge. Example: maxColumn 39 gives hi 800.
    CameraAxis(heroX - 400, bounds.minColumn * 40, bounds.maxColumn * 40 - 760, ctx_.viewX, targetX,
               heroOffsetX);
    CameraAxis(heroY - 300, bounds.minRow * 40, bounds.maxRow * 40 - 560, ctx_.viewY, targetY,
               heroOffsetY);
}

void LevelView::JumpToTarget(double heroX, double heroY) {
    // The first step fixes the targets; after the snap the second step moves nothing and
    // recomputes the offsets.
    CameraStep(heroX, heroY);
    ctx_.viewX = targetX;
    ctx_.viewY = targetY;
    CameraStep(heroX, heroY);
}

bool LevelView::OnScreen(int column, int row, int& sx, int& sy) const {
    // The 40-pixel margin on each side keeps cells that are partly visible.
    sx = column * 40 - int(ctx_.viewX);
    sy = row * 40 - int(ctx_.viewY);
    return sx > -40 && sx < kScreenWidth + 40 && sy > -40 && sy < kScreenHeight + 40;
}

void LevelView::DrawCell(const Texture& t, int sx, int sy, SpriteRenderer& r, const Rect* source) {
    SpriteDrawParams p;
    p.x = sx;
    p.y = sy;
    if (source) {
        p.sourceRect = *source;
    }
    r.DrawTexture(t, p);
}

// Knobs cap a ladder's top (20 pixels up) and bottom (18 down) where no ladder adjoins; with
// `fading`, appearing ladders count as ladder too.
void LevelView::DrawLadderKnobs(int column, int row, int sx, int sy, SpriteRenderer& r,
                                bool fading) {
    auto ladder = [&](int c, int rr) {
        uint16_t code = grid_.CellAt(c, rr);
        return code == CellCode::Ladder || (fading && code == CellCode::LadderAppearing);
    };
    if (!ladder(column, row - 1)) {
        DrawCell(pictures_.ladderKnob, sx, sy - 20, r);
    }
    if (!ladder(column, row + 1)) {
        DrawCell(pictures_.ladderKnob, sx, sy + 18, r);
    }
}

// A preset overlay replaces the brick's autotile piece, and ConcreteRuin maps to the concrete
// picture for holes; any other code gives nullptr, which the hole loop skips.
const Texture* LevelView::BlockPicture(int code, int column, int row) const {
    size_t i = size_t(GridIndex(column, row));
    int piece = pieceIndex[i];
    switch (code) {
        case CellCode::Brick:
            return overlay[i] ? &pictures_.presets[overlay[i] - 1u]
                              : &pictures_.brick[size_t(piece)];
        case CellCode::Brick2:
            return &pictures_.brick2[size_t(piece)];
        case CellCode::ConcreteRuin:
            return &pictures_.concrete[size_t(piece)];
        default:
            return nullptr;
    }
}

void LevelView::DrawLayer(int layer, SpriteRenderer& r) {
    r.EnableShake(0);
    int sx = 0, sy = 0;
    // While the game is frozen the background keeps animating with the interface step.
    if (layer == 0 && background_) {
        background_->Draw(ctx_.viewX, ctx_.viewY,
                          ctx_.FreezeGame ? ctx_.InterfaceStep : ctx_.GameStep);
    } else if (layer == 1) {
        for (int row = 0; row < kLevelRows; ++row) {
            for (int c = 0; c < kLevelColumns; ++c) {
                uint16_t code = grid_.CellAt(c, row);
                if ((code != CellCode::Ladder && code != CellCode::HandBar) ||
                    !OnScreen(c, row, sx, sy)) {
                    continue;
                }
                if (code == CellCode::Ladder) {
                    DrawCell(pictures_.ladder, sx, sy, r);
                    DrawLadderKnobs(c, row, sx, sy, r, false);
                } else {
                    DrawCell(pictures_.hbar, sx, sy, r);
                    // Knobs go only on the open ends of a run of hand bars.
                    if (grid_.CellAt(c - 1, row) != CellCode::HandBar) {
                        DrawCell(pictures_.hbarKnob, sx - 6, sy + 1, r);
                    }
                    if (grid_.CellAt(c + 1, row) != CellCode::HandBar) {
                        DrawCell(pictures_.hbarKnob, sx + 30, sy + 1, r);
                    }
                }
            }
        }
    } else if (layer == 2) {
        for (int row = 0; row < kLevelRows; ++row) {
            for (int c = 0; c < kLevelColumns; ++c) {
                uint16_t code = grid_.CellAt(c, row);
                if (!OnScreen(c, row, sx, sy)) {
                    continue;
                }
                size_t i = size_t(GridIndex(c, row));
                int piece = pieceIndex[i];
                switch (code) {
                    case CellCode::Brick:
                        DrawCell(*BlockPicture(code, c, row), sx, sy, r);
                        break;
                    case CellCode::FalseBrick:
                        // A false brick draws as a plain brick piece, never with an overlay.
                        DrawCell(pictures_.brick[size_t(piece)], sx, sy, r);
                        break;
                    case CellCode::Brick2:
                        DrawCell(pictures_.brick2[size_t(piece)], sx, sy, r);
                        break;
                    case CellCode::Concrete:
                        DrawCell(pictures_.concrete[size_t(piece)], sx, sy, r);
                        break;
                    case CellCode::ConcreteRuin: {
                        bool up = row > 0 && grid_.IsBlockAt(c, row - 1);
                        bool down = row < kLevelRows - 1 && grid_.IsBlockAt(c, row + 1);
                        // A ruin with no block above or below draws whole; otherwise an edge piece
                        // from its block neighbours, with off-grid neighbours counted as none.
                        if (!up && !down) {
                            DrawCell(pictures_.ruin[size_t(piece)], sx, sy, r);
                            break;
                        }
                        bool left = c > 0 && grid_.IsBlockAt(c - 1, row);
                        bool right = c < kLevelColumns - 1 && grid_.IsBlockAt(c + 1, row);
                        int edge = RuinEdgePiece(left, right, up, down);
                        if (edge >= 0) {
                            DrawCell(pictures_.ruinEdge[size_t(edge)], sx, sy, r);
                        }
                        break;
                    }
                    default:
                        break;
                }
            }
        }
        if (!hintPointStrip_.pieces.empty()) {
            hintPoints.Draw(r, hintPointStrip_, ctx_.viewX, ctx_.viewY, ctx_.GameStep);
        }
        for (const HoleRecord& h : grid_.holes) {
            const Texture* t = BlockPicture(h.savedCode, h.column, h.row);
            if (!t || !OnScreen(h.column, h.row, sx, sy)) {
                continue;
            }
            // The depth cuts that many pixel rows off the top of the picture and draws the rest
            // shifted down as far, so the block is eaten from the top. Example: depth 10 draws
            // source rows 10..39 at sy + 10; from depth 40 nothing is drawn.
            int depth = int(h.depth);
            Rect source{0, depth, 40, 40};
            if (depth < 40) {
                DrawCell(*t, sx, sy + depth, r, &source);
            }
        }
    }
    r.DisableShake();
}

void LevelView::DrawFadingLadder(const FadingLadder& ladder, SpriteRenderer& r) {
    int sx = 0, sy = 0;
    if (!OnScreen(ladder.column, ladder.row, sx, sy)) {
        return;
    }
    SpriteDrawParams p;
    // Centring on the cell's middle makes the width factor scale the ladder about its centre.
    p.x = sx + 20;
    p.y = sy + 20;
    p.centred = true;
    p.colour = Argb::FromBytes(uint8_t(ladder.Alpha()), 255, 255, 255);
    p.scale = Vec2f{float(ladder.factor), 1.0f};
    r.DrawTexture(pictures_.ladder, p);
    DrawLadderKnobs(ladder.column, ladder.row, sx, sy, r, true);
}

}  // namespace gemrake
