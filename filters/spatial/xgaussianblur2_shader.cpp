// GaussianBlur2's shader texts: no matrices (the copy pass has turned the picture already).
#include "filters/spatial/xgaussianblur2.h"
#include "filters/spatial/xgaussianblur_texts.h"

// Holds the texts of two blur programs that run one after the other. The first reads the source
// picture and steps across and along one diagonal, the second reads sampler2DEffectTable and steps
// up and along the other diagonal. Each vertex text turns the step in u_effectParam into ten
// neighbour pairs, which Convolution then weights. The main fragment texts use uniforms and
// varyings that only the base texts declare, so the base has to come first.
#define GB2_VS(POINTS)                                 \
    "precision lowp float;\n"                          \
    "attribute vec4 vPosition;\n"                      \
    "attribute vec2 vTexcoord0;\n"                     \
    "uniform highp vec4 u_effectParam;\n"              \
    "varying vec2 vFragTexcoord0;\n"                   \
    VYR_BLUR_DECL_POINTS                               \
    "void main()\n"                                    \
    "{\n"                                              \
    "    gl_Position = vPosition;\n"                   \
    "    vec2 t = vTexcoord0;\n"                       \
    "    vFragTexcoord0 = t;\n"                        \
    POINTS                                             \
    "}\n"

// w0..w3 in u_assistEffParam2, w4 and w5 in u_assistEffParam3.
#define GB2_CONVOLUTION(READ)                                                                   \
    VYR_BLUR_CONVOLUTION(READ, "u_assistEffParam2.r", "u_assistEffParam2.g", "u_assistEffParam2.b", \
                         "u_assistEffParam2.a", "u_assistEffParam3.r", "u_assistEffParam3.g")

// With a step of (0.01, 0.02) and t = (0.5, 0.5), v_point2 holds (0.48, 0.5) and (0.52, 0.5),
// while v_point6 holds (0.49, 0.52) and (0.51, 0.48).
const char* g_szGaussianBlur2Filter_VSCode = GB2_VS(VYR_BLUR_POINTS_HORIZONTAL);
// The base range constant u_baseTexRange comes with yuvDecode1 in the fragment text.
const char* g_szGaussianBlur2Filter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision lowp float;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform vec4 u_assistEffParam2;\n"
    "uniform vec4 u_assistEffParam3;\n"
    "varying vec2 vFragTexcoord0;\n"
    VYR_BLUR_DECL_POINTS;
// GLSL needs yuvDecode1 defined before Convolution calls it, which fixes the order of these
// pieces.
const char* g_szGaussianBlur2Filter_FSCode =
    VYR_GLSL_YUV_DECODE1
    GB2_CONVOLUTION(VYR_BLUR_READ_SOURCE)
    "vec4 blurgauss(vec4 colour)\n"
    "{\n"
    "    return Convolution(colour);\n"
    "}\n"
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    gl_FragColor = blurgauss(colour);\n"
    "}\n";

// The point numbers mean the same as in the horizontal text, 1 to 5 straight and 6 to 10 diagonal,
// so one Convolution body serves both passes.
const char* g_szGaussianBlur2Filter_VerVSCode = GB2_VS(VYR_BLUR_POINTS_VERTICAL);
// No external sampler here: this pass reads a plain 2D texture, whatever kind the input was.
const char* g_szGaussianBlur2Filter_VerBaseFSCode =
    "precision mediump float;\n"
    "uniform sampler2D sampler2DEffectTable;\n"
    "const vec4 u_baseTexRange = vec4(1.0, 0.0, 1.0, 0.0);\n"
    "uniform vec4 u_assistEffParam2;\n"
    "uniform vec4 u_assistEffParam3;\n"
    "varying vec2 vFragTexcoord0;\n"
    VYR_BLUR_DECL_POINTS;
// The centre comes from the same table as the neighbours, and its alpha passes through unblurred.
const char* g_szGaussianBlur2Filter_VerFSCode =
    GB2_CONVOLUTION(VYR_BLUR_READ_TABLE)
    "vec4 blurgauss(vec2 t)\n"
    "{\n"
    "    return Convolution(texture2D(sampler2DEffectTable, t));\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = blurgauss(vFragTexcoord0);\n"
    "}\n";
