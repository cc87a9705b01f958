// CXThread: a step answering -1 runs once, a second Start is refused, Stop ends and joins, the
// sleep between steps, and a thread whose step ended returns from Stop without the long wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "gltoolkit/xthread.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Counter {
    std::atomic<long> calls{0};
    unsigned long answer = 0;
};

unsigned long CountingStep(void* p) {
    Counter* c = static_cast<Counter*>(p);
    c->calls.fetch_add(1);
    return c->answer;
}

// Waits (polling) until pred holds or 10 s have passed.
template <typename Pred>
bool WaitFor(Pred pred) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(Thread, StepAnsweringMinusOneRunsOnce) {
    Counter c;
    c.answer = XTHREAD_STEP_FINISHED;
    CXThread t;
    ASSERT_EQ(t.Start(CountingStep, &c), XERR_NONE);
    EXPECT_EQ(t.isRunning(), 1);
    ASSERT_TRUE(WaitFor([&] { return c.calls.load() >= 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The thread has ended and signalled: Stop takes the signal instead of waiting out its limit.
    const auto t0 = Clock::now();
    EXPECT_EQ(t.Stop(), XERR_NONE);
    EXPECT_LT(Clock::now() - t0, std::chrono::milliseconds(XTHREAD_STOP_WAIT_MS - 1000));
    EXPECT_EQ(c.calls.load(), 1);
    EXPECT_EQ(t.isRunning(), 0);
}

TEST(Thread, StartTwiceIsRefusedUntilStopped) {
    Counter c;
    c.answer = 1;
    CXThread t;
    ASSERT_EQ(t.Start(CountingStep, &c), XERR_NONE);
    EXPECT_EQ(t.Start(CountingStep, &c), XERR_BAD_STATE);
    EXPECT_EQ(t.Stop(), XERR_NONE);
    EXPECT_EQ(t.isRunning(), 0);
    // Held again after a restart, also when the step ended on its own.
    Counter once;
    once.answer = XTHREAD_STEP_FINISHED;
    ASSERT_EQ(t.Start(CountingStep, &once), XERR_NONE);
    ASSERT_TRUE(WaitFor([&] { return once.calls.load() >= 1; }));
    EXPECT_EQ(t.Start(CountingStep, &once), XERR_BAD_STATE);
    EXPECT_EQ(t.Stop(), XERR_NONE);
}

TEST(Thread, NullCallbackAndIdleStop) {
    CXThread t;
    EXPECT_EQ(t.Start(nullptr, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(t.isRunning(), 0);
    EXPECT_EQ(t.Stop(), XERR_NONE);
    EXPECT_EQ(t.Stop(), XERR_NONE);
}

TEST(Thread, RepeatsUntilStoppedAndJoins) {
    for (unsigned long answer : {0ul, 2ul, 20ul}) {
        Counter c;
        c.answer = answer;
        CXThread t;
        ASSERT_EQ(t.Start(CountingStep, &c), XERR_NONE);
        ASSERT_TRUE(WaitFor([&] { return c.calls.load() >= 3; })) << "answer " << answer;
        EXPECT_EQ(t.Stop(), XERR_NONE);
        const long after = c.calls.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(c.calls.load(), after) << "no step runs after Stop (answer " << answer << ")";
    }
}

TEST(Thread, DestructorStopsARunningThread) {
    Counter c;
    c.answer = 1;
    {
        CXThread t;
        ASSERT_EQ(t.Start(CountingStep, &c), XERR_NONE);
        ASSERT_TRUE(WaitFor([&] { return c.calls.load() >= 1; }));
    }
    const long after = c.calls.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(c.calls.load(), after);
}

TEST(Thread, ManyStartStopCycles) {
    Counter c;
    c.answer = 0;
    CXThread t;
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(t.Start(CountingStep, &c), XERR_NONE);
        EXPECT_EQ(t.Stop(), XERR_NONE);
    }
}

static_assert(!std::is_copy_constructible<CXThread>::value, "CXThread is not copied");

}  // namespace
