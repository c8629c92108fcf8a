#pragma once
// Key codes as the game stores and compares them.
//
// Keyboard state and the bindings file use DirectInput scan codes (one byte per key,
// 0x80 added for the extended keys). Key messages (menus, typed words, debug keys) use
// Windows virtual-key codes, where letters and digits are their upper-case ASCII codes.

namespace gemrake {

namespace dik {
inline constexpr int kEscape = 0x01, k1 = 0x02, k2 = 0x03, k3 = 0x04, k4 = 0x05, k5 = 0x06,
                     k6 = 0x07, k7 = 0x08, k8 = 0x09, k9 = 0x0A, k0 = 0x0B, kMinus = 0x0C,
                     kEquals = 0x0D, kBack = 0x0E, kTab = 0x0F, kQ = 0x10, kW = 0x11, kE = 0x12,
                     kR = 0x13, kT = 0x14, kY = 0x15, kU = 0x16, kI = 0x17, kO = 0x18, kP = 0x19,
                     kLBracket = 0x1A, kRBracket = 0x1B, kReturn = 0x1C, kLControl = 0x1D,
                     kA = 0x1E, kS = 0x1F, kD = 0x20, kF = 0x21, kG = 0x22, kH = 0x23, kJ = 0x24,
                     kK = 0x25, kL = 0x26, kSemicolon = 0x27, kApostrophe = 0x28, kGrave = 0x29,
                     kLShift = 0x2A, kBackslash = 0x2B, kZ = 0x2C, kX = 0x2D, kC = 0x2E, kV = 0x2F,
                     kB = 0x30, kN = 0x31, kM = 0x32, kComma = 0x33, kPeriod = 0x34, kSlash = 0x35,
                     kRShift = 0x36, kMultiply = 0x37, kLMenu = 0x38, kSpace = 0x39,
                     kCapital = 0x3A, kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F,
                     kF6 = 0x40, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43, kF10 = 0x44, kNumLock = 0x45,
                     kScroll = 0x46, kNumpad7 = 0x47, kNumpad8 = 0x48, kNumpad9 = 0x49,
                     kSubtract = 0x4A, kNumpad4 = 0x4B, kNumpad5 = 0x4C, kNumpad6 = 0x4D,
                     kAdd = 0x4E, kNumpad1 = 0x4F, kNumpad2 = 0x50, kNumpad3 = 0x51,
                     kNumpad0 = 0x52, kDecimal = 0x53, kOem102 = 0x56, kF11 = 0x57, kF12 = 0x58,
                     kF13 = 0x64, kF14 = 0x65, kF15 = 0x66, kNumpadEnter = 0x9C, kRControl = 0x9D,
                     kDivide = 0xB5, kSysRq = 0xB7, kRMenu = 0xB8, kPause = 0xC5, kHome = 0xC7,
                     kUp = 0xC8, kPrior = 0xC9, kLeft = 0xCB, kRight = 0xCD, kEnd = 0xCF,
                     kDown = 0xD0, kNext = 0xD1, kInsert = 0xD2, kDelete = 0xD3, kLWin = 0xDB,
                     kRWin = 0xDC, kApps = 0xDD;
}  // namespace dik

namespace vk {
inline constexpr int kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                     kMenu = 0x12, kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kSpace = 0x20,
                     kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24, kLeft = 0x25,
                     kUp = 0x26, kRight = 0x27, kDown = 0x28, kSnapshot = 0x2C, kInsert = 0x2D,
                     kDelete = 0x2E, kLWin = 0x5B, kRWin = 0x5C, kApps = 0x5D, kNumpad0 = 0x60,
                     kMultiply = 0x6A, kAdd = 0x6B, kSubtract = 0x6D, kDecimal = 0x6E,
                     kDivide = 0x6F, kF1 = 0x70, kF2 = 0x71, kF3 = 0x72, kF4 = 0x73, kF5 = 0x74,
                     kF6 = 0x75, kF7 = 0x76, kF8 = 0x77, kF9 = 0x78, kF10 = 0x79, kF11 = 0x7A,
                     kF12 = 0x7B, kNumLock = 0x90, kScroll = 0x91, kOem1 = 0xBA, kOemPlus = 0xBB,
                     kOemComma = 0xBC, kOemMinus = 0xBD, kOemPeriod = 0xBE, kOem2 = 0xBF,
                     kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC, kOem6 = 0xDD, kOem7 = 0xDE;
}  // namespace vk

// Mapping from SDL scan codes (SDL_Scancode values). 0 when the key has no code.
int DikFromSdlScancode(int scancode);
int VirtualKeyFromSdl(int scancode, int keycode);

}  // namespace gemrake
