// Kaleidoscope: the renderer (the template with a settings-driven coordinate table and two
// framebuffers of its own) and the filter shell.
#include "filters/spatial/xkaleidoscope.h"

#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/filter_list.h"
#include "filters/spatial/xrgbatable.h"
#include "gltoolkit/xglprogram.h"
#include "platform/xplatform.h"

// Draws the kaleidoscope in three passes: the input is turned into framebuffer A, A is sampled
// through a coordinate table into B, and B is copied to the output. BeginRender prepares what the
// passes need: it turns the output's settings into a record, and SetProp stores that record, fills
// the constants and sizes both framebuffers. A change that affects the table raises
// m_bNeedUpdateTable, which makes BeginRender rebuild the table texture. RenderLayer reads this
// stored state without checking it against the frame, so BeginRender has to run first.
static const _tag_XProgramTableDesc s_sKaleidoscopeDesc = {
    "CXKaleidoscopeRender",
    &g_szKaleidoscopeFilter_VSCode,
    &g_szKaleidoscopeFilter_BaseFSCode,
    &g_szKaleidoscopeFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},  // made by BeginRender
    XCONSTANTS_NONE,  // the block is filled by SetProp(XEFFECT_KALEIDOSCOPE_PARAM)
    nullptr,
    0,
};

static const _tag_XMatrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// The flag starts at 1 so that the first BeginRender with a frame builds the table. The record is
// zeroed because SetProp compares the incoming record with it before anything has been stored.
CXKaleidoscopeRender::CXKaleidoscopeRender() : CXProgramTableRender(&s_sKaleidoscopeDesc), m_bNeedUpdateTable(1) {
    XMemSet(&m_sParam, 0, sizeof(m_sParam));
    XMemSet(m_sizeAsked, 0, sizeof(m_sizeAsked));
    m_bFboFailed[0] = m_bFboFailed[1] = 0;
}

// Inside a destructor the call resolves to this class's own ResetGlResource, which passes 0 rather
// than 1 as the destroy flag. Code that wants the GL objects destroyed has to call
// DestroyGlResource earlier.
CXKaleidoscopeRender::~CXKaleidoscopeRender() { ResetGlResource(); }

// ------------------------------------------------------------------------------ settings

XRESULT CXKaleidoscopeRender::SizeFbo(long index, __tag_XSize size, long bKeepSize) {
    // With storage present, the framebuffer is remade when its real size differs from the
    // requested one, unless bKeepSize is set. Without storage, bKeepSize is ignored, because there
    // is nothing to keep. For example, a 1080 x 1920 framebuffer asked for 720 x 1280 stays as it
    // is with bKeepSize 1 and is remade with 0.
    CXGLFbo& fbo = m_Fbo[index];
    const bool hasStorage = fbo.GetFboId() != 0;
    const bool sameAsked = m_sizeAsked[index].lWidth == size.lWidth && m_sizeAsked[index].lHeight == size.lHeight;
    bool want;
    if (!hasStorage)
        want = !(sameAsked && m_bFboFailed[index]);  // a size that failed is not tried every frame
    else
        want = !bKeepSize && (fbo.GetWidth() != size.lWidth || fbo.GetHeight() != size.lHeight);
    // A remembered failure also returns XERR_NONE here, so the error is reported on the attempt
    // itself and not on later frames. Callers must check GetFboId to learn whether storage exists.
    if (!want) return XERR_NONE;
    fbo.Deinit(1);
    // Recorded before the attempt so that a failure is tied to this size; asking for a different
    // size lifts the block.
    m_sizeAsked[index] = size;
    const long maxSide = CXGLFbo::GetSupportMaxFboSize();
    XRESULT res = (size.lWidth > maxSide || size.lHeight > maxSide) ? XERR_INVALID_PARAM : fbo.Init(size);
    if (res != XERR_NONE) fbo.Deinit(1);
    m_bFboFailed[index] = res != XERR_NONE ? 1 : 0;
    return res;
}

// Besides releasing both framebuffers, this clears the remembered sizes and failures, so a size
// that failed before is tried again afterwards.
void CXKaleidoscopeRender::ForgetFbos(long bDestroy) {
    for (long i = 0; i < 2; i++) {
        m_Fbo[i].Deinit(bDestroy);
        m_sizeAsked[i].lWidth = m_sizeAsked[i].lHeight = 0;
        m_bFboFailed[i] = 0;
    }
}

XRESULT CXKaleidoscopeRender::SetProp(XEFFECT_KALEIDOSCOPE_PARAM p) {
    // The comparison must come before the assignment, or the two records would always match. The
    // flag is raised here but not lowered, so a rebuild still pending survives a later call with
    // an unchanged record.
    if (XKaleidoscope_TableDiffers(&p, &m_sParam)) m_bNeedUpdateTable = 1;
    m_sParam = p;
    XKaleidoscope_FillConstants(&m_sParam, &m_sConstants);
    if (p.lWidth < 1 || p.lHeight < 1) return XERR_NONE;  // nothing to size the framebuffers by
    __tag_XSize size = {p.lWidth, p.lHeight};
    XRESULT res = XERR_NONE;
    for (long i = 0; i < 2; i++) {
        XRESULT r = SizeFbo(i, size, p.bKeepSize != 0 ? 1 : 0);
        // Both framebuffers are attempted even if the first fails, and the last failure is the one
        // returned.
        if (r != XERR_NONE) res = r;
    }
    return res;
}

// The constants are copied out, but the framebuffer pointers refer to this object's own members,
// so they must not outlive it or be freed by the caller.
XRESULT CXKaleidoscopeRender::GetRenderProp(_tag_XEffect_DefaultConstant* pOut, CXGLFbo** ppA, CXGLFbo** ppB) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    if (ppA) *ppA = &m_Fbo[0];
    if (ppB) *ppB = &m_Fbo[1];
    return XERR_NONE;
}

// ------------------------------------------------------------------------------ table

static XRESULT FillCoordinateTable(const void* pContext, uint8_t* pBytes, long, long) {
    // The two size arguments go unused because the record passed as context carries the width and
    // height.
    return XKaleidoscope_BuildTable(static_cast<const XEFFECT_KALEIDOSCOPE_PARAM*>(pContext), pBytes);
}

XRESULT CXKaleidoscopeRender::CreateTableTexture(CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p) {
    if (pTable == nullptr || p == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::CreateTableTexture(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    unsigned long t0 = XOS_GetCurrTimeStamp();
    // The byte count acts as the size check: 0 means the record has no usable table, and no
    // texture is attempted.
    XRESULT res = XKaleidoscope_TableBytes(p) > 0
                      ? XRgbaTable_Make(pTable, p->lWidth, p->lHeight, FillCoordinateTable, p)
                      : XERR_INVALID_PARAM;
    if (res != XERR_NONE) {
        XOS_Trace(XFILTER_TRACE_TAG,
                  "==>CXKaleidoscopeRender::CreateTableTexture(): [ERROR] fail to create table1 texture, res=0x%x",
                  (unsigned)res);
        return res;
    }
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::CreateTableTexture(): finished, size=(%ld, %ld), costTime=%ldms",
              p->lWidth, p->lHeight, (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

XRESULT CXKaleidoscopeRender::UpdateTableTexture(CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p) {
    if (pTable == nullptr || p == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::UpdateTableTexture(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XRESULT res = CreateTableTexture(pTable, p);
    // Lowered whatever the result, so a failed build is not repeated each frame. It is tried again
    // once SetProp sees a different record or DestroyProgramAndTable raises the flag.
    m_bNeedUpdateTable = 0;
    return res;
}

XRESULT CXKaleidoscopeRender::CreateProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable,
                                                    XEFFECT_KALEIDOSCOPE_PARAM* p) {
    if (pProgram == nullptr || pTable == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XRESULT res = CXProgramTableRender::CreateProgramAndTable(pProgram, pTable);
    // With a null record the base class's work is all that is done, and the flag keeps its value,
    // leaving the table to a later BeginRender.
    if (res != XERR_NONE || p == nullptr) return res;
    res = CreateTableTexture(pTable, p);
    if (res != XERR_NONE)
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::CreateProgramAndTable(): [ERROR] fail to create table texture!");
    m_bNeedUpdateTable = 0;
    return res;
}

XRESULT CXKaleidoscopeRender::DestroyProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, long lFlag) {
    if (pProgram == nullptr || pTable == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    // The table texture is about to go, so the next BeginRender must rebuild it even if the
    // settings have not changed.
    m_bNeedUpdateTable = 1;
    return CXProgramTableRender::DestroyProgramAndTable(pProgram, pTable, lFlag);
}

// ------------------------------------------------------------------------------ lifecycle

XRESULT CXKaleidoscopeRender::DestroyGlResource() {
    ForgetFbos(1);
    // The call names CXRender and so bypasses any override in CXProgramTableRender; the program
    // and table are released by the last line instead.
    if (CXRender::DestroyGlResource() != XERR_NONE) XOS_ThrowException();
    return DestroyProgramAndTable(&m_Program, m_Tables, 1);
}

XRESULT CXKaleidoscopeRender::ResetGlResource() {
    ForgetFbos(0);
    if (CXRender::ResetGlResource() != XERR_NONE) XOS_ThrowException();
    return DestroyProgramAndTable(&m_Program, m_Tables, 0);
}

// ------------------------------------------------------------------------------ frames

XRESULT CXKaleidoscopeRender::BeginRender(_tag_XIRender_Param* p) {
    XRESULT res = CXProgramTableRender::BeginRender(p);
    if (res != XERR_NONE) return res;
    _tag_Ombrix_InputTexture src;
    if (GetFrameSource(&src) != XERR_NONE) return XERR_NONE;  // no frame yet: nothing to draw
    XEFFECT_KALEIDOSCOPE_PARAM rec;
    // Without an output description the null settings read as zeros, which selects the default
    // picture. MakeParam swaps the sides, so a 1920 x 1080 frame gives a working image of 1080 x
    // 1920.
    XKaleidoscope_MakeParam(m_pOutputFbo != nullptr ? m_pOutputFbo->nEffectParam : nullptr, src.lWidth, src.lHeight,
                            &rec);
    if (SetProp(rec) != XERR_NONE) XOS_ThrowException();
    // The rebuild reads m_sParam, so it must follow SetProp. It runs in the same call so that
    // RenderLayer does not draw new settings with an old table.
    if (m_bNeedUpdateTable && UpdateTableTexture(&m_Tables[0], &m_sParam) != XERR_NONE) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::BeginRender(): [ERROR] fail to CreateProgramAndTable!");
        return XERR_FAILED;
    }
    return XERR_NONE;
}

XRESULT CXKaleidoscopeRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    return RenderFilter(layer, &m_sConstants, &src, m_pOutputFbo);
}

XRESULT CXKaleidoscopeRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* constants,
                                           _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    CXGLFbo& a = m_Fbo[0];
    CXGLFbo& b = m_Fbo[1];
    if (a.GetFboId() == 0 || b.GetFboId() == 0 || m_pRenderResource == nullptr) {
        // No storage for the working picture (a size no framebuffer can take): nothing is drawn.
        XOS_ThrowException();
        return XERR_NONE;
    }
    CXGLProgram* copy = m_pRenderResource->GetQuadProgramExt();
    const unsigned int hCopy = copy != nullptr ? copy->GetProgramHandler() : 0;
    // Layer opacity is a percentage: 50 becomes 0.5.
    const float opacity = (float)(layer->lOpacity / 100.0);
    // The input's texture matrix and the sensor and device angles go into the first pass alone. A
    // already holds the turned picture, so the later passes use identity matrices and zero angles;
    // passing the angles again would turn it twice.
    _tag_XMatrix view = kIdentity, identity = kIdentity, texMatrix;
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    // Taken from the framebuffers and not from the record, because the keep-size flag can leave
    // them at an earlier size.
    __tag_XSize sizeA = a.GetSize(), sizeB = b.GetSize();
    __tag_XSize sizeOut = {output->lWidth, output->lHeight};

    // 1. The input, turned, into A.
    if (CXGLUtility::RenderFilterToFbo(hCopy, nullptr, nullptr, 0, (unsigned int)input->lTextureId, input->bOESTexture,
                                       &input->rcValid, sizeSrc, opacity, &view, &texMatrix, m_lSensorInstallRotAngle,
                                       m_lDeviceRotAngle, a.GetFboId(), nullptr, sizeA) != 0)
        XOS_ThrowException();
    // 2. A through the coordinate table into B.
    if (CXGLUtility::RenderFilterToFbo(m_Program.GetProgramHandler(), m_Tables, constants, 0, a.GetTextureId(), 0,
                                       nullptr, sizeA, opacity, &identity, &identity, 0, 0, b.GetFboId(), nullptr,
                                       sizeB) != 0)
        XOS_ThrowException();
    // 3. B to the output.
    if (CXGLUtility::RenderFilterToFbo(hCopy, nullptr, nullptr, 0, b.GetTextureId(), 0, nullptr, sizeB, 1.0f, &identity,
                                       &identity, 0, 0, (unsigned int)output->lFboId, &output->rcOutput, sizeOut) != 0)
        XOS_ThrowException();
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Kaleidoscope);
