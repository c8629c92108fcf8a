#pragma once
// Small value types shared by every part of the program.

#include <cstdint>

namespace gemrake {

// Result code of a failed operation where no more specific code is passed on.
inline constexpr int kGenericFailure = static_cast<int>(0x80004005u);

// Fixed logical resolution: everything is drawn into an 800 x 600 target.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

inline constexpr const char* kWindowTitle = "Pellow: Gemrake 3";

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Rectangle as the game stores it: left, top, right, bottom (right and bottom exclusive
// for source rectangles of pictures).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 32-bit colour in the game's byte order: 0xAARRGGBB.
struct Argb {
    uint32_t value = 0xFFFFFFFFu;

    constexpr Argb() = default;
    constexpr explicit Argb(uint32_t v) : value(v) {}
    static constexpr Argb FromBytes(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
        return Argb((uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b);
    }
    constexpr uint8_t A() const { return uint8_t(value >> 24); }
    constexpr uint8_t R() const { return uint8_t(value >> 16); }
    constexpr uint8_t G() const { return uint8_t(value >> 8); }
    constexpr uint8_t B() const { return uint8_t(value); }
    friend constexpr bool operator==(Argb, Argb) = default;
};

inline constexpr Argb kOpaqueWhite{0xFFFFFFFFu};
inline constexpr Argb kOpaqueBlack{0xFF000000u};

}  // namespace gemrake
