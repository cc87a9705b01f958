// ReverseLomo: a dark-blue tint growing from the centre outwards, then cross-processed colours through its colour cube.
//
// ReverseLomo's tint rate: the constant R of its radial tint for a source picture of w x h.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// ReverseLomo's tint rate.
float XReverseLomo_TintRate(float w, float h) {
    float sum = w + h;
    if (!(sum > 0.0f)) return 0.0f;
    double q = (double)sum / 5.3;
    return (float)(256.0 / (q * q));
}

// ReverseLomo's shader texts.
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

// ReverseLomo: the renderer's descriptor and the filter shell.
// The constant block of a frame, filled before the frame is recorded: (w, h, R, 0) from the size
// of the previous frame's source picture (R = 0 before any frame).
static void XReverseLomo_FillConstants(CXProgramTableRender*, const _tag_XEffect_Prop_Param* prop,
                                       _tag_XEffect_DefaultConstant* constants) {
    XMemSet(constants, 0, sizeof(*constants));
    float w = (float)prop->lWidth, h = (float)prop->lHeight;
    constants->fEffectParam[0] = w;
    constants->fEffectParam[1] = h;
    constants->fEffectParam[2] = XReverseLomo_TintRate(w, h);
}

static const _tag_XProgramTableDesc s_sReverseLomoDesc = {
    "CXReverseLomoRender",
    &g_szReverseLomoFilter_VSCode,
    &g_szReverseLomoFilter_BaseFSCode,
    &g_szReverseLomoFilter_FSCode,
    1,
    {VYR_CUBE_TABLE(REVERSELOMOMASK)},
    XCONSTANTS_PASSED_PREVIOUS,
    XReverseLomo_FillConstants,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXReverseLomoRender, s_sReverseLomoDesc)
VYR_DEFINE_FILTER_SHELL(ReverseLomo);
