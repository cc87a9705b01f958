// BlackWhiteB: a six-weight black-and-white mix in the shader alone (no table).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// BlackWhiteB's shader texts: a main of its own, no table read.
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

// BlackWhiteB: the renderer's descriptor and the filter shell.
static const _tag_XProgramTableDesc s_sBlackWhiteBDesc = {
    "CXBlackWhiteBRender",
    &g_szBlackWhiteBFilter_VSCode,
    &g_szBlackWhiteBFilter_BaseFSCode,
    &g_szBlackWhiteBFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXBlackWhiteBRender, s_sBlackWhiteBDesc)
VYR_DEFINE_FILTER_SHELL(BlackWhiteB);
