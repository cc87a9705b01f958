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
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/spatial/xgourmet_recipe.h"
#include "filters/spatial/xspatialpasses.h"
#include "platform/xplatform.h"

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
