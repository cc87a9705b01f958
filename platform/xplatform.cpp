// Platform services: memory, narrow and wide strings, conversions, time, float maths, tracing.
#include "platform/xplatform.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/time.h>
#include <wchar.h>

#include "platform/xlog.h"

static_assert(sizeof(wchar_t) == 4, "wide strings use the platform's 32-bit wide character");

namespace {
// The counted copies and comparisons of both string kinds: a count below 1 copies nothing
// (answers dest) and compares equal (answers 0).
template <typename C>
C* CountedCopy(C* dest, const C* src, long n, C* (*fn)(C*, const C*, size_t)) {
    // The test comes before the cast because -1 as a size_t would be its largest value.
    return n < 1 ? dest : fn(dest, src, static_cast<size_t>(n));
}
template <typename C>
long CountedCompare(const C* a, const C* b, long n, int (*fn)(const C*, const C*, size_t)) {
    return n < 1 ? 0 : fn(a, b, static_cast<size_t>(n));
}
}  // namespace

extern "C" {

unsigned char g_bOutputDebugInfo = 1;

// ---------------------------------------------------------------- memory
#if !defined(__ANDROID__)
}  // extern "C"
namespace {
// Calls left until the forced failure. Being thread-local, a test that arms it leaves allocations
// on other threads alone.
thread_local long t_lAllocsToFailure = 0;  // 0: inert
thread_local long t_lAllocCount = 0;
}  // namespace
extern "C" {

void XMem_FailNthAlloc(long n) {
    // A negative n disarms just as 0 does, and the call count restarts either way.
    t_lAllocsToFailure = n > 0 ? n : 0;
    t_lAllocCount = 0;
}

long XMem_AllocCount(void) { return t_lAllocCount; }
#endif

void* XMemAlloc(long size) {
#if !defined(__ANDROID__)
    // Counted before any check, so refused and failed requests count too. XMemClone and both
    // duplicate functions allocate through here and are counted; XMemRealloc is not.
    ++t_lAllocCount;
    // Armed with 3, the counter goes 3, 2, 1 and reaches 0 on the third call, which answers null.
    // At 0 the first test fails, so later calls allocate normally.
    if (t_lAllocsToFailure > 0 && --t_lAllocsToFailure == 0) return nullptr;
#endif
    if (size < 0) return nullptr;
    return malloc(static_cast<size_t>(size));
}

void* XMemRealloc(void* p, long size) {
    // On this refusal, as when realloc runs out of memory, the block at p stays valid and still
    // belongs to the caller. Keep the old pointer until the result is known to be non-null.
    if (size < 0) return nullptr;
    return realloc(p, static_cast<size_t>(size));
}

void XMemFree(void* p) { free(p); }

// Counts below 1 move nothing: a negative count must never become a huge size_t.
void* XMemSet(void* dest, int value, long count) {
    if (dest == nullptr || count < 1) return dest;
    return memset(dest, value, static_cast<size_t>(count));
}

void* XMemCpy(void* dest, const void* src, long count) {
    // The two ranges must not overlap; XMemMove is the one for overlapping ranges.
    if (dest == nullptr || src == nullptr || count < 1) return dest;
    return memcpy(dest, src, static_cast<size_t>(count));
}

void* XMemMove(void* dest, const void* src, long count) {
    if (dest == nullptr || src == nullptr || count < 1) return dest;
    return memmove(dest, src, static_cast<size_t>(count));
}

long XMemCmp(const void* a, const void* b, long count) {
    // Below 1 the pointers are not looked at; from 1 up both must be readable for count bytes, as
    // null is not checked here.
    if (count < 1) return 0;
    return memcmp(a, b, static_cast<size_t>(count));
}

void* XMemClone(const void* src, long size) {
    if (src == nullptr || size < 1) return nullptr;
    // The caller owns the copy and releases it with XMemFree.
    void* p = XMemAlloc(size);
    if (p != nullptr) memcpy(p, src, static_cast<size_t>(size));
    return p;
}

// ---------------------------------------------------------------- narrow strings
long XSCsLen(const char* s) { return static_cast<long>(strlen(s)); }
// The result points into s itself, or is null when nothing matches. The cast drops const, so
// writing through it is only valid if s is writable.
char* XSCsStr(const char* s, const char* sub) { return const_cast<char*>(strstr(s, sub)); }
char* XSCsChr(const char* s, long c) { return const_cast<char*>(strchr(s, static_cast<int>(c))); }
char* XSCsRChr(const char* s, long c) { return const_cast<char*>(strrchr(s, static_cast<int>(c))); }
char* XSCsCat(char* dest, const char* src) { return strcat(dest, src); }
char* XSCsCpy(char* dest, const char* src) { return strcpy(dest, src); }
// As strncpy does, pads with zeros when src is short and adds no terminator when it is not: n = 3
// with "abcd" stores a, b, c only.
char* XSCsNCpy(char* dest, const char* src, long n) { return CountedCopy<char>(dest, src, n, strncpy); }
// Only the sign of a comparison result carries meaning, not its size.
long XSCsCmp(const char* a, const char* b) { return strcmp(a, b); }
long XSCsNCmp(const char* a, const char* b, long n) { return CountedCompare<char>(a, b, n, strncmp); }
long XSCsICmp(const char* a, const char* b) { return strcasecmp(a, b); }
long XSCsNICmp(const char* a, const char* b, long n) { return CountedCompare<char>(a, b, n, strncasecmp); }
// Decimal only, so "010" gives 10, where XWtoi reads it as octal 8. Text without a leading number
// gives 0.
long XStoi(const char* s) { return atoi(s); }
long XStol(const char* s) { return atol(s); }
float XStof(const char* s) { return static_cast<float>(atof(s)); }

long XSSprintf(char* buf, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = vsprintf(buf, fmt, ap);
    va_end(ap);
    return n;
}

long XSCsDuplicate(const char* src, char** out) {
    if (src == nullptr || out == nullptr) return XERR_INVALID_PARAM;
    long len = static_cast<long>(strlen(src));
    char* p = static_cast<char*>(XMemAlloc(len + 1));
    if (p == nullptr) return XERR_NO_MEMORY;
    // The zero fill supplies the terminator, since the copy below takes only the len characters.
    // *out is written only on success.
    memset(p, 0, static_cast<size_t>(len) + 1);
    memcpy(p, src, static_cast<size_t>(len));
    *out = p;
    return XERR_NONE;
}

// ---------------------------------------------------------------- wide strings
long XWCsLen(const wchar_t* s) { return static_cast<long>(wcslen(s)); }
wchar_t* XWCsStr(const wchar_t* s, const wchar_t* sub) { return const_cast<wchar_t*>(wcsstr(s, sub)); }
wchar_t* XWCsChr(const wchar_t* s, long c) {
    return const_cast<wchar_t*>(wcschr(s, static_cast<wchar_t>(c)));
}
wchar_t* XWCsRChr(const wchar_t* s, long c) {
    return const_cast<wchar_t*>(wcsrchr(s, static_cast<wchar_t>(c)));
}
wchar_t* XWCsCat(wchar_t* dest, const wchar_t* src) { return wcscat(dest, src); }
wchar_t* XWCsCpy(wchar_t* dest, const wchar_t* src) { return wcscpy(dest, src); }
wchar_t* XWCsNCpy(wchar_t* dest, const wchar_t* src, long n) { return CountedCopy<wchar_t>(dest, src, n, wcsncpy); }
long XWCsCmp(const wchar_t* a, const wchar_t* b) { return wcscmp(a, b); }
long XWCsNCmp(const wchar_t* a, const wchar_t* b, long n) { return CountedCompare<wchar_t>(a, b, n, wcsncmp); }
// The wide comparisons that are named case-insensitive compare case-sensitively.
long XWCsICmp(const wchar_t* a, const wchar_t* b) { return XWCsCmp(a, b); }
long XWCsNICmp(const wchar_t* a, const wchar_t* b, long n) { return XWCsNCmp(a, b, n); }
// Base 0 lets the prefix choose: "0x10" gives 16, "010" gives 8, "10" gives 10. The cast through
// int keeps the low 32 bits, so "4294967295" becomes -1 here but stays whole in XWtol.
long XWtoi(const wchar_t* s) { return static_cast<long>(static_cast<int>(wcstol(s, nullptr, 0))); }
long XWtol(const wchar_t* s) { return wcstol(s, nullptr, 0); }
float XWtof(const wchar_t* s) { return static_cast<float>(wcstod(s, nullptr)); }

long XWSprintf(wchar_t* buf, const wchar_t* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    // The bound is fixed and knows nothing of buf's real size, so buf should hold 260 wide
    // characters. Text that does not fit gives a negative result, not the needed length as
    // vsnprintf would.
    int n = vswprintf(buf, 260, fmt, ap);
    va_end(ap);
    return n;
}

long XWCsDuplicate(const wchar_t* src, wchar_t** out) {
    if (src == nullptr || out == nullptr) return XERR_INVALID_PARAM;
    long len = static_cast<long>(wcslen(src));
    // Size in bytes, terminator included: "abc" needs (3 + 1) * 4 = 16.
    long bytes = (len + 1) * static_cast<long>(sizeof(wchar_t));
    wchar_t* p = static_cast<wchar_t*>(XMemAlloc(bytes));
    if (p == nullptr) return XERR_NO_MEMORY;
    memset(p, 0, static_cast<size_t>(bytes));
    memcpy(p, src, static_cast<size_t>(len) * sizeof(wchar_t));
    *out = p;
    return XERR_NONE;
}

}  // extern "C"

// ---------------------------------------------------------------- conversion
namespace {
// Copies units one by one into a destination of n units; answers the units written, terminator
// included. n = 0 writes nothing and answers 1; n = 1 writes only the terminator.
template <typename Src, typename Dst, typename Conv>
long CopyUnits(const Src* src, Dst* dst, long n, Conv conv) {
    // Tested before dst, so a zero capacity answers 1 even with a null destination.
    if (n < 1) return 1;
    if (dst == nullptr) return 0;
    // A null source is treated as an empty string.
    if (n == 1 || src == nullptr) {
        dst[0] = 0;
        return 1;
    }
    // Leaves the last unit for the terminator. "abc" into 3 units stores a, b, 0 and answers 3;
    // into 10 units it stores all four and answers 4, leaving the rest untouched.
    for (long i = 0; i < n - 1; ++i) {
        dst[i] = conv(src[i]);
        if (src[i] == 0) return i + 1;
    }
    dst[n - 1] = 0;
    return n;
}
}  // namespace

extern "C" {

long XCharToWChar(const char* src, wchar_t* dst, long capacity) {
    // Going through unsigned char keeps bytes above 0x7F positive where char is signed: 0xE9
    // becomes 0xE9, not 0xFFFFFFE9. Nothing is decoded, so a two-byte UTF-8 character becomes two
    // wide characters.
    return CopyUnits(src, dst, capacity,
                     [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
}

long XWCharToChar(const wchar_t* src, char* dst, long capacity) {
    // Keeps only the low 8 bits of each character, so 0x20AC becomes 0xAC.
    return CopyUnits(src, dst, capacity,
                     [](wchar_t c) { return static_cast<char>(static_cast<uint32_t>(c) & 0xFFu); });
}

// ---------------------------------------------------------------- time
unsigned long XOS_GetCurrTimeStamp(void) {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    // Rounds to the nearest millisecond and may carry into the next second: 5 s and 999600 us give
    // 5000 + 1000 = 6000. This clock can be set back, so a later stamp may be smaller.
    return static_cast<unsigned long>(tv.tv_sec) * 1000UL +
           (static_cast<unsigned long>(tv.tv_usec) + 500UL) / 1000UL;
}

// ---------------------------------------------------------------- float maths
float XMath_sinf(float a) { return sinf(a); }
float XMath_cosf(float a) { return cosf(a); }
float XMath_tanf(float a) { return tanf(a); }
float XMath_sqrtf(float a) { return sqrtf(a); }

// ---------------------------------------------------------------- diagnostics
void XOS_ThrowException(void) {}

// The message buffer holds 399 characters and the terminator, the line 511 and the terminator.
// The finished line is handed to the log as data, never as a format.
// Nesting depth of quiet scopes on this thread (XOS_SetTraceQuiet).
static thread_local long t_lTraceQuiet = 0;

void XOS_SetTraceQuiet(long bQuiet) {
    // A depth rather than a flag, so ending an inner scope leaves the outer one quiet. An end
    // without a start is ignored.
    if (bQuiet)
        ++t_lTraceQuiet;
    else if (t_lTraceQuiet > 0)
        --t_lTraceQuiet;
}

void XOS_Trace(const char* tag, const char* fmt, ...) {
    // Leaves before any formatting, so a silenced trace costs little.
    if (XOS_GetDebugOutput() == 0 || t_lTraceQuiet > 0) return;
    char msg[400] = {0};
    if (fmt != nullptr) {
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(msg, sizeof(msg), fmt, ap);
        va_end(ap);
    }
    if (tag == nullptr) tag = "";
    char line[512] = {0};
    // With a 13-digit stamp and a full message, a tag of up to 90 characters fits; a longer one
    // cuts the end of the line, newline first.
    snprintf(line, sizeof(line), "[%lu] [%s] : %s\n", XOS_GetCurrTimeStamp(), tag, msg);
    XLog_Print(XLOG_PRIO_INFO, tag, "%s", line);
}

void XOS_LogOutput(const char* fmt, ...) {
    // Only the global switch is checked; quiet scopes do not silence this function.
    if (XOS_GetDebugOutput() == 0) return;
    char msg[400] = {0};
    if (fmt != nullptr) {
        va_list ap;
        va_start(ap, fmt);
        vsnprintf(msg, sizeof(msg), fmt, ap);
        va_end(ap);
    }
    XLog_Print(XLOG_PRIO_INFO, "TAG", "%s", msg);
}

}  // extern "C"

// ---------------------------------------------------------------- C++ linkage
unsigned long XSCsToUL(char* s, char** end, long base) { return strtoul(s, end, static_cast<int>(base)); }
unsigned long XWCsToUL(wchar_t* s, wchar_t** end, long base) {
    return wcstoul(s, end, static_cast<int>(base));
}
// Arguments outside -1 to 1 give NaN, here and in XMath_arccosf.
float XMath_arcsinf(float v) { return asinf(v); }
float XMath_arccosf(float v) { return acosf(v); }
float XMath_arctanf(float v) { return atanf(v); }
// Takes y first and uses both signs to find the quadrant: (1, -1) gives 3π/4, while arctan of the
// quotient -1 gives -π/4.
float XMath_arctan2f(float y, float x) { return atan2f(y, x); }
// Never answers 0. NaN fails the comparison and so gives 1.0.
float XMath_Signf(float v) { return v < 0.0f ? -1.0f : 1.0f; }
