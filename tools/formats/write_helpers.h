#pragma once
// Little-endian byte output shared by the format writers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gemrake::formats {

class ByteWriter {
  public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) {
        U8(uint8_t(v));
        U8(uint8_t(v >> 8));
    }
    void U32(uint32_t v) {
        U16(uint16_t(v));
        U16(uint16_t(v >> 16));
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    size_t Size() const { return bytes_.size(); }
    std::vector<uint8_t>& Data() { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

// Writes through a temporary file and a rename; creates missing parent folders.
bool WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                std::string* error);

}  // namespace gemrake::formats
