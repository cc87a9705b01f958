// The one list of all ninety filters, in rising identifier order.
//
//   VYR_FILTER_LIST(X) expands X(id, Name, family) once per filter:
//     id      the 32-bit effect identifier the application selects the filter with;
//     Name    the filter's name: class CX<Name>Filter, renderer CX<Name>Render, table functions
//             X<Name>Filter_GetInfo ... X<Name>Filter_CaptureToBuffer, table
//             g_sX<Name>Filter_FuncTable (a name may begin with a digit, "9Filters", so always
//             paste Name behind a prefix);
//     family  the folder that holds the filter: colour, spatial or direct (filters/<family>/).
//   Define X with a trailing `...` (#define X(id, Name, ...)) so that columns added later (shell
//   variant, renderer template) do not break existing uses.
//
// How a filter switches its row on: its .cpp includes this header and defines
//     const _tag_XEffect_FuncTable VYR_FILTER_TABLE_SYMBOL(Name) = { XNameFilter_GetInfo, ... };
// at namespace scope (the declaration below gives it external linkage). Nothing else changes.
// The effect manager's lookup table (engine/xeffectmgr_tables.cpp) is generated from this list
// and refers to every filter table through a weak reference: while a filter's table is not
// defined anywhere in the library its reference is null and the row selects the default table
// (the pass-through effect), which is also what an identifier outside the list selects.
//
// The list is checked at compile time: exactly ninety rows, identifiers strictly rising (sorted
// and unique), so the manager's binary search stays right whenever a row is edited.
#pragma once

#include "engine/xeffectmgr.h"

// clang-format off
#define VYR_FILTER_LIST(X) \
    X(0x10000001, Lomomagic, direct) \
    X(0x10000002, LomoMagicSoft, colour) \
    X(0x10000003, Mirror, spatial) \
    X(0x10000006, Fisheye, spatial) \
    X(0x10000008, Suny, colour) \
    X(0x10000009, Vintage, colour) \
    X(0x1000000b, Vivid, direct) \
    X(0x1000000e, Kaleidoscope, spatial) \
    X(0x1000000f, Miniature, spatial) \
    X(0x10000013, Sketch, spatial) \
    X(0x10000014, Mosaic, spatial) \
    X(0x10000015, Cartoon, spatial) \
    X(0x10000017, Lomo, colour) \
    X(0x10000020, Deepquite, colour) \
    X(0x10000035, Saturation, direct) \
    X(0x10000042, Fresh, direct) \
    X(0x10000043, Classicalnostalgic, colour) \
    X(0x10000044, Fleeting, colour) \
    X(0x10000050, ColdLomo, colour) \
    X(0x10000054, JapanBackLight, colour) \
    X(0x10000062, BlackWhite, colour) \
    X(0x10000067, ChalkBoard, direct) \
    X(0x10000068, ColorOverlay, direct) \
    X(0x10000072, TIce, direct) \
    X(0x10000073, Ice, direct) \
    X(0x10000074, Golden, colour) \
    X(0x10000081, WeddingWarm, direct) \
    X(0x10000083, Lomo2, direct) \
    X(0x10000085, Izakaya, direct) \
    X(0x10000092, Orlith, direct) \
    X(0x10000093, Vintagebreeze, direct) \
    X(0x10000099, SoftLight, direct) \
    X(0x1000009f, GlamonurLife, colour) \
    X(0x10000101, Blend, direct) \
    X(0x10000103, T1VSCocam, direct) \
    X(0x10000105, BlackWhiteA, colour) \
    X(0x10000107, BlackWhiteB, colour) \
    X(0x1000010a, VintageB, direct) \
    X(0x1000010d, RedGelb, direct) \
    X(0x10000115, VintageC, direct) \
    X(0x10000151, Momento, direct) \
    X(0x10000153, Colour, direct) \
    X(0x10000155, Newfashion, colour) \
    X(0x10000162, NewWarmColor, colour) \
    X(0x10000164, Nature, colour) \
    X(0x10000166, TolamColor, colour) \
    X(0x10000168, BlackWhite2, colour) \
    X(0x10000169, GoldenTime, colour) \
    X(0x1000016b, NewColorBoots, colour) \
    X(0x1000016d, Zorav2, colour) \
    X(0x1000016f, ReverseLomo, colour) \
    X(0x10000171, SmallFresh, colour) \
    X(0x10000173, Gorgeous, colour) \
    X(0x10000177, Filter1995, colour) \
    X(0x10000179, N3vscocam, colour) \
    X(0x1000017a, RiseinstagramModified, colour) \
    X(0x10000184, GaussianBlur2, spatial) \
    X(0x10000185, GaussianBlur3, spatial) \
    X(0x10000186, Lomo3, colour) \
    X(0x10000187, W01, colour) \
    X(0x10000189, W02, colour) \
    X(0x1000018b, W03, colour) \
    X(0x1000018f, JovT02, colour) \
    X(0x10000191, NewWarmColorModified, colour) \
    X(0x10000193, NewWarmColorModified2, colour) \
    X(0x10000197, Lomography58, colour) \
    X(0x10000198, Coolchildren, colour) \
    X(0x100001a0, N1Vs, colour) \
    X(0x100001a1, FreshNew, colour) \
    X(0x100001a2, T01Modified, colour) \
    X(0x100001a3, Riseinstagram, colour) \
    X(0x100001a4, N3VsInit, colour) \
    X(0x100001a5, Pravo05Modified, colour) \
    X(0x100001a6, Pravo15Modified, colour) \
    X(0x100001a7, Mono, colour) \
    X(0x100001a8, ChromeYellow, colour) \
    X(0x100001a9, InstasizeTokyo, colour) \
    X(0x100001aa, VSCof2Modified, colour) \
    X(0x100001ab, Costal, colour) \
    X(0x100001ac, Pravo13Modified, colour) \
    X(0x100001ad, Pravo13ModifiedDark, spatial) \
    X(0x100001ae, Pravo03, colour) \
    X(0x100001af, BlackWhiteVantu, colour) \
    X(0x100001b0, HoneyPomelo, colour) \
    X(0x100001b1, SnowBaby, colour) \
    X(0x10000eea, Gourmet, spatial) \
    X(0x10000eeb, GaussianBlur, spatial) \
    X(0x10000eec, EarlyBird, direct) \
    X(0x10000eee, Zorav, direct) \
    X(0x10000ff0, 9Filters, spatial) \
    /* end of list */
// clang-format on

// Name of a filter's effect-function table.
#define VYR_FILTER_TABLE_SYMBOL(Name) g_sX##Name##Filter_FuncTable

#define VYR_FILTER_COUNT 90

namespace vyr_filter_list_detail {
#define VYR_FILTER_LIST_ID_(id, Name, ...) static_cast<unsigned long>(id),
constexpr unsigned long kIds[] = {VYR_FILTER_LIST(VYR_FILTER_LIST_ID_)};
#undef VYR_FILTER_LIST_ID_

constexpr bool IsStrictlyRising(const unsigned long* p, unsigned long n) {
    for (unsigned long i = 1; i < n; ++i) {
        if (p[i - 1] >= p[i]) return false;
    }
    return true;
}
constexpr bool AllInFilterRange(const unsigned long* p, unsigned long n) {
    for (unsigned long i = 0; i < n; ++i) {
        if (p[i] < 0x10000001UL || p[i] > 0x10000FF0UL) return false;
    }
    return true;
}
static_assert(sizeof(kIds) / sizeof(kIds[0]) == VYR_FILTER_COUNT, "the filter list has ninety rows");
static_assert(IsStrictlyRising(kIds, VYR_FILTER_COUNT), "filter identifiers must be sorted and unique");
static_assert(AllInFilterRange(kIds, VYR_FILTER_COUNT), "filter identifiers lie in 0x10000001..0x10000FF0");
}  // namespace vyr_filter_list_detail

// Declarations of the ninety filter tables (hidden: the tables are internal to the library).
// The manager's lookup table declares them weak instead: it defines VYR_FILTER_LIST_WEAK_TABLES.
#ifndef VYR_FILTER_LIST_WEAK_TABLES
#define VYR_FILTER_LIST_DECLARE_(id, Name, ...) \
    extern const _tag_XEffect_FuncTable VYR_FILTER_TABLE_SYMBOL(Name) __attribute__((visibility("hidden")));
VYR_FILTER_LIST(VYR_FILTER_LIST_DECLARE_)
#undef VYR_FILTER_LIST_DECLARE_
#endif
