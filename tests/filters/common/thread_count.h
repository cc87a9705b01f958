// Counting the threads of the test process, for suites that check worker threads are joined.
#pragma once

#include <dirent.h>
#include <unistd.h>

namespace vyrtest {

// The threads of this process right now (entries of /proc/self/task), or -1.
inline long ThreadCount() {
    long n = 0;
    DIR* d = opendir("/proc/self/task");
    if (d == nullptr) return -1;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') n++;
    closedir(d);
    return n;
}

// The thread count once joined threads are gone: a joined thread's /proc entry can outlive the
// join by a moment (the kernel wakes the joiner before it has reaped the thread), so the count is
// read again for up to two seconds while it is above the expected one.
inline long ThreadCountAfterJoin(long lExpected) {
    long n = ThreadCount();
    for (int i = 0; i < 200 && n > lExpected; ++i) {
        usleep(10000);
        n = ThreadCount();
    }
    return n;
}

// The thread count once threads joined just before are gone (the same lag, before a count is
// taken as the one to come back to): read every 10 ms until it has held for 50 ms, for up to two
// seconds. Under emulation (qemu-aarch64) the lag is longer than natively.
inline long ThreadCountSettled() {
    long n = ThreadCount();
    for (int i = 0, held = 0; i < 200 && held < 5; ++i) {
        usleep(10000);
        const long m = ThreadCount();
        held = (m == n) ? held + 1 : 0;
        n = m;
    }
    return n;
}

}  // namespace vyrtest
