// WeddingWarm: a soft warm glow. The picture blurred along x with five taps, toned through a
// curve, screened over the sharp picture, and red bent through a second curve. A direct-drawing
// filter with one lookup texture and a vertex text of its own that places the blur taps.
//
// WeddingWarm's table: two tone-curve rows, row 0 (0, 0), (77, 50), (197, 208), (255, 255) for
// the blurred picture and row 1 (0, 0), (140, 124), (255, 255) for the red channel.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// WeddingWarm's table rows, from the shared tone-curve builder.
XRESULT XWeddingWarm_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs0[4] = {0, 77, 197, 255}, ys0[4] = {0, 50, 208, 255};
    static const unsigned char xs1[3] = {0, 140, 255}, ys1[3] = {0, 124, 255};
    // The rows are fixed and cannot fail; the results are not looked at.
    (void)XSundryUtil_MCreateCurveTable(xs0, ys0, 4, pRows);
    (void)XSundryUtil_MCreateCurveTable(xs1, ys1, 3, pRows + XTABLE_ROW_SIZE);
    return XERR_NONE;
}

// WeddingWarm's shader texts.
// The common vertex text with the four blur taps: 2 and 1 tap spacings to the left (point1),
// 1 and 2 to the right (point2); the spacing is u_effectParam.x of the texture width.
const char* g_szWeddingWarmFilter_VSCode =
    VYR_VS_COMMON_DECLS
    "uniform highp vec4 u_effectParam;\n"
    "varying highp vec4 point1;\n"
    "varying highp vec4 point2;\n"
    "void main()\n"
    "{\n"
    VYR_VS_COMMON_BODY
    "    highp float tx = u_effectParam.x;\n"
    "    point1.xy = vFragTexcoord0 + vec2(-2.0 * tx, 0.0);\n"
    "    point1.zw = vFragTexcoord0 + vec2(-tx, 0.0);\n"
    "    point2.xy = vFragTexcoord0 + vec2(tx, 0.0);\n"
    "    point2.zw = vFragTexcoord0 + vec2(2.0 * tx, 0.0);\n"
    "}\n";
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szWeddingWarmFilter_BaseFSCode = "";
const char* g_szWeddingWarmFilter_FSCode =
    "precision highp float;\n"
    "precision highp int;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform lowp sampler2D vFragTxrImage;\n"
    "uniform highp sampler2D sampler2DEffectTable;\n"
    "uniform highp vec4 u_effectParam;\n"
    "varying highp vec4 point1;\n"
    "varying highp vec4 point2;\n"
    "vec4 weddingwarm(vec4 colour, vec2 coord)\n"
    "{\n"
    // A box blur of five taps along x.
    "    vec3 b = 0.2 * (texture2D(vFragTxrImage, coord).rgb + texture2D(vFragTxrImage, point1.xy).rgb +\n"
    "                    texture2D(vFragTxrImage, point1.zw).rgb + texture2D(vFragTxrImage, point2.xy).rgb +\n"
    "                    texture2D(vFragTxrImage, point2.zw).rgb);\n"
    // The blur toned through row 0, screened over the sharp colour; red through row 1.
    "    vec3 x = clamp(vec3(texture2D(sampler2DEffectTable, vec2(b.r, 0.0)).r,\n"
    "                        texture2D(sampler2DEffectTable, vec2(b.g, 0.0)).r,\n"
    "                        texture2D(sampler2DEffectTable, vec2(b.b, 0.0)).r), 0.0, 1.0);\n"
    "    x = clamp(1.0 - (1.0 - x) * (1.0 - colour.rgb), 0.0, 1.0);\n"
    "    x.r = clamp(texture2D(sampler2DEffectTable, vec2(x.r, 1.0)).r, 0.0, 1.0);\n"
    "    return vec4(x, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(weddingwarm);

// WeddingWarm: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sWeddingWarmDesc = [] {
    _tag_XTempFboDesc d =
        XTempFboDesc_Make("CXWeddingWarmRender", &g_szWeddingWarmFilter_VSCode, &g_szWeddingWarmFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XWEDDINGWARM_TABLE_ROWS, 0, XWeddingWarm_BuildTableRows);
    // (1/384, 1/216, 0, 0.6): only x is read, the blur tap spacing.
    XTempFboDesc_SetEffectParam(&d, 0.0026041667f, 0.0046296297f, 0.0f, 0.6f);
    d.szBeginTrace = "==>CXWeddingWarmRender::BeginRender(): finished, costTime=%ldms";
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXWeddingWarmRender, s_sWeddingWarmDesc)
VYR_DEFINE_FILTER_SHELL(WeddingWarm);
