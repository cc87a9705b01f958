// Recursive mutexes, auto-reset events, threads and the dynamic loader over POSIX.
#include "platform/xplatform.h"

#include <dlfcn.h>
#include <errno.h>
#include <new>
#include <pthread.h>
#include <string.h>
#include <time.h>

// Wraps POSIX mutexes, events, threads and the dynamic loader behind opaque handles. Mutex and
// event records are allocated on creation, belong to the caller and end in the matching destroy
// call, which no other thread may overlap with use. An event is a flag guarded by its own mutex:
// signalling sets the flag and wakes a waiter, and waiting sleeps until the flag is set, then
// clears it. A thread handle is the pthread_t itself, with no record behind it, and is used up by
// one join.
static_assert(sizeof(pthread_t) <= sizeof(XHTHREAD), "a thread handle holds a pthread_t");

namespace {

// The event: a mutex, a condition variable on the monotonic clock (time-outs do not move with the
// wall clock) and the signalled word.
struct XEventRec {
    pthread_mutex_t mutex;
    pthread_cond_t cond;
    // 0 or 1, read and written under the mutex once the event exists. It is no counter: two
    // signals before a wait release only one wait.
    long signalled;
};

// Absolute monotonic deadline now + ms, whole seconds carried out of the nanoseconds.
timespec Deadline(long ms) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec t;
    t.tv_sec = now.tv_sec + ms / 1000;
    // Example: now 10 s and 600000000 ns, ms 2750. The seconds start at 12, ns becomes 1350000000,
    // and the carry gives 13 s and 350000000 ns. A tv_nsec of 1000000000 or more would make the
    // timed wait fail at once.
    long ns = (ms % 1000) * 1000000L + now.tv_nsec;
    t.tv_sec += ns / 1000000000L;
    t.tv_nsec = ns % 1000000000L;
    return t;
}

}  // namespace

extern "C" {

// ---------------------------------------------------------------- mutexes
XHMUTEX XMutexCreate(void) {
    pthread_mutex_t* m = static_cast<pthread_mutex_t*>(XMemAlloc(sizeof(pthread_mutex_t)));
    if (m == nullptr) return nullptr;
    pthread_mutexattr_t attr;
    bool ok = pthread_mutexattr_init(&attr) == 0;
    if (ok) {
        // Recursive, so the owning thread may lock again without blocking itself; each lock then
        // needs its own unlock.
        ok = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) == 0 &&
             pthread_mutex_init(m, &attr) == 0;
        // The attributes are only read during initialisation, so they can go whether or not it
        // worked.
        pthread_mutexattr_destroy(&attr);
    }
    if (!ok) {
        XMemFree(m);
        return nullptr;
    }
    return m;
}

long XMutexDestroy(XHMUTEX h) {
    if (h == nullptr) return 0;
    pthread_mutex_destroy(static_cast<pthread_mutex_t*>(h));
    XMemFree(h);
    return 0;
}

long XMutexLock(XHMUTEX h) {
    if (h == nullptr) return XERR_INVALID_PARAM;
    pthread_mutex_lock(static_cast<pthread_mutex_t*>(h));
    return 0;
}

long XMutexUnlock(XHMUTEX h) {
    if (h == nullptr) return XERR_INVALID_PARAM;
    pthread_mutex_unlock(static_cast<pthread_mutex_t*>(h));
    return 0;
}

// ---------------------------------------------------------------- events
XHEVENT XEventCreate(long /*flag*/) {
    XEventRec* ev = static_cast<XEventRec*>(XMemAlloc(sizeof(XEventRec)));
    if (ev == nullptr) return nullptr;
    memset(ev, 0, sizeof(*ev));
    if (pthread_mutex_init(&ev->mutex, nullptr) != 0) {
        XMemFree(ev);
        return nullptr;
    }
    pthread_condattr_t attr;
    bool ok = pthread_condattr_init(&attr) == 0;
    if (ok) {
        // Must be the same clock as in Deadline, otherwise the absolute times would be compared
        // against a different time base.
        ok = pthread_condattr_setclock(&attr, CLOCK_MONOTONIC) == 0 &&
             pthread_cond_init(&ev->cond, &attr) == 0;
        pthread_condattr_destroy(&attr);
    }
    if (!ok) {
        // The mutex is already initialised here, so it is destroyed before its memory is freed.
        pthread_mutex_destroy(&ev->mutex);
        XMemFree(ev);
        return nullptr;
    }
    ev->signalled = 0;
    return ev;
}

long XEventDestroy(XHEVENT h) {
    if (h == nullptr) return XERR_INVALID_PARAM;
    XEventRec* ev = static_cast<XEventRec*>(h);
    pthread_cond_destroy(&ev->cond);
    pthread_mutex_destroy(&ev->mutex);
    XMemFree(ev);
    return 0;
}

long XEventSignal(XHEVENT h) {
    if (h == nullptr) return XERR_INVALID_PARAM;
    XEventRec* ev = static_cast<XEventRec*>(h);
    if (pthread_mutex_lock(&ev->mutex) != 0) return XERR_FAILED;
    // Set under the mutex, so a waiter that has just seen 0 can't miss the signal before it
    // sleeps. With nobody waiting, the flag keeps the signal for the next wait.
    ev->signalled = 1;
    int rc = pthread_cond_signal(&ev->cond);
    pthread_mutex_unlock(&ev->mutex);
    return rc == 0 ? 0 : XERR_FAILED;
}

long XEventReset(XHEVENT h) {
    if (h == nullptr) return XERR_INVALID_PARAM;
    XEventRec* ev = static_cast<XEventRec*>(h);
    if (pthread_mutex_lock(&ev->mutex) != 0) return XERR_FAILED;
    ev->signalled = 0;
    pthread_mutex_unlock(&ev->mutex);
    return 0;
}

// Waits for the signal in a loop until the deadline, so that a spurious wake-up is never taken
// for a signal and a signal that arrives is never lost. A signal is consumed only when taken.
long XEventWait(XHEVENT h, long ms) {
    if (h == nullptr) return XERR_INVALID_PARAM;
    XEventRec* ev = static_cast<XEventRec*>(h);
    if (pthread_mutex_lock(&ev->mutex) != 0) return XERR_FAILED;
    const bool forever = (ms == XEVENT_WAIT_INFINITE);
    timespec deadline;
    // The deadline is fixed once, so wake-ups don't lengthen the wait. Negative values other than
    // -1 count as 0: only a signal already set, or one arriving at that instant, is taken.
    if (!forever) deadline = Deadline(ms < 0 ? 0 : ms);
    while (ev->signalled == 0) {
        int rc = forever ? pthread_cond_wait(&ev->cond, &ev->mutex)
                         : pthread_cond_timedwait(&ev->cond, &ev->mutex, &deadline);
        if (rc != 0 && rc != EINTR) break;  // time-out or failure: the flag decides below
    }
    long result = XERR_FAILED;
    // Checked after a time-out too, so a signal that came in just at the deadline still counts.
    if (ev->signalled != 0) {
        ev->signalled = 0;
        result = 0;
    }
    pthread_mutex_unlock(&ev->mutex);
    return result;
}

// ---------------------------------------------------------------- threads
XHTHREAD XThreadCreate(XTHREAD_PROC proc, void* arg) {
    if (proc == nullptr) return 0;
    pthread_t t;
    if (pthread_create(&t, nullptr, proc, arg) != 0) return 0;
    return static_cast<XHTHREAD>(t);
}

long XThreadExit(XHTHREAD h) {
    // Waits for the thread to finish rather than ending it, and drops its return value. A thread
    // may be joined only once, so call either this or XThreadDestory for a handle, not both.
    if (h != 0) pthread_join(static_cast<pthread_t>(h), nullptr);
    return 0;
}

long XThreadDestory(XHTHREAD h) { return XThreadExit(h); }

long XThreadSleep(XHTHREAD /*h*/, long ms) {
    if (ms < 1) return 0;
    timespec req;
    req.tv_sec = ms / 1000;
    req.tv_nsec = (ms % 1000) * 1000000L;
    // An interrupted nanosleep writes the time left back into req, so the loop sleeps the
    // remainder instead of starting over.
    while (nanosleep(&req, &req) != 0 && errno == EINTR) {
    }
    return 0;
}

long XThreadResume(XHTHREAD /*h*/) { return 0; }
long XThreadSuspend(XHTHREAD /*h*/) { return 0; }
long XThreadSetPriority(XHTHREAD /*h*/, long /*priority*/) { return 0; }

// ---------------------------------------------------------------- dynamic loading
long XDllLoad(const char* fileName, XHDLL* outHandle) {
    if (fileName == nullptr || outHandle == nullptr) return XERR_INVALID_PARAM;
    *outHandle = dlopen(fileName, RTLD_LAZY);
    // The result covers the arguments only. A failed load shows as null in *outHandle, which the
    // caller must check.
    return 0;
}

void* XDllGetProcAddr(XHDLL h, const char* symbol) {
    if (h == nullptr || symbol == nullptr) return nullptr;
    return dlsym(h, symbol);
}

long XDllFree(XHDLL h) {
    if (h == nullptr) return XERR_INVALID_PARAM;
    // dlclose drops one reference; the library can stay loaded while others hold it.
    return dlclose(h);
}

}  // extern "C"
