/*
 * Checks the manifest checker: ParseManifest reads one path per line, skipping comment and blank
 * lines, marking an entry optional when it starts with '?', and reporting bad lines by number.
 * CheckManifest then looks each entry up in a ResourceArchive built over a temporary install
 * folder. FormatMissing groups what was not found by folder, required entries first, then optional
 * ones.
 */
#include "manifest/manifest_check.h"

#include <gtest/gtest.h>

#include "formats/arf_writer.h"
#include "support/test_support.h"

namespace gemrake::datacheck {
namespace {

TEST(ManifestCheckTest, FindsLooseFilesInAnyCaseArchiveEntriesAndPatterns) {
    test::TempDir dir;
    dir.Write("Data/game/hero/run.dds", "x");
    dir.Write("Data/config/Hero.ini", "x");
    dir.Write("packs/standard/1_forest.gkp", "x");
    // cursor.dds exists only inside the archive, so its manifest entry can be found only through
    // the archive.
    ASSERT_TRUE(
        formats::WriteArf(dir / "Data/data.arf", {{"menu/cursor.dds", {1, 2, 3}, 7}}, 0x1234));

    std::vector<std::string> errors;
    std::vector<ManifestEntry> entries = ParseManifest(
        "# comment\n"
        "data\\game\\hero\\run.dds\n"
        "  Data\\Config\\HERO.INI  \r\n"
        "Data\\Menu\\Cursor.dds\n"
        "packs\\standard\\*.gkp\n"
        "\n"
        "data\\game\\hero\\fall.dds\n"
        "Data\\Game\\Hero\\exit.dds\n"
        "data\\sounds\\game\\esc.ogg\n"
        "? data\\menu\\surfaces\\helppage1.dds\n"
        "Data\\Highscore.html\n",
        errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    // Eleven lines minus the comment and the blank one leave nine entries.
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_TRUE(entries[7].optional);
    // Line numbers count from 1 and include the skipped lines.
    EXPECT_EQ(entries[7].line, 10);

    ResourceArchive archive{InstallFolder(dir.Path()), nullptr};
    CheckResult r = CheckManifest(entries, archive);
    // run.dds, HERO.INI despite its letter case and the spaces and carriage return around it, the
    // archived cursor, and the *.gkp pattern.
    EXPECT_EQ(r.found, 4u);
    // Missing paths keep the manifest's own spelling and order.
    EXPECT_EQ(r.missing,
              (std::vector<std::string>{"data\\game\\hero\\fall.dds", "Data\\Game\\Hero\\exit.dds",
                                        "data\\sounds\\game\\esc.ogg", "Data\\Highscore.html"}));
    EXPECT_EQ(r.missingOptional, (std::vector<std::string>{"data\\menu\\surfaces\\helppage1.dds"}));

    // One group per folder whatever the letter case, folders in order.
    EXPECT_EQ(FormatMissing(r),
              "Missing (4):\n"
              "  Data\\ (1)\n"
              "    Highscore.html\n"
              "  data\\game\\hero\\ (2)\n"
              "    fall.dds exit.dds\n"
              "  data\\sounds\\game\\ (1)\n"
              "    esc.ogg\n"
              "Missing but optional (1):\n"
              "  data\\menu\\surfaces\\ (1)\n"
              "    helppage1.dds\n");
}

TEST(ManifestCheckTest, PatternWithoutMatchIsMissingAndBadLinesAreReported) {
    test::TempDir dir;
    std::vector<std::string> errors;
    std::vector<ManifestEntry> entries =
        ParseManifest("packs\\standard\\*.gkp\ntwo paths\n?\n", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"line 2: one path without spaces expected",
                                                "line 3: one path without spaces expected"}));
    ResourceArchive archive{InstallFolder(dir.Path()), nullptr};
    // The two bad lines yield no entries, so only the unmatched pattern is left to report.
    EXPECT_EQ(CheckManifest(entries, archive).missing.size(), 1u);
}

}  // namespace
}  // namespace gemrake::datacheck
