/*
 * Shared test helpers: a temporary folder that deletes itself and can write files, whole-file
 * reading, byte builders for a one-colour Targa picture and a UTF-16 string table, and a headless
 * run of the game program through the shell. RunGame sends the program's output to a file in a
 * TempDir of its own, reads it back, and lets the folder be removed on return.
 */
#include "support/test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gemrake::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gemrake-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the folder, so
    // the pattern has to live in a writable string.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(std::string_view relative, std::string_view contents) const {
    std::filesystem::path file = path_ / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    // Binary mode writes the bytes unchanged; an existing file of that name is truncated and
    // replaced.
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), std::streamsize(contents.size()));
    return file;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TgaPicture(int width, int height, uint32_t argb) {
    std::string t(18, '\0');
    t[2] = 2;  // uncompressed true colour
    // Width and height are stored low byte first in two bytes each, so a side above 65535 does not
    // fit.
    t[12] = char(width & 0xFF);
    t[13] = char(width >> 8);
    t[14] = char(height & 0xFF);
    t[15] = char(height >> 8);
    t[16] = 32;
    t[17] = 0x28;  // top-left origin, 8 alpha bits
    for (int i = 0; i < width * height; ++i) {
        // Each pixel goes out as blue, green, red, alpha, the byte order of 32-bit Targa data.
        t += char(argb & 0xFF);
        t += char((argb >> 8) & 0xFF);
        t += char((argb >> 16) & 0xFF);
        t += char(argb >> 24);
    }
    return t;
}

std::string StringTableFile(const std::vector<std::string>& lines) {
    std::string out = "\xFF\xFE";
    for (const std::string& line : lines) {
        // The lines are ASCII in these tests; every byte becomes one UTF-16 unit.
        for (char c : line + "\r\n") {
            out += c;
            out += '\0';
        }
    }
    return out;
}

namespace {

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        // Each single quote closes the quoted run, adds an escaped quote and reopens it, so it's
        // becomes 'it'\''s' and the shell passes the text back unchanged.
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

}  // namespace

int RunGame(const std::vector<std::string>& args, std::string* output,
            const std::string& environment) {
    TempDir out;
    // The environment text is not quoted, so it can hold several NAME=value assignments or nothing
    // at all.
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + environment + " " +
                          Quote(GEMRAKE_PROGRAM);
    for (const std::string& a : args) {
        command += " " + Quote(a);
    }
    command += " >" + Quote((out / "output").string()) + " 2>&1";
    // std::system gives -1 when no shell could be started; otherwise it gives a wait status that
    // the macros below take apart.
    int status = std::system(command.c_str());
    if (output) {
        *output = ReadAll(out / "output");
    }
    // A program ended by a signal has no exit status and also yields -1.
    if (status == -1 || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace gemrake::test
