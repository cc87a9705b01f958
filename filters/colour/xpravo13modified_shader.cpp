// Pravo13Modified's shader texts.
#include "filters/colour/xpravo13modified.h"
#include "filters/common/xshadertexts.h"

// Runs each colour through the table rows in a fixed order, each lookup taking the previous result
// as its input. Blue has no row of its own in the first step.
const char* g_szPravo13ModifiedFilter_VSCode = VYR_VS_COMMON;
const char* g_szPravo13ModifiedFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
// Dividing by 8 spreads rows 0 to 8 over 0 to 1. Row 3 gives 0.375, and 0.375 * 9 = 3.375 falls in
// row 3.
const char* g_szPravo13ModifiedFilter_FSCode =
    VYR_GLSL_SATURATION
    "float pravoRow(float v, float row)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(v, row / 8.0)).r;\n"
    "}\n"
    "vec4 pravo13modified(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(pravoRow(colour.r, 0.0), pravoRow(colour.g, 1.0), colour.b);\n"
    "    c = vec3(pravoRow(c.r, 2.0), pravoRow(c.g, 2.0), pravoRow(c.b, 2.0));\n"
    "    c = vec3(pravoRow(c.r, 3.0), pravoRow(c.g, 4.0), pravoRow(c.b, 5.0));\n"
    "    c = vec3(pravoRow(c.r, 6.0), pravoRow(c.g, 6.0), pravoRow(c.b, 6.0));\n"
    "    vec4 ret = Saturation(vec4(c, colour.a), -0.29);\n"
    "    ret.rgb = vec3(pravoRow(ret.r, 7.0), pravoRow(ret.g, 7.0), pravoRow(ret.b, 7.0));\n"
    "    return ret;\n"
    "}\n"
    VYR_FS_MAIN(pravo13modified);
