/*
 * Runs the controls page. It loads the page's panels, the key cap image, each entry's grid
 * position and the two waiting prompts, then keeps the bindings in bindings_ with matching display
 * text in labels_. Bindings come from the controls INI file and go back to it in one write. A
 * click on an entry, reported through UpdateHover with pressing set and then MouseUp, starts
 * capture; CaptureStep then takes the next key or controller button of the entry's kind. Draw
 * animates each key cap and blinks the prompt of the entry being captured.
 */
#include "frontend/controls_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/menu_kit.h"
#include "platform/ini_file.h"
#include "resources/string_table.h"

namespace gemrake {

namespace {

// The grid's places in "MenuButtons.ini", in the order of the binding slots.
constexpr const char* kPositionSections[ControlsScreen::kEntries] = {
    "CBMoveUp",      "CBMoveDown",     "CBMoveLeft",   "CBMoveRight",   "CBDigLeft",
    "CBDigRight",    "CBUseItem",      "CBMap",        "CBAltMoveUp",   "CBAltMoveDown",
    "CBAltMoveLeft", "CBAltMoveRight", "CBAltDigLeft", "CBAltDigRight", "CBAltUseItem",
    "CBAltMap",      "JoyDigLeft",     "JoyDigRight",  "JoyUseItem",    "JoyMap",
    "JoyESC",
};

// Bindings are read from this section and written under kWriteSection.
constexpr const char* kReadSection = "Controls";
// The longest key name taken from the string table.
constexpr size_t kLabelUnits = 100;
constexpr const char* kWriteSection = "CONTROLS";

// How fast a key sinks under the cursor and rises again, and how far, per tick.
constexpr double kHoverSpeed = 0.5;
constexpr double kPressSpeed = 2.0;
constexpr double kMaxOffset = 2.0;
// The waiting prompt blinks.
constexpr double kBlinkSpeed = 0.01;
constexpr double kBlinkPeriod = 0.3;

}  // namespace

void ControlsScreen::Load(SpriteRenderer& renderer, const std::filesystem::path& surfaces,
                          const std::filesystem::path& buttons,
                          const std::filesystem::path& strings,
                          const std::filesystem::path& controlsIni, const FontFace& labelFont) {
    // Release runs first, so a second Load drops the earlier panels before creating new ones.
    Release();
    renderer_ = &renderer;
    font_ = &labelFont;
    controlsIni_ = controlsIni;
    keyText_ = UnistringKeyText(renderer.Archive().Install(), kLabelUnits);
    auto panel = [&](const char* section, const char* file) {
        return SurfacePanel(renderer, surfaces, section, file);
    };
    keyboard_ = panel("ControlsPage", "controlspage.dds");
    controller_ = panel("ControlsPageJoystick", "controlspage_joystick.dds");
    mouse_ = panel("ControlsPageMouse", "controlspage_mouse.dds");
    key_ = std::make_unique<MenuPanel>(renderer, 0.0, 0.0, "data\\menu\\buttons\\key.dds", false);
    pressKey_ = GetString("Buttons", "PressKey", u"PLAY", 100, strings);
    pressButton_ = GetString("Buttons", "PressButton", u"PLAY", 100, strings);
    for (int i = 0; i < kEntries; ++i) {
        positions_[size_t(i)] = ReadPosition(buttons, kPositionSections[i]);
        labels_[size_t(i)].reserve(32);
    }
    offsets_.fill(0.0);
    hovered_.fill(false);
    pressed_.fill(false);
    // Bindings are read last, once keyText_ exists, so SetBinding can build every label.
    ReadBindings();
}

void ControlsScreen::Release() {
    for (auto* p : {&keyboard_, &controller_, &mouse_, &key_}) {
        p->reset();
    }
}

void ControlsScreen::SetBinding(int entry, int value) {
    bindings_[size_t(entry)] = int16_t(value);
    // Without key text, only the binding changes and the label keeps its old text.
    if (keyText_) {
        labels_[size_t(entry)] =
            IsKeyEntry(entry) ? KeyName(value, keyText_) : ButtonName(value, keyText_);
    }
}

void ControlsScreen::ReadBindings() {
    capturing = false;
    selected_ = -1;
    for (int i = 0; i < kEntries; ++i) {
        // A slot absent from the file gets kMissing.
        SetBinding(i,
                   IniReadInt(controlsIni_, kReadSection, ActionSlotKey(ActionSlot(i)), kMissing));
    }
}

void ControlsScreen::WriteBindings() {
    capturing = false;
    selected_ = -1;
    // All bindings in one replacement of the file: never some old and some new.
    std::vector<IniSetting> settings;
    for (int i = 0; i < kEntries; ++i) {
        settings.push_back({ActionSlotKey(ActionSlot(i)), std::to_string(bindings_[size_t(i)])});
    }
    std::string why;
    // A failure is logged only when Load has set a renderer.
    if (!IniWriteStrings(controlsIni_, kWriteSection, settings, &why) && renderer_) {
        renderer_->Log().Write("Controls.ini -> the bindings were not saved: %s\n", why.c_str());
    }
}

void ControlsScreen::ResetBindings() {
    ActionBinding defaults = ActionBinding::Defaults();
    for (int i = 0; i < kEntries; ++i) {
        // Writing the slots directly leaves labels_ stale. The write followed by a read back
        // through SetBinding rebuilds the labels from the saved file.
        bindings_[size_t(i)] = defaults.slots[size_t(i)];
    }
    WriteBindings();
    ReadBindings();
}

Rect ControlsScreen::KeyBox(int entry) const {
    Point at = positions_[size_t(entry)];
    return {at.x + kKeyArea.left, at.y + kKeyArea.top, at.x + kKeyArea.right,
            at.y + kKeyArea.bottom};
}

void ControlsScreen::UpdateHover(int x, int y, bool pressing) {
    for (int i = 0; i < kEntries; ++i) {
        Rect box = KeyBox(i);
        // The comparisons are strict, so a cursor exactly on an edge hovers nothing.
        hovered_[size_t(i)] = box.left < x && x < box.right && box.top < y && y < box.bottom;
        // Draw calls this with pressing false, so only a mouse-press call records which entries
        // are held.
        if (pressing) {
            pressed_[size_t(i)] = hovered_[size_t(i)];
        }
    }
}

void ControlsScreen::MouseUp() {
    for (int i = 0; i < kEntries; ++i) {
        // Selects an entry only when the button went down and came up over it. The capturing check
        // keeps the first such entry.
        if (!capturing && hovered_[size_t(i)] && pressed_[size_t(i)]) {
            selected_ = i;
            capturing = true;
            blinkTimer_ = 0.0;
            promptVisible_ = true;
        }
    }
    pressed_.fill(false);
}

void ControlsScreen::CaptureStep(const KeyboardState& keys, const ControllerState* pad) {
    if (!capturing || selected_ < 0) {
        return;
    }
    std::optional<int> key;
    bool anyKey = false;
    // The lowest down scan code wins; for example, code 0x1c is passed as the text "1c " to
    // ParseScanCodeText.
    for (int code = 0; code < 256; ++code) {
        if (keys.Down(code)) {
            anyKey = true;
            char text[8];
            std::snprintf(text, sizeof text, "%02x ", code);
            key = ParseScanCodeText(text);
            break;
        }
    }
    std::optional<int> button;
    // The controller is checked only while no key is down.
    if (!anyKey && pad) {
        for (int b = 0; b < ControllerState::kButtonCount; ++b) {
            if (pad->ButtonDown(b)) {
                button = b;
                break;
            }
        }
    }
    // Only a candidate of the waiting entry's kind is taken; anything else is ignored and
    // the entry keeps waiting.
    std::optional<int> taken = IsKeyEntry(selected_) ? key : button;
    if (!taken) {
        return;
    }
    // No two entries of a kind share a key or button: the one that had it shows none.
    int first = IsKeyEntry(selected_) ? 0 : kFirstControllerSlot;
    int last = IsKeyEntry(selected_) ? kFirstControllerSlot : kEntries;
    // Key entries cover slots 0 to kFirstControllerSlot - 1 and controller entries the rest, so
    // only the matching range is searched.
    for (int i = first; i < last; ++i) {
        if (i != selected_ && bindings_[size_t(i)] == *taken) {
            SetBinding(i, -1);
        }
    }
    SetBinding(selected_, *taken);
    capturing = false;
    selected_ = -1;
}

void ControlsScreen::Draw(int cursorX, int cursorY, double scale, double alpha, double d) {
    for (auto* p : {&keyboard_, &controller_, &mouse_}) {
        if (*p) {
            (*p)->Draw(scale, alpha);
        }
    }
    if (!key_ || !renderer_) {
        return;
    }
    Argb colour = MenuWhite(alpha);
    UpdateHover(cursorX, cursorY, false);
    for (int i = 0; i < kEntries; ++i) {
        double& offset = offsets_[size_t(i)];
        bool hovered = hovered_[size_t(i)];
        bool pressed = pressed_[size_t(i)];
        // Offsets freeze while an entry waits for input.
        if (!capturing) {
            if (pressed) {
                // Pressed keys sink toward +2, hovered ones rise toward -2 at a quarter of that
                // speed, and others return to 0. With d = 1 a press reaches 2 in one tick and a
                // hover reaches -2 in four.
                offset = std::min(offset + kPressSpeed * d, kMaxOffset);
            } else if (hovered) {
                offset = std::max(offset - kHoverSpeed * d, -kMaxOffset);
            } else if (offset > 0.0) {
                offset = std::max(offset - kHoverSpeed * d, 0.0);
            } else if (offset < 0.0) {
                offset = std::min(offset + kHoverSpeed * d, 0.0);
            }
        }
        Point at = positions_[size_t(i)];
        // The one key image is moved to each entry's place before it is drawn.
        key_->x = at.x;
        key_->y = at.y + offset;
        key_->Draw(scale, alpha);
        double textX = at.x + kLabelAt.x;
        double textY = at.y + kLabelAt.y + offset;
        if (i == selected_) {
            blinkTimer_ += kBlinkSpeed * d;
            // With d = 1 the timer passes kBlinkPeriod after about 30 ticks, flipping the prompt.
            if (blinkTimer_ > kBlinkPeriod) {
                blinkTimer_ = 0.0;
                promptVisible_ = !promptVisible_;
            }
            if (promptVisible_) {
                font_->DrawText(*renderer_, IsKeyEntry(i) ? pressKey_ : pressButton_, textX, textY,
                                scale, false, true, colour);
            }
        } else {
            // Other entries show their binding's name.
            font_->DrawText(*renderer_, labels_[size_t(i)], textX, textY, scale, false, true,
                            colour);
        }
    }
}

}  // namespace gemrake
