// TIce: desaturation, a tone curve and a cold overlay tint. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// TIce's table: two rows (the tone curve of every channel, and the red stretch before it).
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// TIce's table rows.
XRESULT XTIce_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs0[5] = {0, 76, 129, 199, 255};
    static const unsigned char ys0[5] = {0, 74, 139, 221, 255};
    long res = XSundryUtil_MCreateCurveTable(xs0, ys0, 5, pRows);
    if (res != 0) return (XRESULT)res;
    // Two points: the curve builder's straight line, trunc(j x (255 / 241 in single precision)).
    static const unsigned char xs1[2] = {0, 241};
    static const unsigned char ys1[2] = {0, 255};
    return (XRESULT)XSundryUtil_MCreateCurveTable(xs1, ys1, 2, pRows + XTABLE_ROW_SIZE);
}

// TIce's shader texts.
const char* g_szTIceFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szTIceFilter_BaseFSCode = "";
const char* g_szTIceFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_SATURATION
    VYR_GLSL_ALPHA_PIXEL
    "vec4 ice(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec4 c = Saturation(colour, -0.49);\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 1.0)).r, 0.0, 1.0);\n"
    "    c.r = clamp(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r, 0.0, 1.0);\n"
    "    c.g = clamp(texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r, 0.0, 1.0);\n"
    "    c.b = clamp(texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r, 0.0, 1.0);\n"
    // The cold tint (94, 138, 238) overlaid at 61 percent.
    "    c.r = alphaPixel(94.0 / 255.0, c.r, 0.61);\n"
    "    c.g = alphaPixel(138.0 / 255.0, c.g, 0.61);\n"
    "    c.b = alphaPixel(238.0 / 255.0, c.b, 0.61);\n"
    "    return vec4(c.rgb, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(ice);

// TIce: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sTIceDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXTIceRender", &g_szTIceFilter_VSCode, &g_szTIceFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XTICE_TABLE_ROWS, 0, XTIce_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXTIceRender, s_sTIceDesc)
VYR_DEFINE_FILTER_SHELL(TIce);
