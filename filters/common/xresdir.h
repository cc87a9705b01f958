// The resource directory a renderer keeps: one copy of the last non-empty path it was handed.
#ifndef VYR_FILTERS_COMMON_XRESDIR_H
#define VYR_FILTERS_COMMON_XRESDIR_H

#include <string.h>

#include "platform/xplatform.h"
#include "platform/xtypes.h"

// Replaces *ppDir (an XMemAlloc'ed copy, or null) by a copy of szResPath. A null or empty path,
// or the same path again, changes nothing; without memory the older copy stays.
static inline void XKeepResDirCopy(char** ppDir, const char* szResPath) {
    if (ppDir == nullptr || szResPath == nullptr || szResPath[0] == '\0') return;
    if (*ppDir != nullptr && strcmp(*ppDir, szResPath) == 0) return;
    char* copy = nullptr;
    if (XSCsDuplicate(szResPath, &copy) != XERR_NONE) return;  // keep the older one
    XMemFree(*ppDir);
    *ppDir = copy;
}

#endif
