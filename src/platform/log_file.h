#pragma once
// The program's plain text log. Every message is written and flushed at once, so the
// file is complete up to the last message even if the program dies.

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace gemrake {

class LogFile {
  public:
    // Longest message kept, in bytes; longer messages are cut, never overrun.
    static constexpr size_t kMessageCapacity = 1024;

    LogFile() = default;
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates (or replaces) the file and writes the "Started" line. Returns false when
    // the file cannot be created (`why`, when given, then says why); writing and closing
    // then do nothing.
    bool Open(const std::filesystem::path& file, std::string* why = nullptr);

    // printf-style message; messages carry their own line breaks.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Writes the "Finished" line and closes the file.
    void Close();

    bool IsOpen() const { return file_ != nullptr; }

  private:
    void WriteRaw(const char* text, size_t length);

    std::FILE* file_ = nullptr;
    std::mutex lock_;
};

// Local time as the log prints it: "%X, %d/%m/%Y".
std::string LogTimeStamp();

}  // namespace gemrake
