// CXTempFboRender: the renderer template of the direct-drawing filters.
//
// A renderer of this template issues its GL calls itself. Each frame it draws the shared
// background framebuffer (BGFBO) through its own program, with its lookup textures bound, into
// the shared temporary framebuffer TempFBO1; its end step copies TempFBO1 into the output
// framebuffer, turned by the frame's turn code and rotated by its device angle, and flushes.
// TempFBO1 thus keeps the last filtered picture, unturned, for the video-record copy.
//
// BGFBO holds the newest frame whatever its kind: a memory frame (NV21, NV12, B,G,R,A) is
// converted into it by the base renderer, and a texture frame (2-D or external) is drawn into it
// with its matrix and valid rectangle (the renderer opts in with SetFillBgFboForTextureFrame).
// The render size follows the output rectangle at every BeginRender, and the shared
// framebuffers follow it. The level is never read: these filters draw at full strength, and
// their fragment text writes its result unchanged.
//
// A filter is its descriptor (_tag_XTempFboDesc), built once as a constant:
//   - its shader texts: g_sz<Name>Filter_VSCode and g_sz<Name>Filter_FSCode (no base text);
//   - its lookup textures, each with the sampler and texture unit it is bound to, and how it is
//     made: rows of 256 grey bytes from a pure recipe (filters/common/xtablerecipe.h), or by a
//     hook of the filter (pfnCreateTables when the GL resources are made, pfnLoadTablesAtInit
//     when the effect is initialised);
//   - its constant "u_effectParam" (uploaded on every draw, declared in its text or not);
//   - the few departures of single filters as small hooks: own uniforms (pfnSetUniforms), own
//     vertices (pfnGeometry), a clear alpha of 1, an end step that only flushes, trace texts.
//
//   static constexpr _tag_XTempFboDesc s_sDesc = [] {
//       _tag_XTempFboDesc d = XTempFboDesc_Make("CXFooRender", &g_szFooFilter_VSCode, &g_szFooFilter_FSCode);
//       XTempFboDesc_AddRowsTable(&d, "sampler2DEffectTable", 1, XFOO_TABLE_ROWS, 0, XFoo_BuildTableRows);
//       XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);
//       return d;
//   }();
//   VYR_DEFINE_TEMPFBO_RENDER(CXFooRender, s_sDesc)
//
// The view matrix "matrixView" scales y so that the drawn quad fills the viewport: for the
// shell's quad (height 2 x long side / short side of the surface) and a render size with the
// surface's proportions it is diag(1, render width / render height, 1, 1), the value made with
// the GL resources; for any other quad (the shell's 2 x 2 quad of an effect created while the
// surface was still 0 x 0) it is refitted at the draw, so the whole of BGFBO always lands on the
// whole of TempFBO1.
//
// GL thread only; no lock of its own (the frame lock is taken inside RenderCameraDataToBgFbo).
#pragma once

#include "engine/xrecords.h"
#include "engine/xrender.h"
#include "filters/common/xtablerecipe.h"
#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xgltexture.h"
#include "gltoolkit/xmaths.h"

class CXTempFboRender;

// Lookup textures a renderer of the template holds (EarlyBird binds five).
#define XTEMPFBO_MAX_TABLES 6

// When the lookup textures are made.
#define XTEMPFBO_TABLES_AT_CREATION 0L  // by CreateGlResource: rows recipes, or pfnCreateTables
#define XTEMPFBO_TABLES_AT_INIT 1L      // by the effect's Init through LoadTablesAtInit (no table
                                        // step in CreateGlResource)

// The draw's closing trace, after "==><render class>::".
#define XTEMPFBO_TRACE_RENDERLAYER 0L          // "RenderLayer(): finished, lVtxCount=%ld, costTime=%ldms"
#define XTEMPFBO_TRACE_RENDERFILTER_COUNT 1L   // "RenderFilter(): finished, lVtxCount=%ld, costTime=%ldms"
#define XTEMPFBO_TRACE_RENDERFILTER 2L         // "RenderFilter(): finished, costTime=%ldms"
#define XTEMPFBO_TRACE_RENDERFILTER_RENDER 3L  // "RenderFilter(): finished, render_costTime=%ldms"

// One lookup texture: where it is bound and, for a rows table, how it is computed.
typedef struct _tag_XTempFboTable {
    const char* szSampler;         // sampler it is bound to; null: made but never bound
    long lUnit;                    // texture unit; a table on unit 0 replaces the background
    long lRows;                    // rows of 256 grey bytes from pfnRows (0: made by a hook)
    long lWorkBytes;               // zeroed work buffer handed to pfnRows (0: none)
    PFN_XBuildTableRows pfnRows;
    const char* szTraceName;       // in "fail to create %s texture" (null: "table")
} _tag_XTempFboTable;

// The vertices of one draw: positions of lPosComponents floats and texture coordinates of
// lTexComponents floats, each with its stride in bytes. A hook that draws a quad of its own
// writes it into fStorage and points the arrays there.
typedef struct _tag_XTempFboGeometry {
    const float* pPosition;
    long lPosComponents;
    long lPosStride;
    const float* pTexcoord;
    long lTexComponents;
    long lTexStride;
    long lVertexCount;
    float fStorage[64];
} _tag_XTempFboGeometry;

// Makes the filter's lookup textures (in place of the rows step): 0 or a result code; textures
// made before a failure are released by the template.
typedef XRESULT (*PFN_XTempFboCreateTables)(CXTempFboRender* pRender);
// Loads the filter's lookup textures when the effect is initialised (szResPath: the effect's
// resource directory, possibly null). The effect ignores the result.
typedef XRESULT (*PFN_XTempFboLoadTables)(CXTempFboRender* pRender, const char* szResPath);
// Uploads the filter's own uniforms with its program current (after "u_effectParam").
typedef void (*PFN_XTempFboSetUniforms)(CXTempFboRender* pRender, unsigned int hProgram,
                                        const _tag_XIRender_LayerInfo* pLayer);
// Fills the vertices of the draw in place of the layer's quad.
typedef void (*PFN_XTempFboGeometry)(CXTempFboRender* pRender, const _tag_XIRender_LayerInfo* pLayer,
                                     _tag_XTempFboGeometry* pGeometry);

typedef struct _tag_XTempFboDesc {
    const char* szRenderName;          // class name in the traces, e.g. "CXChalkBoardRender"
    const char* const* ppVSCode;       // &g_sz<Name>Filter_VSCode
    const char* const* ppFSCode;       // &g_sz<Name>Filter_FSCode
    const char* szImageSampler;        // the background picture's sampler on unit 0
    long lTableCount;
    _tag_XTempFboTable sTable[XTEMPFBO_MAX_TABLES];
    long lTableStep;                   // XTEMPFBO_TABLES_*
    long bReloadInitTables;            // AT_INIT: CreateGlResource loads missing or released tables
                                       // again, and fails (nothing drawn) while one is missing
    long bEffectParam;                 // 1: "u_effectParam" = fEffectParam on every draw
    float fEffectParam[4];
    float fClearAlpha;                 // alpha of the clear before the draw (0; Fresh 1)
    long bEndCopies;                   // 1: EndRender copies TempFBO1 to the output (0: flush only)
    long lDrawTrace;                   // XTEMPFBO_TRACE_*
    long bCreateCostTime;              // 1: the creation trace carries ", costTime=%ldms"
    long bTableFinishedTrace;          // 1: a rows table traces "finished, calculate=..., textureTime=..."
    long lTableNoMemoryResult;         // result of a failed table allocation (0: 4)
    long bTableNoMemoryTrace;          // 1: a failed table allocation traces "no memory for table"
    const char* szBeginTrace;          // extra BeginRender trace with its milliseconds (%ld), or null
    PFN_XTempFboCreateTables pfnCreateTables;
    PFN_XTempFboLoadTables pfnLoadTablesAtInit;
    PFN_XTempFboSetUniforms pfnSetUniforms;
    PFN_XTempFboGeometry pfnGeometry;
} _tag_XTempFboDesc;

// A descriptor with the template's defaults: "vFragTxrImage" on unit 0, no tables, no constant,
// clear to (0, 0, 0, 0), the copy to the output, the RenderLayer trace.
constexpr _tag_XTempFboDesc XTempFboDesc_Make(const char* szRenderName, const char* const* ppVSCode,
                                              const char* const* ppFSCode) {
    _tag_XTempFboDesc d{};
    d.szRenderName = szRenderName;
    d.ppVSCode = ppVSCode;
    d.ppFSCode = ppFSCode;
    d.szImageSampler = "vFragTxrImage";
    d.lTableStep = XTEMPFBO_TABLES_AT_CREATION;
    d.fClearAlpha = 0.0f;
    d.bEndCopies = 1;
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERLAYER;
    return d;
}

// Appends a table bound to szSampler on lUnit; lRows > 0 computes it with pfnRows.
constexpr void XTempFboDesc_AddTable(_tag_XTempFboDesc* d, const char* szSampler, long lUnit, long lRows,
                                     long lWorkBytes, PFN_XBuildTableRows pfnRows, const char* szTraceName = nullptr) {
    if (d->lTableCount >= XTEMPFBO_MAX_TABLES) return;
    _tag_XTempFboTable& t = d->sTable[d->lTableCount++];
    t.szSampler = szSampler;
    t.lUnit = lUnit;
    t.lRows = lRows;
    t.lWorkBytes = lWorkBytes;
    t.pfnRows = pfnRows;
    t.szTraceName = szTraceName;
}

constexpr void XTempFboDesc_SetEffectParam(_tag_XTempFboDesc* d, float x, float y, float z, float w) {
    d->bEffectParam = 1;
    d->fEffectParam[0] = x;
    d->fEffectParam[1] = y;
    d->fEffectParam[2] = z;
    d->fEffectParam[3] = w;
}

class XEXPORT CXTempFboRender : public CXRender {
public:
    explicit CXTempFboRender(const _tag_XTempFboDesc* pDesc);
    virtual ~CXTempFboRender();

    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    XRESULT EndRender() override;
    XRESULT RenderToOutput(__tag_XBITMAP** out) override;

    // The draw: the background picture through the program into the framebuffer; 2 for a null
    // layer (before any GL call), else 0 (GL errors are stored and passed to the hook only).
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, unsigned long framebuffer);
    // Makes the lookup textures (rows recipes, or the filter's pfnCreateTables); 0, 4 for no
    // memory, or the failure code of a recipe or of CXGLTexture::Init (nothing left made).
    XRESULT CreateTableTexture();
    // The filter shell's table-loading step at the end of the effect's Init (filters whose
    // tables are read from the resource directory when the effect starts): runs
    // pfnLoadTablesAtInit. CreateGlResource runs it again while a table is missing.
    XRESULT LoadTablesAtInit(const char* szResPath);

    const _tag_XTempFboDesc* GetDesc() const { return m_pDesc; }
    CXGLProgram* GetProgram() { return &m_Program; }
    CXGLTexture* GetTables() { return m_Tables; }
    CXGLTexture* GetTable(long i) { return (i >= 0 && i < XTEMPFBO_MAX_TABLES) ? &m_Tables[i] : nullptr; }
    const _tag_XMatrix* GetViewMatrix() const { return &m_mtxView; }
    // The GL names of the shared framebuffers this renderer draws from and into (0 while the
    // GL resources are not made).
    unsigned int GetBackgroundTexture() const;
    unsigned int GetTempFbo() const;
    // The resource directory LoadTablesAtInit was last given (null when none).
    const char* GetResDir() const { return m_szResDir; }
    // Joins a directory and a file name as "%s/%s" into pOut of lSize bytes; 0, or 0x1008 for a
    // null or empty directory or a path that does not fit (pOut is then empty).
    static XRESULT JoinResPath(const char* szDir, const char* szFile, char* pOut, long lSize);

    // Computes a table's rows into a 256-byte-per-row bitmap and makes it into pTable (grey,
    // nearest, clamped); the template's rows step, open to hooks that make rows tables too.
    XRESULT MakeRowsTable(const _tag_XTempFboTable* t, CXGLTexture* pTable);

protected:
    // The view matrix of a draw: the one made with the GL resources; for the shell's own
    // full-screen quad (six corners at x = +-1, y = +-h with h >= 1) that it does not fit, the scale that
    // makes that quad fill the viewport. The member itself never changes after creation.
    _tag_XMatrix FitViewMatrix(const _tag_XTempFboGeometry* g) const;
    void ReleaseProgramAndTables(long bDestroy);

    const _tag_XTempFboDesc* m_pDesc;
    CXGLProgram m_Program;
    _tag_XMatrix m_mtxView;
    CXGLTexture m_Tables[XTEMPFBO_MAX_TABLES];
    long m_bInitTablesLoaded;  // AT_INIT tables made and not yet released
    long m_bInitLoadFailed;    // the last LoadTablesAtInit failed (and traced why)
    char* m_szResDir;          // XMemAlloc'ed copy

private:
    CXTempFboRender(const CXTempFboRender&) = delete;
    CXTempFboRender& operator=(const CXTempFboRender&) = delete;

    long TableCount() const;
    void KeepResDir(const char* szResPath);
    void FillLayerGeometry(const _tag_XIRender_LayerInfo* layer, _tag_XTempFboGeometry* g) const;
};

// Declares a renderer class of the template (for headers).
#define VYR_DECLARE_TEMPFBO_RENDER(RenderClass)              \
    class XEXPORT RenderClass : public CXTempFboRender {     \
    public:                                                  \
        RenderClass();                                       \
        ~RenderClass() override;                             \
    }

// Defines it with its descriptor (in the filter's .cpp).
#define VYR_DEFINE_TEMPFBO_RENDER(RenderClass, desc)                 \
    RenderClass::RenderClass() : CXTempFboRender(&(desc)) {}         \
    RenderClass::~RenderClass() {}
