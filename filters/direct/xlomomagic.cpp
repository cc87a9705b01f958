// Lomomagic: fixed-point per-channel curves and a channel mix. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// Lomomagic's table: three rows of fixed-point curves (red, green, blue), each followed by a
// shared last curve.
#include "filters/direct/xdirectfilters.h"

#include <stdint.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Lomomagic's three table rows: cubic segments in 20-bit fixed point (signed 64-bit values,
// arithmetic shifts), every stage clipped to 0..255 through the clip table.
namespace {

struct Clip {
    const uint8_t* t;  // XSundryUtil_CreateClipTable: t[v + 256] is v clamped to 0..255
    int64_t operator()(int64_t v) const {
        int64_t i = v + 256;
        if (i < 0) i = 0;
        if (i > 767) i = 767;
        return t[i];
    }
};

int64_t Cube(int64_t d) { return d * d * d; }

int64_t StageRed(const Clip& clip, int64_t a) {
    if (a <= 29) return 0;
    if (a <= 143) {
        int64_t d = a - 30;
        return clip((7 * Cube(d) + 1151181 * d) >> 20);
    }
    if (a <= 201) {
        int64_t d = a - 144;
        return clip((142606336 + 1450434 * d + 2625 * d * d - 62 * Cube(d)) >> 20);
    }
    int64_t d = a - 202;
    return clip((223346688 + 1123105 * d - 8268 * d * d + 52 * Cube(d)) >> 20);
}

int64_t StageGreen(const Clip& clip, int64_t b) {
    if (b <= 127) return clip((844436 * b + 11 * Cube(b)) >> 20);
    if (b <= 199) {
        int64_t d = b - 128;
        return clip((133169152 + 1432279 * d + 4592 * d * d - 70 * Cube(d)) >> 20);
    }
    int64_t d = b - 200;
    return clip((233832448 + 999082 * d - 10609 * d * d + 64 * Cube(d)) >> 20);
}

int64_t StageBlue(const Clip& clip, int64_t i) {
    if (i <= 24) return clip((1823955 * i - 166 * Cube(i)) >> 20);
    if (i <= 142) {
        int64_t d = i - 25;
        return clip((42991616 + 1511081 * d - 12514 * d * d + 52 * Cube(d)) >> 20);
    }
    int64_t d = i - 143;
    return clip((133169152 + 747250 * d + 6041 * d * d - 17 * Cube(d)) >> 20);
}

int64_t StageLast(const Clip& clip, int64_t x) {
    if (x <= 30) return clip((550193 * x + 131 * Cube(x)) >> 20);
    if (x <= 102) {
        int64_t d = x - 31;
        return clip((20971520 + 929115 * d + 12223 * d * d - 79 * Cube(d)) >> 20);
    }
    int64_t d = x - 103;
    return clip((121634816 + 1455993 * d - 4905 * d * d + 10 * Cube(d)) >> 20);
}

}  // namespace

XRESULT XLomomagic_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    XSundryUtil_CreateClipTable(pWork);
    const Clip clip = {pWork};
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    for (int64_t i = 0; i < 256; i++) {
        const int64_t a = clip((276 * i - 4978) >> 8);
        const int64_t b = clip((269 * i - 3237) >> 8);
        row0[i] = (uint8_t)StageLast(clip, StageRed(clip, a));
        row1[i] = (uint8_t)StageLast(clip, StageGreen(clip, b));
        row2[i] = (uint8_t)StageLast(clip, StageBlue(clip, i));
    }
    return XERR_NONE;
}

// Lomomagic's shader texts.
const char* g_szLomomagicFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szLomomagicFilter_BaseFSCode = "";
const char* g_szLomomagicFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    "vec4 lomoMagic(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float R = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    float G = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    float B = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    // The green mix reads the red value already mixed.
    "    float R2 = clamp(0.92 * R - 0.06 * G + 0.12 * B, 0.0, 1.0);\n"
    "    float G2 = clamp(0.1 * R2 + 0.94 * G + 0.14 * B - 0.1, 0.0, 1.0);\n"
    "    return vec4(R2, G2, B, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(lomoMagic);

// Lomomagic: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sLomomagicDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXLomomagicRender", &g_szLomomagicFilter_VSCode,
                                            &g_szLomomagicFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XLOMOMAGIC_TABLE_ROWS, XLOMOMAGIC_WORK_BYTES,
                          XLomomagic_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXLomomagicRender, s_sLomomagicDesc)
VYR_DEFINE_FILTER_SHELL(Lomomagic);
