// CXProgramTableRender: the renderer template of the table-driven filters.
//
// A renderer of this template owns one GLSL program and the lookup textures its fragment text
// samples, computes its tables once when its GL resources are created, and draws every frame in
// one pass: the newest frame through its program into the output framebuffer
// (CXGLUtility::RenderFilterToFbo), with the level as "fCoverOpacity".
//
// A filter is mostly data: its renderer class CX<Name>Render derives from this template and
// hands the constructor a descriptor (XProgramTableDesc) naming
//   - its shader texts (g_sz<Name>Filter_VSCode, _BaseFSCode, _FSCode; the fragment source is
//     the base text followed by the filter's own text),
//   - its table textures (none, one or two) and how each is made: rows from a pure recipe
//     (filters/common/xtablerecipe.h), a build function of its own, a PNG image compiled into
//     the library, or a PNG file of the resource directory,
//   - its constant block and when it is filled (a per-frame hook through SetProp),
//   - and the few small departures a filter has.
//
// Frames: a texture frame is drawn from the input-texture record with its matrix and valid
// rectangle; a memory frame (NV21, NV12, B,G,R,A) from the converted picture in the shared frame
// framebuffer, a 2-D texture of the frame's own size and orientation (identity matrix, the
// frame's valid rectangle), so that the filter sees the same input size either way (GetFrameSource).
// Either is turned once by the frame's turn code and rotated by its device angle. The render size
// is taken from the output rectangle at every BeginRender and the shared framebuffers are kept
// at that size.
//
// GL thread only; no lock of its own (the frame lock is taken inside RenderCameraDataToBgFbo).
#pragma once

#include "engine/xrecords.h"
#include "engine/xrender.h"
#include "filters/common/xtablerecipe.h"
#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xgltexture.h"
#include "gltoolkit/xglutility.h"
#include "gltoolkit/xmaths.h"

class CXProgramTableRender;

// The record handed by value to a renderer's SetProp: width, height and orientation.
#ifndef XEFFECT_PROP_PARAM_DEFINED
#define XEFFECT_PROP_PARAM_DEFINED
typedef struct _tag_XEffect_Prop_Param {
    long lWidth;
    long lHeight;
    long lOrientation;
} _tag_XEffect_Prop_Param;
#endif

// The largest composed fragment source, closing zero included.
#define XPROGRAMTABLE_MAX_SOURCE 102400L
// Table textures a renderer of the template holds.
#define XPROGRAMTABLE_MAX_TABLES 2

// How one table texture is made.
#define XTABLE_KIND_NONE 0L       // an empty texture object (a filter without tables)
#define XTABLE_KIND_ROWS 1L       // lRows rows of 256 bytes from pfnRows, grey, nearest, clamped
#define XTABLE_KIND_BUILD 2L      // pfnBuild makes the texture itself
#define XTABLE_KIND_IMAGE 3L      // a PNG image compiled into the library (its first row at t = 0)
// An IMAGE table that does not decode answers 3 ("fail to load png table"); one whose texture
// cannot be made answers the texture's code, its texture deleted. Table 0 traces as
// CreateTableTexture, table 1 as CreateLayerTexture ("fail to create png texture").
#define XTABLE_KIND_RESFILE 4L    // a PNG file of the resource directory (first row at t = 0)

// A table build function of a filter's own: fills the texture; 0 or a result code.
typedef XRESULT (*PFN_XBuildTableTexture)(CXProgramTableRender* pRender, CXGLTexture* pTable);

typedef struct _tag_XProgramTableTable {
    long lKind;                       // XTABLE_KIND_*
    long lRows;                       // ROWS: number of rows
    long lWorkBytes;                  // ROWS: bytes of the recipe's zeroed work buffer (0: none)
    PFN_XBuildTableRows pfnRows;      // ROWS
    PFN_XBuildTableTexture pfnBuild;  // BUILD
    const unsigned char* pImage;      // IMAGE: the PNG file's bytes
    unsigned long lImageBytes;        // IMAGE
    const char* szFileName;           // RESFILE: file name inside the resource directory
    long lFilterMode;                 // IMAGE, RESFILE: CXGLTexture filter mode (5 nearest)
} _tag_XProgramTableTable;

// When the constant block reaches the pass.
#define XCONSTANTS_NONE 0L     // no block: the pass gets none
#define XCONSTANTS_PASSED 1L   // filled per frame by pfnFillConstants, handed to the pass
#define XCONSTANTS_KEPT 2L     // filled per frame by pfnFillConstants, never handed to the pass
// Filled per frame by pfnFillConstants before the frame is recorded, so from the size of the
// previous frame's picture (a size change reaches the block one frame late), handed to the pass.
#define XCONSTANTS_PASSED_PREVIOUS 3L

// Fills the constant block for a frame; prop holds the size of the frame's source picture (0 x 0
// while no frame has arrived: a constant that divides by a size takes XProgramTable_Ratio's
// neutral value then, never NaN or infinity).
static inline float XProgramTable_Ratio(float num, float den, float neutral) {
    return (den > 0.0f || den < 0.0f) ? num / den : neutral;
}

// Departures of a renderer's traces from the template's.
#define XPROGRAMTABLE_TRACE_NO_COSTTIME 1L       // the creation trace carries no ", costTime=%ldms"
#define XPROGRAMTABLE_TRACE_TABLE_NO_MEMORY 2L   // a rows table without memory traces "no memory for table"
// The finished trace of the table step comes once, after every table is made: "finished,
// calculate=%ldms, textureTime=%ldms" (the rows' computing, then the rest) ...
#define XPROGRAMTABLE_TRACE_FINISHED_AFTER_ALL 4L
// ... or "finished, textureTime=%ldms" with the time of the whole step.
#define XPROGRAMTABLE_TRACE_TEXTURES_FINISHED 8L

typedef void (*PFN_XFillConstants)(CXProgramTableRender* pRender, const _tag_XEffect_Prop_Param* pProp,
                                   _tag_XEffect_DefaultConstant* pConstants);

typedef struct _tag_XProgramTableDesc {
    const char* szRenderName;         // class name used in the traces, e.g. "CXFreshNewRender"
    const char* const* ppVSCode;      // &g_sz<Name>Filter_VSCode
    const char* const* ppBaseFSCode;  // &g_sz<Name>Filter_BaseFSCode
    const char* const* ppFSCode;      // &g_sz<Name>Filter_FSCode
    long lTableCount;                 // texture objects in use: 1 or 2 (1 for "no table")
    _tag_XProgramTableTable sTable[XPROGRAMTABLE_MAX_TABLES];
    long lConstantMode;               // XCONSTANTS_*
    PFN_XFillConstants pfnFillConstants;
    long lTraceFlags;                 // XPROGRAMTABLE_TRACE_*
} _tag_XProgramTableDesc;

class XEXPORT CXProgramTableRender : public CXRender {
public:
    explicit CXProgramTableRender(const _tag_XProgramTableDesc* pDesc);
    virtual ~CXProgramTableRender();

    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;
    XRESULT BeginRender(_tag_XIRender_Param* p) override;
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override;
    XRESULT EndRender() override;
    XRESULT RenderToOutput(__tag_XBITMAP** out) override;

    // Builds the program and the tables into the given objects (the composite filter builds a
    // part's program and tables into objects of its own). table points to lTableCount objects.
    XRESULT CreateProgramAndTable(CXGLProgram* program, CXGLTexture* table);
    // Computes the filter's tables and makes the texture(s); 0 for a filter without tables.
    XRESULT CreateTableTexture(CXGLTexture* table);
    // Releases them: flag 1 deletes the GL objects, 0 only forgets them.
    XRESULT DestroyProgramAndTable(CXGLProgram* program, CXGLTexture* table, long flag);
    // Draws one layer: constants may be null; input is the source picture to draw.
    XRESULT RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* constants,
                         _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output);

    // Stores the parameter record and, for a filter with a per-frame constant block, fills it.
    virtual XRESULT SetProp(_tag_XEffect_Prop_Param prop);
    virtual XRESULT GetProp(_tag_XEffect_Prop_Param* prop);

    // Composes the fragment source (base text, then the filter's text) into pOut of lSize
    // bytes; answers the length, or -1 when a text is missing and -2 when it does not fit.
    long ComposeFragmentSource(char* pOut, long lSize) const;

    // The trace of a finished RenderFilter: "==>%s::RenderFilter(): finished, costTime=%ldms"
    // with the renderer's name; a renderer whose draw trace reads otherwise overrides it.
    virtual void TraceRenderFinished(const _tag_XIRender_LayerInfo* layer, long lCostMs);

    const _tag_XProgramTableDesc* GetDesc() const { return m_pDesc; }
    CXGLProgram* GetProgram() { return &m_Program; }
    CXGLTexture* GetTables() { return m_Tables; }
    _tag_XEffect_DefaultConstant* GetConstants() { return &m_sConstants; }
    // The last non-null resource directory this renderer was given (null when none).
    const char* GetResDir() const { return m_szResDir; }
    // Joins the resource directory and a file name as "%s/%s" into pOut; 0, or 0x1008 when no
    // directory is known (null or empty) or the path does not fit.
    XRESULT MakeResFilePath(const char* szFile, char* pOut, long lSize) const;

protected:
    // SetProp with the size of the picture GetFrameSource names at this moment (0 x 0 before
    // any frame).
    void FillConstantsFromFrameSource();
    // Remembers a non-null, non-empty resource directory (copied).
    void KeepResDir(const char* szResPath);
    // The GL objects CreateGlResource builds after the shared ones (default: the one program
    // and its tables); a renderer with passes of its own builds them here.
    virtual XRESULT CreatePasses();

    const _tag_XProgramTableDesc* m_pDesc;
    CXGLProgram m_Program;
    _tag_XMatrix m_mtxView;
    _tag_XEffect_DefaultConstant m_sConstants;
    CXGLTexture m_Tables[XPROGRAMTABLE_MAX_TABLES];
    _tag_XEffect_Prop_Param m_sProp;
    char* m_szResDir;  // XMemAlloc'ed copy

private:
    CXProgramTableRender(const CXProgramTableRender&) = delete;
    CXProgramTableRender& operator=(const CXProgramTableRender&) = delete;

    long TableCount() const;
    // pCalcMs: the milliseconds the rows took (the finished trace is then left to the caller).
    XRESULT MakeRowsTable(long index, const _tag_XProgramTableTable* t, CXGLTexture* table, long* pCalcMs);
    XRESULT MakeImageTable(long index, const _tag_XProgramTableTable* t, CXGLTexture* table);
};

// A renderer of the template whose creation steps also take the resource directory (the filters
// that read files from it, and those the composite filter builds with one).
class XEXPORT CXResDirTableRender : public CXProgramTableRender {
public:
    explicit CXResDirTableRender(const _tag_XProgramTableDesc* pDesc) : CXProgramTableRender(pDesc) {}
    ~CXResDirTableRender() override {}

    using CXProgramTableRender::CreateProgramAndTable;
    using CXProgramTableRender::CreateTableTexture;
    // The template's, with the resource directory to read files from (null or empty: the last
    // one this renderer was given).
    XRESULT CreateProgramAndTable(CXGLProgram* program, CXGLTexture* table, char* szResDir);
    XRESULT CreateTableTexture(CXGLTexture* table, char* szResDir);

protected:
    // CreateGlResource hands the resource directory of its parameter on.
    XRESULT CreatePasses() override;
};

#define VYR_DECLARE_RESDIR_TABLE_RENDER(RenderClass)             \
    class XEXPORT RenderClass : public CXResDirTableRender {     \
    public:                                                      \
        RenderClass();                                           \
        ~RenderClass() override;                                 \
    }

#define VYR_DEFINE_RESDIR_TABLE_RENDER(RenderClass, desc) \
    RenderClass::RenderClass() : CXResDirTableRender(&(desc)) {} \
    RenderClass::~RenderClass() {}

// A table step without time stamps or finished trace: lRows rows from pfnRows (with a zeroed
// work buffer of lWorkBytes) made into a grey texture with nearest sampling. Without memory for
// the work buffer: -1, nothing touched; without memory for the table: the texture released and
// lNoTableMemoryResult. A failing recipe or upload traces "fail to create table texture, res=0x%x"
// with the renderer's name and answers its code.
XRESULT XProgramTable_MakeUntimedRowsTable(CXProgramTableRender* pRender, CXGLTexture* pTable,
                                           PFN_XBuildTableRows pfnRows, long lRows, long lWorkBytes,
                                           XRESULT lNoTableMemoryResult);

// Declares a renderer class of the template: class CX<Name>Render with the descriptor given.
#define VYR_DECLARE_PROGRAM_TABLE_RENDER(RenderClass)            \
    class XEXPORT RenderClass : public CXProgramTableRender {    \
    public:                                                      \
        RenderClass();                                           \
        ~RenderClass() override;                                 \
    }

#define VYR_DEFINE_PROGRAM_TABLE_RENDER(RenderClass, desc) \
    RenderClass::RenderClass() : CXProgramTableRender(&(desc)) {} \
    RenderClass::~RenderClass() {}
