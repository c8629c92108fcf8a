/*
 * Loads the cursor's one-frame animation and moves the cursor by mouse deltas. It turns the left
 * button's level into edges through held, so each press reports one down and one up however many
 * frames it lasts. PlaceOn jumps the cursor onto a button for keyboard navigation.
 */
#include "widgets/menu_cursor.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ini_file.h"
#include "widgets/menu_config.h"

namespace gemrake {

int MenuCursor::Load() {
    std::filesystem::path ini = renderer_.Archive().Install().Resolve(kMenuSurfacesIni);
    // Reset before reading the speed, so a reload starts again from frame 0.
    animation = Animation{0, 1, 0.0, 32, 32, 0.0};
    animation.AnimSpeed = IniReadReal(ini, "CursorSpeed", "Speed", "50.0", 21);
    return renderer_.LoadAnimationStrip(strip, kPicture);
}

MenuCursor::ButtonEdges MenuCursor::Update(InputDevices& devices) {
    MouseState mouse;
    if (devices.HasMouse()) {
        devices.ReadMouse(mouse);
    }
    return Apply(mouse);
}

MenuCursor::ButtonEdges MenuCursor::Apply(const MouseState& mouse) {
    mouse_ = mouse;
    // Kept within 0..kScreenWidth inclusive: at x 10, a dx of -8 gives -6, held at 0.
    x = std::max(0, std::min(x + 2 * mouse.dx, kScreenWidth));
    y = std::max(0, std::min(y + 2 * mouse.dy, kScreenHeight));
    ButtonEdges edges;
    bool down = mouse.ButtonDown(0);
    if (down && !held) {
        edges.down = true;
        keyboardMode = false;
        held = true;
    } else if (!down && held) {
        edges.up = true;
        held = false;
    }
    return edges;
}

void MenuCursor::PlaceOn(const MenuButton& button) {
    Point c = button.Centre();
    x = c.x;
    y = c.y;
    keyboardMode = true;
}

void MenuCursor::Draw() {
    AnimationDrawParams p;
    p.x = x;
    p.y = y;
    p.step = renderer_.Context().InterfaceStep;
    p.looping = false;
    renderer_.DrawAnimation(strip, animation, p);
}

}  // namespace gemrake
