// Sketch: a grey pencil drawing, the grey of each pixel divided by the grey of its blurred
// neighbourhood (eight neighbours, 5 and 2 texels away) through a 256 x 256 dodge table; one
// pass from the input texture. The level has no effect.
//
// Sketch's constant block and its dodge table: pure functions.
#include "filters/spatial/xspatialfilters.h"

#include "filters/common/xprogramtablerender.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Sketch's constant block and dodge table.
void XSketch_FillConstants(long lWidth, long lHeight, int nRadius, _tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return;
    const float w = (float)lWidth, h = (float)lHeight;
    const float r = (float)nRadius, half = (float)(nRadius / 2);
    pOut->fEffectParam[0] = XProgramTable_Ratio(r, w, 0.0f);
    pOut->fEffectParam[1] = XProgramTable_Ratio(r, h, 0.0f);
    pOut->fEffectParam[2] = XProgramTable_Ratio(half, w, 0.0f);
    pOut->fEffectParam[3] = XProgramTable_Ratio(half, h, 0.0f);
    pOut->fImgSize[0] = w;
    pOut->fImgSize[1] = h;
}

XRESULT XSketch_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    for (int d = 0; d < XSKETCH_TABLE_ROWS; d++) {
        uint8_t* row = pRows + d * XTABLE_ROW_SIZE;
        const float D = d >= 1 ? (float)d : 255.0f;
        row[0] = 255;  // a black pixel comes out white
        for (int c = 1; c < XTABLE_ROW_SIZE; c++) {
            const float v = ((float)c / D) * 255.0f;
            row[c] = v >= 255.0f ? 255 : (uint8_t)(long)v;
        }
    }
    return XERR_NONE;
}

// Sketch's shader texts.
// The eight neighbours: the corners (a, b) = u_effectParam.xy away and the sides
// (c, d) = u_effectParam.zw away.
const char* g_szSketchFilter_VSCode =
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
    "varying highp vec4 point3;\n"
    "varying highp vec4 point4;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = matrixView * vPosition;\n"
    "    highp vec2 t = (uTexMatrix * vTexcoord0).xy;\n"
    "    highp float a = u_effectParam.x;\n"
    "    highp float b = u_effectParam.y;\n"
    "    highp float c = u_effectParam.z;\n"
    "    highp float d = u_effectParam.w;\n"
    "    vFragTexcoord0 = t;\n"
    "    point1.xy = t + vec2(-a, -b);\n"
    "    point2.xy = t + vec2(a, -b);\n"
    "    point3.xy = t + vec2(-a, b);\n"
    "    point4.xy = t + vec2(a, b);\n"
    "    point1.zw = t + vec2(0.0, -d);\n"
    "    point2.zw = t + vec2(c, 0.0);\n"
    "    point3.zw = t + vec2(0.0, d);\n"
    "    point4.zw = t + vec2(-c, 0.0);\n"
    "}\n";
const char* g_szSketchFilter_BaseFSCode =
    VYR_FS_BASE_PREFIX(highp)
    VYR_FS_DECL_TABLE0
    VYR_FS_DECL_TABLE1
    VYR_FS_DECL_EFFECT_PARAM
    "varying highp vec4 point1;\n"
    "varying highp vec4 point2;\n"
    "varying highp vec4 point3;\n"
    "varying highp vec4 point4;\n";
// The dodge table: entry (grey, blurred grey).
const char* g_szSketchFilter_FSCode =
    VYR_GLSL_MY_TEXTURE2D
    "vec4 sketch(vec4 src)\n"
    "{\n"
    "    float grey = 0.299 * src.r + 0.587 * src.g + 0.114 * src.b;\n"
    "    vec4 sum = src;\n"
    "    sum += myTexture2D(clamp(point1.xy, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point2.xy, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point3.xy, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point4.xy, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point1.zw, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point2.zw, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point3.zw, 0.0, 1.0));\n"
    "    sum += myTexture2D(clamp(point4.zw, 0.0, 1.0));\n"
    "    float blurGrey = dot(sum.rgb, vec3(0.033, 0.065, 0.0127));\n"
    "    float value = texture2D(sampler2DEffectTable, vec2(grey, blurGrey)).r;\n"
    "    return vec4(value, value, value, src.a);\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = sketch(myTexture2D(vFragTexcoord0));\n"
    "}\n";

// Sketch: the renderer's descriptor, its constant block and the filter shell.
static const _tag_XProgramTableDesc s_sSketchDesc = {
    "CXSketchRender",
    &g_szSketchFilter_VSCode,
    &g_szSketchFilter_BaseFSCode,
    &g_szSketchFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XSKETCH_TABLE_ROWS, 0, XSketch_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp
    0,
};

CXSketchRender::CXSketchRender() : CXProgramTableRender(&s_sSketchDesc), m_fRadius(5.0f) {}
CXSketchRender::~CXSketchRender() {}

XRESULT CXSketchRender::SetProp(_tag_XEffect_Prop_Param prop) { return SetProp(prop, XSKETCH_RADIUS); }

XRESULT CXSketchRender::SetProp(_tag_XEffect_Prop_Param size, int nRadius) {
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXSketchRender::SetProp(): r = %d", nRadius);
    m_sProp = size;
    XSketch_FillConstants(size.lWidth, size.lHeight, nRadius, &m_sConstants);
    return XERR_NONE;
}

XRESULT CXSketchRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Sketch);
