/*
 * Checks LogFile: Open starts a fresh file with a Started line, Write formats printf-style and
 * reaches the disk at once, Close adds a Finished line, over-long messages are cut to
 * kMessageCapacity, and after a failed Open both Write and Close do nothing.
 */
#include "platform/log_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/test_support.h"

namespace gemrake {
namespace {

using test::ReadAll;
using test::TempDir;

TEST(LogFile, WritesFormattedMessagesBetweenStartAndFinish) {
    TempDir dir;
    {
        LogFile log;
        ASSERT_TRUE(log.Open(dir / "Gemrake3.log"));
        log.Write("InitD3D -> Depth = %d\n", 32);
        // Each message is on disk at once, before the log is closed.
        EXPECT_NE(ReadAll(dir / "Gemrake3.log").find("InitD3D -> Depth = 32\n"), std::string::npos);
        log.Close();
    }
    std::string text = ReadAll(dir / "Gemrake3.log");
    // "Started: <time>, dd/mm/yyyy", the message, "Finished: <time>, dd/mm/yyyy".
    auto dateAt = [&](size_t end) {  // the 10 characters before `end`
        std::string d = text.substr(end - 10, 10);
        return d.size() == 10 && d[2] == '/' && d[5] == '/' && std::isdigit(uint8_t(d[0])) &&
               std::isdigit(uint8_t(d[9]));
    };
    ASSERT_EQ(text.rfind("Started: ", 0), 0u) << text;
    // The message sits between blank lines, so where it starts is where the Started line's date
    // ends.
    size_t firstEnd = text.find("\n\nInitD3D -> Depth = 32\n\nFinished: ");
    ASSERT_NE(firstEnd, std::string::npos) << text;
    EXPECT_TRUE(dateAt(firstEnd)) << text;
    ASSERT_EQ(text.back(), '\n');
    // size() - 1 steps over the final line break to reach the Finished date.
    EXPECT_TRUE(dateAt(text.size() - 1)) << text;
}

// Open truncates, so the second run's file holds nothing of the first.
TEST(LogFile, ASecondRunReplacesTheFirst) {
    TempDir dir;
    for (const char* message : {"first run\n", "second run\n"}) {
        LogFile log;
        ASSERT_TRUE(log.Open(dir / "Gemrake3.log"));
        log.Write("%s", message);
        log.Close();
    }
    std::string text = ReadAll(dir / "Gemrake3.log");
    EXPECT_EQ(text.find("first run"), std::string::npos);
    EXPECT_NE(text.find("second run"), std::string::npos);
}

TEST(LogFile, CutsLongMessagesInsteadOfOverrunning) {
    TempDir dir;
    LogFile log;
    ASSERT_TRUE(log.Open(dir / "Gemrake3.log"));
    std::string start = ReadAll(dir / "Gemrake3.log");
    std::string longText(5000, 'x');
    log.Write("%s|end", longText.c_str());
    std::string text = ReadAll(dir / "Gemrake3.log");
    // start is read after Open so the Started header is not counted; the 5000 x's plus "|end"
    // leave kMessageCapacity - 1 characters.
    EXPECT_EQ(text.size() - start.size(), LogFile::kMessageCapacity - 1);
    EXPECT_EQ(text.find("|end"), std::string::npos);
    // A cut line keeps its line break, so the next message starts a line of its own.
    log.Write("%s\n", longText.c_str());
    log.Write("next\n");
    std::string after = ReadAll(dir / "Gemrake3.log").substr(text.size());
    // When the message ends in a line break the cut keeps it, so one x fewer is written:
    // kMessageCapacity - 2 of them, then the break.
    EXPECT_EQ(after, std::string(LogFile::kMessageCapacity - 2, 'x') + "\nnext\n");
}

TEST(LogFile, WithoutAFileWritingAndClosingDoNothing) {
    TempDir dir;
    auto blocker = dir.Write("file", "");
    LogFile log;
    // A regular file stands where a folder is needed, so Open fails.
    EXPECT_FALSE(log.Open(blocker / "Gemrake3.log"));
    log.Write("ignored %d\n", 1);
    log.Close();
    EXPECT_FALSE(log.IsOpen());
}

}  // namespace
}  // namespace gemrake
