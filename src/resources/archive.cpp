/*
 * Finds resources in two archives and then in the install folder. Each Directory loads lazily on
 * the first lookup: it checks the 16-byte header, reads the name list that follows it, unscrambles
 * each name, and ends Loaded or Refused, while a missing file stays NotLoaded. ReadFromArchives
 * and Exists both trigger that loading and compare names with ArchivePathEquals. ReadEntry reads
 * an entry's 16-byte record from the entry table and then its data. ReadResource falls back to the
 * loose file.
 */
#include "resources/archive.h"

#include <cctype>

namespace gemrake {
namespace {

// "Data\foo.png" becomes "foo.png". "DATA\" and other spellings keep their prefix.
std::string_view StripDataPrefix(std::string_view s) {
    if (s.size() >= 5 && (s.starts_with("data\\") || s.starts_with("Data\\") ||
                          s.starts_with("data/") || s.starts_with("Data/"))) {
        s.remove_prefix(5);
    }
    return s;
}

uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// clear() drops eof or fail bits left by an earlier read, so the seek works. Success needs all
// size bytes.
bool ReadExactly(std::ifstream& in, uint64_t offset, void* out, size_t size) {
    in.clear();
    in.seekg(std::streamoff(offset));
    in.read(static_cast<char*>(out), std::streamsize(size));
    return in.good() && size_t(in.gcount()) == size;
}

}  // namespace

// For example, a stored "gfx\a.png" and a requested "GFX/A.PNG" are equal: the lengths match, the
// stored separator position is skipped, and the letters compare without case. A separator in the
// request against a letter in the stored name fails.
bool ArchivePathEquals(std::string_view storedName, std::string_view requestedPath) {
    std::string_view a = StripDataPrefix(storedName);
    std::string_view b = StripDataPrefix(requestedPath);
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == '\\' || a[i] == '/') {
            continue;
        }
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// This order makes data.arf searched before customdata.arf, so its entries shadow same-named ones
// in the other archive.
ResourceArchive::ResourceArchive(InstallFolder install, LogFile* log)
    : install_(std::move(install)), log_(log) {
    archives_[0].gamePath = "Data\\data.arf";
    archives_[0].slots = kDataSlots;
    archives_[1].gamePath = "Data\\customdata.arf";
    archives_[1].slots = kCustomDataSlots;
}

ResourceArchive::~ResourceArchive() = default;

void ResourceArchive::Refuse(Directory& dir, const std::string& reason) {
    dir.state = Directory::State::Refused;
    dir.stream.close();
    dir.names.clear();
    if (log_) {
        log_->Write("Archive %s refused: %s\n", dir.gamePath, reason.c_str());
    }
}

void ResourceArchive::LoadDirectory(Directory& dir) {
    std::filesystem::path file = install_.Resolve(dir.gamePath);
    std::error_code ec;
    // This failure, and the open and size failures below, leave the state NotLoaded rather than
    // Refused, so the next lookup tries again.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return;  // not there (yet): looked for again at the next lookup
    }
    dir.stream.open(file, std::ios::binary);
    if (!dir.stream) {
        return;
    }
    dir.fileSize = std::filesystem::file_size(file, ec);
    if (ec) {
        dir.stream.close();
        return;
    }
    uint8_t header[16];
    if (!ReadExactly(dir.stream, 0, header, sizeof header)) {
        Refuse(dir, "the header is truncated");
        return;
    }
    // The header holds four little-endian 32-bit words: magic, entry count, name key and entry
    // table offset.
    if (Le32(header) != kMagic) {
        Refuse(dir, "not a resource archive (wrong magic)");
        return;
    }
    uint64_t count = Le32(header + 4);
    uint32_t nameKey = Le32(header + 8);
    dir.entryTableOffset = Le32(header + 12);
    // For example, 1200 entries in data.arf leave 1000 names read. The rest cannot be found.
    if (count > dir.slots) {
        if (log_) {
            log_->Write("Archive %s holds %llu entries; only the first %zu are used\n",
                        dir.gamePath, static_cast<unsigned long long>(count), dir.slots);
        }
        count = dir.slots;
    }
    // This checks only that the table of records for the capped count lies in the file. ReadEntry
    // checks each entry's data range separately.
    if (uint64_t(dir.entryTableOffset) + 16 * count > dir.fileSize) {
        Refuse(dir, "the entry table lies outside the file");
        return;
    }
    dir.names.clear();
    dir.names.reserve(count);
    // Names start right after the header, each one a length byte and then that many bytes. The
    // one-byte length never exceeds the 255-byte buffer.
    uint64_t offset = 16;
    for (uint64_t i = 0; i < count; ++i) {
        uint8_t length = 0;
        char bytes[255];
        if (!ReadExactly(dir.stream, offset, &length, 1) ||
            !ReadExactly(dir.stream, offset + 1, bytes, length)) {
            Refuse(dir, "the name list runs past the end of the file");
            return;
        }
        offset += 1 + length;
        // Every complete 4-byte group is a little-endian word XORed with the key.
        for (size_t k = 0; k + 4 <= length; k += 4) {
            for (size_t j = 0; j < 4; ++j) {
                bytes[k + j] = char(uint8_t(bytes[k + j]) ^ uint8_t(nameKey >> (8 * j)));
            }
        }
        dir.names.emplace_back(bytes, length);
    }
    // One flag per name, so each bad entry is logged only once.
    dir.badEntryReported.assign(count, false);
    dir.state = Directory::State::Loaded;
}

// The record's bytes 4..7 give the data offset, 8..11 the size and byte 12 a key. A failure at any
// step empties data and returns -1.
int ResourceArchive::ReadEntry(Directory& dir, size_t index, std::vector<uint8_t>& data) {
    uint8_t entry[16];
    bool ok = ReadExactly(dir.stream, uint64_t(dir.entryTableOffset) + 16 * uint64_t(index), entry,
                          sizeof entry);
    uint32_t dataOffset = ok ? Le32(entry + 4) : 0;
    uint32_t dataSize = ok ? Le32(entry + 8) : 0;
    ok = ok && uint64_t(dataOffset) + dataSize <= dir.fileSize;
    if (ok) {
        data.resize(dataSize);
        ok = dataSize == 0 || ReadExactly(dir.stream, dataOffset, data.data(), dataSize);
    }
    if (!ok) {
        if (!dir.badEntryReported[index]) {
            dir.badEntryReported[index] = true;
            if (log_) {
                log_->Write("Archive %s: entry %s refused: its data lies outside the file\n",
                            dir.gamePath, dir.names[index].c_str());
            }
        }
        data.clear();
        return -1;
    }
    uint8_t key = entry[12];
    // Only the first 20 bytes, or fewer for shorter data, are XORed with the entry's key.
    for (size_t i = 0; i < data.size() && i < 20; ++i) {
        data[i] ^= key;
    }
    return 1;
}

std::optional<std::vector<uint8_t>> ResourceArchive::ReadFromArchives(std::string_view path) {
    for (Directory& dir : archives_) {
        if (dir.state == Directory::State::NotLoaded) {
            LoadDirectory(dir);
        }
        if (dir.state != Directory::State::Loaded) {
            continue;
        }
        for (size_t i = 0; i < dir.names.size(); ++i) {
            // The first matching name in an archive decides the result for that archive.
            if (ArchivePathEquals(dir.names[i], path)) {
                std::vector<uint8_t> data;
                if (ReadEntry(dir, i, data) > 0) {
                    return data;
                }
                break;  // a damaged entry: as if this archive did not hold the path
            }
        }
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ResourceArchive::ReadResource(std::string_view path,
                                                                  std::string* why) {
    if (auto data = ReadFromArchives(path)) {
        return data;
    }
    // Reached when no archive gives the bytes, including when a matching entry was refused.
    return ReadBinaryFile(install_.Resolve(path), why);
}

// Only names are compared, so an entry whose data is refused still counts as existing here.
bool ResourceArchive::Exists(std::string_view path) {
    for (Directory& dir : archives_) {
        if (dir.state == Directory::State::NotLoaded) {
            LoadDirectory(dir);
        }
        if (dir.state != Directory::State::Loaded) {
            continue;
        }
        for (const std::string& name : dir.names) {
            if (ArchivePathEquals(name, path)) {
                return true;
            }
        }
    }
    return install_.Exists(path);
}

}  // namespace gemrake
