// Events, recursive mutexes and threads (run under ThreadSanitizer too).
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include <pthread.h>

#include "platform/xplatform.h"

namespace {

// Exercises events, mutexes and threads by running small routines in other threads and reading
// what they left in a shared record. A test fills the record, starts the thread with its address,
// signals or unlocks, joins the thread and then checks the result. The join must come before the
// check, and before the record goes out of scope, because the thread writes to it until it ends.
// Event waits give 0 for a signal taken and 1 for a time-out.
struct Waiter {
    XHEVENT ev;
    long ms;
    // Starts at a value that is neither 0 nor 1, so a thread that stored no result can't pass for
    // a good one.
    std::atomic<long> result{-100};
    std::atomic<int> started{0};
};

void* WaitProc(void* arg) {
    Waiter* w = static_cast<Waiter*>(arg);
    // Set before the wait begins, so it shows that the thread runs, not that it already blocks.
    // Tests that need a blocked waiter sleep a little longer.
    w->started.store(1);
    w->result.store(XEventWait(w->ev, w->ms));
    return nullptr;
}

TEST(XEventWait, SignalBeforeWaitIsKeptAndTakenOnce) {
    XHEVENT ev = XEventCreate(0);
    ASSERT_NE(ev, nullptr);
    EXPECT_EQ(XEventWait(ev, 0), 1) << "not signalled: time-out at once";
    EXPECT_EQ(XEventSignal(ev), 0);
    EXPECT_EQ(XEventSignal(ev), 0) << "a second signal changes nothing";
    EXPECT_EQ(XEventWait(ev, 0), 0);
    EXPECT_EQ(XEventWait(ev, 0), 1) << "auto-reset: the signal was consumed";
    EXPECT_EQ(XEventSignal(ev), 0);
    EXPECT_EQ(XEventReset(ev), 0);
    EXPECT_EQ(XEventWait(ev, 0), 1) << "reset clears a kept signal";
    EXPECT_EQ(XEventDestroy(ev), 0);
}

TEST(XEventWait, SignalDuringWaitWakesTheWaiter) {
    // Covers both a wait with a deadline and one without.
    for (long ms : {5000L, XEVENT_WAIT_INFINITE}) {
        Waiter w;
        w.ev = XEventCreate(0);
        w.ms = ms;
        ASSERT_NE(w.ev, nullptr);
        XHTHREAD t = XThreadCreate(WaitProc, &w);
        ASSERT_NE(t, 0u);
        while (w.started.load() == 0) XThreadSleep(0, 1);
        // Gives the thread time to block. If it is slower than that, the signal is kept and the
        // wait still returns 0, so timing can't fail the test.
        XThreadSleep(0, 50);
        EXPECT_EQ(XEventSignal(w.ev), 0);
        XThreadDestory(t);
        EXPECT_EQ(w.result.load(), 0) << "ms " << ms;
        EXPECT_EQ(XEventWait(w.ev, 0), 1) << "the waiter consumed the signal";
        XEventDestroy(w.ev);
    }
}

TEST(XEventWait, TimeOutWaitsTheFullTimeAndKeepsALaterSignal) {
    XHEVENT ev = XEventCreate(0);
    ASSERT_NE(ev, nullptr);
    // 1500 ms: the nanoseconds of the deadline carry into the seconds.
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    EXPECT_EQ(XEventWait(ev, 1500), 1);
    const unsigned long waited = XOS_GetCurrTimeStamp() - t0;
    // Allows one millisecond of slack in the time stamps.
    EXPECT_GE(waited, 1499u) << "a time-out never ends early";
    EXPECT_EQ(XEventSignal(ev), 0);
    EXPECT_EQ(XEventWait(ev, 1500), 0) << "the flag was left untouched by the time-out";
    XEventDestroy(ev);
}

// One signal wakes one waiter: a waiter woken by the condition variable after another one took
// the signal (or woken spuriously) must go back to waiting and time out. Half the rounds signal
// while the waiters are still arriving.
TEST(XEventWait, NoWaiterReturnsZeroWithoutASignal) {
    const int kWaiters = 4;
    for (int round = 0; round < 8; ++round) {
        XHEVENT ev = XEventCreate(0);
        ASSERT_NE(ev, nullptr);
        // Built at full size and not grown later: the atomics can't be copied or moved, and the
        // threads hold pointers to the elements.
        std::vector<Waiter> waiters(kWaiters);
        std::vector<XHTHREAD> threads;
        for (int i = 0; i < kWaiters; ++i) {
            waiters[i].ev = ev;
            waiters[i].ms = 150;
            threads.push_back(XThreadCreate(WaitProc, &waiters[i]));
            ASSERT_NE(threads.back(), 0u);
            // In odd rounds the signal comes after the third of four threads is created, when the
            // last doesn't exist yet.
            if (round % 2 == 1 && i == kWaiters / 2) {
                EXPECT_EQ(XEventSignal(ev), 0);
            }
        }
        if (round % 2 == 0) {
            for (Waiter& w : waiters)
                while (w.started.load() == 0) XThreadSleep(0, 1);
            XThreadSleep(0, 20);
            EXPECT_EQ(XEventSignal(ev), 0);
        }
        for (XHTHREAD t : threads) XThreadDestory(t);
        int zeros = 0;
        for (Waiter& w : waiters) {
            EXPECT_TRUE(w.result.load() == 0 || w.result.load() == 1) << w.result.load();
            zeros += w.result.load() == 0;
        }
        // Checks both faults at once: 0 means the signal was lost, and 2 or more that it was
        // handed out twice.
        EXPECT_EQ(zeros, 1) << "round " << round;
        XEventDestroy(ev);
    }
}

// The event record as the handle points to it: mutex, condition variable, signalled word.
struct EventLayout {
    // The members must keep the order and types of the real record, because the test below casts
    // the handle to this struct and uses the first two directly.
    pthread_mutex_t mutex;
    pthread_cond_t cond;
    long signalled;
};

// A wake-up that carries no signal (here the condition variable is broadcast directly, exactly as
// a spurious wake-up would end the wait) must not be reported as a signal.
TEST(XEventWait, SpuriousWakeUpIsNotASignal) {
    Waiter w;
    w.ev = XEventCreate(0);
    w.ms = 600;
    ASSERT_NE(w.ev, nullptr);
    EventLayout* rec = static_cast<EventLayout*>(w.ev);
    XHTHREAD t = XThreadCreate(WaitProc, &w);
    ASSERT_NE(t, 0u);
    while (w.started.load() == 0) XThreadSleep(0, 1);
    for (int i = 0; i < 5; ++i) {
        // Five pauses of 40 ms make about 200 ms, well inside the 600 ms wait, so the broadcasts
        // arrive while the thread is waiting.
        XThreadSleep(0, 40);
        pthread_mutex_lock(&rec->mutex);
        pthread_cond_broadcast(&rec->cond);
        pthread_mutex_unlock(&rec->mutex);
    }
    XThreadDestory(t);
    EXPECT_EQ(w.result.load(), 1);
    // The event must still work normally after the false wake-ups.
    EXPECT_EQ(XEventSignal(w.ev), 0);
    EXPECT_EQ(XEventWait(w.ev, 0), 0);
    XEventDestroy(w.ev);
}

TEST(XEventWait, NullHandles) {
    EXPECT_EQ(XEventWait(nullptr, 0), XERR_INVALID_PARAM);
    EXPECT_EQ(XEventSignal(nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XEventReset(nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XEventDestroy(nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XMutexLock(nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(XMutexUnlock(nullptr), XERR_INVALID_PARAM);
    // Unlike the other calls here, destroying a null mutex counts as success.
    EXPECT_EQ(XMutexDestroy(nullptr), 0);
}

// ---------------------------------------------------------------- mutex and threads
struct LockProbe {
    XHMUTEX m;
    std::atomic<int> acquired{0};
};

void* LockProc(void* arg) {
    LockProbe* p = static_cast<LockProbe*>(arg);
    XMutexLock(p->m);
    p->acquired.store(1);
    XMutexUnlock(p->m);
    return nullptr;
}

TEST(XMutex, RecursiveLockHeldUntilTheLastUnlock) {
    LockProbe p;
    p.m = XMutexCreate();
    ASSERT_NE(p.m, nullptr);
    EXPECT_EQ(XMutexLock(p.m), 0);
    EXPECT_EQ(XMutexLock(p.m), 0) << "the same thread locks again";
    EXPECT_EQ(XMutexLock(p.m), 0);
    // Started while this thread holds the mutex three times, so the new thread has to block in its
    // lock call.
    XHTHREAD t = XThreadCreate(LockProc, &p);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(XMutexUnlock(p.m), 0);
    EXPECT_EQ(XMutexUnlock(p.m), 0);
    // After two of three unlocks, this leaves time for a mutex released too early to let the other
    // thread in.
    XThreadSleep(0, 100);
    EXPECT_EQ(p.acquired.load(), 0) << "still held once";
    EXPECT_EQ(XMutexUnlock(p.m), 0);
    XThreadDestory(t);
    EXPECT_EQ(p.acquired.load(), 1);
    EXPECT_EQ(XMutexDestroy(p.m), 0);
}

struct Counter {
    XHMUTEX m;
    // A plain long guarded only by the mutex. If two threads got in together, increments could be
    // lost and the total would fall short.
    long value = 0;
};

void* CountProc(void* arg) {
    Counter* c = static_cast<Counter*>(arg);
    for (int i = 0; i < 20000; ++i) {
        XMutexLock(c->m);
        // The second lock makes the routine depend on recursion as well: a mutex without it would
        // block here.
        XMutexLock(c->m);
        ++c->value;
        XMutexUnlock(c->m);
        XMutexUnlock(c->m);
    }
    return nullptr;
}

TEST(XThread, ThreadsRunTheirRoutineAndAreJoined) {
    EXPECT_EQ(XThreadCreate(nullptr, nullptr), 0u);
    EXPECT_EQ(XThreadDestory(0), 0);
    EXPECT_EQ(XThreadExit(0), 0);
    Counter c;
    c.m = XMutexCreate();
    ASSERT_NE(c.m, nullptr);
    XHTHREAD t[4];
    for (XHTHREAD& h : t) {
        h = XThreadCreate(CountProc, &c);
        ASSERT_NE(h, 0u);
    }
    // The total below is right only if this call waits for the thread to end, as XThreadDestory
    // does for the other three.
    XThreadExit(t[0]);
    for (int i = 1; i < 4; ++i) XThreadDestory(t[i]);
    XMutexLock(c.m);
    EXPECT_EQ(c.value, 4 * 20000);
    XMutexUnlock(c.m);
    XMutexDestroy(c.m);
}

}  // namespace
