/*
 * Builds the level chooser's miniature map. Load reads the origin and loads the textures and
 * animations, then SetLevel copies the current level's terrain and pickups and runs Analyse.
 * Analyse finds the bounding box of the used cells, each cell's edge variant and one exit
 * animation per exit. Draw runs two passes over the bounding box: first blocks, ladders, bars,
 * cover, gems and teleports, then animated exits, the hero start, creatures and items, so the
 * second-pass pictures lie on top. With a null renderer, loading, drawing and releasing are
 * skipped but the analysis still runs. The destructor calls Release.
 */
#include "frontend/level_preview.h"

#include <algorithm>
#include <string>

#include "platform/ini_file.h"
#include "widgets/menu_config.h"

namespace gemrake {

namespace {

// The terrain codes a block's edges look at: both brick kinds, concrete, ice and the
// false brick.
bool IsSolidForEdges(uint16_t code) {
    // Relies on the CellCode values from Brick to FalseBrick being contiguous.
    return code >= CellCode::Brick && code <= CellCode::FalseBrick;
}

constexpr const char* kCommonFolder = "data\\menu\\previewworlds\\common\\";

std::string WorldFolder(int world) {
    // World indices start at 0 but folders start at 1: world 0 reads from the folder named 1.
    return "data\\menu\\previewworlds\\" + std::to_string(world + 1) + "\\";
}

}  // namespace

int PreviewEdgeVariant(bool up, bool down, bool left, bool right) {
    // Rows: neither, up only, both, down only; columns: left and right, left only,
    // right only, neither.
    static constexpr int kTable[4][4] = {
        {9, 4, 2, 0},
        {11, 8, 5, 1},
        {15, 14, 12, 10},
        {13, 7, 6, 3},
    };
    // For example, up and down solid with only left solid gives row 2, column 1, which is 14. No
    // solid neighbours gives row 0, column 3, which is 0.
    int row = up ? (down ? 2 : 1) : (down ? 3 : 0);
    int column = left ? (right ? 0 : 1) : (right ? 2 : 3);
    return kTable[row][column];
}

LevelPreview::LevelPreview(const LevelPackList& packs, SpriteRenderer* renderer)
    : packs_(packs), renderer_(renderer) {}

LevelPreview::~LevelPreview() {
    Release();
}

// The origin keeps its default of 600, 600 when there is no renderer or the keys are missing.
// SetLevel runs even after a load failure, so the analysis is always current.
int LevelPreview::Load() {
    if (renderer_) {
        std::filesystem::path ini = renderer_->Archive().Install().Resolve(kMenuSurfacesIni);
        origin.x = IniReadBoundedInt(ini, "LevPos", "Xpos", 600);
        origin.y = IniReadBoundedInt(ini, "LevPos", "Ypos", 600);
    }
    int result = renderer_ ? LoadPictures() : 0;
    SetLevel();
    return result;
}

// Loads the shared pictures, then the two animations, then each world's set in order. It stops at
// the first failure and keeps whatever loaded before it.
int LevelPreview::LoadPictures() {
    SpriteRenderer& r = *renderer_;
    std::string common = kCommonFolder;
    const std::pair<Texture*, const char*> shared[] = {
        {&bomb_, "bomb.dds"},     {&fakeHero_, "fakehero.dds"}, {&trap_, "trap.dds"},
        {&hammer_, "hammer.dds"}, {&knight_, "knight.dds"},     {&ghost_, "ghost.dds"},
    };
    for (const auto& [texture, name] : shared) {
        if (r.LoadTexture(*texture, common + name) < 0) {
            return kGenericFailure;
        }
    }
    // The || short-circuits, so nothing after the first failing strip or animation is attempted.
    if (r.LoadAnimationStrip(heroStrip_, common + "hero.dds") < 0 ||
        r.LoadAnimation(heroAnim_, "HEROAPPEAR", "Appear", kMenuSurfacesIni) < 0 ||
        r.LoadAnimationStrip(exitStrip_, common + "exit.dds") < 0 ||
        r.LoadAnimation(exitAnim_, "EXITANIM", "Exit", kMenuSurfacesIni) < 0) {
        return kGenericFailure;
    }
    for (int w = 0; w < kWorlds; ++w) {
        TileSet& set = sets_[size_t(w)];
        std::string folder = WorldFolder(w);
        std::vector<std::pair<Texture*, std::string>> pictures = {
            {&set.block, "block1.tga"}, {&set.concrete, "concrete.tga"},
            {&set.ice, "ice.tga"},      {&set.ladder, "ladder.tga"},
            {&set.hbar, "hbar.tga"},    {&set.teleport, "teleport.tga"},
            {&set.key, "key.dds"},
        };
        for (int g = 0; g < 6; ++g) {
            // File names gem1..gem6 fill gems[0]..gems[5].
            pictures.push_back({&set.gems[size_t(g)], "gem" + std::to_string(g + 1) + ".tga"});
        }
        pictures.push_back({&set.monster, "monster.dds"});
        pictures.push_back({&set.cover, "cover.dds"});
        for (const auto& [texture, name] : pictures) {
            if (r.LoadTexture(*texture, folder + name) < 0) {
                return kGenericFailure;
            }
        }
    }
    return 0;
}

void LevelPreview::SetLevel() {
    SetLevel(packs_.CurrentRecord());
}

void LevelPreview::SetLevel(const LevelRecord& level) {
    TransposeTerrain(level, terrain);
    TransposePickups(level, pickups);
    world = level.WorldIndex();
    Analyse();
}

void LevelPreview::Analyse() {
    // All four stay -1 for a level with no non-zero terrain. Draw checks firstCol for that case.
    firstCol = lastCol = firstRow = lastRow = -1;
    for (int c = 0; c < kLevelColumns; ++c) {
        for (int r = 0; r < kLevelRows; ++r) {
            if (terrain[size_t(GridIndex(c, r))] == 0) {
                continue;
            }
            // The column loop is the outer one, so firstCol takes the first column found. Rows
            // need the min because they restart for every column.
            firstCol = firstCol < 0 ? c : std::min(firstCol, c);
            lastCol = std::max(lastCol, c);
            firstRow = firstRow < 0 ? r : std::min(firstRow, r);
            lastRow = std::max(lastRow, r);
        }
    }
    auto solid = [this](int c, int r) {
        // The level wraps around sideways; nothing lies above or below it.
        if (r < 0 || r >= kLevelRows) {
            return false;
        }
        // Maps column -1 to the last column and column kLevelColumns to 0, so edges join across
        // the sides.
        c = (c + kLevelColumns) % kLevelColumns;
        return IsSolidForEdges(terrain[size_t(GridIndex(c, r))]);
    };
    for (int c = 0; c < kLevelColumns; ++c) {
        for (int r = 0; r < kLevelRows; ++r) {
            // Every cell gets a variant, but only brick, false brick, concrete and ice use it when
            // drawn.
            variant[size_t(GridIndex(c, r))] = PreviewEdgeVariant(solid(c, r - 1), solid(c, r + 1),
                                                                  solid(c - 1, r), solid(c + 1, r));
        }
    }
    // The rebuild goes row by row, which matches DrawSecondPass's scan order, so the nth exit
    // there uses the nth copy here.
    exits.clear();
    for (int r = 0; r < kLevelRows; ++r) {
        for (int c = 0; c < kLevelColumns; ++c) {
            uint16_t code = terrain[size_t(GridIndex(c, r))];
            if (code == CellCode::ExitHidden || code == CellCode::ExitClosed) {
                exits.push_back(exitAnim_);
            }
        }
    }
}

Point LevelPreview::CellPosition(int column, int row) const {
    // Integer halves truncate toward zero, as the centring always has.
    int shiftX = (firstCol - lastCol + kLevelColumns) / 2 - firstCol;
    // For example, with firstCol 5, lastCol 24 and 40 columns, shiftX is (5 - 24 + 40) / 2 - 5 =
    // 5. Column 5 then lands 10 tiles in, leaving 10 empty tile widths on each side.
    int shiftY = (firstRow - lastRow + kLevelRows) / 2 - firstRow;
    return {origin.x + (shiftX + column) * tileSize, origin.y + (shiftY + row) * tileSize};
}

bool LevelPreview::ContainsPoint(int x, int y) const {
    // The bounds cover the whole grid area at tileSize and do not depend on the bounding box used
    // for centring. Points on the edge are outside.
    return origin.x < x && x < origin.x + kLevelColumns * tileSize && origin.y < y &&
           y < origin.y + kLevelRows * tileSize;
}

void LevelPreview::DrawPicture(const Texture& picture, int column, int row, bool centred,
                               bool mirror, double scale, Argb colour, const Rect* source) {
    Point at = CellPosition(column, row);
    SpriteDrawParams p;
    // Centred pictures sit on a point 4 pixels into the cell.
    p.x = centred ? at.x + 4 : at.x;
    p.y = centred ? at.y + 4 : at.y;
    p.centred = centred;
    p.mirror = mirror;
    p.colour = colour;
    // Without a source rectangle, sourceRect keeps its default.
    if (source) {
        p.sourceRect = *source;
    }
    p.scale = Vec2f{float(scale), float(scale)};
    renderer_->DrawTexture(picture, p);
}

void LevelPreview::Draw(double scale, double alpha) {
    // Nothing is drawn without a renderer or when the level has no used cells.
    if (!renderer_ || firstCol < 0) {
        return;
    }
    // Alpha is clamped, then truncated to a byte: 300 becomes 255 and 127.9 becomes 127.
    Argb colour = Argb::FromBytes(uint8_t(std::clamp(alpha, 0.0, 255.0)), 255, 255, 255);
    // An out-of-range world index uses the nearest tile set instead of reading past the array.
    const TileSet& set = sets_[size_t(std::clamp(world, 0, kWorlds - 1))];
    DrawFirstPass(set, scale, colour);
    DrawSecondPass(set, scale, colour);
}

void LevelPreview::DrawFirstPass(const TileSet& set, double scale, Argb colour) {
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            size_t i = size_t(GridIndex(c, r));
            uint16_t code = terrain[i];
            int v = variant[i];
            // Variant v selects the v-th tileSize-wide slice of the block strip. With v 14 and
            // tileSize 10, the slice covers x 140 to 150.
            Rect tile{v * tileSize, 0, v * tileSize + tileSize, tileSize};
            switch (code) {
                case CellCode::Brick:
                case CellCode::Brick2:
                case CellCode::FalseBrick:
                    DrawPicture(set.block, c, r, false, false, scale, colour, &tile);
                    break;
                case CellCode::Concrete:
                    DrawPicture(set.concrete, c, r, false, false, scale, colour, &tile);
                    break;
                case CellCode::Ice:
                    // Ice draws the block tile for its variant first, then overlays the whole ice
                    // picture.
                    DrawPicture(set.block, c, r, false, false, scale, colour, &tile);
                    DrawPicture(set.ice, c, r, false, false, scale, colour);
                    break;
                case CellCode::Ladder:
                    DrawPicture(set.ladder, c, r, false, false, scale, colour);
                    break;
                case CellCode::HandBar:
                    DrawPicture(set.hbar, c, r, false, false, scale, colour);
                    break;
                case CellCode::Cover:
                    DrawPicture(set.cover, c, r, true, false, scale, colour);
                    break;
                default:
                    break;
            }
            // IsGem decides which pickup codes are gems, and the offset from Gem1 picks the gem
            // texture.
            if (IsGem(pickups[i])) {
                DrawPicture(set.gems[size_t(pickups[i] - CellCode::Gem1)], c, r, false, false,
                            scale, colour);
            }
            // The teleport picture is drawn after the switch, over whatever that cell drew.
            if (code >= CellCode::TeleportIn && code <= CellCode::TeleportOutLast) {
                DrawPicture(set.teleport, c, r, false, false, scale, colour);
            }
        }
    }
}

void LevelPreview::DrawSecondPass(const TileSet& set, double scale, Argb colour) {
    double step = renderer_->Context().InterfaceStep;
    size_t exit = 0;
    // Every animated picture is centred 4 pixels into its cell, loops, and advances by the
    // renderer's InterfaceStep.
    auto animate = [&](const AnimationStrip& strip, Animation& animation, int c, int r) {
        Point at = CellPosition(c, r);
        AnimationDrawParams p;
        p.x = at.x + 4;
        p.y = at.y + 4;
        p.step = step;
        p.looping = true;
        p.centred = true;
        p.colour = colour;
        p.scale = Vec2f{float(scale), float(scale)};
        renderer_->DrawAnimation(strip, animation, p);
    };
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            uint16_t code = terrain[size_t(GridIndex(c, r))];
            switch (code) {
                case CellCode::ExitHidden:
                case CellCode::ExitClosed:
                    // The bound check keeps the counter within the exits that Analyse built.
                    if (exit < exits.size()) {
                        animate(exitStrip_, exits[exit++], c, r);
                    }
                    break;
                case CellCode::HeroStart:
                    // Every hero-start cell uses the single heroAnim_, unlike the exits, which
                    // each have their own copy.
                    animate(heroStrip_, heroAnim_, c, r);
                    break;
                case CellCode::Stoneman:
                    // Stoneman is mirrored and StonemanRight is not. Both Stoneman2 codes use the
                    // ghost unmirrored.
                    DrawPicture(knight_, c, r, true, true, scale, colour);
                    break;
                case CellCode::StonemanRight:
                    DrawPicture(knight_, c, r, true, false, scale, colour);
                    break;
                case CellCode::Stoneman2:
                case CellCode::Stoneman2Right:
                    DrawPicture(ghost_, c, r, true, false, scale, colour);
                    break;
                case CellCode::ItemHammer:
                    DrawPicture(hammer_, c, r, true, false, scale, colour);
                    break;
                case CellCode::ItemKey:
                    DrawPicture(set.key, c, r, true, false, scale, colour);
                    break;
                case CellCode::ItemTrap:
                    DrawPicture(trap_, c, r, true, false, scale, colour);
                    break;
                case CellCode::ItemBomb:
                    DrawPicture(bomb_, c, r, true, false, scale, colour);
                    break;
                case CellCode::ItemFakeHero:
                    DrawPicture(fakeHero_, c, r, true, false, scale, colour);
                    break;
                default:
                    // Any code not matched above is drawn as the world's monster if IsMonster
                    // accepts it.
                    if (IsMonster(code)) {
                        DrawPicture(set.monster, c, r, true, false, scale, colour);
                    }
                    break;
            }
        }
    }
}

void LevelPreview::Release() {
    // Without a renderer nothing was loaded, so there is nothing to release.
    if (!renderer_) {
        return;
    }
    SpriteRenderer& r = *renderer_;
    for (TileSet& set : sets_) {
        for (Texture* t : {&set.block, &set.concrete, &set.ice, &set.ladder, &set.hbar,
                           &set.teleport, &set.key, &set.monster, &set.cover}) {
            r.ReleaseTexture(*t);
        }
        for (Texture& gem : set.gems) {
            r.ReleaseTexture(gem);
        }
    }
    for (Texture* t : {&bomb_, &fakeHero_, &trap_, &hammer_, &knight_, &ghost_}) {
        r.ReleaseTexture(*t);
    }
    // Only the two strips are released here; heroAnim_, exitAnim_ and the exits copies are not
    // passed to the renderer.
    r.ReleaseAnimationStrip(heroStrip_);
    r.ReleaseAnimationStrip(exitStrip_);
}

}  // namespace gemrake
