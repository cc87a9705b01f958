// The image loader's threads and the step thread, seen through their trace lines: how many
// loader threads start, which thread loads which file (round-robin: file i on block i mod the
// thread count), and the step thread's sleep between steps as the lines' time stamps show it.
#include <gtest/gtest.h>

#include <pthread.h>
#include <atomic>
#include <stdio.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "gltoolkit/xresourcemgr.h"
#include "gltoolkit/xthread.h"
#include "platform/xlog.h"
#include "platform/xplatform.h"

namespace {

struct Line {
    pthread_t thread;
    std::string tag, text;
};

// Every trace line with the thread that wrote it.
class ThreadTraces {
public:
    ThreadTraces() {
        XOS_SetDebugOutput(1);
        XLog_SetCaptureSink(&ThreadTraces::Sink, this);
    }
    ~ThreadTraces() { XLog_SetCaptureSink(nullptr, nullptr); }
    std::vector<Line> Lines() {
        std::lock_guard<std::mutex> lock(mu_);
        return lines_;
    }
    std::string All() {
        std::string s;
        for (const Line& l : Lines()) s += l.tag + ": " + l.text;
        return s;
    }

private:
    static void Sink(int, const char* tag, const char* text, void* user) {
        ThreadTraces* self = static_cast<ThreadTraces*>(user);
        std::lock_guard<std::mutex> lock(self->mu_);
        self->lines_.push_back({pthread_self(), tag ? tag : "", text ? text : ""});
    }
    std::mutex mu_;
    std::vector<Line> lines_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Five names on four threads: four blocks, the first loading files 0 and 4, the others one file
// each (1, 2, 3). The files do not exist, so each load traces its failure with the file index on
// the loading thread.
TEST(LoaderTraces, FiveNamesOnFourThreadsDealtRoundRobin) {
    ThreadTraces traces;
    CXResourceMgr mgr;
    for (int i = 0; i < 5; ++i) {
        const std::string path = "/nonexistent/vyr_loader_" + std::to_string(i) + ".data";
        ASSERT_EQ(mgr.AddToLoadList(path.c_str()), XERR_NONE);
    }
    ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
    ASSERT_EQ(mgr.LoadWaiting(-1), XERR_NONE);
    ASSERT_EQ(mgr.LoadEnd(), XERR_NONE);

    const std::vector<Line> lines = traces.Lines();
    long starts = 0;
    std::map<long, pthread_t> blockThread;   // block number -> its thread
    std::map<long, long> blockCount;         // block number -> files dealt to it
    std::map<long, pthread_t> fileThread;    // file index -> the thread that loaded it
    std::vector<long> fileOrder;             // file indices in the order each thread met them
    for (const Line& l : lines) {
        if (l.tag != "OMBRIX_ENG") continue;
        long a = 0, b = 0;
        if (Has(l.text, "   CXResourceMgr::LoadBegin(): Exit and start 4 threads")) ++starts;
        const size_t e = l.text.find("==>CXResourceMgr::LoadThread_Proc(): [");
        if (e != std::string::npos &&
            sscanf(l.text.c_str() + e, "==>CXResourceMgr::LoadThread_Proc(): [%ld] Enter, resCount=%ld ", &a, &b) == 2) {
            blockThread[a] = l.thread;
            blockCount[a] = b;
        }
        const size_t f = l.text.find("==>CXResourceMgr::LoadThread_Proc(): [ERROR] Load Texture [");
        if (f != std::string::npos &&
            sscanf(l.text.c_str() + f, "==>CXResourceMgr::LoadThread_Proc(): [ERROR] Load Texture [%ld], failure", &a) == 1)
            fileThread[a] = l.thread;
    }
    EXPECT_EQ(starts, 1) << traces.All();
    EXPECT_TRUE(Has(traces.All(), "==>CXResourceMgr::LoadBegin(): Enter, resCount=5 \n")) << traces.All();
    ASSERT_EQ(blockThread.size(), 4u) << traces.All();
    const std::map<long, long> wantCount = {{1, 2}, {2, 1}, {3, 1}, {4, 1}};
    EXPECT_EQ(blockCount, wantCount);
    ASSERT_EQ(fileThread.size(), 5u) << traces.All();
    // file i on block (i mod 4) + 1
    for (long i = 0; i < 5; ++i)
        EXPECT_TRUE(pthread_equal(fileThread[i], blockThread[i % 4 + 1])) << "file " << i << "\n" << traces.All();
    std::set<pthread_t> distinct;
    for (const auto& kv : blockThread) distinct.insert(kv.second);
    EXPECT_EQ(distinct.size(), 4u) << "one thread per block";
    EXPECT_TRUE(Has(traces.All(), "==>CXResourceMgr::LoadThread_Proc(): all thread finished, signal exit event"));
}

// Fewer names than threads: one thread per name.
TEST(LoaderTraces, TwoNamesStartTwoThreads) {
    ThreadTraces traces;
    CXResourceMgr mgr;
    ASSERT_EQ(mgr.AddToLoadList("/nonexistent/vyr_loader_a.data"), XERR_NONE);
    ASSERT_EQ(mgr.AddToLoadList("/nonexistent/vyr_loader_b.data"), XERR_NONE);
    ASSERT_EQ(mgr.LoadBegin(), XERR_NONE);
    ASSERT_EQ(mgr.LoadWaiting(-1), XERR_NONE);
    ASSERT_EQ(mgr.LoadEnd(), XERR_NONE);
    const std::string all = traces.All();
    EXPECT_TRUE(Has(all, "   CXResourceMgr::LoadBegin(): Exit and start 2 threads")) << all;
    EXPECT_TRUE(Has(all, "==>CXResourceMgr::LoadThread_Proc(): [1] Enter, resCount=1 ")) << all;
    EXPECT_TRUE(Has(all, "==>CXResourceMgr::LoadThread_Proc(): [2] Enter, resCount=1 ")) << all;
    EXPECT_FALSE(Has(all, "[3] Enter")) << all;
}

// The time stamp of a trace line "[%lu] [tag] : ...".
unsigned long StampOf(const std::string& text) {
    unsigned long t = 0;
    return sscanf(text.c_str(), "[%lu]", &t) == 1 ? t : 0;
}

struct Stepper {
    std::atomic<long> calls{0};
    unsigned long answer = 0;
};

unsigned long TracedStep(void* p) {
    Stepper* s = static_cast<Stepper*>(p);
    XOS_Trace("VYR_TEST_STEP", "step %ld", s->calls.fetch_add(1) + 1);
    return s->answer;
}

// A step answering 30 is followed by a sleep of 30 ms: consecutive step lines are at least
// 30 ms apart (29 on the rounded millisecond stamps). Only the lower bound is checked: a busy
// machine may stretch the gaps but never shorten them.
TEST(StepThreadTraces, AnswerIsTheSleepBeforeTheNextStep) {
    ThreadTraces traces;
    Stepper s;
    s.answer = 30;
    CXThread t;
    ASSERT_EQ(t.Start(TracedStep, &s), XERR_NONE);
    while (s.calls.load() < 5) XThreadSleep(0, 5);
    ASSERT_EQ(t.Stop(), XERR_NONE);
    std::vector<unsigned long> stamps;
    for (const Line& l : traces.Lines())
        if (l.tag == "VYR_TEST_STEP") stamps.push_back(StampOf(l.text));
    ASSERT_GE(stamps.size(), 5u);
    for (size_t i = 1; i < stamps.size(); ++i) EXPECT_GE(stamps[i] - stamps[i - 1], 29u) << "gap " << i;
    const std::string all = traces.All();
    EXPECT_TRUE(Has(all, "XTHREAD_TAG: [")) << all;
    EXPECT_TRUE(Has(all, "] [XTHREAD_TAG] : ==>CXThread::Capture_ThreadProc(): Enter\n")) << all;
    EXPECT_TRUE(Has(all, "] [XTHREAD_TAG] : ==>CXThread::XThreadProc(): Exit, thread finished, single EXIT event.\n"))
        << all;
    EXPECT_FALSE(Has(all, "finished do step.")) << all;
}

// A step answering -1 runs once; the thread traces that it finished.
TEST(StepThreadTraces, MinusOneEndsAfterTheFirstStep) {
    ThreadTraces traces;
    Stepper s;
    s.answer = XTHREAD_STEP_FINISHED;
    CXThread t;
    ASSERT_EQ(t.Start(TracedStep, &s), XERR_NONE);
    while (!Has(traces.All(), "single EXIT event.")) XThreadSleep(0, 1);
    ASSERT_EQ(t.Stop(), XERR_NONE);
    EXPECT_EQ(s.calls.load(), 1);
    const std::string all = traces.All();
    EXPECT_TRUE(Has(all, "==>CXThread::Start(): successful!")) << all;
    EXPECT_TRUE(Has(all, "] [XTHREAD_TAG] : ==>CXThread::XThreadProc(): finished do step.\n")) << all;
    EXPECT_TRUE(Has(all, "==>CXThread::Stop(): wait EXIT event ")) << all;
}

}  // namespace
