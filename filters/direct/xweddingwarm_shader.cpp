// WeddingWarm's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xweddingwarm.h"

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
