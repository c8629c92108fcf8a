#include "platform/web_page.h"

#include <SDL.h>

#include <cstdlib>

namespace gemrake {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

#ifdef __linux__
// SDL hands the address to "xdg-open" in a detached process and cannot tell whether it
// exists, so its absence is found out here.
bool HandlerInstalled() {
    const char* path = std::getenv("PATH");
    if (!path) {
        return false;
    }
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) {
            continue;
        }
        std::error_code ec;
        std::filesystem::path candidate = std::filesystem::path(dir) / "xdg-open";
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return true;
        }
    }
    return false;
}
#else
bool HandlerInstalled() {
    return true;
}
#endif

}  // namespace

std::optional<std::string> WebPageAddress(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    size_t scheme = 0;
    if (StartsWithNoCase(text, "https://")) {
        scheme = 8;
    } else if (StartsWithNoCase(text, "http://")) {
        scheme = 7;
    } else {
        return std::nullopt;
    }
    if (text.size() == scheme) {
        return std::nullopt;
    }
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return std::nullopt;
        }
    }
    return std::string(text);
}

std::string FileUrl(const std::filesystem::path& absolute) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (char c : absolute.generic_string()) {
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                     (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                     c == '/';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

bool OpenWebPage(const std::string& address, std::string* error) {
    if (!HandlerInstalled()) {
        if (error) {
            *error = "no program to open web pages is installed (xdg-open)";
        }
        return false;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    return true;
}

}  // namespace gemrake
