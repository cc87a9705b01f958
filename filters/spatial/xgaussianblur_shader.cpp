// GaussianBlur's shader texts: a horizontal-and-diagonal pass of the input into the small blur
// framebuffer, then a vertical-and-diagonal pass of that framebuffer to the output.
#include "filters/spatial/xgaussianblur.h"
#include "filters/spatial/xgaussianblur_texts.h"

// Assembles the vertex and fragment texts of a two-pass blur from shared pieces. Both vertex texts
// apply the view and texture matrices and differ just in the neighbour points they compute. The
// first fragment text convolves the source picture, the second the table holding the first pass's
// result. Either way the weights come from the same two parameter groups, so one constant block
// can serve both programs.
#define GB_VS_DECLS                                \
    "precision highp float;\n"                     \
    "attribute vec4 vPosition;\n"                  \
    "attribute vec4 vTexcoord0;\n"                 \
    "uniform mat4 matrixView;\n"                   \
    "uniform mat4 uTexMatrix;\n"                   \
    "uniform highp vec4 u_effectParam;\n"          \
    "varying vec2 vFragTexcoord0;\n"               \
    VYR_BLUR_DECL_POINTS

// POINTS starts from the local t, so it has to follow t's declaration, and t is already
// transformed: the steps run along the texture's axes, not the screen's.
#define GB_VS(POINTS)                                       \
    GB_VS_DECLS                                             \
    "void main()\n"                                         \
    "{\n"                                                   \
    "    gl_Position = matrixView * vPosition;\n"           \
    "    vec2 t = (uTexMatrix * vTexcoord0).xy;\n"          \
    "    vFragTexcoord0 = t;\n"                             \
    POINTS                                                  \
    "}\n"

// The #extension line must stay first, since GLSL ES wants it ahead of all ordinary code.
#define GB_FS_DECLS                                \
    "#extension GL_OES_EGL_image_external : require\n" \
    "precision highp float;\n"                     \
    "varying vec2 vFragTexcoord0;\n"               \
    VYR_BLUR_DECL_POINTS                           \
    "uniform vec4 u_assistEffParam2;\n"            \
    "uniform vec4 u_assistEffParam3;\n"            \
    "uniform int bIsOESFragTxrImage;\n"            \
    "uniform sampler2D vFragTxrImage;\n"           \
    "uniform samplerExternalOES vFragTxrImageOES;\n"

// w0..w3 in u_assistEffParam3, w4 and w5 in u_assistEffParam2.
#define GB_CONVOLUTION(READ)                                                                    \
    VYR_BLUR_CONVOLUTION(READ, "u_assistEffParam3.r", "u_assistEffParam3.g", "u_assistEffParam3.b", \
                         "u_assistEffParam3.a", "u_assistEffParam2.r", "u_assistEffParam2.g")

// The diagonal here is (-x, +y) and the vertical pass takes (+x, +y), so together they cover both.
const char* g_szGaussianBlurFilter_VSCode = GB_VS(VYR_BLUR_POINTS_HORIZONTAL);
// The base range constant u_baseTexRange comes with yuvDecode1 in the fragment text.
const char* g_szGaussianBlurFilter_BaseFSCode = GB_FS_DECLS;
// VYR_FS_SOURCE_COLOUR has to come before the last statement, which uses its colour as the centre
// sample.
const char* g_szGaussianBlurFilter_FSCode =
    VYR_GLSL_YUV_DECODE1
    GB_CONVOLUTION(VYR_BLUR_READ_SOURCE)
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    gl_FragColor = Convolution(colour);\n"
    "}\n";

// With a step of 0.002 both ways and t = (0.5, 0.5), v_point1 holds (0.5, 0.498) and (0.5, 0.502),
// and v_point10 holds (0.49, 0.49) and (0.51, 0.51).
const char* g_szGaussianBlurFilter_VerVSCode = GB_VS(VYR_BLUR_POINTS_VERTICAL);
const char* g_szGaussianBlurFilter_VerBaseFSCode = GB_FS_DECLS "uniform sampler2D sampler2DEffectTable;\n";
// The centre is hor, not the source colour, so centre and neighbours both carry the first pass's
// blur, and the output alpha is the table's.
const char* g_szGaussianBlurFilter_VerFSCode =
    GB_CONVOLUTION(VYR_BLUR_READ_TABLE)
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    vec4 hor = texture2D(sampler2DEffectTable, vFragTexcoord0);\n"
    "    gl_FragColor = Convolution(hor);\n"
    "}\n";
