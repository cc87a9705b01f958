// Blend's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xblend.h"

const char* g_szBlendFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szBlendFilter_BaseFSCode = "";
// The background minus the first layer, alpha included (the framebuffer clamps below 0).
const char* g_szBlendFilter_FSCode =
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform highp sampler2D txrBgLayer;\n"
    "uniform highp sampler2D txrLayer1;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = texture2D(txrBgLayer, vFragTexcoord0) - texture2D(txrLayer1, vFragTexcoord0);\n"
    "}\n";
