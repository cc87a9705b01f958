// Lomo3: a lomo grade with a dark corner. Three rows chosen by the style mode (mode 1 also runs
// Lomo's shift and half saturation), then an elliptic vignette from a per-frame constant block;
// always at full strength, the source alpha written as it is.
//
// Lomo3's table: three rows (red, green, blue) chosen by the style mode: 0 a warm fixed-point
// curve set, 1 Lomo's contrast rows, 2 identity rows; any other mode takes the rows of mode 0.
#include "filters/colour/xcolourfilters.h"

#include <string.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Lomo3's table rows, in 10-bit fixed point.
namespace {

long AbsL(long v) { return v < 0 ? -v : v; }

// The three piecewise-linear pieces of mode 0: below 128 a lift around 64, from 128 up a bend
// around 192 (lo and hi are the offsets, kLo and kHi the slopes of the bends, in 1/1024).
long Piece(long x, long lo, long hi, long kHi) {
    if (x < 128) return (1024 * x + lo + 410 * AbsL(x - 64)) >> 10;
    return (1024 * x + hi - kHi * AbsL(x - 192)) >> 10;
}

}  // namespace

XRESULT XLomo3_BuildTableRowsForMode(int64_t lMode, uint8_t* pRows) {
    if (!pRows) return XERR_INVALID_PARAM;
    uint8_t* r = pRows;
    uint8_t* g = pRows + XTABLE_ROW_SIZE;
    uint8_t* b = pRows + 2 * XTABLE_ROW_SIZE;
    if (lMode == 1) {
        XLomo_BuildContrastRow(r);
        XLomo_BuildContrastRow(g);
        XLomo_BuildContrastRow(b);
        return XERR_NONE;
    }
    if (lMode == 2) {
        for (long i = 0; i < 256; i++) r[i] = g[i] = b[i] = (uint8_t)i;
        return XERR_NONE;
    }
    for (long i = 0; i < 256; i++) {
        long s = XTable_Clamp255(i + 20);
        long t = XTable_Clamp255(i - 10);
        r[i] = (uint8_t)XTable_Clamp255(Piece(s, -41574, 10854, 410));
        g[i] = (uint8_t)XTable_Clamp255(Piece(s, -36454, 42189, 819));
        b[i] = (uint8_t)XTable_Clamp255(Piece(t, -31334, 47309, 819));
    }
    return XERR_NONE;
}

XRESULT XLomo3_BuildTableRows(uint8_t* pRows, uint8_t*) { return XLomo3_BuildTableRowsForMode(0, pRows); }

// Lomo3's shader texts: an own base text (no level uniform, the dark-corner constants added) and
// a main that writes the colour with its alpha, at full strength.
const char* g_szLomo3Filter_VSCode = VYR_VS_COMMON;
const char* g_szLomo3Filter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform highp sampler2D sampler2DEffectTable;\n"
    "uniform highp vec4 u_effectParam;\n"
    "uniform highp vec4 u_assistEffParam2;\n";
const char* g_szLomo3Filter_FSCode =
    VYR_GLSL_LOMO_SHIFT_HALF_SATURATION
    "vec4 lomo(vec4 colour)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    if (u_effectParam.x == 0.0)\n"
    "        c = LomoShiftHalfSaturation(c);\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    // An ellipse about the centre (xy) with inverse squared radii (zw): untouched inside, falling
    // to black outside.
    "vec4 darkCorner(vec4 colour)\n"
    "{\n"
    "    vec2 p = vFragTexcoord0 - u_assistEffParam2.xy;\n"
    "    float d = max(p.x * p.x * u_assistEffParam2.z + p.y * p.y * u_assistEffParam2.w - 0.5, 0.0);\n"
    "    return vec4(colour.rgb * max(1.0 - d * d * 0.125, 0.0), colour.a);\n"
    "}\n"
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    vec4 ret = lomo(colour);\n"
    "    ret = darkCorner(ret);\n"
    "    gl_FragColor = ret;\n"
    "}\n";

// Lomo3: the renderer's descriptor, its table by style mode, its constant block and the filter
// shell.
#define LOMO3_TAG "OMBRIX_ENG"

// The rows of the renderer's current style mode, made into the table texture.
static XRESULT Lomo3_BuildTable(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    const long bytes = XLOMO3_TABLE_ROWS * XTABLE_ROW_SIZE;
    uint8_t* mem = (uint8_t*)XMemAlloc(bytes);
    if (mem == nullptr) {
        pTable->Deinit(1);
        return XERR_NO_MEMORY;
    }
    XMemSet(mem, 0, bytes);
    XLomo3_BuildTableRowsForMode(static_cast<CXLomo3Render*>(pRender)->GetStyleMode(), mem);
    const unsigned long t1 = XOS_GetCurrTimeStamp();
    XRESULT res = XTable_InitRowsTexture(pTable, mem, XLOMO3_TABLE_ROWS);
    XMemFree(mem);  // the texture keeps the data
    if (res != XERR_NONE) {
        XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::CreateTableTexture(): [ERROR] fail to create table1 texture, res=0x%x",
                  (unsigned)res);
        pTable->Deinit(1);
        return res;
    }
    XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::CreateTableTexture(): finished, calculate=%ldms, textureTime=%ldms",
              (long)(t1 - t0), (long)(XOS_GetCurrTimeStamp() - t1));
    return XERR_NONE;
}

static const _tag_XProgramTableDesc s_sLomo3Desc = {
    "CXLomo3Render",
    &g_szLomo3Filter_VSCode,
    &g_szLomo3Filter_BaseFSCode,
    &g_szLomo3Filter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XLOMO3_TABLE_ROWS, 0, nullptr, Lomo3_BuildTable, nullptr, 0, nullptr, 0}},
    // Filled by SetProp on every frame, handed to the pass.
    XCONSTANTS_PASSED,
    nullptr,
    0,
};

CXLomo3Render::CXLomo3Render() : CXProgramTableRender(&s_sLomo3Desc), m_lStyleMode(0) {
    m_fShape[0] = 0.18f;
    m_fShape[1] = 0.18f;
    m_fShape[2] = 0.5f;
    m_fShape[3] = 0.5f;
}

CXLomo3Render::~CXLomo3Render() {}

XRESULT CXLomo3Render::SetProp(_tag_XEffect_Prop_Param size) {
    // Integer division truncating toward zero, as C does.
    const long w = size.lWidth, h = size.lHeight;
    const long radius = (w + h) / 5;
    return SetProp(size, (int)m_lStyleMode, (int)(w / 2), (int)(h / 2), (int)radius, (int)radius);
}

XRESULT CXLomo3Render::SetProp(_tag_XEffect_Prop_Param size, int mode, int cx, int cy, int rx, int ry) {
    m_sProp = size;
    m_lStyleMode = mode;
    const float W = (float)size.lWidth, H = (float)size.lHeight;
    // Quotients in single precision; a zero width, height or radius keeps the neutral value.
    m_fShape[0] = XProgramTable_Ratio((float)ry, W + H, 0.18f);
    m_fShape[1] = XProgramTable_Ratio((float)rx, W + H, 0.18f);
    m_fShape[2] = XProgramTable_Ratio((float)cx, W, 0.5f);
    m_fShape[3] = XProgramTable_Ratio((float)cy, H, 0.5f);
    // The squares in double, stored as single; a zero radius leaves the corner alone.
    const double qx = XProgramTable_Ratio(W, (float)rx, 0.0f);
    const double qy = XProgramTable_Ratio(H, (float)ry, 0.0f);
    _tag_XEffect_DefaultConstant* k = &m_sConstants;
    k->fEffectParam[0] = mode == 1 ? 0.0f : 1.0f;
    k->fEffectParam[1] = 0.0f;
    k->fEffectParam[2] = 0.0f;
    k->fEffectParam[3] = 0.0f;
    k->fAssistEffParam2[0] = m_fShape[2];
    k->fAssistEffParam2[1] = m_fShape[3];
    k->fAssistEffParam2[2] = (float)(qx * qx);
    k->fAssistEffParam2[3] = (float)(qy * qy);
    k->fImgSize[0] = W;
    k->fImgSize[1] = H;
    XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::SetProp()");
    return XERR_NONE;
}

XRESULT CXLomo3Render::GetProp(_tag_XEffect_DefaultConstant* out) {
    if (out == nullptr) return XERR_INVALID_PARAM;
    memcpy(out, &m_sConstants, sizeof(*out));
    XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::GetProp()");
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Lomo3);
