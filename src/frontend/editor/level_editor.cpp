/*
 * Edits one level record and its title, and keeps a bounded undo history of whole snapshots. Each
 * public edit wraps its work in a Step. The Step opens a stroke, so Checkpoint saves at most one
 * snapshot however many cells change. EndStroke drops that snapshot again when the level and title
 * came out unchanged. Painting and erasing go through PaintCell and EraseCell, which keep the
 * cover links, the hint targets and the single hero start in line with the terrain. A placed cover
 * sets pendingLure_, which SetLure later turns into a cover link, and every finished edit, undo or
 * redo bumps the revision.
 */
#include "frontend/editor/level_editor.h"

#include <algorithm>
#include <cstdlib>

namespace gemrake {

namespace {

// True only for cells in columns 0..kLevelColumns-1 and rows 0..kLevelRows-1; every cell edit
// checks this before touching the level.
bool InGrid(CellPos p) {
    return p.column >= 0 && p.column < kLevelColumns && p.row >= 0 && p.row < kLevelRows;
}

// A whole step when no stroke runs.
class Step {
  public:
    // Opens a stroke for the object's lifetime; inside a mouse drag it only nests, so the drag's
    // own EndStroke decides about the step. The destructor ends the stroke on every return path,
    // early returns included, and copying is deleted so no stroke is ended twice.
    explicit Step(LevelEditor& e) : e_(e) { e_.BeginStroke(); }
    ~Step() { e_.EndStroke(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

  private:
    LevelEditor& e_;
};

}  // namespace

// Drops both histories, any open stroke and a pending lure, so nothing from the previous level can
// be undone into this one.
void LevelEditor::Load(const LevelRecord& level, std::u16string title) {
    level_ = level;
    title_ = std::move(title);
    undo_.clear();
    redo_.clear();
    strokeDepth_ = 0;
    strokeSaved_ = false;
    pendingLure_.reset();
    Changed();
}

// Only the outermost call resets strokeSaved_; nested calls just deepen the count, so a Step
// inside a drag shares the drag's single snapshot.
void LevelEditor::BeginStroke() {
    if (strokeDepth_++ == 0) {
        strokeSaved_ = false;
    }
}

void LevelEditor::EndStroke() {
    // An unmatched call at depth zero does nothing, and only the call that brings the depth back
    // to zero finishes the stroke.
    if (strokeDepth_ == 0 || --strokeDepth_ > 0) {
        return;
    }
    // A stroke that changed nothing leaves no step behind.
    if (strokeSaved_ && undo_.back().level == level_ && undo_.back().title == title_) {
        // Comparing with the saved snapshot also catches a stroke that changed a cell and changed
        // it back, such as painting a cell and erasing it in one drag.
        undo_.pop_back();
    }
    strokeSaved_ = false;
}

// Inside a stroke only the first call saves; outside a stroke every call saves. Once more than
// kUndoSteps are held the oldest is dropped, so the 201st push removes the first. A new change
// clears redo, because the redone states no longer follow from the current one.
void LevelEditor::Checkpoint() {
    if (strokeDepth_ > 0 && strokeSaved_) {
        return;
    }
    undo_.push_back({level_, title_});
    if (undo_.size() > kUndoSteps) {
        undo_.pop_front();
    }
    redo_.clear();
    strokeSaved_ = strokeDepth_ > 0;
}

bool LevelEditor::Undo() {
    // Refused while a stroke is open, because the stroke's snapshot sits on top of undo_ and
    // EndStroke compares against it.
    if (undo_.empty() || strokeDepth_ > 0) {
        return false;
    }
    // The current state goes to redo first so that Redo can come back to it; the pending lure is
    // dropped because its cover may not exist in the restored level.
    redo_.push_back({level_, title_});
    level_ = undo_.back().level;
    // The title is moved rather than copied, since the snapshot is popped right after.
    title_ = std::move(undo_.back().title);
    undo_.pop_back();
    pendingLure_.reset();
    Changed();
    return true;
}

bool LevelEditor::Redo() {
    if (redo_.empty() || strokeDepth_ > 0) {
        return false;
    }
    // Pushes straight onto undo_ instead of calling Checkpoint, so the remaining redo steps are
    // kept.
    undo_.push_back({level_, title_});
    level_ = redo_.back().level;
    title_ = std::move(redo_.back().title);
    redo_.pop_back();
    pendingLure_.reset();
    Changed();
    return true;
}

// Clears each link slot whose cover end is `at`; empty slots, equal to a default CoverLink, are
// skipped, and the lure end of a link is not matched.
void LevelEditor::RemoveCoverLinks(CellPos at) {
    for (int i = 0; i < kCoverLinkCount; ++i) {
        CoverLink link = level_.CoverLinkAt(i);
        if (link != CoverLink{} && link.column == at.column && link.row == at.row) {
            level_.SetCoverLink(i, {});
        }
    }
}

// Calls Checkpoint at most once per cell and only when something will change, so a stroke over
// cells that already hold the entry leaves no step. Pickups go to their own layer, hint targets to
// the level's table, and everything else to terrain.
void LevelEditor::PaintCell(CellPos at, const PaletteEntry& entry) {
    if (!InGrid(at)) {
        return;
    }
    const int c = at.column, r = at.row;
    switch (entry.kind) {
        case PaletteEntry::Kind::Pickup:
            if (level_.Pickup(c, r) != entry.code) {
                Checkpoint();
                level_.SetPickup(c, r, entry.code);
            }
            return;
        case PaletteEntry::Kind::HintTarget: {
            // The stored code is 135 plus the hint number, so hint 2 is stored as 137.
            const uint16_t code = uint16_t(135 + entry.number);
            // One pass remembers the first empty slot (targetCode zero) and also returns early
            // when the same hint already targets this cell.
            int free = -1;
            for (int i = 0; i < kHintTargetCount; ++i) {
                HintTarget t = level_.HintTargetAt(i);
                if (t.targetCode == 0) {
                    free = free < 0 ? i : free;
                } else if (HintNumberOfTarget(t.targetCode) == entry.number && t.column == c &&
                           t.row == r) {
                    return;  // already a target of this hint
                }
            }
            // With a full table nothing is added and no checkpoint is made.
            if (free >= 0) {
                Checkpoint();
                level_.SetHintTarget(free, {code, uint16_t(c), uint16_t(r)});
            }
            return;
        }
        case PaletteEntry::Kind::Terrain:
            break;
    }
    if (entry.code == CellCode::Cover) {
        // A cover placed again asks for its lure again.
        Checkpoint();
        // A cover always checkpoints, even over a cover, because its old links are removed and a
        // new lure is awaited.
        level_.SetTerrain(c, r, entry.code);
        RemoveCoverLinks(at);
        pendingLure_ = at;
        return;
    }
    // The same terrain again is a no-op with no checkpoint.
    if (level_.Terrain(c, r) == entry.code) {
        return;
    }
    Checkpoint();
    // Clears any earlier hero start across the whole grid so the level keeps one; repainting the
    // start's own cell already returned above.
    if (entry.code == CellCode::HeroStart) {
        for (int row = 0; row < kLevelRows; ++row) {
            for (int column = 0; column < kLevelColumns; ++column) {
                if (level_.Terrain(column, row) == CellCode::HeroStart) {
                    level_.SetTerrain(column, row, CellCode::Empty);
                }
            }
        }
    }
    // Overwriting a cover drops its links, so no link starts from a cell that is no longer a
    // cover.
    if (level_.Terrain(c, r) == CellCode::Cover) {
        RemoveCoverLinks(at);
    }
    level_.SetTerrain(c, r, entry.code);
}

// First checks whether the cell holds terrain, a pickup or a hint target, so erasing an empty cell
// makes no checkpoint. It then clears both layers and every hint target on the cell, and cancels a
// pending lure for an erased cover.
void LevelEditor::EraseCell(CellPos at) {
    if (!InGrid(at)) {
        return;
    }
    bool targets = false;
    for (int i = 0; i < kHintTargetCount && !targets; ++i) {
        HintTarget t = level_.HintTargetAt(i);
        targets = t.targetCode != 0 && t.column == at.column && t.row == at.row;
    }
    if (level_.Terrain(at.column, at.row) == 0 && level_.Pickup(at.column, at.row) == 0 && !targets) {
        return;
    }
    Checkpoint();
    if (level_.Terrain(at.column, at.row) == CellCode::Cover) {
        RemoveCoverLinks(at);
        if (pendingLure_ == at) {
            pendingLure_.reset();
        }
    }
    level_.SetTerrain(at.column, at.row, 0);
    level_.SetPickup(at.column, at.row, 0);
    for (int i = 0; i < kHintTargetCount; ++i) {
        HintTarget t = level_.HintTargetAt(i);
        if (t.targetCode != 0 && t.column == at.column && t.row == at.row) {
            level_.SetHintTarget(i, {});
        }
    }
}

void LevelEditor::Paint(CellPos at, const PaletteEntry& entry) {
    // Changed runs even when nothing changed, so the revision grows on every call.
    Step step(*this);
    PaintCell(at, entry);
    Changed();
}

void LevelEditor::Erase(CellPos at) {
    Step step(*this);
    EraseCell(at);
    Changed();
}

// A null entry erases. Cells outside the grid are walked but ignored by the InGrid checks.
void LevelEditor::PaintLine(CellPos from, CellPos to, const PaletteEntry* entry) {
    Step step(*this);
    // Bresenham: every cell the line passes, both ends included.
    int dx = std::abs(to.column - from.column), dy = -std::abs(to.row - from.row);
    int sx = from.column < to.column ? 1 : -1, sy = from.row < to.row ? 1 : -1;
    int err = dx + dy;
    CellPos p = from;
    for (;;) {
        if (entry) {
            PaintCell(p, *entry);
        } else {
            EraseCell(p);
        }
        if (p == to) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.column += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.row += sy;
        }
    }
    Changed();
}

void LevelEditor::PaintRect(CellPos a, CellPos b, const PaletteEntry* entry) {
    Step step(*this);
    // The corners may come in any order. Painting a hero start over a rectangle leaves it on the
    // last cell visited, the bottom-right one, and painting covers leaves only that cell pending a
    // lure.
    for (int r = std::min(a.row, b.row); r <= std::max(a.row, b.row); ++r) {
        for (int c = std::min(a.column, b.column); c <= std::max(a.column, b.column); ++c) {
            if (entry) {
                PaintCell({c, r}, *entry);
            } else {
                EraseCell({c, r});
            }
        }
    }
    Changed();
}

void LevelEditor::SetLure(CellPos target) {
    // The pending lure is used up even when nothing gets linked, because the cover is gone or
    // every link slot is taken; Checkpoint runs only once a free slot is found.
    if (!pendingLure_ || !InGrid(target)) {
        return;
    }
    Step step(*this);
    const CellPos cover = *pendingLure_;
    pendingLure_.reset();
    if (level_.Terrain(cover.column, cover.row) != CellCode::Cover) {
        return;
    }
    for (int i = 0; i < kCoverLinkCount; ++i) {
        if (level_.CoverLinkAt(i) == CoverLink{}) {
            Checkpoint();
            level_.SetCoverLink(i, {uint16_t(cover.column), uint16_t(cover.row),
                                    uint16_t(target.column), uint16_t(target.row)});
            break;
        }
    }
    Changed();
}

void LevelEditor::SetWorld(int world) {
    // Out-of-range numbers are clamped, so 0 becomes world 1 and 7 becomes world 3. The stored
    // index is one less, and an unchanged world makes no step.
    world = std::clamp(world, 1, 3);
    if (level_.WorldIndex() != world - 1) {
        Step step(*this);
        Checkpoint();
        level_.SetWorldIndex(uint16_t(world - 1));
        Changed();
    }
}

void LevelEditor::SetBackgroundSet(int set) {
    // Sets 1..2 are stored as 0..1; asking for the current set makes no step.
    set = std::clamp(set, 1, 2);
    if (level_.BackgroundSet() != set - 1) {
        Step step(*this);
        Checkpoint();
        level_.SetBackgroundSet(set - 1);
        Changed();
    }
}

void LevelEditor::SetTitle(std::u16string title) {
    // Only a different title makes a step.
    if (title != title_) {
        Step step(*this);
        Checkpoint();
        title_ = std::move(title);
        Changed();
    }
}

void LevelEditor::MoveCursor(int dx, int dy) {
    // Each axis is clamped on its own, so a move past an edge stops at that edge.
    cursor.column = std::clamp(cursor.column + dx, 0, kLevelColumns - 1);
    cursor.row = std::clamp(cursor.row + dy, 0, kLevelRows - 1);
}

const PaletteEntry& LevelEditor::Selected() const {
    std::span<const PaletteEntry> p = EditorPalette();
    // An out-of-range `selected` reads the nearest end of the palette; the palette must not be
    // empty.
    return p[size_t(std::clamp(selected, 0, int(p.size()) - 1))];
}

void LevelEditor::SelectStep(int step) {
    const int n = int(EditorPalette().size());
    // Wraps both ways. The second modulo fixes negative sums: with 10 entries, 0 stepped by -1
    // gives (-1 % 10 + 10) % 10 = 9.
    selected = ((selected + step) % n + n) % n;
}

void LevelEditor::SelectGroupStep(int step) {
    selected = PaletteGroupStep(selected, step);
}

}  // namespace gemrake
