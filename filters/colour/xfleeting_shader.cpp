// Fleeting's shader texts: table 0 holds a blow-out picture in its upper half and a 2-D lookup in
// its lower half, table 1 three map rows (red, green, blue).
#include "filters/colour/xfleeting.h"
#include "filters/common/xshadertexts.h"

const char* g_szFleetingFilter_VSCode = VYR_VS_COMMON;
const char* g_szFleetingFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES_NO_POSE;
const char* g_szFleetingFilter_FSCode =
    "vec4 fleeting(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 bb = texture2D(sampler2DEffectTable,\n"
    "                        vec2(clamp(coord.x, 0.0, 1.0), clamp(coord.y * 0.5, 0.0, 0.5))).rgb;\n"
    "    vec3 m;\n"
    "    m.r = texture2D(sampler2DEffectTable,\n"
    "                    vec2(clamp(bb.r, 0.0, 1.0), clamp(colour.r * 0.5 + 0.5, 0.5, 1.0))).r;\n"
    "    m.g = texture2D(sampler2DEffectTable,\n"
    "                    vec2(clamp(bb.g, 0.0, 1.0), clamp(colour.g * 0.5 + 0.5, 0.5, 1.0))).g;\n"
    "    m.b = texture2D(sampler2DEffectTable,\n"
    "                    vec2(clamp(bb.b, 0.0, 1.0), clamp(colour.b * 0.5 + 0.5, 0.5, 1.0))).b;\n"
    "    return vec4(texture2D(sampler2DEffectTable1, vec2(m.r, 0.16666)).r,\n"
    "                texture2D(sampler2DEffectTable1, vec2(m.g, 0.5)).g,\n"
    "                texture2D(sampler2DEffectTable1, vec2(m.b, 0.83333)).b, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(fleeting);
