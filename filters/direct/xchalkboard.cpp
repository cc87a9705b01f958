// ChalkBoard: a black-and-white picture through a tone curve; alpha 1. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// ChalkBoard's table: one row, the tone curve the grey picture goes through.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xcurverows.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// ChalkBoard's table row.
XRESULT XChalkBoard_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs[5] = {0, 68, 124, 175, 255};
    static const unsigned char ys[5] = {0, 48, 118, 199, 255};
    // The shared curve builder: single-precision second derivatives with natural ends, each
    // segment evaluated and converted to a byte, held flat from the last point (entry 255 = 255).
    return XTable_BuildFixedCurve(xs, ys, 5, pRows);
}

// ChalkBoard's shader texts.
const char* g_szChalkBoardFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szChalkBoardFilter_BaseFSCode = "";
const char* g_szChalkBoardFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    // Grey from the largest, middle and smallest channel, weighted by which channels they are.
    "float ApplyBlackAndWhite(float red, float green, float blue)\n"
    "{\n"
    "    float mx;\n"
    "    float md;\n"
    "    float mn;\n"
    "    float wMax;\n"
    "    float wMid;\n"
    "    if (red > green) {\n"
    "        mx = red;\n"
    "        md = green;\n"
    "        wMax = 0.4;\n"
    "    } else {\n"
    "        mx = green;\n"
    "        md = red;\n"
    "        wMax = 0.4;\n"
    "    }\n"
    "    if (mx > blue) {\n"
    "        if (md > blue) {\n"
    "            mn = blue;\n"
    "            wMid = 0.6;\n"
    "        } else {\n"
    "            wMid = 0.8;\n"
    "            mn = md;\n"
    "            md = blue;\n"
    "        }\n"
    "    } else {\n"
    "        if (red == mx)\n"
    "            wMid = 0.8;\n"
    "        else\n"
    "            wMid = 0.6;\n"
    "        mn = md;\n"
    "        md = mx;\n"
    "        mx = blue;\n"
    "        wMax = 0.2;\n"
    "    }\n"
    "    return clamp((mx - md) * wMax + (md - mn) * wMid + mn, 0.0, 1.0);\n"
    "}\n"
    "vec4 chalkboard(vec4 colour, vec2 coord)\n"
    "{\n"
    "    float grey = ApplyBlackAndWhite(colour.r, colour.g, colour.b);\n"
    "    float r = clamp(texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r, 0.0, 1.0);\n"
    "    float g = clamp(texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r, 0.0, 1.0);\n"
    "    float b = clamp(texture2D(sampler2DEffectTable, vec2(grey, 0.0)).r, 0.0, 1.0);\n"
    "    return vec4(r, g, b, 1.0);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(chalkboard);

// ChalkBoard: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sChalkBoardDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXChalkBoardRender", &g_szChalkBoardFilter_VSCode,
                                            &g_szChalkBoardFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XCHALKBOARD_TABLE_ROWS, 0, XChalkBoard_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXChalkBoardRender, s_sChalkBoardDesc)
VYR_DEFINE_FILTER_SHELL(ChalkBoard);
