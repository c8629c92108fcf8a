#pragma once
// The controls screen: the pages for the keyboard, the controller and the mouse, and the
// grid of the 21 bindings as keys to click.
//
// A click on a key makes it wait for the next key (keyboard entries) or controller
// button (controller entries); what is pressed becomes the binding, and any other entry
// of the same kind that had it loses it (shows none). Keys without a name on the screen,
// Escape among them, are not taken: the entry keeps waiting. The bindings change only
// here until OK writes them to the player's "Controls.ini" (the game reads that file
// when the next game starts); Cancel reads the file back.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "input/action_binding.h"
#include "input/key_names.h"
#include "platform/input_state.h"
#include "render/text_renderer.h"
#include "widgets/menu_panel.h"

namespace gemrake {

class ControlsScreen {
  public:
    static constexpr int kEntries = kActionSlotCount;
    // Where on the key picture (from its top-left corner) the cursor is over the key.
    static constexpr Rect kKeyArea{35, 120, 220, 140};
    // The key's text is centred here on the picture.
    static constexpr Point kLabelAt{130, 130};
    // The value a missing "Controls.ini" key reads as (it has no name on the screen).
    static constexpr int kMissing = 600;

    // The key picture, the pages, the grid's places ("MenuButtons.ini") and the prompts;
    // the bindings read from `controlsIni`.
    void Load(SpriteRenderer& renderer, const std::filesystem::path& menuSurfacesIni,
              const std::filesystem::path& menuButtonsIni, const std::filesystem::path& strings,
              const std::filesystem::path& controlsIni, const FontFace& labelFont);
    void Release();

    // The bindings of the player's "Controls.ini" with their names; nothing waits.
    void ReadBindings();
    // Writes every binding to the player's "Controls.ini"; nothing waits afterwards.
    void WriteBindings();
    // The default bindings, written at once and read back.
    void ResetBindings();

    // The cursor over the keys; `pressing` (a mouse button went down) presses the key
    // under it.
    void UpdateHover(int x, int y, bool pressing);
    // The mouse button came up: a key pressed and released under the cursor starts
    // waiting, unless one already waits.
    void MouseUp();
    // One step while a key waits: the first key held (or, with none, the first controller
    // button held; `pad` is null without a controller) becomes its binding when it is of
    // the entry's kind and has a name.
    void CaptureStep(const KeyboardState& keys, const ControllerState* pad);

    // The pages and the grid; `step` is the frame's interface step.
    void Draw(int cursorX, int cursorY, double scale, double alpha, double step);

    // The middle of the entry's key, where keyboard navigation puts the cursor.
    Point KeyCentre(int entry) const {
        Rect box = KeyBox(entry);
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    int Binding(int entry) const { return bindings_[size_t(entry)]; }
    const std::u16string& Label(int entry) const { return labels_[size_t(entry)]; }
    // The entry waiting for a key, or -1.
    int Selected() const { return selected_; }

    // An entry of the key grid waits for a key: Enter, the arrows and Escape do not act
    // on the screen's buttons meanwhile.
    bool capturing = false;

  private:
    static bool IsKeyEntry(int entry) { return entry < kFirstControllerSlot; }
    void SetBinding(int entry, int value);
    Rect KeyBox(int entry) const;

    SpriteRenderer* renderer_ = nullptr;
    const FontFace* font_ = nullptr;
    KeyTextLookup keyText_;
    std::filesystem::path controlsIni_;
    std::unique_ptr<MenuPanel> keyboard_, controller_, mouse_, key_;
    std::u16string pressKey_, pressButton_;

    std::array<int16_t, kEntries> bindings_{};
    std::array<std::u16string, kEntries> labels_;
    std::array<Point, kEntries> positions_{};
    std::array<double, kEntries> offsets_{};
    std::array<bool, kEntries> hovered_{};
    std::array<bool, kEntries> pressed_{};
    int selected_ = -1;
    double blinkTimer_ = 0.0;
    bool promptVisible_ = true;
};

}  // namespace gemrake
