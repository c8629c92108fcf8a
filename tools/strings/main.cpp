// uinic: string table sources (UTF-8) -> ".uini" tables (UTF-16 LE, BOM, CR LF).
//
//   uinic SOURCE.txt TABLE.uini

#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "strings/uini_writer.h"

// Takes exactly a source and a target path; a wrong count prints usage and exits with 2, and read,
// encode or write failures exit with 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: uinic SOURCE TABLE.uini\n");
        return 2;
    }
    std::optional<std::string> text = gemrake::ReadTextFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: can't be read\n", argv[1]);
        return 1;
    }
    std::vector<std::string> errors;
    std::vector<uint8_t> bytes = gemrake::strings::EncodeUini(*text, argv[1], errors);
    // All errors are printed before the check, so one run reports every bad line, and nothing is
    // written when any line failed.
    for (const std::string& e : errors) {
        std::fprintf(stderr, "%s\n", e.c_str());
    }
    if (!errors.empty()) {
        return 1;
    }
    if (!gemrake::WriteFileAtomically(
            argv[2], std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        std::fprintf(stderr, "%s: can't be written\n", argv[2]);
        return 1;
    }
    return 0;
}
