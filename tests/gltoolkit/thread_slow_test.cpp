// CXThread::Stop on a step that outlives the 5-second wait: Stop gives up waiting, still joins
// the thread, and only then frees the mutex and the event the thread is about to use.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "gltoolkit/xthread.h"

namespace {

struct LongStep {
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
};

unsigned long SleepPastTheWait(void* p) {
    LongStep* s = static_cast<LongStep*>(p);
    s->entered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(XTHREAD_STOP_WAIT_MS + 1500));
    s->finished = true;
    return 0;  // back to the flag test, which takes the mutex and then signals the event
}

TEST(ThreadSlow, StepOutlivingTheWaitIsJoinedCleanly) {
    LongStep s;
    CXThread t;
    ASSERT_EQ(t.Start(SleepPastTheWait, &s), XERR_NONE);
    while (!s.entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(t.Stop(), XERR_NONE);
    EXPECT_TRUE(s.finished.load()) << "Stop returned before the thread ended";
    EXPECT_EQ(t.isRunning(), 0);
}

}  // namespace
