// VintageC: levels, a warm layer, colour balance, a tone curve and selective colour. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// VintageC's table: five rows (an input level, the red, green and blue colour balance, and a
// tone curve).
#include "filters/direct/xdirectfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// VintageC's table rows.
namespace {

// pow(k / 255, e) x 255 converted to a byte, for k = 0..255.
void PowRow(int32_t* pOut, double e) {
    for (int k = 0; k < 256; k++) pOut[k] = XTable_ToByte(pow(k / 255.0, e) * 255.0);
}

}  // namespace

XRESULT XVintageC_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    uint8_t* row0 = pRows;
    uint8_t* row1 = pRows + 1 * XTABLE_ROW_SIZE;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    uint8_t* row3 = pRows + 3 * XTABLE_ROW_SIZE;
    uint8_t* row4 = pRows + 4 * XTABLE_ROW_SIZE;

    XSundryUtil_MCreateLevelTable(11, 240, 0, 255, row0, 0.9090908765792847);

    // The colour balance: white end, then black end, then middle, per channel (integer
    // divisions are floors of non-negative values).
    int32_t* w = (int32_t*)pWork;
    int32_t* pRedWhite = w;           // the white end moved by 5: 255 k / 250
    int32_t* pGreenWhite = w + 256;   // moved by 4: 255 k / 251
    int32_t* pBlack = w + 512;        // the black end moved by 4 (red and blue)
    int32_t* pRedMid = w + 768;
    int32_t* pGreenMid = w + 1024;
    int32_t* pBlueMid = w + 1280;
    for (int k = 0; k < 256; k++) {
        const int32_t rw = (255 * k) / 250, gw = (255 * k) / 251;
        pRedWhite[k] = rw > 255 ? 255 : rw;
        pGreenWhite[k] = gw > 255 ? 255 : gw;
        pBlack[k] = k < 4 ? 0 : (255 * (k - 4)) / 251;
    }
    PowRow(pRedMid, 0.937);
    PowRow(pGreenMid, 1.0672358591248665);
    PowRow(pBlueMid, 0.9910000000000001);
    for (int i = 0; i < 256; i++) {
        row1[i] = (uint8_t)pRedMid[pBlack[pRedWhite[i]]];
        row2[i] = (uint8_t)pGreenMid[pGreenWhite[i]];
        row3[i] = (uint8_t)pBlueMid[pBlack[i]];
    }

    static const unsigned char xs[4] = {0, 69, 203, 255};
    static const unsigned char ys[4] = {0, 49, 217, 255};
    return (XRESULT)XSundryUtil_MCreateCurveTable(xs, ys, 4, row4);
}

// VintageC's shader texts.
const char* g_szVintageCFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szVintageCFilter_BaseFSCode = "";
// The selective colour's group percentages are vectors (red, green, blue); a fraction k is the
// percentage times -0.01. Its whites lift of red and blue is taken off the delta.
const char* g_szVintageCFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN_255
    "    const vec3 yellows = vec3(10.0, 4.0, -8.0);\n"
    "    const vec3 blues = vec3(7.0, 62.0, -12.0);\n"
    "    const vec3 whites = vec3(15.0, -12.0, 32.0);\n"
    "    const vec3 neutrals = vec3(-6.0, -10.0, -15.0);\n"
    "    const vec3 blacks = vec3(7.0, 43.0, 45.0);\n"
        VYR_CS_GROUP(isYellows)
            VYR_CS_REDUCE(r, W2, yellows.x)
            VYR_CS_REDUCE(g, W2, yellows.y)
            VYR_CS_ADD(b, W2, yellows.z * -0.01)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_REDUCE(r, W1, blues.x)
            VYR_CS_REDUCE(g, W1, blues.y)
            VYR_CS_ADD(b, W1, blues.z * -0.01)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_LIFT_SUBTRACT(r, whites.x)
            VYR_CS_WHITES_ADD(g, whites.y * -0.01)
            VYR_CS_WHITES_LIFT_SUBTRACT(b, whites.z)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, neutrals.x * -0.01)
            VYR_CS_ADD(g, W3, neutrals.y * -0.01)
            VYR_CS_ADD(b, W3, neutrals.z * -0.01)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, blacks.x)
            VYR_CS_BLACKS_SCALE(g, blacks.y)
            VYR_CS_BLACKS_SCALE(b, blacks.z)
        VYR_CS_END
    "    return c + delta;\n"
    "}\n"
    "float row(float x, float y)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(x, y)).r;\n"
    "}\n"
    "vec4 vintagec(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(row(colour.r, 0.0), row(colour.g, 0.0), row(colour.b, 0.0));\n"
    // The warm layer (243, 211, 165) at 25 percent.
    "    c = clamp(c * 0.75 + vec3(243.0, 211.0, 165.0) * 0.0039215686 * 0.25, 0.0, 1.0);\n"
    "    c = vec3(row(c.r, 0.25), row(c.g, 0.5), row(c.b, 0.75));\n"
    "    c = vec3(row(c.r, 1.0), row(c.g, 1.0), row(c.b, 1.0));\n"
    "    c = clamp(floor(c * 255.0), 0.0, 255.0);\n"
    "    c = ColorSelect(c);\n"
    "    return vec4(clamp(c * 0.0039215686, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(vintagec);

// VintageC: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sVintageCDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXVintageCRender", &g_szVintageCFilter_VSCode, &g_szVintageCFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XVINTAGEC_TABLE_ROWS, XVINTAGEC_WORK_BYTES,
                          XVintageC_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    d.lTableNoMemoryResult = -1;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXVintageCRender, s_sVintageCDesc)
VYR_DEFINE_FILTER_SHELL(VintageC);
