// JapanBackLight's shader texts: table 0 a tone curve in its first row, table 1 an overlay
// picture read at new_pose (turned by the orientation and fitted to the picture's aspect).
#include "filters/colour/xjapanbacklight.h"
#include "filters/common/xshadertexts.h"

const char* g_szJapanBackLightFilter_VSCode = VYR_VS_OVERLAY;
const char* g_szJapanBackLightFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;
const char* g_szJapanBackLightFilter_FSCode =
    "vec4 JapanBackLight(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 m;\n"
    "    m.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    m.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.0)).g;\n"
    "    m.b = texture2D(sampler2DEffectTable, vec2(colour.b, 0.0)).b;\n"
    "    vec3 x = mix(colour.rgb, m, u_effectParam.x);\n"
    "    vec4 o = texture2D(sampler2DEffectTable1, new_pose);\n"
    "    return vec4(1.0 - (1.0 - o.rgb) * (1.0 - x), 1.0);\n"
    "}\n"
    VYR_FS_MAIN(JapanBackLight);
