// The profile file is outside input: any bytes must parse without reading past the
// buffer, and what was read must write back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "frontend/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gemrake::ProfileFileParse parsed =
        gemrake::ParseProfileFile(std::span<const uint8_t>(data, size));
    if (parsed.problem.empty() && parsed.contents.profiles.size() <= 127) {
        std::vector<uint8_t> again = gemrake::SerializeProfileFile(parsed.contents);
        gemrake::ProfileFileParse reread = gemrake::ParseProfileFile(again);
        const gemrake::ProfileFileContents& a = parsed.contents;
        const gemrake::ProfileFileContents& b = reread.contents;
        if (!reread.problem.empty() || a.profiles != b.profiles || a.highScores != b.highScores ||
            a.current != b.current || a.musicVolume != b.musicVolume) {
            std::abort();
        }
    }
    return 0;
}
