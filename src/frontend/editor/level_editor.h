#pragma once
// The level being edited: painting and erasing cells, lines and rectangles, the cover's
// lure cell, the world, background set and title, the keyboard's cell cursor and the
// palette entry in hand, and undo and redo.
//
// Every change is one undo step; a drag of the mouse is one step however many cells it
// paints (BeginStroke ... EndStroke). Undo keeps the last kUndoSteps steps.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "frontend/editor/editor_palette.h"
#include "world/level_pack.h"

namespace gemrake {

struct CellPos {
    int column = 0;
    int row = 0;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

class LevelEditor {
  public:
    static constexpr size_t kUndoSteps = 200;

    // Starts over on this level (the history is cleared).
    void Load(const LevelRecord& level, std::u16string title);
    const LevelRecord& Level() const { return level_; }
    const std::u16string& Title() const { return title_; }
    // Grows with every change (undo and redo included), so a view knows when to look
    // at the level again.
    uint64_t Revision() const { return revision_; }

    // A drag of the mouse: every paint between these is one undo step.
    void BeginStroke();
    void EndStroke();

    // Puts the entry at the cell. The hero start moves (a level has one); a cover waits
    // for its lure cell (PendingLure); a hint target is added to the level's table.
    void Paint(CellPos at, const PaletteEntry& entry);
    // Clears the cell in both layers, with the cover link and hint targets of the cell.
    void Erase(CellPos at);
    // Every cell on the straight line between the two (both included), one step.
    void PaintLine(CellPos from, CellPos to, const PaletteEntry* entry);
    // Every cell of the rectangle the two corners span, one step. Null `entry` erases.
    void PaintRect(CellPos a, CellPos b, const PaletteEntry* entry);

    // The cover just placed whose lure cell is still to be chosen.
    std::optional<CellPos> PendingLure() const { return pendingLure_; }
    // Links the pending cover to this cell (one step).
    void SetLure(CellPos target);
    void CancelLure() { pendingLure_.reset(); }

    // World 1..3, background set 1..2, as the player counts them.
    void SetWorld(int world);
    void SetBackgroundSet(int set);
    void SetTitle(std::u16string title);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();
    size_t UndoDepth() const { return undo_.size(); }

    // The keyboard's cell cursor, kept in the grid.
    CellPos cursor;
    void MoveCursor(int dx, int dy);
    // The palette entry in hand.
    int selected = 0;
    const PaletteEntry& Selected() const;
    void SelectStep(int step);       // the next or previous entry
    void SelectGroupStep(int step);  // the first entry of the next or previous group

  private:
    struct Snapshot {
        LevelRecord level;
        std::u16string title;
    };
    // Remembers the state before a change (once per stroke).
    void Checkpoint();
    void Changed() { ++revision_; }
    void PaintCell(CellPos at, const PaletteEntry& entry);
    void EraseCell(CellPos at);
    void RemoveCoverLinks(CellPos at);

    LevelRecord level_;
    std::u16string title_;
    uint64_t revision_ = 0;
    std::deque<Snapshot> undo_, redo_;
    int strokeDepth_ = 0;
    bool strokeSaved_ = false;
    std::optional<CellPos> pendingLure_;
};

}  // namespace gemrake
