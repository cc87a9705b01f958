// Gorgeous's shader texts.
#include "filters/colour/xgorgeous.h"
#include "filters/common/xshadertexts.h"

// Builds the fragment text as two helper functions followed by a main that calls Gorgeous.
// GorgeousRows reads each channel through its own table row, so one function serves both the
// shared rows and the separate balance rows. Gorgeous lays the screen first and sends its result
// through the rows.
const char* g_szGorgeousFilter_VSCode = VYR_VS_COMMON;
const char* g_szGorgeousFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// The row coordinates are quarters of a five-row table: 0.25 * 5 = 1.25 lies in row 1, and 1.0 in
// row 4. At x = 0.4 the screen's strength is 0.4 * (1 - 0.5) = 0.2.
const char* g_szGorgeousFilter_FSCode =
    "vec3 GorgeousRows(vec3 c, float r, float g, float b)\n"
    "{\n"
    "    return clamp(vec3(texture2D(sampler2DEffectTable, vec2(c.r, r)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.g, g)).r,\n"
    "                      texture2D(sampler2DEffectTable, vec2(c.b, b)).r), 0.0, 1.0);\n"
    "}\n"
    "vec4 Gorgeous(vec4 colour, vec2 coordinate)\n"
    "{\n"
    // A screen with (225, 23, 61), 0.4 strong at the left edge, gone from x = 0.8 on.
    "    vec3 k = vec3(225.0, 23.0, 61.0) * 0.0039215686;\n"
    "    float a = clamp(0.4 * (1.0 - 1.25 * coordinate.x), 0.0, 1.0);\n"
    "    vec3 c = colour.rgb;\n"
    "    c = clamp(c * (1.0 - a) + (1.0 - clamp((1.0 - c) * (1.0 - k), 0.0, 1.0)) * a, 0.0, 1.0);\n"
    "    c = GorgeousRows(c, 0.0, 0.0, 0.0);\n"
    "    c = GorgeousRows(c, 0.25, 0.25, 0.25);\n"
    "    c = c + (1.0 - c) * 0.22;\n"
    "    c = GorgeousRows(c, 0.5, 0.75, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(Gorgeous);
