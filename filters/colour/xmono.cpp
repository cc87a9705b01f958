// Mono: a tinted black and white; the grey value read in three rows; alpha 1 (the output alpha is
// the level).
//
// Mono's table: three rows (red, green, blue), each read at the grey value: two stored curves
// through a shared tone curve and a colour balance.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Mono's three table rows.
const uint8_t g_XMono_StoredCurveA[256] = {
      3,   4,   4,   5,   5,   6,   6,   7,   7,   8,   9,   9,  10,  10,  11,  12,
     12,  13,  14,  14,  15,  16,  17,  17,  18,  19,  20,  20,  21,  22,  23,  23,
     24,  25,  26,  27,  28,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  37,
     38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,
     54,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  69,  70,  71,
     72,  73,  74,  75,  76,  78,  79,  80,  81,  82,  84,  85,  86,  87,  88,  89,
     91,  92,  93,  94,  95,  97,  98,  99, 100, 101, 103, 104, 105, 106, 107, 109,
    110, 111, 112, 114, 115, 116, 117, 118, 120, 121, 122, 123, 125, 126, 127, 128,
    130, 131, 132, 133, 135, 136, 137, 138, 140, 141, 142, 143, 144, 146, 147, 148,
    149, 151, 152, 153, 154, 155, 157, 158, 159, 160, 161, 163, 164, 165, 166, 167,
    169, 170, 171, 172, 173, 174, 176, 177, 178, 179, 180, 182, 183, 184, 185, 186,
    187, 188, 189, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 203, 204,
    205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220,
    221, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 230, 231, 232, 233, 234,
    235, 235, 236, 237, 238, 238, 239, 240, 241, 241, 242, 243, 244, 244, 245, 246,
    246, 247, 248, 248, 249, 249, 250, 251, 251, 252, 252, 253, 253, 254, 255, 255,
};

// The red row starts from curve A, while green and blue both start from this one. It begins at 0
// where A begins at 3, so the two differ most visibly in the shadows. Its bytes are used directly
// as indices into 256-entry rows, so an edit needs no range check but must keep all 256 entries.
const uint8_t g_XMono_StoredCurveB[256] = {
      0,   1,   1,   2,   2,   3,   3,   4,   4,   5,   6,   6,   7,   7,   8,   9,
      9,  10,  11,  12,  12,  13,  14,  14,  15,  16,  17,  18,  18,  19,  20,  21,
     22,  22,  23,  24,  25,  26,  27,  28,  28,  29,  30,  31,  32,  33,  34,  35,
     36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,
     52,  53,  54,  55,  56,  57,  59,  60,  61,  62,  63,  64,  65,  66,  67,  69,
     70,  71,  72,  73,  74,  76,  77,  78,  79,  80,  81,  83,  84,  85,  86,  87,
     89,  90,  91,  92,  93,  95,  96,  97,  98, 100, 101, 102, 103, 104, 106, 107,
    108, 109, 111, 112, 113, 114, 116, 117, 118, 119, 121, 122, 123, 124, 126, 127,
    128, 129, 131, 132, 133, 134, 136, 137, 138, 139, 141, 142, 143, 144, 146, 147,
    148, 149, 151, 152, 153, 154, 155, 157, 158, 159, 160, 162, 163, 164, 165, 166,
    168, 169, 170, 171, 172, 174, 175, 176, 177, 178, 179, 181, 182, 183, 184, 185,
    186, 188, 189, 190, 191, 192, 193, 194, 195, 196, 198, 199, 200, 201, 202, 203,
    204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219,
    220, 221, 222, 223, 224, 225, 226, 227, 227, 228, 229, 230, 231, 232, 233, 233,
    234, 235, 236, 237, 237, 238, 239, 240, 241, 241, 242, 243, 243, 244, 245, 246,
    246, 247, 248, 248, 249, 249, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255,
};

// This is the form the descriptor's table entry points to, with its two-argument signature. It
// does no checking of its own and passes on whatever result the full builder returns.
XRESULT XMono_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    return XMono_BuildTableRowsWith(XSundryUtil_MCreateCurveTable, pRows, pWork);
}

// The curve builder is a parameter, so a caller can supply one that fails and exercise the error
// paths. pRows is written only after every builder has succeeded, so a failed call leaves it
// untouched. pWork needs XMONO_WORK_BYTES and must not overlap pRows, because the final loop reads
// one while writing the other.
XRESULT XMono_BuildTableRowsWith(PFN_XMonoCurve pfnCurve, uint8_t* pRows, uint8_t* pWork) {
    if (!pfnCurve || !pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* T0 = pWork;
    uint8_t* T1 = pWork + 1 * XTABLE_ROW_SIZE;
    uint8_t* T2 = pWork + 2 * XTABLE_ROW_SIZE;
    // Three curves fill the first 768 bytes and these three rows the next 768, which gives the
    // 1536 of XMONO_WORK_BYTES. Another curve would need both this offset and that constant
    // changed.
    uint8_t* CB = pWork + 3 * XTABLE_ROW_SIZE;  // red, green, blue

    static const uint8_t x0[] = {0, 47, 192, 255}, y0[] = {0, 74, 205, 255};
    // The middle point takes 135 down to 128, darkening the red midtones; x2 below takes 128 up to
    // 142, lifting the blue ones. The point count passed with each pair must match its array
    // lengths.
    static const uint8_t x1[] = {0, 135, 255}, y1[] = {0, 128, 255};
    static const uint8_t x2[] = {0, 128, 255}, y2[] = {0, 142, 255};
    // The curve builder fails only without memory for its work buffer; a table built without
    // a curve would be wrong, so creation fails instead.
    if (pfnCurve(x0, y0, 4, T0) != 0) return XERR_NO_MEMORY;
    if (pfnCurve(x1, y1, 3, T1) != 0) return XERR_NO_MEMORY;
    if (pfnCurve(x2, y2, 3, T2) != 0) return XERR_NO_MEMORY;
    static const int kWhite[3] = {3, 0, -10}, kMiddle[3] = {0, 0, 12}, kBlack[3] = {-8, 0, 3};
    if (XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, CB) != 0) return XERR_NO_MEMORY;

    const uint8_t* A = g_XMono_StoredCurveA;
    const uint8_t* B = g_XMono_StoredCurveB;
    // Lookups run from the innermost outwards: stored curve, channel curve if there is one, shared
    // tone curve T0, then colour balance. Every intermediate is a byte, so no index can leave its
    // row. For red at j = 132, A gives 135, which T1's middle point maps to 128 before T0 and CB.
    // For green at j = 59, B gives 47, which T0's second point maps to 74.
    for (long j = 0; j < 256; j++) {
        pRows[0 * XTABLE_ROW_SIZE + j] = CB[0 * XTABLE_ROW_SIZE + T0[T1[A[j]]]];
        pRows[1 * XTABLE_ROW_SIZE + j] = CB[1 * XTABLE_ROW_SIZE + T0[B[j]]];
        pRows[2 * XTABLE_ROW_SIZE + j] = CB[2 * XTABLE_ROW_SIZE + T0[T2[B[j]]]];
    }
    return XERR_NONE;
}

// Mono's shader texts.
const char* g_szMonoFilter_VSCode = VYR_VS_COMMON;
const char* g_szMonoFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The weights add up to 1, so grey stays within 0..1 for inputs in that range; pure red gives
// 0.299, close to table entry 76. The second coordinates 0.0, 0.5 and 1.0 select the first, middle
// and last of three rows, so a different row count needs new values here.
const char* g_szMonoFilter_FSCode =
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    float grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(grey, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(grey, 1.0)).r;\n"
    "    return vec4(r, g, b, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(func);

// Mono: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sMonoDesc = {
    "CXMonoRender",
    &g_szMonoFilter_VSCode,
    &g_szMonoFilter_BaseFSCode,
    &g_szMonoFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XMONO_TABLE_ROWS, XMONO_WORK_BYTES, XMono_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

// The descriptor named here has static storage, so its address stays valid for as long as any
// renderer uses it.
VYR_DEFINE_PROGRAM_TABLE_RENDER(CXMonoRender, s_sMonoDesc)
VYR_DEFINE_FILTER_SHELL(Mono);
