// Zorav's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xzorav.h"

const char* g_szZoravFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szZoravFilter_BaseFSCode = "";
const char* g_szZoravFilter_FSCode =
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform highp sampler2D inputImageTexture2;\n"
    "uniform highp sampler2D inputImageTexture3;\n"
    "uniform highp sampler2D inputImageTexture4;\n"
    "void main()\n"
    "{\n"
    "    vec4 c = texture2D(vFragTxrImage, vFragTexcoord0);\n"
    "    vec4 bb = texture2D(inputImageTexture2, vFragTexcoord0);\n"
    // x: the blow-out channel, y: the picture's channel; the matching channel read.
    "    c.r = texture2D(inputImageTexture3, vec2(bb.r, c.r)).r;\n"
    "    c.g = texture2D(inputImageTexture3, vec2(bb.g, c.g)).g;\n"
    "    c.b = texture2D(inputImageTexture3, vec2(bb.b, c.b)).b;\n"
    "    gl_FragColor = vec4(texture2D(inputImageTexture4, vec2(c.r, 0.16666)).r,\n"
    "                        texture2D(inputImageTexture4, vec2(c.g, 0.5)).g,\n"
    "                        texture2D(inputImageTexture4, vec2(c.b, 0.83333)).b, 1.0);\n"
    "}\n";
