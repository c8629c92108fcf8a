#pragma once
// Web pages opened with the desktop's handler for addresses (the program's only way out
// to the web: it fetches nothing itself).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gemrake {

// The longest address opened; a longer one is refused whole, never cut to an address
// that leads somewhere else.
inline constexpr size_t kWebAddressLimit = 255;

// The address as one to open, when it is an http or https address (the scheme in any
// letter case) that names a host, without spaces or control characters, of at most
// kWebAddressLimit characters; surrounding spaces are dropped. Anything else (another
// scheme, no host as in "http:///etc/passwd", a file, a command) gives none: an address
// read from a settings file must not make the desktop run or open something else.
std::optional<std::string> WebPageAddress(std::string_view text);

// The "file://" address of an absolute path, with every byte other than letters, digits,
// "-._~/" percent-encoded.
std::string FileUrl(const std::filesystem::path& absolute);

// Asks the desktop to open the address. False, with the reason, when it cannot: no
// handler is installed (on Linux, "xdg-open" is not on the PATH) or the request failed.
// Whether a browser then shows the page is beyond the program's knowledge.
bool OpenWebPage(const std::string& address, std::string* error);

}  // namespace gemrake
