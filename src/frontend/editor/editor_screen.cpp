/*
 * Runs the level editor over one pack of levels: an EditorPack holds the levels, a LevelEditor
 * edits one of them, and an EditorCanvas draws it. Each Frame handles the mouse, then Recheck runs
 * the level checks again if the editor's revision moved, then the canvas and the side panel are
 * drawn. Keys and panel buttons both go through RunCommand. Commit writes the editor's level back
 * into the pack, and it must run before anything reads the pack: switching levels, moving, saving,
 * test play. What the screen cannot do itself it leaves in request_ for TakeRequest.
 */
#include "frontend/editor/editor_screen.h"

#include <algorithm>

#include "frontend/editor/user_pack_file.h"
#include "platform/file_system.h"
#include "platform/keycodes.h"

namespace gemrake {

namespace {

// The actions RunCommand dispatches. Moving a level, the grid, choosing a copy source and the next
// pack have no button in kButtons and are reached only by keys.
enum Command {
    kTestPlay,
    kSave,
    kNewLevel,
    kCopyLevel,
    kDeleteLevel,
    kPrevLevel,
    kNextLevel,
    kMoveEarlier,
    kMoveLater,
    kUndo,
    kRedo,
    kWorld,
    kBackground,
    kGrid,
    kTitle,
    kCopySourceNext,
    kCopySourcePrevious,
    kNextPack,
    kLeave,
};

// A rectangle in screen pixels, hit-tested half-open ([x, x+w) by [y, y+h)) by PanelClick;
// `command` is a Command value.
struct PanelButton {
    const char16_t* label;
    int command;
    int x, y, w, h;
};

// The buttons along the bottom: every one has a key too.
constexpr PanelButton kButtons[] = {
    {u"TEST PLAY  F5", kTestPlay, 6, 508, 118, 22},
    {u"SAVE  Ctrl+S", kSave, 130, 508, 100, 22},
    {u"NEW LEVEL  Ctrl+N", kNewLevel, 236, 508, 132, 22},
    {u"COPY LEVEL  Ctrl+K", kCopyLevel, 374, 508, 136, 22},
    {u"DELETE  Ctrl+Del", kDeleteLevel, 516, 508, 124, 22},
    {u"MENU  Esc", kLeave, 646, 508, 86, 22},
    {u"< LEVEL  PgUp", kPrevLevel, 6, 536, 110, 22},
    {u"LEVEL >  PgDn", kNextLevel, 122, 536, 110, 22},
    {u"UNDO  Ctrl+Z", kUndo, 238, 536, 100, 22},
    {u"REDO  Ctrl+Y", kRedo, 344, 536, 100, 22},
    {u"WORLD  W", kWorld, 450, 536, 80, 22},
    {u"BACKGROUND  B", kBackground, 536, 536, 112, 22},
    {u"TITLE  F2", kTitle, 654, 536, 78, 22},
};

// The panel starts where the level area ends. Palette rows run from kPaletteTop for 14 rows of 16
// pixels (84 to 308), the group strip sits in the 20 pixels above them, and the checks start below
// at 326.
constexpr int kPanelX = EditorCanvas::kAreaWidth;
constexpr int kPaletteTop = 84;
constexpr int kPaletteRows = 14;
constexpr int kPaletteRowHeight = 16;
constexpr int kChecksTop = 326;
// Text scales; kCheckWidth is the width in pixels that Recheck breaks check lines to at
// kCheckScale.
constexpr double kSmall = 0.42;
constexpr double kCheckScale = 0.36;
constexpr double kCheckWidth = 188.0;
constexpr Argb kText = Argb(0xFFFFFFFFu);
constexpr Argb kDim = Argb(0xFFB0B0C0u);
constexpr Argb kError = Argb(0xFFFF5050u);
constexpr Argb kWarning = Argb(0xFFFFD040u);
constexpr Argb kGood = Argb(0xFF60FF60u);

// Each char becomes one char16_t unit of the same value, with no decoding.
std::u16string Widen(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

std::u16string Number(int n) {
    return Widen(std::to_string(n));
}

}  // namespace

// The screen starts on an unnamed pack of one empty level, so a level exists before Open or
// OpenNamed is called.
EditorScreen::EditorScreen(SpriteRenderer& renderer, GameContext& ctx, LevelPackList& packs,
                           std::filesystem::path userPacks)
    : renderer_(renderer), packs_(packs), userPacks_(std::move(userPacks)), canvas_(renderer, ctx) {
    problems_.reserve(64);
    problemCells_.reserve(64);
    problemLines_.reserve(64);
    StartPack({}, {EditorPack::EmptyLevel()});
}

// Only a pointer to `font` is kept, so the font must outlive the screen. Returns whatever the
// canvas's Load returns.
int EditorScreen::Load(const FontFace& font) {
    font_ = &font;
    canvas_.SetFont(font_);
    int result = canvas_.Load();
    canvas_.Show(editor_.Level());
    return result;
}

void EditorScreen::Release() {
    canvas_.Release();
}

// Rebuilds the pack by appending the levels in order and adds one empty level if there are none,
// so ShowLevel's clamp to Count()-1 always has a valid index. Setting level_ to -1 makes
// ShowLevel's Commit skip, so the previous pack's level is not written into the new one.
void EditorScreen::StartPack(std::filesystem::path path, std::vector<EditorLevel> levels) {
    pack_ = EditorPack();
    for (EditorLevel& l : levels) {
        pack_.Insert(pack_.Count(), std::move(l));
    }
    if (pack_.Count() == 0) {
        pack_.Insert(0, EditorPack::EmptyLevel());
    }
    packPath_ = std::move(path);
    dirty_ = false;
    level_ = -1;
    ShowLevel(0);
}

// Only a player's pack with no load problem is loaded; where the titles run short, those levels
// get an empty title. Anything else starts a new pack at a fresh name in the user folder, or at an
// empty path when there is no folder, and Save then refuses.
void EditorScreen::Open(int pack) {
    const std::vector<LevelPack>& all = packs_.Packs();
    if (pack >= 0 && pack < int(all.size()) && all[size_t(pack)].user &&
        all[size_t(pack)].problem.empty()) {
        const LevelPack& p = all[size_t(pack)];
        std::vector<EditorLevel> levels;
        for (size_t i = 0; i < p.levels.size(); ++i) {
            EditorLevel l;
            l.record = p.levels[i];
            l.title = i < p.titles.size() ? p.titles[i] : std::u16string();
            l.verified = p.Verified(int(i));
            levels.push_back(std::move(l));
        }
        StartPack(p.filePath, std::move(levels));
        Say(u"Editing " + Widen(std::filesystem::path(p.filePath).stem().string()));
        return;
    }
    StartPack(userPacks_.empty() ? std::filesystem::path() : NewUserPackPath(userPacks_),
              {EditorPack::EmptyLevel()});
    Say(u"A new pack: " + Widen(packPath_.stem().string()) + u" (saved with Ctrl+S)");
}

// "mine" becomes "mine.gkp", and "mine.txt" becomes "mine.txt.gkp". The pack is looked up by its
// absolute path. A damaged pack is left alone, and the editor starts a new pack under a fresh
// name, not this one. A missing pack becomes a new pack at this path, written only on Save.
void EditorScreen::OpenNamed(const std::string& name) {
    std::filesystem::path file = userPacks_ / name;
    if (file.extension() != ".gkp") {
        file += ".gkp";
    }
    const int at = packs_.FindPack(std::filesystem::absolute(file).string());
    if (at >= 0) {
        if (!packs_.Packs()[size_t(at)].problem.empty()) {
            Open(-1);
            Say("The pack " + file.filename().string() + " is kept as it is (" +
                packs_.Packs()[size_t(at)].problem + "); this is a new pack");
            return;
        }
        Open(at);
        return;
    }
    StartPack(std::filesystem::absolute(file), {EditorPack::EmptyLevel()});
    Say(u"A new pack: " + Widen(file.stem().string()));
}

void EditorScreen::Say(std::u16string text) {
    message_ = std::move(text);
}

void EditorScreen::Say(const std::string& text) {
    message_ = Widen(text);
}

// Skipped while level_ is -1, that is, after StartPack or a deletion, when the editor's level
// belongs to no slot of the pack.
void EditorScreen::Commit() {
    if (level_ >= 0 && level_ < pack_.Count()) {
        pack_.Edited(level_, editor_.Level(), editor_.Title());
    }
}

// Commits the current level first. The clamp makes PgUp on the first level reload that same level.
// Cursor and selection are saved around Load so they carry over to the next level.
void EditorScreen::ShowLevel(int index) {
    Commit();
    level_ = std::clamp(index, 0, pack_.Count() - 1);
    const EditorLevel& l = pack_.Levels()[size_t(level_)];
    const CellPos cursor = editor_.cursor;
    const int selected = editor_.selected;
    editor_.Load(l.record, l.title);
    editor_.cursor = cursor;
    editor_.selected = selected;
    // The revision right after loading counts as unedited; Recheck marks the pack dirty only when
    // the revision differs from this one.
    committedRevision_ = editor_.Revision();
    // The all-ones sentinel makes the next Recheck rebuild everything without treating the change
    // as an edit.
    seenRevision_ = ~uint64_t(0);
    // A pending delete confirmation does not carry over to another level.
    deleteAsked_ = false;
}

// Does nothing until the editor's revision changes or seenRevision_ is reset to the sentinel. Then
// it rebuilds the problem list, the marked cells, the wrapped lines and the header texts, so a
// frame with no change composes no text.
void EditorScreen::Recheck() {
    if (seenRevision_ == editor_.Revision()) {
        return;
    }
    // Dirty only for a real edit: the sentinel, used after loads and saves, never sets it, and
    // neither does returning to the committed revision.
    if (seenRevision_ != ~uint64_t(0) && editor_.Revision() != committedRevision_) {
        dirty_ = true;
    }
    seenRevision_ = editor_.Revision();
    problems_ = CheckLevel(editor_.Level());
    problemCells_.clear();
    problemLines_.clear();
    problemSevere_.clear();
    for (const LevelProblem& p : problems_) {
        if (p.column >= 0) {
            problemCells_.push_back({p.column, p.row});
        }
        std::string text = p.severity == CheckSeverity::Error ? "error: " : "warning: ";
        if (p.column >= 0) {
            text += std::to_string(p.column) + "," + std::to_string(p.row) + " ";
        }
        std::u16string line = Widen(text + p.message);
        // Lines wider than the panel are broken at a space (the rest on the next line).
        while (!line.empty()) {
            size_t cut = line.size();
            // While the prefix is wider than 188 pixels, cut moves back to the last space before
            // it. Say "error: 3,4 " plus a long message is too wide: cut steps back word by word
            // until the prefix fits. With no usable space, or with no font, the over-wide prefix
            // is kept whole.
            while (font_ && font_->MeasureText(kCheckScale, std::u16string_view(line).substr(0, cut)) >
                                kCheckWidth) {
                const size_t space = line.rfind(u' ', cut - 1);
                if (space == std::u16string::npos || space == 0) {
                    break;
                }
                cut = space;
            }
            problemLines_.push_back(line.substr(0, cut));
            problemSevere_.push_back(p.severity == CheckSeverity::Error);
            // Drops the prefix and the space it broke at; any rest goes on a new line indented by
            // two spaces.
            line.erase(0, std::min(line.size(), cut + 1));
            if (!line.empty()) {
                line.insert(0, u"  ");
            }
        }
    }
    canvas_.Show(editor_.Level());
    const LevelRecord& l = editor_.Level();
    header_ = u"EDITOR  " + Widen(packPath_.stem().string()) + (dirty_ ? u"*" : u"") + u"  level " +
              Number(level_ + 1) + u"/" + Number(pack_.Count());
    // The stored copy changes only on Commit, so after any unsaved edit the record differs from
    // the editor's level and "verified" is hidden.
    const EditorLevel& stored = pack_.Levels()[size_t(level_)];
    if (stored.verified && stored.record == editor_.Level()) {
        header_ += u"  verified";
    }
    // The trailing underscore serves as the caret while a title is typed.
    titleLine_ = u"Title: " + editor_.Title() + (titleEntry_ ? u"_" : u"");
    worldLine_ = u"World " + Number(l.WorldIndex() + 1) + u", background " +
                 Number(l.BackgroundSet() + 1);
}

void EditorScreen::PaintAt(CellPos cell, bool erase) {
    if (erase) {
        editor_.Erase(cell);
    } else {
        editor_.Paint(cell, editor_.Selected());
    }
}

void EditorScreen::Mouse(const EditorInput& in, double step) {
    // Presses and releases are found by comparing the buttons with the previous frame's state.
    const bool leftDown = in.left && !leftBefore_, rightDown = in.right && !rightBefore_;
    const bool leftUp = !in.left && leftBefore_, rightUp = !in.right && rightBefore_;
    leftBefore_ = in.left;
    rightBefore_ = in.right;
    CellPos cell;
    const bool inArea = canvas_.CellAt(in.x, in.y, cell);
    if (inArea && (leftDown || rightDown || drag_ != Drag::None || in.wheel != 0)) {
        // mouseUsed_ is set when the mouse acts in the level area, and any non-modifier key clears
        // it.
        mouseUsed_ = true;
    }
    if (in.wheel != 0) {
        // A wheel notch scrolls one cell; a positive wheel moves the view up.
        canvas_.ScrollBy(0, -in.wheel * kCellSize);
    }
    // Near the level's edges the view scrolls.
    if (canvas_.InArea(in.x, in.y) && drag_ != Drag::None) {
        // Edge scrolling happens only during a drag, within 16 pixels of the area's edge, at 6
        // units per step.
        const double speed = 6.0 * step;
        canvas_.ScrollBy(in.x < 16 ? -speed : in.x > EditorCanvas::kAreaWidth - 16 ? speed : 0,
                         in.y < 16 ? -speed : in.y > EditorCanvas::kAreaHeight - 16 ? speed : 0);
    }
    if (leftDown || rightDown) {
        // A press outside the level area goes to the panel, left button only; a right press there
        // is ignored.
        if (!inArea) {
            if (leftDown) {
                PanelClick(in.x, in.y);
            }
            return;
        }
        editor_.cursor = cell;
        // While a cover waits for its lure cell, a left click picks that cell and starts no
        // stroke.
        if (leftDown && editor_.PendingLure()) {
            editor_.SetLure(cell);
            Say(u"The cover lures to this cell");
            return;
        }
        dragStart_ = dragLast_ = cell;
        // Shift at the moment of pressing chooses a rectangle, which is painted only on release.
        // Without Shift a stroke starts and the first cell is painted at once.
        if (shift_) {
            drag_ = leftDown ? Drag::Rect : Drag::EraseRect;
            return;
        }
        drag_ = leftDown ? Drag::Paint : Drag::Erase;
        editor_.BeginStroke();
        PaintAt(cell, drag_ == Drag::Erase);
        return;
    }
    if (drag_ == Drag::None) {
        return;
    }
    if (inArea) {
        editor_.cursor = cell;
    }
    // Only the button that began the drag ends it; releasing the other button does not.
    const bool released = ((drag_ == Drag::Paint || drag_ == Drag::Rect) && leftUp) ||
                          ((drag_ == Drag::Erase || drag_ == Drag::EraseRect) && rightUp);
    // A pointer that jumps several cells in one frame is joined by a line from the last cell, so
    // strokes have no gaps. Outside the area dragLast_ stays at the last cell inside.
    if ((drag_ == Drag::Paint || drag_ == Drag::Erase) && inArea && !(cell == dragLast_)) {
        editor_.PaintLine(dragLast_, cell, drag_ == Drag::Erase ? nullptr : &editor_.Selected());
        dragLast_ = cell;
    } else if (inArea) {
        dragLast_ = cell;
    }
    if (released) {
        if (drag_ == Drag::Rect || drag_ == Drag::EraseRect) {
            editor_.PaintRect(dragStart_, dragLast_,
                              drag_ == Drag::EraseRect ? nullptr : &editor_.Selected());
        } else {
            editor_.EndStroke();
        }
        drag_ = Drag::None;
    }
}

// Buttons are tested first, then the group strip (the left 100 pixels step back a group, the rest
// step forward), then the palette rows. Returns true when the click hit one of them.
bool EditorScreen::PanelClick(int x, int y) {
    for (const PanelButton& b : kButtons) {
        if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) {
            RunCommand(b.command);
            return true;
        }
    }
    if (x >= kPanelX && y >= kPaletteTop - 20 && y < kPaletteTop - 2) {
        editor_.SelectGroupStep(x < kPanelX + 100 ? -1 : 1);
        return true;
    }
    if (x >= kPanelX && y >= kPaletteTop && y < kPaletteTop + kPaletteRows * kPaletteRowHeight) {
        const int i = paletteFirst_ + (y - kPaletteTop) / kPaletteRowHeight;
        std::span<const PaletteEntry> p = EditorPalette();
        // A row maps to paletteFirst_ plus the row. It is taken only if it lies in the group on
        // show, because rows after the group's end are left blank.
        if (i < int(p.size()) && p[size_t(i)].group == editor_.Selected().group) {
            editor_.selected = i;
        }
        return true;
    }
    return false;
}

void EditorScreen::RunCommand(int command) {
    // Any other command cancels a pending confirmation, so the second press must come right after
    // the first. Leave and next pack share leaveAsked_: a first press of either one arms both.
    if (command != kDeleteLevel) {
        deleteAsked_ = false;
    }
    if (command != kLeave && command != kNextPack) {
        leaveAsked_ = false;
    }
    switch (command) {
        case kTestPlay:
            // The checks are run fresh so an edit made this frame is seen. Test play itself is
            // only requested here.
            Recheck();
            if (HasErrors(problems_)) {
                Say(u"Mend the errors first: a level with errors cannot be played");
            } else {
                request_ = Request::TestPlay;
            }
            break;
        case kSave:
            Save();
            break;
        case kNewLevel: {
            Commit();
            // A negative index from Insert means no level was added, and nothing changes.
            const int at = pack_.Insert(level_ + 1, EditorPack::EmptyLevel());
            if (at >= 0) {
                dirty_ = true;
                ShowLevel(at);
                Say(u"A new empty level");
            }
            break;
        }
        case kCopyLevel: {
            Commit();
            const auto& all = packs_.Packs();
            // If the chosen source lies outside the pack list, a copy of the level being edited is
            // inserted instead.
            if (copyPack_ < int(all.size()) && copyLevel_ < int(all[size_t(copyPack_)].levels.size())) {
                const LevelPack& p = all[size_t(copyPack_)];
                const int at = pack_.InsertCopy(
                    level_ + 1, p.levels[size_t(copyLevel_)],
                    size_t(copyLevel_) < p.titles.size() ? p.titles[size_t(copyLevel_)] : u"");
                if (at >= 0) {
                    dirty_ = true;
                    ShowLevel(at);
                    Say("A copy of level " + std::to_string(copyLevel_ + 1) + " of " +
                        std::filesystem::path(p.filePath).stem().string() +
                        " (K and Shift+K choose another)");
                }
            } else {
                // The level being edited.
                const int at = pack_.InsertCopy(level_ + 1, editor_.Level(), editor_.Title());
                if (at >= 0) {
                    dirty_ = true;
                    ShowLevel(at);
                    Say(u"A copy of the level");
                }
            }
            break;
        }
        case kCopySourceNext:
        case kCopySourcePrevious: {
            const auto& all = packs_.Packs();
            int total = 0;
            for (const LevelPack& p : all) {
                total += int(p.levels.size());
            }
            if (total == 0) {
                break;
            }
            // All packs' levels are counted as one sequence and the position steps with
            // wrap-around. Example: packs of 3 and 2 levels, total 5, at pack 0 level 0, previous:
            // flat is -1, ((-1 % 5) + 5) % 5 = 4, which is pack 1 level 1.
            int flat = 0;
            for (int i = 0; i < copyPack_ && i < int(all.size()); ++i) {
                flat += int(all[size_t(i)].levels.size());
            }
            flat = ((flat + copyLevel_ + (command == kCopySourceNext ? 1 : -1)) % total + total) % total;
            copyPack_ = 0;
            // Subtracts each pack's size until the position falls inside a pack; packs with no
            // levels are passed over.
            while (flat >= int(all[size_t(copyPack_)].levels.size())) {
                flat -= int(all[size_t(copyPack_)].levels.size());
                ++copyPack_;
            }
            copyLevel_ = flat;
            const LevelPack& p = all[size_t(copyPack_)];
            std::u16string title =
                size_t(copyLevel_) < p.titles.size() ? p.titles[size_t(copyLevel_)] : u"";
            Say(u"Ctrl+K copies: " + Widen(std::filesystem::path(p.filePath).stem().string()) +
                u" level " + Number(copyLevel_ + 1) + (title.empty() ? u"" : u" \"" + title + u"\""));
            break;
        }
        case kDeleteLevel:
            // Deletion takes two presses in a row, and the last level is never deleted.
            if (pack_.Count() <= 1) {
                Say(u"A pack keeps at least one level");
            } else if (!deleteAsked_) {
                deleteAsked_ = true;
                Say(u"Delete this level? Ctrl+Del again to delete it");
            } else {
                deleteAsked_ = false;
                const int at = level_;
                pack_.Remove(at);
                // The editor still holds the deleted level, and this stops ShowLevel from
                // committing it into the slot that now holds the next level.
                level_ = -1;  // nothing to commit
                dirty_ = true;
                // Shows the level that followed the deleted one, or the new last level.
                ShowLevel(std::min(at, pack_.Count() - 1));
                Say(u"The level is deleted");
            }
            break;
        case kPrevLevel:
        case kNextLevel:
            ShowLevel(level_ + (command == kNextLevel ? 1 : -1));
            break;
        case kMoveEarlier:
        case kMoveLater: {
            // Committed first so the moved record carries its edits; level_ follows the level to
            // its new place, and the sentinel rebuilds the header's numbering.
            Commit();
            const int to = level_ + (command == kMoveLater ? 1 : -1);
            if (pack_.Move(level_, to)) {
                level_ = to;
                dirty_ = true;
                seenRevision_ = ~uint64_t(0);
                Say(u"The level is now level " + Number(level_ + 1));
            }
            break;
        }
        case kUndo:
            if (!editor_.Undo()) {
                Say(u"Nothing to undo");
            }
            break;
        case kRedo:
            if (!editor_.Redo()) {
                Say(u"Nothing to redo");
            }
            break;
        case kWorld:
            editor_.SetWorld(editor_.Level().WorldIndex() % 3 + 2);
            break;
        case kBackground:
            editor_.SetBackgroundSet(editor_.Level().BackgroundSet() == 0 ? 2 : 1);
            break;
        case kGrid:
            grid_ = !grid_;
            break;
        case kTitle:
            titleEntry_ = !titleEntry_;
            // The sentinel makes Recheck recompose the title line with or without the caret.
            seenRevision_ = ~uint64_t(0);
            Say(titleEntry_ ? u"Type the title, Enter when done" : u"");
            break;
        case kNextPack: {
            if (dirty_ && !leaveAsked_) {
                leaveAsked_ = true;
                Say(u"The pack is not saved: Ctrl+O again leaves it without saving, Ctrl+S saves");
                break;
            }
            leaveAsked_ = false;
            // The next of the player's packs after this one, then a new pack.
            const auto& all = packs_.Packs();
            // FindPack gives -1 for a pack not yet in the list, so the search then starts at the
            // first pack. With no later player pack, Open(-1) starts a new one.
            const int here = packs_.FindPack(packPath_.string());
            int next = -1;
            for (int i = here + 1; i < int(all.size()) && next < 0; ++i) {
                if (all[size_t(i)].user && all[size_t(i)].problem.empty()) {
                    next = i;
                }
            }
            Open(next);
            break;
        }
        case kLeave:
            if (dirty_ && !leaveAsked_) {
                leaveAsked_ = true;
                Say(u"The pack is not saved: Esc again leaves without saving, Ctrl+S saves");
            } else {
                leaveAsked_ = false;
                request_ = Request::Leave;
            }
            break;
        default:
            break;
    }
}

void EditorScreen::KeyDown(int key, bool isCharacter) {
    if (isCharacter) {
        // Typed characters count only during title entry: control codes below 32 and 127 are
        // dropped, and a title holds at most 60 units.
        if (titleEntry_ && key >= 32 && key != 127) {
            std::u16string t = editor_.Title();
            if (t.size() < 60) {
                editor_.SetTitle(t + char16_t(key));
            }
        }
        return;
    }
    // Modifier state is kept here and in KeyUp, so mouse presses and letter keys can test Shift
    // and Ctrl.
    if (key == vk::kShift) {
        shift_ = true;
        return;
    }
    if (key == vk::kControl) {
        control_ = true;
        return;
    }
    mouseUsed_ = false;
    // During title entry other keys do nothing; Return, Esc and F2 end it through kTitle.
    if (titleEntry_) {
        if (key == vk::kBack && !editor_.Title().empty()) {
            std::u16string t = editor_.Title();
            t.pop_back();
            editor_.SetTitle(t);
        } else if (key == vk::kReturn || key == vk::kEscape || key == vk::kF2) {
            RunCommand(kTitle);
        }
        return;
    }
    // Each cursor move also scrolls the view to keep the cursor visible.
    auto move = [&](int dx, int dy) {
        editor_.MoveCursor(dx, dy);
        canvas_.Reveal(editor_.cursor);
    };
    switch (key) {
        case vk::kLeft:
            move(-1, 0);
            break;
        case vk::kRight:
            move(1, 0);
            break;
        case vk::kUp:
            move(0, -1);
            break;
        case vk::kDown:
            move(0, 1);
            break;
        case vk::kSpace:
        case vk::kReturn:
            if (editor_.PendingLure()) {
                editor_.SetLure(editor_.cursor);
                Say(u"The cover lures to this cell");
            } else {
                PaintAt(editor_.cursor, false);
            }
            break;
        case vk::kDelete:
            if (control_) {
                RunCommand(kDeleteLevel);
            } else {
                PaintAt(editor_.cursor, true);
            }
            break;
        case vk::kBack:
            PaintAt(editor_.cursor, true);
            break;
        case vk::kTab:
            editor_.SelectGroupStep(shift_ ? -1 : 1);
            break;
        case vk::kOem4:  // [
        case vk::kOemComma:
            editor_.SelectStep(-1);
            break;
        case vk::kOem6:  // ]
        case vk::kOemPeriod:
            editor_.SelectStep(1);
            break;
        case vk::kPrior:
            RunCommand(control_ ? kMoveEarlier : kPrevLevel);
            break;
        case vk::kNext:
            RunCommand(control_ ? kMoveLater : kNextLevel);
            break;
        case vk::kInsert:
            RunCommand(kNewLevel);
            break;
        case vk::kF2:
            RunCommand(kTitle);
            break;
        case vk::kF5:
            RunCommand(kTestPlay);
            break;
        case vk::kEscape:
            // Esc first cancels a pending lure, then a drag, and only then asks to leave. A
            // cancelled rectangle paints nothing, a cancelled stroke keeps what it painted, and
            // the held button does nothing more until it is pressed again.
            if (editor_.PendingLure()) {
                editor_.CancelLure();
                Say(u"The cover has no lure yet: place it again to choose one");
            } else if (drag_ != Drag::None) {
                if (drag_ == Drag::Paint || drag_ == Drag::Erase) {
                    editor_.EndStroke();
                }
                drag_ = Drag::None;
            } else {
                RunCommand(kLeave);
            }
            break;
        // Letter keys come as their uppercase character codes. Ctrl+Shift+Z also redoes.
        case 'Z':
            if (control_) {
                RunCommand(shift_ ? kRedo : kUndo);
            }
            break;
        case 'Y':
            if (control_) {
                RunCommand(kRedo);
            }
            break;
        case 'S':
            if (control_) {
                RunCommand(kSave);
            }
            break;
        case 'N':
            if (control_) {
                RunCommand(kNewLevel);
            }
            break;
        case 'K':
            // Without Ctrl, K steps the copy source forward and Shift+K steps it back.
            RunCommand(control_ ? kCopyLevel : shift_ ? kCopySourcePrevious : kCopySourceNext);
            break;
        case 'O':
            if (control_) {
                RunCommand(kNextPack);
            }
            break;
        case 'T':
            if (!control_) {
                RunCommand(kTestPlay);
            }
            break;
        // G, W and B act whether or not Ctrl is held.
        case 'G':
            RunCommand(kGrid);
            break;
        case 'W':
            RunCommand(kWorld);
            break;
        case 'B':
            RunCommand(kBackground);
            break;
        default:
            break;
    }
}

void EditorScreen::KeyUp(int key) {
    if (key == vk::kShift) {
        shift_ = false;
    } else if (key == vk::kControl) {
        control_ = false;
    }
}

// Commit and Recheck first, so the file gets the current level and the header is up to date.
bool EditorScreen::Save() {
    Commit();
    Recheck();
    if (packPath_.empty() || userPacks_.empty()) {
        Say(u"There is no folder for your packs: nothing is saved");
        return false;
    }
    const std::vector<LevelRecord> records = pack_.Records();
    const std::vector<std::u16string> titles = pack_.Titles();
    // An empty string means the pack file was written; otherwise it is the reason shown.
    const std::string problem = SaveUserPack(packPath_, records, titles);
    if (!problem.empty()) {
        Say(problem);
        return false;
    }
    // The runs that finished levels, by the levels' contents.
    for (const EditorLevel& l : pack_.Levels()) {
        if (l.verified && !l.solution.empty()) {
            // Each verified level's run is written to a file found from the pack path and the
            // level's record. A failed directory creation is ignored and shows up as the write's
            // failure.
            std::filesystem::path file = SolutionPath(packPath_, l.record);
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            std::string why;
            if (!WriteFileAtomically(file, l.solution, &why)) {
                Say("The solution of a level cannot be saved: " + why);
                // Returning here leaves the pack file written but dirty_ still set and the pack
                // list unchanged.
                return false;
            }
        }
    }
    packs_.PutUserPack(packPath_.string(), records, titles, pack_.VerifiedFlags());
    dirty_ = false;
    // The saved revision becomes the committed one, and the sentinel redraws the header without
    // the star.
    committedRevision_ = editor_.Revision();
    seenRevision_ = ~uint64_t(0);
    int errors = 0;
    for (const EditorLevel& l : pack_.Levels()) {
        // HasErrors adds one for each level with errors.
        errors += HasErrors(CheckLevel(l.record));
    }
    Say("Saved " + packPath_.filename().string() +
        (errors ? " (" + std::to_string(errors) + " level(s) with errors cannot be played yet)" : ""));
    return true;
}

// The pack is put into the pack list, not onto disk, so test play uses unsaved edits. Refused when
// the level being edited has errors.
bool EditorScreen::PrepareTestPlay(int& pack, int& level) {
    Commit();
    if (HasErrors(CheckLevel(editor_.Level()))) {
        return false;
    }
    pack = packs_.PutUserPack(packPath_.string(), pack_.Records(), pack_.Titles(),
                              pack_.VerifiedFlags());
    level = level_;
    return true;
}

void EditorScreen::TestPlayFinished(std::string solution) {
    Commit();
    // Commit first, so the verified record is the one the header compares against; the solution
    // reaches disk only with the next Save.
    pack_.Verified(level_, std::move(solution));
    dirty_ = true;  // the solution is kept with the next save
    seenRevision_ = ~uint64_t(0);
    Say(u"Finished: the level is verified");
}

void EditorScreen::Frame(const EditorInput& in, double step) {
    // Mouse comes before Recheck so an edit made this frame shows in this frame's checks and
    // drawing.
    Mouse(in, step);
    Recheck();
    EditorCanvas::Marks marks;
    marks.cursor = editor_.cursor;
    marks.grid = grid_;
    // While a rectangle drag is on, its corners are the press cell and the last cell inside the
    // area.
    marks.rect = drag_ == Drag::Rect || drag_ == Drag::EraseRect;
    marks.rectA = dragStart_;
    marks.rectB = dragLast_;
    if (editor_.PendingLure()) {
        marks.lure = true;
        marks.lureCover = *editor_.PendingLure();
    }
    marks.problems = &problemCells_;
    canvas_.Draw(editor_.Level(), marks);
    DrawPanel();
}

void EditorScreen::DrawText(std::u16string_view text, double x, double y, double scale,
                            Argb colour) {
    // Nothing is drawn before Load has set the font.
    if (font_) {
        font_->DrawText(renderer_, text, x, y, scale, true, false, colour);
    }
}

void EditorScreen::DrawPanel() {
    canvas_.Fill(kPanelX, 0, 800 - kPanelX, 600, Argb(0xE0181820u));
    canvas_.Fill(0, EditorCanvas::kAreaHeight, kPanelX, 600 - EditorCanvas::kAreaHeight,
                 Argb(0xE0181820u));
    const double x = kPanelX + 6;
    DrawText(header_, x, 4, kSmall, kText);
    DrawText(titleLine_, x, 22, kSmall, titleEntry_ ? kWarning : kText);
    DrawText(worldLine_, x, 40, kSmall, kDim);

    // The palette: the group of the entry in hand, the entry highlighted.
    std::span<const PaletteEntry> palette = EditorPalette();
    const PaletteEntry& selected = editor_.Selected();
    // The group's bounds are found by scanning neighbouring entries with the same group name.
    int groupStart = editor_.selected;
    while (groupStart > 0 && palette[size_t(groupStart - 1)].group == selected.group) {
        --groupStart;
    }
    int groupEnd = editor_.selected;
    while (groupEnd + 1 < int(palette.size()) && palette[size_t(groupEnd + 1)].group == selected.group) {
        ++groupEnd;
    }
    // The window is reset when the selection lies above it or the window is outside the group:
    // half the rows above the selection, but not before the group's start. Example: group 20 to
    // 50, selected 35, first = max(20, 28) = 28. Selecting 45 later scrolls to 45 - 14 + 1 = 32,
    // putting it on the last row.
    if (editor_.selected < paletteFirst_ || paletteFirst_ < groupStart || paletteFirst_ > groupEnd) {
        paletteFirst_ = std::max(groupStart, editor_.selected - kPaletteRows / 2);
    } else if (editor_.selected >= paletteFirst_ + kPaletteRows) {
        paletteFirst_ = editor_.selected - kPaletteRows + 1;
    }
    canvas_.Fill(kPanelX, kPaletteTop - 22, 800 - kPanelX, 20, Argb(0xFF303048u));
    DrawText(u"<", x, kPaletteTop - 20, kSmall, kText);
    DrawText(u">", 790, kPaletteTop - 20, kSmall, kText);
    // The entries' names are widened once, on the first draw, and reused.
    if (paletteLines_.empty()) {
        for (const PaletteEntry& e : palette) {
            paletteLines_.push_back(Widen(e.name));
        }
    }
    // The group's name (kept with the palette's texts: composed once per group).
    groupLine_.assign(selected.group.begin(), selected.group.end());
    DrawText(groupLine_, x + 16, kPaletteTop - 20, kSmall, kText);
    for (int i = 0; i < kPaletteRows; ++i) {
        const int e = paletteFirst_ + i;
        if (e > groupEnd) {
            break;
        }
        const double y = kPaletteTop + i * kPaletteRowHeight;
        if (e == editor_.selected) {
            canvas_.Fill(kPanelX + 2, y, 800 - kPanelX - 4, kPaletteRowHeight, Argb(0xFF4060A0u));
        }
        DrawText(paletteLines_[size_t(e)], x, y, kSmall, kText);
    }

    // The checks, errors first.
    const double checksTop = kChecksTop;
    if (problems_.empty()) {
        DrawText(u"Checks: all good", x, checksTop, kSmall, kGood);
    } else {
        DrawText(HasErrors(problems_) ? u"Checks: errors block test play" : u"Checks: warnings only",
                 x, checksTop, kSmall, HasErrors(problems_) ? kError : kWarning);
    }
    // At most 10 check lines are shown, each coloured by whether it came from an error.
    for (size_t i = 0; i < problemLines_.size() && i < 10; ++i) {
        DrawText(problemLines_[i], x, checksTop + 18 + double(i) * 14, kCheckScale,
                 problemSevere_[i] ? kError : kWarning);
    }

    // The bottom: the message and the buttons.
    DrawText(message_, 6, 486, kSmall, kWarning);
    for (const PanelButton& b : kButtons) {
        canvas_.Fill(b.x, b.y, b.w, b.h, Argb(0xFF303048u));
        DrawText(b.label, b.x + 5, b.y + 3, 0.36, kText);
    }
    DrawText(u"Left paints, right erases, drag: line, Shift+drag: rectangle. Arrows, Space, Del; "
             u"Tab, [ ]: palette; K: copy source; G: grid",
             6, 566, 0.33, kDim);
    DrawText(u"Ctrl+PgUp/PgDn move the level; Ctrl+O: your next pack, then a new pack", 6, 582,
             0.33, kDim);
}

}  // namespace gemrake
