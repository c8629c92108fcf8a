#include "platform/web_page.h"

#include <SDL.h>

#include <cstdlib>

namespace gemrake {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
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
    // With no PATH set, no handler can be found.
    const char* path = std::getenv("PATH");
    if (!path) {
        return false;
    }
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // Empty entries, as from "::" or a trailing colon, are skipped rather than read as the
        // current folder.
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

namespace {

bool IsHostNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// The authority of an address (between "//" and the path) names a host: a name of
// letters, digits, '-' and '.', or an address in brackets, optionally after "user@" and
// before ":port".
bool NamesAHost(std::string_view authority) {
    // The last '@' ends the user part, so "a@b@host" leaves "host".
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    if (!host.empty() && host.front() == '[') {
        size_t close = host.find(']');
        // close == 1 is the empty "[]".
        if (close == std::string_view::npos || close == 1) {
            return false;
        }
        for (char c : host.substr(1, close - 1)) {
            bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!hex && c != ':' && c != '.') {
                return false;
            }
        }
        // For "[::1]:80" the port is ":80"; any text after ']' that is not a port fails below.
        port = host.substr(close + 1);
        host = host.substr(0, close + 1);
    } else {
        // "example.org:8080" splits into host "example.org" and port ":8080".
        size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty() || host.front() == '.' || host.front() == '-') {
            return false;
        }
        for (char c : host) {
            if (!IsHostNameByte(c)) {
                return false;
            }
        }
    }
    if (!port.empty()) {
        // A port is ':' followed by 1 to 5 digits, so "host:" alone fails.
        if (port.front() != ':' || port.size() < 2 || port.size() > 6) {
            return false;
        }
        for (char c : port.substr(1)) {
            if (c < '0' || c > '9') {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> WebPageAddress(std::string_view text) {
    // Leading and trailing spaces and tabs are trimmed before any check.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // The length limit applies to the trimmed text.
    if (text.size() > kWebAddressLimit) {
        return std::nullopt;
    }
    size_t scheme = 0;
    if (StartsWithNoCase(text, "https://")) {
        scheme = 8;
    } else if (StartsWithNoCase(text, "http://")) {
        scheme = 7;
    } else {
        return std::nullopt;
    }
    // Spaces, control bytes and DEL are rejected anywhere, including the path.
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return std::nullopt;
        }
    }
    std::string_view rest = text.substr(scheme);
    if (!NamesAHost(rest.substr(0, rest.find_first_of("/?#")))) {
        return std::nullopt;
    }
    // Returns the trimmed text, scheme in the case typed.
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

// error may be null, in which case no reason is stored.
bool OpenWebPage(const std::string& address, std::string* error) {
    if (!HandlerInstalled()) {
        if (error) {
            *error = "no program to open web pages is installed (xdg-open)";
        }
        return false;
    }
    // SDL_OpenURL returns 0 on success and leaves its reason in SDL_GetError otherwise.
    if (SDL_OpenURL(address.c_str()) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return false;
    }
    return true;
}

}  // namespace gemrake
