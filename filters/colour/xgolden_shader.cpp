// Golden's shader texts: table 0 the seven tone rows, table 1 an overlay picture with alpha.
#include "filters/colour/xgolden.h"
#include "filters/common/xshadertexts.h"

// Takes a colour through the tone rows, lowers its saturation and lays the overlay picture over
// it. Red and green start with rows of their own while blue joins at row 2, the first shared one;
// each channel then has its own row before the shared last row. The picture is blended by its own
// alpha, and the output keeps the frame's.
const char* g_szGoldenFilter_VSCode = VYR_VS_COMMON;
const char* g_szGoldenFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
// Inner rows are read at their centres, (row + 0.5) / 7, so row 2 is 2.5 / 7; 0.0 and 1.0 reach
// the first and last rows.
const char* g_szGoldenFilter_FSCode =
    VYR_GLSL_SATURATION
    VYR_GLSL_OVERLAY
    VYR_GLSL_ALPHA_BLEND
    "float T(float v, float row)\n"
    "{\n"
    "    return clamp(texture2D(sampler2DEffectTable, vec2(v, row)).r, 0.0, 1.0);\n"
    "}\n"
    "vec4 golden(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float r = T(colour.r, 0.0);\n"
    "    float g = T(colour.g, 1.5 / 7.0);\n"
    "    float b = colour.b;\n"
    "    r = T(r, 2.5 / 7.0);\n"
    "    g = T(g, 2.5 / 7.0);\n"
    "    b = T(b, 2.5 / 7.0);\n"
    "    r = T(r, 3.5 / 7.0);\n"
    "    g = T(g, 4.5 / 7.0);\n"
    "    b = T(b, 5.5 / 7.0);\n"
    "    r = T(r, 1.0);\n"
    "    g = T(g, 1.0);\n"
    "    b = T(b, 1.0);\n"
    "    vec4 s = Saturation(vec4(r, g, b, colour.a), -0.29);\n"
    "    vec4 m = clamp(texture2D(sampler2DEffectTable1, coord), 0.0, 1.0);\n"
    "    s.r = alphaBlend(s.r, overlay(s.r, m.r), m.a);\n"
    "    s.g = alphaBlend(s.g, overlay(s.g, m.g), m.a);\n"
    "    s.b = alphaBlend(s.b, overlay(s.b, m.b), m.a);\n"
    "    return vec4(s.rgb, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(golden);
