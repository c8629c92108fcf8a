#pragma once
// The resource check: every path the game reads by name (a manifest file) looked up in
// a generated install folder, the way the game would find it: in the resource archives
// first, then as a loose file in any letter case.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "resources/archive.h"

namespace gemrake::datacheck {

struct ManifestEntry {
    std::string path;       // backslashes, as the game names it
    bool optional = false;  // "? path": the game does without it
    int line = 0;
};

// One entry per path line; '#' starts a comment line. Problems ("line N: ...") go to
// `errors`.
std::vector<ManifestEntry> ParseManifest(std::string_view text, std::vector<std::string>& errors);

struct CheckResult {
    size_t found = 0;
    std::vector<std::string> missing;          // required paths, in manifest order
    std::vector<std::string> missingOptional;  // paths the game does without
};

// A path with '*' in its file name needs one matching loose file; any other path is
// found in the archives or on disk.
CheckResult CheckManifest(const std::vector<ManifestEntry>& entries, ResourceArchive& archive);

// The missing paths grouped by folder (folders sorted, letter case ignored), so each
// folder's owner sees their list at once.
std::string FormatMissing(const CheckResult& result);

}  // namespace gemrake::datacheck
