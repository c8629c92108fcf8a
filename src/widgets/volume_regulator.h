#pragma once
// A volume knob that slides horizontally between two limits and gives a value 0..100.
// The knob is grabbed inside a rectangle around it and follows the cursor while held.

#include "platform/types.h"
#include "widgets/menu_panel.h"

namespace gemrake {

class VolumeRegulator {
  public:
    // `grab` is relative to the knob's position; `knob` must outlive the regulator.
    VolumeRegulator(int knobX, int knobY, int minX, int maxX, MenuPanel& knob, Rect grab)
        : knobX(knobX), knobY(knobY), minX(minX), maxX(maxX), grabArea(grab), knob_(knob) {}

    // Takes hold of the knob when the point is strictly inside its grab rectangle.
    bool Grab(int x, int y);
    // While held: the knob follows the cursor, kept within its travel. The owner lets go
    // (grabbed = false) when the mouse button comes up.
    void Drag(int cursorX);
    // 0 at minX, 100 at maxX.
    int Value() const;
    // Values outside 0..100 change nothing.
    void SetValue(int value);
    void Draw(double scale, double alpha);

    bool grabbed = false;
    int grabOffset = 0;
    int knobX;
    int knobY;
    int minX;
    int maxX;
    Rect grabArea;

  private:
    MenuPanel& knob_;
};

}  // namespace gemrake
