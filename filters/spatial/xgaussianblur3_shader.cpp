// GaussianBlur3's shader texts: nine taps along one direction, weighted 0.05 .. 0.18 .. 0.05.
#include "filters/spatial/xgaussianblur3.h"
#include "filters/common/xshadertexts.h"

// Blurs along a single line: the vertex text places nine sample points around t and the fragment
// text sums them with fixed weights. The direction comes entirely from u_effectParam, whose
// components are swapped, so one program can serve both passes. A parameter of (0.0045, 0) becomes
// the step (0, 0.0045), and the points run from t.y - 0.018 to t.y + 0.018, with point 4 on t
// itself.
const char* g_szGaussianBlur3Filter_VSCode =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec4 vTexcoord0;\n"
    "uniform mat4 matrixView;\n"
    "uniform mat4 uTexMatrix;\n"
    "uniform highp vec4 u_effectParam;\n"
    "const int GAUSSIAN_SAMPLES = 9;\n"
    "varying vec2 vFragTexcoord0;\n"
    "varying vec2 blurCoordinates[GAUSSIAN_SAMPLES];\n"
    "void main()\n"
    "{\n"
    "    gl_Position = matrixView * vPosition;\n"
    "    vec2 t = (uTexMatrix * vTexcoord0).xy;\n"
    "    vFragTexcoord0 = t;\n"
    // The step's two components in swapped order.
    "    vec2 step = vec2(u_effectParam.y, u_effectParam.x);\n"
    "    for (int i = 0; i < GAUSSIAN_SAMPLES; i++)\n"
    "        blurCoordinates[i] = t + float(i - 4) * step;\n"
    "}\n";

// GAUSSIAN_SAMPLES must equal the vertex text's value, because a varying array has to match in
// both stages or the program does not link.
const char* g_szGaussianBlur3Filter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform float fCoverOpacity;\n"
    "const int GAUSSIAN_SAMPLES = 9;\n"
    "varying highp vec2 blurCoordinates[GAUSSIAN_SAMPLES];\n";

// The weights add up to 2 * (0.05 + 0.09 + 0.12 + 0.15) + 0.18 = 1, so an even area keeps its
// brightness. A change to one weight needs a balancing change elsewhere. Alpha is the centre's,
// unblurred.
const char* g_szGaussianBlur3Filter_FSCode =
    VYR_GLSL_MY_TEXTURE2D
    "void main()\n"
    "{\n"
    "    vec4 img = myTexture2D(vFragTexcoord0);\n"
    "    vec3 sum = vec3(0.0);\n"
    "    sum += myTexture2D(blurCoordinates[0]).rgb * 0.05;\n"
    "    sum += myTexture2D(blurCoordinates[1]).rgb * 0.09;\n"
    "    sum += myTexture2D(blurCoordinates[2]).rgb * 0.12;\n"
    "    sum += myTexture2D(blurCoordinates[3]).rgb * 0.15;\n"
    "    sum += myTexture2D(blurCoordinates[4]).rgb * 0.18;\n"
    "    sum += myTexture2D(blurCoordinates[5]).rgb * 0.15;\n"
    "    sum += myTexture2D(blurCoordinates[6]).rgb * 0.12;\n"
    "    sum += myTexture2D(blurCoordinates[7]).rgb * 0.09;\n"
    "    sum += myTexture2D(blurCoordinates[8]).rgb * 0.05;\n"
    "    vec4 ret = vec4(sum, img.a);\n"
    VYR_FS_OUTPUT_STEP
    "}\n";
