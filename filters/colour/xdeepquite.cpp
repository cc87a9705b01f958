// Deepquite: black and white through one tone-curve row with raised contrast.
//
// Deepquite's table: one row, the grey tone curve with its contrast step.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Deepquite's table row, in integer fixed point.
// The natural cubic spline through (0, 0), (93, 50), (190, 173), (255, 255), coefficients in
// units of 2^-20.
static long Deepquite_Curve(int64_t x) {
    if (x <= 92) return (long)((23 * x * x * x + 360259 * x) >> 20);
    if (x <= 189) {
        int64_t t = x - 93;
        return (long)((52428800 + 970733 * t + 6564 * t * t - 29 * t * t * t) >> 20);
    }
    int64_t t = x - 190;
    return (long)((181403648 + 1410714 * t - 2028 * t * t + 10 * t * t * t) >> 20);
}

XRESULT XDeepquite_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* clip = pWork;
    XSundryUtil_CreateClipTable(clip);
    for (long i = 0; i < 256; i++) {
        long a = i + ((20910 - 82 * i) >> 10);
        long x = -((-255 * a) >> 8);   // ceil(255 * a / 256)
        long v = Deepquite_Curve(x);
        float fv = (float)v;
        float f;
        if (v <= 128)
            f = (fv - 128.0f) * (1.0f + 0.00378f * fv) + 128.0f;
        else
            f = (fv - 128.0f) * (1.0f + 0.00378f * (255.0f - fv)) + 128.0f;
        long k = (long)f;
        if (k < -256) k = -256;
        if (k > 511) k = 511;
        pRows[i] = clip[k + 256];
    }
    return XERR_NONE;
}

// Deepquite's shader texts.
const char* g_szDeepquiteFilter_VSCode = VYR_VS_COMMON;
const char* g_szDeepquiteFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szDeepquiteFilter_FSCode =
    "vec4 Deepquite(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));\n"
    "    float v = texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r;\n"
    "    return vec4(v, v, v, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Deepquite);

// Deepquite: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sDeepquiteDesc = {
    "CXDeepquiteRender",
    &g_szDeepquiteFilter_VSCode,
    &g_szDeepquiteFilter_BaseFSCode,
    &g_szDeepquiteFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XDEEPQUITE_TABLE_ROWS, XDEEPQUITE_WORK_BYTES, XDeepquite_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXDeepquiteRender, s_sDeepquiteDesc)
VYR_DEFINE_FILTER_SHELL(Deepquite);
