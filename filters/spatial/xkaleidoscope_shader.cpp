// Kaleidoscope's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/spatial/xkaleidoscope.h"

const char* g_szKaleidoscopeFilter_VSCode =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec2 vTexcoord0;\n"
    "uniform mat4 matrixView;\n"
    "uniform mat4 uTexMatrix;\n"
    "varying vec2 vFragTexcoord0;\n"
    "varying vec4 vFragColor;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vPosition;\n"
    "    vFragTexcoord0 = vTexcoord0;\n"
    "}\n";
const char* g_szKaleidoscopeFilter_BaseFSCode =
    VYR_FS_BASE_PREFIX(highp)
    VYR_FS_DECL_TABLE0
    VYR_FS_DECL_EFFECT_PARAM
    "mediump float fs;\n";
// The coordinate table holds the source point in fifths of a pixel, X = R * 128 + (G & 127) and
// Y = B * 128 + A, and the raised-contrast flag in G's top bit; (1 / w, 1 / h) = u_effectParam.xy,
// the contrast pair (z, w) = u_effectParam.zw.
const char* g_szKaleidoscopeFilter_FSCode =
    "vec2 kaleido(vec2 coordinate)\n"
    "{\n"
    "    vec4 c = texture2D(sampler2DEffectTable, coordinate);\n"
    "    fs = step(0.5, c.g);\n"
    "    c.g -= fs * (128.0 / 255.0);\n"
    "    return ((c.rb * 128.0) + c.ga) * 51.0 * u_effectParam.xy;\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec2 t = kaleido(vFragTexcoord0);\n"
    "    vec4 colour;\n"
    "    if (bIsOESFragTxrImage == 1)\n"
    "        colour = texture2D(vFragTxrImageOES, t);\n"
    "    else\n"
    "        colour = texture2D(vFragTxrImage, t);\n"
    "    colour.rgb = (colour.rgb - u_effectParam.z) * u_effectParam.w * fs + colour.rgb * (1.0 - fs);\n"
    "    gl_FragColor = colour * (colour.a * fCoverOpacity);\n"
    "}\n";
