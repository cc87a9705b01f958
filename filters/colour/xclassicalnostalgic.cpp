// Classicalnostalgic: a faded, warm grade computed in the shader alone from a per-frame constant
// block (brightness exponents, contrast and saturation); alpha 1.
#include "filters/colour/xcolourfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Classicalnostalgic's shader texts: the grade is computed in the shader alone, on the 0..255
// scale, from the constant block (x, y: brightness exponents, z: contrast, w: saturation).
const char* g_szClassicalnostalgicFilter_VSCode = VYR_VS_COMMON;
const char* g_szClassicalnostalgicFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szClassicalnostalgicFilter_FSCode =
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(g, W1, 20)
            VYR_CS_ADD(b, W1, 0.3)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD(g, 1.0)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.55)
            VYR_CS_ADD(g, W3, 0.35)
            VYR_CS_ADD(b, W3, 0.35)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 100)
            VYR_CS_BLACKS_SCALE(g, 300)
            VYR_CS_BLACKS_ADD(b, 0.2)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE_255
    // Brightness, then contrast, of one channel.
    "float BrightContrast(float c)\n"
    "{\n"
    "    float l = clamp(255.0 * pow((255.0 - 255.0 * pow((255.0 - c) / 255.0, u_effectParam.x)) / 255.0,\n"
    "                                u_effectParam.y), 0.0, 255.0);\n"
    "    if (l <= 128.0)\n"
    "        return clamp(l + (l - 128.0) * l * u_effectParam.z, 0.0, 255.0);\n"
    "    return clamp(l + (l - 128.0) * (255.0 - l) * u_effectParam.z, 0.0, 255.0);\n"
    "}\n"
    // Vivid-light mix with the high-pass base h at 51/256.
    "float VividLight(float c, float h)\n"
    "{\n"
    "    if (h < 128.0)\n"
    "        return clamp((c * 205.0 + clamp(255.0 - 255.0 * (255.0 - c) / (2.0 * h + 1.0), 0.0, 255.0) * 51.0)\n"
    "                     / 256.0, 0.0, 255.0);\n"
    "    return clamp((c * 205.0 + clamp(255.0 * c / (2.0 * (255.0 - h) + 1.0), 0.0, 255.0) * 51.0) / 256.0,\n"
    "                 0.0, 255.0);\n"
    "}\n"
    "vec4 Classicalnostalgic(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"
    "    vec3 h = clamp((c * 128.0 + clamp(floor(255.0 - c), 0.0, 255.0) * 128.0) / 256.0, 0.0, 255.0);\n"
    "    float L = (max(max(c.r, c.g), c.b) + min(min(c.r, c.g), c.b)) / 2.0;\n"
    "    c = clamp(c + (c - L) * u_effectParam.w / 1024.0, 0.0, 255.0);\n"
    "    c = clamp(c * vec3(250.0, 237.0, 185.0) / 256.0, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    c = vec3(BrightContrast(c.r), BrightContrast(c.g), BrightContrast(c.b));\n"
    "    c = vec3(VividLight(c.r, h.r), VividLight(c.g, h.g), VividLight(c.b, h.b));\n"
    "    return vec4(c / 255.0, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(Classicalnostalgic);

// Classicalnostalgic: the renderer's descriptor, its hooks and the filter shell.
// The block of every frame, from the size of the frame's source picture: u_assistEffParam and
// u_imgSize carry the size (the shader declares neither), u_effectParam the two exponents of the
// brightness step for brightness -5 (1 / 1.076 and 1 / 1.012, inverted in single precision), the
// contrast factor and the saturation amount.
static void Classicalnostalgic_FillConstants(CXProgramTableRender*, const _tag_XEffect_Prop_Param* prop,
                                             _tag_XEffect_DefaultConstant* k) {
    const double A = 5.0;
    const double g1 = A * 0.76 / 50 + 1;          // 1.076
    const double g2 = A * (1.12 - 1.0) / 50 + 1;  // 1.012
    k->fAssistEffParam[0] = (float)prop->lWidth;
    k->fAssistEffParam[1] = (float)prop->lHeight;
    k->fAssistEffParam[2] = 0.0f;
    k->fAssistEffParam[3] = 0.0f;
    k->fImgSize[0] = (float)prop->lWidth;
    k->fImgSize[1] = (float)prop->lHeight;
    k->fEffectParam[0] = 1.0f / (float)g1;
    k->fEffectParam[1] = 1.0f / (float)g2;
    k->fEffectParam[2] = 0.0009f;
    k->fEffectParam[3] = -409.0f;
}

static const _tag_XProgramTableDesc s_sClassicalnostalgicDesc = {
    "CXClassicalnostalgicRender",
    &g_szClassicalnostalgicFilter_VSCode,
    &g_szClassicalnostalgicFilter_BaseFSCode,
    &g_szClassicalnostalgicFilter_FSCode,
    1,
    // No table: the texture object stays empty.
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_PASSED,
    Classicalnostalgic_FillConstants,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXClassicalnostalgicRender, s_sClassicalnostalgicDesc)
VYR_DEFINE_FILTER_SHELL(Classicalnostalgic);
