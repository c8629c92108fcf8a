#pragma once
// Helpers shared by the test programs.

#include <filesystem>
#include <string>
#include <string_view>

namespace gemrake::test {

// A fresh empty folder, removed with everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }
    // Writes a file (creating its folders) and returns its path.
    std::filesystem::path Write(std::string_view relative, std::string_view contents) const;

private:
    std::filesystem::path path_;
};

std::string ReadAll(const std::filesystem::path& file);

}  // namespace gemrake::test
