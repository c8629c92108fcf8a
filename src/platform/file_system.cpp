#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace gemrake {
namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitGamePath(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) {
                parts.push_back(current);
            }
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        parts.push_back(current);
    }
    return parts;
}

// The entry of `dir` named `name` in any letter case; an exact match wins.
std::optional<fs::path> FindEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    if (fs::exists(exact, ec)) {
        return exact;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (EqualsNoCase(e.path().filename().string(), name)) {
            return e.path();
        }
    }
    return std::nullopt;
}

// The rename lives in the folder's entries: until they reach the disk, a power loss can
// bring back the old file (or none). Some file systems cannot sync a folder; the file
// itself is already on disk then, so that is no failure.
void SyncFolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Non-blocking, so a pipe under a file's name cannot hang the open; the type check
// follows before anything is read.
template <typename Bytes>
std::optional<Bytes> ReadWholeFile(const fs::path& file, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<Bytes> {
        if (why) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int error = errno;
        return fail(error == ENOENT ? "it does not exist"
                                    : std::string("it cannot be opened: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return fail(folder ? "it is a folder" : "it is not a regular file");
    }
    // One read into a buffer of the file's size (pictures are megabytes), then reads to
    // the true end: a file may grow, and some report no size at all.
    Bytes data(size_t(info.st_size), 0);
    size_t done = 0;
    char more[4096];
    for (;;) {
        bool full = done == data.size();
        ssize_t n = full ? ::read(fd, more, sizeof more)
                         : ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return fail(std::string("it cannot be read: ") + std::strerror(error));
        }
        if (n == 0) {
            break;
        }
        if (full) {
            data.insert(data.end(), more, more + n);
        }
        done += size_t(n);
    }
    data.resize(done);
    ::close(fd);
    return data;
}

}  // namespace

std::optional<std::string> ReadTextFile(const fs::path& file, std::string* why) {
    return ReadWholeFile<std::string>(file, why);
}

std::optional<std::vector<uint8_t>> ReadBinaryFile(const fs::path& file, std::string* why) {
    return ReadWholeFile<std::vector<uint8_t>>(file, why);
}

namespace {

// A name beside `file` that no entry has yet, created there exclusively: the creation
// fails on anything already under the name, a link included, so the bytes written next
// can go nowhere else. The random part keeps a name planted in advance from being met.
int CreateFreshTemporary(const fs::path& file, fs::path* temp) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int error = EEXIST;
    for (int attempt = 0; attempt < 64 && error == EEXIST; ++attempt) {
        uint8_t random[8];
        if (::getentropy(random, sizeof random) != 0) {
            return -1;
        }
        std::string suffix = ".";
        for (uint8_t r : random) {
            suffix += kLetters[r % (sizeof kLetters - 1)];
        }
        *temp = file;
        *temp += suffix + ".tmp";
        int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        error = errno;
    }
    errno = error;
    return -1;
}

// The permissions the player gave the file under `file` go to the new file, when there
// is a regular file to take them from.
bool KeepPermissions(const fs::path& file, int fd) {
    struct stat old {};
    return ::lstat(file.c_str(), &old) != 0 || !S_ISREG(old.st_mode) ||
           ::fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

int CreateFileInPlaceOf(const fs::path& file, std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) {
            *why = std::move(reason);
        }
        return -1;
    };
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            // A link is replaced by the new file, never written through.
            ::unlink(file.c_str());
        } else if (!S_ISREG(info.st_mode)) {
            return fail(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
        }
    }
    // Not waiting, and no link followed, should something else have taken the name since.
    int fd = ::open(file.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(std::strerror(errno));
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("it is not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool WriteFileAtomically(const fs::path& file, std::string_view contents, std::string* why) {
    auto fail = [why](const char* step, int error) {
        if (why) {
            *why = std::string(step) + ": " + std::strerror(error);
        }
        return false;
    };
    fs::path temp;
    int fd = CreateFreshTemporary(file, &temp);
    if (fd < 0) {
        return fail("its temporary file cannot be created", errno);
    }
    int error = KeepPermissions(file, fd) ? 0 : errno;
    size_t written = 0;
    while (error == 0 && written < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        written += size_t(n);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.c_str());
        return fail("its temporary file cannot be written", error);
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return fail("it cannot be replaced", error);
    }
    SyncFolderOf(file);
    return true;
}

bool CopyFileIfAbsent(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec)) {
        return true;
    }
    std::optional<std::string> data = ReadTextFile(from);
    if (!data) {
        return false;
    }
    return WriteFileAtomically(to, *data);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || std::tolower(static_cast<unsigned char>(pattern[p])) ==
                                      std::tolower(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// A folder's entries by lower-case name (the first in listing order, as a search would
// find it), kept with the folder's modification time. Adding, removing or renaming an
// entry moves that time; a folder changed in the last seconds is listed afresh at every
// lookup, since an entry added within the clock's granularity would leave it as it was.
struct InstallFolder::Listings {
    struct Folder {
        timespec modified{};
        std::unordered_map<std::string, std::string> byLowerCase;
        std::unordered_set<std::string> names;
    };
    std::mutex lock;
    std::unordered_map<std::string, Folder> folders;

    static std::string Lower(std::string_view name) {
        std::string lower(name);
        for (char& c : lower) {
            c = char(std::tolower(static_cast<unsigned char>(c)));
        }
        return lower;
    }

    // The entry of `dir` named `name` in any letter case; an exact match wins.
    std::optional<fs::path> Find(const fs::path& dir, const std::string& name) {
        struct stat info {};
        timespec now{};
        if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            clock_gettime(CLOCK_REALTIME, &now) != 0 || now.tv_sec - info.st_mtim.tv_sec < 3) {
            return FindEntry(dir, name);
        }
        std::lock_guard<std::mutex> hold(lock);
        Folder& folder = folders[dir.string()];
        if (folder.modified.tv_sec != info.st_mtim.tv_sec ||
            folder.modified.tv_nsec != info.st_mtim.tv_nsec) {
            folder.byLowerCase.clear();
            folder.names.clear();
            std::error_code ec;
            for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
                std::string entry = e.path().filename().string();
                folder.byLowerCase.try_emplace(Lower(entry), entry);
                folder.names.insert(std::move(entry));
            }
            folder.modified = info.st_mtim;
        }
        if (folder.names.count(name) != 0) {
            return dir / name;
        }
        auto found = folder.byLowerCase.find(Lower(name));
        if (found == folder.byLowerCase.end()) {
            return std::nullopt;
        }
        return dir / found->second;
    }
};

InstallFolder::InstallFolder(fs::path root)
    : root_(std::move(root)), listings_(std::make_shared<Listings>()) {}

fs::path InstallFolder::Resolve(std::string_view gamePath) const {
    bool absolute = !gamePath.empty() && (gamePath.front() == '/');
    fs::path current = absolute ? fs::path("/") : root_;
    std::vector<std::string> parts = SplitGamePath(gamePath);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            current = current / "..";
            continue;
        }
        std::optional<fs::path> found = listings_->Find(current, part);
        if (!found) {
            for (size_t j = i; j < parts.size(); ++j) {
                current /= parts[j];
            }
            return current;
        }
        current = *found;
    }
    return current;
}

bool InstallFolder::Exists(std::string_view gamePath) const {
    std::error_code ec;
    return fs::is_regular_file(Resolve(gamePath), ec);
}

std::vector<std::string> InstallFolder::ListFiles(std::string_view gameFolder,
                                                  std::string_view pattern) const {
    std::vector<std::string> names;
    std::error_code ec;
    fs::path dir = Resolve(gameFolder);
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        std::error_code ec2;
        if (e.is_regular_file(ec2) && WildcardMatch(pattern, e.path().filename().string())) {
            names.push_back(e.path().filename().string());
        }
    }
    return names;
}

fs::path DefaultUserDataFolder() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::temp_directory_path();
    }
    return base / "Korrivale" / "Gemrake3";
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return fs::current_path(ec);
    }
    return exe.parent_path();
}

}  // namespace gemrake
