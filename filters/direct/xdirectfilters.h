// The direct-drawing filters (filters/direct, one source file each): renderers on the temporary-
// framebuffer template that draw with GL of their own (their own programs, lookup textures and
// images), and shader-only filters on it. Here are the declarations the library's registry,
// other filters, the tests and the tools need: each filter's table builders and their sizes,
// shader texts, renderer and filter shell.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xtablerecipe.h"
#include "filters/common/xtempfborender.h"

// Blend: a development test filter. It ignores the camera picture and draws one still image
// minus another, both read from fixed test paths when its GL resources are made; where they are
// missing (on every phone) its GL resources are never made and it draws nothing. Its end step
// only flushes: the picture reaches the output only through the video-record copy.
extern const char* g_szBlendFilter_VSCode;
extern const char* g_szBlendFilter_BaseFSCode;
extern const char* g_szBlendFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXBlendRender);
VYR_DECLARE_FILTER_SHELL(Blend, CXBlendRender);

// ChalkBoard: a black-and-white picture through a tone curve; alpha 1. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XCHALKBOARD_TABLE_ROWS 1
// The natural cubic spline through (0, 0), (68, 48), (124, 118), (175, 199), (255, 255).
XRESULT XChalkBoard_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szChalkBoardFilter_VSCode;
extern const char* g_szChalkBoardFilter_BaseFSCode;
extern const char* g_szChalkBoardFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXChalkBoardRender);
VYR_DECLARE_FILTER_SHELL(ChalkBoard, CXChalkBoardRender);

// ColorOverlay: the colour overlaid on itself, desaturated, a linear dodge and a soft light; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
extern const char* g_szColorOverlayFilter_VSCode;
extern const char* g_szColorOverlayFilter_BaseFSCode;
extern const char* g_szColorOverlayFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXColorOverlayRender);
VYR_DECLARE_FILTER_SHELL(ColorOverlay, CXColorOverlayRender);

// Colour: hard light, lighten, selective colour, saturation and an output level. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XCOLOUR_TABLE_ROWS 1
XRESULT XColour_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szColourFilter_VSCode;
extern const char* g_szColourFilter_BaseFSCode;
extern const char* g_szColourFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXColourRender);
VYR_DECLARE_FILTER_SHELL(Colour, CXColourRender);

// EarlyBird: tone curves, an overlay of the grey value, a colour matrix, a vignette, a blow-out
// lookup weighted by the distance from the centre and a last map, all from resource images;
// alpha 1. A direct-drawing filter whose images are read when the effect is initialised (and
// again, from the directory kept then, after its GL objects were released or while one is
// missing); without all of them it gets no GL resources and draws nothing.
extern const char* g_szEarlyBirdFilter_VSCode;
extern const char* g_szEarlyBirdFilter_BaseFSCode;
extern const char* g_szEarlyBirdFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXEarlyBirdRender);
VYR_DECLARE_FILTER_SHELL(EarlyBird, CXEarlyBirdRender, true);

// Fresh: a brightening curve, a Lab round trip that scales both chroma components by about 0.6,
// then per-channel levels and gamma curves; alpha 1. A direct-drawing filter with four lookup
// textures (one grey texture of tone rows, three of 16-bit entries packed into RGBA texels), a
// quad of its own, the picture sampled at the fragment's window position, and a clear to opaque
// black.
#define XFRESH_T1_ROWS 11
#define XFRESH_T2_WIDTH 1025
#define XFRESH_T2_ROWS 5
#define XFRESH_T3_WIDTH 2050
#define XFRESH_T4_WIDTH 400
#define XFRESH_TEXEL_BYTES 4

#define XFRESH_T1_BYTES (XFRESH_T1_ROWS * XTABLE_ROW_SIZE)
#define XFRESH_T2_BYTES (XFRESH_T2_WIDTH * XFRESH_T2_ROWS * XFRESH_TEXEL_BYTES)
#define XFRESH_T3_BYTES (XFRESH_T3_WIDTH * XFRESH_TEXEL_BYTES)
#define XFRESH_T4_BYTES (XFRESH_T4_WIDTH * XFRESH_TEXEL_BYTES)
// Offsets of the four tables in the work buffer, and its size.
#define XFRESH_T1_OFFSET 0
#define XFRESH_T2_OFFSET (XFRESH_T1_OFFSET + XFRESH_T1_BYTES)
#define XFRESH_T3_OFFSET (XFRESH_T2_OFFSET + XFRESH_T2_BYTES)
#define XFRESH_T4_OFFSET (XFRESH_T3_OFFSET + XFRESH_T3_BYTES)
#define XFRESH_WORK_BYTES (XFRESH_T4_OFFSET + XFRESH_T4_BYTES)

// Fills the work buffer of XFRESH_WORK_BYTES bytes (zeroed by the caller); 0, or 2 for null.
XRESULT XFresh_BuildTables(uint8_t* pWork);

extern const char* g_szFreshFilter_VSCode;
extern const char* g_szFreshFilter_BaseFSCode;
extern const char* g_szFreshFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXFreshRender);
VYR_DECLARE_FILTER_SHELL(Fresh, CXFreshRender);

// Ice: desaturation, two spline curves and a cold overlay tint; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
extern const char* g_szIceFilter_VSCode;
extern const char* g_szIceFilter_BaseFSCode;
extern const char* g_szIceFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXIceRender);
VYR_DECLARE_FILTER_SHELL(Ice, CXIceRender);

// Izakaya: curves, levels, saturation, selective colour and a soft-light tint. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XIZAKAYA_TABLE_ROWS 5
// The two level tables of row 2 are kept in the work buffer (5120 and 9216 bytes).
#define XIZAKAYA_WORK_BYTES (5120 + 9216)
XRESULT XIzakaya_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szIzakayaFilter_VSCode;
extern const char* g_szIzakayaFilter_BaseFSCode;
extern const char* g_szIzakayaFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXIzakayaRender);
VYR_DECLARE_FILTER_SHELL(Izakaya, CXIzakayaRender);

// Lomo2: a violet screen, two masks of a resource image (a lighten mask and an overlay mask) and
// three tone rows. A direct-drawing filter whose table and mask are made when the effect is
// initialised (and again, from the directory kept then, after its GL objects were released or
// while the mask is missing); without the mask it gets no GL resources and draws nothing.
#define XLOMO2_TABLE_ROWS 3
// Answers 0, or -1 when a curve cannot be built (nothing is then made from the rows).
XRESULT XLomo2_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szLomo2Filter_VSCode;
extern const char* g_szLomo2Filter_BaseFSCode;
extern const char* g_szLomo2Filter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXLomo2Render);
VYR_DECLARE_FILTER_SHELL(Lomo2, CXLomo2Render, true);

// Lomomagic: fixed-point per-channel curves and a channel mix. A direct-drawing filter: its renderer draws the background picture into
// TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XLOMOMAGIC_TABLE_ROWS 3
// The clip table (768 bytes) is kept in the work buffer.
#define XLOMOMAGIC_WORK_BYTES 768
XRESULT XLomomagic_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szLomomagicFilter_VSCode;
extern const char* g_szLomomagicFilter_BaseFSCode;
extern const char* g_szLomomagicFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXLomomagicRender);
VYR_DECLARE_FILTER_SHELL(Lomomagic, CXLomomagicRender);

// Momento: colour balance, levels through a soft light, a warm multiply and a tone curve. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XMOMENTO_TABLE_ROWS 5
// Its tone curve's inner second derivative, in single precision.
#define XMOMENTO_CURVE_INNER_M (-0.008223213255405426f)
XRESULT XMomento_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szMomentoFilter_VSCode;
extern const char* g_szMomentoFilter_BaseFSCode;
extern const char* g_szMomentoFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXMomentoRender);
VYR_DECLARE_FILTER_SHELL(Momento, CXMomentoRender);

// Orlith: a grey-driven screen mask, quadratic curves, soft lights and selective colour; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
extern const char* g_szOrlithFilter_VSCode;
extern const char* g_szOrlithFilter_BaseFSCode;
extern const char* g_szOrlithFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXOrlithRender);
VYR_DECLARE_FILTER_SHELL(Orlith, CXOrlithRender);

// RedGelb: a vertical red-to-yellow overlay gradient and a tone curve. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XREDGELB_TABLE_ROWS 1
// The natural cubic spline row of the shared curve builder (same arithmetic): 0; 4 for fewer
// than two points; -1 for decreasing xs, a null pointer or no memory.
long XRedGelb_MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs, int lCount,
                                unsigned char* pTable);
// The curve through (0, 0), (73, 66), (197, 198), (255, 255).
XRESULT XRedGelb_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szRedGelbFilter_VSCode;
extern const char* g_szRedGelbFilter_BaseFSCode;
extern const char* g_szRedGelbFilter_FSCode;

class XEXPORT CXRedGelbRender : public CXTempFboRender {
public:
    CXRedGelbRender();
    ~CXRedGelbRender() override;
    // The natural cubic spline row of the shared curve builder: 0; 4 for fewer than two points;
    // -1 for decreasing xs or no memory.
    static long MCreateCurveTable(const unsigned char* pXs, const unsigned char* pYs, int lCount,
                                  unsigned char* pTable);
};
VYR_DECLARE_FILTER_SHELL(RedGelb, CXRedGelbRender);

// Saturation: saturation raised by the layer's sub-filter value (70: 0.7); no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
extern const char* g_szSaturationFilter_VSCode;
extern const char* g_szSaturationFilter_BaseFSCode;
extern const char* g_szSaturationFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXSaturationRender);
VYR_DECLARE_FILTER_SHELL(Saturation, CXSaturationRender);

// SoftLight: a tone curve, selective soft-light corrections, a cyan tint and three coloured overlays. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XSOFTLIGHT_TABLE_ROWS 1
// The natural cubic spline through (0, 0), (68, 48), (124, 118), (175, 199), (255, 255).
XRESULT XSoftLight_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szSoftLightFilter_VSCode;
extern const char* g_szSoftLightFilter_BaseFSCode;
extern const char* g_szSoftLightFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXSoftLightRender);
VYR_DECLARE_FILTER_SHELL(SoftLight, CXSoftLightRender);

// T1VSCocam: curves, levels and colour balance with an overlay tint, mixed half with the picture. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XT1VSCOCAM_TABLE_ROWS 11
// The colour-balance rows' work area: nine arrays of 256 integers.
#define XT1VSCOCAM_WORK_BYTES (9 * 256 * 4)

// One value through a levels step (in double), then through the fixed second step that maps
// below 14 to 45, above 251 to 250 and 14..251 onto 45..250 with gamma 1.5873015873015872.
uint8_t XT1VSCocam_Levels(uint8_t value, uint8_t inBlack, uint8_t inWhite, uint8_t outBlack, uint8_t outWhite,
                          double dGamma);
// A row through a first levels step, the fixed mix with a second curve, and XT1VSCocam_Levels
// with the second set; answers the last value written.
uint8_t XT1VSCocam_LevelsTable2(uint8_t inBlack1, uint8_t inWhite1, uint8_t outBlack1, uint8_t outWhite1,
                                double dGamma1, uint8_t* pTable, uint8_t inBlack2, uint8_t inWhite2,
                                uint8_t outBlack2, uint8_t outWhite2, double dGamma2);
// The three fixed colour-balance rows; pWork: XT1VSCOCAM_WORK_BYTES, cleared. 0, or 2 for a
// null pointer.
XRESULT XT1VSCocam_ColorBalanceRows(uint8_t* pRed, uint8_t* pGreen, uint8_t* pBlue, int32_t* pWork);

XRESULT XT1VSCocam_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szT1VSCocamFilter_VSCode;
extern const char* g_szT1VSCocamFilter_BaseFSCode;
extern const char* g_szT1VSCocamFilter_FSCode;

class XEXPORT CXT1VSCocamRender : public CXTempFboRender {
public:
    CXT1VSCocamRender();
    ~CXT1VSCocamRender() override;
    // One value through a levels step, then the fixed second step (below 14 gives 45, above 251
    // gives 250).
    static unsigned char MCreateLevels(unsigned char value, unsigned char inBlack, unsigned char inWhite,
                                       unsigned char outBlack, unsigned char outWhite, double dGamma);
    // A row through two levels steps with the fixed mix between them; answers the last value
    // written.
    static unsigned char MCreateLevelsTable2(unsigned char inBlack1, unsigned char inWhite1,
                                             unsigned char outBlack1, unsigned char outWhite1, double dGamma1,
                                             unsigned char* pTable, unsigned char inBlack2,
                                             unsigned char inWhite2, unsigned char outBlack2,
                                             unsigned char outWhite2, double dGamma2);
    // The three fixed colour-balance rows (256 bytes each): 0; 2 for a null row; 4 for no memory.
    static long MCreateColorBalanceTable(unsigned char* pRed, unsigned char* pGreen, unsigned char* pBlue);
};
VYR_DECLARE_FILTER_SHELL(T1VSCocam, CXT1VSCocamRender);

// TIce: desaturation, a tone curve and a cold overlay tint. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XTICE_TABLE_ROWS 2
// Row 0: the natural cubic spline through (0, 0), (76, 74), (129, 139), (199, 221), (255, 255);
// row 1: the straight line through (0, 0) and (241, 255), 255 from 241 on.
XRESULT XTIce_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szTIceFilter_VSCode;
extern const char* g_szTIceFilter_BaseFSCode;
extern const char* g_szTIceFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXTIceRender);
VYR_DECLARE_FILTER_SHELL(TIce, CXTIceRender);

// VintageB: selective colour, a channel mixer, levels and colour balance. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XVINTAGEB_TABLE_ROWS 3
// The level row and the three colour-balance rows are kept in the work buffer.
#define XVINTAGEB_WORK_BYTES 1792
XRESULT XVintageB_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szVintageBFilter_VSCode;
extern const char* g_szVintageBFilter_BaseFSCode;
extern const char* g_szVintageBFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXVintageBRender);
VYR_DECLARE_FILTER_SHELL(VintageB, CXVintageBRender);

// Vintagebreeze: grey screened back with the picture, an exclusion tint, selective colour and a curve; no table. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program alone, and copies the result to the output.
extern const char* g_szVintagebreezeFilter_VSCode;
extern const char* g_szVintagebreezeFilter_BaseFSCode;
extern const char* g_szVintagebreezeFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXVintagebreezeRender);
VYR_DECLARE_FILTER_SHELL(Vintagebreeze, CXVintagebreezeRender);

// VintageC: levels, a warm layer, colour balance, a tone curve and selective colour. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XVINTAGEC_TABLE_ROWS 5
// The colour balance's work area: nine arrays of 256 integers.
#define XVINTAGEC_WORK_BYTES (9 * 256 * 4)
XRESULT XVintageC_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szVintageCFilter_VSCode;
extern const char* g_szVintageCFilter_BaseFSCode;
extern const char* g_szVintageCFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXVintageCRender);
VYR_DECLARE_FILTER_SHELL(VintageC, CXVintageCRender);

// Vivid: per-channel levels stretches. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
#define XVIVID_TABLE_ROWS 2
// Row 0 stretches 20..207 onto 0..255, row 1 48..215 (integer arithmetic).
XRESULT XVivid_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szVividFilter_VSCode;
extern const char* g_szVividFilter_BaseFSCode;
extern const char* g_szVividFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXVividRender);
VYR_DECLARE_FILTER_SHELL(Vivid, CXVividRender);

// WeddingWarm: a soft warm glow. The picture blurred along x with five taps, toned through a
// curve, screened over the sharp picture, and red bent through a second curve. A direct-drawing
// filter with one lookup texture and a vertex text of its own that places the blur taps.
#define XWEDDINGWARM_TABLE_ROWS 2
XRESULT XWeddingWarm_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szWeddingWarmFilter_VSCode;
extern const char* g_szWeddingWarmFilter_BaseFSCode;
extern const char* g_szWeddingWarmFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXWeddingWarmRender);
VYR_DECLARE_FILTER_SHELL(WeddingWarm, CXWeddingWarmRender);

// Zorav: the picture graded through three resource images: a blow-out image stretched over the
// frame, a 2-D lookup indexed by the blow-out value and the picture's value, and three map rows;
// alpha 1. A direct-drawing filter whose images are read when the effect is initialised (and
// again, from the directory kept then, after its GL objects were released or while one is
// missing); without all of them it gets no GL resources and draws nothing.
extern const char* g_szZoravFilter_VSCode;
extern const char* g_szZoravFilter_BaseFSCode;
extern const char* g_szZoravFilter_FSCode;

VYR_DECLARE_TEMPFBO_RENDER(CXZoravRender);
VYR_DECLARE_FILTER_SHELL(Zorav, CXZoravRender, true);
