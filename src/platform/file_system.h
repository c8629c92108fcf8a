#pragma once
// Files and folders: the install folder with its game paths, the user data folder,
// whole-file reads and crash-safe writes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gemrake {

// Whole-file reads. Only a regular file is read: a folder, a device or a pipe under the
// name is refused like a missing file instead of blocking or throwing, and so is a file
// whose reading fails part way. On failure `why` (when given) says what was wrong, in
// words fit for a log line: "it is a folder", "it does not exist", "it cannot be read:
// Input/output error". An empty file reads as empty contents.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file,
                                        std::string* why = nullptr);
std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::filesystem::path& file,
                                                   std::string* why = nullptr);

// Every save of the game goes through here. Writes to a temporary file beside the target,
// flushes it to disk, renames it over the target and flushes the folder, so readers see
// either the old or the new contents, never a mix, and the new contents survive a power
// loss once this returns true. The temporary file has a fresh random name and is created
// exclusively, so no link, pipe or file planted beside the target is ever written
// through; the new file keeps the old one's permissions. On failure the target is
// untouched and `why` (when given) says which step failed and why, in words fit for a log
// line: "its temporary file cannot be created: Permission denied".
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string* why = nullptr);

// The file emptied, or created, for writing as it goes (the log), as a descriptor; -1
// when it cannot be, with the reason in `why`. A link under the name is replaced by a new
// file, never written through; a folder, a pipe or a device under the name is refused
// ("it is a folder", "it is not a regular file") instead of being waited on.
int CreateFileInPlaceOf(const std::filesystem::path& file, std::string* why = nullptr);

// Copies only when the target does not exist yet; an existing copy is never touched.
// Returns true when the target exists afterwards.
bool CopyFileIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to);

// True when `name` matches a pattern with '*' and '?' wildcards, ignoring letter case,
// as a directory search would.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// ASCII letters compared without case, as names in the game's files and folders are.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The folder the game's data lives in. Game paths are written with backslashes in any
// letter case ("data\game\hero\run.dds"); they are resolved against the real files
// whatever the case of each component.
class InstallFolder {
  public:
    explicit InstallFolder(std::filesystem::path root = ".");

    const std::filesystem::path& Root() const { return root_; }

    // The file a game path names. When no file exists, the path is still returned with
    // the components that do exist resolved, so callers can report or create it.
    std::filesystem::path Resolve(std::string_view gamePath) const;
    bool Exists(std::string_view gamePath) const;

    // Names of the regular files in a game folder that match a wildcard pattern, in the
    // order the directory listing gives them. A missing folder gives an empty list.
    std::vector<std::string> ListFiles(std::string_view gameFolder, std::string_view pattern) const;

  private:
    struct Listings;
    std::filesystem::path root_;
    // The folders' entries, read once and again only when a folder changes; shared by
    // copies of this install folder.
    std::shared_ptr<Listings> listings_;
};

// The per-user folder for settings, the profile file and the log:
// $XDG_DATA_HOME (or ~/.local/share) followed by Korrivale/Gemrake3/.
std::filesystem::path DefaultUserDataFolder();

// The folder of the running program.
std::filesystem::path ExecutableFolder();

}  // namespace gemrake
