/*
 * Converts the profile file between bytes and ProfileFileContents, with every integer
 * little-endian. ParseProfileFile walks the bytes front to back with a Reader, checking each
 * length and count against what is left before taking it, and stops at the first problem with a
 * message. Each profile's fixed record goes through PlayerProfile::FromRecord, and its items are
 * read right after it. SerializeProfileFile writes the same layout in the same order through a
 * growing Writer, using PlayerProfile::ToRecord for each record. Names are cut to kMaxNameUnits on
 * the way out, so they fit both the one-byte length and the record's name slot.
 */
#include "frontend/profile_file.h"

#include <algorithm>

namespace gemrake {

namespace {

// Offsets inside the 424-byte profile record.
constexpr size_t kProgressOffset = 200;
constexpr size_t kLastPackOffset = 400;
constexpr size_t kSavedValidOffset = 404;
constexpr size_t kSavedLivesOffset = 406;
constexpr size_t kSavedScoreOffset = 408;
constexpr size_t kSavedPackOffset = 410;
constexpr size_t kSavedLevelOffset = 412;
// The item count sits inside the record, but the items themselves follow the record in the file,
// kItemSize bytes each. Bytes 420 to 423 are never written, so they stay zero.
constexpr size_t kItemCountOffset = 416;
constexpr size_t kItemSize = 8;

// The byte at `at` is the low one, so the bytes 0x34, 0x12 read as 0x1234.
uint16_t Get16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | (b[at + 1] << 8));
}
uint32_t Get32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
           (uint32_t(b[at + 3]) << 24);
}
// These are the inverses of Get16 and Get32 on a fixed buffer; the offsets their callers pass keep
// within the 424-byte record.
void Put16(std::span<uint8_t> b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::span<uint8_t> b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) {
        b[at + i] = uint8_t(v >> (8 * i));
    }
}

// Appends little-endian values to a growing vector, so no size has to be known in advance. I32
// goes through uint32_t, so -1 is written as four 0xFF bytes.
class Writer {
  public:
    void Byte(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) {
        Byte(uint8_t(v));
        Byte(uint8_t(v >> 8));
    }
    void I32(int32_t v) {
        for (int i = 0; i < 4; ++i) {
            Byte(uint8_t(uint32_t(v) >> (8 * i)));
        }
    }
    void Raw(std::span<const uint8_t> raw) { bytes.insert(bytes.end(), raw.begin(), raw.end()); }
    std::vector<uint8_t> bytes;
};

// Reads forward through the file; every read first checks that the bytes are there.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> file) : file_(file) {}
    // Compares n with what is left, rather than at_ + n with the size, so a huge n cannot wrap
    // around and pass.
    bool Has(size_t n) const { return n <= file_.size() - at_; }
    size_t Left() const { return file_.size() - at_; }
    // Reads one byte as signed, so bytes 0x80 to 0xFF come back negative; both callers reject
    // negative lengths and counts.
    int8_t SignedByte() { return int8_t(file_[at_++]); }
    int32_t I32() {
        int32_t v = int32_t(Get32(file_, at_));
        at_ += 4;
        return v;
    }
    // Expects Has(n) to have been checked first: subspan and the position move by n without a
    // check of their own.
    std::span<const uint8_t> Take(size_t n) {
        std::span<const uint8_t> part = file_.subspan(at_, n);
        at_ += n;
        return part;
    }

  private:
    std::span<const uint8_t> file_;
    size_t at_ = 0;
};

// Keeps the first kMaxNameUnits units; a shorter name is returned whole.
std::u16string CutName(const std::u16string& name) {
    return name.substr(0, size_t(kMaxNameUnits));
}

}  // namespace

// Starts from an all-zero record, so the unit after the name is its terminator and every unwritten
// field is zero. A 99-unit name fills bytes 0 to 197 and leaves 198 and 199 as the terminator.
std::array<uint8_t, PlayerProfile::kRecordSize> PlayerProfile::ToRecord() const {
    std::array<uint8_t, kRecordSize> r{};
    std::u16string units = CutName(name);
    for (size_t i = 0; i < units.size(); ++i) {
        Put16(r, i * 2, uint16_t(units[i]));
    }
    for (size_t p = 0; p < progress.size(); ++p) {
        Put16(r, kProgressOffset + p * 2, progress[p]);
    }
    Put16(r, kLastPackOffset, lastPack);
    Put16(r, kSavedValidOffset, savedValid);
    Put16(r, kSavedLivesOffset, savedLives);
    Put16(r, kSavedScoreOffset, savedScore);
    Put16(r, kSavedPackOffset, savedPack);
    Put16(r, kSavedLevelOffset, savedLevel);
    // The count written is the vector's size, and SerializeProfileFile writes exactly that many
    // items after the record, which is what ParseProfileFile reads back.
    Put32(r, kItemCountOffset, uint32_t(savedItems.size()));
    return r;
}

PlayerProfile PlayerProfile::FromRecord(const std::array<uint8_t, kRecordSize>& record,
                                        int32_t* itemCount) {
    PlayerProfile p;
    // The name ends at its terminator; a record without one keeps the units a name can
    // have, so the profile never holds a name its record could not store.
    for (int i = 0; i < kMaxNameUnits; ++i) {
        char16_t unit = char16_t(Get16(record, size_t(i) * 2));
        if (unit == 0) {
            break;
        }
        p.name.push_back(unit);
    }
    for (size_t k = 0; k < p.progress.size(); ++k) {
        p.progress[k] = Get16(record, kProgressOffset + k * 2);
    }
    p.lastPack = Get16(record, kLastPackOffset);
    p.savedValid = Get16(record, kSavedValidOffset);
    p.savedLives = Get16(record, kSavedLivesOffset);
    p.savedScore = Get16(record, kSavedScoreOffset);
    p.savedPack = Get16(record, kSavedPackOffset);
    p.savedLevel = Get16(record, kSavedLevelOffset);
    // itemCount may be null when a caller needs only the record's fields.
    if (itemCount) {
        *itemCount = int32_t(Get32(record, kItemCountOffset));
    }
    return p;
}

ProfileFileParse ParseProfileFile(std::span<const uint8_t> file) {
    ProfileFileParse out;
    ProfileFileContents& c = out.contents;
    // Stores the message and returns a copy of `out`, so each failure is a single return. Contents
    // read so far come along with it but are not to be used.
    auto fail = [&out](std::string problem) {
        out.problem = std::move(problem);
        return out;
    };
    // The header is read below without per-field checks because its 20 bytes are now known to be
    // there: 4 for the magic, 8 skipped, and 4 for each volume.
    if (file.size() < kProfileFileHeaderSize) {
        return fail("shorter than its header");
    }
    Reader in(file);
    if (uint32_t(in.I32()) != kProfileFileMagic) {
        return fail("not a profile file (wrong magic)");
    }
    in.Take(8);  // 16, 10, 0, 1, 1: written, never read
    c.musicVolume = in.I32();
    c.effectsVolume = in.I32();

    for (HighScoreEntry& entry : c.highScores) {
        if (!in.Has(1)) {
            return fail("the high scores are cut off");
        }
        int length = in.SignedByte();
        // Rejects negative lengths (bytes 0x80 and up) and lengths over 99 before any units are
        // taken.
        if (length < 0 || length > kMaxNameUnits) {
            return fail("a high-score name of " + std::to_string(length) + " units");
        }
        // Covers the units and the score together: a 3-unit name needs 3 * 2 + 4 = 10 more bytes.
        if (!in.Has(size_t(length) * 2 + 4)) {
            return fail("the high scores are cut off");
        }
        std::span<const uint8_t> units = in.Take(size_t(length) * 2);
        entry.name.clear();
        for (int i = 0; i < length; ++i) {
            entry.name.push_back(char16_t(Get16(units, size_t(i) * 2)));
        }
        entry.score = in.I32();
    }

    if (!in.Has(1)) {
        return fail("the profile count is missing");
    }
    // Any count from 0 to 127 passes here; whether the records are really there is checked one
    // profile at a time below.
    int count = in.SignedByte();
    if (count < 0) {
        return fail("a profile count of " + std::to_string(count));
    }
    for (int n = 0; n < count; ++n) {
        if (!in.Has(PlayerProfile::kRecordSize)) {
            return fail("more profiles counted than the file holds");
        }
        std::array<uint8_t, PlayerProfile::kRecordSize> record;
        std::span<const uint8_t> bytes = in.Take(PlayerProfile::kRecordSize);
        std::copy(bytes.begin(), bytes.end(), record.begin());
        int32_t itemCount = 0;
        PlayerProfile profile = PlayerProfile::FromRecord(record, &itemCount);
        // Compared by division so itemCount * 8 cannot overflow: with 20 bytes left, at most 20 /
        // 8 = 2 items pass.
        if (itemCount < 0 || size_t(itemCount) > in.Left() / kItemSize) {
            return fail("profile " + std::to_string(n + 1) + " counts " +
                        std::to_string(itemCount) + " saved items");
        }
        std::span<const uint8_t> items = in.Take(size_t(itemCount) * kItemSize);
        profile.savedItems.resize(size_t(itemCount));
        for (size_t i = 0; i < profile.savedItems.size(); ++i) {
            SavedItem& item = profile.savedItems[i];
            item.code = int32_t(Get32(items, i * kItemSize));
            item.column = int16_t(Get16(items, i * kItemSize + 4));
            item.row = int16_t(Get16(items, i * kItemSize + 6));
        }
        c.profiles.push_back(std::move(profile));
    }

    // Five bytes: the i32 current index and the trailing byte, which must be present but is not
    // read.
    if (!in.Has(5)) {
        return fail("the current profile index is missing");
    }
    c.current = in.I32();
    // An empty list has no current profile to name; its index is never used.
    if (count > 0 && (c.current < 0 || c.current >= count)) {
        return fail("the current profile index " + std::to_string(c.current) + " names no profile");
    }
    return out;
}

std::vector<uint8_t> SerializeProfileFile(const ProfileFileContents& c) {
    Writer out;
    // Writes the same 20-byte header that ParseProfileFile checks and skips; its fixed fields are
    // constants.
    out.I32(int32_t(kProfileFileMagic));
    out.I32(16);
    out.Byte(10);
    out.Byte(0);
    out.Byte(1);
    out.Byte(1);
    out.I32(c.musicVolume);
    out.I32(c.effectsVolume);
    for (const HighScoreEntry& entry : c.highScores) {
        std::u16string name = CutName(entry.name);
        out.Byte(uint8_t(name.size()));
        for (char16_t unit : name) {
            out.U16(uint16_t(unit));
        }
        out.I32(entry.score);
    }
    // Profiles past kMaxProfiles are dropped so the count fits its byte. ProfileStore::Save
    // returns before serializing when it has more than that.
    size_t count = std::min(c.profiles.size(), size_t(ProfileStore::kMaxProfiles));
    out.Byte(uint8_t(count));
    for (size_t n = 0; n < count; ++n) {
        const PlayerProfile& p = c.profiles[n];
        out.Raw(p.ToRecord());
        for (const SavedItem& item : p.savedItems) {
            out.I32(item.code);
            out.U16(uint16_t(item.column));
            out.U16(uint16_t(item.row));
        }
    }
    // The index is written as given; ProfileStore::Save clamps it to a stored profile before
    // calling.
    out.I32(c.current);
    out.Byte(1);
    return out.bytes;
}

}  // namespace gemrake
