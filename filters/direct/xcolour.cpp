// Colour: hard light, lighten, selective colour, saturation and an output level. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// Colour's table: one row mapping 0..255 linearly onto 0..233 (the output level).
#include "filters/direct/xdirectfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Colour's table row.
XRESULT XColour_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    // An output level with gamma 1: trunc(pow(i / 255, 1.0) * 233 + 0), the top entry 233.
    for (int i = 0; i < 255; i++) pRows[i] = (uint8_t)(long)(pow(i / 255.0, 1.0) * 233.0 + 0.0);
    pRows[255] = 233;
    return XERR_NONE;
}

// Colour's shader texts.
const char* g_szColourFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szColourFilter_BaseFSCode = "";
const char* g_szColourFilter_FSCode =
    VYR_FS_DIRECT_DECLS_VTABLE1
    // Hard light on the 0..255 scale: the multiply form per channel, the red channel screened.
    "vec3 HardLight(vec3 rgb, vec3 mask, float opacity)\n"
    "{\n"
    "    vec3 f = clamp(mask * rgb / 128.0, 0.0, 255.0);\n"
    "    f.r = clamp(255.0 - (255.0 - mask.r) * (255.0 - rgb.r) / 128.0, 0.0, 255.0);\n"
    "    return clamp(f * opacity + rgb * (1.0 - opacity), 0.0, 255.0);\n"
    "}\n"
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.76)
            VYR_CS_ADD(g, W1, 0.09)
            VYR_CS_ADD(b, W1, 0.19)
        VYR_CS_END
    "    return c + delta;\n"
    "}\n"
    VYR_GLSL_SATURATION_255
    "vec4 Colour(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = clamp(floor(colour.rgb * 255.0), 0.0, 255.0);\n"
    "    c = HardLight(c, vec3(242.0, 114.0, 0.0), 0.05);\n"
    "    c = clamp(max(c, vec3(16.0, 0.0, 173.0)) * 0.4 + c * 0.6, 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    c = Saturation(c, 0.27);\n"
    "    c = clamp(c * 0.0039215686, 0.0, 1.0);\n"
    "    float r = texture2D(vTable1, vec2(c.r, 0.0)).r;\n"
    "    float g = texture2D(vTable1, vec2(c.g, 0.0)).r;\n"
    "    float b = texture2D(vTable1, vec2(c.b, 0.0)).r;\n"
    "    return vec4(r, g, b, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(Colour);

// Colour: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sColourDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXColourRender", &g_szColourFilter_VSCode, &g_szColourFilter_FSCode);
    XTempFboDesc_AddTable(&d, "vTable1", 1, XCOLOUR_TABLE_ROWS, 0, XColour_BuildTableRows, "table3");
    d.bCreateCostTime = 1;
    d.bTableFinishedTrace = 1;
    d.bTableNoMemoryTrace = 1;
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXColourRender, s_sColourDesc)
VYR_DEFINE_FILTER_SHELL(Colour);
