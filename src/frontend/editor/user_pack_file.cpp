/*
 * Writes a player's level pack and its title table to disk, and picks names for new packs.
 * SaveUserPack first asks UserPackRefusal whether an existing file may be replaced. It then writes
 * the bytes from SerializeLevelPack, and after them the UTF-16 table from EncodeTitleTable at
 * TitleTablePath. The two writes are separate, so when the second fails the new pack stands beside
 * the old titles file.
 */
#include "frontend/editor/user_pack_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/file_system.h"
#include "resources/string_table.h"

namespace gemrake {

namespace {

// Each UTF-16 code unit is written low byte first, so 'A' (0x0041) becomes 0x41, 0x00.
void AppendUnits(std::vector<uint8_t>& out, std::u16string_view text) {
    for (char16_t c : text) {
        out.push_back(uint8_t(c & 0xFF));
        out.push_back(uint8_t(c >> 8));
    }
}

}  // namespace

std::vector<uint8_t> EncodeTitleTable(std::span<const std::u16string> titles) {
    // These two bytes are the little-endian byte-order mark.
    std::vector<uint8_t> out = {0xFF, 0xFE};
    AppendUnits(out, u"[Titles]\r\n");
    for (size_t i = 0; i < titles.size(); ++i) {
        std::u16string title = titles[i];
        std::replace(title.begin(), title.end(), u'\r', u' ');
        std::replace(title.begin(), title.end(), u'\n', u' ');
        // Keys count from 1, so index 0 writes "Level1=".
        const std::string key = "Level" + std::to_string(i + 1) + "=";
        std::u16string line(key.begin(), key.end());
        // The game reads this many units of a line, the key included.
        title.resize(std::min(title.size(), kStringTableLineUnits - line.size()));
        line += title;
        line += u"\r\n";
        AppendUnits(out, line);
    }
    return out;
}

std::filesystem::path TitleTablePath(const std::filesystem::path& pack) {
    std::filesystem::path p = pack;
    // Only the last extension changes: "a.b.gkp" gives "a.b.uini", and a path with no extension
    // gets ".uini" added.
    return p.replace_extension(".uini");
}

std::string UserPackRefusal(const std::filesystem::path& pack) {
    std::error_code ec;
    // A missing path may be written. With symlink_status a dangling link counts as present;
    // is_regular_file follows links, finds no regular file and refuses it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(pack, ec))) {
        return "";
    }
    if (!std::filesystem::is_regular_file(pack, ec)) {
        return "it is not a regular file";
    }
    std::string why;
    std::optional<std::vector<uint8_t>> bytes = ReadBinaryFile(pack, &why);
    if (!bytes) {
        return "it cannot be read (" + why + ")";
    }
    LevelPackContents contents = ParseLevelPack(*bytes);
    if (!contents.problem.empty()) {
        return contents.problem;
    }
    // A pack that parses but carries trailing bytes or a nonzero reserved header field would lose
    // them if rewritten, so it is refused.
    if (!contents.trailing.empty() || contents.headerReserved != 0) {
        return "it holds data this game does not write";
    }
    return "";
}

std::string SaveUserPack(const std::filesystem::path& pack, std::span<const LevelRecord> levels,
                         std::span<const std::u16string> titles) {
    if (std::string refusal = UserPackRefusal(pack); !refusal.empty()) {
        return pack.filename().string() + " is kept as it is: " + refusal;
    }
    std::error_code ec;
    // Errors are ignored here; a folder that could not be made shows up as the write's failure
    // message.
    std::filesystem::create_directories(pack.parent_path(), ec);
    std::vector<uint8_t> bytes = SerializeLevelPack(levels);
    std::string why;
    if (!WriteFileAtomically(
            pack, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            &why)) {
        return pack.filename().string() + " cannot be saved: " + why;
    }
    std::vector<uint8_t> table = EncodeTitleTable(titles);
    if (!WriteFileAtomically(
            TitleTablePath(pack),
            std::string_view(reinterpret_cast<const char*>(table.data()), table.size()), &why)) {
        return "the titles of " + pack.filename().string() + " cannot be saved: " + why;
    }
    return "";
}

std::filesystem::path NewUserPackPath(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // A name is free only when it sorts after every name present and neither it nor its ".uini"
    // partner exists; the substr drops the four characters of ".gkp".
    auto free = [&](const std::string& name) {
        return (names.empty() || name > names.back()) &&
               !std::binary_search(names.begin(), names.end(), name) &&
               !std::binary_search(names.begin(), names.end(),
                                   name.substr(0, name.size() - 4) + ".uini");
    };
    char digits[16];
    for (int n = 1; n < 1000; ++n) {
        // "%02d" pads small numbers, so the first candidate is "pack01.gkp".
        std::snprintf(digits, sizeof digits, "%02d", n);
        if (std::string name = std::string("pack") + digits + ".gkp"; free(name)) {
            return folder / name;
        }
    }
    // Some name there sorts after every "packNN": extend the last one.
    std::string stem = std::filesystem::path(names.back()).stem().string();
    // With "zzz.txt" last, the first candidate is "zzz_01.gkp", which sorts after it because '_'
    // comes after '.'. The loop has no bound and counts up until a name is free.
    for (int n = 1;; ++n) {
        std::snprintf(digits, sizeof digits, "%02d", n);
        if (std::string name = stem + "_" + digits + ".gkp"; free(name)) {
            return folder / name;
        }
    }
}

}  // namespace gemrake
