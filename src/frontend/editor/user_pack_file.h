#pragma once
// The player's own packs on disk: "packs/<name>.gkp" in the user data folder, in exactly
// the format of the shipped packs, with the level titles beside it in "<name>.uini"
// (section "Titles", keys "Level1", "Level2", ...), both written atomically so the
// previous file survives any failure. A file there that is not a pack this game can
// read (damaged, or some other program's) is never overwritten.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "world/level_pack.h"

namespace gemrake {

// The title table's bytes: UTF-16 little-endian with a byte-order mark, CR LF lines.
// Line breaks in a title become spaces; a title is cut to what the game reads.
std::vector<uint8_t> EncodeTitleTable(std::span<const std::u16string> titles);

// The title table beside a pack ("x.gkp" -> "x.uini").
std::filesystem::path TitleTablePath(const std::filesystem::path& pack);

// Why the file at `pack` must not be overwritten (it exists but is not a pack the game
// reads whole), or empty when it may be written.
std::string UserPackRefusal(const std::filesystem::path& pack);

// Writes the pack and its titles. Empty on success, otherwise why nothing (or, when the
// pack was written but the titles were not, only the titles) could be saved.
std::string SaveUserPack(const std::filesystem::path& pack, std::span<const LevelRecord> levels,
                         std::span<const std::u16string> titles);

// A file name in `folder` for a new pack that sorts after every pack there
// ("pack01.gkp", "pack02.gkp", ...), so the packs keep their order (and the players'
// progress its place) when the game starts again.
std::filesystem::path NewUserPackPath(const std::filesystem::path& folder);

}  // namespace gemrake
