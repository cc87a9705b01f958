// The colour filters (filters/colour, one source file each): every output texel is a function
// of the source texel at the same place, through lookup-table rows, colour cubes, overlay
// images or the shader alone, drawn by the program-and-table template. Here are the
// declarations the library's registry, other filters, the tests and the tools need: each
// filter's table builders and their sizes, shader texts, renderer and filter shell.
#pragma once

#include <stdint.h>

#include "filters/common/xcolourcube.h"
#include "filters/common/xcurverows.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/common/xtablerecipe.h"
#include "gltoolkit/xglutility.h"
#include "platform/xtypes.h"

// BlackWhite: the luma through a quartic tone curve; alpha 1.
#define XBLACKWHITE_TABLE_ROWS 1
XRESULT XBlackWhite_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szBlackWhiteFilter_VSCode;
extern const char* g_szBlackWhiteFilter_BaseFSCode;
extern const char* g_szBlackWhiteFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhiteRender);
VYR_DECLARE_FILTER_SHELL(BlackWhite, CXBlackWhiteRender);

// BlackWhite2: grain, a lifted grey through contrast and level rows, a sepia tint and a grey fill.
#define XBLACKWHITE2_TABLE_ROWS 2
XRESULT XBlackWhite2_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szBlackWhite2Filter_VSCode;
extern const char* g_szBlackWhite2Filter_BaseFSCode;
extern const char* g_szBlackWhite2Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhite2Render);
VYR_DECLARE_FILTER_SHELL(BlackWhite2, CXBlackWhite2Render);

// BlackWhiteA: a six-weight black-and-white mix through a spline and a gamma row, half mixed
// with the source colour.
#define XBLACKWHITEA_TABLE_ROWS 5
XRESULT XBlackWhiteA_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szBlackWhiteAFilter_VSCode;
extern const char* g_szBlackWhiteAFilter_BaseFSCode;
extern const char* g_szBlackWhiteAFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhiteARender);
VYR_DECLARE_FILTER_SHELL(BlackWhiteA, CXBlackWhiteARender);

// BlackWhiteB: a six-weight black-and-white mix in the shader alone (no table).
extern const char* g_szBlackWhiteBFilter_VSCode;
extern const char* g_szBlackWhiteBFilter_BaseFSCode;
extern const char* g_szBlackWhiteBFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhiteBRender);
VYR_DECLARE_FILTER_SHELL(BlackWhiteB, CXBlackWhiteBRender);

// BlackWhiteVantu: a six-weight black-and-white mix through a tone curve and a level row.
#define XBLACKWHITEVANTU_TABLE_ROWS 3
// Work: the curve row, then the level row.
#define XBLACKWHITEVANTU_WORK_BYTES 512
XRESULT XBlackWhiteVantu_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szBlackWhiteVantuFilter_VSCode;
extern const char* g_szBlackWhiteVantuFilter_BaseFSCode;
extern const char* g_szBlackWhiteVantuFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXBlackWhiteVantuRender);
VYR_DECLARE_FILTER_SHELL(BlackWhiteVantu, CXBlackWhiteVantuRender);

// ChromeYellow: a warm chrome look: three tone curves, selective colour towards yellow and three
// gamma levels, through a six-row table.
#define XCHROMEYELLOW_TABLE_ROWS 6
#define XCHROMEYELLOW_WORK_BYTES (XCHROMEYELLOW_TABLE_ROWS * XTABLE_ROW_SIZE)
XRESULT XChromeYellow_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szChromeYellowFilter_VSCode;
extern const char* g_szChromeYellowFilter_BaseFSCode;
extern const char* g_szChromeYellowFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXChromeYellowRender);
VYR_DECLARE_FILTER_SHELL(ChromeYellow, CXChromeYellowRender);

// Classicalnostalgic: a faded, warm grade computed in the shader alone from a per-frame constant
// block (brightness exponents, contrast and saturation); alpha 1.
extern const char* g_szClassicalnostalgicFilter_VSCode;
extern const char* g_szClassicalnostalgicFilter_BaseFSCode;
extern const char* g_szClassicalnostalgicFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXClassicalnostalgicRender);
VYR_DECLARE_FILTER_SHELL(Classicalnostalgic, CXClassicalnostalgicRender);

// ColdLomo: two overlay pictures over the frame through a 2-D overlay lookup, cooled by two tone
// curves of the same lookup image (resource files "warmlomo_1200x800.data" and
// "coldlomo_256x258.data"); alpha 1.
extern const char* g_szColdLomoFilter_VSCode;
extern const char* g_szColdLomoFilter_BaseFSCode;
extern const char* g_szColdLomoFilter_FSCode;

VYR_DECLARE_RESDIR_TABLE_RENDER(CXColdLomoRender);
VYR_DECLARE_FILTER_SHELL(ColdLomo, CXColdLomoRender);

// Coolchildren: cool input curves, selective colour, lighten-and-contrast rows and a level row,
// through a seven-row table; always at full strength, alpha 1.
#define XCOOLCHILDREN_TABLE_ROWS 7
#define XCOOLCHILDREN_WORK_BYTES 10240
XRESULT XCoolchildren_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// The work tables the rows are composed from (each 256 bytes, at these offsets of the work
// buffer); tests read them.
#define XCOOLCHILDREN_WORK_CURVE 0        // v: input spline through (0,0), (64,107), (255,255)
#define XCOOLCHILDREN_WORK_T1 256         // x - x*x/256
#define XCOOLCHILDREN_WORK_T2 512         // sqrt(255 x) - x
#define XCOOLCHILDREN_WORK_BC 768         // brightness -18, contrast 20
#define XCOOLCHILDREN_WORK_LEVEL 1024     // level row W

extern const char* g_szCoolchildrenFilter_VSCode;
extern const char* g_szCoolchildrenFilter_BaseFSCode;
extern const char* g_szCoolchildrenFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXCoolchildrenRender);
VYR_DECLARE_FILTER_SHELL(Coolchildren, CXCoolchildrenRender);

// Costal: airy seaside light through its colour cube.
extern const char* g_szCostalFilter_VSCode;
extern const char* g_szCostalFilter_BaseFSCode;
extern const char* g_szCostalFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXCostalRender);
VYR_DECLARE_FILTER_SHELL(Costal, CXCostalRender);

// Deepquite: black and white through one tone-curve row with raised contrast.
#define XDEEPQUITE_TABLE_ROWS 1
#define XDEEPQUITE_WORK_BYTES 768   // the clip table
XRESULT XDeepquite_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szDeepquiteFilter_VSCode;
extern const char* g_szDeepquiteFilter_BaseFSCode;
extern const char* g_szDeepquiteFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXDeepquiteRender);
VYR_DECLARE_FILTER_SHELL(Deepquite, CXDeepquiteRender);

// Filter1995: a faded film look: lifted shadows, selective colour with a third of the colour kept,
// a pulled-down ceiling and per-channel colour-balance rows; never below 30/255.
#define XFILTER1995_TABLE_ROWS 3
// Work: the three colour-balance rows (768 bytes), then the level row.
#define XFILTER1995_WORK_BYTES 1024
XRESULT XFilter1995_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szFilter1995Filter_VSCode;
extern const char* g_szFilter1995Filter_BaseFSCode;
extern const char* g_szFilter1995Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXFilter1995Render);
VYR_DECLARE_FILTER_SHELL(Filter1995, CXFilter1995Render);

// Fleeting: a blow-out picture and a 2-D lookup, then three map rows, from two images compiled
// into the library; alpha 1.
extern const char* g_szFleetingFilter_VSCode;
extern const char* g_szFleetingFilter_BaseFSCode;
extern const char* g_szFleetingFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXFleetingRender);
VYR_DECLARE_FILTER_SHELL(Fleeting, CXFleetingRender);

// FreshNew: a soft, fresh grade: a tone curve, vibrance taken down, a white-point stretch, per-channel
// curves, selective colour and a final lift, through a six-row table.
#define XFRESHNEW_TABLE_ROWS 6
XRESULT XFreshNew_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szFreshNewFilter_VSCode;
extern const char* g_szFreshNewFilter_BaseFSCode;
extern const char* g_szFreshNewFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXFreshNewRender);
VYR_DECLARE_FILTER_SHELL(FreshNew, CXFreshNewRender);

// GlamonurLife: levels, an exclusion and a hard-light tint, curves and selective colour, through a
// seven-row table; always at full strength.
#define XGLAMONURLIFE_TABLE_ROWS 7
XRESULT XGlamonurLife_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szGlamonurLifeFilter_VSCode;
extern const char* g_szGlamonurLifeFilter_BaseFSCode;
extern const char* g_szGlamonurLifeFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXGlamourLifeRender);
VYR_DECLARE_FILTER_SHELL(GlamonurLife, CXGlamourLifeRender);

// Golden: seven tone rows, saturation taken down, and an overlay picture with alpha blended over
// the frame (resource file "GoldenOnlylayer_480x480.data"); the input's alpha.
#define XGOLDEN_TABLE_ROWS 7

// The control points of the seven rows (Pravo13Modified's rows 0 to 6 are the same curves).
inline constexpr XCurvePoints<5> kXGoldenCurves[XGOLDEN_TABLE_ROWS] = {
    {2, {10, 255}, {0, 255}},
    {2, {8, 255}, {0, 255}},
    {5, {4, 70, 134, 185, 255}, {0, 54, 125, 207, 255}},
    {3, {0, 94, 169}, {16, 115, 251}},  // ends at x = 169: entries 169..255 hold 251
    {2, {28, 241}, {0, 247}},
    {4, {0, 143, 213, 255}, {0, 96, 135, 149}},
    {4, {6, 112, 181, 255}, {64, 169, 193, 221}},
};

XRESULT XGolden_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// Golden's tone-curve builder: the natural cubic spline through lCount points, with the
// arguments, rows and results of XSundryUtil_MCreateCurveTable (-1 for bad points or no memory).
long XGolden_MCreateGoldenTable(unsigned char* pXs, unsigned char* pYs, int lCount, unsigned char* pTable);

extern const char* g_szGoldenFilter_VSCode;
extern const char* g_szGoldenFilter_BaseFSCode;
extern const char* g_szGoldenFilter_FSCode;

VYR_DECLARE_RESDIR_TABLE_RENDER(CXGoldenRender);
VYR_DECLARE_FILTER_SHELL(Golden, CXGoldenRender);

// GoldenTime: a warm golden grade; noise, brightness and contrast, two selective-colour steps
// and colour balance through a five-row table, then a weak multiply with orange.
#define XGOLDENTIME_TABLE_ROWS 5
#define XGOLDENTIME_WORK_BYTES 0
XRESULT XGoldenTime_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szGoldenTimeFilter_VSCode;
extern const char* g_szGoldenTimeFilter_BaseFSCode;
extern const char* g_szGoldenTimeFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXGoldenTimeRender);
VYR_DECLARE_FILTER_SHELL(GoldenTime, CXGoldenTimeRender);

// Gorgeous: a pink screen fading out towards the right, a level row, bright colours, a lift and
// colour balance through a five-row table.
#define XGORGEOUS_TABLE_ROWS 5
#define XGORGEOUS_WORK_BYTES 0
XRESULT XGorgeous_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szGorgeousFilter_VSCode;
extern const char* g_szGorgeousFilter_BaseFSCode;
extern const char* g_szGorgeousFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXGorgeousRender);
VYR_DECLARE_FILTER_SHELL(Gorgeous, CXGorgeousRender);

// HoneyPomelo: bright warm pastel through its colour cube (read through the second table sampler).
extern const char* g_szHoneyPomeloFilter_VSCode;
extern const char* g_szHoneyPomeloFilter_BaseFSCode;
extern const char* g_szHoneyPomeloFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXHoneyPomeloRender);
VYR_DECLARE_FILTER_SHELL(HoneyPomelo, CXHoneyPomeloRender);

// InstasizeTokyo: contrasty city-night colours through its colour cube.
extern const char* g_szInstasizeTokyoFilter_VSCode;
extern const char* g_szInstasizeTokyoFilter_BaseFSCode;
extern const char* g_szInstasizeTokyoFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXInstasizeTokyoRender);
VYR_DECLARE_FILTER_SHELL(InstasizeTokyo, CXInstasizeTokyoRender);

// JapanBackLight: a tone curve (resource file "backlight_256.data") and an overlay picture
// screened over the frame ("backlight_1024.data"), turned by the orientation the output
// description's lAuxParam0 holds and fitted to the picture's aspect; alpha 1.
//
// The orientation and the render size are read when the GL resources are created (SetProp); a
// later change of either takes effect at the next creation. A render size still 0 x 0 at that
// moment (the output rectangle is often set only after the first effect was created) is taken,
// with the orientation, at the first frame that has one.
void XJapanBackLight_FillConstants(long lWidth, long lHeight, long lOrientation, _tag_XEffect_DefaultConstant* pK);

extern const char* g_szJapanBackLightFilter_VSCode;
extern const char* g_szJapanBackLightFilter_BaseFSCode;
extern const char* g_szJapanBackLightFilter_FSCode;

class XEXPORT CXJapanBackLightRender : public CXResDirTableRender {
public:
    CXJapanBackLightRender();
    ~CXJapanBackLightRender() override;

    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    // Width, height and orientation into the constant block.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    // A copy of the constant block: 0, or 2 for a null pointer.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pConstants);
    using CXProgramTableRender::GetProp;

private:
    // The render size and the orientation of now into the block.
    void TakeProp();
    long m_bPropPending;  // created while the render size was still 0 x 0
};

VYR_DECLARE_FILTER_SHELL(JapanBackLight, CXJapanBackLightRender);

// JovT02: composed curves, selective colour, a hue shift of reds and yellows, less vibrance and a
// final curve.
#define XJOVT02_TABLE_ROWS 3
// Work: the curves P and Q, 256 bytes each.
#define XJOVT02_WORK_BYTES 512
XRESULT XJovT02_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szJovT02Filter_VSCode;
extern const char* g_szJovT02Filter_BaseFSCode;
extern const char* g_szJovT02Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXJovT02Render);
VYR_DECLARE_FILTER_SHELL(JovT02, CXJovT02Render);

// Lomo: a blue-yellow shift, halved saturation and a strong linear contrast through a three-row
// table.
#define XLOMO_TABLE_ROWS 3
#define XLOMO_WORK_BYTES 0
XRESULT XLomo_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
// One row of it (256 bytes); Lomo3 takes the same rows in its mode 1.
void XLomo_BuildContrastRow(uint8_t* pRow);

extern const char* g_szLomoFilter_VSCode;
extern const char* g_szLomoFilter_BaseFSCode;
extern const char* g_szLomoFilter_FSCode;

// Lomo's colour step, shared with Lomo3's mode 1: vec3 LomoShiftHalfSaturation(vec3 colour).
// A shift (red down, green and blue up), then the saturation halved in HSL terms. Channel
// positions are numbered b = 0, g = 1, r = 2; a tie takes the first of b, g, r for both the
// largest and the smallest channel.
#define VYR_GLSL_LOMO_SHIFT_HALF_SATURATION                                                     \
    "float LomoPick(float pos, float pMid, float pMin, float pMax, float md, float m, float M)\n" \
    "{\n"                                                                                       \
    "    if (pos == pMid) return md;\n"                                                         \
    "    if (pos == pMin) return m;\n"                                                          \
    "    if (pos == pMax) return M;\n"                                                          \
    "    return 0.0;\n"                                                                         \
    "}\n"                                                                                       \
    "vec3 LomoShiftHalfSaturation(vec3 colour)\n"                                               \
    "{\n"                                                                                       \
    "    vec3 c = vec3(clamp(colour.r - 0.3125, 0.0, 1.0), clamp(colour.g + 0.039, 0.0, 1.0),\n" \
    "                  clamp(colour.b + 0.3125, 0.0, 1.0));\n"                                  \
    "    float mx = c.b;\n"                                                                     \
    "    float pMax = 0.0;\n"                                                                   \
    "    if (c.g > mx) { mx = c.g; pMax = 1.0; }\n"                                             \
    "    if (c.r > mx) { mx = c.r; pMax = 2.0; }\n"                                             \
    "    float mn = c.b;\n"                                                                     \
    "    float pMin = 0.0;\n"                                                                   \
    "    if (c.g < mn) { mn = c.g; pMin = 1.0; }\n"                                             \
    "    if (c.r < mn) { mn = c.r; pMin = 2.0; }\n"                                             \
    "    float gamma = mx + mn;\n"                                                              \
    "    float mid = c.r + c.g + c.b - gamma;\n"                                                \
    "    float I = gamma / 2.0;\n"                                                              \
    "    if (mx == mn) return vec3(I);\n"                                                       \
    "    float delta = mx - mn;\n"                                                              \
    "    float S;\n"                                                                            \
    "    float M;\n"                                                                            \
    "    float m;\n"                                                                            \
    "    float md;\n"                                                                           \
    "    if (I < 0.5) {\n"                                                                      \
    "        S = clamp(delta / gamma, 0.0, 1.0);\n"                                             \
    "        float s = S / 2.0;\n"                                                              \
    "        M = clamp(I * (1.0 + s), 0.0, 1.0);\n"                                             \
    "        m = clamp(I * (1.0 - s), 0.0, 1.0);\n"                                             \
    "        md = clamp(m + 2.0 * s * I * (mid - mn) / delta, 0.0, 1.0);\n"                     \
    "    } else {\n"                                                                            \
    "        S = clamp(delta / (2.0 - gamma), 0.0, 1.0);\n"                                     \
    "        float s = S / 2.0;\n"                                                              \
    "        M = clamp(I + s * (1.0 - I), 0.0, 1.0);\n"                                         \
    "        m = clamp(I - s * (1.0 - I), 0.0, 1.0);\n"                                         \
    "        md = clamp(m + 2.0 * (1.0 - I) * s * (mid - mn) / delta, 0.0, 1.0);\n"             \
    "    }\n"                                                                                   \
    "    float pMid = 3.0 - pMax - pMin;\n"                                                     \
    "    return vec3(LomoPick(2.0, pMid, pMin, pMax, md, m, M), LomoPick(1.0, pMid, pMin, pMax, md, m, M),\n" \
    "                LomoPick(0.0, pMid, pMin, pMax, md, m, M));\n"                             \
    "}\n"

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXLomoRender);
VYR_DECLARE_FILTER_SHELL(Lomo, CXLomoRender);

// Lomo3: a lomo grade with a dark corner. Three rows chosen by the style mode (mode 1 also runs
// Lomo's shift and half saturation), then an elliptic vignette from a per-frame constant block;
// always at full strength, the source alpha written as it is.
#define XLOMO3_TABLE_ROWS 3
XRESULT XLomo3_BuildTableRowsForMode(int64_t lMode, uint8_t* pRows);
// The rows of mode 0, the renderer's mode unless SetProp is handed another.
XRESULT XLomo3_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szLomo3Filter_VSCode;
extern const char* g_szLomo3Filter_BaseFSCode;
extern const char* g_szLomo3Filter_FSCode;

class XEXPORT CXLomo3Render : public CXProgramTableRender {
public:
    CXLomo3Render();
    ~CXLomo3Render() override;

    using CXProgramTableRender::GetProp;
    using CXProgramTableRender::SetProp;
    // The per-frame call of BeginRender: size = the frame's source picture (W, H), with the
    // stored mode, centre (W / 2, H / 2) and both radii (W + H) / 5 (integer division).
    XRESULT SetProp(_tag_XEffect_Prop_Param size) override;
    // Stores mode and size and fills the constant block: u_effectParam = (mode == 1 ? 0 : 1, 0,
    // 0, 0), u_assistEffParam2 = (cx / W, cy / H, (W / rx)^2, (H / ry)^2), u_imgSize = (W, H).
    // A zero size or radius gives the neutral values (centre 0.5, no dark corner). Answers 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, int mode, int cx, int cy, int rx, int ry);
    // A copy of the whole constant block; 2 when out is null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* out);

    // The style mode (0 from construction); the table follows it when the GL resources are next
    // created.
    int64_t GetStyleMode() const { return m_lStyleMode; }
    // ry / (W + H), rx / (W + H), cx / W, cy / H of the last SetProp (0.18, 0.18, 0.5, 0.5 before).
    const float* GetShape() const { return m_fShape; }

private:
    int64_t m_lStyleMode;
    float m_fShape[4];
};

VYR_DECLARE_FILTER_SHELL(Lomo3, CXLomo3Render);

// Lomography58: a screen lift, selective colour, colour-balance rows and a soft-light mask with
// alpha (resource file "Lomo58Mask.data"); the input's alpha.
#define XLOMOGRAPHY58_TABLE_ROWS 6
// The work tables: the curve P at 0, the colour balance B (red, green, blue) at 256.
#define XLOMOGRAPHY58_WORK_CURVE 0
#define XLOMOGRAPHY58_WORK_BALANCE 256
#define XLOMOGRAPHY58_WORK_BYTES 1024
XRESULT XLomography58_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szLomography58Filter_VSCode;
extern const char* g_szLomography58Filter_BaseFSCode;
extern const char* g_szLomography58Filter_FSCode;

VYR_DECLARE_RESDIR_TABLE_RENDER(CXLomography58Render);
VYR_DECLARE_FILTER_SHELL(Lomography58, CXLomography58Render);

// LomoMagicSoft: a soft lomo grade through three rows of a long fixed-point chain.
#define XLOMOMAGICSOFT_TABLE_ROWS 3
#define XLOMOMAGICSOFT_WORK_BYTES 0
XRESULT XLomoMagicSoft_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// The natural-spline step of the chain: the spline through (0, 0), (k, 128), (k + 1, 129),
// (255, 255) at x (0..255), clamped to 0..255; k is 115. Tests read it.
long XLomoMagicSoft_Spline(long x);
long XLomoMagicSoft_SplineKnot();

extern const char* g_szLomoMagicSoftFilter_VSCode;
extern const char* g_szLomoMagicSoftFilter_BaseFSCode;
extern const char* g_szLomoMagicSoftFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXLomoMagicSoftRender);
VYR_DECLARE_FILTER_SHELL(LomoMagicSoft, CXLomoMagicSoftRender);

// Mono: a tinted black and white; the grey value read in three rows; alpha 1 (the output alpha is
// the level).
#define XMONO_TABLE_ROWS 3
#define XMONO_WORK_BYTES 1536   // three curves and the three colour-balance rows
XRESULT XMono_BuildTableRows(uint8_t* pRows, uint8_t* pWork);
// The same with the tone curves (T0, T1, T2 in that order) made by pfnCurve, a builder with the
// arguments and results of XSundryUtil_MCreateCurveTable: a curve that fails answers 4 (the
// table would be wrong without it).
typedef long (*PFN_XMonoCurve)(const unsigned char* pXs, const unsigned char* pYs, int lCount, unsigned char* pTable);
XRESULT XMono_BuildTableRowsWith(PFN_XMonoCurve pfnCurve, uint8_t* pRows, uint8_t* pWork);

// The two stored 256-entry curves the rows start from.
extern const uint8_t g_XMono_StoredCurveA[256];
extern const uint8_t g_XMono_StoredCurveB[256];

extern const char* g_szMonoFilter_VSCode;
extern const char* g_szMonoFilter_BaseFSCode;
extern const char* g_szMonoFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXMonoRender);
VYR_DECLARE_FILTER_SHELL(Mono, CXMonoRender);

// N1Vs: a soft film look; six composed rows around a hue-range HSV step; alpha 1 (the output
// alpha is the level).
#define XN1VS_TABLE_ROWS 6
#define XN1VS_WORK_BYTES 3840   // seven curves, five levels, three colour-balance rows
XRESULT XN1Vs_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// A 33 percent blend of v with its doubled value: (67 v + 33 min(2 v, 255)) / 100.
static inline long XN1Vs_Blend(long v) { return (67 * v + 33 * (2 * v < 255 ? 2 * v : 255)) / 100; }

extern const char* g_szN1VsFilter_VSCode;
extern const char* g_szN1VsFilter_BaseFSCode;
extern const char* g_szN1VsFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXN1VsRender);
VYR_DECLARE_FILTER_SHELL(N1Vs, CXN1VsRender);

// N3vscocam: a faded film look through three long composed rows.
#define XN3VSCOCAM_TABLE_ROWS 3
#define XN3VSCOCAM_WORK_BYTES 3072   // seven curves, four levels, the brightness row
XRESULT XN3vscocam_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// A rounded 30 percent blend of v with its doubled value.
static inline long XN3vscocam_Blend(long v) {
    long d = (255 * v) >> 7;
    return (70 * v + 30 * (d < 255 ? d : 255) + 50) / 100;
}
// The output steps of the red, green and blue rows.
static inline long XN3vscocam_OutRed(long v) { return (89 * v + (v >= 16 ? 11 * (v - 16) : 0) + 50) / 100; }
static inline long XN3vscocam_OutGreen(long v) { return (89 * v + (v >= 137 ? 11 * (v - 137) : 0) + 50) / 100; }
static inline long XN3vscocam_OutBlue(long v) { return (89 * v + 50) / 100; }

// The four level rows L0..L3 both filters share, into four rows of 256 bytes.
void XN3vscocam_BuildLevels(uint8_t* pL0, uint8_t* pL1, uint8_t* pL2, uint8_t* pL3);

extern const char* g_szN3vscocamFilter_VSCode;
extern const char* g_szN3vscocamFilter_BaseFSCode;
extern const char* g_szN3vscocamFilter_FSCode;

class XEXPORT CXN3vscocamRender : public CXProgramTableRender {
public:
    CXN3vscocamRender();
    ~CXN3vscocamRender() override;
    // Release answers 0 whatever the release of the program and table answered.
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
};
VYR_DECLARE_FILTER_SHELL(N3vscocam, CXN3vscocamRender);

// N3VsInit: a film look; three composed rows, a hue-range HSV step with a hue turn, and a shared
// brightness row.
#define XN3VSINIT_TABLE_ROWS 5
#define XN3VSINIT_WORK_BYTES 3584   // eight curves, five levels, the brightness row
XRESULT XN3VsInit_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szN3VsInitFilter_VSCode;
extern const char* g_szN3VsInitFilter_BaseFSCode;
extern const char* g_szN3VsInitFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXN3VsInitRender);
VYR_DECLARE_FILTER_SHELL(N3VsInit, CXN3VsInitRender);

// Nature: brighter greens and softened blues; gamma rows, a brightness-and-contrast row, a small
// saturation lift and a selective step for blue-dominant colours.
#define XNATURE_TABLE_ROWS 4
#define XNATURE_WORK_BYTES 0
XRESULT XNature_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szNatureFilter_VSCode;
extern const char* g_szNatureFilter_BaseFSCode;
extern const char* g_szNatureFilter_FSCode;

class XEXPORT CXNatureRender : public CXProgramTableRender {
public:
    CXNatureRender();
    ~CXNatureRender() override;
    // Release answers 0 whatever the release of the program and table answered.
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
};
VYR_DECLARE_FILTER_SHELL(Nature, CXNatureRender);

// NewColorBoots: warmer reds, brightness and a red colour balance through a five-row table.
#define XNEWCOLORBOOTS_TABLE_ROWS 5
#define XNEWCOLORBOOTS_WORK_BYTES 0
XRESULT XNewColorBoots_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szNewColorBootsFilter_VSCode;
extern const char* g_szNewColorBootsFilter_BaseFSCode;
extern const char* g_szNewColorBootsFilter_FSCode;

class XEXPORT CXNewColorBootsRender : public CXProgramTableRender {
public:
    CXNewColorBootsRender();
    ~CXNewColorBootsRender() override;
    // Release answers 0 whatever the release of the program and table answered.
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
};
VYR_DECLARE_FILTER_SHELL(NewColorBoots, CXNewColorBootsRender);

// Newfashion: a lifted, desaturated look with selective colour and a highlight curve; always at
// full strength.
#define XNEWFASHION_TABLE_ROWS 1
#define XNEWFASHION_WORK_BYTES 0
XRESULT XNewfashion_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szNewfashionFilter_VSCode;
extern const char* g_szNewfashionFilter_BaseFSCode;
extern const char* g_szNewfashionFilter_FSCode;

class XEXPORT CXNewfashionRender : public CXProgramTableRender {
public:
    CXNewfashionRender();
    ~CXNewfashionRender() override;
    // Creation and release call the hook on every failing step; release then answers 0.
    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
};
VYR_DECLARE_FILTER_SHELL(Newfashion, CXNewfashionRender);

// NewWarmColor: a warm grade through four rows (a brightening curve for every channel, then a
// gamma row each for red, green and blue), always at full strength. NewWarmColorModified and
// NewWarmColorModified2 share the rows and differ around them.
//
// The three renderers trace their draw as "RenderLayer(): finished, lVtxCount=%ld, ..." and
// make their table texture themselves: no trace on success, their own error trace on failure
// (the texture is left as the upload left it).
#define XNEWWARMCOLOR_TABLE_ROWS 4
// Row 0: the brightness curve of brightness 37 without contrast, exponents 1 + 37 * 0.76 / 50
// and 1.0888; rows 1 to 3: trunc(pow(k / 255, e) * 255) with these exponents.
#define XNEWWARMCOLOR_ROW1_GAMMA 1.0569832402234636
#define XNEWWARMCOLOR_ROW2_GAMMA 0.895
#define XNEWWARMCOLOR_ROW3_GAMMA 1.1173184357541899
XRESULT XNewWarmColor_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// NewWarmColorModified2: row 0 = CBr(W1(W0(j))), row 1 = CBg(W2(W0(j))), row 2 = CBb(W3(W0(j)))
// with W0..W3 the NewWarmColor rows and CB the colour balance (0, 0, 0; 0, -30, -20; 0, 0, 0;
// mode 1); row 3 the brightness-contrast row bc(0, 50); row 4 stays zero.
#define XNEWWARMCOLORMODIFIED2_TABLE_ROWS 5
#define XNEWWARMCOLORMODIFIED2_WORK_BYTES ((XNEWWARMCOLOR_TABLE_ROWS + 3) * XTABLE_ROW_SIZE)
XRESULT XNewWarmColorModified2_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szNewWarmColorFilter_VSCode;
extern const char* g_szNewWarmColorFilter_BaseFSCode;
extern const char* g_szNewWarmColorFilter_FSCode;

// What the three NewWarmColor renderers share: their draw trace.
class XEXPORT CXNewWarmColorBaseRender : public CXProgramTableRender {
public:
    explicit CXNewWarmColorBaseRender(const _tag_XProgramTableDesc* pDesc) : CXProgramTableRender(pDesc) {}
    ~CXNewWarmColorBaseRender() override {}
    void TraceRenderFinished(const _tag_XIRender_LayerInfo* layer, long lCostMs) override;
};

// The table step of the three: lRows rows from pfnRows (with a zeroed work buffer of lWorkBytes)
// made into a grey texture with nearest sampling. Without memory for the table: the texture
// released and 4; without memory for the work buffer: -1, nothing touched. A failing recipe or
// upload answers its code after the error trace.
XRESULT XNewWarmColor_MakeTable(CXProgramTableRender* pRender, CXGLTexture* pTable, PFN_XBuildTableRows pfnRows,
                                long lRows, long lWorkBytes);

#define VYR_DECLARE_NEWWARMCOLOR_RENDER(RenderClass)                 \
    class XEXPORT RenderClass : public CXNewWarmColorBaseRender {    \
    public:                                                          \
        RenderClass();                                               \
        ~RenderClass() override;                                     \
    }

VYR_DECLARE_NEWWARMCOLOR_RENDER(CXNewWarmColorRender);
VYR_DECLARE_FILTER_SHELL(NewWarmColor, CXNewWarmColorRender);

// NewWarmColorModified: the NewWarmColor rows read at other heights, then the saturation taken
// down (linear form, -0.4); always at full strength.
extern const char* g_szNewWarmColorModifiedFilter_VSCode;
extern const char* g_szNewWarmColorModifiedFilter_BaseFSCode;
extern const char* g_szNewWarmColorModifiedFilter_FSCode;

VYR_DECLARE_NEWWARMCOLOR_RENDER(CXNewWarmColorModifiedRender);
VYR_DECLARE_FILTER_SHELL(NewWarmColorModified, CXNewWarmColorModifiedRender);

// NewWarmColorModified2: the NewWarmColor rows composed with a colour balance (green and blue
// middles lowered), a saturation lift of 0.2 and a contrast row; always at full strength.
extern const char* g_szNewWarmColorModified2Filter_VSCode;
extern const char* g_szNewWarmColorModified2Filter_BaseFSCode;
extern const char* g_szNewWarmColorModified2Filter_FSCode;

VYR_DECLARE_NEWWARMCOLOR_RENDER(CXNewWarmColorModified2Render);
VYR_DECLARE_FILTER_SHELL(NewWarmColorModified2, CXNewWarmColorModified2Render);

// Pravo03: warm faded print through its colour cube.
extern const char* g_szPravo03Filter_VSCode;
extern const char* g_szPravo03Filter_BaseFSCode;
extern const char* g_szPravo03Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXPravo03Render);
VYR_DECLARE_FILTER_SHELL(Pravo03, CXPravo03Render);

// Pravo05Modified: moody green film through its colour cube (lowp arithmetic).
extern const char* g_szPravo05ModifiedFilter_VSCode;
extern const char* g_szPravo05ModifiedFilter_BaseFSCode;
extern const char* g_szPravo05ModifiedFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXPravo05ModifiedRender);
VYR_DECLARE_FILTER_SHELL(Pravo05Modified, CXPravo05ModifiedRender);

// Pravo13Modified: a chain of eight tone rows with a desaturation step before the last; its
// renderer also loads the layer image "GoldenOnlylayer_480x480.data" from the resource
// directory into its second table texture (the fragment text does not read it, but without the
// file the filter cannot create its GL resources and draws nothing).
//
// CXPravo13TableRender is the part Pravo13Modified and Pravo13ModifiedDark share: the nine-row
// table, the layer image, and the operations the composite filter calls with a resource
// directory of its own.
#define XPRAVO13MODIFIED_TABLE_ROWS 9
// The layer image both filters load from the resource directory as their second texture.
#define XPRAVO13MODIFIED_LAYER_FILE "GoldenOnlylayer_480x480.data"

// The rows in their order; the first curve that fails ends the build (the curve builder fails
// only without memory for its work buffer: 4).
XRESULT XPravo13Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szPravo13ModifiedFilter_VSCode;
extern const char* g_szPravo13ModifiedFilter_BaseFSCode;
extern const char* g_szPravo13ModifiedFilter_FSCode;

// The longest joined path of the layer image, closing zero included; a longer one counts as a
// missing file.
#define XPRAVO13_MAX_PATH 260

class XEXPORT CXPravo13TableRender : public CXResDirTableRender {
public:
    explicit CXPravo13TableRender(const _tag_XProgramTableDesc* pDesc);
    ~CXPravo13TableRender() override;
    // The tone-curve builder as a member: the same computation and results (0, or -1).
    long CreateMyTable(unsigned char* xs, unsigned char* ys, int count, unsigned char* table);
};

// The table build of both filters (a BUILD table of the template): the nine rows into texture
// 0, then the layer image into texture 1; pTextures points to two texture objects. On failure
// neither texture is left: 4 without memory, -1 for a curve that cannot be made (the curves come
// from the renderer's CreateMyTable), 3 when the image cannot be read, else the texture's code.
// Traces carry the renderer's class name.
XRESULT XPravo13_BuildTableTextures(CXProgramTableRender* pRender, CXGLTexture* pTextures);

class XEXPORT CXPravo13ModifiedRender : public CXPravo13TableRender {
public:
    CXPravo13ModifiedRender();
    ~CXPravo13ModifiedRender() override;
};

VYR_DECLARE_FILTER_SHELL(Pravo13Modified, CXPravo13ModifiedRender);

// Pravo15Modified: cold near-monochrome through its colour cube (the second table stays empty).
extern const char* g_szPravo15ModifiedFilter_VSCode;
extern const char* g_szPravo15ModifiedFilter_BaseFSCode;
extern const char* g_szPravo15ModifiedFilter_FSCode;

VYR_DECLARE_RESDIR_TABLE_RENDER(CXPravo15ModifiedRender);
VYR_DECLARE_FILTER_SHELL(Pravo15Modified, CXPravo15ModifiedRender);

// ReverseLomo: a dark-blue tint growing from the centre outwards, then cross-processed colours through its colour cube.
XEXTERN_C_BEGIN

// R = 256 / ((w + h) / 5.3)^2: w + h summed in single precision, the division, the square and
// the quotient in double, stored as a float. The tint is complete at the distance
// sqrt(512 / R) = sqrt(2) * (w + h) / 5.3 from the centre. Without a size (w + h not above 0,
// before the first frame) R is 0: no tint.
float XReverseLomo_TintRate(float w, float h);

XEXTERN_C_END

extern const char* g_szReverseLomoFilter_VSCode;
extern const char* g_szReverseLomoFilter_BaseFSCode;
extern const char* g_szReverseLomoFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXReverseLomoRender);
VYR_DECLARE_FILTER_SHELL(ReverseLomo, CXReverseLomoRender);

// Riseinstagram: a soft-light tint, curve and level rows, an HSV adjustment and three masks in
// bands of one image (resource file "RiseInstagram_Mask_567.data"); the input's alpha.
#define XRISEINSTAGRAM_TABLE_ROWS 9
// The work rows: C1 to C4 at 0, 256, 512, 768, then L1 to L4 at 1024 ... 1792.
#define XRISEINSTAGRAM_WORK_CURVES 0
#define XRISEINSTAGRAM_WORK_LEVELS 1024
#define XRISEINSTAGRAM_WORK_BYTES 2048
XRESULT XRiseinstagram_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

// C1 to C4 into four rows of 256 bytes at pCurves; 0 or -1.
long XRiseinstagram_BuildCurves(uint8_t* pCurves);

extern const char* g_szRiseinstagramFilter_VSCode;
extern const char* g_szRiseinstagramFilter_BaseFSCode;
extern const char* g_szRiseinstagramFilter_FSCode;

VYR_DECLARE_RESDIR_TABLE_RENDER(CXRiseinstagramRender);
VYR_DECLARE_FILTER_SHELL(Riseinstagram, CXRiseinstagramRender);

// RiseinstagramModified: a gradient-map tint, curve rows, an HSV adjustment and one mask (resource
// file "riseinstagram.data"); the input's alpha.
#define XRISEINSTAGRAMMODIFIED_TABLE_ROWS 9
#define XRISEINSTAGRAMMODIFIED_WORK_BYTES 1024  // C1 to C4
XRESULT XRiseinstagramModified_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szRiseinstagramModifiedFilter_VSCode;
extern const char* g_szRiseinstagramModifiedFilter_BaseFSCode;
extern const char* g_szRiseinstagramModifiedFilter_FSCode;

VYR_DECLARE_RESDIR_TABLE_RENDER(CXRiseinstagramModifiedRender);
VYR_DECLARE_FILTER_SHELL(RiseinstagramModified, CXRiseinstagramModifiedRender);

// SmallFresh: a light, fresh grade: a fine noise, a soft-light and a hard-light blend with
// constant colours, a hue turn of 8 degrees and a lift, then three tone rows.
#define XSMALLFRESH_TABLE_ROWS 3
#define XSMALLFRESH_WORK_BYTES (6 * XTABLE_ROW_SIZE)
#define XSMALLFRESH_LEVEL_GAMMA 0.7936508059501648
XRESULT XSmallFresh_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szSmallFreshFilter_VSCode;
extern const char* g_szSmallFreshFilter_BaseFSCode;
extern const char* g_szSmallFreshFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXSmallFreshRender);
VYR_DECLARE_FILTER_SHELL(SmallFresh, CXSmallFreshRender);

// SnowBaby: bright clean cool colours through its colour cube (read through the second table sampler).
extern const char* g_szSnowBabyFilter_VSCode;
extern const char* g_szSnowBabyFilter_BaseFSCode;
extern const char* g_szSnowBabyFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXSnowBabyRender);
VYR_DECLARE_FILTER_SHELL(SnowBaby, CXSnowBabyRender);

// Suny: a sunny grade. Three tone rows, then every channel blended with a layer colour chosen by
// the pixel's grey level, through 768 grey-indexed rows of the same 771-row table.
#define XSUNY_TABLE_ROWS 771
#define XSUNY_GREY_ROW0 3  // first row of the red group; green and blue follow 256 rows apart

// The base curves before the blend (R1, G1, B1) for i = 0..255, channel 0, 1 or 2.
long XSuny_BaseCurve(long lChannel, long i);
// The layer colour of grey level k (0..255), channel 0, 1 or 2.
long XSuny_LayerColour(long lChannel, long k);
XRESULT XSuny_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szSunyFilter_VSCode;
extern const char* g_szSunyFilter_BaseFSCode;
extern const char* g_szSunyFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXSunyRender);
VYR_DECLARE_FILTER_SHELL(Suny, CXSunyRender);

// T01Modified: a tone curve, a soft light of the colour with its own lightness (half strength),
// per-channel curves, selective colour and a colour balance, through a seven-row table.
#define XT01MODIFIED_TABLE_ROWS 7
#define XT01MODIFIED_WORK_BYTES (3 * XTABLE_ROW_SIZE)
XRESULT XT01Modified_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szT01ModifiedFilter_VSCode;
extern const char* g_szT01ModifiedFilter_BaseFSCode;
extern const char* g_szT01ModifiedFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXT01ModifiedRender);
VYR_DECLARE_FILTER_SHELL(T01Modified, CXT01ModifiedRender);

// TolamColor: a warm, muted grade: tone curve and levels, less saturation, colour balance,
// selective colour and a brightness-contrast row, through a nine-row table.
#define XTOLAMCOLOR_TABLE_ROWS 9
XRESULT XTolamColor_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szTolamColorFilter_VSCode;
extern const char* g_szTolamColorFilter_BaseFSCode;
extern const char* g_szTolamColorFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXTolamColorRender);
VYR_DECLARE_FILTER_SHELL(TolamColor, CXTolamColorRender);

// Vintage: one fixed-point curve per channel (piecewise cubic for red and green, a lifted line
// for blue).
#define XVINTAGE_TABLE_ROWS 3
// Work: the clip table (768 bytes) the computed values are clamped through.
#define XVINTAGE_WORK_BYTES 768
XRESULT XVintage_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szVintageFilter_VSCode;
extern const char* g_szVintageFilter_BaseFSCode;
extern const char* g_szVintageFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXVintageRender);
VYR_DECLARE_FILTER_SHELL(Vintage, CXVintageRender);

// VSCof2Modified: faded cool film through its colour cube.
extern const char* g_szVSCof2ModifiedFilter_VSCode;
extern const char* g_szVSCof2ModifiedFilter_BaseFSCode;
extern const char* g_szVSCof2ModifiedFilter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXVSCof2ModifiedRender);
VYR_DECLARE_FILTER_SHELL(VSCof2Modified, CXVSCof2ModifiedRender);

// W01: channel curves through a master curve, selective colour, then colour balance.
#define XW01_TABLE_ROWS 6
// Work: the curves CR, CG, CB and the master curve M, 256 bytes each.
#define XW01_WORK_BYTES 1024
XRESULT XW01_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szW01Filter_VSCode;
extern const char* g_szW01Filter_BaseFSCode;
extern const char* g_szW01Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXW01Render);
VYR_DECLARE_FILTER_SHELL(W01, CXW01Render);

// W02: one tone curve for every channel, then selective colour.
#define XW02_TABLE_ROWS 1
XRESULT XW02_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szW02Filter_VSCode;
extern const char* g_szW02Filter_BaseFSCode;
extern const char* g_szW02Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXW02Render);
VYR_DECLARE_FILTER_SHELL(W02, CXW02Render);

// W03: a lift toward a warm colour, brightness-contrast, blue levels, a tinting mix, a soft light
// and three composed curves.
#define XW03_TABLE_ROWS 5
// Work: the master curve M and the curves CR, CG, CB, 256 bytes each.
#define XW03_WORK_BYTES 1024
XRESULT XW03_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szW03Filter_VSCode;
extern const char* g_szW03Filter_BaseFSCode;
extern const char* g_szW03Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXW03Render);
VYR_DECLARE_FILTER_SHELL(W03, CXW03Render);

// Zorav2: a radial tint toward violet at the bottom edge, then tone rows, less saturation,
// selective colour and colour balance; its tint weight follows the frame size every frame.
#define XZORAV2_TABLE_ROWS 9
XRESULT XZorav2_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szZorav2Filter_VSCode;
extern const char* g_szZorav2Filter_BaseFSCode;
extern const char* g_szZorav2Filter_FSCode;

VYR_DECLARE_PROGRAM_TABLE_RENDER(CXZorav2Render);
VYR_DECLARE_FILTER_SHELL(Zorav2, CXZorav2Render);
