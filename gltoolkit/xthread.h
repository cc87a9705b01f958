// A worker thread that repeats a step callback until the step answers -1 or Stop is called.
// Step results: 0 run again at once; -1 (all ones) end the thread; any other n: sleep n ms first.
#pragma once

#include "platform/xtypes.h"

typedef unsigned long (*PFN_XTHREAD_STEP)(void* pUserData);

#define XTHREAD_STEP_FINISHED (~0UL)
#define XTHREAD_STOP_WAIT_MS 5000

class XEXPORT CXThread {
public:
    CXThread();
    virtual ~CXThread();  // calls Stop
    CXThread(const CXThread&) = delete;
    CXThread& operator=(const CXThread&) = delete;

    // 2 for a null callback; 5 while a thread is held (also one whose step has ended, until
    // Stop); 3 when the mutex, the exit event or the thread cannot be created; 0.
    long Start(PFN_XTHREAD_STEP fnStep, void* pUserData);
    // Ends the thread: clears the running flag, waits for the exit event at most 5000 ms, joins
    // the thread (however long its last step takes), then frees mutex and event. 0.
    long Stop();
    // 1 while a thread handle is held.
    long isRunning() const;

private:
    static void* ThreadProc(void* pArg);
    void ThreadLoop();

    unsigned long m_hThread;
    PFN_XTHREAD_STEP m_fnStep;
    void* m_pUserData;
    void* m_hMutex;
    long m_lRunning;
    void* m_hExitEvent;
};
