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

}  // namespace vyrtest
