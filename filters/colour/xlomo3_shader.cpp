// Lomo3's shader texts: an own base text (no level uniform, the dark-corner constants added) and
// a main that writes the colour with its alpha, at full strength.
#include "filters/colour/xlomo.h"
#include "filters/colour/xlomo3.h"
#include "filters/common/xshadertexts.h"

const char* g_szLomo3Filter_VSCode = VYR_VS_COMMON;
const char* g_szLomo3Filter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform highp sampler2D sampler2DEffectTable;\n"
    "uniform highp vec4 u_effectParam;\n"
    "uniform highp vec4 u_assistEffParam2;\n";
const char* g_szLomo3Filter_FSCode =
    VYR_GLSL_LOMO_SHIFT_HALF_SATURATION
    "vec4 lomo(vec4 colour)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    if (u_effectParam.x == 0.0)\n"
    "        c = LomoShiftHalfSaturation(c);\n"
    "    float r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    float g = texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r;\n"
    "    float b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    // An ellipse about the centre (xy) with inverse squared radii (zw): untouched inside, falling
    // to black outside.
    "vec4 darkCorner(vec4 colour)\n"
    "{\n"
    "    vec2 p = vFragTexcoord0 - u_assistEffParam2.xy;\n"
    "    float d = max(p.x * p.x * u_assistEffParam2.z + p.y * p.y * u_assistEffParam2.w - 0.5, 0.0);\n"
    "    return vec4(colour.rgb * max(1.0 - d * d * 0.125, 0.0), colour.a);\n"
    "}\n"
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    vec4 ret = lomo(colour);\n"
    "    ret = darkCorner(ret);\n"
    "    gl_FragColor = ret;\n"
    "}\n";
