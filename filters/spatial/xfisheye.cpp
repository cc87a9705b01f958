// Fisheye: barrel magnification around the picture centre (twice in the middle, the corners
// in place), one pass from the input texture. The level has no effect.
//
// Fisheye's constant block: a pure function of the frame size and the strength.
#include "filters/spatial/xspatialfilters.h"

#include "filters/common/xprogramtablerender.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Fisheye's constant block.
void XFisheye_FillConstants(long lWidth, long lHeight, int nStrength, _tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return;
    const float a = XProgramTable_Ratio((float)lWidth, (float)lHeight, 1.0f);
    const int s = nStrength < XFISHEYE_MAX_STRENGTH ? nStrength : XFISHEYE_MAX_STRENGTH;
    pOut->fEffectParam[0] = (float)((double)s / 100.0);
    pOut->fEffectParam[1] = a * 0.5f;
    pOut->fEffectParam[2] = (float)(4.0 / ((double)a * (double)a + 1.0));
    pOut->fEffectParam[3] = 0.0f;
    pOut->fAssistEffParam2[0] = a;
    pOut->fAssistEffParam2[1] = 1.0f;
    pOut->fAssistEffParam2[2] = 0.0f;
    pOut->fAssistEffParam2[3] = 0.0f;
}

// Fisheye's shader texts.
const char* g_szFisheyeFilter_VSCode = VYR_VS_COMMON;
const char* g_szFisheyeFilter_BaseFSCode =
    VYR_FS_BASE_PREFIX(highp)
    VYR_FS_DECL_EFFECT_PARAM
    "uniform highp vec4 u_assistEffParam2;\n";
// (p, h, k) = u_effectParam.xyz: exponent, half the aspect ratio, 4 / (a * a + 1);
// (a, b, c, d) = u_assistEffParam2: the coordinate scale and offset.
const char* g_szFisheyeFilter_FSCode =
    "vec2 fisheye(vec2 t)\n"
    "{\n"
    "    float p = u_effectParam.x;\n"
    "    float h = u_effectParam.y;\n"
    "    float k = u_effectParam.z;\n"
    "    vec4 s = u_assistEffParam2;\n"
    "    vec2 q = vec2(t.x * s.x - s.z, t.y * s.y - s.w);\n"
    "    float dx = q.x - h;\n"
    "    float dy = q.y - 0.5;\n"
    "    float RRX = (dx * dx + 0.25) * k;\n"
    "    float RRY = (dy * dy + h * h) * k;\n"
    "    float L = pow(RRX, p) + pow(RRY, p);\n"
    "    return vec2((0.5 * L * dx + h + s.z) / s.x, (0.5 * L * dy + 0.5 + s.w) / s.y);\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec2 t = fisheye(vFragTexcoord0);\n"
    "    vec4 colour;\n"
    "    if (bIsOESFragTxrImage == 1)\n"
    "        colour = texture2D(vFragTxrImageOES, t);\n"
    "    else\n"
    "        colour = texture2D(vFragTxrImage, t);\n"
    "    gl_FragColor = colour;\n"
    "}\n";

// Fisheye: the renderer's descriptor, its constant block and the filter shell.
static const _tag_XProgramTableDesc s_sFisheyeDesc = {
    "CXFisheyeRender",
    &g_szFisheyeFilter_VSCode,
    &g_szFisheyeFilter_BaseFSCode,
    &g_szFisheyeFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp
    0,
};

CXFisheyeRender::CXFisheyeRender() : CXProgramTableRender(&s_sFisheyeDesc) {}
CXFisheyeRender::~CXFisheyeRender() {}

XRESULT CXFisheyeRender::SetProp(_tag_XEffect_Prop_Param prop) { return SetProp(prop, XFISHEYE_STRENGTH); }

XRESULT CXFisheyeRender::SetProp(_tag_XEffect_Prop_Param size, int nStrength) {
    m_sProp = size;
    XFisheye_FillConstants(size.lWidth, size.lHeight, nStrength, &m_sConstants);
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXFisheyeRender::SetProp");
    return XERR_NONE;
}

XRESULT CXFisheyeRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXFisheyeRender::GetProp");
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Fisheye);
