// Mirror: one half of the picture reflected onto the other, one pass from the input texture.
// Every frame draws the horizontal mirror (the right half shows the left one reflected). The
// level has no effect.
//
// Mirror's constant block: a pure function of the frame size, the angle and the mode.
#include "filters/spatial/xspatialfilters.h"

#include <math.h>

#include "filters/common/xprogramtablerender.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Mirror's constant block.
void XMirror_FillConstants(long lWidth, long lHeight, int nAngle, int nMode, _tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return;
    const double c = cos((double)nAngle * 3.1415927 / 180.0);
    const bool bVertical = fabs(c) <= 0.000001;
    const float s = (float)(bVertical ? lHeight : lWidth);
    pOut->fEffectParam[0] = XProgramTable_Ratio(s * 0.5f + 0.0f, s, 0.5f);
    pOut->fEffectParam[1] = XProgramTable_Ratio(s + 0.0f, s, 1.0f);
    pOut->fEffectParam[2] = bVertical ? 1.0f : 0.0f;
    pOut->fEffectParam[3] = (float)nMode;
    pOut->fImgSize[0] = (float)lWidth;
    pOut->fImgSize[1] = (float)lHeight;
}

// Mirror's shader texts.
const char* g_szMirrorFilter_VSCode = VYR_VS_COMMON;
const char* g_szMirrorFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
// (m, e, z, w) = u_effectParam: the axis, the reflection sum, vertical (1) or horizontal, and
// which half is reflected (w == 1: the left half shows the right one).
const char* g_szMirrorFilter_FSCode =
    "vec2 mirror(vec2 t)\n"
    "{\n"
    "    float m = u_effectParam.x;\n"
    "    float e = u_effectParam.y;\n"
    "    if (u_effectParam.z == 1.0) {\n"
    "        if (t.y < m) t = vec2(t.x, e - t.y);\n"
    "    } else if (u_effectParam.w == 1.0) {\n"
    "        if (t.x < m) t = vec2(e - t.x, t.y);\n"
    "    } else {\n"
    "        if (t.x > m) t = vec2(e - t.x, t.y);\n"
    "    }\n"
    "    return t;\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec2 t = mirror(vFragTexcoord0);\n"
    "    vec4 colour;\n"
    "    if (bIsOESFragTxrImage == 1)\n"
    "        colour = texture2D(vFragTxrImageOES, t);\n"
    "    else\n"
    "        colour = texture2D(vFragTxrImage, t);\n"
    "    gl_FragColor = colour;\n"
    "}\n";

// Mirror: the renderer's descriptor, its constant block and the filter shell.
static const _tag_XProgramTableDesc s_sMirrorDesc = {
    "CXMirrorRender",
    &g_szMirrorFilter_VSCode,
    &g_szMirrorFilter_BaseFSCode,
    &g_szMirrorFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp
    0,
};

CXMirrorRender::CXMirrorRender() : CXProgramTableRender(&s_sMirrorDesc) {}
CXMirrorRender::~CXMirrorRender() {}

XRESULT CXMirrorRender::SetProp(_tag_XEffect_Prop_Param prop) { return SetProp(prop, 0, 0); }

XRESULT CXMirrorRender::SetProp(_tag_XEffect_Prop_Param size, int nAngle, int nMode) {
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXMirrorRender::SetProp(): angle = %ld", (long)nAngle);
    m_sProp = size;
    XMirror_FillConstants(size.lWidth, size.lHeight, nAngle, nMode, &m_sConstants);
    XOS_Trace(XFILTER_TRACE_TAG, "CXMirrorRender::SetProp()");
    return XERR_NONE;
}

XRESULT CXMirrorRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    XOS_Trace(XFILTER_TRACE_TAG, "CXMirrorRender::GetProp()");
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Mirror);
