// levelc: compiles level pack sources into ".gkp" packs, decompiles packs back into
// text, and checks that every level can be played.
//
//   levelc compile SOURCE.txt PACK.gkp [--no-check]
//   levelc decompile PACK.gkp SOURCE.txt
//   levelc check FILE...          (packs or sources; also prints what each level holds)

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "levels/level_check.h"
#include "levels/level_text.h"
#include "platform/file_system.h"

namespace fs = std::filesystem;
using namespace gemrake;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: levelc compile SOURCE PACK.gkp [--no-check]\n"
                 "       levelc decompile PACK.gkp SOURCE\n"
                 "       levelc check FILE...\n");
    return 2;
}

bool IsPackFile(const fs::path& p) {
    std::string ext = p.extension().string();
    for (char& c : ext) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".gkp";
}

// Reads a pack or a source; prints what is wrong with the file itself.
std::optional<levelc::TextPack> Load(const fs::path& file) {
    if (IsPackFile(file)) {
        std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(file);
        if (!bytes) {
            std::fprintf(stderr, "%s: can't be read\n", file.string().c_str());
            return std::nullopt;
        }
        levelc::TextPack pack;
        pack.contents = ParseLevelPack(*bytes);
        if (!pack.contents.problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), pack.contents.problem.c_str());
            return std::nullopt;
        }
        return pack;
    }
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        std::fprintf(stderr, "%s: can't be read\n", file.string().c_str());
        return std::nullopt;
    }
    levelc::TextPack pack = levelc::ParsePackText(*text, file.string());
    for (const std::string& e : pack.errors) {
        std::fprintf(stderr, "%s\n", e.c_str());
    }
    if (!pack.ok()) {
        return std::nullopt;
    }
    return pack;
}

bool Check(const levelc::TextPack& pack, const fs::path& file) {
    std::vector<std::string> problems =
        levelc::CheckPack(pack.contents.levels, file.filename().string());
    for (const std::string& p : problems) {
        std::fprintf(stderr, "%s\n", p.c_str());
    }
    return problems.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return Usage();
    }
    std::string command = argv[1];
    if (command == "compile" &&
        (argc == 4 || (argc == 5 && std::string(argv[4]) == "--no-check"))) {
        std::optional<levelc::TextPack> pack = Load(argv[2]);
        if (!pack || (argc == 4 && !Check(*pack, argv[3]))) {
            return 1;
        }
        std::vector<uint8_t> bytes = SerializeLevelPack(
            pack->contents.levels, pack->contents.headerReserved, pack->contents.trailing);
        if (!WriteFileAtomically(
                argv[3],
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
            std::fprintf(stderr, "%s: can't be written\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (command == "decompile" && argc == 4) {
        std::optional<levelc::TextPack> pack = Load(argv[2]);
        if (!pack) {
            return 1;
        }
        if (!WriteFileAtomically(argv[3], levelc::WritePackText(pack->contents, pack->titles))) {
            std::fprintf(stderr, "%s: can't be written\n", argv[3]);
            return 1;
        }
        return 0;
    }
    if (command == "check") {
        bool ok = true;
        for (int i = 2; i < argc; ++i) {
            std::optional<levelc::TextPack> pack = Load(argv[i]);
            ok = pack && Check(*pack, argv[i]) && ok;
            if (pack) {
                for (const std::string& line :
                     levelc::DescribePack(pack->contents.levels, pack->titles,
                                          fs::path(argv[i]).filename().string())) {
                    std::printf("%s\n", line.c_str());
                }
            }
        }
        return ok ? 0 : 1;
    }
    return Usage();
}
