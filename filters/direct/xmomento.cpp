// Momento: colour balance, levels through a soft light, a warm multiply and a tone curve. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// Momento's table: five rows (red, green and blue power curves, the levels row of the soft
// light, and the closing tone curve).
#include "filters/direct/xdirectfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Momento's five table rows.
XRESULT XMomento_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    uint8_t* row3 = pRows + 3 * XTABLE_ROW_SIZE;
    uint8_t* row4 = pRows + 4 * XTABLE_ROW_SIZE;
    // Rows 0 to 2: one power curve per channel, in double.
    for (int i = 0; i < 256; i++) {
        const double x = i / 255.0;
        row0[i] = XTable_ToByte(pow(x, 0.985) * 255.0);
        row1[i] = XTable_ToByte(pow(x, 1.0471204188481675) * 255.0);
        row2[i] = XTable_ToByte(pow(x, 0.955) * 255.0);
    }
    // Row 3: the levels the soft-light step reads.
    XSundryUtil_MCreateLevelTable(0, 178, 22, 144, row3, 0.43668124079704285);
    // Row 4: the natural cubic spline through (0, 0), (110, 155), (213, 240), flat at 240 from 213.
    static const unsigned char xs[3] = {0, 110, 213};
    static const unsigned char ys[3] = {0, 155, 240};
    return (XRESULT)XSundryUtil_MCreateCurveTable(xs, ys, 3, row4);
}

// Momento's shader texts.
const char* g_szMomentoFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szMomentoFilter_BaseFSCode = "";
const char* g_szMomentoFilter_FSCode =
    VYR_FS_DIRECT_DECLS_VTABLE1
    "vec4 momento(vec4 colour, vec2 coord)\n"
    "{\n"
    // Colour balance: one power row per channel.
    "    vec3 c;\n"
    "    c.r = texture2D(vTable1, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(vTable1, vec2(colour.g, 0.25)).r;\n"
    "    c.b = texture2D(vTable1, vec2(colour.b, 0.5)).r;\n"
    // Soft light with the levels of each channel as the mask.
    "    vec3 f = vec3(texture2D(vTable1, vec2(c.r, 0.75)).r, texture2D(vTable1, vec2(c.g, 0.75)).r,\n"
    "                  texture2D(vTable1, vec2(c.b, 0.75)).r);\n"
    "    c = clamp((2.0 * f - 1.0) * (sqrt(c) - c) + c, 0.0, 1.0);\n"
    // Multiply with (255, 133, 117) at 17 percent.
    "    c = clamp(c * vec3(1.0, 0.5215686274509804, 0.4588235294117647) * 0.17 + c * 0.83, 0.0, 1.0);\n"
    "    c = vec3(texture2D(vTable1, vec2(c.r, 1.0)).r, texture2D(vTable1, vec2(c.g, 1.0)).r,\n"
    "             texture2D(vTable1, vec2(c.b, 1.0)).r);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(momento);

// Momento: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sMomentoDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXMomentoRender", &g_szMomentoFilter_VSCode, &g_szMomentoFilter_FSCode);
    XTempFboDesc_AddTable(&d, "vTable1", 1, XMOMENTO_TABLE_ROWS, 0, XMomento_BuildTableRows, "table1");
    d.bCreateCostTime = 1;
    d.bTableFinishedTrace = 1;
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER;
    d.lTableNoMemoryResult = -1;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXMomentoRender, s_sMomentoDesc)
VYR_DEFINE_FILTER_SHELL(Momento);
