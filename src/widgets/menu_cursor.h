#pragma once
// The menus' pointer. The mouse moves it (twice as far as the mouse reports, kept on the
// screen); keyboard and joystick navigation place it on the centre of a button. There
// is no separate focus: the button under the cursor is the one Enter acts on.

#include "input/input_devices.h"
#include "render/sprite_renderer.h"
#include "widgets/menu_button.h"

namespace gemrake {

class MenuCursor {
  public:
    static constexpr const char* kPicture = "data\\menu\\cursor.dds";

    explicit MenuCursor(SpriteRenderer& renderer) : renderer_(renderer) {}
    ~MenuCursor() { renderer_.ReleaseAnimationStrip(strip); }
    MenuCursor(const MenuCursor&) = delete;
    MenuCursor& operator=(const MenuCursor&) = delete;

    // The one 32 x 32 frame of the cursor picture and its speed ("CursorSpeed"/"Speed"
    // of the menu layout file, "50.0" when missing). 0 or the loader's failure.
    int Load();

    // The left button's edges of this frame.
    struct ButtonEdges {
        bool down = false;  // mouse-button-down for the front end (keyboard mode ends)
        bool up = false;    // mouse-button-up
    };
    // Once per frame, before the screens update: reads the mouse (when there is one),
    // moves the cursor and reports the left button's edges.
    ButtonEdges Update(InputDevices& devices);
    ButtonEdges Apply(const MouseState& mouse);

    // Keyboard and joystick navigation: the cursor goes to the button's centre.
    void PlaceOn(const MenuButton& button);
    // Top-left corner at the cursor, stepped by InterfaceStep, not looping.
    void Draw();
    // The mouse as this frame's Update read it (every button, the wheel).
    const MouseState& Mouse() const { return mouse_; }

    int x = 0;
    int y = 0;
    bool held = false;          // the left mouse button is down
    bool keyboardMode = false;  // the last input came from the keyboard or the joystick
    AnimationStrip strip;
    Animation animation{0, 1, 0.0, 32, 32, 50.0};

  private:
    SpriteRenderer& renderer_;
    MouseState mouse_;
};

}  // namespace gemrake
