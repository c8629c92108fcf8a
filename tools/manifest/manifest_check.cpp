/*
 * Reads a manifest into entries, checks each entry's path against an install folder and its
 * archives, then formats what is missing. ParseManifest and CheckManifest run in that order and
 * share only the entry list; FormatMissing works on the CheckResult alone. Helpers in the
 * anonymous namespace trim lines, fold letter case for grouping, and decide whether one path is
 * present.
 */
#include "manifest/manifest_check.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace gemrake::datacheck {

namespace {

// Strips spaces and tabs at both ends and a carriage return at the end, so a file with CRLF line
// endings parses like one with LF endings.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // The cast to unsigned char keeps bytes above 127 out of the negative range, where
        // std::tolower is undefined.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool Found(const std::string& path, ResourceArchive& archive) {
    // Splits at the last slash of either kind: "Data\gems\Gem*.dds" gives folder "Data\gems" and
    // name "Gem*.dds". A path with no slash has an empty folder.
    size_t slash = path.find_last_of("\\/");
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // A wildcard in the name needs at least one listed match in the folder; wildcards in the
    // folder part are not looked at.
    if (name.find('*') != std::string::npos || name.find('?') != std::string::npos) {
        return !archive.Install().ListFiles(folder, name).empty();
    }
    // A plain path counts as found if it is a loose file or, failing that, if it can be read from
    // the archives.
    return archive.Install().Exists(path) || archive.ReadFromArchives(path).has_value();
}

}  // namespace

std::vector<ManifestEntry> ParseManifest(std::string_view text, std::vector<std::string>& errors) {
    std::vector<ManifestEntry> entries;
    int number = 0;
    while (!text.empty()) {
        // Every line counts, blank and comment lines too, so the numbers in errors match the
        // file's own lines.
        ++number;
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // When no newline is left, the rest is the last line and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        ManifestEntry e;
        e.line = number;
        if (line[0] == '?') {
            e.optional = true;
            line = Trim(line.substr(1));
        }
        // A lone "?" or a path with an inner space is rejected. A bad line does not stop the
        // parse, so every bad line is reported.
        if (line.empty() || line.find(' ') != std::string_view::npos) {
            errors.push_back("line " + std::to_string(number) +
                             ": one path without spaces expected");
            continue;
        }
        e.path = std::string(line);
        entries.push_back(std::move(e));
    }
    return entries;
}

CheckResult CheckManifest(const std::vector<ManifestEntry>& entries, ResourceArchive& archive) {
    CheckResult r;
    for (const ManifestEntry& e : entries) {
        // Each entry lands in exactly one of found, missing or missingOptional, so together they
        // add up to entries.size(). A duplicated path is counted twice.
        if (Found(e.path, archive)) {
            ++r.found;
        } else {
            (e.optional ? r.missingOptional : r.missing).push_back(e.path);
        }
    }
    return r;
}

std::string FormatMissing(const CheckResult& result) {
    std::ostringstream out;
    auto group = [&](const std::vector<std::string>& paths, const char* heading) {
        if (paths.empty()) {
            return;
        }
        // Keyed by the lowercased folder, so "Data\Gems\" and "data\gems\" share a slot. std::map
        // keeps keys sorted, which puts the install folder's empty key first. The slot keeps the
        // first spelling it sees.
        std::map<std::string, std::pair<std::string, std::vector<std::string>>> folders;
        for (const std::string& p : paths) {
            size_t slash = p.find_last_of('\\');
            std::string folder = slash == std::string::npos ? "" : p.substr(0, slash + 1);
            auto& slot = folders[Lower(folder)];
            if (slot.first.empty()) {
                slot.first = folder.empty() ? "(install folder)" : folder;
            }
            slot.second.push_back(p.substr(slash == std::string::npos ? 0 : slash + 1));
        }
        out << heading << " (" << paths.size() << "):\n";
        for (const auto& [key, slot] : folders) {
            out << "  " << slot.first << " (" << slot.second.size() << ")\n";
            std::string line = "   ";
            for (const std::string& name : slot.second) {
                // Starts a new line before a name would push the current one past 96 characters.
                // Each line begins with three spaces, and each name adds one space before it.
                if (line.size() + name.size() > 96) {
                    out << line << "\n";
                    line = "   ";
                }
                line += " " + name;
            }
            out << line << "\n";
        }
    };
    group(result.missing, "Missing");
    group(result.missingOptional, "Missing but optional");
    return out.str();
}

}  // namespace gemrake::datacheck
