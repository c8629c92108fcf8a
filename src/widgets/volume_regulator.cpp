/*
 * Maps a knob's horizontal position between minX and maxX to a value of 0..100 and back; the knob
 * moves only while Grab has taken hold of it.
 */
#include "widgets/volume_regulator.h"

#include <algorithm>

namespace gemrake {

bool VolumeRegulator::Grab(int x, int y) {
    if (knobX + grabArea.left < x && x < knobX + grabArea.right && knobY + grabArea.top < y &&
        y < knobY + grabArea.bottom) {
        // The stored offset keeps the point where the knob was grabbed under the cursor, so the
        // knob does not jump on the first Drag.
        grabOffset = x - knobX;
        grabbed = true;
        return true;
    }
    return false;
}

void VolumeRegulator::Drag(int cursorX) {
    if (!grabbed) {
        return;
    }
    knobX = cursorX - grabOffset;
    knobX = std::max(knobX, minX);
    knobX = std::min(knobX, maxX);
}

int VolumeRegulator::Value() const {
    // A knob without travel reads 0 rather than dividing by zero.
    if (maxX == minX) {
        return 0;
    }
    // The result is truncated: minX 100, maxX 300 and knobX 150 read 25.
    return int(double(knobX - minX) * 100.0 / double(maxX - minX));
}

void VolumeRegulator::SetValue(int value) {
    if (value < 0 || value > 100) {
        return;
    }
    knobX = int((maxX - minX) * value * 0.01 + minX);
}

void VolumeRegulator::Draw(double scale, double alpha) {
    knob_.x = knobX;
    knob_.y = knobY;
    knob_.Draw(scale, alpha);
}

}  // namespace gemrake
