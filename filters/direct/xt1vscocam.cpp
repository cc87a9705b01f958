// T1VSCocam: curves, levels and colour balance with an overlay tint, mixed half with the picture. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// T1VSCocam's table: eleven rows (four tone curves, three double levels rows, one output level
// and three colour-balance rows).
#include "filters/direct/xdirectfilters.h"

#include <math.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xplatform.h"

// T1VSCocam's eleven table rows.
namespace {

// The first step of a levels row: below inBlack outBlack, from inWhite up outWhite, else the
// low byte of trunc(fma(pow((v - inBlack) / (inWhite - inBlack), gamma), outWhite - outBlack,
// outBlack)) in double.
uint8_t LevelStep(int v, int inBlack, int inWhite, int outBlack, int outWhite, double dGamma) {
    if (v < inBlack) return (uint8_t)outBlack;
    if (v >= inWhite) return (uint8_t)outWhite;
    const double x = (double)(v - inBlack) / (double)(inWhite - inBlack);
    return (uint8_t)(long)fma(pow(x, dGamma), (double)(outWhite - outBlack), (double)outBlack);
}

// pow(k / 255, e) x 255 converted to a byte, for k = 0..255.
void PowRow(int32_t* pOut, double e) {
    for (int k = 0; k < 256; k++) pOut[k] = XTable_ToByte(pow(k / 255.0, e) * 255.0);
}

}  // namespace

uint8_t XT1VSCocam_Levels(uint8_t value, uint8_t inBlack, uint8_t inWhite, uint8_t outBlack, uint8_t outWhite,
                          double dGamma) {
    const int u = LevelStep(value, inBlack, inWhite, outBlack, outWhite, dGamma);
    if (u < 14) return 45;
    if (u > 251) return 250;
    return (uint8_t)(long)fma(pow((u - 14) / 238.0, 1.5873015873015872), 205.0, 45.0);
}

uint8_t XT1VSCocam_LevelsTable2(uint8_t inBlack1, uint8_t inWhite1, uint8_t outBlack1, uint8_t outWhite1,
                                double dGamma1, uint8_t* pTable, uint8_t inBlack2, uint8_t inWhite2,
                                uint8_t outBlack2, uint8_t outWhite2, double dGamma2) {
    uint8_t last = 0;
    for (int i = 0; i < 256; i++) {
        const int u = LevelStep(i, inBlack1, inWhite1, outBlack1, outWhite1, dGamma1);
        double w;
        if (u <= 24)
            w = 28.060000000000002;
        else if (u >= 246)
            w = 105.80000000000001;
        else
            w = (double)(uint8_t)(long)fma(pow((u - 25) / 221.0, 1.3157894736842106), 169.0, 61.0) * 0.46;
        const uint8_t v = XTable_ToByte(fma((double)i, 0.54, w));
        last = XT1VSCocam_Levels(v, inBlack2, inWhite2, outBlack2, outWhite2, dGamma2);
        pTable[i] = last;
    }
    return last;
}

XRESULT XT1VSCocam_ColorBalanceRows(uint8_t* pRed, uint8_t* pGreen, uint8_t* pBlue, int32_t* pWork) {
    if (pRed == nullptr || pGreen == nullptr || pBlue == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    int32_t* pRedMid = pWork;              // pow(k / 255, 0.995)
    int32_t* pGreenMid = pWork + 256;      // pow(k / 255, 1.05)
    int32_t* pBlueMid = pWork + 512;       // pow(k / 255, 1.04)
    int32_t* pRedBlack = pWork + 768;      // black end moved by 1
    int32_t* pBlueBlack = pWork + 1024;    // black end moved by 3
    PowRow(pRedMid, 0.995);
    PowRow(pGreenMid, 1.05);
    PowRow(pBlueMid, 1.04);
    pRedBlack[0] = 0;
    for (int k = 1; k < 256; k++) pRedBlack[k] = XTable_ToByte(pow((k - 1) / 254.0, 1.005) * 255.0);
    for (int k = 0; k < 256; k++)
        pBlueBlack[k] = k < 3 ? 0 : XTable_ToByte(pow((k - 3) / 252.0, 1.015) * 255.0);
    for (int i = 0; i < 256; i++) {
        pRed[i] = (uint8_t)pRedMid[pRedBlack[i]];
        pGreen[i] = (uint8_t)pGreenMid[i];
        pBlue[i] = (uint8_t)pBlueMid[pBlueBlack[i]];
    }
    return XERR_NONE;
}

XRESULT XT1VSCocam_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    uint8_t* row[XT1VSCOCAM_TABLE_ROWS];
    for (int k = 0; k < XT1VSCOCAM_TABLE_ROWS; k++) row[k] = pRows + k * XTABLE_ROW_SIZE;

    // Rows 0 to 3: natural cubic splines (row 3 starts at 14, entries 0 to 13 are 0).
    struct Curve {
        int count;
        unsigned char xs[4], ys[4];
    };
    static const Curve curves[4] = {{4, {0, 60, 144, 255}, {0, 65, 174, 255}},
                                    {4, {0, 72, 173, 255}, {0, 52, 178, 255}},
                                    {4, {0, 61, 149, 255}, {25, 55, 164, 255}},
                                    {3, {14, 126, 255, 0}, {0, 130, 255, 0}}};
    for (int k = 0; k < 4; k++) {
        const long res = XSundryUtil_MCreateCurveTable(curves[k].xs, curves[k].ys, curves[k].count, row[k]);
        if (res != 0) return (XRESULT)res;
    }
    // Rows 4 to 6: two levels steps with the fixed mix between them.
    XT1VSCocam_LevelsTable2(0, 248, 0, 255, 0.9433962264150942, row[4], 0, 255, 0, 255, 1.0526315789473684);
    XT1VSCocam_LevelsTable2(0, 255, 25, 255, 1.0, row[5], 16, 252, 5, 255, 1.0);
    XT1VSCocam_LevelsTable2(0, 248, 10, 255, 1.0526315789473684, row[6], 0, 251, 0, 255, 0.9523809523809523);
    // Row 7: an output level.
    XSundryUtil_MCreateLevelTable(0, 255, 0, 239, row[7], 0.8);
    // Rows 8 to 10: the colour balance of red, green and blue.
    return XT1VSCocam_ColorBalanceRows(row[8], row[9], row[10], (int32_t*)pWork);
}

// T1VSCocam's shader texts.
const char* g_szT1VSCocamFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szT1VSCocamFilter_BaseFSCode = "";
// Row k of the eleven-row table is read at y = k / 10.
const char* g_szT1VSCocamFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_SATURATION_VEC3
    "float overlayPixel4(float front, float back, float opacity)\n"
    "{\n"
    "    float c;\n"
    "    if (back < 0.5)\n"
    "        c = 2.0 * front * back;\n"
    "    else\n"
    "        c = 1.0 - 2.0 * (1.0 - front) * (1.0 - back);\n"
    "    return clamp(opacity * c + (1.0 - opacity) * back, 0.0, 1.0);\n"
    "}\n"
    "float row(float x, float y)\n"
    "{\n"
    "    return texture2D(sampler2DEffectTable, vec2(x, y)).r;\n"
    "}\n"
    "vec4 func(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = vec3(row(colour.r, 0.1), row(colour.g, 0.2), row(colour.b, 0.3));\n"
    "    c = vec3(row(c.r, 0.0), row(c.g, 0.0), row(c.b, 0.0));\n"
    "    c = vec3(row(c.r, 0.4), row(c.g, 0.5), row(c.b, 0.6));\n"
    "    c = vec3(overlayPixel4(0.596078431372549, c.r, 0.2), overlayPixel4(0.517647058823529, c.g, 0.2),\n"
    "             overlayPixel4(0.341176470588235, c.b, 0.2));\n"
    "    c = Saturation(c, -0.25);\n"
    "    c = vec3(row(c.r, 0.8), row(c.g, 0.9), row(c.b, 1.0));\n"
    "    c = Saturation(c, -0.02);\n"
    "    c = vec3(row(c.r, 0.7), row(c.g, 0.7), row(c.b, 0.7));\n"
    // Half the graded colour, half the picture.
    "    return vec4(clamp(c * 0.5 + colour.rgb * 0.5, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(func);

// T1VSCocam: the renderer's descriptor, its table functions and the filter shell.
static constexpr _tag_XTempFboDesc s_sT1VSCocamDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXT1VSCocamRender", &g_szT1VSCocamFilter_VSCode, &g_szT1VSCocamFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XT1VSCOCAM_TABLE_ROWS, XT1VSCOCAM_WORK_BYTES,
                          XT1VSCocam_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXT1VSCocamRender, s_sT1VSCocamDesc)

unsigned char CXT1VSCocamRender::MCreateLevels(unsigned char value, unsigned char inBlack, unsigned char inWhite,
                                               unsigned char outBlack, unsigned char outWhite, double dGamma) {
    return XT1VSCocam_Levels(value, inBlack, inWhite, outBlack, outWhite, dGamma);
}

unsigned char CXT1VSCocamRender::MCreateLevelsTable2(unsigned char inBlack1, unsigned char inWhite1,
                                                     unsigned char outBlack1, unsigned char outWhite1,
                                                     double dGamma1, unsigned char* pTable, unsigned char inBlack2,
                                                     unsigned char inWhite2, unsigned char outBlack2,
                                                     unsigned char outWhite2, double dGamma2) {
    if (pTable == nullptr) return 0;
    return XT1VSCocam_LevelsTable2(inBlack1, inWhite1, outBlack1, outWhite1, dGamma1, pTable, inBlack2, inWhite2,
                                   outBlack2, outWhite2, dGamma2);
}

long CXT1VSCocamRender::MCreateColorBalanceTable(unsigned char* pRed, unsigned char* pGreen, unsigned char* pBlue) {
    if (pRed == nullptr || pGreen == nullptr || pBlue == nullptr) return XERR_INVALID_PARAM;
    int32_t* pWork = (int32_t*)XMemAlloc(XT1VSCOCAM_WORK_BYTES);
    if (pWork == nullptr) return XERR_NO_MEMORY;
    XMemSet(pWork, 0, XT1VSCOCAM_WORK_BYTES);
    const XRESULT res = XT1VSCocam_ColorBalanceRows(pRed, pGreen, pBlue, pWork);
    XMemFree(pWork);
    return (long)res;
}

VYR_DEFINE_FILTER_SHELL(T1VSCocam);
