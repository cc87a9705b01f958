// Suny: a sunny grade. Three tone rows, then every channel blended with a layer colour chosen by
// the pixel's grey level, through 768 grey-indexed rows of the same 771-row table.
//
// Suny's table: 771 rows. Rows 0 to 2 are the red, green and blue tone rows (piecewise cubic
// base curves in 20-bit fixed point, blended with the identity, a midtone lift and a pair of
// gamma steps each). Rows 3 to 770 are indexed by the pixel's grey level k: the red group
// (rows 3 + k), the green group (259 + k) and the blue group (515 + k) blend every channel value
// with that level's layer colour, which rises from (174, 88, 63) at k = 0 to (212, 232, 228) at
// k = 128 and stays there.
#include "filters/colour/xcolourfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Suny's 771 table rows, in integer fixed point (n * 2^20 is the value n) apart from the gamma
// steps, which are computed in double.
// x >> n rounding toward minus infinity, whatever the sign.
static inline long FloorShift(long v, int n) {
    const long d = 1L << n;
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

static inline long Clip(long v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// clip(trunc(pow(v / 255, e) * 255)) in double.
static inline long Pw(long v, double e) { return (long)XTable_ToByte(pow((double)v / 255, e) * 255); }

long XSuny_BaseCurve(long lChannel, long i) {
    long P;
    if (lChannel == 0) {
        if (i <= 69) {
            P = (30L << 20) + 991741 * i + 8 * i * i * i;
        } else if (i <= 163) {
            const long t = i - 70;
            P = (99L << 20) + 1117306 * t + 1793 * t * t - 26 * t * t * t;
        } else {
            const long t = i - 164;
            P = (193L << 20) + 742497 * t - 5781 * t * t + 21 * t * t * t;
        }
    } else if (lChannel == 1) {
        if (i <= 57) {
            P = 1179756 * i - 6 * i * i * i;
        } else if (i <= 182) {
            const long t = i - 58;
            P = (64L << 20) + 1111635 * t - 1174 * t * t + 3 * t * t * t;
        } else {
            const long t = i - 183;
            P = (186L << 20) + 993770 * t + 231 * t * t - t * t * t;
        }
    } else {
        if (i <= 73) {
            P = 857917 * i + 3 * i * i * i;
        } else if (i <= 234) {
            const long t = i - 74;
            P = (62L << 20) + 919775 * t + 835 * t * t - t * t * t;
        } else {
            return 217;
        }
    }
    return FloorShift(P, 20);
}

long XSuny_LayerColour(long lChannel, long k) {
    static const long kBase[3] = {174, 88, 63}, kRise[3] = {38, 144, 165};
    if (lChannel < 0 || lChannel > 2) return 0;
    const long m = k < 128 ? k : 128;
    return kBase[lChannel] + FloorShift(kRise[lChannel] * m, 7);
}

XRESULT XSuny_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;

    // Tone rows: base curve, blend with the identity, midtone lift, two gamma steps.
    static const double kGamma[3][2] = {{0.895, 0.9210526315789475},
                                        {1.1173184357541899, 0.9210526315789475},
                                        {1.1173184357541899, 1.0857142857142856}};
    for (long c = 0; c < 3; c++) {
        for (long i = 0; i < 256; i++) {
            const long m = FloorShift(158 * XSuny_BaseCurve(c, i) + 98 * i, 8);
            const long lifted = m <= 128 ? Clip(m + FloorShift(50 * m, 7)) : Clip(m + FloorShift(50 * (255 - m), 7));
            pRows[c * XTABLE_ROW_SIZE + i] = (uint8_t)Pw(Pw(lifted, kGamma[c][0]), kGamma[c][1]);
        }
    }

    // Grey-indexed rows: every channel value blended with the layer colour of each grey level.
    long A[256], R[256];
    for (long i = 0; i < 256; i++) {
        A[i] = i - FloorShift(i * i, 8);
        R[i] = (long)sqrtf((float)(255 * i)) - i;
    }
    for (long c = 0; c < 3; c++) {
        for (long k = 0; k < 256; k++) {
            const long L = XSuny_LayerColour(c, k);
            uint8_t* row = pRows + (XSUNY_GREY_ROW0 + c * 256 + k) * XTABLE_ROW_SIZE;
            for (long i = 0; i < 256; i++) {
                const long v = L > 128 ? i + FloorShift((L - 128) * R[i], 7) : i + FloorShift((128 - L) * A[i], 7);
                row[i] = (uint8_t)Clip(v);
            }
        }
    }
    return XERR_NONE;
}

// Suny's shader texts. With nearest sampling the 771-row table's row read at y is
// floor(771 * y): rows 0, 1 and 2 at y = 0, 0.0014 and 0.0027; the grey value (luma scaled by
// 255.33 / 771) then selects a row of each group.
const char* g_szSunyFilter_VSCode = VYR_VS_COMMON;
const char* g_szSunyFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szSunyFilter_FSCode =
    "vec4 Suny(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0014)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0027)).r;\n"
    "    float grey = 0.09902 * c.r + 0.194396 * c.g + 0.037753 * c.b;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, grey + 0.003896)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, grey + 0.335065)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, grey + 0.667532)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Suny);

// Suny: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sSunyDesc = {
    "CXSunyRender",
    &g_szSunyFilter_VSCode,
    &g_szSunyFilter_BaseFSCode,
    &g_szSunyFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XSUNY_TABLE_ROWS, 0, XSuny_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXSunyRender, s_sSunyDesc)
VYR_DEFINE_FILTER_SHELL(Suny);
