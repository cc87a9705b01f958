// The trace through Android's liblog, as on a phone (build with VYR_LOG_BACKEND=liblog).
//
// Two ways of reading back what liblog did with each line:
// - what it wrote: Debian's liblog, on Linux, writes every message to stderr as
//   "<tag> <priority letter> <MM-DD> <HH:MM:SS> <pid> <tid> <message>\n"; the test points file
//   descriptor 2 at a temporary file around each call and reads the file;
// - what it was handed: liblog passes every message to its logger function with the priority
//   number and the tag (__android_log_set_logger); the test installs its own logger for a moment
//   and puts liblog's stderr logger back afterwards.
#include <gtest/gtest.h>

#include <android/log.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/xplatform.h"

namespace {

// Runs fn with stderr sent to a temporary file and answers what was written there.
template <typename Fn>
std::string StderrOf(Fn fn) {
    char path[] = "/tmp/vyr_liblog_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return "<mkstemp failed>";
    fflush(stderr);
    const int saved = dup(2);
    dup2(fd, 2);
    fn();
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string out;
    lseek(fd, 0, SEEK_SET);
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof(buf))) > 0) out.append(buf, static_cast<size_t>(n));
    close(fd);
    unlink(path);
    return out;
}

struct Handed {
    int prio;
    std::string tag, message;
};
std::vector<Handed>* g_handed = nullptr;

void Keep(const struct __android_logger_data* data, const char* message) {
    if (g_handed != nullptr) g_handed->push_back({data->priority, data->tag ? data->tag : "", message ? message : ""});
}

// Runs fn with the test's logger in liblog's place and answers what liblog handed it.
template <typename Fn>
std::vector<Handed> HandedOf(Fn fn) {
    std::vector<Handed> handed;
    g_handed = &handed;
    __android_log_set_logger(Keep);
    fn();
    __android_log_set_logger(__android_log_stderr_logger);
    g_handed = nullptr;
    return handed;
}

// One stderr record of liblog: tag, priority letter, date, time, pid, tid, then the message.
// Each trace line ends in "\n" and liblog ends the record with one more.
std::regex Record(const std::string& tag, const std::string& message) {
    return std::regex(tag + R"( I \d\d-\d\d \d\d:\d\d:\d\d +(\d+) +\d+ )" + message + "\n\n");
}

class LiblogTrace : public testing::Test {
protected:
    void SetUp() override { XOS_SetDebugOutput(1); }
    void TearDown() override { XOS_SetDebugOutput(1); }
};

TEST_F(LiblogTrace, LineReachesStderrUnderTheTagAtInfo) {
    const unsigned long before = XOS_GetCurrTimeStamp();
    const std::string out = StderrOf([] { XOS_Trace("OMBRIX_ENG", "==>CXFoo::Bar(): value=%d, name=%s", 42, "abc"); });
    const unsigned long after = XOS_GetCurrTimeStamp();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, Record("OMBRIX_ENG", R"(\[(\d+)\] \[OMBRIX_ENG\] : ==>CXFoo::Bar\(\): value=42, name=abc)")))
        << "liblog wrote: [" << out << "]";
    EXPECT_EQ(std::stol(m[1].str()), static_cast<long>(getpid())) << "the record names this process";
    const unsigned long stamp = std::stoul(m[2].str());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

TEST_F(LiblogTrace, LiblogIsHandedPriorityFourTheTagAndTheWholeLine) {
    const unsigned long before = XOS_GetCurrTimeStamp();
    const std::vector<Handed> handed = HandedOf([] {
        XOS_Trace("PNG_CODEC", "==>XPngDecoder_DecFile(): [ERROR] fail to open file %s", "/no/such.png");
        XOS_LogOutput("plain %d", 7);
    });
    const unsigned long after = XOS_GetCurrTimeStamp();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0].prio, 4);
    EXPECT_EQ(handed[0].prio, ANDROID_LOG_INFO);
    EXPECT_EQ(handed[0].tag, "PNG_CODEC");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(handed[0].message, m,
                                 std::regex(R"(\[(\d+)\] \[PNG_CODEC\] : ==>XPngDecoder_DecFile\(\): \[ERROR\] fail to open file /no/such\.png\n)")))
        << handed[0].message;
    EXPECT_GE(std::stoul(m[1].str()), before);
    EXPECT_LE(std::stoul(m[1].str()), after);
    // The log output: the message alone under "TAG", at INFO.
    EXPECT_EQ(handed[1].prio, 4);
    EXPECT_EQ(handed[1].tag, "TAG");
    EXPECT_EQ(handed[1].message, "plain 7");
}

// A line holding conversion characters is printed as it is: were it taken for a format, "%n"
// would write through a stray pointer and "%s" read one.
TEST_F(LiblogTrace, PercentInALineIsPrintedNotInterpreted) {
    const char* kText = "100%n%s%d%% done %x";
    const std::vector<Handed> handed = HandedOf([&] {
        XOS_Trace("T", "%s", kText);
        XOS_LogOutput("%s", kText);
    });
    ASSERT_EQ(handed.size(), 2u);
    const size_t colon = handed[0].message.find(" : ");
    ASSERT_NE(colon, std::string::npos) << handed[0].message;
    EXPECT_EQ(handed[0].message.substr(colon + 3), std::string(kText) + "\n");
    EXPECT_EQ(handed[1].message, kText);

    const std::string out = StderrOf([&] { XOS_Trace("T", "%s", kText); });
    EXPECT_TRUE(std::regex_match(out, Record("T", R"(\[\d+\] \[T\] : 100%n%s%d%% done %x)"))) << out;
}

TEST_F(LiblogTrace, LongLinesAreCutBeforeLiblog) {
    const std::string longMsg(1000, 'x');
    const std::string longTag(600, 't');
    const std::vector<Handed> handed = HandedOf([&] {
        XOS_Trace("T", "%s", longMsg.c_str());
        XOS_Trace(longTag.c_str(), "msg");
    });
    ASSERT_EQ(handed.size(), 2u);
    const size_t colon = handed[0].message.find(" : ");
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(handed[0].message.substr(colon + 3), std::string(399, 'x') + "\n") << "message cut to 399";
    EXPECT_EQ(handed[1].message.size(), 511u) << "line cut to 511";
}

TEST_F(LiblogTrace, SwitchOffWritesNothing) {
    XOS_SetDebugOutput(0);
    const std::string out = StderrOf([] {
        XOS_Trace("T", "hidden %d", 1);
        XOS_LogOutput("hidden");
    });
    EXPECT_EQ(out, "");
    XOS_SetDebugOutput(1);
    EXPECT_NE(StderrOf([] { XOS_Trace("T", "shown"); }), "");
}

}  // namespace
