// The fuzz targets run on their seed corpus and on every input that once made one of
// them fail (tests/fuzz_regressions/<target>/). A target stops the program when a check
// fails, and the sanitizer build reports any read outside a buffer or undefined
// behaviour, so each input here stays a regression case of the fault it found.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"

#define FUZZ_TARGET(name) extern "C" int GemrakeFuzz_##name(const uint8_t* data, size_t size);
#include "fuzz_targets.inc"
#undef FUZZ_TARGET

namespace gemrake {
namespace {

namespace fs = std::filesystem;

struct FuzzTarget {
    const char* name;
    int (*run)(const uint8_t* data, size_t size);
};

#define FUZZ_TARGET(name) FuzzTarget{#name, GemrakeFuzz_##name},
const FuzzTarget kTargets[] = {
#include "fuzz_targets.inc"
};
#undef FUZZ_TARGET

std::vector<fs::path> InputsOf(const std::string& target) {
    std::vector<fs::path> inputs;
    for (const fs::path& dir :
         {fs::path(GEMRAKE_SOURCE_DIR) / "tests" / "fuzz_regressions" / target,
          fs::path(GEMRAKE_SOURCE_DIR) / "fuzz" / "corpus" / target}) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
            if (e.is_regular_file()) {
                inputs.push_back(e.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class FuzzReplay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, SeedsAndFormerCrashInputsRunClean) {
    for (const fs::path& input : InputsOf(GetParam().name)) {
        std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(input);
        ASSERT_TRUE(bytes) << input;
        // The target's own checks abort the program, naming the input in the output.
        std::fprintf(stderr, "%s\n", input.c_str());
        GetParam().run(bytes->data(), bytes->size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gemrake
