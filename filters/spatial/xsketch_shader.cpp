// Sketch's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/spatial/xsketch.h"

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
// These declarations must go ahead of the main fragment text, which reads point1 to point4, and
// their names and types must match the vertex text. Each vec4 carries two neighbours: a corner in
// xy and a side in zw. The main text sums nine samples, the pixel included, so its blur weights
// are grey weights divided by about nine: 9 x 0.033 = 0.297. A flat area of grey 0.5 has a blurred
// grey near 0.498, so the division comes out near 1 and the pixel turns white; a pixel darker than
// its surroundings stays darker, which draws the lines.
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
