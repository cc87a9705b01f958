// The one list of all ninety filters, in rising identifier order.
//
//   VYR_FILTER_LIST(X) expands X(id, Name, family, variant, templ) once per filter:
//     id      the 32-bit effect identifier the application selects the filter with;
//     Name    the filter's name: class CX<Name>Filter, renderer CX<Name>Render, table functions
//             X<Name>Filter_GetInfo ... X<Name>Filter_CaptureToBuffer, table
//             g_sX<Name>Filter_FuncTable (a name may begin with a digit, "9Filters", so always
//             paste Name behind a prefix);
//     family  the folder that holds the filter: colour, spatial or direct (filters/<family>/);
//     variant the Render variant of the filter shell (filters/common/xfiltershell.h): L, LP,
//             LP9, F, FS, F70 or FS70 (code XSHELL_<variant>, below);
//     templ   the renderer template: ProgramTable (CXProgramTableRender), TempFbo
//             (CXTempFboRender) or Composite (the composite filter's own renderer)
//             (code XRENDER_TEMPLATE_<templ>, below).
//   All five columns are there in every row. A use that needs only the first columns takes the
//   rest with a trailing `...` (#define X(id, Name, ...)), so that a column added to the list
//   later does not break it.
//
// How a filter switches its row on: its .cpp includes this header and defines
//     const _tag_XEffect_FuncTable VYR_FILTER_TABLE_SYMBOL(Name) = { XNameFilter_GetInfo, ... };
// at namespace scope (the declaration below gives it external linkage). Nothing else changes.
// The effect manager's lookup table (filters/filter_registry.cpp) is generated from this list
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
    X(0x10000001, Lomomagic, direct, F, TempFbo) \
    X(0x10000002, LomoMagicSoft, colour, L, ProgramTable) \
    X(0x10000003, Mirror, spatial, LP, ProgramTable) \
    X(0x10000006, Fisheye, spatial, LP, ProgramTable) \
    X(0x10000008, Suny, colour, L, ProgramTable) \
    X(0x10000009, Vintage, colour, L, ProgramTable) \
    X(0x1000000b, Vivid, direct, F70, TempFbo) \
    X(0x1000000e, Kaleidoscope, spatial, LP, ProgramTable) \
    X(0x1000000f, Miniature, spatial, LP, ProgramTable) \
    X(0x10000013, Sketch, spatial, LP, ProgramTable) \
    X(0x10000014, Mosaic, spatial, LP, ProgramTable) \
    X(0x10000015, Cartoon, spatial, LP, ProgramTable) \
    X(0x10000017, Lomo, colour, L, ProgramTable) \
    X(0x10000020, Deepquite, colour, L, ProgramTable) \
    X(0x10000035, Saturation, direct, F70, TempFbo) \
    X(0x10000042, Fresh, direct, FS, TempFbo) \
    X(0x10000043, Classicalnostalgic, colour, L, ProgramTable) \
    X(0x10000044, Fleeting, colour, L, ProgramTable) \
    X(0x10000050, ColdLomo, colour, LP, ProgramTable) \
    X(0x10000054, JapanBackLight, colour, LP, ProgramTable) \
    X(0x10000062, BlackWhite, colour, L, ProgramTable) \
    X(0x10000067, ChalkBoard, direct, F, TempFbo) \
    X(0x10000068, ColorOverlay, direct, FS, TempFbo) \
    X(0x10000072, TIce, direct, F, TempFbo) \
    X(0x10000073, Ice, direct, FS70, TempFbo) \
    X(0x10000074, Golden, colour, L, ProgramTable) \
    X(0x10000081, WeddingWarm, direct, F, TempFbo) \
    X(0x10000083, Lomo2, direct, F, TempFbo) \
    X(0x10000085, Izakaya, direct, F, TempFbo) \
    X(0x10000092, Orlith, direct, FS, TempFbo) \
    X(0x10000093, Vintagebreeze, direct, F, TempFbo) \
    X(0x10000099, SoftLight, direct, F, TempFbo) \
    X(0x1000009f, GlamonurLife, colour, FS, ProgramTable) \
    X(0x10000101, Blend, direct, F, TempFbo) \
    X(0x10000103, T1VSCocam, direct, F, TempFbo) \
    X(0x10000105, BlackWhiteA, colour, L, ProgramTable) \
    X(0x10000107, BlackWhiteB, colour, L, ProgramTable) \
    X(0x1000010a, VintageB, direct, F, TempFbo) \
    X(0x1000010d, RedGelb, direct, F, TempFbo) \
    X(0x10000115, VintageC, direct, F, TempFbo) \
    X(0x10000151, Momento, direct, F, TempFbo) \
    X(0x10000153, Colour, direct, FS, TempFbo) \
    X(0x10000155, Newfashion, colour, F, ProgramTable) \
    X(0x10000162, NewWarmColor, colour, F, ProgramTable) \
    X(0x10000164, Nature, colour, L, ProgramTable) \
    X(0x10000166, TolamColor, colour, L, ProgramTable) \
    X(0x10000168, BlackWhite2, colour, L, ProgramTable) \
    X(0x10000169, GoldenTime, colour, L, ProgramTable) \
    X(0x1000016b, NewColorBoots, colour, L, ProgramTable) \
    X(0x1000016d, Zorav2, colour, L, ProgramTable) \
    X(0x1000016f, ReverseLomo, colour, L, ProgramTable) \
    X(0x10000171, SmallFresh, colour, L, ProgramTable) \
    X(0x10000173, Gorgeous, colour, L, ProgramTable) \
    X(0x10000177, Filter1995, colour, LP, ProgramTable) \
    X(0x10000179, N3vscocam, colour, L, ProgramTable) \
    X(0x1000017a, RiseinstagramModified, colour, LP, ProgramTable) \
    X(0x10000184, GaussianBlur2, spatial, L, ProgramTable) \
    X(0x10000185, GaussianBlur3, spatial, L, ProgramTable) \
    X(0x10000186, Lomo3, colour, L, ProgramTable) \
    X(0x10000187, W01, colour, L, ProgramTable) \
    X(0x10000189, W02, colour, L, ProgramTable) \
    X(0x1000018b, W03, colour, L, ProgramTable) \
    X(0x1000018f, JovT02, colour, L, ProgramTable) \
    X(0x10000191, NewWarmColorModified, colour, F, ProgramTable) \
    X(0x10000193, NewWarmColorModified2, colour, F, ProgramTable) \
    X(0x10000197, Lomography58, colour, LP, ProgramTable) \
    X(0x10000198, Coolchildren, colour, FS, ProgramTable) \
    X(0x100001a0, N1Vs, colour, L, ProgramTable) \
    X(0x100001a1, FreshNew, colour, L, ProgramTable) \
    X(0x100001a2, T01Modified, colour, L, ProgramTable) \
    X(0x100001a3, Riseinstagram, colour, LP, ProgramTable) \
    X(0x100001a4, N3VsInit, colour, L, ProgramTable) \
    X(0x100001a5, Pravo05Modified, colour, L, ProgramTable) \
    X(0x100001a6, Pravo15Modified, colour, LP, ProgramTable) \
    X(0x100001a7, Mono, colour, L, ProgramTable) \
    X(0x100001a8, ChromeYellow, colour, L, ProgramTable) \
    X(0x100001a9, InstasizeTokyo, colour, L, ProgramTable) \
    X(0x100001aa, VSCof2Modified, colour, L, ProgramTable) \
    X(0x100001ab, Costal, colour, L, ProgramTable) \
    X(0x100001ac, Pravo13Modified, colour, LP, ProgramTable) \
    X(0x100001ad, Pravo13ModifiedDark, spatial, LP, ProgramTable) \
    X(0x100001ae, Pravo03, colour, L, ProgramTable) \
    X(0x100001af, BlackWhiteVantu, colour, L, ProgramTable) \
    X(0x100001b0, HoneyPomelo, colour, L, ProgramTable) \
    X(0x100001b1, SnowBaby, colour, L, ProgramTable) \
    X(0x10000eea, Gourmet, spatial, L, ProgramTable) \
    X(0x10000eeb, GaussianBlur, spatial, L, ProgramTable) \
    X(0x10000eec, EarlyBird, direct, FS, TempFbo) \
    X(0x10000eee, Zorav, direct, F, TempFbo) \
    X(0x10000ff0, 9Filters, spatial, LP9, Composite) \
    /* end of list */
// clang-format on

// Render variants of the filter shell: what level, resource path and sub-filter identifier a
// filter's Render hands its renderer each frame.
#define XSHELL_L 0      // the output description's level; no resource path
#define XSHELL_LP 1     // level; the effect's resource path
#define XSHELL_LP9 2    // level; resource path; the output description's sub-filter identifier
#define XSHELL_F 3      // full strength
#define XSHELL_FS 4     // full strength (draws exactly as F)
#define XSHELL_F70 5    // full strength, sub-filter identifier 70
#define XSHELL_FS70 6   // full strength, sub-filter identifier 70 (draws exactly as F70)

// Renderer templates.
#define XRENDER_TEMPLATE_ProgramTable 0
#define XRENDER_TEMPLATE_TempFbo 1
#define XRENDER_TEMPLATE_Composite 2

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
#define VYR_FILTER_LIST_VARIANT_(id, Name, family, variant, ...) XSHELL_##variant,
constexpr long kVariants[] = {VYR_FILTER_LIST(VYR_FILTER_LIST_VARIANT_)};
#undef VYR_FILTER_LIST_VARIANT_
#define VYR_FILTER_LIST_TEMPLATE_(id, Name, family, variant, templ, ...) XRENDER_TEMPLATE_##templ,
constexpr long kTemplates[] = {VYR_FILTER_LIST(VYR_FILTER_LIST_TEMPLATE_)};
#undef VYR_FILTER_LIST_TEMPLATE_

constexpr unsigned long CountOf(const long* p, unsigned long n, long value) {
    unsigned long c = 0;
    for (unsigned long i = 0; i < n; ++i) c += (p[i] == value) ? 1 : 0;
    return c;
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
// 44 L, 16 LP, 1 LP9, 19 F, 7 FS, 2 F70, 1 FS70; 66 program-and-table renderers, 23 own-GL, 1 composite.
static_assert(CountOf(kVariants, VYR_FILTER_COUNT, XSHELL_L) == 44, "44 filters of variant L");
static_assert(CountOf(kVariants, VYR_FILTER_COUNT, XSHELL_LP) == 16, "16 filters of variant LP");
static_assert(CountOf(kVariants, VYR_FILTER_COUNT, XSHELL_LP9) == 1, "1 filter of variant LP9");
static_assert(CountOf(kVariants, VYR_FILTER_COUNT, XSHELL_F) == 19, "19 filters of variant F");
static_assert(CountOf(kVariants, VYR_FILTER_COUNT, XSHELL_FS) == 7, "7 filters of variant FS");
static_assert(CountOf(kVariants, VYR_FILTER_COUNT, XSHELL_F70) == 2, "2 filters of variant F70");
static_assert(CountOf(kVariants, VYR_FILTER_COUNT, XSHELL_FS70) == 1, "1 filter of variant FS70");
static_assert(CountOf(kTemplates, VYR_FILTER_COUNT, XRENDER_TEMPLATE_ProgramTable) == 66, "66 program-and-table");
static_assert(CountOf(kTemplates, VYR_FILTER_COUNT, XRENDER_TEMPLATE_TempFbo) == 23, "23 own-GL renderers");
}  // namespace vyr_filter_list_detail

// Each filter's columns as constants, for the code that builds the filter (its shell takes its
// variant from here, so the list stays the one place that says it):
//   vyrfilters::kId_<Name>, vyrfilters::kVariant_<Name>, vyrfilters::kTemplate_<Name>.
namespace vyrfilters {
#define VYR_FILTER_LIST_CONSTANTS_(id, Name, family, variant, templ, ...) \
    constexpr unsigned long kId_##Name = static_cast<unsigned long>(id);  \
    constexpr long kVariant_##Name = XSHELL_##variant;                    \
    constexpr long kTemplate_##Name = XRENDER_TEMPLATE_##templ;
VYR_FILTER_LIST(VYR_FILTER_LIST_CONSTANTS_)
#undef VYR_FILTER_LIST_CONSTANTS_
}  // namespace vyrfilters

// Declarations of the ninety filter tables (hidden: the tables are internal to the library).
// The manager's lookup table declares them weak instead: it defines VYR_FILTER_LIST_WEAK_TABLES.
#ifndef VYR_FILTER_LIST_WEAK_TABLES
#define VYR_FILTER_LIST_DECLARE_(id, Name, ...) \
    extern const _tag_XEffect_FuncTable VYR_FILTER_TABLE_SYMBOL(Name) __attribute__((visibility("hidden")));
VYR_FILTER_LIST(VYR_FILTER_LIST_DECLARE_)
#undef VYR_FILTER_LIST_DECLARE_
#endif
