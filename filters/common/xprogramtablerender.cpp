// The program-and-table renderer template.
#include "filters/common/xprogramtablerender.h"

#include <stdio.h>
#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/common/xresdir.h"
#include "gltoolkit/xgl.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Draws a filter that is described by a descriptor: one program plus a few lookup textures.
// CreateGlResource builds them through CreatePasses, CreateProgramAndTable and CreateTableTexture,
// and a failure on the way undoes what was finished before it. A frame runs BeginRender, which
// records the camera picture and fills the constants as the descriptor's mode asks, then
// RenderLayer, which draws through RenderFilter, then EndRender. Release goes through
// DestroyProgramAndTable with flag 1 from DestroyGlResource and flag 0 from ResetGlResource. The
// resource directory is kept as a member because tables may be read from files in it.
#define PT_TAG "OMBRIX_ENG"

// Keeps the descriptor's pointer and makes no copy, so the descriptor has to outlive the renderer.
CXProgramTableRender::CXProgramTableRender(const _tag_XProgramTableDesc* pDesc)
    : CXRender(), m_pDesc(pDesc), m_szResDir(nullptr) {
    XMemSet(&m_mtxView, 0, sizeof(m_mtxView));
    XMemSet(&m_sConstants, 0, sizeof(m_sConstants));
    XMemSet(&m_sProp, 0, sizeof(m_sProp));
}

// Inside a destructor the call runs this class's ResetGlResource, not one of a derived class,
// whose part is already gone. That call covers the first TableCount() tables; the loop then goes
// over the whole array.
CXProgramTableRender::~CXProgramTableRender() {
    ResetGlResource();
    for (long i = 0; i < XPROGRAMTABLE_MAX_TABLES; i++) m_Tables[i].Deinit(0);
    m_Program.Deinit(0);
    XMemFree(m_szResDir);
    m_szResDir = nullptr;
}

// Clamps the descriptor's count to 1..XPROGRAMTABLE_MAX_TABLES, so loops over m_Tables stay inside
// the array. A count of 0 still gives 1; an entry of kind XTABLE_KIND_NONE is then simply passed
// over at creation.
long CXProgramTableRender::TableCount() const {
    long n = m_pDesc != nullptr ? m_pDesc->lTableCount : 1;
    if (n < 1) n = 1;
    if (n > XPROGRAMTABLE_MAX_TABLES) n = XPROGRAMTABLE_MAX_TABLES;
    return n;
}

void CXProgramTableRender::KeepResDir(const char* szResPath) { XKeepResDirCopy(&m_szResDir, szResPath); }

XRESULT CXProgramTableRender::MakeResFilePath(const char* szFile, char* pOut, long lSize) const {
    if (szFile == nullptr || pOut == nullptr || lSize < 1) return XERR_INVALID_PARAM;
    // From here on a failure leaves an empty string, not a half-written path.
    pOut[0] = '\0';
    if (m_szResDir == nullptr || m_szResDir[0] == '\0') return XERR_FILE_OPEN;
    int n = snprintf(pOut, (size_t)lSize, "%s/%s", m_szResDir, szFile);
    // snprintf answers the full length without the terminator, even when it had to cut. "res" and
    // "a.data" join to 10 characters, so lSize 10 is refused and 11 is the smallest that fits.
    if (n < 0 || (long)n >= lSize) {
        pOut[0] = '\0';
        return XERR_FILE_OPEN;
    }
    return XERR_NONE;
}

// Joins the shared base text and the filter's own text, in this order. Answers the length without
// terminator, -1 if a text is missing, or -2 if the buffer is absent or too small; for texts of
// 100 and 50 characters lSize must be at least 151.
long CXProgramTableRender::ComposeFragmentSource(char* pOut, long lSize) const {
    if (m_pDesc == nullptr || m_pDesc->ppBaseFSCode == nullptr || m_pDesc->ppFSCode == nullptr) return -1;
    const char* base = *m_pDesc->ppBaseFSCode;
    const char* own = *m_pDesc->ppFSCode;
    if (base == nullptr || own == nullptr) return -1;
    size_t lb = strlen(base), lo = strlen(own);
    if (pOut == nullptr || lSize < 1 || (long)(lb + lo + 1) > lSize) return -2;
    memcpy(pOut, base, lb);
    memcpy(pOut + lb, own, lo);
    pOut[lb + lo] = '\0';
    return (long)(lb + lo);
}

// ------------------------------------------------------------------------------------ creation

XRESULT CXProgramTableRender::CreateGlResource(_tag_XIRender_Param* p) {
    const char* name = m_pDesc->szRenderName;
    // A repeated call ends before p is looked at, so it does not change the kept directory;
    // BeginRender does that for itself.
    if (m_bReady) {
        XOS_Trace(PT_TAG, "==>%s::CreateGlResource(): [WARNING] GL resource is ready!", name);
        return XERR_NONE;
    }
    unsigned long t0 = XOS_GetCurrTimeStamp();
    // Has to come before CreatePasses, where tables of kind XTABLE_KIND_RESFILE join their file
    // names to this directory.
    if (p != nullptr) KeepResDir(p->szResPath);
    XRESULT res = CXRender::CreateGlResource(p);
    if (res != XERR_NONE) {
        // Without the shared resources nothing can be drawn; building the program anyway would
        // leave it behind when the next frame tries again.
        XOS_ThrowException();
        return res;
    }
    res = CreatePasses();
    if (res != XERR_NONE) {
        XOS_Trace(PT_TAG, "==>%s::CreateGlResource(): [ERROR] fail to CreateProgramAndTable!", name);
        // CreateProgramAndTable has undone its own part by now, but the base class's step had
        // succeeded, so the full release is run to take that back too.
        DestroyGlResource();
        return res;
    }
    // A scale of 1 on each axis leaves positions unchanged. Until this point the matrix is all
    // zeros from the constructor, which would collapse anything drawn with it.
    XMATRIX_Scale(&m_mtxView, 1.0f, 1.0f, 1.0f);
    long cost = (long)(XOS_GetCurrTimeStamp() - t0);
    if (m_pDesc->lTraceFlags & XPROGRAMTABLE_TRACE_NO_COSTTIME)
        XOS_Trace(PT_TAG, "==>%s::CreateGlResource(): successful, renderFBOSize=(%ld, %ld)", name,
                  m_sizeRender.lWidth, m_sizeRender.lHeight);
    else
        XOS_Trace(PT_TAG, "==>%s::CreateGlResource(): successful, renderFBOSize=(%ld, %ld), costTime=%ldms",
                  name, m_sizeRender.lWidth, m_sizeRender.lHeight, cost);
    return XERR_NONE;
}

// The plain case of one program with its tables, held in the members; CXResDirTableRender has its
// own version that hands the directory along.
XRESULT CXProgramTableRender::CreatePasses() { return CreateProgramAndTable(&m_Program, m_Tables); }

XRESULT CXProgramTableRender::CreateProgramAndTable(CXGLProgram* program, CXGLTexture* table) {
    const char* name = m_pDesc->szRenderName;
    if (program == nullptr || table == nullptr) {
        XOS_Trace(PT_TAG, "==>%s::CreateProgramAndTable(): [ERROR] INVALID_PARAM!", name);
        return XERR_INVALID_PARAM;
    }
    // The fragment source is composed afresh each time, into memory of this call.
    long len = ComposeFragmentSource(nullptr, 0);
    // With a null buffer the call is only a probe: -1 means a text is missing, -2 that both exist.
    // The strlen calls below dereference both pointers and rely on this test.
    if (len == -1) {
        XOS_Trace(PT_TAG, "==>%s::CreateProgramAndTable(): [ERROR] INVALID_PARAM!", name);
        return XERR_INVALID_PARAM;
    }
    // Counts the terminator: texts of 3000 and 1200 characters need 4201 bytes. A need of exactly
    // XPROGRAMTABLE_MAX_SOURCE still passes.
    long need = (long)(strlen(*m_pDesc->ppBaseFSCode) + strlen(*m_pDesc->ppFSCode) + 1);
    if (need > XPROGRAMTABLE_MAX_SOURCE) {
        XOS_Trace(PT_TAG, "==>%s::CreateProgramAndTable(): [ERROR] fragment source too long, %ld bytes", name,
                  need);
        return XERR_NO_MEMORY;
    }
    char* source = (char*)XMemAlloc(need);
    if (source == nullptr) return XERR_NO_MEMORY;
    ComposeFragmentSource(source, need);
    const char* vs = (m_pDesc->ppVSCode != nullptr) ? *m_pDesc->ppVSCode : nullptr;
    XRESULT res = program->Init(vs, source);
    // Released before the result is tested, so both outcomes free it.
    XMemFree(source);
    if (res != XERR_NONE) {
        XOS_Trace(PT_TAG, "==>%s::CreateProgramAndTable(): [ERROR] fail to initialize effect program!", name);
        return res;
    }
    res = CreateTableTexture(table);
    if (res != XERR_NONE) {
        XOS_Trace(PT_TAG, "==>%s::CreateProgramAndTable(): [ERROR] fail to create table texture!", name);
        // The tables finished before the failing one were released by CreateTableTexture, so the
        // program is what remains to undo.
        program->Deinit(1);
        return res;
    }
    return XERR_NONE;
}

XRESULT CXProgramTableRender::MakeRowsTable(long index, const _tag_XProgramTableTable* t, CXGLTexture* table,
                                            long* pCalcMs) {
    const char* name = m_pDesc->szRenderName;
    // The calculation time runs from here to t1 and so includes allocating and clearing the memory
    // as well as pfnRows.
    unsigned long t0 = XOS_GetCurrTimeStamp();
    long rows = t->lRows;
    if (rows < 1 || t->pfnRows == nullptr) return XERR_INVALID_PARAM;
    uint8_t* mem = (uint8_t*)XMemAlloc(rows * XTABLE_ROW_SIZE);
    uint8_t* work = t->lWorkBytes > 0 ? (uint8_t*)XMemAlloc(t->lWorkBytes) : nullptr;
    // A null work pointer is an error only if scratch memory was asked for; with lWorkBytes 0 it
    // is normal and pfnRows receives null.
    if (mem == nullptr || (t->lWorkBytes > 0 && work == nullptr)) {
        if (m_pDesc->lTraceFlags & XPROGRAMTABLE_TRACE_TABLE_NO_MEMORY)
            XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): [ERROR] no memory for table", name);
        table->Deinit(1);
        XMemFree(mem);
        XMemFree(work);
        return XERR_NO_MEMORY;
    }
    // Entries that pfnRows does not write read as 0 instead of leftover heap content.
    XMemSet(mem, 0, rows * XTABLE_ROW_SIZE);
    if (work != nullptr) XMemSet(work, 0, t->lWorkBytes);
    XRESULT res = t->pfnRows(mem, work);
    XMemFree(work);
    if (res != XERR_NONE) {
        // Tables are numbered from 1 in the traces: index 0 is reported as "table1".
        XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to compute table%ld, res=0x%x", name,
                  index + 1, (unsigned)res);
        table->Deinit(1);
        XMemFree(mem);
        return res;
    }
    unsigned long t1 = XOS_GetCurrTimeStamp();
    res = XTable_InitRowsTexture(table, mem, rows);
    if (res != XERR_NONE) {
        XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to create table%ld texture, res=0x%x", name,
                  index + 1, (unsigned)res);
        table->Deinit(1);
        XMemFree(mem);
        return res;
    }
    XMemFree(mem);  // the texture keeps the data
    unsigned long t2 = XOS_GetCurrTimeStamp();
    // With pCalcMs the time is added to the caller's sum and this table stays silent, since the
    // caller traces once for all tables; without it each table traces for itself.
    if (pCalcMs != nullptr)
        *pCalcMs += (long)(t1 - t0);
    else
        XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): finished, calculate=%ldms, textureTime=%ldms", name,
                  (long)(t1 - t0), (long)(t2 - t1));
    return XERR_NONE;
}

// Makes a table from a PNG, either compiled in or read from the resource directory. Both ways free
// the bitmap once Init has returned and empty the table if Init failed.
XRESULT CXProgramTableRender::MakeImageTable(long index, const _tag_XProgramTableTable* t, CXGLTexture* table) {
    const char* name = m_pDesc->szRenderName;
    __tag_XBITMAP* bmp = nullptr;
    XRESULT res;
    if (t->lKind == XTABLE_KIND_IMAGE) {
        // A compiled-in image: the first table traces as the table step, a second one (an
        // image beside a computed table) as the layer step.
        const char* step = index == 0 ? "CreateTableTexture" : "CreateLayerTexture";
        if (t->pImage == nullptr || t->lImageBytes == 0) return XERR_INVALID_PARAM;
        unsigned long t0 = XOS_GetCurrTimeStamp();
        // The decoder's result is not looked at here; bmp, null until now, alone decides whether
        // there is a picture.
        CXImgUtility::LoadPngImgBuf(t->pImage, t->lImageBytes, &bmp, 0);
        if (bmp == nullptr) {
            XOS_Trace(PT_TAG, "==>%s::%s(): [ERROR] fail to load png table", name, step);
            return XERR_UNSUPPORTED;
        }
        unsigned long t1 = XOS_GetCurrTimeStamp();
        res = table->Init(bmp, t->lFilterMode);
        XBmpFree(bmp);
        if (res != XERR_NONE) {
            if (index == 0)
                XOS_Trace(PT_TAG, "==>%s::%s(): [ERROR] fail to create table1 texture, res=0x%x", name, step,
                          (unsigned)res);
            else
                XOS_Trace(PT_TAG, "==>%s::%s(): [ERROR] fail to create png texture, res=0x%x", name, step,
                          (unsigned)res);
            table->Deinit(1);
            return res;
        }
        XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): finished, calculate=%ldms, textureTime=%ldms", name,
                  (long)(t1 - t0), (long)(XOS_GetCurrTimeStamp() - t1));
        return XERR_NONE;
    }
    char path[1024];
    res = MakeResFilePath(t->szFileName, path, (long)sizeof(path));
    // Each step runs only if the ones before it succeeded, so a single XBmpFree and a single
    // failure branch serve them all. A decoder that answers success without a picture is turned
    // into XERR_FAILED, which keeps a null bitmap away from Init.
    if (res == XERR_NONE) res = XPngDecoder_DecFile(path, &bmp, 0);
    if (res == XERR_NONE && bmp == nullptr) res = XERR_FAILED;
    if (res == XERR_NONE) res = table->Init(bmp, t->lFilterMode);
    XBmpFree(bmp);
    if (res != XERR_NONE) {
        XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to create table%ld texture, res=0x%x", name,
                  index + 1, (unsigned)res);
        table->Deinit(1);
    }
    return res;
}

// Fills table[0] to table[TableCount() - 1] by the kind of each descriptor entry and stops at the
// first failure. The array must hold at least TableCount() textures.
XRESULT CXProgramTableRender::CreateTableTexture(CXGLTexture* table) {
    if (table == nullptr) return XERR_INVALID_PARAM;
    const bool bTraceAtEnd = (m_pDesc->lTraceFlags & XPROGRAMTABLE_TRACE_FINISHED_AFTER_ALL) != 0;
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    long calcMs = 0;
    long n = TableCount();
    for (long i = 0; i < n; i++) {
        const _tag_XProgramTableTable* t = &m_pDesc->sTable[i];
        XRESULT res = XERR_NONE;
        switch (t->lKind) {
            case XTABLE_KIND_NONE: break;
            case XTABLE_KIND_ROWS: res = MakeRowsTable(i, t, &table[i], bTraceAtEnd ? &calcMs : nullptr); break;
            // The build function gets the renderer and its slot, which is what
            // XProgramTable_MakeUntimedRowsTable and the XOverlay loaders take as their first
            // arguments.
            case XTABLE_KIND_BUILD: res = t->pfnBuild ? t->pfnBuild(this, &table[i]) : XERR_INVALID_PARAM; break;
            case XTABLE_KIND_IMAGE:
            case XTABLE_KIND_RESFILE: res = MakeImageTable(i, t, &table[i]); break;
            default: res = XERR_INVALID_PARAM; break;
        }
        if (res != XERR_NONE) {
            // Releases only the slots before the failing one; slot i is left to the step that
            // failed. A failure at i = 2 releases tables 0 and 1.
            for (long k = 0; k < i; k++) table[k].Deinit(1);
            return res;
        }
    }
    const long totalMs = (long)(XOS_GetCurrTimeStamp() - t0);
    // Only computed rows add to calcMs, so decoding an image counts as texture time. Two row
    // tables taking 12 and 5 ms within a total of 20 ms are traced as calculate=17ms,
    // textureTime=3ms.
    if (bTraceAtEnd)
        XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): finished, calculate=%ldms, textureTime=%ldms",
                  m_pDesc->szRenderName, calcMs, totalMs - calcMs);
    else if (m_pDesc->lTraceFlags & XPROGRAMTABLE_TRACE_TEXTURES_FINISHED)
        XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): finished, textureTime=%ldms", m_pDesc->szRenderName, totalMs);
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ release

XRESULT CXProgramTableRender::DestroyProgramAndTable(CXGLProgram* program, CXGLTexture* table, long flag) {
    if (program == nullptr || table == nullptr) {
        XOS_Trace(PT_TAG, "==>%s::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!", m_pDesc->szRenderName);
        return XERR_INVALID_PARAM;
    }
    if (program->Deinit(flag) != XERR_NONE) XOS_ThrowException();
    // Uses the same clamped count as creation, so the slots released are the ones that
    // CreateTableTexture may have filled.
    long n = TableCount();
    for (long i = 0; i < n; i++)
        if (table[i].Deinit(flag) != XERR_NONE) XOS_ThrowException();
    return XERR_NONE;
}

XRESULT CXProgramTableRender::DestroyGlResource() {
    if (CXRender::DestroyGlResource() != XERR_NONE) XOS_ThrowException();
    return DestroyProgramAndTable(&m_Program, m_Tables, 1);
}

// The same order as in DestroyGlResource, base class first and then program and tables, but with
// flag 0; the destructor takes this way.
XRESULT CXProgramTableRender::ResetGlResource() {
    if (CXRender::ResetGlResource() != XERR_NONE) XOS_ThrowException();
    return DestroyProgramAndTable(&m_Program, m_Tables, 0);
}

// ------------------------------------------------------------------------------------ frames

XRESULT CXProgramTableRender::BeginRender(_tag_XIRender_Param* p) {
    if (p == nullptr || p->fnLockCameraImgData == nullptr || p->fnUnlockCameraImgData == nullptr ||
        p->pRenderResource == nullptr)
        return XERR_INVALID_PARAM;
    // Done before PrepareFrame, so table files loaded from that call on are looked up in this
    // frame's directory. Filters whose Render variant passes no resource path hand in null here.
    KeepResDir(p->szResPath);
    XRESULT res = PrepareFrame(p);
    if (res != XERR_NONE) return res;

    // A block filled before the frame is recorded sees the picture of the frame before.
    if (m_pDesc->lConstantMode == XCONSTANTS_PASSED_PREVIOUS) FillConstantsFromFrameSource();
    if (RenderCameraDataToBgFbo(p) != XERR_NONE) XOS_ThrowException();

    // These two modes are filled after the camera picture has been recorded, so the constants
    // follow the size of the current frame.
    if (m_pDesc->lConstantMode == XCONSTANTS_PASSED || m_pDesc->lConstantMode == XCONSTANTS_KEPT)
        FillConstantsFromFrameSource();
    return XERR_NONE;
}

void CXProgramTableRender::FillConstantsFromFrameSource() {
    _tag_Ombrix_InputTexture src;
    // Without a frame source the size stays 0 x 0 and the fill function is still called through
    // SetProp, so a fill function that divides by width or height has to allow for zero.
    _tag_XEffect_Prop_Param prop = {0, 0, 0};
    if (GetFrameSource(&src) == XERR_NONE) {
        prop.lWidth = src.lWidth;
        prop.lHeight = src.lHeight;
    }
    SetProp(prop);
}

XRESULT CXProgramTableRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    // XCONSTANTS_KEPT is left out on purpose of the test: its block is filled in BeginRender, but
    // the draw call receives null, as with XCONSTANTS_NONE.
    const bool passed =
        m_pDesc->lConstantMode == XCONSTANTS_PASSED || m_pDesc->lConstantMode == XCONSTANTS_PASSED_PREVIOUS;
    _tag_XEffect_DefaultConstant* constants = passed ? &m_sConstants : nullptr;
    return RenderFilter(layer, constants, &src, m_pOutputFbo);
}

XRESULT CXProgramTableRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* constants,
                                           _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    unsigned int hProgram = m_Program.GetProgramHandler();
    if (hProgram == 0) XOS_ThrowException();
    _tag_XMatrix texMatrix;
    // Copies as many bytes as the local matrix holds, so fTexMatrix in the input must be at least
    // that large.
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    // Opacity goes from percent to a fraction: 70 becomes 0.7. Dividing by 100.0 and not by 100
    // matters, because an integer division would give 0 for everything below 100. The tables are
    // passed as the bare array, without a count.
    long res = CXGLUtility::RenderFilterToFbo(
        hProgram, m_Tables, constants, 0, (unsigned int)input->lTextureId, input->bOESTexture, &input->rcValid,
        sizeSrc, (float)(layer->lOpacity / 100.0), &m_mtxView, &texMatrix, m_lSensorInstallRotAngle,
        m_lDeviceRotAngle, (unsigned int)output->lFboId, &output->rcOutput, sizeDst);
    if (res != 0) XOS_ThrowException();
    TraceRenderFinished(layer, (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

void CXProgramTableRender::TraceRenderFinished(const _tag_XIRender_LayerInfo*, long lCostMs) {
    XOS_Trace(PT_TAG, "==>%s::RenderFilter(): finished, costTime=%ldms", m_pDesc->szRenderName, lCostMs);
}

XRESULT CXProgramTableRender::EndRender() {
    // Hands the queued GL commands to the driver without waiting for them to finish, so the output
    // may still be in progress when this returns.
    glFlush();
    return XERR_NONE;
}

XRESULT CXProgramTableRender::RenderToOutput(__tag_XBITMAP** out) { return CXRender::RenderToOutput(out); }

// Stores the size and recomputes the constants at once, unless the mode is XCONSTANTS_NONE or
// there is no fill function. In the modes that BeginRender fills, values set from outside last
// only until its next call.
XRESULT CXProgramTableRender::SetProp(_tag_XEffect_Prop_Param prop) {
    m_sProp = prop;
    if (m_pDesc->lConstantMode != XCONSTANTS_NONE && m_pDesc->pfnFillConstants != nullptr)
        m_pDesc->pfnFillConstants(this, &m_sProp, &m_sConstants);
    return XERR_NONE;
}

XRESULT CXProgramTableRender::GetProp(_tag_XEffect_Prop_Param* prop) {
    if (prop == nullptr) return XERR_INVALID_PARAM;
    *prop = m_sProp;
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ resource directory

XRESULT CXResDirTableRender::CreateProgramAndTable(CXGLProgram* program, CXGLTexture* table, char* szResDir) {
    // The directory must be in place before the shared creation starts, because that code takes no
    // path and reads the kept one through MakeResFilePath.
    KeepResDir(szResDir);
    return CXProgramTableRender::CreateProgramAndTable(program, table);
}

XRESULT CXResDirTableRender::CreateTableTexture(CXGLTexture* table, char* szResDir) {
    KeepResDir(szResDir);
    return CXProgramTableRender::CreateTableTexture(table);
}

// The directory passed is the kept copy itself, so KeepResDir is called with m_szResDir as its own
// source.
XRESULT CXResDirTableRender::CreatePasses() { return CreateProgramAndTable(&m_Program, m_Tables, m_szResDir); }

// ------------------------------------------------------------------------------------ untimed rows

XRESULT XProgramTable_MakeUntimedRowsTable(CXProgramTableRender* pRender, CXGLTexture* pTable,
                                           PFN_XBuildTableRows pfnRows, long lRows, long lWorkBytes,
                                           XRESULT lNoTableMemoryResult) {
    if (pRender == nullptr || pTable == nullptr || pfnRows == nullptr || lRows < 1) return XERR_INVALID_PARAM;
    const char* name = pRender->GetDesc()->szRenderName;
    uint8_t* work = nullptr;
    // Scratch memory is taken before the table memory, the reverse of MakeRowsTable, so a failure
    // here returns with pTable unchanged.
    if (lWorkBytes > 0) {
        work = (uint8_t*)XMemAlloc(lWorkBytes);
        if (work == nullptr) return -1;  // no scratch memory: nothing touched
        XMemSet(work, 0, lWorkBytes);
    }
    uint8_t* mem = (uint8_t*)XMemAlloc(lRows * XTABLE_ROW_SIZE);
    if (mem == nullptr) {
        XMemFree(work);
        // Unlike the scratch failure, this one empties the texture and answers the code that the
        // caller chose.
        pTable->Deinit(1);
        return lNoTableMemoryResult;
    }
    XMemSet(mem, 0, lRows * XTABLE_ROW_SIZE);
    XRESULT res = pfnRows(mem, work);
    XMemFree(work);
    // The upload is skipped if the rows could not be computed; both failures then share the trace
    // below.
    if (res == XERR_NONE) res = XTable_InitRowsTexture(pTable, mem, lRows);
    XMemFree(mem);  // the texture keeps the data
    if (res != XERR_NONE)
        XOS_Trace(PT_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to create table texture, res=0x%x", name,
                  (unsigned)res);
    return res;
}

// ------------------------------------------------------------------------------------ table texture

XRESULT XTable_InitRowsTexture(CXGLTexture* pTexture, uint8_t* pRows, long lRows) {
    // The bitmap is only a local header around the caller's rows, so nothing is copied here and
    // pRows still belongs to the caller. Three rows become a grey picture XTABLE_ROW_SIZE wide and
    // 3 high, one byte per entry.
    __tag_XBITMAP bmp;
    XMemSet(&bmp, 0, sizeof(bmp));
    bmp.format = XBMP_FMT_GRAY8;
    bmp.width = XTABLE_ROW_SIZE;
    bmp.height = (int32_t)lRows;
    bmp.pitch[0] = XTABLE_ROW_SIZE;
    bmp.plane[0] = pRows;
    // Nearest filtering returns stored entries as they are; linear filtering would blend
    // neighbouring entries and rows.
    return (XRESULT)pTexture->Init(&bmp, XGLTEXTURE_FILTER_NEAREST);
}
