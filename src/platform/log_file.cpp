/*
 * A C stream is opened over a file descriptor. Each message is formatted into a fixed buffer and
 * written under a mutex. Write does nothing until Open succeeds, and Close writes the Finished
 * line before releasing the stream.
 */
#include "platform/log_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>

#include "platform/file_system.h"

namespace gemrake {

std::string LogTimeStamp() {
    char buffer[21] = {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(buffer, sizeof buffer, "%X, %d/%m/%Y", &local);
    return buffer;
}

LogFile::~LogFile() {
    if (file_) {
        std::fclose(file_);
    }
}

bool LogFile::Open(const std::filesystem::path& file, std::string* why) {
    int fd = CreateFileInPlaceOf(file, why);
    if (fd < 0) {
        return false;
    }
    // If fdopen fails, the descriptor is closed here, because no stream owns it yet.
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        if (why) {
            *why = std::strerror(errno);
        }
        ::close(fd);
        return false;
    }
    Write("Started: %s\n\n", LogTimeStamp().c_str());
    return true;
}

void LogFile::Write(const char* format, ...) {
    if (!file_) {
        return;
    }
    char buffer[kMessageCapacity] = {};
    va_list args;
    va_start(args, format);
    va_list again;
    // The copy is needed because the first vsnprintf consumes args, and a cut message is formatted
    // a second time in full.
    va_copy(again, args);
    int full = std::vsnprintf(buffer, sizeof buffer, format, args);  // cuts at capacity - 1
    va_end(args);
    size_t length = std::strlen(buffer);
    if (full >= int(sizeof buffer)) {
        // Cut, but keep the message's own line break, or the next line would be glued on.
        std::string whole(size_t(full) + 1, '\0');
        std::vsnprintf(whole.data(), whole.size(), format, again);
        // For example, a 1500-byte message ending in a line break keeps 1023 bytes, and byte 1022
        // becomes that line break.
        if (whole[size_t(full) - 1] == '\n') {
            buffer[length - 1] = '\n';
        }
    }
    va_end(again);
    WriteRaw(buffer, length);
}

void LogFile::WriteRaw(const char* text, size_t length) {
    // The lock keeps one message's write and flush together, so messages from different threads do
    // not interleave.
    std::lock_guard<std::mutex> guard(lock_);
    std::fwrite(text, 1, length, file_);
    std::fflush(file_);
}

void LogFile::Close() {
    if (!file_) {
        return;
    }
    Write("\nFinished: %s\n", LogTimeStamp().c_str());
    std::fclose(file_);
    // The pointer is cleared so that later Write calls and the destructor do nothing.
    file_ = nullptr;
}

}  // namespace gemrake
