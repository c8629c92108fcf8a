#include "platform/log_file.h"

#include <gtest/gtest.h>

#include <regex>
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
    std::regex shape(
        "Started: [^\n]+, \\d\\d/\\d\\d/\\d{4}\n\nInitD3D -> Depth = 32\n\nFinished: [^\n]+, "
        "\\d\\d/\\d\\d/\\d{4}\n");
    EXPECT_TRUE(std::regex_match(text, shape)) << text;
}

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
    EXPECT_EQ(text.size() - start.size(), LogFile::kMessageCapacity - 1);
    EXPECT_EQ(text.find("|end"), std::string::npos);
}

TEST(LogFile, WithoutAFileWritingAndClosingDoNothing) {
    TempDir dir;
    auto blocker = dir.Write("file", "");
    LogFile log;
    EXPECT_FALSE(log.Open(blocker / "Gemrake3.log"));
    log.Write("ignored %d\n", 1);
    log.Close();
    EXPECT_FALSE(log.IsOpen());
}

}  // namespace
}  // namespace gemrake
