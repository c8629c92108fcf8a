/*
 * Builds an ".arf" archive in memory and writes it out. EncodeArf first totals the name block to
 * learn where the entry table starts, then emits the header, the names, one 16-byte table record
 * per entry with running data offsets, and finally the data. WriteArf turns an encoding failure
 * into false and otherwise hands the bytes to WriteBytes.
 */
#include "formats/arf_writer.h"

#include "formats/write_helpers.h"

namespace gemrake::formats {

std::vector<uint8_t> EncodeArf(const std::vector<ArfEntry>& entries, uint32_t nameKey,
                               std::string* error) {
    size_t namesSize = 0;
    for (const ArfEntry& e : entries) {
        if (e.name.size() > 255) {
            if (error) {
                *error = "entry name longer than 255 bytes: " + e.name;
            }
            return {};
        }
        // Each name costs one length byte plus its bytes; names "a.dds" and "b" give 6 + 2 = 8, so
        // the table starts at 24.
        namesSize += 1 + e.name.size();
    }
    uint32_t tableOffset = uint32_t(16 + namesSize);
    ByteWriter out;
    out.U32(0x00005241);  // "AR" and two zero bytes
    out.U32(uint32_t(entries.size()));
    out.U32(nameKey);
    out.U32(tableOffset);
    for (const ArfEntry& e : entries) {
        out.U8(uint8_t(e.name.size()));
        // Only whole 4-byte groups are XORed, byte i with key byte i % 4, low byte first; in a
        // 7-byte name bytes 0-3 are XORed and 4-6 stay plain.
        size_t full = e.name.size() / 4 * 4;
        for (size_t i = 0; i < e.name.size(); ++i) {
            uint8_t c = uint8_t(e.name[i]);
            if (i < full) {
                c ^= uint8_t(nameKey >> (8 * (i % 4)));
            }
            out.U8(c);
        }
    }
    // Data starts right after the table; each record is a zero word, offset, size, the key byte
    // and three zero bytes.
    uint32_t dataOffset = tableOffset + uint32_t(16 * entries.size());
    for (const ArfEntry& e : entries) {
        out.U32(0);
        out.U32(dataOffset);
        out.U32(uint32_t(e.data.size()));
        out.U8(e.dataKey);
        out.U8(0);
        out.U16(0);
        dataOffset += uint32_t(e.data.size());
    }
    for (const ArfEntry& e : entries) {
        for (size_t i = 0; i < e.data.size(); ++i) {
            out.U8(i < 20 ? uint8_t(e.data[i] ^ e.dataKey) : e.data[i]);
        }
    }
    return out.Take();
}

bool WriteArf(const std::filesystem::path& file, const std::vector<ArfEntry>& entries,
              uint32_t nameKey, std::string* error) {
    std::string reason;
    std::vector<uint8_t> bytes = EncodeArf(entries, nameKey, &reason);
    // A non-empty reason is the only failure signal, since zero entries still encode to a 16-byte
    // header.
    if (!reason.empty()) {
        if (error) {
            *error = reason;
        }
        return false;
    }
    return WriteBytes(file, bytes, error);
}

}  // namespace gemrake::formats
