// RedGelb: a vertical red-to-yellow overlay gradient and a tone curve. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// RedGelb's table: one row, the tone curve after the red-to-yellow overlay.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// RedGelb's table row.
long XRedGelb_MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs, int lCount,
                                unsigned char* pTable) {
    if (lCount < 2) return XERR_NO_MEMORY;
    return XSundryUtil_MCreateCurveTable(pXs, pYs, lCount, pTable);
}

XRESULT XRedGelb_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs[4] = {0, 73, 197, 255};
    static const unsigned char ys[4] = {0, 66, 198, 255};
    // A curve that could not be made (no memory) fails the table rather than leave it black.
    return (XRESULT)XRedGelb_MCreateCurveTable(xs, ys, 4, pRows);
}

// RedGelb's shader texts.
const char* g_szRedGelbFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szRedGelbFilter_BaseFSCode = "";
const char* g_szRedGelbFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    // Overlay of the mask m over the channel c at 40 percent.
    "float redgelbOverlay(float c, float m)\n"
    "{\n"
    "    if (c <= 0.5)\n"
    "        return 2.0 * c * m * 0.4 + c * 0.6;\n"
    "    return (1.0 - 2.0 * (1.0 - c) * (1.0 - m)) * 0.4 + c * 0.6;\n"
    "}\n"
    "vec4 redgelb(vec4 colour, vec2 coord)\n"
    "{\n"
    // The mask runs from (255, 230, 0) at the bottom to (200, 58, 0) at the top.
    "    float v = vFragTexcoord0.y;\n"
    "    vec3 m = vec3(clamp(((1.0 - v) * 55.0 + 200.0) * 0.0039215686, 0.0, 1.0),\n"
    "                  clamp(((1.0 - v) * 172.0 + 58.0) * 0.0039215686, 0.0, 1.0), 0.0);\n"
    "    vec3 c = vec3(redgelbOverlay(colour.r, m.r), redgelbOverlay(colour.g, m.g), redgelbOverlay(colour.b, m.b));\n"
    "    return vec4(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(redgelb);

// RedGelb: the renderer's descriptor, its curve function and the filter shell.
static constexpr _tag_XTempFboDesc s_sRedGelbDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXRedGelbRender", &g_szRedGelbFilter_VSCode, &g_szRedGelbFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XREDGELB_TABLE_ROWS, 0, XRedGelb_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXRedGelbRender, s_sRedGelbDesc)

long CXRedGelbRender::MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs, int lCount,
                                        unsigned char* pTable) {
    return XRedGelb_MCreateCurveTable(pXs, pYs, lCount, pTable);
}

VYR_DEFINE_FILTER_SHELL(RedGelb);
