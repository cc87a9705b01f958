// Miniature: the renderer (the multi-pass template with two framebuffers of its own and a
// settings-driven curve table) and the filter shell.
#include "filters/spatial/xminiature.h"

#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/filter_list.h"
#include "filters/spatial/xrgbatable.h"
#include "platform/xplatform.h"

#define MN_TAG "OMBRIX_ENG"

// The table holds the addresses of the text pointers, not their values, so it doesn't depend on
// the order in which the source files' globals are initialised. Both texture slots are of kind
// NONE because this class fills the first one itself, in UpdateTableTexture.
static const _tag_XProgramTableDesc s_sMiniatureDesc = {
    "CXMiniatureRender",
    &g_szMiniatureFilter_VSCode,
    &g_szMiniatureFilter_BaseFSCode,
    &g_szMiniatureFilter_FSCode,
    2,  // the curve table, and a second texture that stays empty
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,  // the block is filled by SetProp(XEFFECT_MINIATURE_PARAM) every frame
    nullptr,
    0,
};

// The update flag starts raised so that the first frame builds the curve even when its record
// equals the zeroed one stored here.
CXMiniatureRender::CXMiniatureRender()
    : CXSpatialPassRender(&s_sMiniatureDesc), m_lBlurRadius(XMINIATURE_BLUR_RADIUS), m_bNeedUpdateTable(1) {
    XMemSet(&m_sParam, 0, sizeof(m_sParam));
    XMemSet(m_sizeFailed, 0, sizeof(m_sizeFailed));
    // XERR_NONE here means that no failed size is remembered; SizeFbo tests this before it trusts
    // m_sizeFailed.
    m_resFailed[0] = m_resFailed[1] = XERR_NONE;
}

// The reset belongs in this destructor: virtual calls still reach this class's overrides here,
// while in a base destructor they no longer would, and the second program and the framebuffers
// would already be destroyed.
CXMiniatureRender::~CXMiniatureRender() { ResetGlResource(); }

// ------------------------------------------------------------------------------------ programs

XRESULT CXMiniatureRender::CreatePasses() { return CreateProgramAndTable(&m_Program, &m_VerProgram, m_Tables, nullptr); }

void CXMiniatureRender::ReleasePasses(long flag) {
    for (long i = 0; i < 2; i++) {
        if (m_Fbo[i].Deinit(flag) != XERR_NONE) XOS_ThrowException();
        // Forgetting the failed size lets SizeFbo try that size again once the GL objects have
        // been released.
        m_sizeFailed[i].lWidth = m_sizeFailed[i].lHeight = 0;
        m_resFailed[i] = XERR_NONE;
    }
    DestroyProgramAndTable(&m_Program, &m_VerProgram, m_Tables, flag);
}

XRESULT CXMiniatureRender::CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* pTable,
                                                 XEFFECT_MINIATURE_PARAM* p) {
    if (h == nullptr || v == nullptr || pTable == nullptr) {
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XRESULT res = BuildProgram(h, g_szMiniatureFilter_VSCode, g_szMiniatureFilter_BaseFSCode, g_szMiniatureFilter_FSCode);
    // The vertical program is built only after the horizontal one succeeded, so res holds the
    // first failure.
    if (res == XERR_NONE)
        res = BuildProgram(v, g_szMiniatureFilter_VerVSCode, g_szMiniatureFilter_VerBaseFSCode,
                           g_szMiniatureFilter_VerFSCode);
    if (res != XERR_NONE) {
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::CreateProgramAndTable(): [ERROR] fail to initialize effect program!");
        return res;
    }
    // CreatePasses comes in with a null record, since the settings are known only per frame. The
    // update flag is left as it was and BeginRender builds the curve.
    if (p == nullptr) return XERR_NONE;
    res = CreateTableTexture(pTable, p);
    if (res != XERR_NONE)
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::CreateProgramAndTable(): [ERROR] fail to create table texture!");
    m_bNeedUpdateTable = 0;
    return res;
}

// pTable must point to at least two textures, as both are released here, whereas
// CreateTableTexture touches only the first.
XRESULT CXMiniatureRender::DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* pTable, long flag) {
    if (h == nullptr || v == nullptr || pTable == nullptr) {
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    h->Deinit(flag);
    v->Deinit(flag);
    pTable[0].Deinit(flag);
    pTable[1].Deinit(flag);
    // The curve lived in the texture just released: the next frame builds it again.
    m_bNeedUpdateTable = 1;
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ table

static XRESULT FillCurve(const void* pContext, uint8_t* pBytes, long, long) {
    // The context is the record that CreateTableTexture hands to XRgbaTable_Make. The size
    // arguments are ignored because the curve always fills 256 x 1 texels (1024 bytes), so
    // XMINIATURE_TABLE_WIDTH must stay in step with XMiniature_FillCurveTexels.
    return XMiniature_FillCurveTexels(static_cast<const XEFFECT_MINIATURE_PARAM*>(pContext), pBytes);
}

XRESULT CXMiniatureRender::CreateTableTexture(CXGLTexture* pTable, XEFFECT_MINIATURE_PARAM* p) {
    if (pTable == nullptr || p == nullptr) {
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::CreateTableTexture(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = XRgbaTable_Make(pTable, XMINIATURE_TABLE_WIDTH, 1, FillCurve, p);
    if (res != XERR_NONE) {
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::CreateTableTexture(): [ERROR] fail to create table1 texture, res=0x%x",
                  (unsigned)res);
        // Flag 1 deletes the GL texture instead of only forgetting its name.
        pTable->Deinit(1);
        return res;
    }
    XOS_Trace(MN_TAG, "==>CXMiniatureRender::CreateTableTexture(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

XRESULT CXMiniatureRender::UpdateTableTexture(CXGLTexture* pTable, XEFFECT_MINIATURE_PARAM* p) {
    if (pTable == nullptr || p == nullptr) {
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::UpdateTableTexture(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    // The texture keeps its name: its image is replaced.
    XRESULT res = CreateTableTexture(pTable, p);
    // Cleared whatever the result, so a curve that failed is not tried again every frame, only
    // after the settings differ or the GL objects were released.
    m_bNeedUpdateTable = 0;
    return res;
}

// ------------------------------------------------------------------------------------ settings

XRESULT CXMiniatureRender::SizeFbo(long index, __tag_XSize size) {
    CXGLFbo& fbo = m_Fbo[index];
    // The shortcut needs all three: no framebuffer now, a remembered error, and the same size.
    // With a limit of 4096, a first call for 8000 x 6000 stores that size with XERR_INVALID_PARAM;
    // the next call for 8000 x 6000 returns the error at once, while 1920 x 1080 goes on to be
    // tried.
    if (fbo.GetFboId() == 0 && m_resFailed[index] != XERR_NONE && m_sizeFailed[index].lWidth == size.lWidth &&
        m_sizeFailed[index].lHeight == size.lHeight)
        return m_resFailed[index];  // not asked again every frame
    XRESULT res;
    const long maxSide = CXGLFbo::GetSupportMaxFboSize();
    // A size of 0 x 0 arrives here when BeginRender has no output description.
    if (size.lWidth < 1 || size.lHeight < 1 || size.lWidth > maxSide || size.lHeight > maxSide) {
        // The framebuffer of the earlier size must go too: RenderFilter takes an id of 0 as the
        // sign to draw nothing, and would otherwise go on with a picture of the wrong size.
        fbo.Deinit(1);
        res = XERR_INVALID_PARAM;
    } else {
        res = KeepFboSize(&fbo, size, nullptr);
        if (res != XERR_NONE) fbo.Deinit(1);
    }
    // Success stores 0 x 0 and XERR_NONE, which wipes any earlier failure.
    m_sizeFailed[index] = res != XERR_NONE ? size : __tag_XSize{0, 0};
    m_resFailed[index] = res;
    return res;
}

XRESULT CXMiniatureRender::SetProp(XEFFECT_MINIATURE_PARAM p) {
    // The comparison has to come before the record is overwritten. The flag is only raised here,
    // never lowered, so a rebuild still pending survives an unchanged frame. Width and height
    // count as well: a new output size rebuilds the curve although its values depend on strength
    // and contrast alone.
    if (XMiniature_ParamDiffers(&p, &m_sParam)) m_bNeedUpdateTable = 1;
    m_sParam = p;
    __tag_XSize size = {p.lWidth, p.lHeight};
    XRESULT res = XERR_NONE;
    // Both framebuffers are tried even if the first fails; when both fail, the result of B is
    // kept.
    for (long i = 0; i < 2; i++) {
        XRESULT r = SizeFbo(i, size);
        if (r != XERR_NONE) res = r;
    }
    // A side below 1 leaves the block cleared (nothing is drawn without framebuffers).
    XMiniature_FillConstants(&m_sParam, m_lBlurRadius, &m_sConstants);
    // With the tapering kernel a framebuffer failure is not visible in the result; it shows only
    // as a framebuffer id of 0, which RenderFilter checks.
    return m_sParam.lKernel != 0 ? XERR_NONE : res;
}

XRESULT CXMiniatureRender::GetProp(_tag_XEffect_DefaultConstant* pOut, CXGLFbo** ppA, CXGLFbo** ppB) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    // These point at the renderer's own members: the caller must not delete them or use them after
    // the renderer is gone.
    if (ppA != nullptr) *ppA = &m_Fbo[0];
    if (ppB != nullptr) *ppB = &m_Fbo[1];
    return XERR_NONE;
}

XRESULT CXMiniatureRender::GaussConvolution(int n, _tag_XEffect_DefaultConstant* pBlock) {
    XMiniature_GaussConvolution(n, pBlock);
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ frames

XRESULT CXMiniatureRender::BeginRender(_tag_XIRender_Param* p) {
    XRESULT res = CXProgramTableRender::BeginRender(p);
    if (res != XERR_NONE) return res;
    _tag_Ombrix_InputTexture src;
    // Success is returned here, while RenderLayer returns GetFrameSource's error for the same
    // state.
    if (GetFrameSource(&src) != XERR_NONE) return XERR_NONE;  // no frame yet: nothing to draw
    XEFFECT_MINIATURE_PARAM rec;
    // The input size serves only the default centre; the output size becomes the W and H that the
    // framebuffers and the constant block are made from.
    XMiniature_MakeParam(m_pOutputFbo != nullptr ? m_pOutputFbo->nEffectParam : nullptr, src.lWidth, src.lHeight,
                         m_pOutputFbo != nullptr ? m_pOutputFbo->lWidth : 0,
                         m_pOutputFbo != nullptr ? m_pOutputFbo->lHeight : 0, &rec);
    SetProp(rec);  // a framebuffer that cannot be made leaves the frame undrawn
    // This must follow SetProp, which both raises the flag and stores the m_sParam that the curve
    // is computed from.
    if (m_bNeedUpdateTable && UpdateTableTexture(&m_Tables[0], &m_sParam) != XERR_NONE) {
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::BeginRender(): [ERROR] fail to CreateProgramAndTable!");
        return XERR_FAILED;
    }
    return XERR_NONE;
}

XRESULT CXMiniatureRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    // The constant block was filled by SetProp in BeginRender, so BeginRender has to run before
    // this for the frame's settings to apply.
    return RenderFilter(layer, &m_sConstants, &src, m_pOutputFbo);
}

XRESULT CXMiniatureRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                                        _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    if (input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    CXGLFbo& a = m_Fbo[0];
    CXGLFbo& b = m_Fbo[1];
    // The copy program belongs to the shared render resource, not to this class, so it is neither
    // built nor released here.
    CXGLProgram* copy = m_pRenderResource != nullptr ? m_pRenderResource->GetQuadProgramExt() : nullptr;
    if (a.GetFboId() == 0 || b.GetFboId() == 0 || copy == nullptr) {
        // No storage for the working picture (a size no framebuffer can take): nothing is drawn,
        // never the window in place of a framebuffer.
        XOS_ThrowException();
        return XERR_NONE;
    }
    _tag_XMatrix texMatrix;
    // The byte count comes from the matrix type, so the input's fTexMatrix must hold at least as
    // many bytes.
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    // Each pass reads at the size of its source and writes at the size of its target, so the sizes
    // are taken from the framebuffers themselves.
    __tag_XSize sizeA = a.GetSize(), sizeB = b.GetSize();
    __tag_XSize sizeOut = {output->lWidth, output->lHeight};

    // 1. The input, turned, into A (the copy program has no opacity: the level changes nothing).
    if (CXGLUtility::RenderFilterToFbo(copy->GetProgramHandler(), nullptr, nullptr, 0, (unsigned int)input->lTextureId,
                                       input->bOESTexture, &input->rcValid, sizeSrc, (float)(layer->lOpacity / 100.0),
                                       &m_mtxView, &texMatrix, m_lSensorInstallRotAngle, m_lDeviceRotAngle,
                                       a.GetFboId(), nullptr, sizeA) != 0)
        XOS_ThrowException();
    // 2. A blurred across into B.
    if (CXGLUtility::RenderFilterToFbo(m_Program.GetProgramHandler(), nullptr, block, 0, a.GetTextureId(), 0, nullptr,
                                       sizeA, 1.0f, nullptr, nullptr, 0, 0, b.GetFboId(), nullptr, sizeB) != 0)
        XOS_ThrowException();
    // 3. B blurred down, blended with A by the focus distance, the curve: into the output.
    unsigned int tables[2] = {m_Tables[0].GetTextureId(), b.GetTextureId()};
    // A goes in as the source picture, for the sharp part; the curve is the first table and B the
    // second, in the order of the shader's sampler2DEffectTable and sampler2DEffectTable1, and the
    // closing 2 is their number. Only this pass is given an output rectangle.
    if (CXGLUtility::RenderFilterToFboEx(m_VerProgram.GetProgramHandler(), tables, block, 0, a.GetTextureId(), 0,
                                         nullptr, sizeA, 1.0f, nullptr, nullptr, 0, 0, (unsigned int)output->lFboId,
                                         &output->rcOutput, sizeOut, 2) != 0)
        XOS_ThrowException();
    // The time covers issuing the calls; the GPU may still be working on them.
    XOS_Trace(MN_TAG, "==>CXMiniatureRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Miniature);
