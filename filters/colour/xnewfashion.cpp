// Newfashion: a lifted, desaturated look with selective colour and a highlight curve; always at
// full strength.
//
// Newfashion's table: one tone-curve row through (0, 0), (210, 235), (255, 255).
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xplatform.h"

// Newfashion's table row.
XRESULT XNewfashion_BuildTableRows(uint8_t* pRows, uint8_t*) {
    if (!pRows) return XERR_INVALID_PARAM;
    static const uint8_t xs[] = {0, 210, 255}, ys[] = {0, 235, 255};
    // The curve builder fails only without memory for its work buffer.
    return XSundryUtil_MCreateCurveTable(xs, ys, 3, pRows) == 0 ? XERR_NONE : XERR_NO_MEMORY;
}

// Newfashion's shader texts.
const char* g_szNewfashionFilter_VSCode = VYR_VS_COMMON;
const char* g_szNewfashionFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szNewfashionFilter_FSCode =
    VYR_GLSL_SATURATION_255
    VYR_GLSL_COLORSELECT_TERMS
    // Selective colour on the 0..255 scale, the result on 0..1.
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(r, W1, 41)
            VYR_CS_REDUCE(g, W1, 53)
            VYR_CS_REDUCE(b, W1, 49)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(r, 0.2)
            VYR_CS_WHITES_ADD(g, 0.29)
            VYR_CS_WHITES_ADD(b, 0.05)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_REDUCE(r, W3, 26)
            VYR_CS_ADD(g, W3, 0.06)
            VYR_CS_ADD(b, W3, 0.1)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 300)
            VYR_CS_BLACKS_SCALE(g, 90)
            VYR_CS_BLACKS_SCALE(b, 142)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 V = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"
    // Lifted blacks: 15 + 240/256 of the value.
    "    V = clamp((240.0 * V + 255.0 * 15.0) * 0.00390625, 0.0, 255.0);\n"
    "    V = Saturation(V, -0.3);\n"
    // Soft-light-like steps; blue takes the green channel's root.
    "    float root = 16.0 * sqrt(V.g);\n"
    "    vec3 E;\n"
    "    E.r = clamp(V.r * V.r * 0.0039215686, 0.0, 255.0);\n"
    "    E.g = clamp(V.g + (root - V.g) * 45.0 * 0.0039215686, 0.0, 255.0);\n"
    "    E.b = clamp(V.b + root - V.g, 0.0, 255.0);\n"
    "    E = clamp((E + V + 1.0) * 0.5, 0.0, 255.0);\n"
    "    vec3 c = ColorSelect(E);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 1.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 1.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(func);

// Newfashion: the renderer's descriptor, its hooks and the filter shell.
static const _tag_XProgramTableDesc s_sNewfashionDesc = {
    "CXNewfashionRender",
    &g_szNewfashionFilter_VSCode,
    &g_szNewfashionFilter_BaseFSCode,
    &g_szNewfashionFilter_FSCode,
    1,
    {{XTABLE_KIND_ROWS, XNEWFASHION_TABLE_ROWS, XNEWFASHION_WORK_BYTES, XNewfashion_BuildTableRows, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXNewfashionRender::CXNewfashionRender() : CXProgramTableRender(&s_sNewfashionDesc) {}
CXNewfashionRender::~CXNewfashionRender() {}

XRESULT CXNewfashionRender::CreateGlResource(_tag_XIRender_Param* p) {
    XRESULT res = CXProgramTableRender::CreateGlResource(p);
    if (res != XERR_NONE) XOS_ThrowException();
    return res;
}

XRESULT CXNewfashionRender::DestroyGlResource() {
    if (CXProgramTableRender::DestroyGlResource() != XERR_NONE) XOS_ThrowException();
    return XERR_NONE;
}

XRESULT CXNewfashionRender::ResetGlResource() {
    if (CXProgramTableRender::ResetGlResource() != XERR_NONE) XOS_ThrowException();
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Newfashion);
