// The spatial filters (filters/spatial, one source file each): filters whose output texel reads
// other texels than its own (blurs, geometric mappings, stylising, tilt-shift, automatic levels,
// the composite filter), often in several passes through framebuffers of their own. Here are the
// declarations the library's registry, other filters, the tests and the tools need: each
// filter's recipes and their sizes, shader texts, renderer and filter shell.
#pragma once

#include "engine/xrecords.h"
#include "engine/xrender.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/common/xspatialpasses.h"
#include "filters/common/xtablerecipe.h"
#include "gltoolkit/xglfbo.h"
#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xgltexture.h"
#include "gltoolkit/xglutility.h"
#include "gltoolkit/xmaths.h"
#include "platform/xplatform.h"
#include "platform/xtypes.h"

// 9Filters, the composite filter: one effect that draws each frame through one of fourteen
// other filters, chosen by the output description's sub-filter identifier (dwFilterID, which
// the shell copies into the layer record). Switching costs nothing: every part's programs and
// tables are built once, when the GL resources are created, and a frame only picks which of
// them draws.
//
// The renderer owns one renderer object of each part filter and uses it only as a builder: the
// part builds its program(s) and table(s) into the composite's own members, and the two
// multi-pass parts (GaussianBlur2, Pravo13ModifiedDark) also keep their framebuffers and
// constant blocks, which the composite reads through their SetProp/GetProp. The composite draws
// every pass itself; the parts never create GL resources of their own and never draw.
//
// Sub-filter identifiers are the parts' own effect identifiers. Any other value copies the
// frame to the output unchanged (turned by the frame angles), whatever the level. A part whose
// program or table could not be built draws nothing; the other parts still work.
//
// The level acts on the twelve one-pass parts only (the multi-pass parts and the copy ignore it).
//
// GL objects: DestroyGlResource deletes every part's programs, tables and framebuffers;
// ResetGlResource (lost context) forgets them all and deletes the part objects, which the next
// CreateGlResource makes again.
//
// GL thread only; no lock.
// Number of part filters.
#define X9FILTERS_PART_COUNT 14L
// Programs and table textures the composite holds per part (GaussianBlur2 uses two programs,
// Pravo15Modified, Pravo13Modified and Pravo13ModifiedDark two textures; the passes always read
// two texture objects, the second one empty where a part has one table).
#define X9FILTERS_PART_PROGRAMS 2
#define X9FILTERS_PART_TABLES 2

// Entry numbers (0-based) of the parts, in the order they are built.
#define X9FILTERS_ENTRY_GAUSSIANBLUR2 0L
#define X9FILTERS_ENTRY_BLACKWHITE 1L
#define X9FILTERS_ENTRY_SUNY 2L
#define X9FILTERS_ENTRY_W02 3L
#define X9FILTERS_ENTRY_INSTASIZETOKYO 4L
#define X9FILTERS_ENTRY_CHROMEYELLOW 5L
#define X9FILTERS_ENTRY_PRAVO05MODIFIED 6L
#define X9FILTERS_ENTRY_PRAVO15MODIFIED 7L
#define X9FILTERS_ENTRY_MONO 8L
#define X9FILTERS_ENTRY_VSCOF2MODIFIED 9L
#define X9FILTERS_ENTRY_COSTAL 10L
#define X9FILTERS_ENTRY_PRAVO13MODIFIED 11L
#define X9FILTERS_ENTRY_PRAVO13MODIFIEDDARK 12L
#define X9FILTERS_ENTRY_PRAVO03 13L

// How an entry draws.
#define X9FILTERS_PASSES_ONE 0L    // one pass through the part's program and tables
#define X9FILTERS_PASSES_BLUR 1L   // copy, horizontal, vertical (GaussianBlur2)
#define X9FILTERS_PASSES_DARK 2L   // copy, grade with vignette (Pravo13ModifiedDark)

// What the composite holds for one part: the part renderer (owned) and the program(s) and
// table texture(s) built for it.
typedef struct _tag_X9FiltersEntry {
    CXRender* pPart;
    CXGLProgram sProgram[X9FILTERS_PART_PROGRAMS];
    CXGLTexture sTable[X9FILTERS_PART_TABLES];
} _tag_X9FiltersEntry;

class XEXPORT CX9FiltersRender : public CXRender {
public:
    CX9FiltersRender();
    ~CX9FiltersRender() override;

    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    XRESULT EndRender() override;
    XRESULT RenderToOutput(__tag_XBITMAP** out) override;

    // Draws one layer through the part its dwFilterID names (the copy for any other value);
    // 0 whatever the passes answer, 2 for a null argument.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_Ombrix_InputTexture* input,
                         _tag_Ombrix_OutputFbo* output);

    // The entry (0..13) of a sub-filter identifier, -1 for an identifier that names no part.
    static long FindEntry(long dwFilterID);
    // How an entry draws (X9FILTERS_PASSES_*), -1 outside 0..13.
    static long EntryPasses(long entry);

    // The part renderer of an entry (null after ResetGlResource until the next creation) and the
    // composite's objects for it; null for an entry outside 0..13.
    CXRender* GetPart(long entry) const;
    const _tag_X9FiltersEntry* GetEntry(long entry) const;
    long IsReady() const { return m_bReady; }

private:
    CX9FiltersRender(const CX9FiltersRender&) = delete;
    CX9FiltersRender& operator=(const CX9FiltersRender&) = delete;

    void MakeParts();
    void DeleteParts();
    void KeepResDir(const char* szResPath);
    // The multi-pass parts' framebuffers, Deinit(flag).
    void ReleasePartFbos(long flag);
    // The newest frame, turned by its angles, drawn with hProgram (tables and constants may be
    // null) into framebuffer dwFbo of sizeDst (prcDst null: the whole framebuffer); the
    // RenderFilterToFbo result.
    long DrawFrame(unsigned int hProgram, CXGLTexture* pTables, _tag_XEffect_DefaultConstant* pConstants,
                   float fOpacity, _tag_Ombrix_InputTexture* input, unsigned int dwFbo, __tag_XRect* prcDst,
                   __tag_XSize sizeDst);
    void DrawOnePass(_tag_X9FiltersEntry* pEntry, float fOpacity, _tag_Ombrix_InputTexture* input,
                     _tag_Ombrix_OutputFbo* output);
    void DrawCopy(float fOpacity, _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);
    void DrawBlur(_tag_X9FiltersEntry* pEntry, float fOpacity, _tag_Ombrix_InputTexture* input,
                  _tag_Ombrix_OutputFbo* output);
    void DrawDark(_tag_X9FiltersEntry* pEntry, float fOpacity, _tag_Ombrix_InputTexture* input,
                  _tag_Ombrix_OutputFbo* output);

    _tag_XMatrix m_mtxView;
    _tag_X9FiltersEntry m_sEntry[X9FILTERS_PART_COUNT];
    char* m_szResDir;  // XMemAlloc'ed copy of the last resource directory given
};

VYR_DECLARE_FILTER_SHELL(9Filters, CX9FiltersRender);

// Cartoon: pixels that sit in front of a brighter neighbourhood (the four diagonal neighbours
// three texels away) are darkened and stretched, giving ink edges; one pass from the input
// texture. The level has no effect.
// The radius and threshold used for every frame.
#define XCARTOON_RADIUS 5
#define XCARTOON_THRESHOLD 11

// u_effectParam = ((2r + 1)^2, t / 255, r, (r + 1) >> 1); u_imgSize = (width, height). The
// shaders read .y (the threshold) and .w (the neighbour offset in texels).
void XCartoon_FillConstants(long lWidth, long lHeight, long lRadius, long lThreshold,
                            _tag_XEffect_DefaultConstant* pOut);

extern const char* g_szCartoonFilter_VSCode;
extern const char* g_szCartoonFilter_BaseFSCode;
extern const char* g_szCartoonFilter_FSCode;

class XEXPORT CXCartoonRender : public CXProgramTableRender {
public:
    CXCartoonRender();
    ~CXCartoonRender() override;

    using CXProgramTableRender::GetProp;
    // Every frame: the frame's size, radius 5, threshold 11.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    XRESULT SetProp(_tag_XEffect_Prop_Param size, long lRadius, long lThreshold);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);
};

VYR_DECLARE_FILTER_SHELL(Cartoon, CXCartoonRender);

// Fisheye: barrel magnification around the picture centre (twice in the middle, the corners
// in place), one pass from the input texture. The level has no effect.
// The strength used for every frame.
#define XFISHEYE_STRENGTH 100
// Strengths above this act as it (exponent 1.5).
#define XFISHEYE_MAX_STRENGTH 150

// u_effectParam = (min(strength, 150) / 100, a / 2, 4 / (a * a + 1), 0) with a = width / height
// in single precision (the first and third worked in double); u_assistEffParam2 = (a, 1, 0, 0).
// A frame without height takes a = 1. The rest of the block is left as it is.
void XFisheye_FillConstants(long lWidth, long lHeight, int nStrength, _tag_XEffect_DefaultConstant* pOut);

extern const char* g_szFisheyeFilter_VSCode;
extern const char* g_szFisheyeFilter_BaseFSCode;
extern const char* g_szFisheyeFilter_FSCode;

class XEXPORT CXFisheyeRender : public CXProgramTableRender {
public:
    CXFisheyeRender();
    ~CXFisheyeRender() override;

    using CXProgramTableRender::GetProp;
    // Every frame: the frame's size at the fixed strength.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    // Fills the constant block from the size and the strength (above 150 acts as 150); 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, int nStrength);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);
};

VYR_DECLARE_FILTER_SHELL(Fisheye, CXFisheyeRender);

// GaussianBlur: a strong, fixed blur (radius 200). The input is drawn with a horizontal-and-
// diagonal convolution into a framebuffer n / 200 of its size (1/40 at n = 5), which a
// vertical-and-diagonal convolution stretches to the output. The level changes nothing.
#define XGAUSSIANBLUR_MAX_LEVEL 5
#define XGAUSSIANBLUR_TAPS 6  // w0..w5

typedef struct _tag_XGaussianBlurParam {
    long lLevel;                        // n
    long lDivisor;                      // K
    long lBlurWidth;                    // blur framebuffer size
    long lBlurHeight;
    float fWeight[XGAUSSIANBLUR_TAPS];  // w0..w5
} _tag_XGaussianBlurParam;

// 2 for a null record, a radius below 1 or a side below 1 (the record is left as it was), else 0.
XRESULT XGaussianBlur_CalcParam(long lRadius, long lWidth, long lHeight, _tag_XGaussianBlurParam* pOut);

// GaussianBlur3's step factor s = 0.5 + r * 3.5 / 100 for the setting r; a negative setting is
// out of range and takes the step of 0.
float XGaussianBlur3_Step(long r);
// GaussianBlur3's step for one pass in texture units: pass 0 s * (2 / w), any other pass
// s * (4 / h), the quotient in double, stored as float. 0 for a side below 1.
float XGaussianBlur3_PassStep(float s, long lPass, long lWidth, long lHeight);

extern const char* g_szGaussianBlurFilter_VSCode;      // horizontal program
extern const char* g_szGaussianBlurFilter_BaseFSCode;
extern const char* g_szGaussianBlurFilter_FSCode;
extern const char* g_szGaussianBlurFilter_VerVSCode;   // vertical program
extern const char* g_szGaussianBlurFilter_VerBaseFSCode;
extern const char* g_szGaussianBlurFilter_VerFSCode;

#define XGAUSSIANBLUR_RADIUS 200L

class XEXPORT CXGaussianBlurRender : public CXSpatialPassRender {
public:
    CXGaussianBlurRender();
    ~CXGaussianBlurRender() override;

    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    // The frame step: SetPropEx with the frame's source size (nothing without a frame).
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    using CXProgramTableRender::GetProp;

    // Level, blur framebuffer size (kept) and constant block for the radius and the source size;
    // 2 for a null block, a radius below 1 or an empty size (nothing changed), else 0.
    XRESULT CalculateBlurParam(long radius, __tag_XSize size, _tag_XEffect_DefaultConstant* block);
    // CalculateBlurParam into block A and the blur framebuffer kept at the computed size; the
    // framebuffer's Init result when it was made again, else 0.
    XRESULT SetPropEx(_tag_XEffect_Prop_Param size);
    // The blur framebuffer at size; flag 0 fills block A with (2 / width, 0), other flags block B
    // with (0, 4 / height). 2 for an empty size, else the Init result or 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, long flag);
    // Block B (flag non-zero) or block A into out, the blur framebuffer into *fbo; 2 for null out.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo, long flag);
    XRESULT GetPropEx(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo);

    XRESULT CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t);
    XRESULT DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t, long flag);
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* a,
                         _tag_XEffect_DefaultConstant* b, _tag_Ombrix_InputTexture* input,
                         _tag_Ombrix_OutputFbo* output);

    CXGLFbo* GetBlurFbo() { return &m_BlurFbo; }
    CXGLProgram* GetVerProgram() { return &m_VerProgram; }
    long GetRadius() const { return m_lRadius; }
    long GetBlurLevel() const { return m_lLevel; }

protected:
    XRESULT CreatePasses() override;
    void ReleasePasses(long flag) override;

private:
    CXGLProgram m_VerProgram;                  // m_Program is the horizontal program
    _tag_XEffect_DefaultConstant m_sBlockB;    // block A is m_sConstants
    CXGLFbo m_BlurFbo;
    unsigned int m_dwBlurTexture;
    long m_lBlurWidth;
    long m_lBlurHeight;
    long m_lRadius;
    long m_lLevel;
};

VYR_DECLARE_FILTER_SHELL(GaussianBlur, CXGaussianBlurRender);

// The constant block of the two-pass Gaussian blurs: texel steps of the blur framebuffer and the
// six tap weights. GaussianBlur and GaussianBlur2 put the first four weights in different
// parameter groups (their fragment texts read them from there).
//
// Clears *pBlock and fills it from bp; pFour (four floats) receives weights 0-3 and pTwo (two
// floats) weights 4 and 5, both pointing into *pBlock.
inline void XGaussianBlur_FillBlock(const _tag_XGaussianBlurParam& bp, _tag_XEffect_DefaultConstant* pBlock,
                                    float* pFour, float* pTwo) {
    XMemSet(pBlock, 0, sizeof(*pBlock));
    pBlock->fEffectParam[0] = 1.0f / (float)bp.lBlurWidth;
    pBlock->fEffectParam[1] = 1.0f / (float)bp.lBlurHeight;
    for (int k = 0; k < 4; k++) pFour[k] = bp.fWeight[k];
    pTwo[0] = bp.fWeight[4];
    pTwo[1] = bp.fWeight[5];
}

// GaussianBlur2: a blur of adjustable radius (the output description's lAuxParam1; 0 means 20).
// The input is copied, turned as the output will be, into a framebuffer of the input size; a
// horizontal-and-diagonal convolution draws that into a framebuffer n / r of the size, and a
// vertical-and-diagonal convolution stretches it to the output. The level changes nothing.
// The composite filter builds this renderer as its blur part and runs its programs itself.
extern const char* g_szGaussianBlur2Filter_VSCode;      // horizontal program
extern const char* g_szGaussianBlur2Filter_BaseFSCode;
extern const char* g_szGaussianBlur2Filter_FSCode;
extern const char* g_szGaussianBlur2Filter_VerVSCode;   // vertical program
extern const char* g_szGaussianBlur2Filter_VerBaseFSCode;
extern const char* g_szGaussianBlur2Filter_VerFSCode;

// The radius a setting of 0 stands for.
#define XGAUSSIANBLUR2_DEFAULT_RADIUS 20L

class XEXPORT CXGaussianBlur2Render : public CXSpatialPassRender {
public:
    CXGaussianBlur2Render();
    ~CXGaussianBlur2Render() override;

    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    // The frame step: SetProp(source size, radius of the output description).
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    using CXProgramTableRender::GetProp;

    // The radius a setting stands for: below 1 (0 and the meaningless negative values) 20.
    static long RadiusFromSetting(long lAuxParam1);

    // As GaussianBlur's, with the weights w0..w3 in [8..11] and w4, w5 in [12], [13].
    XRESULT CalculateBlurParam(long radius, __tag_XSize size, _tag_XEffect_DefaultConstant* block);
    // CalculateBlurParam into the block; the copy framebuffer kept at size and the blur framebuffer
    // at the computed size (a size either could not be made at is not asked for again while it
    // stays the same). The failure of the blur, else of the copy framebuffer (now or remembered),
    // else 0; CalculateBlurParam's 2 (nothing changed) for a radius below 1 or an empty size.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, long radius);
    // The block into out, the blur and the copy framebuffer into *blur and *copy; 2 for null out.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** blur, CXGLFbo** copy);

    XRESULT CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t);
    XRESULT DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t, long flag);
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    CXGLFbo* GetBlurFbo() { return &m_BlurFbo; }
    CXGLFbo* GetCopyFbo() { return &m_CopyFbo; }
    CXGLProgram* GetVerProgram() { return &m_VerProgram; }
    long GetBlurLevel() const { return m_lLevel; }

protected:
    XRESULT CreatePasses() override;
    void ReleasePasses(long flag) override;

private:
    CXGLProgram m_VerProgram;  // m_Program is the horizontal program, m_sConstants the block
    CXGLFbo m_BlurFbo;
    CXGLFbo m_CopyFbo;
    XFboFailure m_BlurFboFailure;  // the declared frame size names both sizes
    XFboFailure m_CopyFboFailure;
    long m_lBlurWidth;
    long m_lBlurHeight;
    long m_lLevel;
};

VYR_DECLARE_FILTER_SHELL(GaussianBlur2, CXGaussianBlur2Render);

// GaussianBlur3: a light blur of adjustable step (the output description's lAuxParam1, 0 to 100
// for steps 0.5 to 4). One 9-tap program runs twice at the render size: the input into a
// framebuffer, stepping along the texture's second coordinate, then that framebuffer to the
// output, stepping along the first. The level scales the output.
extern const char* g_szGaussianBlur3Filter_VSCode;
extern const char* g_szGaussianBlur3Filter_BaseFSCode;
extern const char* g_szGaussianBlur3Filter_FSCode;

class XEXPORT CXGaussianBlur3Render : public CXSpatialPassRender {
public:
    CXGaussianBlur3Render();
    ~CXGaussianBlur3Render() override;

    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    // The frame step: both passes' SetProp at the render size with the output's lAuxParam1.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    using CXProgramTableRender::GetProp;

    // Step s = XGaussianBlur3_Step(radius); the framebuffer kept at size; pass 0 fills block 1
    // with (s * 2 / w, 0), other passes block 2 with (0, s * 4 / h). 2 for an empty size (nothing
    // changed), else the Init result when the framebuffer was made again, or 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, long pass, long radius);
    // Block 2 (pass non-zero) or block 1 into out, the framebuffer into *fbo; 2 for null out.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo, long pass);

    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block1,
                         _tag_XEffect_DefaultConstant* block2, _tag_Ombrix_InputTexture* input,
                         _tag_Ombrix_OutputFbo* output);

    CXGLFbo* GetFbo() { return &m_Fbo; }

protected:
    void ReleasePasses(long flag) override;

private:
    _tag_XEffect_DefaultConstant m_sBlock2;  // block 1 is m_sConstants
    CXGLFbo m_Fbo;
    XFboFailure m_FboFailure;  // the render size (the output rectangle) it could not be made at
};

VYR_DECLARE_FILTER_SHELL(GaussianBlur3, CXGaussianBlur3Render);

// Gourmet: automatic levels. Every frame is drawn small (at most 360 on its short or 640 on its
// long side), turned as the output will be, read back and counted into red, green and blue
// histograms by eight worker threads; each channel's darkest 0.1 % and brightest 0.5 % give its
// low and high level, a 256 x 3 table stretches each channel's low..high to the full range, and
// the frame is drawn through that table and a light saturation boost into the output.
//
// The read-back framebuffer and its pixel block change only with the output size; the table
// texture is made once with the GL resources and its rows are replaced every frame. No level of
// one frame carries over to the next. The workers only read the read-back pixels and write their
// own task block; all eight are joined before any histogram is read.
#define XGOURMET_BANDS 8
#define XGOURMET_TABLE_ROWS 3
#define XGOURMET_HIGH_FRACTION 0.005
// The single-precision value of 0.001, held in double.
#define XGOURMET_LOW_FRACTION 0.0010000000149011613
#define XGOURMET_LOW_SPREAD 25

// The read-back size for an output of w x h: at most 360 on the short side or 640 on the long
// side when both sides are larger; otherwise the output size.
__tag_XSize XGourmet_ReadBackSize(long w, long h);

// Counts band `index` of `bands` bands of rows of the image (rows per band (height + bands - 1)
// / bands) into the three histograms (added to what they hold). Formats 0x4000 (R, G, B, A),
// 0x4001 (B, G, R, A) and 0x3001 (B, G, R); any other format, a missing plane, a short row
// pitch or a bad band counts nothing.
void XGourmet_CountBand(const __tag_XBITMAP* pImage, int bands, int index, uint32_t* pRed, uint32_t* pGreen,
                        uint32_t* pBlue);

// Mean levels of the brightest highFraction and the darkest lowFraction of one histogram.
void XGourmet_AvgLimLevel(const int* pHist, double highFraction, uint8_t* pHigh, double lowFraction, uint8_t* pLow);
// Levels over the three histograms together: one more than the first level from the bottom, one
// less than the first from the top, at which the running count passes 3 N times the fraction.
void XGourmet_LimLevel(const int* pHist0, const int* pHist1, const int* pHist2, double highFraction,
                       uint8_t* pHigh, double lowFraction, uint8_t* pLow);
// The three lows stand when each lies within 25 of the common low; otherwise all become it.
void XGourmet_ChooseLows(uint8_t* pLows, uint8_t commonLow);
// One 256-entry row stretching low..high to 0..255; a channel whose high is not above its low
// (a flat picture) gets the identity row.
void XGourmet_StretchRow(uint8_t low, uint8_t high, uint8_t* pRow);
// The whole table from the 768 summed counters (red, green, blue): the rows into pTable (768
// bytes); the measured lows, the highs and the chosen lows into the three-byte arrays pLows,
// pHighs and pChosenLows (each may be null).
void XGourmet_BuildTable(const int* pSums, uint8_t* pTable, uint8_t* pLows, uint8_t* pHighs, uint8_t* pChosenLows);

extern const char* g_szGourmetFilter_VSCode;
extern const char* g_szGourmetFilter_BaseFSCode;
extern const char* g_szGourmetFilter_FSCode;

// The work of one worker thread: one band of rows of the image and its three histograms.
typedef struct _tag_XGourmetTask {
    __tag_XBITMAP* pImage;   // the image to count
    __tag_XBITMAP* pSecond;  // not read
    int32_t lBandCount;      // 8
    int32_t lBandIndex;      // 0..7
    uint8_t* pByte0;         // not read
    uint8_t* pByte1;         // not read
    uint32_t dwHist[3][256]; // red, green, blue
} _tag_XGourmetTask;

// How a worker thread is started (XThreadCreate; 0 when no thread could be started).
typedef XHTHREAD (*PFN_XGourmetStartThread)(XTHREAD_PROC proc, void* arg);

class XEXPORT CXGourmetRender : public CXSpatialPassRender {
public:
    CXGourmetRender();
    ~CXGourmetRender() override;

    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;

    // Keeps the read-back framebuffer, its pixel block and image at the read-back size for an
    // output of size (made again when the size changes or the framebuffer has no GL name); 0.
    XRESULT GetTmpFbo(__tag_XSize size);

    // Worker routine: counts the histograms of one band of rows of the task block's image.
    static void* s_GetF01History(void* block);
    // Runs routine on eight task blocks (band count 8, band index 0..7) in eight threads, joins
    // them all and, when sums is not null, sums their red, green and blue histograms into its 768
    // counters. tasks: eight blocks of the caller's (null: blocks of this call). A band whose
    // thread cannot be started is counted on the calling thread, so the sums always cover the
    // whole image. pfnStart null: XThreadCreate. 2 for a null routine, 4 without memory, else 0.
    static XRESULT s_AddTaskAndJoin(XTHREAD_PROC routine, __tag_XBITMAP* image, __tag_XBITMAP* second,
                                    unsigned char* p0, unsigned char* p1, int* sums,
                                    _tag_XGourmetTask* tasks = nullptr, PFN_XGourmetStartThread pfnStart = nullptr);
    static void getAvtLimLevel_2(int* histogram, double highFraction, unsigned char* high, double lowFraction,
                                 unsigned char* low);
    static void getLimLevel_1(int* h0, int* h1, int* h2, double highFraction, unsigned char* high,
                              double lowFraction, unsigned char* low);
    // Histograms, levels and stretch table of the image; the table's rows replace the texture's.
    XRESULT createTable(__tag_XBITMAP* image, CXGLTexture* table);

    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* constants,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);
    XRESULT RenderFilter(_tag_XEffect_DefaultConstant* constants, _tag_Ombrix_InputTexture* input,
                         _tag_Ombrix_OutputFbo* output, unsigned int copyProgram, unsigned int program,
                         CXGLTexture* table, float opacity, _tag_XMatrix* view, long sensorAngle, long deviceAngle);

    // The table texture's first build: identity rows (a frame before any read-back draws the
    // picture unstretched).
    static XRESULT BuildIdentityTable(CXProgramTableRender* pRender, CXGLTexture* pTable);

    CXGLFbo* GetReadBackFbo() { return &m_ReadFbo; }
    const __tag_XBITMAP* GetReadBackImage() const { return &m_sReadImage; }
    // The table rows of the last frame (768 bytes: red, green, blue).
    const uint8_t* GetTableRows() const { return m_aTable; }
    // The last frame's measured lows, highs and chosen lows (three each).
    void GetLevels(uint8_t* lows, uint8_t* highs, uint8_t* chosenLows) const;

protected:
    void ReleasePasses(long flag) override;

private:
    XRESULT UploadTable(CXGLTexture* table);

    CXGLFbo m_ReadFbo;
    __tag_XBITMAP m_sReadImage;   // 0x4000, the read-back framebuffer's size; its block is ours
    CXGLTexture* m_pTable;        // the table texture, once the program is built
    uint8_t m_aTable[XGOURMET_TABLE_ROWS * 256];
    int m_aSums[3 * 256];
    _tag_XGourmetTask m_aTasks[XGOURMET_BANDS];
    uint8_t m_aLows[3];
    uint8_t m_aHighs[3];
    uint8_t m_aChosenLows[3];
};

VYR_DECLARE_FILTER_SHELL(Gourmet, CXGourmetRender);

// Kaleidoscope: fills the picture with mirrored copies of one equilateral triangle of the
// input, inscribed in a circle whose radius, centre and angle come from the output description
// (nEffectParam: radius, centre x, centre y, type, angle, keep-size flag, a seventh value; all
// of radius, centre and angle 0 selects radius 150 around the middle at 15 degrees). The
// geometry lives in a coordinate table (see its recipe in xkaleidoscope.cpp) rebuilt, into
// the same texture, only when the settings that shape it change. Each frame runs three passes:
// the input copied (turned as the frame's angles say) into framebuffer A of the working size,
// A drawn through the table into framebuffer B, B copied to the output.
#define XKALEIDOSCOPE_DEFAULT_RADIUS 150
#define XKALEIDOSCOPE_DEFAULT_ANGLE 15
// The geometry is worked in 64-bit fixed point; radii and centres beyond these are held to
// them (a circle that large lies far outside any picture a framebuffer can hold).
#define XKALEIDOSCOPE_MAX_RADIUS (1L << 20)
#define XKALEIDOSCOPE_MAX_CENTRE (1L << 22)
// The largest source code (fifths of a pixel) the 15-bit encoding holds.
#define XKALEIDOSCOPE_MAX_CODE 32767L

// The parts of a cell.
#define XKALEIDOSCOPE_REGION_LEFT 0L
#define XKALEIDOSCOPE_REGION_UPRIGHT 1L
#define XKALEIDOSCOPE_REGION_INVERTED 2L
#define XKALEIDOSCOPE_REGION_RIGHT 3L

// The record the renderer works with, from the output description's ten settings (radius,
// centre x, centre y, type, angle, keep-size flag, a seventh value carried along) and the frame's
// size: the working image is the frame turned, width = frame height, height = frame width.
// When radius, centre and angle are all 0 the defaults apply: radius 150 around the middle
// (integer halves), type 0, angle 15. A null pEffectParam reads as ten zeros.
void XKaleidoscope_MakeParam(const int32_t* pEffectParam, long lFrameWidth, long lFrameHeight,
                             XEFFECT_KALEIDOSCOPE_PARAM* pOut);
// 1 when the two records make different tables: radius, centre, type, angle, width or height
// differ (the keep-size flag and the seventh value do not count).
long XKaleidoscope_TableDiffers(const XEFFECT_KALEIDOSCOPE_PARAM* a, const XEFFECT_KALEIDOSCOPE_PARAM* b);
// u_effectParam = (1 / width, 1 / height, z, w): the contrast pair (z, w) is (50/255, 255/205)
// for type 2 and (20/255, 255/235) for the others; u_imgSize = (width, height). A side of 0
// gives 0 for its reciprocal.
void XKaleidoscope_FillConstants(const XEFFECT_KALEIDOSCOPE_PARAM* p, _tag_XEffect_DefaultConstant* pOut);

// The triangle and the cell of a record (single precision, as the table builder sets them up).
typedef struct XKaleidoscopeGeometry {
    long lCellRows;      // A
    long lCellCols;      // B
    long lAngle;         // the angle taken modulo 120, 0..119
    float fCorner[3][2]; // P0, P1, P2
    long bDegenerate;    // 1 when the cell is empty (radius below 1): the table is the identity
} XKaleidoscopeGeometry;
void XKaleidoscope_GetGeometry(const XEFFECT_KALEIDOSCOPE_PARAM* p, XKaleidoscopeGeometry* pOut);

// Bytes of the table of a record (width x height x 4), or 0 when a side is below 1 or the
// product does not fit.
long XKaleidoscope_TableBytes(const XEFFECT_KALEIDOSCOPE_PARAM* p);
// Fills the width x height x 4 table (row pitch 4 x width, row 0 first) in 64-bit fixed point
// (15 fractional bits) through the cell's tile of whole-pixel entries. 2 for a null argument or
// a side below 1, 4 without memory for the tile, else 0.
XRESULT XKaleidoscope_BuildTable(const XEFFECT_KALEIDOSCOPE_PARAM* p, uint8_t* pTable);

// The encoding of one texel, and its decoding.
void XKaleidoscope_EncodeTexel(long lX, long lY, long bFlag, uint8_t* pTexel);
void XKaleidoscope_DecodeTexel(const uint8_t* pTexel, long* plX, long* plY, long* pbFlag);

// The plain form of the same geometry, in double precision and point by point (texel (x, y)
// stands for the point (x, y)): the source point of the point (px, py) of the working image, whether it is drawn with raised contrast,
// and the part of its cell (XKALEIDOSCOPE_REGION_*). The test oracle of the table builder.
void XKaleidoscope_ReferenceSource(const XEFFECT_KALEIDOSCOPE_PARAM* p, double px, double py, double* pSx,
                                   double* pSy, long* pbFlag, long* plRegion);

extern const char* g_szKaleidoscopeFilter_VSCode;
extern const char* g_szKaleidoscopeFilter_BaseFSCode;
extern const char* g_szKaleidoscopeFilter_FSCode;

class XEXPORT CXKaleidoscopeRender : public CXProgramTableRender {
public:
    CXKaleidoscopeRender();
    ~CXKaleidoscopeRender() override;

    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    // The template's steps, then this frame's record (XKaleidoscope_MakeParam), SetProp and,
    // when the update flag is up, the table rebuilt; 1 when that fails (the frame is drawn with
    // the table there is).
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;

    using CXProgramTableRender::SetProp;
    // Raises the update flag when the record makes another table, stores it, fills the constant
    // block and, unless the keep-size flag is set, gives framebuffers A and B the working size
    // where theirs differs (framebuffers that have no storage yet get it in any case). Answers
    // the last framebuffer Init's result, else 0.
    XRESULT SetProp(XEFFECT_KALEIDOSCOPE_PARAM p);
    // Copies the constant block out and hands out both framebuffers; 2 for a null pOut.
    XRESULT GetRenderProp(_tag_XEffect_DefaultConstant* pOut, CXGLFbo** ppA, CXGLFbo** ppB);

    // Builds the coordinate table of the record into the texture (its name kept when it has one).
    XRESULT CreateTableTexture(CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p);
    // CreateTableTexture, then the update flag cleared (also after a failure); 2 for null.
    XRESULT UpdateTableTexture(CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p);
    // The program; with a record also the table (the update flag then cleared).
    XRESULT CreateProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p);
    // Raises the update flag and releases program and table (flag 1 deletes, 0 forgets).
    XRESULT DestroyProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, long lFlag);
    // The three passes; 2 for a null argument.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* constants,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    void SetNeedUpdateTabelTexture(long bNeed) { m_bNeedUpdateTable = bNeed; }
    long IsNeedUpdateTabelTexture() const { return m_bNeedUpdateTable; }
    const XEFFECT_KALEIDOSCOPE_PARAM& GetParam() const { return m_sParam; }

private:
    XRESULT SizeFbo(long index, __tag_XSize size, long bKeepSize);
    void ForgetFbos(long bDestroy);

    XEFFECT_KALEIDOSCOPE_PARAM m_sParam;
    long m_bNeedUpdateTable;
    CXGLFbo m_Fbo[2];             // A, B
    __tag_XSize m_sizeAsked[2];   // the size last asked of each framebuffer's Init
    long m_bFboFailed[2];         // that Init failed: not asked again for the same size
};

VYR_DECLARE_FILTER_SHELL(Kaleidoscope, CXKaleidoscopeRender);

// Miniature: a tilt-shift look. A band (or a round spot) around a focus centre stays sharp, the
// rest is blurred by a separable kernel of five taps per side three pixels apart (a box, or
// tapering weights), the blend ramping over a transition width; an S-curve with contrast then
// raises the colourfulness while each pixel keeps its brightness. Settings: the output
// description's nEffectParam (see its recipe in xminiature.cpp); the level has no effect.
//
// Three passes through two framebuffers of its own, both at the output description's
// lWidth x lHeight: the input copied (turned as the frame says) into A, A blurred across into B,
// and the last pass (B blurred down, the focus blend with A, the curve) into the output. The
// curve table is rebuilt, into the same texture, in BeginRender after SetProp saw the settings
// change, and again after the GL objects were released.
typedef struct XEFFECT_MINIATURE_PARAM {
    long lCenterX;        // focus centre x, pixels
    long lCenterY;        // focus centre y, pixels
    long lAngle;          // band angle, degrees
    long lKernel;         // 0 box, otherwise tapering weights
    long lFocusHalfSize;  // pixels
    long lTransition;     // pixels (0 acts as 1)
    long lShape;          // 0 band, otherwise round spot
    long lEighth;         // compared only
    long lCurveStrength;  // 0..50
    long lContrast;       // 0..50
    long lWidth;          // W of the working image
    long lHeight;         // H
} XEFFECT_MINIATURE_PARAM;

static_assert(sizeof(XEFFECT_MINIATURE_PARAM) == 12 * sizeof(long), "XEFFECT_MINIATURE_PARAM layout");

#define XMINIATURE_DEFAULT_ANGLE 0
#define XMINIATURE_DEFAULT_KERNEL 0
#define XMINIATURE_DEFAULT_HALF_SIZE 60
#define XMINIATURE_DEFAULT_TRANSITION 20
#define XMINIATURE_DEFAULT_SHAPE 0
#define XMINIATURE_DEFAULT_EIGHTH 20
#define XMINIATURE_DEFAULT_STRENGTH 50
#define XMINIATURE_DEFAULT_CONTRAST 20
#define XMINIATURE_MAX_STRENGTH 50UL
#define XMINIATURE_BLUR_RADIUS 5L
#define XMINIATURE_MAX_TAPS 5L
#define XMINIATURE_TABLE_WIDTH 256L

// The record of a frame: the ten settings (pEffectParam, may be null: all 0) and the working
// image's size (the output's). When all ten settings are 0 the defaults replace them: centre
// (width / 2, height / 2), the middle of the picture as shown, angle 0, box kernel, half-size
// 60, transition 20, band, eighth value 20, strength 50, contrast 20.
void XMiniature_MakeParam(const int32_t* pEffectParam, long lWidth, long lHeight, XEFFECT_MINIATURE_PARAM* pOut);
// 1 when any of the twelve values differs.
long XMiniature_ParamDiffers(const XEFFECT_MINIATURE_PARAM* a, const XEFFECT_MINIATURE_PARAM* b);

// The band angle in degrees, brought into -90..269 (((angle + 90) mod 360) - 90, the remainder
// taken as the non-negative one).
long XMiniature_BandAngle(long lAngle);
// Taps per side for the blur radius and the aspect factors: trunc(cbrt-like power of
// 20 R^2 96000 / (sx sy)), held to 1..5.
long XMiniature_TapCount(long lRadius, float sx, float sy);
// The tapering weights of n taps per side: [8 + k] = (n + 1 - k) / (n + 1)^2 for k = 0..min(n, 7);
// a negative n writes nothing. Answers 0 (2 for a null block).
XRESULT XMiniature_GaussConvolution(int n, _tag_XEffect_DefaultConstant* pBlock);
// The constant block of the record (the block is cleared first): tap steps 3 / W and 3 / H,
// shape, band offset or 0, half-size / m, m / transition, band normal or spot centre, tap weights,
// kernel flag, (sx, sy). 2 for a null argument or a side below 1 (the block is left cleared).
XRESULT XMiniature_FillConstants(const XEFFECT_MINIATURE_PARAM* p, long lRadius, _tag_XEffect_DefaultConstant* pBlock);

// V(0..255) of the record's strength and contrast. 2 for a null argument.
XRESULT XMiniature_CurveValues(const XEFFECT_MINIATURE_PARAM* p, long* pValues256);
// The curve table's 256 texels (1024 bytes: R = V >> 8, G = V & 255, B = A = 0). 2 for null.
XRESULT XMiniature_FillCurveTexels(const XEFFECT_MINIATURE_PARAM* p, uint8_t* pTexels);

extern const char* g_szMiniatureFilter_VSCode;      // horizontal program
extern const char* g_szMiniatureFilter_BaseFSCode;
extern const char* g_szMiniatureFilter_FSCode;
extern const char* g_szMiniatureFilter_VerVSCode;   // vertical program
extern const char* g_szMiniatureFilter_VerBaseFSCode;
extern const char* g_szMiniatureFilter_VerFSCode;

class XEXPORT CXMiniatureRender : public CXSpatialPassRender {
public:
    CXMiniatureRender();
    ~CXMiniatureRender() override;

    // The template's steps, then the record of this frame (settings, output width and height),
    // SetProp and, when the update flag is up, the curve table rebuilt; 1 when that fails (the
    // frame is drawn with the table there is).
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;

    using CXProgramTableRender::SetProp;
    // Raises the update flag when any value differs from the stored record, stores it, keeps
    // framebuffers A and B at W x H and fills the constant block. Box kernel: the last
    // framebuffer Init's result (0 when neither was made again); tapering kernel: 0.
    XRESULT SetProp(XEFFECT_MINIATURE_PARAM p);
    // The block copied out and both framebuffers handed out; 2 for a null pOut.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut, CXGLFbo** ppA, CXGLFbo** ppB);
    using CXProgramTableRender::GetProp;
    // The tapering weights for n taps per side into the block; 0.
    XRESULT GaussConvolution(int n, _tag_XEffect_DefaultConstant* pBlock);

    // The curve of the record into the texture (its name kept when it has one); 2 for null.
    XRESULT CreateTableTexture(CXGLTexture* pTable, XEFFECT_MINIATURE_PARAM* p);
    // CreateTableTexture, then the update flag cleared; 2 for null.
    XRESULT UpdateTableTexture(CXGLTexture* pTable, XEFFECT_MINIATURE_PARAM* p);
    // Both programs; with a record also the table (the update flag then cleared).
    XRESULT CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* pTable, XEFFECT_MINIATURE_PARAM* p);
    // Both programs and both table textures released (flag 1 deletes, 0 forgets); the update
    // flag raised, so the next frame builds the table again. 2 for a null argument.
    XRESULT DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* pTable, long flag);
    // The three passes; 2 for a null layer.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    void SetNeedUpdateTabelTexture(long bNeed) { m_bNeedUpdateTable = bNeed; }
    long IsNeedUpdateTabelTexture() const { return m_bNeedUpdateTable; }
    const XEFFECT_MINIATURE_PARAM& GetParam() const { return m_sParam; }
    CXGLProgram* GetVerProgram() { return &m_VerProgram; }
    long GetBlurRadius() const { return m_lBlurRadius; }

protected:
    XRESULT CreatePasses() override;
    void ReleasePasses(long flag) override;

private:
    // fbo kept at size; a size that failed is not asked of Init again until it changes.
    XRESULT SizeFbo(long index, __tag_XSize size);

    CXGLProgram m_VerProgram;  // m_Program is the horizontal program
    long m_lBlurRadius;
    CXGLFbo m_Fbo[2];          // A, B
    XFboFailure m_FboFailure[2];  // the size each could not be made at
    XEFFECT_MINIATURE_PARAM m_sParam;
    long m_bNeedUpdateTable;
};

VYR_DECLARE_FILTER_SHELL(Miniature, CXMiniatureRender);

// Mirror: one half of the picture reflected onto the other, one pass from the input texture.
// Every frame draws the horizontal mirror (the right half shows the left one reflected). The
// level has no effect.
// u_effectParam = (m, e, z, mode): z = 1 (vertical mirror, axis across the height) when
// |cos(angle)| <= 0.000001, else 0 (horizontal mirror, axis across the width); m and e are the
// axis and the reflection sum, (s * 0.5 + 0) / s and (s + 0) / s with s the mirrored side
// (0.5 and 1 for a side of 0). u_imgSize = (width, height).
void XMirror_FillConstants(long lWidth, long lHeight, int nAngle, int nMode, _tag_XEffect_DefaultConstant* pOut);

extern const char* g_szMirrorFilter_VSCode;
extern const char* g_szMirrorFilter_BaseFSCode;
extern const char* g_szMirrorFilter_FSCode;

class XEXPORT CXMirrorRender : public CXProgramTableRender {
public:
    CXMirrorRender();
    ~CXMirrorRender() override;

    using CXProgramTableRender::GetProp;
    // Every frame: the frame's size, angle 0, mode 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    // Angle 90 or 270 mirrors vertically (the lower half shows the upper one); otherwise mode 1
    // shows the right half reflected on the left, mode 0 the left half on the right. 0.
    XRESULT SetProp(_tag_XEffect_Prop_Param size, int nAngle, int nMode);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);
};

VYR_DECLARE_FILTER_SHELL(Mirror, CXMirrorRender);

// Mosaic: pixelates into square blocks whose side is a power of two (the output description's
// nEffectParam[0], 8 when 0), one pass from the input texture through a region table of the
// frame's size (a texel whose red is 0 is pixelated; the table is all zeros). The table is
// rebuilt, into the same texture, only when the block size or the frame size changes. The level
// has no effect.
typedef struct XEFFECT_MOSAIC_PARAM {
    long lBlockSize;  // as asked; rounded up to a power of two when used
    long lWidth;      // the frame's size
    long lHeight;
} XEFFECT_MOSAIC_PARAM;

// The block size when the output description asks for 0.
#define XMOSAIC_DEFAULT_BLOCK 8

// The block size rounded up to a power of two: below 2 gives 1, above 128 gives 256.
long XMosaic_BlockSize(long lAsked);
// 1 when the two records differ in any field.
long XMosaic_ParamDiffers(const XEFFECT_MOSAIC_PARAM* a, const XEFFECT_MOSAIC_PARAM* b);
// u_effectParam = (w / b, h / b, b / w, b / h); u_assistEffParam2 = (0 / w, 0 / h, 0, 0) (the
// offset of the pixelated region); u_assistEffParam3 = 0; u_imgSize = (w, h). A side of 0 gives
// 0 for the quotients by it.
void XMosaic_FillConstants(const XEFFECT_MOSAIC_PARAM* p, _tag_XEffect_DefaultConstant* pOut);

extern const char* g_szMosaicFilter_VSCode;
extern const char* g_szMosaicFilter_BaseFSCode;
extern const char* g_szMosaicFilter_FSCode;

class XEXPORT CXMosaicRender : public CXProgramTableRender {
public:
    CXMosaicRender();
    ~CXMosaicRender() override;

    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    // The template's steps, then the record of this frame (block size, frame size), SetProp and,
    // when the update flag is up, the table rebuilt; 1 when that fails (the frame is drawn with
    // the table there is).
    XRESULT BeginRender(_tag_XIRender_Param* p) override;

    using CXProgramTableRender::SetProp;
    using CXProgramTableRender::GetProp;
    // Raises the update flag when the record differs from the stored one in any field, stores
    // it and fills the constant block; 0.
    XRESULT SetProp(XEFFECT_MOSAIC_PARAM p);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);

    // The region table of the record's size into the texture (its name kept when it has one).
    XRESULT CreateTableTexture(CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p);
    // CreateTableTexture, then the update flag cleared (also after a failure); 2 for null.
    XRESULT UpdateTableTexture(CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p);
    // The program; with a record also the table (the update flag then cleared).
    XRESULT CreateProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p);
    // Raises the update flag and releases program and texture (flag 1 deletes, 0 forgets).
    XRESULT DestroyProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, long lFlag);

    void SetNeedUpdateTabelTexture(long bNeed) { m_bNeedUpdateTable = bNeed; }
    long IsNeedUpdateTabelTexture() const { return m_bNeedUpdateTable; }
    const XEFFECT_MOSAIC_PARAM& GetParam() const { return m_sParam; }

private:
    XEFFECT_MOSAIC_PARAM m_sParam;
    long m_bNeedUpdateTable;
};

VYR_DECLARE_FILTER_SHELL(Mosaic, CXMosaicRender);

// Pravo13ModifiedDark: Pravo13Modified's nine-row grade with a fixed soft-light-like step and
// darkened corners, in two passes: the frame is first copied, turned as its angles say, into a
// framebuffer of the renderer's own at the output size, and the grade and vignette are drawn
// from that framebuffer into the output. The level has no effect.
extern const char* g_szPravo13ModifiedDarkFilter_VSCode;
extern const char* g_szPravo13ModifiedDarkFilter_BaseFSCode;
extern const char* g_szPravo13ModifiedDarkFilter_FSCode;

class XEXPORT CXPravo13ModifiedDarkRender : public CXPravo13TableRender {
public:
    CXPravo13ModifiedDarkRender();
    ~CXPravo13ModifiedDarkRender() override;

    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;

    using CXProgramTableRender::GetProp;
    // Fills the vignette constants of block for a picture of size (u_assistEffParam2 =
    // (0.5, 0.5, 1 / (s / w)^2, 1 / (s / h)^2), s = 0.2 (w + h)), gives the framebuffer that size
    // (made again when it has another size or none; a size it could not be made at, such as one
    // above the GPU's limit, is not asked for again while it stays the same) and hands its
    // address out through fbo when fbo is not null. 2 for a null block or a side below 1
    // (nothing changes then); 0.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* block, __tag_XSize size, CXGLFbo** fbo);
    // The two passes: input turned into the framebuffer, then the grade from the framebuffer
    // into output with block. 2 for a null argument, 5 while the framebuffer has no storage.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    CXGLFbo* GetFbo() { return &m_Fbo; }

protected:
    CXGLFbo m_Fbo;
    XFboFailure m_FboFailure;  // the output size (lWidth x lHeight) it could not be made at
};

VYR_DECLARE_FILTER_SHELL(Pravo13ModifiedDark, CXPravo13ModifiedDarkRender);

// Sketch: a grey pencil drawing, the grey of each pixel divided by the grey of its blurred
// neighbourhood (eight neighbours, 5 and 2 texels away) through a 256 x 256 dodge table; one
// pass from the input texture. The level has no effect.
// The neighbour offset used for every frame, in texels.
#define XSKETCH_RADIUS 5
// The dodge table: 256 rows (the blurred grey) of 256 entries (the grey).
#define XSKETCH_TABLE_ROWS 256

// u_effectParam = (r / w, r / h, (r div 2) / w, (r div 2) / h); u_imgSize = (w, h). A side of
// 0 gives offsets of 0.
void XSketch_FillConstants(long lWidth, long lHeight, int nRadius, _tag_XEffect_DefaultConstant* pOut);

// Row d, entry c: 255 for c = 0; else min(255, trunc((c / D) * 255)) in single precision with
// D = d, or 255 for d = 0. pWork is not used.
XRESULT XSketch_BuildTableRows(uint8_t* pRows, uint8_t* pWork);

extern const char* g_szSketchFilter_VSCode;
extern const char* g_szSketchFilter_BaseFSCode;
extern const char* g_szSketchFilter_FSCode;

class XEXPORT CXSketchRender : public CXProgramTableRender {
public:
    CXSketchRender();
    ~CXSketchRender() override;

    using CXProgramTableRender::GetProp;
    // Every frame: the frame's size, offset 5.
    XRESULT SetProp(_tag_XEffect_Prop_Param prop) override;
    XRESULT SetProp(_tag_XEffect_Prop_Param size, int nRadius);
    // Copies the constant block out; 2 for null.
    XRESULT GetProp(_tag_XEffect_DefaultConstant* pOut);

private:
    [[maybe_unused]] float m_fRadius;  // 5, kept with the renderer; the offsets come from SetProp
};

VYR_DECLARE_FILTER_SHELL(Sketch, CXSketchRender);
