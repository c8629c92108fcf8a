// The resource archives: lookup order, the name and data transforms, the path
// comparison, and damaged archives (refused once, never read past).

#include "resources/archive.h"

#include <gtest/gtest.h>

#include "formats/arf_writer.h"
#include "support/test_support.h"

namespace gemrake {
namespace {

using formats::ArfEntry;
using formats::EncodeArf;

// Copies a string's characters into a byte vector, for building and comparing entry data.
std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Writes v little-endian at byte offset at; at() throws if the four bytes run past the vector.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.at(at + size_t(i)) = uint8_t(v >> (8 * i));
    }
}

class ArchiveTest : public ::testing::Test {
  protected:
    // Places an archive in the install folder's Data directory.
    void WriteArchive(std::string_view name, const std::vector<uint8_t>& bytes) {
        dir_.Write(std::string("Data/") + std::string(name),
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Closes the log first so that all its writes are in the file before it is read.
    std::string LogText() {
        log_.Close();
        return test::ReadAll(dir_ / "game.log");
    }
    // Resumes the search one byte past each hit, so overlapping occurrences are counted too.
    static int Count(const std::string& text, std::string_view what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    }

    test::TempDir dir_;
    LogFile log_;
    // Opens a fresh log in the temporary folder before each test.
    void SetUp() override { log_.Open(dir_ / "game.log"); }
};

TEST(ArchivePathEquals, PrefixAndSeparatorRules) {
    struct Case {
        const char* stored;
        const char* requested;
        bool equal;
    };
    // Read from the table: a leading data prefix spelled "data" or "Data" is ignored on either
    // side, while "DATA" and "dAta" are kept; the rest compares without regard to case; a
    // separator in the stored name matches any requested character, but not the other way round;
    // and an empty name equals a bare "data\".
    const Case cases[] = {
        {"menu\\cursor.dds", "data\\menu\\cursor.dds",
         true},  // prefix removed from the request only
        {"data\\menu\\cursor.dds", "menu\\cursor.dds", true},
        {"Data/menu/cursor.dds", "data\\MENU\\Cursor.DDS", true},
        {"game/hero/run.dds", "data\\game\\hero\\run.dds", true},
        {"menu\\cursor.dds", "DATA\\menu\\cursor.dds", false},  // "DATA\" keeps its prefix
        {"DATA\\menu\\cursor.dds", "DATA\\menu\\cursor.dds", true},
        {"DATA/menu/cursor.dds", "DATA\\menu\\cursor.dds", true},
        {"dAta\\x", "x", false},
        {"menu\\cursor.dds", "menu\\cursor.dd", false},
        {"menu\\cursor.dds", "menuXcursor.dds", true},  // a stored separator matches any character
        {"menuXcursor.dds", "menu\\cursor.dds", false},
        {"", "data\\", true},
        {"data\\", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArchivePathEquals(c.stored, c.requested), c.equal)
            << c.stored << " vs " << c.requested;
    }
}

TEST_F(ArchiveTest, DecodesNamesAndDataOfEveryLength) {
    // Names of every length modulo 4 and entries shorter and longer than the 20 XORed bytes.
    std::vector<ArfEntry> entries = {
        {"abcdef", Bytes("short"), 0x21},
        {"menu\\a.dds", Bytes(""), 0x99},
        {"menu\\ab.dds", std::vector<uint8_t>(19, 7), 0xFF},
        {"menu\\abc.dds", std::vector<uint8_t>(20, 8), 0x01},
        {"menu\\abcd.dds", std::vector<uint8_t>(21, 9), 0x80},
    };
    WriteArchive("data.arf", EncodeArf(entries, 0xDEADBEEFu));
    ResourceArchive archive(InstallFolder(dir_.Path()), &log_);
    for (const ArfEntry& e : entries) {
        auto got = archive.ReadFromArchives(e.name);
        ASSERT_TRUE(got) << e.name;
        EXPECT_EQ(*got, e.data) << e.name;
    }
    // "abcde" is a prefix of a stored name but not a match: the names must agree in full.
    EXPECT_FALSE(archive.ReadFromArchives("abcde"));
    EXPECT_FALSE(archive.ReadFromArchives("menu\\none.dds"));
}

TEST_F(ArchiveTest, LookupOrderDataThenCustomThenLooseFile) {
    // Stored names use either separator, while the requests use backslashes and mixed case.
    WriteArchive("data.arf", EncodeArf({{"menu\\both.dds", Bytes("from data"), 3}}, 1));
    WriteArchive("customdata.arf", EncodeArf({{"menu/both.dds", Bytes("from custom"), 4},
                                              {"menu/custom.dds", Bytes("custom only"), 5}},
                                             2));
    dir_.Write("Data/Menu/both.dds", "loose");
    dir_.Write("Data/Menu/loose.dds", "loose only");
    ResourceArchive archive(InstallFolder(dir_.Path()), &log_);
    // data.arf wins over both customdata.arf and the loose file.
    EXPECT_EQ(*archive.ReadResource("data\\menu\\both.dds"), Bytes("from data"));
    EXPECT_EQ(*archive.ReadResource("Data\\Menu\\custom.dds"), Bytes("custom only"));
    // Loose files are reached only through ReadResource; ReadFromArchives looks at the archives
    // alone.
    EXPECT_FALSE(archive.ReadFromArchives("data\\menu\\loose.dds"));
    EXPECT_EQ(*archive.ReadResource("data\\menu\\loose.dds"), Bytes("loose only"));
    EXPECT_FALSE(archive.ReadResource("data\\menu\\missing.dds"));
}

// A failed open is not remembered: the archive written after the first lookup is found on the next
// one.
TEST_F(ArchiveTest, MissingArchiveIsLookedForAgain) {
    ResourceArchive archive(InstallFolder(dir_.Path()), &log_);
    EXPECT_FALSE(archive.ReadFromArchives("a.dds"));
    WriteArchive("data.arf", EncodeArf({{"a.dds", Bytes("late"), 0}}, 0));
    EXPECT_EQ(*archive.ReadFromArchives("a.dds"), Bytes("late"));
}

TEST_F(ArchiveTest, EntriesBeyondTheTableAreNotUsed) {
    std::vector<ArfEntry> many;
    // 101 entries, f0 to f100; the 100-entry limit keeps f0..f99, drops f100 and logs the excess
    // once.
    for (int i = 0; i < 101; ++i) {
        many.push_back({"f" + std::to_string(i), Bytes(std::to_string(i)), uint8_t(i)});
    }
    WriteArchive("customdata.arf", EncodeArf(many, 0x12345678));
    ResourceArchive archive(InstallFolder(dir_.Path()), &log_);
    EXPECT_EQ(*archive.ReadFromArchives("f99"), Bytes("99"));
    EXPECT_FALSE(archive.ReadFromArchives("f100"));
    EXPECT_EQ(Count(LogText(), "holds 101 entries; only the first 100 are used"), 1);
}

TEST_F(ArchiveTest, DamagedArchivesAreRefusedOnceWithAReason) {
    const std::vector<uint8_t> good = EncodeArf({{"x.dds", Bytes("archived"), 9}}, 0x01020304);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // Each case breaks one field of a good archive, as its name says: byte 0 the magic, offset 4
    // the count, offset 12 the entry table offset, byte 16 the first name's length.
    std::vector<Case> cases;
    {
        auto b = good;
        b[0] = 'X';
        cases.push_back({"magic", b, "wrong magic"});
    }
    cases.push_back({"short header", std::vector<uint8_t>(good.begin(), good.begin() + 10),
                     "header is truncated"});
    {
        auto b = good;
        Put32(b, 12, 0xFFFFFFF0u);
        cases.push_back({"table offset", b, "entry table lies outside"});
    }
    {
        auto b = good;
        Put32(b, 4, 0xFFFFFFFFu);  // a count far above the names present
        cases.push_back({"count", b, "outside the file"});
    }
    {
        auto b = good;
        b[16] = 200;  // the first name claims more bytes than the file has
        // Puts the table offset inside the file, so the refusal comes from the name list instead.
        Put32(b, 12, 0);
        cases.push_back({"name length", b, "name list runs past the end"});
    }
    // Each case gets its own folder and log, so the refusals are counted for one archive at a
    // time.
    for (const Case& c : cases) {
        test::TempDir dir;
        dir.Write("Data/data.arf",
                  std::string_view(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
        dir.Write("data/x.dds", "loose");
        LogFile log;
        log.Open(dir / "game.log");
        {
            // Both reads fall back to the loose file, and the log must show a single refusal for
            // the two, with its reason.
            ResourceArchive archive(InstallFolder(dir.Path()), &log);
            EXPECT_EQ(*archive.ReadResource("data\\x.dds"), Bytes("loose")) << c.name;
            EXPECT_EQ(*archive.ReadResource("data\\x.dds"), Bytes("loose")) << c.name;
        }
        log.Close();
        std::string text = test::ReadAll(dir / "game.log");
        EXPECT_EQ(Count(text, "Archive Data\\data.arf refused"), 1) << c.name << "\n" << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << "\n" << text;
    }
}

TEST_F(ArchiveTest, EntryOutsideTheFileFallsThroughToTheNextSource) {
    std::vector<uint8_t> data =
        EncodeArf({{"bad.dds", Bytes("bad entry"), 1}, {"good.dds", Bytes("fine"), 2}}, 7);
    // Reads the entry table offset from header bytes 12 and 13, which is enough for an archive
    // this small.
    uint32_t table = uint32_t(data[12]) | uint32_t(data[13]) << 8;
    Put32(data, table + 4, 0x7FFFFFF0u);  // data offset of entry 0
    WriteArchive("data.arf", data);
    // customdata.arf holds its own bad.dds, so a refused entry has a next source to fall through
    // to.
    WriteArchive("customdata.arf", EncodeArf({{"bad.dds", Bytes("from custom"), 3}}, 8));
    ResourceArchive archive(InstallFolder(dir_.Path()), &log_);
    EXPECT_EQ(*archive.ReadResource("bad.dds"), Bytes("from custom"));
    EXPECT_EQ(*archive.ReadResource("bad.dds"), Bytes("from custom"));
    // Only the damaged entry is skipped: good.dds still comes from data.arf.
    EXPECT_EQ(*archive.ReadResource("good.dds"), Bytes("fine"));

    std::vector<uint8_t> huge = EncodeArf({{"big.dds", Bytes("x"), 1}}, 7);
    Put32(huge, uint32_t(huge[12]) + 8, 0xFFFFFFFFu);  // data size far past the end
    WriteArchive("data.arf", huge);
    // A new archive object reads the replaced data.arf.
    ResourceArchive second(InstallFolder(dir_.Path()), &log_);
    EXPECT_FALSE(second.ReadFromArchives("big.dds"));
    // Three reads reach a bad entry: bad.dds twice through the first object and big.dds once
    // through the second. Between them they log exactly two refusals.
    EXPECT_EQ(Count(LogText(), "refused: its data lies outside the file"), 2);
}

TEST_F(ArchiveTest, EveryTruncationIsSafe) {
    std::vector<ArfEntry> entries = {
        {"one.dds", Bytes("first entry data, longer than twenty"), 0x42},
        {"two", Bytes("2"), 0x24}};
    const std::vector<uint8_t> full = EncodeArf(entries, 0xA5A5A5A5u);
    // Cuts the archive at every length short of the full size, starting from empty.
    for (size_t n = 0; n < full.size(); ++n) {
        test::TempDir dir;
        dir.Write("Data/data.arf", std::string_view(reinterpret_cast<const char*>(full.data()), n));
        // No log here: the archive is given a null log pointer.
        ResourceArchive archive(InstallFolder(dir.Path()), nullptr);
        for (const ArfEntry& e : entries) {
            auto got = archive.ReadFromArchives(e.name);
            // A cut archive may still serve an entry, but anything it returns must equal the
            // original data.
            if (got) {
                EXPECT_EQ(*got, e.data) << n;
            }
        }
    }
}

}  // namespace
}  // namespace gemrake
