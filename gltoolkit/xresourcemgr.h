// Parallel image loader: decodes up to 256 PNG files on up to four threads.
// Use: AddToLoadList for every file, LoadBegin, LoadWaiting(-1), GetLoadedBmpByIndex for each
// (copy what you need), LoadEnd (frees names and bitmaps), ClearLoadList (count back to 0).
#pragma once

#include "platform/xtypes.h"

#define XRESMGR_MAX_FILES 256
#define XRESMGR_MAX_THREADS 4

class CXResourceMgr;

struct _tag_XResMgr_LoadBlock {
    long lBlockNo;              // 1-based
    CXResourceMgr* pOwner;
    long lFileIndex[XRESMGR_MAX_FILES];
    long lFileCount;
    long bFinished;             // set under the manager's mutex
};

class XEXPORT CXResourceMgr {
public:
    CXResourceMgr();
    virtual ~CXResourceMgr();  // ends any loading and frees names and bitmaps
    CXResourceMgr(const CXResourceMgr&) = delete;
    CXResourceMgr& operator=(const CXResourceMgr&) = delete;

    // 2 for null or empty; 4 when no memory or 256 names are already registered; 0.
    long AddToLoadList(const char* szPath);
    long GetCount() const { return m_lCount; }
    // Ends any loading, frees every name and bitmap, count 0. 0.
    long ClearLoadList();
    // 5 with no names or while a load is under way; 3 for more than 256 names or when the mutex,
    // the event or a thread cannot be created (then nothing is left running); 0.
    long LoadBegin();
    // Waits for all loaders at most lMs ms (-1: no limit): 0 all finished, 1 time-out, 2 no load.
    // Once the wait succeeded, later calls answer 0 at once.
    long LoadWaiting(long lMs);
    // Stops and joins the loaders, frees names and bitmaps (the count stays). 0.
    long LoadEnd();
    // bitmaps[i], null outside 0..count-1 or where the file failed; it stays the manager's.
    __tag_XBITMAP* GetLoadedBmpByIndex(long i) const;

private:
    static void* LoadThread_Proc(void* pArg);
    void LoadBlock(_tag_XResMgr_LoadBlock* pBlock);
    void StopThreads();

    char* m_szNames[XRESMGR_MAX_FILES];
    long m_lCount;
    unsigned long m_hThreads[XRESMGR_MAX_THREADS];
    _tag_XResMgr_LoadBlock m_blocks[XRESMGR_MAX_THREADS];
    __tag_XBITMAP* m_pBitmaps[XRESMGR_MAX_FILES];
    long m_lThreadCount;
    void* m_hMutex;
    void* m_hEvent;
    long m_bLoading;
    long m_bWaitDone;
};
