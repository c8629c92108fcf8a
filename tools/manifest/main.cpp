// datacheck: lists the resources of the manifest that a generated install folder lacks.
//
//   datacheck MANIFEST INSTALL_FOLDER [--strict]
//
// Without --strict it always succeeds (the list is a report for the people making the
// data); with --strict a missing required resource fails.

#include <cstdio>
#include <string>

#include "manifest/manifest_check.h"
#include "platform/file_system.h"

using namespace gemrake;

int main(int argc, char** argv) {
    bool strict = argc == 4 && std::string(argv[3]) == "--strict";
    if (argc != 3 && !strict) {
        std::fprintf(stderr, "usage: datacheck MANIFEST INSTALL_FOLDER [--strict]\n");
        return 2;
    }
    std::optional<std::string> text = ReadTextFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: can't be read\n", argv[1]);
        return 2;
    }
    std::vector<std::string> errors;
    std::vector<datacheck::ManifestEntry> entries = datacheck::ParseManifest(*text, errors);
    for (const std::string& e : errors) {
        std::fprintf(stderr, "%s:%s\n", argv[1], e.c_str());
    }
    if (!errors.empty()) {
        return 2;
    }
    ResourceArchive archive{InstallFolder(argv[2]), nullptr};
    datacheck::CheckResult result = datacheck::CheckManifest(entries, archive);
    std::printf("Resources: %zu of %zu found in %s\n", result.found, entries.size(), argv[2]);
    std::fputs(datacheck::FormatMissing(result).c_str(), stdout);
    if (result.missing.empty()) {
        std::printf("Every required resource is there.\n");
        return 0;
    }
    return strict ? 1 : 0;
}
