// ReverseLomo's shader texts.
#include "filters/colour/xreverselomo.h"
#include "filters/common/xshadertexts.h"

const char* g_szReverseLomoFilter_VSCode = VYR_VS_THREE_COMPONENT;
const char* g_szReverseLomoFilter_BaseFSCode = VYR_FS_BASE_MEDIUMP;
const char* g_szReverseLomoFilter_FSCode =
    VYR_GLSL_COLOR_CUBE(CubeLookup, sampler2DEffectTable)
    // The tint: weight a of the colour is 256 at the centre and falls to 0 where d2 * R reaches
    // 512 (u_effectParam = (w, h, R, 0)). The offset is scaled by sqrt(R) before it is squared:
    // d2 itself passes 65504, the largest half float, 256 pixels off centre, and a GPU that
    // computes mediump at half precision would draw a ring there.
    "vec4 ReverseLomo(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 v = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"
    "    vec2 d = coord * u_effectParam.xy - u_effectParam.xy * 0.5;\n"
    "    vec2 q = d * sqrt(u_effectParam.z);\n"
    "    float a = clamp(512.0 - dot(q, q), 0.0, 512.0) * 0.5;\n"
    "    vec3 t = clamp((v * a + vec3(22.0, 18.0, 89.0) * (255.0 - a)) * 0.00390625, 0.0, 255.0);\n"
    "    vec3 tinted = clamp(v * 0.8 + t * 0.2, 0.0, 255.0);\n"
    "    return CubeLookup(vec4(tinted / 255.0, colour.a), coord);\n"
    "}\n"
    VYR_FS_MAIN(ReverseLomo);
