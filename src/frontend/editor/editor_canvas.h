#pragma once
// The level being edited as the game shows it: the world's background, blocks, ladders,
// bars and pictures (drawn by the game's own level view), the objects with the first
// frame of their pictures in play, marks for what play does not show (hidden ladders,
// false bricks, ice, respawn points, channel and group numbers), the grid, the used area
// the camera will keep to, and the cell cursor. It scrolls over the whole 40 x 30 grid.

#include <array>
#include <memory>

#include "frontend/editor/level_editor.h"
#include "render/sprite_renderer.h"
#include "render/text_renderer.h"
#include "world/background_set.h"
#include "world/level_grid.h"
#include "world/level_view.h"

namespace gemrake {

class EditorCanvas {
  public:
    // The part of the screen the level shows in (the rest holds the palette and the
    // checks).
    static constexpr int kAreaWidth = 600;
    static constexpr int kAreaHeight = 480;

    EditorCanvas(SpriteRenderer& renderer, GameContext& ctx);
    ~EditorCanvas();
    EditorCanvas(const EditorCanvas&) = delete;
    EditorCanvas& operator=(const EditorCanvas&) = delete;

    // The pictures that do not depend on the world. Negative when one is missing (it
    // then draws as nothing).
    int Load();
    void Release();

    // The level changed: the grid, the autotiles and, for another world or background
    // set, the world's pictures are brought up to date.
    void Show(const LevelRecord& level);

    // The cell under a screen point inside the level area; false outside it.
    bool CellAt(int x, int y, CellPos& cell) const;
    bool InArea(int x, int y) const { return x >= 0 && x < kAreaWidth && y >= 0 && y < kAreaHeight; }
    // Scrolls so the cell is inside the area with a margin.
    void Reveal(CellPos cell);
    void ScrollBy(double dx, double dy);
    double ScrollX() const { return scrollX_; }
    double ScrollY() const { return scrollY_; }

    struct Marks {
        CellPos cursor;
        bool showCursor = true;
        bool grid = true;
        // A rectangle being dragged out (Shift-drag), inclusive corners.
        bool rect = false;
        CellPos rectA, rectB;
        // The cover waiting for its lure.
        bool lure = false;
        CellPos lureCover;
        // A cell with a problem of the checks: drawn with a red frame.
        const std::vector<CellPos>* problems = nullptr;
    };
    void Draw(const LevelRecord& level, const Marks& marks);

    // The font of the cells' marks (the screen's small text).
    void SetFont(const FontFace* font) { font_ = font; }
    // A solid rectangle in screen pixels (the panels use it too).
    void Fill(double x, double y, double w, double h, Argb colour);
    const PlayfieldBounds& Used() const { return used_; }

  private:
    struct Picture {
        Texture texture;
        int size = 0;  // the first frame's side in its strip
    };
    int LoadPicture(Picture& p, const std::string& path, int size);
    void LoadWorld(int world, int backgroundSet);
    void DrawPicture(const Picture& p, int column, int row, Argb colour, bool mirror = false);
    void DrawObjects(const LevelRecord& level);
    // A short mark ("T3", "R0", "H12") in the cell's lower left corner.
    void DrawLabel(int column, int row, char16_t tag, int number, Argb colour);
    void Frame(double x, double y, double w, double h, double t, Argb colour);

    SpriteRenderer& renderer_;
    GameContext& ctx_;
    LevelGrid grid_;
    LevelView view_;
    BackgroundSet background_;
    int world_ = -1;
    int backgroundSet_ = -1;
    PlayfieldBounds used_;
    double scrollX_ = 0.0;
    double scrollY_ = 0.0;

    Texture white_;
    std::array<Picture, 6> gems_;
    Picture hammer_, key_, trap_, bomb_, decoy_, hero_, knight_, ghost_;
    Picture monster_, exitOpen_, exitClosed_, teleportIn_, teleportOut_, cover_;
    const FontFace* font_ = nullptr;
    bool loaded_ = false;
};

}  // namespace gemrake
