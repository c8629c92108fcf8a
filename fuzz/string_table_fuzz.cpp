// String tables are outside input: any bytes must give a value or the fallback, never a
// read past the buffer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "resources/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> table(data, size);
    gemrake::LookUpString(table, "Buttons", "MainPlay", u"PLAY", 255);
    gemrake::LookUpString(table, "", "", u"", 1);
    return 0;
}
