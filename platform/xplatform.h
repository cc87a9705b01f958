// Platform services: the only way the rest of libVyrFilter reaches the operating system.
// Memory, files, narrow and wide strings, time, recursive mutexes, auto-reset events, threads,
// dynamic loading, float maths wrappers, tracing and the exception hook.
//
// Linkage: every function is extern "C", except the few whose exported symbol carries its
// argument types (XSCsToUL, XWCsToUL, XMath_arcsinf/arccosf/arctanf/arctan2f, XMath_Signf),
// which keep C++ linkage.
#pragma once

#include <wchar.h>
#include "platform/xtypes.h"

#if defined(__GNUC__) || defined(__clang__)
#define XPRINTF_FMT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define XPRINTF_FMT(fmtIndex, firstArg)
#endif

// Opaque handles.
typedef void* XHSTREAM;  // file stream: record of {FILE*, unused word, size at open}
typedef void* XHMUTEX;   // recursive POSIX mutex
typedef void* XHEVENT;   // auto-reset event: mutex, condition variable, signalled word
typedef void* XHDLL;     // dynamic loader handle
typedef unsigned long XHTHREAD;  // POSIX thread identifier; 0 means no thread
typedef void* (*XTHREAD_PROC)(void* arg);

// Stream open modes (XStreamOpenFromFile).
#define XSTREAM_MODE_READ 1        // "rb"
#define XSTREAM_MODE_WRITE 2       // "wb"
#define XSTREAM_MODE_APPEND 3      // "append": writing at the end (6 is the same)
#define XSTREAM_MODE_READWRITE 4   // "r+"
#define XSTREAM_MODE_WRITEREAD 5   // "w+"
#define XSTREAM_MODE_APPEND2 6

// Stream seek origins (XStreamSeek): 1 end, 2 current, anything else the beginning.
#define XSTREAM_SEEK_BEGIN 0
#define XSTREAM_SEEK_END 1
#define XSTREAM_SEEK_CUR 2

// Longest path the file functions accept (characters, without the terminator). A longer path is
// refused (null / 0) rather than cut: a cut path could name another file.
#define XPATH_MAX_CHARS 259

// Event wait without limit.
#define XEVENT_WAIT_INFINITE (-1L)

XEXTERN_C_BEGIN

// ---------------------------------------------------------------- trace switch
// 1 when the library is loaded; while 0, XOS_Trace and XOS_LogOutput do nothing.
// A plain exported byte: read and write it through XOS_GetDebugOutput / XOS_SetDebugOutput
// (relaxed atomics), never with plain loads and stores from several threads.
XEXPORT extern unsigned char g_bOutputDebugInfo;

// ---------------------------------------------------------------- memory
XEXPORT void* XMemAlloc(long size);               // null for size < 0 or no memory
XEXPORT void* XMemRealloc(void* p, long size);
XEXPORT void XMemFree(void* p);                   // null allowed
XEXPORT void* XMemSet(void* dest, int value, long count);
XEXPORT void* XMemCpy(void* dest, const void* src, long count);
XEXPORT void* XMemMove(void* dest, const void* src, long count);
XEXPORT long XMemCmp(const void* a, const void* b, long count);
XEXPORT void* XMemClone(const void* src, long size);  // null for null src, size < 1, no memory

#if !defined(__ANDROID__)
// Allocation failures on demand, for tests (not built on Android; not exported: the suites link
// the library's objects). Inert until set: after XMem_FailNthAlloc(n) with n >= 1, the n-th
// XMemAlloc of the calling thread from then on answers null, once; 0 disarms it. Both counters
// belong to the calling thread only.
void XMem_FailNthAlloc(long n);
// XMemAlloc calls of the calling thread since its last XMem_FailNthAlloc.
long XMem_AllocCount(void);
#endif

// ---------------------------------------------------------------- files
XEXPORT XHSTREAM XStreamOpenFromFile(const char* path, long mode);
XEXPORT long XStreamClose(XHSTREAM h);                            // 1, 0 for null
XEXPORT long XStreamRead(XHSTREAM h, void* buf, long size);       // whole items read: 1 or 0
XEXPORT long XStreamWrite(XHSTREAM h, const void* buf, long size);  // 1 or 0
XEXPORT long XStreamFlush(XHSTREAM h);                            // 1 success, 0 failure/null
XEXPORT long XStreamSeek(XHSTREAM h, long origin, long offset);   // 0 success, -1 failure
XEXPORT long XStreamTell(XHSTREAM h);                             // -1 for null
XEXPORT long XStreamGetSize(XHSTREAM h);                          // size at open, 0 for null
XEXPORT long XStreamIsFileExists(const char* path);               // 1 or 0
XEXPORT long XStreamFileDelete(const char* path);                 // 1 or 0
XEXPORT long XStreamFileRename(const char* oldPath, const char* newPath);  // 1 or 0
XEXPORT long XStreamFileCopy(const char* src, const char* dst);   // does nothing, 0
XEXPORT long XStreamFileMove(const char* src, const char* dst);   // does nothing, 0

// ---------------------------------------------------------------- narrow strings
XEXPORT long XSCsLen(const char* s);
XEXPORT char* XSCsStr(const char* s, const char* sub);
XEXPORT char* XSCsChr(const char* s, long c);
XEXPORT char* XSCsRChr(const char* s, long c);
XEXPORT char* XSCsCat(char* dest, const char* src);
XEXPORT char* XSCsCpy(char* dest, const char* src);
XEXPORT char* XSCsNCpy(char* dest, const char* src, long n);
XEXPORT long XSCsCmp(const char* a, const char* b);
XEXPORT long XSCsNCmp(const char* a, const char* b, long n);
XEXPORT long XSCsICmp(const char* a, const char* b);
XEXPORT long XSCsNICmp(const char* a, const char* b, long n);
XEXPORT long XStoi(const char* s);
XEXPORT long XStol(const char* s);
XEXPORT float XStof(const char* s);
// vsprintf into the caller's buffer (unbounded, as sprintf: the caller sizes the buffer).
XEXPORT long XSSprintf(char* buf, const char* fmt, ...) XPRINTF_FMT(2, 3);
// 2 if either is null, 4 if no memory, else 0; *out is a zero-filled XMemAlloc copy.
XEXPORT long XSCsDuplicate(const char* src, char** out);

// ---------------------------------------------------------------- wide strings (32-bit wchar_t)
XEXPORT long XWCsLen(const wchar_t* s);
XEXPORT wchar_t* XWCsStr(const wchar_t* s, const wchar_t* sub);
XEXPORT wchar_t* XWCsChr(const wchar_t* s, long c);
XEXPORT wchar_t* XWCsRChr(const wchar_t* s, long c);
XEXPORT wchar_t* XWCsCat(wchar_t* dest, const wchar_t* src);
XEXPORT wchar_t* XWCsCpy(wchar_t* dest, const wchar_t* src);
XEXPORT wchar_t* XWCsNCpy(wchar_t* dest, const wchar_t* src, long n);
XEXPORT long XWCsCmp(const wchar_t* a, const wchar_t* b);
XEXPORT long XWCsNCmp(const wchar_t* a, const wchar_t* b, long n);
XEXPORT long XWCsICmp(const wchar_t* a, const wchar_t* b);             // case-sensitive
XEXPORT long XWCsNICmp(const wchar_t* a, const wchar_t* b, long n);    // case-sensitive
XEXPORT long XWtoi(const wchar_t* s);   // base detected ("0x" hex, leading 0 octal)
XEXPORT long XWtol(const wchar_t* s);
XEXPORT float XWtof(const wchar_t* s);
// Formats through the wide formatter, bounded to 260 wide characters (terminator included).
XEXPORT long XWSprintf(wchar_t* buf, const wchar_t* fmt, ...);
XEXPORT long XWCsDuplicate(const wchar_t* src, wchar_t** out);

// ---------------------------------------------------------------- conversion
// capacity in destination units; answers the units written, terminator included (1 for 0 or 1).
XEXPORT long XCharToWChar(const char* src, wchar_t* dst, long capacity);
XEXPORT long XWCharToChar(const wchar_t* src, char* dst, long capacity);

// ---------------------------------------------------------------- time
// Wall-clock milliseconds: seconds * 1000 + (microseconds + 500) / 1000.
XEXPORT unsigned long XOS_GetCurrTimeStamp(void);

// ---------------------------------------------------------------- mutexes (recursive)
XEXPORT XHMUTEX XMutexCreate(void);          // null when allocation or initialisation fails
XEXPORT long XMutexDestroy(XHMUTEX h);       // null: nothing, 0
XEXPORT long XMutexLock(XHMUTEX h);          // 2 for null, else 0
XEXPORT long XMutexUnlock(XHMUTEX h);        // 2 for null, else 0

// ---------------------------------------------------------------- events (auto-reset, one waiter)
XEXPORT XHEVENT XEventCreate(long flag);     // flag ignored; null when allocation/init fails
XEXPORT long XEventDestroy(XHEVENT h);       // 2 for null, else 0
XEXPORT long XEventSignal(XHEVENT h);        // 2 for null, 1 if signalling failed, else 0
XEXPORT long XEventReset(XHEVENT h);         // 2 for null, else 0
// Waits until signalled or ms milliseconds have passed (XEVENT_WAIT_INFINITE: no limit).
// 0 when a signal was taken (and cleared), 1 on time-out or failure (flag untouched), 2 for null.
XEXPORT long XEventWait(XHEVENT h, long ms);

// ---------------------------------------------------------------- threads
XEXPORT XHTHREAD XThreadCreate(XTHREAD_PROC proc, void* arg);  // 0 for null proc or failure
XEXPORT long XThreadExit(XHTHREAD h);        // joins when h != 0; 0
XEXPORT long XThreadDestory(XHTHREAD h);     // joins when h != 0; 0
XEXPORT long XThreadSleep(XHTHREAD h, long ms);  // sleeps the calling thread; 0
XEXPORT long XThreadResume(XHTHREAD h);      // 0
XEXPORT long XThreadSuspend(XHTHREAD h);     // 0
XEXPORT long XThreadSetPriority(XHTHREAD h, long priority);  // 0

// ---------------------------------------------------------------- dynamic loading
XEXPORT long XDllLoad(const char* fileName, XHDLL* outHandle);  // 2 for null args, else 0
XEXPORT void* XDllGetProcAddr(XHDLL h, const char* symbol);
XEXPORT long XDllFree(XHDLL h);              // 2 for null, else the loader's close result

// ---------------------------------------------------------------- float maths (radians)
XEXPORT float XMath_sinf(float a);
XEXPORT float XMath_cosf(float a);
XEXPORT float XMath_tanf(float a);
XEXPORT float XMath_sqrtf(float a);

// ---------------------------------------------------------------- diagnostics
XEXPORT void XOS_ThrowException(void);       // the hook: does nothing, never throws or logs
// "[%lu] [%s] : %s\n" (time stamp, tag, message) to the log at INFO under the tag.
XEXPORT void XOS_Trace(const char* tag, const char* fmt, ...) XPRINTF_FMT(2, 3);
// The message alone, at INFO under the tag "TAG".
XEXPORT void XOS_LogOutput(const char* fmt, ...) XPRINTF_FMT(1, 2);
// Internal: XOS_SetTraceQuiet(1) starts and XOS_SetTraceQuiet(0) ends a scope in which
// XOS_Trace writes nothing on the calling thread (scopes nest; other threads trace as before).
// For a step that repeats an attempt whose failure was traced already.
void XOS_SetTraceQuiet(long bQuiet);

XEXTERN_C_END

// ---------------------------------------------------------------- C++ linkage
#ifdef __cplusplus
XEXPORT unsigned long XSCsToUL(char* s, char** end, long base);
XEXPORT unsigned long XWCsToUL(wchar_t* s, wchar_t** end, long base);
XEXPORT float XMath_arcsinf(float v);
XEXPORT float XMath_arccosf(float v);
XEXPORT float XMath_arctanf(float v);
XEXPORT float XMath_arctan2f(float y, float x);
XEXPORT float XMath_Signf(float v);          // -1.0 for negative, else 1.0 (also for -0.0)
#endif

// Relaxed-atomic access to the trace switch.
static inline unsigned char XOS_GetDebugOutput(void) {
    return __atomic_load_n(&g_bOutputDebugInfo, __ATOMIC_RELAXED);
}
static inline void XOS_SetDebugOutput(unsigned char on) {
    __atomic_store_n(&g_bOutputDebugInfo, on, __ATOMIC_RELAXED);
}
