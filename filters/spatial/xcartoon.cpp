// Cartoon: pixels that sit in front of a brighter neighbourhood (the four diagonal neighbours
// three texels away) are darkened and stretched, giving ink edges; one pass from the input
// texture. The level has no effect.
//
// Cartoon's constant block: a pure function of the frame size, the radius and the threshold.
#include "filters/spatial/xspatialfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Cartoon's constant block.
void XCartoon_FillConstants(long lWidth, long lHeight, long lRadius, long lThreshold,
                            _tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return;
    const long d = 2 * lRadius + 1;
    pOut->fEffectParam[0] = (float)(d * d);
    pOut->fEffectParam[1] = (float)lThreshold / 255.0f;
    pOut->fEffectParam[2] = (float)lRadius;
    pOut->fEffectParam[3] = (float)((lRadius + 1) >> 1);
    pOut->fImgSize[0] = (float)lWidth;
    pOut->fImgSize[1] = (float)lHeight;
}

// Cartoon's shader texts.
// The four diagonal neighbours u_effectParam.w texels away.
const char* g_szCartoonFilter_VSCode =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec4 vTexcoord0;\n"
    "uniform mat4 matrixView;\n"
    "uniform mat4 uTexMatrix;\n"
    "uniform highp vec2 u_imgSize;\n"
    "uniform highp vec4 u_effectParam;\n"
    "varying vec2 vFragTexcoord0;\n"
    "varying highp vec4 point1;\n"
    "varying highp vec4 point2;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = matrixView * vPosition;\n"
    "    highp vec2 t = (uTexMatrix * vTexcoord0).xy;\n"
    "    highp vec2 s = vec2(u_effectParam.w / u_imgSize.x, u_effectParam.w / u_imgSize.y);\n"
    "    vFragTexcoord0 = t;\n"
    "    point1.xy = t - s;\n"
    "    point2.xy = t + vec2(s.x, -s.y);\n"
    "    point1.zw = t + vec2(-s.x, s.y);\n"
    "    point2.zw = t + s;\n"
    "}\n";
const char* g_szCartoonFilter_BaseFSCode =
    VYR_FS_BASE_PREFIX(highp)
    VYR_FS_DECL_TABLE0
    VYR_FS_DECL_TABLE1
    VYR_FS_DECL_EFFECT_PARAM
    "varying highp vec4 point1;\n"
    "varying highp vec4 point2;\n";
const char* g_szCartoonFilter_FSCode =
    VYR_GLSL_MY_TEXTURE2D
    "vec4 cartoon(vec4 src)\n"
    "{\n"
    "    vec4 sum = src;\n"
    "    sum += myTexture2D(clamp(point1.xy, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point2.xy, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point1.zw, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point2.zw, 0.0, 1.0));\n"
    "    float meanGrey = dot(sum.rgb, vec3(0.0598, 0.1174, 0.0228));\n"
    "    float grey = 0.299 * src.r + 0.587 * src.g + 0.114 * src.b;\n"
    "    float g2 = clamp(2.0 * (grey - 0.4588), 0.0, 1.0) - grey;\n"
    "    float k = 1.0 - step(meanGrey, grey + u_effectParam.y) * step(0.2157, grey);\n"
    "    src.rgb += k * g2;\n"
    "    return src;\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = cartoon(myTexture2D(vFragTexcoord0));\n"
    "}\n";

// Cartoon: the renderer's descriptor, its constant block and the filter shell.
static const _tag_XProgramTableDesc s_sCartoonDesc = {
    "CXCartoonRender",
    &g_szCartoonFilter_VSCode,
    &g_szCartoonFilter_BaseFSCode,
    &g_szCartoonFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp
    0,
};

CXCartoonRender::CXCartoonRender() : CXProgramTableRender(&s_sCartoonDesc) {}
CXCartoonRender::~CXCartoonRender() {}

XRESULT CXCartoonRender::SetProp(_tag_XEffect_Prop_Param prop) {
    return SetProp(prop, XCARTOON_RADIUS, XCARTOON_THRESHOLD);
}

XRESULT CXCartoonRender::SetProp(_tag_XEffect_Prop_Param size, long lRadius, long lThreshold) {
    m_sProp = size;
    XCartoon_FillConstants(size.lWidth, size.lHeight, lRadius, lThreshold, &m_sConstants);
    const float* e = m_sConstants.fEffectParam;
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXCartoonRender::SetProp(): size=(%ld, %ld), effectParam=(%f, %f, %f, %f)",
              size.lWidth, size.lHeight, e[0], e[1], e[2], e[3]);
    return XERR_NONE;
}

XRESULT CXCartoonRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Cartoon);
