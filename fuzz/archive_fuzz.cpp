// libFuzzer target: the resource archive reader on an arbitrary "Data\data.arf". Every
// lookup must give the entry's bytes or nothing, never crash or read past the file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "resources/archive.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / "gemrake_archive_fuzz";
        std::filesystem::create_directories(f / "Data");
        return f;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(Folder() / "Data" / "data.arf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    gemrake::ResourceArchive archive(gemrake::InstallFolder(Folder()), nullptr);
    for (const char* path : {"a", "abcd", "data\\menu\\cursor.dds", "game/hero/run.dds", "x.tga"}) {
        auto bytes = archive.ReadFromArchives(path);
        if (bytes && bytes->size() > size) {
            __builtin_trap();  // an entry can never be larger than the archive
        }
    }
    return 0;
}
