/*
 * Draws the level being edited as a scrolling window of kAreaWidth x kAreaHeight pixels over the
 * level grid. Load fetches the pictures that are the same in every world, plus a 2 x 2 white
 * texture that Fill stretches into every rectangle and frame. Show does nothing before Load; after
 * it, Show copies the record's terrain and pickups into the LevelGrid that view_ was built on,
 * calls LoadWorld only when the world or background set changes, and recomputes the used bounds.
 * Draw paints the view's layers, then the objects and marks the view leaves out, then the overlays
 * chosen in Marks. CellAt, Reveal and ScrollBy turn between screen points and cells and keep the
 * scroll inside the grid.
 */
#include "frontend/editor/editor_canvas.h"

#include <algorithm>
#include <string>

#include "platform/image.h"

namespace gemrake {

namespace {

// LoadWorld returns before indexing for any world outside 0..2, so this table and kMonsters are
// only read at 0, 1 or 2.
constexpr const char* kWorldFolders[3] = {"Data\\game\\worlds\\1\\", "Data\\game\\worlds\\2\\",
                                          "Data\\game\\worlds\\3\\"};
constexpr const char* kMonsters[3] = {"Data\\game\\monsters\\troll\\Stand_Ground.dds",
                                      "Data\\game\\monsters\\cyclop\\Stand_Ground.dds",
                                      "Data\\game\\monsters\\mummy\\Stand_Ground.dds"};

constexpr Argb kWhite = Argb(0xFFFFFFFFu);
constexpr Argb kGridLine = Argb(0x40FFFFFFu);
constexpr Argb kUsedFrame = Argb(0xC0FFD040u);
constexpr Argb kCursorFrame = Argb(0xFFFFFFFFu);
constexpr Argb kProblemFrame = Argb(0xE0FF3030u);
constexpr Argb kFaded = Argb(0x90FFFFFFu);

}  // namespace

// grid_ is declared before view_, so it is already built when view_ takes it here; the background
// is attached after view_ exists because it is handed over as a pointer.
EditorCanvas::EditorCanvas(SpriteRenderer& renderer, GameContext& ctx)
    : renderer_(renderer), ctx_(ctx), grid_(ctx), view_(ctx, grid_), background_(renderer) {
    view_.SetBackground(&background_);
}

// Release returns at once when loaded_ is false, so destruction after an explicit Release, or
// without any Load, releases nothing twice.
EditorCanvas::~EditorCanvas() {
    Release();
}

// The source rectangle keeps only the strip's first frame, a size by size square at the top-left:
// 64 gives {0, 0, 64, 64}. The renderer's status is returned unchanged, and size is recorded
// whatever that status is.
int EditorCanvas::LoadPicture(Picture& p, const std::string& path, int size) {
    Rect first{0, 0, size, size};
    p.size = size;
    return renderer_.LoadTexture(p.texture, path, &first);
}

// white_ is the texture Fill tints and stretches. result starts as that load's status, and any
// negative picture load below overwrites it with kGenericFailure while the remaining pictures
// still load.
int EditorCanvas::Load() {
    Image white;
    white.width = 2;
    white.height = 2;
    white.argb.assign(4, 0xFFFFFFFFu);
    int result = renderer_.LoadTextureFromImage(white_, white, "editor fill");
    auto load = [&](Picture& p, const std::string& path, int size) {
        if (LoadPicture(p, path, size) < 0) {
            result = kGenericFailure;
        }
    };
    load(hammer_, "Data\\game\\items\\hammer.dds", 32);
    load(key_, "Data\\game\\items\\Key.dds", 32);
    load(trap_, "Data\\game\\items\\Trap_Stand.dds", 64);
    load(bomb_, "Data\\game\\items\\Bomb_Stand.dds", 32);
    load(decoy_, "Data\\game\\items\\FakeHero_Stand.dds", 32);
    load(hero_, "Data\\game\\hero\\stand_ground.dds", 64);
    load(knight_, "Data\\game\\monsters\\stoneman\\Run.dds", 64);
    load(ghost_, "Data\\game\\monsters\\stoneman2\\Run.dds", 64);
    loaded_ = true;
    // With -1 here, the next Show sees a different world and set and calls LoadWorld.
    world_ = -1;
    backgroundSet_ = -1;
    return result;
}

void EditorCanvas::Release() {
    if (!loaded_) {
        return;
    }
    // World pictures and gems are released here too, alongside the world-independent ones, and
    // world_ and backgroundSet_ go back to -1, so after a new Load the next Show reloads them.
    renderer_.ReleaseTexture(white_);
    for (Picture* p : {&hammer_, &key_, &trap_, &bomb_, &decoy_, &hero_, &knight_, &ghost_,
                       &monster_, &exitOpen_, &exitClosed_, &teleportIn_, &teleportOut_, &cover_}) {
        renderer_.ReleaseTexture(p->texture);
    }
    for (Picture& g : gems_) {
        renderer_.ReleaseTexture(g.texture);
    }
    if (view_.Loaded()) {
        view_.Release(renderer_);
    }
    background_.Clear();
    world_ = -1;
    backgroundSet_ = -1;
    loaded_ = false;
}

// The old view and background go first, whatever the new values. An out-of-range world therefore
// leaves no view, and Draw only fills the dark area. The world and set are still recorded, so a
// later Show with the same values does not retry.
void EditorCanvas::LoadWorld(int world, int backgroundSet) {
    if (view_.Loaded()) {
        view_.Release(renderer_);
    }
    background_.Clear();
    world_ = world;
    backgroundSet_ = backgroundSet;
    if (world < 0 || world > 2) {
        return;
    }
    view_.Load(renderer_, world, backgroundSet, 1);
    const std::string folder = kWorldFolders[world];
    // The same six Picture slots serve every world, so each old texture is released before its
    // replacement loads; the files run Gem1.dds to Gem6.dds.
    for (int g = 0; g < 6; ++g) {
        renderer_.ReleaseTexture(gems_[size_t(g)].texture);
        LoadPicture(gems_[size_t(g)], folder + "gems\\Gem" + std::to_string(g + 1) + ".dds", 32);
    }
    // The world's monster comes from the world-indexed table; the other five paths are under the
    // world's folder; all six are loaded as 64-pixel frames.
    const std::pair<Picture*, std::string> pictures[] = {
        {&monster_, kMonsters[world]},
        {&exitOpen_, folder + "blocks\\Exit_Stand.dds"},
        {&exitClosed_, folder + "blocks\\Exit_Closed.dds"},
        {&teleportIn_, folder + "objects\\Teleport_in_stand.dds"},
        {&teleportOut_, folder + "objects\\Teleport_out_stand.dds"},
        {&cover_, folder + "blocks\\cover.dds"},
    };
    for (const auto& [picture, path] : pictures) {
        renderer_.ReleaseTexture(picture->texture);
        LoadPicture(*picture, path, 64);
    }
}

void EditorCanvas::Show(const LevelRecord& level) {
    if (!loaded_) {
        return;
    }
    // cells and pathCells get the same terrain; the pickups go in their own layer.
    grid_.Clear();
    TransposeTerrain(level, grid_.cells);
    TransposeTerrain(level, grid_.pathCells);
    TransposePickups(level, grid_.pickups);
    // Hidden ladders, the hero, the creatures and the items are not blocks: the view
    // only needs the cells it draws, and the ice it leaves out anyway.
    const int world = level.WorldIndex();
    const int set = level.BackgroundSet();
    // A new world or set reloads everything through LoadWorld. For the same world, SetUp makes the
    // already loaded view follow the refilled grid without reloading textures. used_ is computed
    // last, from the filled grid.
    if (world != world_ || set != backgroundSet_) {
        LoadWorld(world, set);
    } else if (view_.Loaded()) {
        view_.SetUp();
    }
    used_ = ComputePlayfieldBounds(grid_);
}

bool EditorCanvas::CellAt(int x, int y, CellPos& cell) const {
    if (!InArea(x, y)) {
        return false;
    }
    // The point plus the scroll, divided by the cell size, gives the cell; the clamp keeps the
    // result on the grid at its far edges.
    cell.column = std::clamp(int((x + scrollX_) / kCellSize), 0, kLevelColumns - 1);
    cell.row = std::clamp(int((y + scrollY_) / kCellSize), 0, kLevelRows - 1);
    return true;
}

void EditorCanvas::ScrollBy(double dx, double dy) {
    // The highest scroll is the grid's pixel size minus the area's, so the area stops at the
    // grid's right and bottom edges.
    scrollX_ = std::clamp(scrollX_ + dx, 0.0, double(kLevelColumns * kCellSize - kAreaWidth));
    scrollY_ = std::clamp(scrollY_ + dy, 0.0, double(kLevelRows * kCellSize - kAreaHeight));
}

void EditorCanvas::Reveal(CellPos cell) {
    // The box runs from one cell before the target to one cell after it, three cells in each
    // direction. Only the side that sticks out is scrolled in, by exactly that much. For column 0,
    // left is minus one cell, so dx is negative and ScrollBy clamps the scroll to 0.
    const double left = cell.column * kCellSize - kCellSize, right = left + 3 * kCellSize;
    const double top = cell.row * kCellSize - kCellSize, bottom = top + 3 * kCellSize;
    double dx = 0.0, dy = 0.0;
    if (left < scrollX_) {
        dx = left - scrollX_;
    } else if (right > scrollX_ + kAreaWidth) {
        dx = right - scrollX_ - kAreaWidth;
    }
    if (top < scrollY_) {
        dy = top - scrollY_;
    } else if (bottom > scrollY_ + kAreaHeight) {
        dy = bottom - scrollY_ - kAreaHeight;
    }
    ScrollBy(dx, dy);
}

// The 2 x 2 texture is drawn centred with a scale of half the size, so it covers exactly w by h
// pixels: w 20 gives scale 10, and 2 x 10 = 20.
void EditorCanvas::Fill(double x, double y, double w, double h, Argb colour) {
    SpriteDrawParams p;
    p.x = x + w / 2.0;
    p.y = y + h / 2.0;
    p.centred = true;
    p.colour = colour;
    p.scale = Vec2f{float(w / 2.0), float(h / 2.0)};
    renderer_.DrawTexture(white_, p);
}

// The side strips run only between the top and bottom strips, so no corner is painted twice; with
// translucent colours, double-painted corners would come out darker.
void EditorCanvas::Frame(double x, double y, double w, double h, double t, Argb colour) {
    Fill(x, y, w, t, colour);
    Fill(x, y + h - t, w, t, colour);
    Fill(x, y + t, t, h - 2 * t, colour);
    Fill(x + w - t, y + t, t, h - 2 * t, colour);
}

void EditorCanvas::DrawPicture(const Picture& p, int column, int row, Argb colour, bool mirror) {
    // size stays 0 only for a Picture that LoadPicture never touched, such as a world picture
    // before any LoadWorld.
    if (p.size == 0) {
        return;
    }
    SpriteDrawParams d;
    // Centred on the cell, feet on its floor for the taller pictures.
    d.x = column * kCellSize + kCellSize / 2.0 - scrollX_;
    d.y = row * kCellSize + kCellSize - p.size / 2.0 - scrollY_;
    // Pictures no taller than a cell are centred in it. A 64-pixel picture has its centre 32 above
    // the cell's floor, so it rises above the cell.
    if (p.size <= kCellSize) {
        d.y = row * kCellSize + kCellSize / 2.0 - scrollY_;
    }
    d.centred = true;
    d.mirror = mirror;
    d.colour = colour;
    renderer_.DrawTexture(p.texture, d);
}

void EditorCanvas::DrawLabel(int column, int row, char16_t tag, int number, Argb colour) {
    if (!font_) {
        return;
    }
    // The tag is followed by one or two digits with no leading zero: 12 gives "H12", 3 gives "R3".
    char16_t text[6];
    size_t n = 0;
    text[n++] = tag;
    if (number >= 10) {
        text[n++] = char16_t(u'0' + number / 10);
    }
    text[n++] = char16_t(u'0' + number % 10);
    font_->DrawText(renderer_, std::u16string_view(text, n), column * kCellSize + 2 - scrollX_,
                    row * kCellSize + 22 - scrollY_, 0.45, true, false, colour);
}

void EditorCanvas::DrawObjects(const LevelRecord& level) {
    // The loops cover one cell beyond the visible range on each side, clamped to the grid, so
    // pictures taller than a cell still appear when their cell is just outside the area.
    const int c0 = std::max(0, int(scrollX_) / kCellSize - 1);
    const int c1 = std::min(kLevelColumns - 1, int(scrollX_ + kAreaWidth) / kCellSize + 1);
    const int r0 = std::max(0, int(scrollY_) / kCellSize - 1);
    const int r1 = std::min(kLevelRows - 1, int(scrollY_ + kAreaHeight) / kCellSize + 1);
    for (int row = r0; row <= r1; ++row) {
        for (int c = c0; c <= c1; ++c) {
            const uint16_t t = level.Terrain(c, row);
            const double sx = c * kCellSize - scrollX_, sy = row * kCellSize - scrollY_;
            switch (t) {
                // Codes the level view draws itself get nothing extra here.
                case CellCode::Empty:
                case CellCode::Brick:
                case CellCode::Brick2:
                case CellCode::Concrete:
                case CellCode::Ladder:
                case CellCode::HandBar:
                    break;
                case CellCode::FalseBrick:
                    Fill(sx + 4, sy + 4, kCellSize - 8, kCellSize - 8, Argb(0x60FF00FFu));
                    break;
                case CellCode::Ice:
                    Fill(sx, sy, kCellSize, kCellSize, Argb(0x8080D0FFu));
                    break;
                case CellCode::HiddenLadder:
                    Fill(sx + 8, sy, 4, kCellSize, kFaded);
                    Fill(sx + 28, sy, 4, kCellSize, kFaded);
                    for (int k = 0; k < 3; ++k) {
                        Fill(sx + 8, sy + 6 + k * 13, 24, 3, kFaded);
                    }
                    break;
                case CellCode::ExitHidden:
                    DrawPicture(exitOpen_, c, row, kWhite);
                    break;
                case CellCode::ExitClosed:
                    DrawPicture(exitClosed_, c, row, kWhite);
                    break;
                case CellCode::HeroStart:
                    DrawPicture(hero_, c, row, kWhite);
                    break;
                case CellCode::ItemHammer:
                    DrawPicture(hammer_, c, row, kWhite);
                    break;
                case CellCode::ItemKey:
                    DrawPicture(key_, c, row, kWhite);
                    break;
                case CellCode::ItemTrap:
                    DrawPicture(trap_, c, row, kWhite);
                    break;
                case CellCode::ItemBomb:
                    DrawPicture(bomb_, c, row, kWhite);
                    break;
                case CellCode::ItemFakeHero:
                    DrawPicture(decoy_, c, row, kWhite);
                    break;
                case CellCode::Cover:
                    DrawPicture(cover_, c, row, kWhite);
                    break;
                case CellCode::Stoneman:
                case CellCode::StonemanRight:
                    DrawPicture(knight_, c, row, kWhite, t == CellCode::StonemanRight);
                    break;
                case CellCode::Stoneman2:
                case CellCode::Stoneman2Right:
                    DrawPicture(ghost_, c, row, kWhite, t == CellCode::Stoneman2Right);
                    break;
                // Numbered codes come in ranges. The label's number is the code minus the range's
                // base, and respawn points reuse the monster picture, faded.
                default:
                    if (IsTeleportIn(t)) {
                        DrawPicture(teleportIn_, c, row, kWhite);
                        DrawLabel(c, row, u'T', t - CellCode::TeleportIn, Argb(0xFF80FFFFu));
                    } else if (IsTeleportOut(t)) {
                        DrawPicture(teleportOut_, c, row, kWhite);
                        DrawLabel(c, row, u'O', t - CellCode::TeleportOut, Argb(0xFF80FFFFu));
                    } else if (IsMonster(t)) {
                        DrawPicture(monster_, c, row, kWhite);
                        DrawLabel(c, row, u'G', t - CellCode::Monster, Argb(0xFFFFC040u));
                    } else if (IsRespawnPoint(t)) {
                        DrawPicture(monster_, c, row, Argb(0x60FFFFFFu));
                        DrawLabel(c, row, u'R', t - CellCode::RespawnPoint, Argb(0xFFFFC040u));
                    }
                    break;
            }
            // The pickup layer is drawn after the terrain, so a gem sits over whatever is in the
            // cell; the gem picture index is the code minus Gem1.
            const uint16_t p = level.Pickup(c, row);
            if (IsGem(p)) {
                DrawPicture(gems_[size_t(p - CellCode::Gem1)], c, row, kWhite);
            } else if (IsHintPoint(p)) {
                Frame(sx + 10, sy + 10, 20, 20, 3, Argb(0xFF40FF40u));
                DrawLabel(c, row, u'H', p - CellCode::HintPoint, Argb(0xFF40FF40u));
            }
        }
    }
    for (int i = 0; i < kHintTargetCount; ++i) {
        HintTarget h = level.HintTargetAt(i);
        // A target code of 0 marks an unused slot; coordinates outside the grid are skipped.
        if (h.targetCode != 0 && h.column < kLevelColumns && h.row < kLevelRows) {
            const double sx = h.column * kCellSize - scrollX_, sy = h.row * kCellSize - scrollY_;
            Frame(sx + 2, sy + 2, kCellSize - 4, kCellSize - 4, 2, Argb(0xA040FF40u));
        }
    }
    for (int i = 0; i < kCoverLinkCount; ++i) {
        CoverLink l = level.CoverLinkAt(i);
        // A link equal to a default-built CoverLink is an empty slot.
        if (l == CoverLink{} || l.targetColumn >= kLevelColumns || l.targetRow >= kLevelRows) {
            continue;
        }
        const double sx = l.targetColumn * kCellSize - scrollX_;
        const double sy = l.targetRow * kCellSize - scrollY_;
        Frame(sx + 6, sy + 6, kCellSize - 12, kCellSize - 12, 2, Argb(0xC0FFFF40u));
    }
}

void EditorCanvas::Draw(const LevelRecord& level, const Marks& marks) {
    // The level view takes its camera from the shared context. The camera is set to the editor's
    // scroll only for the three layers and restored before anything else draws, so the game's own
    // camera values are unchanged afterwards.
    const double savedX = ctx_.viewX, savedY = ctx_.viewY;
    ctx_.viewX = scrollX_;
    ctx_.viewY = scrollY_;
    Fill(0, 0, kAreaWidth, kAreaHeight, Argb(0xFF101018u));
    if (view_.Loaded()) {
        view_.DrawLayer(0, renderer_);
        view_.DrawLayer(1, renderer_);
        view_.DrawLayer(2, renderer_);
    }
    ctx_.viewX = savedX;
    ctx_.viewY = savedY;
    DrawObjects(level);

    if (marks.grid) {
        // Lines start at the column under the area's left edge and go on while the line is still
        // inside the area, right edge included.
        for (int c = int(scrollX_) / kCellSize; c * kCellSize - scrollX_ <= kAreaWidth; ++c) {
            Fill(c * kCellSize - scrollX_, 0, 1, kAreaHeight, kGridLine);
        }
        for (int r = int(scrollY_) / kCellSize; r * kCellSize - scrollY_ <= kAreaHeight; ++r) {
            Fill(0, r * kCellSize - scrollY_, kAreaWidth, 1, kGridLine);
        }
    }
    // The area the camera keeps to in play.
    Frame(used_.minColumn * kCellSize - scrollX_, used_.minRow * kCellSize - scrollY_,
          (used_.maxColumn - used_.minColumn + 1) * kCellSize,
          (used_.maxRow - used_.minRow + 1) * kCellSize, 3, kUsedFrame);
    if (marks.problems) {
        for (const CellPos& p : *marks.problems) {
            Frame(p.column * kCellSize - scrollX_, p.row * kCellSize - scrollY_, kCellSize,
                  kCellSize, 2, kProblemFrame);
        }
    }
    if (marks.rect) {
        // The drag corners can come in any order; min and max put them in order, and the +1 makes
        // both corners inclusive.
        const int c0 = std::min(marks.rectA.column, marks.rectB.column);
        const int r0 = std::min(marks.rectA.row, marks.rectB.row);
        const int c1 = std::max(marks.rectA.column, marks.rectB.column);
        const int r1 = std::max(marks.rectA.row, marks.rectB.row);
        Fill(c0 * kCellSize - scrollX_, r0 * kCellSize - scrollY_, (c1 - c0 + 1) * kCellSize,
             (r1 - r0 + 1) * kCellSize, Argb(0x40FFFFFFu));
    }
    if (marks.lure) {
        Frame(marks.lureCover.column * kCellSize - scrollX_, marks.lureCover.row * kCellSize - scrollY_,
              kCellSize, kCellSize, 3, Argb(0xFFFFFF40u));
    }
    if (marks.showCursor) {
        Frame(marks.cursor.column * kCellSize - scrollX_, marks.cursor.row * kCellSize - scrollY_,
              kCellSize, kCellSize, 2, kCursorFrame);
    }
}

}  // namespace gemrake
