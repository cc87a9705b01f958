// EarlyBird's shader texts (t0 to t4 are inputImageTexture2 to inputImageTexture6).
#include "filters/common/xshadertexts.h"
#include "filters/direct/xearlybird.h"

const char* g_szEarlyBirdFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szEarlyBirdFilter_BaseFSCode = "";
const char* g_szEarlyBirdFilter_FSCode =
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform highp sampler2D inputImageTexture2;\n"
    "uniform highp sampler2D inputImageTexture3;\n"
    "uniform highp sampler2D inputImageTexture4;\n"
    "uniform highp sampler2D inputImageTexture5;\n"
    "uniform highp sampler2D inputImageTexture6;\n"
    "void main()\n"
    "{\n"
    "    vec3 c = texture2D(vFragTxrImage, vFragTexcoord0).rgb;\n"
    // Tone curves.
    "    c = vec3(texture2D(inputImageTexture2, vec2(c.r, 0.5)).r,\n"
    "             texture2D(inputImageTexture2, vec2(c.g, 0.5)).g,\n"
    "             texture2D(inputImageTexture2, vec2(c.b, 0.5)).b);\n"
    // The overlay of the grey value, half and half, then the colour matrix.
    "    float g = dot(vec3(0.3, 0.59, 0.11), c);\n"
    "    vec3 o = texture2D(inputImageTexture3, vec2(g, 0.5)).rgb;\n"
    "    vec3 x = mix(c, o, 0.5);\n"
    "    c = vec3(1.2103 * x.r - 0.1761 * x.g - 0.0342 * x.b,\n"
    "             -0.0897 * x.r + 1.1239 * x.g - 0.0342 * x.b,\n"
    "             -0.091 * x.r - 0.1774 * x.g + 1.2658 * x.b);\n"
    // The vignette by the squared distance from the centre.
    "    vec2 q = 2.0 * vFragTexcoord0 - 1.0;\n"
    "    float d = dot(q, q);\n"
    "    float b1 = c.b;\n"
    "    c = vec3(texture2D(inputImageTexture4, vec2(d, c.r)).r,\n"
    "             texture2D(inputImageTexture4, vec2(d, c.g)).g,\n"
    "             texture2D(inputImageTexture4, vec2(d, c.b)).b);\n"
    // The blow-out lookup, weighted towards the centre; then the map. Both take the blue value
    // that entered the vignette step as their second coordinate.
    "    float w = smoothstep(0.0, 1.25, pow(d, 1.35) / 1.65);\n"
    "    vec3 s = vec3(texture2D(inputImageTexture5, vec2(c.r, b1)).r,\n"
    "                  texture2D(inputImageTexture5, vec2(c.g, b1)).g,\n"
    "                  texture2D(inputImageTexture5, vec2(c.b, b1)).b);\n"
    "    c = mix(s, c, w);\n"
    "    c = vec3(texture2D(inputImageTexture6, vec2(c.r, b1)).r,\n"
    "             texture2D(inputImageTexture6, vec2(c.g, b1)).g,\n"
    "             texture2D(inputImageTexture6, vec2(c.b, b1)).b);\n"
    "    gl_FragColor = vec4(c, 1.0);\n"
    "}\n";
