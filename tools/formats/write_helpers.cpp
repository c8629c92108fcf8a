/*
 * Creates any missing parent folders, keeping their error code aside, then passes the bytes as a
 * string view to WriteFileAtomically, whose result alone decides success and the error text.
 */
#include "formats/write_helpers.h"

#include <string_view>
#include <system_error>

#include "platform/file_system.h"

namespace gemrake::formats {

bool WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                std::string* error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!WriteFileAtomically(file, contents)) {
        if (error) {
            *error = "cannot write " + file.string();
        }
        return false;
    }
    return true;
}

}  // namespace gemrake::formats
