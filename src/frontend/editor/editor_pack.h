#pragma once
// The pack a player edits: its levels in play order with their titles, whether each
// level has been finished in test play (only a verified level counts as finished), and
// the run that finished it. Levels are added empty or copied from any pack, removed and
// moved.

#include <string>
#include <vector>

#include "world/level_pack.h"

namespace gemrake {

struct EditorLevel {
    LevelRecord record;
    std::u16string title;
    // Finished in test play since its last change; `solution` is that run (an input
    // script).
    bool verified = false;
    std::string solution;
};

class EditorPack {
  public:
    static constexpr int kMaxLevels = 999;

    std::vector<EditorLevel>& Levels() { return levels_; }
    const std::vector<EditorLevel>& Levels() const { return levels_; }
    int Count() const { return int(levels_.size()); }

    // A level with nothing on it, in world 1 with the first background set.
    static EditorLevel EmptyLevel();
    // Inserts at `at` (clamped to 0..Count()); returns the index it got, -1 when the
    // pack is full.
    int Insert(int at, EditorLevel level);
    // A copy of another level (of this or any pack), not verified.
    int InsertCopy(int at, const LevelRecord& record, std::u16string title);
    bool Remove(int at);
    // Moves the level at `from` so it ends up at `to`.
    bool Move(int from, int to);

    // The level changed: its verification and solution no longer hold.
    void Edited(int at, const LevelRecord& record, const std::u16string& title);
    // The level was finished in test play with this run.
    void Verified(int at, std::string solution);

    std::vector<LevelRecord> Records() const;
    std::vector<bool> VerifiedFlags() const;
    std::vector<std::u16string> Titles() const;

  private:
    std::vector<EditorLevel> levels_;
};

}  // namespace gemrake
