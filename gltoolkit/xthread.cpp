/*
 * Runs a caller's step callback over and over on one worker thread. Start creates the mutex and
 * the exit event, raises the running flag and then creates the thread, which enters ThreadLoop
 * through ThreadProc. The loop reads the flag under the mutex before each step, and Stop clears it
 * under the same mutex, so a stop takes effect between steps. The loop's last act is to signal the
 * exit event, on which Stop waits before it joins the thread and frees both objects.
 */
#include "gltoolkit/xthread.h"

#include "platform/xplatform.h"

#define XTHREAD_TAG "XTHREAD_TAG"

CXThread::CXThread()
    : m_hThread(0), m_fnStep(nullptr), m_pUserData(nullptr), m_hMutex(nullptr), m_lRunning(0), m_hExitEvent(nullptr) {}

CXThread::~CXThread() { Stop(); }

long CXThread::Start(PFN_XTHREAD_STEP fnStep, void* pUserData) {
    if (!fnStep) return XERR_INVALID_PARAM;
    if (m_hThread) {
        XOS_Trace(XTHREAD_TAG, "==>CXThread::Start(): [ERROR] thread is running");
        return XERR_BAD_STATE;
    }
    m_fnStep = fnStep;
    m_pUserData = pUserData;
    m_hMutex = XMutexCreate();
    if (!m_hMutex) {
        XOS_Trace(XTHREAD_TAG, "==>CXThread::Start(): [ERROR] fail to create mutex");
        m_fnStep = nullptr;
        m_pUserData = nullptr;
        return XERR_UNSUPPORTED;
    }
    m_hExitEvent = XEventCreate(0);
    if (!m_hExitEvent) {
        XOS_Trace(XTHREAD_TAG, "==>CXThread::Start(): [ERROR] fail to create exit event");
        XMutexDestroy(m_hMutex);
        m_hMutex = nullptr;
        m_fnStep = nullptr;
        m_pUserData = nullptr;
        return XERR_UNSUPPORTED;
    }
    // The flag goes up before the thread exists: raised afterwards, it could still read 0 at the
    // new thread's first check and end the loop without a single step.
    XMutexLock(m_hMutex);
    m_lRunning = 1;
    XMutexUnlock(m_hMutex);
    m_hThread = XThreadCreate(ThreadProc, this);
    if (!m_hThread) {
        XOS_Trace(XTHREAD_TAG, "==>CXThread::Start(): [ERROR] fail to create capture thread");
        XMutexDestroy(m_hMutex);
        m_hMutex = nullptr;
        XEventDestroy(m_hExitEvent);
        m_hExitEvent = nullptr;
        m_lRunning = 0;
        m_fnStep = nullptr;
        m_pUserData = nullptr;
        return XERR_UNSUPPORTED;
    }
    XOS_Trace(XTHREAD_TAG, "==>CXThread::Start(): successful!");
    return XERR_NONE;
}

long CXThread::Stop() {
    if (m_hExitEvent) {
        XMutexLock(m_hMutex);
        m_lRunning = 0;
        XMutexUnlock(m_hMutex);
        const unsigned long tStart = XOS_GetCurrTimeStamp();
        XEventWait(m_hExitEvent, XTHREAD_STOP_WAIT_MS);
        XOS_Trace(XTHREAD_TAG, "==>CXThread::Stop(): wait EXIT event %ldms", long(XOS_GetCurrTimeStamp() - tStart));
    }
    // Join before the mutex and the event go: a step that outlived the wait still uses both.
    if (m_hThread) {
        XThreadDestory(m_hThread);
        m_hThread = 0;
    }
    if (m_hExitEvent) {
        XEventDestroy(m_hExitEvent);
        m_hExitEvent = nullptr;
    }
    if (m_hMutex) {
        XMutexDestroy(m_hMutex);
        m_hMutex = nullptr;
    }
    m_lRunning = 0;
    m_fnStep = nullptr;
    m_pUserData = nullptr;
    return XERR_NONE;
}

// Tests the handle, not m_lRunning, so it keeps answering 1 after a step has ended the loop, until
// Stop clears the handle.
long CXThread::isRunning() const { return m_hThread != 0 ? 1 : 0; }

void* CXThread::ThreadProc(void* pArg) {
    static_cast<CXThread*>(pArg)->ThreadLoop();
    return nullptr;
}

void CXThread::ThreadLoop() {
    XOS_Trace(XTHREAD_TAG, "==>CXThread::Capture_ThreadProc(): Enter");
    for (;;) {
        XMutexLock(m_hMutex);
        const long lRunning = m_lRunning;
        XMutexUnlock(m_hMutex);
        if (!lRunning) break;
        const unsigned long n = m_fnStep(m_pUserData);
        if (n == XTHREAD_STEP_FINISHED) {
            XOS_Trace(XTHREAD_TAG, "==>CXThread::XThreadProc(): finished do step.");
            break;
        }
        // Nothing interrupts this sleep: after an answer of 200 the flag is next read some 200 ms
        // later, and Stop has to wait that long.
        if (n != 0) XThreadSleep(0, long(n));
    }
    XOS_Trace(XTHREAD_TAG, "==>CXThread::XThreadProc(): Exit, thread finished, single EXIT event.");
    XEventSignal(m_hExitEvent);
}
