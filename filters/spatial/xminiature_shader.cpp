// Miniature's shader texts: a horizontal blur pass of framebuffer A into B, and the last pass
// (B blurred vertically, the focus blend with A, the curve and the recombination).
//
// Constant block: u_effectParam = (3 / W, 3 / H, shape, band offset); u_assistEffParam =
// (half-size / m, m / transition, band normal or spot centre); u_assistEffParam2, 3 = the tap
// weights w0..w3, w4, w5 (the box weight in w0 alone); u_assistEffParam4.r = 1 for the tapering
// kernel, 0 for the box; u_imgSize = (sx, sy).
#include "filters/spatial/xgaussianblur_texts.h"
#include "filters/spatial/xminiature.h"

#define MN_DECL_POINTS \
    "varying vec4 v_point1;\nvarying vec4 v_point2;\nvarying vec4 v_point3;\n" \
    "varying vec4 v_point4;\nvarying vec4 v_point5;\n"

// The vertex text: the quad as it is, t and five neighbour pairs (t - k STEP, t + k STEP).
#define MN_VS(STEP)                                   \
    "precision lowp float;\n"                         \
    "attribute vec4 vPosition;\n"                     \
    "attribute vec2 vTexcoord0;\n"                    \
    "uniform mat4 matrixView;\n"                      \
    "uniform mat4 uTexMatrix;\n"                      \
    "uniform highp vec4 u_effectParam;\n"             \
    "varying vec2 vFragTexcoord0;\n"                  \
    MN_DECL_POINTS                                    \
    "void main()\n"                                   \
    "{\n"                                             \
    "    gl_Position = vPosition;\n"                  \
    "    vec2 t = vTexcoord0;\n"                      \
    "    vFragTexcoord0 = t;\n"                       \
    "    vec2 a;\n    vec2 b;\n"                      \
    "    vec2 step = " STEP ";\n"                     \
    VYR_BLUR_FIVE_PAIRS_(1, 2, 3, 4, 5, "-=", "+=", "step") \
    "}\n"

// mean: the centre and the ten neighbours, times the box weight; convolution: the centre times
// w0 and each pair times its weight. READ reads a neighbour.
#define MN_MEAN_TERM_(READ, N) "    sum += " READ "v_point" #N ".xy) + " READ "v_point" #N ".zw);\n"
#define MN_BLUR_FUNCTIONS(READ)                                                                     \
    "vec4 mean(vec4 src)\n"                                                                         \
    "{\n"                                                                                           \
    "    vec4 sum = src;\n"                                                                         \
    MN_MEAN_TERM_(READ, 1) MN_MEAN_TERM_(READ, 2) MN_MEAN_TERM_(READ, 3) MN_MEAN_TERM_(READ, 4)     \
    MN_MEAN_TERM_(READ, 5)                                                                          \
    "    return vec4(sum.rgb * u_assistEffParam2.r, src.a);\n"                                      \
    "}\n"                                                                                           \
    "vec4 convolution(vec4 src)\n"                                                                  \
    "{\n"                                                                                           \
    "    vec4 sum = src * u_assistEffParam2.r;\n"                                                   \
    VYR_BLUR_TERM_(READ, 1, "u_assistEffParam2.g") VYR_BLUR_TERM_(READ, 2, "u_assistEffParam2.b")   \
    VYR_BLUR_TERM_(READ, 3, "u_assistEffParam2.a") VYR_BLUR_TERM_(READ, 4, "u_assistEffParam3.r")   \
    VYR_BLUR_TERM_(READ, 5, "u_assistEffParam3.g")                                                  \
    "    return vec4(sum.rgb, src.a);\n"                                                            \
    "}\n"                                                                                           \
    "vec4 blur(vec4 src)\n"                                                                         \
    "{\n"                                                                                           \
    "    if (u_assistEffParam4.r == 0.0)\n"                                                         \
    "        return mean(src);\n"                                                               \
    "    return convolution(src);\n"                                                                \
    "}\n"

#define MN_READ_TABLE1 "texture2D(sampler2DEffectTable1, "

// Full precision where the GPU has it: at half precision a texture coordinate of a picture wider
// than about 1000 texels cannot name its texel (the sharp band would read neighbours), and the
// curve's two-byte value comes back a few levels off.
#define MN_FS_PRECISION                   \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n" \
    "precision highp float;\n"            \
    "#else\n"                             \
    "precision mediump float;\n"          \
    "#endif\n"

const char* g_szMiniatureFilter_VSCode = MN_VS("vec2(u_effectParam.x, 0.0)");
const char* g_szMiniatureFilter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    MN_FS_PRECISION
    "precision mediump int;\n"
    "#define CONVOLUTION_H\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform vec4 u_assistEffParam2;\n"
    "uniform vec4 u_assistEffParam3;\n"
    "uniform vec4 u_assistEffParam4;\n"
    "uniform sampler2D sampler2DEffectTable;\n"
    "varying vec2 vFragTexcoord0;\n"
    MN_DECL_POINTS;
// yuvDecode1 brings the base range constant u_baseTexRange = (1, 0, 1, 0).
const char* g_szMiniatureFilter_FSCode =
    VYR_GLSL_YUV_DECODE1
    MN_BLUR_FUNCTIONS(VYR_BLUR_READ_SOURCE)
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    gl_FragColor = blur(colour);\n"
    "}\n";

const char* g_szMiniatureFilter_VerVSCode = MN_VS("vec2(0.0, u_effectParam.y)");
const char* g_szMiniatureFilter_VerBaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    MN_FS_PRECISION
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    // The curve holds a 16-bit value in two bytes: read at full precision.
    "uniform highp sampler2D sampler2DEffectTable;\n"
    "uniform sampler2D sampler2DEffectTable1;\n"
    "uniform highp vec4 u_effectParam;\n"
    "uniform vec4 u_assistEffParam;\n"
    "uniform vec4 u_assistEffParam2;\n"
    "uniform vec4 u_assistEffParam3;\n"
    "uniform vec4 u_assistEffParam4;\n"
    "uniform highp vec2 u_imgSize;\n"
    "varying vec2 vFragTexcoord0;\n"
    MN_DECL_POINTS;
const char* g_szMiniatureFilter_VerFSCode =
    VYR_GLSL_YUV_DECODE1
    MN_BLUR_FUNCTIONS(MN_READ_TABLE1)
    // The curved level of one channel: (R * 256 + G) / 255 - 0.5.
    "float curve(float c)\n"
    "{\n"
    "    vec4 v = texture2D(sampler2DEffectTable, vec2(c, 1.0));\n"
    "    return v.r * 256.0 + v.g - 0.5;\n"
    "}\n"
    "vec4 miniature(vec4 blurred, vec2 t)\n"
    "{\n"
    "    highp float dist;\n"
    "    if (u_effectParam.z == 0.0)\n"
    "        dist = abs(dot(u_imgSize * t, u_assistEffParam.zw) + u_effectParam.w);\n"
    "    else\n"
    "        dist = length(u_assistEffParam.zw - u_imgSize * t);\n"
    "    float f = clamp((dist - u_assistEffParam.x) * u_assistEffParam.y, 0.0, 1.0);\n"
    "    vec4 sharp = yuvDecode1(t);\n"
    "    vec3 c = sharp.rgb + f * (blurred.rgb - sharp.rgb);\n"
    "    float Y = clamp(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 0.0, 1.0);\n"
    "    c = vec3(curve(c.r), curve(c.g), curve(c.b));\n"
    "    float U = clamp(-0.169 * c.r - 0.33 * c.g + 0.5 * c.b + 0.5, 0.0, 1.0);\n"
    "    float V = clamp(0.5 * c.r - 0.42 * c.g - 0.081 * c.b + 0.5, 0.0, 1.0);\n"
    "    return vec4(Y + 1.4 * V - 0.7, Y - 0.34 * U - 0.71 * V + 0.525, Y + 1.77 * U - 0.885, blurred.a);\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec4 blurred = blur(texture2D(sampler2DEffectTable1, vFragTexcoord0));\n"
    "    gl_FragColor = miniature(blurred, vFragTexcoord0);\n"
    "}\n";
