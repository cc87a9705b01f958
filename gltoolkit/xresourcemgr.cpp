/*
 * Decodes a list of PNG files on worker threads and keeps the bitmaps by list index. LoadBegin
 * deals the indexes out to blocks, one per thread, and each thread runs LoadBlock on its own
 * block; the last to finish signals an event that LoadWaiting or LoadEnd waits for. The mutex
 * guards the finished flags and the loaders' view of m_bLoading. The controlling calls change the
 * handles and m_bWaitDone without a lock, so they belong on one thread.
 */
#include "gltoolkit/xresourcemgr.h"

#include <string.h>

#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

#define XRESMGR_TAG "OMBRIX_ENG"

CXResourceMgr::CXResourceMgr()
    : m_lCount(0), m_lThreadCount(0), m_hMutex(nullptr), m_hEvent(nullptr), m_bLoading(0), m_bWaitDone(1) {
    memset(m_szNames, 0, sizeof(m_szNames));
    memset(m_hThreads, 0, sizeof(m_hThreads));
    memset(m_blocks, 0, sizeof(m_blocks));
    memset(m_pBitmaps, 0, sizeof(m_pBitmaps));
}

CXResourceMgr::~CXResourceMgr() {
    LoadEnd();
    // Names registered but never loaded are freed as well.
    ClearLoadList();
}

long CXResourceMgr::AddToLoadList(const char* szPath) {
    if (!szPath || !szPath[0]) return XERR_INVALID_PARAM;
    if (m_lCount >= XRESMGR_MAX_FILES) {
        XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::AddToLoadList(): [ERROR] load list is full, count=%ld", m_lCount);
        return XERR_NO_MEMORY;
    }
    char* szCopy = nullptr;
    // The manager owns szCopy from here on and releases it with XMemFree in LoadEnd or
    // ClearLoadList.
    if (XSCsDuplicate(szPath, &szCopy) != XERR_NONE || !szCopy) {
        XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::AddToLoadList(): [ERROR] no memory for resource file");
        return XERR_NO_MEMORY;
    }
    m_szNames[m_lCount] = szCopy;
    ++m_lCount;
    return XERR_NONE;
}

long CXResourceMgr::ClearLoadList() {
    // Loader threads read the names: end any loading first.
    LoadEnd();
    // LoadEnd leaves the names alone when no load was begun, so they are freed here; after a load
    // it has already set the slots to null.
    for (long i = 0; i < XRESMGR_MAX_FILES; ++i) {
        XMemFree(m_szNames[i]);
        m_szNames[i] = nullptr;
        XBmpFree(m_pBitmaps[i]);
        m_pBitmaps[i] = nullptr;
    }
    m_lCount = 0;
    return XERR_NONE;
}

// Reads the slot without the mutex, so call it once LoadWaiting has returned 0; before that a
// loader may still be storing into it. The bitmap is gone after LoadEnd or ClearLoadList.
__tag_XBITMAP* CXResourceMgr::GetLoadedBmpByIndex(long i) const {
    if (i < 0 || i >= m_lCount) return nullptr;
    return m_pBitmaps[i];
}

long CXResourceMgr::LoadBegin() {
    if (m_lCount < 1) return XERR_BAD_STATE;
    if (m_lCount > XRESMGR_MAX_FILES) return XERR_UNSUPPORTED;
    // The handles outlive the loaders' work, so even a finished load counts as under way until
    // LoadEnd destroys them.
    if (m_hMutex || m_hEvent) {
        XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadBegin(): [ERROR] loading is under way, call LoadEnd first");
        return XERR_BAD_STATE;
    }
    XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadBegin(): Enter, resCount=%ld ", m_lCount);
    m_hMutex = XMutexCreate();
    m_hEvent = XEventCreate(0);
    if (!m_hMutex || !m_hEvent) {
        XOS_ThrowException();
        XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadBegin(): [ERROR] fail to create mutex or event");
        XMutexDestroy(m_hMutex);
        m_hMutex = nullptr;
        if (m_hEvent) XEventDestroy(m_hEvent);
        m_hEvent = nullptr;
        return XERR_UNSUPPORTED;
    }
    memset(m_hThreads, 0, sizeof(m_hThreads));
    memset(m_blocks, 0, sizeof(m_blocks));
    // No block starts empty: 3 files use 3 threads, 10 files use 4.
    m_lThreadCount = m_lCount < XRESMGR_MAX_THREADS ? m_lCount : XRESMGR_MAX_THREADS;
    for (long b = 0; b < m_lThreadCount; ++b) {
        m_blocks[b].lBlockNo = b + 1;
        m_blocks[b].pOwner = this;
    }
    for (long i = 0; i < m_lCount; ++i) {
        // Round robin: with 10 files and 4 threads the blocks get 0, 4, 8, then 1, 5, 9, then 2,
        // 6, then 3, 7. Each index lands in exactly one block, which is what lets the loaders
        // store bitmaps without locking.
        _tag_XResMgr_LoadBlock& block = m_blocks[i % m_lThreadCount];
        block.lFileIndex[block.lFileCount++] = i;
    }
    XOS_Trace(XRESMGR_TAG, "   CXResourceMgr::LoadBegin(): Exit and start %ld threads", m_lThreadCount);
    // Both flags are set before the first thread starts, since a loader that found m_bLoading at 0
    // would quit without decoding anything.
    m_bWaitDone = 0;
    m_bLoading = 1;
    for (long b = 0; b < m_lThreadCount; ++b) {
        m_hThreads[b] = XThreadCreate(LoadThread_Proc, &m_blocks[b]);
        if (!m_hThreads[b]) {
            XOS_ThrowException();
            XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadBegin(): [ERROR] fail to create loader thread %ld", b + 1);
            // Stop the loaders already started and leave the manager as before LoadBegin.
            StopThreads();
            // The joins are over, so no loader writes here any more. Bitmaps already decoded are
            // dropped while names and count stay, so LoadBegin can be called again.
            for (long i = 0; i < m_lCount; ++i) {
                XBmpFree(m_pBitmaps[i]);
                m_pBitmaps[i] = nullptr;
            }
            return XERR_UNSUPPORTED;
        }
    }
    return XERR_NONE;
}

void* CXResourceMgr::LoadThread_Proc(void* pArg) {
    _tag_XResMgr_LoadBlock* pBlock = static_cast<_tag_XResMgr_LoadBlock*>(pArg);
    pBlock->pOwner->LoadBlock(pBlock);
    return nullptr;
}

void CXResourceMgr::LoadBlock(_tag_XResMgr_LoadBlock* pBlock) {
    XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadThread_Proc(): [%ld] Enter, resCount=%ld ", pBlock->lBlockNo,
              pBlock->lFileCount);
    for (long j = 0; j < pBlock->lFileCount; ++j) {
        // Tested before each file, so a stop takes effect between files; a decode in progress runs
        // to its end.
        XMutexLock(m_hMutex);
        const long bLoading = m_bLoading;
        XMutexUnlock(m_hMutex);
        if (!bLoading) {
            XOS_Trace(XRESMGR_TAG, "   CXResourceMgr::LoadThread_Proc(): user stop the loading");
            break;
        }
        const long k = pBlock->lFileIndex[j];
        __tag_XBITMAP* pBmp = nullptr;  // every decode starts from nothing
        // The 1 asks for bottom-up rows. A failed file leaves its slot null and the loop goes on,
        // so a 0 from LoadWaiting means finished, not that each file was loaded.
        if (CXImgUtility::LoadPngImg(m_szNames[k], &pBmp, 1) == XERR_NONE && pBmp) {
            m_pBitmaps[k] = pBmp;
        } else {
            XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadThread_Proc(): [ERROR] Load Texture [%ld], failure", k);
        }
    }
    // Finished also when stopped early, so that the waiters are always released.
    long bAllFinished = 1;
    XMutexLock(m_hMutex);
    // Setting the own flag and testing the others under one lock makes exactly one loader, the
    // last to get here, see them all set and signal. A loader that could not be started keeps its
    // flag at 0, and then nobody signals.
    pBlock->bFinished = 1;
    for (long b = 0; b < m_lThreadCount; ++b)
        if (!m_blocks[b].bFinished) bAllFinished = 0;
    XMutexUnlock(m_hMutex);
    XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadThread_Proc(): [%ld] Exit, bAllFinished=%ld ", pBlock->lBlockNo,
              bAllFinished);
    if (bAllFinished) {
        XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadThread_Proc(): all thread finished, signal exit event");
        XEventSignal(m_hEvent);
    }
}

long CXResourceMgr::LoadWaiting(long lMs) {
    XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadWaiting(): Enter");
    if (m_bWaitDone && m_hEvent) {
        // The all-finished signal was taken already: nothing left to wait for.
        XOS_Trace(XRESMGR_TAG, "   CXResourceMgr::LoadWaiting(): Exit, waitTime=%ldms", 0L);
        return XERR_NONE;
    }
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    const long res = XEventWait(m_hEvent, lMs);
    // The success is remembered so that LoadEnd does not wait without limit for a signal already
    // taken. A time-out leaves the flag at 0, and the wait can be repeated.
    if (res == XERR_NONE) m_bWaitDone = 1;
    XOS_Trace(XRESMGR_TAG, "   CXResourceMgr::LoadWaiting(): Exit, waitTime=%ldms", long(XOS_GetCurrTimeStamp() - tStart));
    return res;
}

// Clears the loading flag, waits for the all-finished signal unless it was taken, joins every
// loader and destroys mutex and event. Only the started threads are counted in the finished
// test, so a partial start is waited for only through its joins.
void CXResourceMgr::StopThreads() {
    XMutexLock(m_hMutex);
    m_bLoading = 0;
    XMutexUnlock(m_hMutex);
    long lStarted = 0;
    for (long b = 0; b < m_lThreadCount; ++b)
        if (m_hThreads[b]) ++lStarted;
    // With 2 of 4 loaders started the finished test can never succeed, so this endless wait must
    // be skipped.
    if (!m_bWaitDone && lStarted == m_lThreadCount) XEventWait(m_hEvent, -1);
    for (long b = 0; b < XRESMGR_MAX_THREADS; ++b) {
        if (m_hThreads[b]) XThreadDestory(m_hThreads[b]);
        m_hThreads[b] = 0;
    }
    // Blocks, mutex and event go after the joins, because a loader uses them until it returns; the
    // last one may still be inside XEventSignal when the waiter wakes.
    memset(m_blocks, 0, sizeof(m_blocks));
    m_lThreadCount = 0;
    XMutexDestroy(m_hMutex);
    m_hMutex = nullptr;
    XEventDestroy(m_hEvent);
    m_hEvent = nullptr;
    m_bWaitDone = 1;
}

long CXResourceMgr::LoadEnd() {
    if (!m_hMutex || !m_hEvent) return XERR_NONE;
    const unsigned long tStart = XOS_GetCurrTimeStamp();
    XOS_Trace(XRESMGR_TAG, "==>CXResourceMgr::LoadEnd(): Enter");
    XMutexLock(m_hMutex);
    m_bLoading = 0;
    XMutexUnlock(m_hMutex);
    // Waiting here, ahead of StopThreads, lets the trace below tell waiting time from destroy
    // time. m_bWaitDone is then set so that StopThreads does not wait again.
    if (!m_bWaitDone) XEventWait(m_hEvent, -1);
    const unsigned long tWaited = XOS_GetCurrTimeStamp();
    m_bWaitDone = 1;
    StopThreads();
    // m_lCount is kept although the names go, so ClearLoadList has to run before new names can
    // start at index 0 again.
    for (long i = 0; i < XRESMGR_MAX_FILES; ++i) {
        XMemFree(m_szNames[i]);
        m_szNames[i] = nullptr;
        XBmpFree(m_pBitmaps[i]);
        m_pBitmaps[i] = nullptr;
    }
    const unsigned long tEnd = XOS_GetCurrTimeStamp();
    XOS_Trace(XRESMGR_TAG, "   CXResourceMgr::LoadEnd(): Exit, total=%ldms, waitExit=%ldms, destroy=%ldms",
              long(tEnd - tStart), long(tWaited - tStart), long(tEnd - tWaited));
    return XERR_NONE;
}
