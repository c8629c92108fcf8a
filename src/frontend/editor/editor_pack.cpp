/*
 * Keeps the edited levels in a vector in play order. Insert refuses a full pack and clamps the
 * place; Remove and Move refuse indices out of range. Verified sets a level's flag and solution,
 * and Edited clears them only when the record itself differs. Records, VerifiedFlags and Titles
 * return copies in the same order as the levels.
 */
#include "frontend/editor/editor_pack.h"

#include <algorithm>

namespace gemrake {

EditorLevel EditorPack::EmptyLevel() {
    return EditorLevel{};
}

int EditorPack::Insert(int at, EditorLevel level) {
    if (Count() >= kMaxLevels) {
        return -1;
    }
    // -5 becomes 0, and Count() + 3 becomes Count(), which appends.
    at = std::clamp(at, 0, Count());
    levels_.insert(levels_.begin() + at, std::move(level));
    return at;
}

int EditorPack::InsertCopy(int at, const LevelRecord& record, std::u16string title) {
    EditorLevel level;
    level.record = record;
    level.title = std::move(title);
    return Insert(at, std::move(level));
}

bool EditorPack::Remove(int at) {
    if (at < 0 || at >= Count()) {
        return false;
    }
    levels_.erase(levels_.begin() + at);
    return true;
}

bool EditorPack::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count()) {
        return false;
    }
    // For [A, B, C, D], moving 1 to 3 rotates [1, 4) around 2, giving [A, C, D, B]; moving 3 to 1
    // rotates [1, 4) around 3, giving [A, D, B, C]. from == to changes nothing and still reports
    // success.
    if (from < to) {
        std::rotate(levels_.begin() + from, levels_.begin() + from + 1, levels_.begin() + to + 1);
    } else if (from > to) {
        std::rotate(levels_.begin() + to, levels_.begin() + from, levels_.begin() + from + 1);
    }
    return true;
}

void EditorPack::Edited(int at, const LevelRecord& record, const std::u16string& title) {
    if (at < 0 || at >= Count()) {
        return;
    }
    EditorLevel& l = levels_[size_t(at)];
    // A change that leaves both the record and the title the same returns here, so it keeps the
    // verification.
    if (l.record == record && l.title == title) {
        return;
    }
    // A new title alone keeps the level as it was played.
    if (!(l.record == record)) {
        l.verified = false;
        l.solution.clear();
    }
    l.record = record;
    l.title = title;
}

void EditorPack::Verified(int at, std::string solution) {
    if (at >= 0 && at < Count()) {
        levels_[size_t(at)].verified = true;
        levels_[size_t(at)].solution = std::move(solution);
    }
}

std::vector<LevelRecord> EditorPack::Records() const {
    std::vector<LevelRecord> out;
    out.reserve(levels_.size());
    for (const EditorLevel& l : levels_) {
        out.push_back(l.record);
    }
    return out;
}

std::vector<bool> EditorPack::VerifiedFlags() const {
    std::vector<bool> out;
    for (const EditorLevel& l : levels_) {
        out.push_back(l.verified);
    }
    return out;
}

std::vector<std::u16string> EditorPack::Titles() const {
    std::vector<std::u16string> out;
    for (const EditorLevel& l : levels_) {
        out.push_back(l.title);
    }
    return out;
}

}  // namespace gemrake
