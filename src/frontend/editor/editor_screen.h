#pragma once
// The level editor: the level at play scale on the left, the palette and the live checks
// on the right, the pack's level, its title and the keys along the bottom.
//
// Mouse: the left button paints the palette entry in hand, the right button erases;
// a drag paints a line, a drag with Shift held a rectangle; a click on a palette entry
// takes it; moving to the level's edge scrolls. Keyboard: see the README ("Level
// editor"); every action has a key.
//
// The screen works on a pack of the player's own ("packs/" in the user data folder).
// It asks the front end for what it cannot do itself (leave, test play) through
// TakeRequest.

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/editor/editor_canvas.h"
#include "frontend/editor/editor_pack.h"
#include "frontend/editor/level_editor.h"
#include "render/text_renderer.h"
#include "world/level_checks.h"

namespace gemrake {

struct EditorInput {
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
    int wheel = 0;
};

class EditorScreen {
  public:
    enum class Request { None, Leave, TestPlay };

    EditorScreen(SpriteRenderer& renderer, GameContext& ctx, LevelPackList& packs,
                 std::filesystem::path userPacks);

    // The pictures; `font` draws every text of the screen.
    int Load(const FontFace& font);
    void Release();

    // Edits the player's pack at this index of the pack list; any other pack (a shipped
    // one, none, a damaged one) starts a new pack of one empty level.
    void Open(int pack);
    // Edits the player's pack with this name ("mine" or "mine.gkp" in packs/), a new
    // one when there is none.
    void OpenNamed(const std::string& name);

    // One frame: the mouse, then the drawing.
    void Frame(const EditorInput& in, double step);
    void KeyDown(int key, bool isCharacter);
    void KeyUp(int key);
    Request TakeRequest() {
        Request r = request_;
        request_ = Request::None;
        return r;
    }

    // The pack written to its file (and put into the pack list). False, with the reason
    // in Message(), when it cannot be.
    bool Save();
    // For test play: the pack with the level being edited, put into the pack list, and
    // the level's place in it.
    bool PrepareTestPlay(int& pack, int& level);
    // Test play finished the level: its run is its solution, and it counts as finished.
    void TestPlayFinished(std::string solution);

    LevelEditor& Editor() { return editor_; }
    const EditorPack& Pack() const { return pack_; }
    int LevelIndex() const { return level_; }
    const std::filesystem::path& PackPath() const { return packPath_; }
    const std::vector<LevelProblem>& Problems() const { return problems_; }
    const std::u16string& Message() const { return message_; }
    bool Dirty() const { return dirty_; }
    EditorCanvas& Canvas() { return canvas_; }

  private:
    void StartPack(std::filesystem::path path, std::vector<EditorLevel> levels);
    void ShowLevel(int index);
    void Commit();
    void Recheck();
    void Say(std::u16string text);
    void Say(const std::string& text);
    void PaintAt(CellPos cell, bool erase);
    void Mouse(const EditorInput& in, double step);
    bool PanelClick(int x, int y);
    void RunCommand(int command);
    void DrawPanel();
    void DrawText(std::u16string_view text, double x, double y, double scale, Argb colour);

    SpriteRenderer& renderer_;
    LevelPackList& packs_;
    std::filesystem::path userPacks_;
    EditorCanvas canvas_;
    const FontFace* font_ = nullptr;

    EditorPack pack_;
    std::filesystem::path packPath_;
    int level_ = 0;
    LevelEditor editor_;
    bool dirty_ = false;
    uint64_t seenRevision_ = ~uint64_t(0);
    uint64_t committedRevision_ = 0;

    std::vector<LevelProblem> problems_;
    std::vector<CellPos> problemCells_;
    std::vector<std::u16string> problemLines_;  // the checks' text, broken into lines
    std::vector<bool> problemSevere_;            // per line: an error's
    std::u16string message_;
    // Texts composed when they change, so a frame composes none.
    std::u16string header_, titleLine_, worldLine_, entryLine_, groupLine_;
    std::vector<std::u16string> paletteLines_;
    int paletteFirst_ = 0;

    bool shift_ = false;
    bool control_ = false;
    bool titleEntry_ = false;
    bool leaveAsked_ = false;
    bool deleteAsked_ = false;
    bool grid_ = true;
    // The mouse's drag: which button, where it started and where it was last.
    enum class Drag { None, Paint, Erase, Rect, EraseRect };
    Drag drag_ = Drag::None;
    CellPos dragStart_, dragLast_;
    bool leftBefore_ = false;
    bool rightBefore_ = false;
    bool mouseUsed_ = false;
    // The level a copy starts from: a pack and a level of the pack list.
    int copyPack_ = 0;
    int copyLevel_ = 0;
    Request request_ = Request::None;
};

}  // namespace gemrake
