// Basic types, result codes and the export macro shared by every module of libVyrFilter.
#pragma once

#include <stdint.h>
#include <stddef.h>

static_assert(sizeof(long) == 8, "libVyrFilter targets LP64 only (arm64-v8a, x86_64): long must be 64-bit");
static_assert(sizeof(void*) == 8, "libVyrFilter targets LP64 only");

#if defined(_WIN32)
#define XEXPORT __declspec(dllexport)
#else
#define XEXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define XEXTERN_C extern "C"
#define XEXTERN_C_BEGIN extern "C" {
#define XEXTERN_C_END }
#else
#define XEXTERN_C
#define XEXTERN_C_BEGIN
#define XEXTERN_C_END
#endif

// Result codes: signed 64-bit everywhere; 32-bit across the Java boundary.
typedef long XRESULT;

#define XERR_NONE 0L
#define XERR_FAILED 1L
#define XERR_INVALID_PARAM 2L
#define XERR_UNSUPPORTED 3L
#define XERR_NO_MEMORY 4L
#define XERR_BAD_STATE 5L
#define XERR_NOT_FOUND 12L
#define XERR_FILE_EMPTY 0x1003L
#define XERR_FILE_OPEN 0x1008L

// Pixel format codes of __tag_XBITMAP.
#define XBMP_FMT_GRAY8 0x1000UL
#define XBMP_FMT_16BIT 0x2000UL
#define XBMP_FMT_16BIT_B 0x2001UL
#define XBMP_FMT_RGB24 0x3000UL
#define XBMP_FMT_BGR24 0x3001UL
#define XBMP_FMT_RGBA32 0x4000UL
#define XBMP_FMT_BGRA32 0x4001UL
#define XBMP_FMT_NV21 0x5002UL
#define XBMP_FMT_NV12 0x5003UL

typedef struct __tag_XSize {
    long lWidth;
    long lHeight;
} __tag_XSize;

typedef struct __tag_XRect {
    long left;
    long top;
    long right;
    long bottom;
} __tag_XRect;

typedef struct _tag_XFloat2 {
    float x;
    float y;
} _tag_XFloat2;

static_assert(sizeof(__tag_XSize) == 16, "__tag_XSize layout");
static_assert(sizeof(__tag_XRect) == 32, "__tag_XRect layout");
static_assert(sizeof(_tag_XFloat2) == 8, "_tag_XFloat2 layout");

// The image record: the record and its pixel block are two allocations (XBmpAlloc / XBmpFree).
typedef struct __tag_XBITMAP {
    unsigned long format;  // pixel format code (XBMP_FMT_*)
    int32_t width;
    int32_t height;
    int32_t pitch[3];
    uint8_t* plane[3];
} __tag_XBITMAP;

static_assert(sizeof(__tag_XBITMAP) == 56, "__tag_XBITMAP layout");
static_assert(offsetof(__tag_XBITMAP, plane) == 32, "__tag_XBITMAP layout");

// One vertex of a quad: position x, y, z and texture coordinate u, v. A quad is six of them.
typedef struct _tag_XGL_VertexInfo {
    float x, y, z;
    float u, v;
} _tag_XGL_VertexInfo;

static_assert(sizeof(_tag_XGL_VertexInfo) == 20, "_tag_XGL_VertexInfo layout");
