// The profile file is outside input: any bytes must parse without reading past the
// buffer, and what was read must write back to a file that reads the same. The store
// then uses what it loaded (the saved position, the progress, the current profile)
// against packs of a few levels, as the menus do, and saves it again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "frontend/profile_file.h"
#include "frontend/profile_store.h"
#include "platform/file_system.h"

namespace {

namespace fs = std::filesystem;

const fs::path& File() {
    static const fs::path file = [] {
        fs::path dir =
            fs::temp_directory_path() / ("gemrake_profile_fuzz_" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir / "data.ssp";
    }();
    return file;
}

// Loads the bytes as the game's store and walks what the menus and the level flow read.
void UseInTheStore(const uint8_t* data, size_t size) {
    gemrake::LevelPackList packs;
    for (int p = 0; p < 3; ++p) {
        gemrake::LevelPack pack;
        pack.filePath = "packs\\standard\\" + std::to_string(p) + ".gkp";
        pack.levels.resize(size_t(2 + p));
        packs.Packs().push_back(pack);
    }
    fs::remove(File().string() + ".damaged");
    if (!gemrake::WriteFileAtomically(
            File(), std::string_view(reinterpret_cast<const char*>(data), size))) {
        std::abort();
    }
    gemrake::ProfileStore store(packs, File(), u"Noname", nullptr);
    store.Load();
    store.RestoreSavedPosition();
    store.ReadSavedGame();
    for (int p = -1; p <= 3; ++p) {
        store.IsPackAvailable(p);
        for (int level = -1; level <= 5; ++level) {
            if (store.SelectLevel(p, level, false)) {
                store.IsCurrentLevelUnlocked();
                store.RecordProgress(level == 4);
            }
        }
    }
    store.SelectLevel(0, 6, true);
    store.IsFirstPack();
    store.IsLastPack();
    store.Current();
    store.Save();
}

}  // namespace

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
    UseInTheStore(data, size);
    return 0;
}
