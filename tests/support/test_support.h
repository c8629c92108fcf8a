#pragma once
// Helpers shared by the test programs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gemrake::test {

// A fresh empty folder, removed with everything in it when the object goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const {
        return path_ / std::string(name);
    }
    // Writes a file (creating its folders) and returns its path.
    std::filesystem::path Write(std::string_view relative, std::string_view contents) const;

  private:
    std::filesystem::path path_;
};

std::string ReadAll(const std::filesystem::path& file);

// The bytes of an uncompressed 32-bit Targa picture of one colour (0xAARRGGBB); the
// game's picture reader takes it under any file name.
std::string TgaPicture(int width, int height, uint32_t argb = 0xFFFFFFFFu);

// The bytes of a ".uini" string table (UTF-16 LE with its byte-order mark, CR LF line
// ends) holding the lines given in UTF-8.
std::string StringTableFile(const std::vector<std::string>& lines);

// Runs the game program headless (offscreen video, dummy audio) with the given
// arguments; returns its exit status, or -1 when it did not exit normally. Its output
// goes to `output` when given.
int RunGame(const std::vector<std::string>& args, std::string* output = nullptr,
            const std::string& environment = "");

}  // namespace gemrake::test
