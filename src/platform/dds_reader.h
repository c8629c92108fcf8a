#pragma once
// DirectDraw Surface pictures: uncompressed layouts described by bit masks (32, 24, 16
// and 8 bits per pixel, with or without alpha, luminance) and the DXT1, DXT3 and DXT5
// block compressions. Only the top mipmap level is read.

#include "platform/image.h"

namespace gemrake {

bool LooksLikeDds(std::span<const uint8_t> bytes);
ImageResult DecodeDds(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

// The blocks of a DXT-compressed picture as the file holds them: rows of 4 x 4 blocks,
// top to bottom, (width + 3) / 4 blocks a row. Nothing for any other picture or a file
// that holds fewer blocks than its size needs.
struct DxtBlocks {
    int width = 0;
    int height = 0;
    DxtKind kind = DxtKind::Dxt1;
    std::span<const uint8_t> blocks;

    int BlocksPerRow() const { return (width + 3) / 4; }
    const uint8_t* Block(int bx, int by) const {
        return blocks.data() +
               (size_t(by) * size_t(BlocksPerRow()) + size_t(bx)) * DxtBlockBytes(kind);
    }
};
std::optional<DxtBlocks> FindDxtBlocks(std::span<const uint8_t> bytes, int maxSide = kMaxImageSide);

// One block into its 16 pixels (0xAARRGGBB, row by row), exactly as DecodeDds gives them.
void DecodeDxtBlock(const uint8_t* block, DxtKind kind, uint32_t out[16]);

}  // namespace gemrake
