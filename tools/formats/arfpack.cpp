// arfpack: packs a folder into a ".arf" resource archive.
//
//   arfpack FOLDER ARCHIVE [--name-key HEX] [--data-key HEX] [--prefix TEXT]
//
// Every regular file below FOLDER becomes one entry named by its path relative to
// FOLDER with backslashes (prefixed with TEXT when given, e.g. "data\"), in sorted
// order, so the same folder always gives the same archive. Without --data-key each
// entry gets its own key derived from its position.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/arf_writer.h"
#include "platform/file_system.h"

namespace fs = std::filesystem;
using gemrake::formats::ArfEntry;

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: arfpack FOLDER ARCHIVE [--name-key HEX] [--data-key HEX] [--prefix TEXT]\n");
    return 2;
}

bool ParseHex(const char* text, uint32_t& value) {
    char* end = nullptr;
    unsigned long v = std::strtoul(text, &end, 16);
    if (end == text || *end != 0 || v > 0xFFFFFFFFul) {
        return false;
    }
    value = uint32_t(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    fs::path folder = argv[1];
    fs::path archive = argv[2];
    uint32_t nameKey = 0x6B1D37C5u;
    uint32_t dataKey = 0;
    bool fixedDataKey = false;
    std::string prefix;
    for (int i = 3; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) {
            return Usage();
        }
        const char* value = argv[++i];
        if (option == "--name-key") {
            if (!ParseHex(value, nameKey)) {
                return Usage();
            }
        } else if (option == "--data-key") {
            if (!ParseHex(value, dataKey) || dataKey > 0xFF) {
                return Usage();
            }
            fixedDataKey = true;
        } else if (option == "--prefix") {
            prefix = value;
        } else {
            return Usage();
        }
    }

    std::error_code ec;
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) {
            std::string name = it->path().lexically_relative(folder).generic_string();
            std::replace(name.begin(), name.end(), '/', '\\');
            names.push_back(prefix + name);
        }
    }
    if (ec) {
        std::fprintf(stderr, "arfpack: cannot read %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());

    std::vector<ArfEntry> entries;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string relative = names[i].substr(prefix.size());
        std::replace(relative.begin(), relative.end(), '\\', '/');
        auto data = gemrake::ReadBinaryFile(folder / relative);
        if (!data) {
            std::fprintf(stderr, "arfpack: cannot read %s\n", (folder / relative).c_str());
            return 1;
        }
        uint8_t key = fixedDataKey ? uint8_t(dataKey) : uint8_t(0x5A + 37 * i);
        entries.push_back({names[i], std::move(*data), key});
    }
    if (entries.size() > 1000) {
        std::fprintf(stderr,
                     "arfpack: warning: %zu entries; the game reads at most 1000 from data.arf "
                     "and 100 from customdata.arf\n",
                     entries.size());
    }
    std::string error;
    if (!gemrake::formats::WriteArf(archive, entries, nameKey, &error)) {
        std::fprintf(stderr, "arfpack: %s\n", error.c_str());
        return 1;
    }
    std::printf("arfpack: %zu entries written to %s\n", entries.size(), archive.c_str());
    return 0;
}
