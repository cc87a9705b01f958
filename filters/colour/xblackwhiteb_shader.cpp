// BlackWhiteB's shader texts: a main of its own, no table read.
#include "filters/colour/xblackwhiteb.h"
#include "filters/common/xshadertexts.h"

const char* g_szBlackWhiteBFilter_VSCode = VYR_VS_COMMON;
const char* g_szBlackWhiteBFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szBlackWhiteBFilter_FSCode =
    VYR_GLSL_APPLY_BLACK_AND_WHITE(0.87, 1.41, 1.5, -0.06, -1.83, -0.04)
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    float g = ApplyBlackAndWhite(colour.rgb);\n"
    "    gl_FragColor = vec4(g, g, g, colour.a) * (colour.a * fCoverOpacity);\n"
    "}\n";
