// Cartoon's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/spatial/xcartoon.h"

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
// Each varying carries two neighbour coordinates, one in .xy and one in .zw. Their names and types
// must match the vertex text, or the program does not link.
const char* g_szCartoonFilter_BaseFSCode =
    VYR_FS_BASE_PREFIX(highp)
    VYR_FS_DECL_TABLE0
    VYR_FS_DECL_TABLE1
    VYR_FS_DECL_EFFECT_PARAM
    "varying highp vec4 point1;\n"
    "varying highp vec4 point2;\n";
// The dot weights are the grey weights divided by five, so meanGrey averages the pixel and its
// four neighbours. k is 1 when grey plus the threshold is below that mean, or when grey is under
// 0.2157; otherwise the pixel stays as it is. Grey 0.6 with mean 0.7 gives 0.643 < 0.7, so g2 =
// 0.2824 - 0.6 = -0.3176 is added to r, g and b alike; with mean 0.64 nothing changes. Clamping
// keeps neighbours beyond the border on the picture's edge.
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
