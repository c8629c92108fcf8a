// Pack files are outside input: any bytes must parse without reading past the buffer,
// and what was read must write back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "world/level_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> file(data, size);
    gemrake::LevelPackContents pack = gemrake::ParseLevelPack(file);
    if (pack.problem.empty()) {
        std::vector<uint8_t> again =
            gemrake::SerializeLevelPack(pack.levels, pack.headerReserved, pack.trailing);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
            std::abort();
        }
    }
    return 0;
}
