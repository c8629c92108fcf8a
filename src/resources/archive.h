#pragma once
// Resource lookup: every picture, string table, sound and music file the game reads is
// asked of the two resource archives, "Data\data.arf" first and "Data\customdata.arf"
// second, and only then read as a loose file from the install folder.
//
// An archive that is missing holds nothing and is looked for again at the next lookup
// (it may appear later). An archive that is damaged (bad magic, truncated header or
// name list, entry table outside the file) is refused once with a line in the log and
// then holds nothing for the rest of the run; a single entry whose data lies outside
// the file is refused (logged once) and the lookup goes on as if it were absent.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/log_file.h"

namespace gemrake {

// The path comparison of the archive lookup: a leading "data\", "Data\", "data/" or
// "Data/" (exactly these four spellings) is ignored on both sides; a separator in the
// stored name matches any character of the request; everything else compares without
// regard to letter case.
bool ArchivePathEquals(std::string_view storedName, std::string_view requestedPath);

class ResourceArchive {
  public:
    // Names each archive's directory can hold; entries beyond are not used (logged).
    static constexpr size_t kDataSlots = 1000;
    static constexpr size_t kCustomDataSlots = 100;
    static constexpr uint32_t kMagic = 0x00005241;  // "AR" and two zero bytes

    // `log` may be null (no refusal lines are written then).
    ResourceArchive(InstallFolder install, LogFile* log);
    ~ResourceArchive();
    ResourceArchive(const ResourceArchive&) = delete;
    ResourceArchive& operator=(const ResourceArchive&) = delete;

    // The bytes of the first archive entry matching `path`, or nothing when neither
    // archive holds it.
    std::optional<std::vector<uint8_t>> ReadFromArchives(std::string_view path);

    // The archives first, then the loose file; nothing when neither has it, with the
    // reason the loose file could not be read in `why` (when given).
    std::optional<std::vector<uint8_t>> ReadResource(std::string_view path,
                                                     std::string* why = nullptr);
    // Whether an archive lists the path or the loose file exists; nothing is read.
    bool Exists(std::string_view path);

    const InstallFolder& Install() const { return install_; }

  private:
    struct Directory {
        const char* gamePath;
        size_t slots;
        enum class State { NotLoaded, Loaded, Refused } state = State::NotLoaded;
        std::ifstream stream;
        uint64_t fileSize = 0;
        uint32_t entryTableOffset = 0;
        std::vector<std::string> names;
        std::vector<bool> badEntryReported;
    };

    void LoadDirectory(Directory& dir);
    void Refuse(Directory& dir, const std::string& reason);
    // 1: found (data set), 0: not in this archive, -1: entry refused.
    int ReadEntry(Directory& dir, size_t index, std::vector<uint8_t>& data);

    InstallFolder install_;
    LogFile* log_;
    Directory archives_[2];
};

}  // namespace gemrake
