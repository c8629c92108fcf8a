#include "artworld/encode.h"

namespace gemrake::artworld {

// Stand-in until the shared picture writers are available: a plain 32-bit TGA.
std::vector<unsigned char> EncodePicture(const Picture& p, Format) {
    std::vector<unsigned char> out(18, 0);
    out[2] = 2;
    out[12] = p.width & 0xFF;
    out[13] = p.width >> 8;
    out[14] = p.height & 0xFF;
    out[15] = p.height >> 8;
    out[16] = 32;
    out[17] = 0x28;
    for (uint32_t v : p.pixels) {
        out.push_back(v & 0xFF);
        out.push_back((v >> 8) & 0xFF);
        out.push_back((v >> 16) & 0xFF);
        out.push_back(v >> 24);
    }
    return out;
}

}  // namespace gemrake::artworld
