// NewWarmColor: a warm grade through four rows (a brightening curve for every channel, then a
// gamma row each for red, green and blue), always at full strength. NewWarmColorModified and
// NewWarmColorModified2 share the rows and differ around them.
//
// The three renderers trace their draw as "RenderLayer(): finished, lVtxCount=%ld, ..." and
// make their table texture themselves: no trace on success, their own error trace on failure
// (the texture is left as the upload left it).
//
// The NewWarmColor rows, shared by NewWarmColor, NewWarmColorModified (four rows: a brightening
// power curve for every channel, then one gamma row each for red, green and blue) and
// NewWarmColorModified2 (the same rows as work rows, composed with a colour balance, plus a
// contrast row).
#include "filters/colour/xcolourfilters.h"

#include <cmath>
#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// The NewWarmColor rows and NewWarmColorModified2's composed table.
XRESULT XNewWarmColor_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (!pRows) return XERR_INVALID_PARAM;
    // The first exponent as the brightness recipe computes it for 37; the second written out.
    const double g1 = 37.0 * 0.76 / 50 + 1;
    const double g2 = 1.0888;
    static const double kGamma[3] = {XNEWWARMCOLOR_ROW1_GAMMA, XNEWWARMCOLOR_ROW2_GAMMA, XNEWWARMCOLOR_ROW3_GAMMA};
    for (long k = 0; k < 256; k++) {
        const double x = (double)(255 - k) / 255;
        const double y = pow(x, g1);
        // 255 - y * 255 in one fused step.
        pRows[k] = XTable_ToByte(pow(std::fma(-y, 255.0, 255.0) / 255, g2) * 255);
        for (long r = 0; r < 3; r++)
            pRows[(r + 1) * XTABLE_ROW_SIZE + k] = XTable_ToByte(pow((double)k / 255, kGamma[r]) * 255);
    }
    return XERR_NONE;
}

XRESULT XNewWarmColorModified2_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (!pRows || !pWork) return XERR_INVALID_PARAM;
    uint8_t* W = pWork;                                              // W0..W3
    uint8_t* CB = pWork + XNEWWARMCOLOR_TABLE_ROWS * XTABLE_ROW_SIZE;  // red, green, blue
    XNewWarmColor_BuildTableRows(W, nullptr);
    static const int kWhite[3] = {0, 0, 0}, kMiddle[3] = {0, -30, -20}, kBlack[3] = {0, 0, 0};
    long res = XSundryUtil_MCreateColorBalanceTable(kWhite, kMiddle, kBlack, 1, CB);
    if (res != 0) return (XRESULT)res;
    const uint8_t* W0 = W;
    for (long c = 0; c < 3; c++) {
        const uint8_t* Wc = W + (c + 1) * XTABLE_ROW_SIZE;
        const uint8_t* CBc = CB + c * XTABLE_ROW_SIZE;
        for (long j = 0; j < 256; j++) pRows[c * XTABLE_ROW_SIZE + j] = CBc[Wc[W0[j]]];
    }
    if (XSundryUtil_MCreateBrightnessContrastTable(0, 50, pRows + 3 * XTABLE_ROW_SIZE) != 0) return XERR_NO_MEMORY;
    return XERR_NONE;
}

// NewWarmColor's shader texts.
const char* g_szNewWarmColorFilter_VSCode = VYR_VS_COMMON;
const char* g_szNewWarmColorFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szNewWarmColorFilter_FSCode =
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 1.5 / 4.0)).r, 0.0, 1.0);\n"
    "    c.g = clamp(texture2D(sampler2DEffectTable, vec2(c.g, 2.5 / 4.0)).r, 0.0, 1.0);\n"
    "    c.b = clamp(texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r, 0.0, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(func);

// NewWarmColor: the renderer's descriptor, the table step and draw trace the three NewWarmColor
// renderers share, and the filter shell.
#define NWC_TAG "OMBRIX_ENG"

void CXNewWarmColorBaseRender::TraceRenderFinished(const _tag_XIRender_LayerInfo* layer, long lCostMs) {
    XOS_Trace(NWC_TAG, "==>%s::RenderLayer(): finished, lVtxCount=%ld, costTime=%ldms", m_pDesc->szRenderName,
              layer != nullptr ? layer->lVertexCount : 0L, lCostMs);
}

XRESULT XNewWarmColor_MakeTable(CXProgramTableRender* pRender, CXGLTexture* pTable, PFN_XBuildTableRows pfnRows,
                                long lRows, long lWorkBytes) {
    return XProgramTable_MakeUntimedRowsTable(pRender, pTable, pfnRows, lRows, lWorkBytes, XERR_NO_MEMORY);
}

static XRESULT NewWarmColor_Table(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    return XNewWarmColor_MakeTable(pRender, pTable, XNewWarmColor_BuildTableRows, XNEWWARMCOLOR_TABLE_ROWS, 0);
}

static const _tag_XProgramTableDesc s_sNewWarmColorDesc = {
    "CXNewWarmColorRender",
    &g_szNewWarmColorFilter_VSCode,
    &g_szNewWarmColorFilter_BaseFSCode,
    &g_szNewWarmColorFilter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XNEWWARMCOLOR_TABLE_ROWS, 0, nullptr, NewWarmColor_Table, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    XPROGRAMTABLE_TRACE_NO_COSTTIME,
};

CXNewWarmColorRender::CXNewWarmColorRender() : CXNewWarmColorBaseRender(&s_sNewWarmColorDesc) {}
CXNewWarmColorRender::~CXNewWarmColorRender() {}

VYR_DEFINE_FILTER_SHELL(NewWarmColor);
