// The own-GL renderer template of the direct-drawing filters.
#include "filters/common/xtempfborender.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/common/xresdir.h"
#include "gltoolkit/xgl.h"
#include "gltoolkit/xglfbo.h"
#include "gltoolkit/xglutility.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Draws a filter that is described by a descriptor: shader texts, lookup tables, uniforms and
// optional hooks. CreateGlResource makes the shared part, then the program, then the tables, and
// undoes the whole on a failure. In a frame, BeginRender brings the camera picture into BGFBO,
// RenderLayer draws it through the program and tables into TempFBO1, and EndRender copies that to
// the output framebuffer when the descriptor asks for it. Tables are computed or loaded at
// creation, or read earlier by LoadTablesAtInit, whose two flags tell creation whether to read
// them again.
#define TF_TAG "OMBRIX_ENG"

namespace {

// The start value for the view matrices, and the texture matrix of each draw, which leaves texture
// coordinates as they are.
const _tag_XMatrix kIdentityMatrix = {{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};

// The formats with lVtxCount take three arguments, the other two take two. RenderFilter picks its
// argument list from the same kind, so a new kind has to be handled in both places.
const char* DrawTraceFormat(long kind) {
    switch (kind) {
        case XTEMPFBO_TRACE_RENDERFILTER_COUNT: return "==>%s::RenderFilter(): finished, lVtxCount=%ld, costTime=%ldms";
        case XTEMPFBO_TRACE_RENDERFILTER: return "==>%s::RenderFilter(): finished, costTime=%ldms";
        case XTEMPFBO_TRACE_RENDERFILTER_RENDER: return "==>%s::RenderFilter(): finished, render_costTime=%ldms";
        default: return "==>%s::RenderLayer(): finished, lVtxCount=%ld, costTime=%ldms";
    }
}

}  // namespace

// The descriptor is kept by pointer and read again on every draw, so it must outlive the renderer.
// It is not freed here.
CXTempFboRender::CXTempFboRender(const _tag_XTempFboDesc* pDesc)
    : CXRender(), m_pDesc(pDesc), m_bInitTablesLoaded(0), m_bInitLoadFailed(0), m_szResDir(nullptr) {
    m_mtxView = kIdentityMatrix;
    // The draw samples BGFBO for every frame: texture frames are drawn into it too.
    SetFillBgFboForTextureFrame(1);
}

CXTempFboRender::~CXTempFboRender() {
    // The qualified name fixes which version runs, as a destructor cannot reach a derived
    // override. The program and tables are forgotten, not deleted; an owner that wants their GL
    // objects deleted calls DestroyGlResource first, with the context current.
    CXTempFboRender::ResetGlResource();
    XMemFree(m_szResDir);
    m_szResDir = nullptr;
}

// Keeps the count within the descriptor's and this class's fixed arrays: a negative count gives 0,
// and one above XTEMPFBO_MAX_TABLES gives that maximum. The loops in RenderFilter and
// CreateTableTexture rely on this.
long CXTempFboRender::TableCount() const {
    long n = m_pDesc != nullptr ? m_pDesc->lTableCount : 0;
    if (n < 0) n = 0;
    if (n > XTEMPFBO_MAX_TABLES) n = XTEMPFBO_MAX_TABLES;
    return n;
}

// Answers 0 while BGFBO does not exist; RenderLayer takes 0 as a reason not to draw.
unsigned int CXTempFboRender::GetBackgroundTexture() const { return m_pBGFBO ? m_pBGFBO->GetTextureId() : 0; }

unsigned int CXTempFboRender::GetTempFbo() const { return m_pTempFBO1 ? m_pTempFBO1->GetFboId() : 0; }

void CXTempFboRender::KeepResDir(const char* szResPath) { XKeepResDirCopy(&m_szResDir, szResPath); }

XRESULT CXTempFboRender::JoinResPath(const char* szDir, const char* szFile, char* pOut, long lSize) {
    if (szFile == nullptr || pOut == nullptr || lSize < 1) return XERR_INVALID_PARAM;
    pOut[0] = '\0';
    if (szDir == nullptr || szDir[0] == '\0') return XERR_FILE_OPEN;
    // snprintf answers the length it wanted to write, without the closing zero. "lut" and "a.png"
    // give 9, so lSize must be at least 10; with 9 the path would be cut, and the caller gets an
    // empty string and an error instead of a wrong file name.
    int n = snprintf(pOut, (size_t)lSize, "%s/%s", szDir, szFile);
    if (n < 0 || (long)n >= lSize) {
        pOut[0] = '\0';
        return XERR_FILE_OPEN;
    }
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ creation

XRESULT CXTempFboRender::CreateGlResource(_tag_XIRender_Param* p) {
    const char* name = m_pDesc->szRenderName;
    // A second call while ready succeeds without making anything, so the program and tables in use
    // are not replaced.
    if (m_bReady) {
        XOS_Trace(TF_TAG, "==>%s::CreateGlResource(): [WARNING] GL resource is ready!", name);
        return XERR_NONE;
    }
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = CXRender::CreateGlResource(p);
    if (res != XERR_NONE) {
        // Without the shared part the renderer stays not ready and the next frame tries again;
        // a program made now would be left behind by that second attempt.
        XOS_ThrowException();
        return res;
    }
    // The descriptor holds the address of each text pointer, so the text is looked up at creation.
    // If either is missing, the program is not touched and creation fails with XERR_INVALID_PARAM.
    const char* vs = m_pDesc->ppVSCode != nullptr ? *m_pDesc->ppVSCode : nullptr;
    const char* fs = m_pDesc->ppFSCode != nullptr ? *m_pDesc->ppFSCode : nullptr;
    res = (vs != nullptr && fs != nullptr) ? (XRESULT)m_Program.Init(vs, fs) : XERR_INVALID_PARAM;
    if (res != XERR_NONE) {
        XOS_ThrowException();
        XOS_Trace(TF_TAG, "==>%s::CreateGlResource(): [ERROR] fail to initialize effect program!", name);
        // Takes back the shared part made above as well, so the next attempt starts from nothing.
        DestroyGlResource();
        return res;
    }
    if (m_pDesc->lTableStep == XTEMPFBO_TABLES_AT_CREATION) {
        res = CreateTableTexture();
        if (res != XERR_NONE) {
            XOS_ThrowException();
            XOS_Trace(TF_TAG, "==>%s::CreateGlResource(): [ERROR] fail to create table texture!", name);
            DestroyGlResource();
            return res;
        }
    } else if (m_pDesc->bReloadInitTables && !m_bInitTablesLoaded) {
        // Images read at Init and missing (or released since): read again; without every one of
        // them the filter draws nothing and says so, as the filters that read theirs here do. A
        // failure the effect's Init just traced is not traced a second time.
        const bool bQuiet = m_bInitLoadFailed != 0;
        if (bQuiet) XOS_SetTraceQuiet(1);
        // Reading again needs the directory kept by an earlier LoadTablesAtInit; without one there
        // is nowhere to read from, and creation fails.
        res = m_szResDir != nullptr ? LoadTablesAtInit(m_szResDir) : XERR_UNSUPPORTED;
        if (bQuiet) XOS_SetTraceQuiet(0);
        // A failed load has just set this flag again. Clearing it afterwards limits the silence to
        // one attempt, so a failure on the next attempt is traced.
        m_bInitLoadFailed = 0;
        if (res != XERR_NONE) {
            XOS_ThrowException();
            XOS_Trace(TF_TAG, "==>%s::CreateGlResource(): [ERROR] fail to create table texture!", name);
            DestroyGlResource();
            return res;
        }
    }
    // A render size of 720x1280 gives 0.5625. A height below 1 gives 1.0 in place of a division by
    // zero.
    const float fAspect = m_sizeRender.lHeight >= 1 ? (float)m_sizeRender.lWidth / (float)m_sizeRender.lHeight : 1.0f;
    XMATRIX_Scale(&m_mtxView, 1.0f, fAspect, 1.0f);
    if (m_pDesc->bCreateCostTime)
        XOS_Trace(TF_TAG, "==>%s::CreateGlResource(): successful, renderFBOSize=(%ld, %ld), costTime=%ldms", name,
                  m_sizeRender.lWidth, m_sizeRender.lHeight, (long)(XOS_GetCurrTimeStamp() - t0));
    else
        XOS_Trace(TF_TAG, "==>%s::CreateGlResource(): successful, renderFBOSize=(%ld, %ld)", name,
                  m_sizeRender.lWidth, m_sizeRender.lHeight);
    return XERR_NONE;
}

XRESULT CXTempFboRender::MakeRowsTable(const _tag_XTempFboTable* t, CXGLTexture* pTable) {
    const char* name = m_pDesc->szRenderName;
    if (t == nullptr || pTable == nullptr || t->lRows < 1 || t->pfnRows == nullptr) return XERR_INVALID_PARAM;
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    // One byte for each input value in each row: 3 rows take 768 bytes.
    const long bytes = t->lRows * XTABLE_ROW_SIZE;
    uint8_t* mem = (uint8_t*)XMemAlloc(bytes);
    // The work buffer lives only for the recipe call. It stays null when the table asks for no
    // work bytes, which is not an error, unlike a failed allocation.
    uint8_t* work = t->lWorkBytes > 0 ? (uint8_t*)XMemAlloc(t->lWorkBytes) : nullptr;
    if (mem == nullptr || (t->lWorkBytes > 0 && work == nullptr)) {
        XMemFree(mem);
        XMemFree(work);
        if (m_pDesc->bTableNoMemoryTrace)
            XOS_Trace(TF_TAG, "==>%s::CreateTableTexture(): [ERROR] no memory for table", name);
        // A descriptor may name its own result for lack of memory; 0 there means the usual
        // XERR_NO_MEMORY.
        return m_pDesc->lTableNoMemoryResult != 0 ? m_pDesc->lTableNoMemoryResult : XERR_NO_MEMORY;
    }
    // Recipes are promised zeroed memory, so entries they do not write stay 0.
    XMemSet(mem, 0, bytes);
    if (work != nullptr) XMemSet(work, 0, t->lWorkBytes);
    XRESULT res = t->pfnRows(mem, work);
    XMemFree(work);
    const char* tableName = t->szTraceName != nullptr ? t->szTraceName : "table";
    if (res != XERR_NONE) {
        XMemFree(mem);
        XOS_Trace(TF_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to compute %s, res=0x%x", name, tableName,
                  (unsigned)res);
        return res;
    }
    const unsigned long t1 = XOS_GetCurrTimeStamp();
    res = XTable_InitRowsTexture(pTable, mem, t->lRows);
    XMemFree(mem);  // the texture keeps the data
    if (res != XERR_NONE) {
        // Leaves the failed table without a texture, which is why CreateTableTexture has only the
        // tables before it to release.
        pTable->Deinit(1);
        XOS_Trace(TF_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to create %s texture, res=0x%x", name, tableName,
                  (unsigned)res);
        return res;
    }
    if (m_pDesc->bTableFinishedTrace)
        XOS_Trace(TF_TAG, "==>%s::CreateTableTexture(): finished, calculate=%ldms, textureTime=%ldms", name,
                  (long)(t1 - t0), (long)(XOS_GetCurrTimeStamp() - t1));
    return XERR_NONE;
}

XRESULT CXTempFboRender::CreateTableTexture() {
    const long n = TableCount();
    XRESULT res = XERR_NONE;
    // A hook replaces the row recipes completely. It may have filled any slot before failing, so
    // the whole array is released, not just the first TableCount entries.
    if (m_pDesc->pfnCreateTables != nullptr) {
        res = m_pDesc->pfnCreateTables(this);
        if (res != XERR_NONE)
            for (long k = 0; k < XTEMPFBO_MAX_TABLES; k++) m_Tables[k].Deinit(1);
        return res;
    }
    for (long i = 0; i < n; i++) {
        const _tag_XTempFboTable* t = &m_pDesc->sTable[i];
        // An entry without rows is not computed here; its slot can be filled by other means, such
        // as the load at Init.
        if (t->lRows < 1) continue;
        res = MakeRowsTable(t, &m_Tables[i]);
        if (res != XERR_NONE) {
            // The table at i has cleaned up after itself, and later ones were not started: a
            // failure at i = 2 releases 0 and 1.
            for (long k = 0; k < i; k++) m_Tables[k].Deinit(1);
            return res;
        }
    }
    return XERR_NONE;
}

XRESULT CXTempFboRender::LoadTablesAtInit(const char* szResPath) {
    // The directory is kept before anything can fail, so that CreateGlResource can read the images
    // again after a failure or a release.
    KeepResDir(szResPath);
    if (m_pDesc->pfnLoadTablesAtInit == nullptr) return XERR_NONE;
    XRESULT res = m_pDesc->pfnLoadTablesAtInit(this, szResPath);
    // Exactly one of the two flags is set after a load. The first lets creation skip the reading;
    // the second keeps creation from tracing the same failure twice.
    m_bInitTablesLoaded = res == XERR_NONE ? 1 : 0;
    m_bInitLoadFailed = res == XERR_NONE ? 0 : 1;
    return res;
}

// ------------------------------------------------------------------------------------ release

void CXTempFboRender::ReleaseProgramAndTables(long bDestroy) {
    // A failed release is reported but does not stop the others. The loop covers every slot, since
    // the hooks are not bound to TableCount.
    if (m_Program.Deinit(bDestroy) != XERR_NONE) XOS_ThrowException();
    for (long i = 0; i < XTEMPFBO_MAX_TABLES; i++)
        if (m_Tables[i].Deinit(bDestroy) != XERR_NONE) XOS_ThrowException();
    // The images went with the textures, so the next creation must read them again if the
    // descriptor says so.
    m_bInitTablesLoaded = 0;
}

XRESULT CXTempFboRender::DestroyGlResource() {
    if (CXRender::DestroyGlResource() != XERR_NONE) XOS_ThrowException();
    ReleaseProgramAndTables(1);
    return XERR_NONE;
}

XRESULT CXTempFboRender::ResetGlResource() {
    if (CXRender::ResetGlResource() != XERR_NONE) XOS_ThrowException();
    // After a lost context the old names mean nothing, so they are dropped without being deleted.
    // Deleting them could hit new objects that got the same numbers.
    ReleaseProgramAndTables(0);
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ frames

XRESULT CXTempFboRender::BeginRender(_tag_XIRender_Param* p) {
    if (p == nullptr || p->fnLockCameraImgData == nullptr || p->fnUnlockCameraImgData == nullptr ||
        p->pRenderResource == nullptr)
        return XERR_INVALID_PARAM;
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    // Must come before the frame upload; when it fails, BGFBO is left alone and the frame ends
    // here.
    XRESULT res = PrepareFrame(p);
    if (res != XERR_NONE) return res;
    // The newest frame into BGFBO (memory frames converted, texture frames drawn).
    if (RenderCameraDataToBgFbo(p) != XERR_NONE) XOS_ThrowException();
    // The trace text is itself the format and gets one long, the milliseconds since the parameter
    // check, so it must hold a single %ld and no %s.
    if (m_pDesc->szBeginTrace != nullptr) XOS_Trace(TF_TAG, m_pDesc->szBeginTrace, (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

XRESULT CXTempFboRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    // No frame yet (or a bad one): BGFBO holds nothing to draw.
    if (GetFrameKind() == XRENDER_FRAMEKIND_NONE) return XERR_BAD_STATE;
    const unsigned int fbo = GetTempFbo();
    if (fbo == 0 || GetBackgroundTexture() == 0) {
        // Never draw into framebuffer 0 in place of TempFBO1.
        XOS_ThrowException();
        return XERR_BAD_STATE;
    }
    return RenderFilter(layer, fbo);
}

void CXTempFboRender::FillLayerGeometry(const _tag_XIRender_LayerInfo* layer, _tag_XTempFboGeometry* g) const {
    const _tag_XGL_VertexInfo* list = layer->pVertexList;
    // Position and texture coordinates lie in the same vertex records, so both arrays step by the
    // size of a whole record. They point into the layer's list, which must stay valid until the
    // draw call.
    g->pPosition = list != nullptr ? &list[0].x : nullptr;
    g->lPosComponents = 3;
    g->lPosStride = (long)sizeof(_tag_XGL_VertexInfo);
    g->pTexcoord = list != nullptr ? &list[0].u : nullptr;
    g->lTexComponents = 2;
    g->lTexStride = (long)sizeof(_tag_XGL_VertexInfo);
    // Only the low 32 bits of the count are used, read as signed.
    g->lVertexCount = (long)(int32_t)layer->lVertexCount;
}

_tag_XMatrix CXTempFboRender::FitViewMatrix(const _tag_XTempFboGeometry* g) const {
    // Only the shell's own full-screen quad is refitted: six corners at x = -1 or 1 and
    // y = -h or h, texture coordinates 0 or 1. Any other quad is drawn with the matrix made with
    // the GL resources.
    if (g->pPosition == nullptr || g->pTexcoord == nullptr || g->lPosComponents < 2 || g->lTexComponents < 2 ||
        g->lVertexCount != 6)
        return m_mtxView;
    const uint8_t* pos = (const uint8_t*)g->pPosition;
    const uint8_t* tex = (const uint8_t*)g->pTexcoord;
    // A stride of 0 means tightly packed, as in GL: 3 position components give steps of 12 bytes.
    const long ps = g->lPosStride > 0 ? g->lPosStride : g->lPosComponents * (long)sizeof(float);
    const long ts = g->lTexStride > 0 ? g->lTexStride : g->lTexComponents * (long)sizeof(float);
    // The shell's quad is 2 wide and 2 x long side / short side (at least 2) high.
    const float hy = fabsf(((const float*)pos)[1]);
    // Written as a negated comparison so that NaN is turned away too; isfinite turns away
    // infinity.
    if (!(hy >= 1.0f) || !isfinite(hy)) return m_mtxView;
    for (long i = 0; i < 6; i++) {
        const float* p = (const float*)(pos + i * ps);
        const float* t = (const float*)(tex + i * ts);
        // The comparison is exact on purpose of the match: a corner at 0.99 makes it another quad,
        // which keeps the creation matrix.
        if (fabsf(p[0]) != 1.0f || fabsf(p[1]) != hy) return m_mtxView;
        if ((t[0] != 0.0f && t[0] != 1.0f) || (t[1] != 0.0f && t[1] != 1.0f)) return m_mtxView;
    }
    // The matrix made with the GL resources already fits the quad (the usual case): keep it.
    if (fabsf(hy * m_mtxView.m[5] - 1.0f) <= 1e-4f) return m_mtxView;
    // Reached when the render shape no longer matches the quad. Corners at y = -1.6 and 1.6 are
    // scaled by 0.625 to -1 and 1, so the quad fills the viewport. The result is for this draw;
    // m_mtxView stays as it was.
    _tag_XMatrix fitted = kIdentityMatrix;
    XMATRIX_Scale(&fitted, 1.0f, 1.0f / hy, 1.0f);
    return fitted;
}

XRESULT CXTempFboRender::RenderFilter(_tag_XIRender_LayerInfo* layer, unsigned long framebuffer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    _tag_XTempFboGeometry geo;
    // Zeroed first, so that a geometry hook that sets nothing leaves a null position and the draw
    // is refused below.
    XMemSet(&geo, 0, sizeof(geo));
    if (m_pDesc->pfnGeometry != nullptr)
        m_pDesc->pfnGeometry(this, layer, &geo);
    else
        FillLayerGeometry(layer, &geo);
    if (geo.pPosition == nullptr) return XERR_INVALID_PARAM;  // nothing to point the arrays at
    const _tag_XMatrix view = FitViewMatrix(&geo);

    const GLuint program = m_Program.GetProgramHandler();
    if (program == 0) XOS_ThrowException();  // the calls still run and draw nothing
    // The program must be current before the uniform uploads below, including those of the hook,
    // because glUniform calls write to the current program.
    glUseProgram(program);
    CheckGlError();
    // Client-side arrays need no buffer bound; no culling, depth, stencil or scissor test may
    // drop the quad's fragments, whatever the application left.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    CheckGlError();
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)framebuffer);
    CheckGlError();
    glViewport(0, 0, (GLsizei)m_sizeRender.lWidth, (GLsizei)m_sizeRender.lHeight);
    CheckGlError();
    glClearColor(0.0f, 0.0f, 0.0f, m_pDesc->fClearAlpha);
    CheckGlError();
    // The scissor test is already off, and it would limit the clear; this way the whole
    // framebuffer is cleared, not just a part.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    CheckGlError();

    // Locations, looked up on every draw.
    const GLint locPos = glGetAttribLocation(program, "vPosition");
    CheckGlError();
    const GLint locView = glGetUniformLocation(program, "matrixView");
    CheckGlError();
    const GLint locTex = glGetUniformLocation(program, "uTexMatrix");
    CheckGlError();
    const GLint locCoord = glGetAttribLocation(program, "vTexcoord0");
    CheckGlError();
    GLint locParam = -1;
    if (m_pDesc->bEffectParam) {
        locParam = glGetUniformLocation(program, "u_effectParam");
        CheckGlError();
    }
    const long nTables = TableCount();
    GLint locTable[XTEMPFBO_MAX_TABLES];
    bool bBackground = true;  // unit 0 holds BGFBO unless a table takes its place
    for (long i = 0; i < nTables; i++) {
        // Set before the skip, so an entry without a sampler name has a defined location. Such an
        // entry takes no part in the draw.
        locTable[i] = -1;
        const _tag_XTempFboTable& t = m_pDesc->sTable[i];
        if (t.szSampler == nullptr) continue;
        if (t.lUnit == 0) bBackground = false;
        locTable[i] = glGetUniformLocation(program, t.szSampler);
        CheckGlError();
    }
    GLint locImage = -1;
    if (bBackground && m_pDesc->szImageSampler != nullptr) {
        locImage = glGetUniformLocation(program, m_pDesc->szImageSampler);
        CheckGlError();
    }

    if (locPos != -1) {
        glEnableVertexAttribArray((GLuint)locPos);
        CheckGlError();
    }
    if (locView != -1) {
        glUniformMatrix4fv(locView, 1, GL_FALSE, view.m);
        CheckGlError();
    }
    if (locTex != -1) {
        glUniformMatrix4fv(locTex, 1, GL_FALSE, kIdentityMatrix.m);
        CheckGlError();
    }
    if (locCoord != -1) {
        glEnableVertexAttribArray((GLuint)locCoord);
        CheckGlError();
        if (geo.pTexcoord != nullptr) {
            glVertexAttribPointer((GLuint)locCoord, (GLint)geo.lTexComponents, GL_FLOAT, GL_FALSE,
                                  (GLsizei)geo.lTexStride, geo.pTexcoord);
            CheckGlError();
        }
    }
    if (locPos != -1) {
        glVertexAttribPointer((GLuint)locPos, (GLint)geo.lPosComponents, GL_FLOAT, GL_FALSE, (GLsizei)geo.lPosStride,
                              geo.pPosition);
        CheckGlError();
    }

    // The filter's own uniforms; an upload to location -1 is ignored by GL.
    if (m_pDesc->bEffectParam) {
        glUniform4f(locParam, m_pDesc->fEffectParam[0], m_pDesc->fEffectParam[1], m_pDesc->fEffectParam[2],
                    m_pDesc->fEffectParam[3]);
        CheckGlError();
    }
    if (m_pDesc->pfnSetUniforms != nullptr) {
        // Runs with the program current and before the textures are bound, so texture units the
        // hook changes are set again below where this draw uses them.
        m_pDesc->pfnSetUniforms(this, program, layer);
        CheckGlError();
    }

    // Unit 0: the background picture; units 1 and up: the tables.
    if (bBackground) {
        glActiveTexture(GL_TEXTURE0);
        CheckGlError();
        glBindTexture(GL_TEXTURE_2D, GetBackgroundTexture());
        CheckGlError();
        glUniform1i(locImage, 0);
        CheckGlError();
    }
    for (long i = 0; i < nTables; i++) {
        const _tag_XTempFboTable& t = m_pDesc->sTable[i];
        if (t.szSampler == nullptr) continue;
        // The unit comes from the descriptor, not from the index: table 0 with lUnit 1 sits beside
        // the background on unit 0.
        glActiveTexture((GLenum)(GL_TEXTURE0 + t.lUnit));
        CheckGlError();
        glBindTexture(GL_TEXTURE_2D, m_Tables[i].GetTextureId());
        CheckGlError();
        glUniform1i(locTable[i], (GLint)t.lUnit);
        CheckGlError();
    }

    // The client-side arrays are read during this call. Each three vertices make one triangle, so
    // the shell's six corners give the two halves of the quad.
    glDrawArrays(GL_TRIANGLES, 0, (GLsizei)geo.lVertexCount);
    CheckGlError();

    // Enabled arrays are context state; left on, they would have later draws read through pointers
    // into this layer's vertices.
    if (locPos != -1) {
        glDisableVertexAttribArray((GLuint)locPos);
        CheckGlError();
    }
    if (locCoord != -1) {
        glDisableVertexAttribArray((GLuint)locCoord);
        CheckGlError();
    }
    // Unbind the units used, unit 0 last so that it is left active.
    for (long i = nTables - 1; i >= 0; i--) {
        const _tag_XTempFboTable& t = m_pDesc->sTable[i];
        if (t.szSampler == nullptr || t.lUnit == 0) continue;
        glActiveTexture((GLenum)(GL_TEXTURE0 + t.lUnit));
        CheckGlError();
        glBindTexture(GL_TEXTURE_2D, 0);
        CheckGlError();
    }
    glActiveTexture(GL_TEXTURE0);
    CheckGlError();
    glBindTexture(GL_TEXTURE_2D, 0);
    CheckGlError();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGlError();

    // Measures the time spent issuing the calls; the GPU may still be drawing, as nothing here
    // waits for it.
    const long cost = (long)(XOS_GetCurrTimeStamp() - t0);
    const char* fmt = DrawTraceFormat(m_pDesc->lDrawTrace);
    if (m_pDesc->lDrawTrace == XTEMPFBO_TRACE_RENDERLAYER || m_pDesc->lDrawTrace == XTEMPFBO_TRACE_RENDERFILTER_COUNT)
        XOS_Trace(TF_TAG, fmt, m_pDesc->szRenderName, (long)(int32_t)layer->lVertexCount, cost);
    else
        XOS_Trace(TF_TAG, fmt, m_pDesc->szRenderName, cost);
    return XERR_NONE;
}

XRESULT CXTempFboRender::EndRender() {
    const unsigned int program = m_pQuadProgram != nullptr ? m_pQuadProgram->GetProgramHandler() : 0;
    if (program == 0) XOS_ThrowException();
    // Nothing was drawn while no frame has arrived: the output keeps what it held.
    const unsigned int src = m_pTempFBO1 != nullptr ? m_pTempFBO1->GetTextureId() : 0;
    // The copy needs an output framebuffer, a TempFBO1 texture and a frame that has arrived.
    if (m_pDesc->bEndCopies && m_pOutputFbo != nullptr && src != 0 && GetFrameKind() != XRENDER_FRAMEKIND_NONE) {
        __tag_XRect rcOutput = m_pOutputFbo->rcOutput;
        const __tag_XSize sizeDst = {m_pOutputFbo->lWidth, m_pOutputFbo->lHeight};
        // Source size is the render size and target size the output framebuffer's own, so the two
        // may differ. Both rotation angles go along with the copy.
        long r = CXGLUtility::CopyTextureToFbo(program, 0, src, 0, nullptr, m_sizeRender, m_lSensorInstallRotAngle,
                                               m_lDeviceRotAngle, (unsigned int)m_pOutputFbo->lFboId, &rcOutput,
                                               sizeDst);
        if (r != 0) XOS_ThrowException();
    }
    // Runs even when nothing was copied: it hands the queued commands to GL without waiting for
    // them to finish.
    glFlush();
    CheckGlError();
    return XERR_NONE;
}

XRESULT CXTempFboRender::RenderToOutput(__tag_XBITMAP** out) { return CXRender::RenderToOutput(out); }
