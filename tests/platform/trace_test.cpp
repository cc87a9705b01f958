// The trace line format, seen through the log's capture sink.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/xlog.h"
#include "platform/xplatform.h"

namespace {

// Catches log output in memory and checks its text, priority and tag. The fixture installs Capture
// as the sink with its own vector as user data, so a call to XOS_Trace or XOS_LogOutput adds one
// Line while output is on. Sink and output switch are global to the process, so the fixture sets
// both before a test and restores them afterwards.
struct Line {
    int prio;
    std::string tag, text;
};

void Capture(int prio, const char* tag, const char* text, void* user) {
    // The strings are copied into the Line, so the pointers need to be valid only during the call.
    static_cast<std::vector<Line>*>(user)->push_back({prio, tag, text});
}

class Trace : public testing::Test {
protected:
    void SetUp() override {
        XLog_SetCaptureSink(Capture, &lines);
        XOS_SetDebugOutput(1);
    }
    void TearDown() override {
        // The sink must go before the fixture does, or later log output would be written to a
        // destroyed vector.
        XLog_SetCaptureSink(nullptr, nullptr);
        XOS_SetDebugOutput(1);
    }
    std::vector<Line> lines;
};

TEST(TraceSwitch, OnWhenTheLibraryIsLoaded) { EXPECT_EQ(XOS_GetDebugOutput(), 1); }

// "[%lu] [%s] : %s\n": time stamp, tag, message; INFO under the tag.
TEST_F(Trace, LineFormat) {
    const unsigned long before = XOS_GetCurrTimeStamp();
    XOS_Trace("OMBRIX_ENG", "==>CXFoo::Bar(): value=%d, name=%s", 42, "abc");
    const unsigned long after = XOS_GetCurrTimeStamp();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].prio, 4);
    EXPECT_EQ(lines[0].tag, "OMBRIX_ENG");
    std::smatch m;
    // The dot doesn't match a line break, so the message group can't swallow the final one. Group
    // 1 is the time stamp and group 2 the message.
    ASSERT_TRUE(std::regex_match(lines[0].text, m, std::regex(R"(\[(\d+)\] \[OMBRIX_ENG\] : (.*)\n)")))
        << lines[0].text;
    const unsigned long stamp = std::stoul(m[1].str());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(m[2].str(), "==>CXFoo::Bar(): value=42, name=abc");
}

TEST_F(Trace, MessageWithFormatCharactersIsPrintedLiterally) {
    // If the finished message were used as a format string again, its %n and %s would be acted on
    // instead of printed.
    XOS_Trace("T", "%s", "100%n%s%d done");
    XOS_Trace("T", "%%n%%s");
    XOS_LogOutput("%s", "log %n%s");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].text.find(" : 100%n%s%d done\n"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find(" : %n%s\n"), std::string::npos) << lines[1].text;
    EXPECT_EQ(lines[2].tag, "TAG");
    EXPECT_EQ(lines[2].text, "log %n%s") << "log output: the message alone";
    EXPECT_EQ(lines[2].prio, 4);
}

TEST_F(Trace, LongMessagesAndLinesAreCut) {
    const std::string longMsg(1000, 'x');
    XOS_Trace("T", "%s", longMsg.c_str());
    const std::string longTag(600, 't');
    XOS_Trace(longTag.c_str(), "msg");
    XOS_LogOutput("%s", longMsg.c_str());
    ASSERT_EQ(lines.size(), 3u);
    const size_t colon = lines[0].text.find(" : ");
    // Without this check, a missing separator would make the offset below wrap round.
    ASSERT_NE(colon, std::string::npos);
    // The line break still follows the cut message, because only the message part is shortened.
    EXPECT_EQ(lines[0].text.substr(colon + 3), std::string(399, 'x') + "\n") << "message cut to 399";
    EXPECT_EQ(lines[1].text.size(), 511u) << "line cut to 511";
    EXPECT_EQ(lines[2].text, std::string(399, 'x'));
}

TEST_F(Trace, SwitchOffPrintsNothing) {
    XOS_SetDebugOutput(0);
    XOS_Trace("T", "hidden %d", 1);
    XOS_LogOutput("hidden");
    EXPECT_TRUE(lines.empty());
    XOS_SetDebugOutput(1);
    XOS_Trace("T", "shown");
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
