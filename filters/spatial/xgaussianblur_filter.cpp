// GaussianBlur: the renderer's descriptor, its passes and the filter shell.
#include "filters/spatial/xgaussianblur.h"

#include <string.h>

#include "filters/filter_list.h"
#include "filters/spatial/xgaussianblur_block.h"
#include "platform/xplatform.h"

// Blurs a frame through a reduced framebuffer with two programs, one for each pass. Creating the
// passes sets the radius, SetProp then derives the level, the framebuffer size and the weights
// from it, and RenderLayer draws with the results, so the calls have to come in that order.
// m_sConstants serves both passes, and m_dwBlurTexture carries the first pass's picture into the
// second as its table. Whatever resizes or releases m_BlurFbo must also update that texture id.
#define GB_TAG "OMBRIX_ENG"

// These are the horizontal pass's texts; the vertical ones are named in CreateProgramAndTable.
static const _tag_XProgramTableDesc s_sGaussianBlurDesc = {
    "CXGaussianBlurRender",
    &g_szGaussianBlurFilter_VSCode,
    &g_szGaussianBlurFilter_BaseFSCode,
    &g_szGaussianBlurFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_KEPT,  // SetProp sizes the blur framebuffer and fills the block every frame
    nullptr,
    0,
};

// A radius of 0 is refused by XGaussianBlur_CalcParam, so SetProp fails until
// CreateProgramAndTable has set the real one.
CXGaussianBlurRender::CXGaussianBlurRender()
    : CXSpatialPassRender(&s_sGaussianBlurDesc),
      m_dwBlurTexture(0),
      m_lBlurWidth(0),
      m_lBlurHeight(0),
      m_lRadius(0),
      m_lLevel(0) {
    XMemSet(&m_sBlockB, 0, sizeof(m_sBlockB));
}

CXGaussianBlurRender::~CXGaussianBlurRender() { ResetGlResource(); }

// ------------------------------------------------------------------------------------ programs

XRESULT CXGaussianBlurRender::CreatePasses() { return CreateProgramAndTable(&m_Program, &m_VerProgram, m_Tables); }

void CXGaussianBlurRender::ReleasePasses(long flag) {
    if (m_BlurFbo.Deinit(flag) != XERR_NONE) XOS_ThrowException();
    // The id belonged to the framebuffer just released, so it must not be bound again.
    m_dwBlurTexture = 0;
    DestroyProgramAndTable(&m_Program, &m_VerProgram, m_Tables, flag);
}

// Builds the horizontal program, then the vertical one, and stops at the first failure without
// undoing what was already built. Nothing is loaded into t, which is only checked for null: the
// second pass takes its table from the blur framebuffer.
XRESULT CXGaussianBlurRender::CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t) {
    if (h == nullptr || v == nullptr || t == nullptr) {
        XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::CreateProgramAndTable()====>");
    // Set ahead of the builds, so the radius is in place even when one of them fails.
    m_lRadius = XGAUSSIANBLUR_RADIUS;
    XRESULT res = BuildProgram(h, g_szGaussianBlurFilter_VSCode, g_szGaussianBlurFilter_BaseFSCode,
                               g_szGaussianBlurFilter_FSCode);
    if (res == XERR_NONE)
        res = BuildProgram(v, g_szGaussianBlurFilter_VerVSCode, g_szGaussianBlurFilter_VerBaseFSCode,
                           g_szGaussianBlurFilter_VerFSCode);
    if (res != XERR_NONE) {
        XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::CreateProgramAndTable(): [ERROR] fail to initialize effect program!");
        return res;
    }
    XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::CreateProgramAndTable()<====");
    return XERR_NONE;
}

XRESULT CXGaussianBlurRender::DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t, long flag) {
    return DestroyTwoPasses(h, v, t, flag);
}

// ------------------------------------------------------------------------------------ settings

XRESULT CXGaussianBlurRender::CalculateBlurParam(long radius, __tag_XSize size, _tag_XEffect_DefaultConstant* block) {
    if (block == nullptr) return XERR_INVALID_PARAM;
    _tag_XGaussianBlurParam bp;
    // Radius 10 on a 1000 x 1000 picture gives v = 192, whose cube root of about 5.77 is cut to
    // level 5. The framebuffer is then 5 * 1000 / 10 = 500 pixels a side and the divisor is 72. If
    // this fails, the members and the block keep their former values.
    XRESULT res = XGaussianBlur_CalcParam(radius, size.lWidth, size.lHeight, &bp);
    if (res != XERR_NONE) return res;
    m_lLevel = bp.lLevel;
    m_lBlurWidth = bp.lBlurWidth;
    m_lBlurHeight = bp.lBlurHeight;
    // The group order must match GB_CONVOLUTION, which reads w0 to w3 from u_assistEffParam3;
    // swapping the two would weight the wrong taps. A 500-pixel side gives a step of 0.002.
    XGaussianBlur_FillBlock(bp, block, block->fAssistEffParam3, block->fAssistEffParam2);
    return XERR_NONE;
}

// The parameters come first because they set m_lBlurWidth and m_lBlurHeight, the size the
// framebuffer is then kept at.
XRESULT CXGaussianBlurRender::SetPropEx(_tag_XEffect_Prop_Param size) {
    __tag_XSize sz = {size.lWidth, size.lHeight};
    XRESULT res = CalculateBlurParam(m_lRadius, sz, &m_sConstants);
    if (res != XERR_NONE) return res;
    __tag_XSize blur = {m_lBlurWidth, m_lBlurHeight};
    res = KeepFboSize(&m_BlurFbo, blur, nullptr);
    // Read again after every KeepFboSize call, since a framebuffer made anew can have a different
    // texture id.
    m_dwBlurTexture = m_BlurFbo.GetTextureId();
    return res;
}

// The size is stored before it is checked, so m_sProp can hold an empty one while the block and
// framebuffer stay as they were.
XRESULT CXGaussianBlurRender::SetProp(_tag_XEffect_Prop_Param prop) {
    m_sProp = prop;
    if (prop.lWidth < 1 || prop.lHeight < 1) return XERR_BAD_STATE;  // no frame yet
    return SetPropEx(prop);
}

// Takes the framebuffer size directly, without radius or level. Just one step is written and the
// rest of the chosen block, weights included, is zero: at 500 x 500, flag 0 stores 0.004 across,
// any other flag 0.008 up.
XRESULT CXGaussianBlurRender::SetProp(_tag_XEffect_Prop_Param size, long flag) {
    if (size.lWidth < 1 || size.lHeight < 1) return XERR_INVALID_PARAM;
    __tag_XSize sz = {size.lWidth, size.lHeight};
    XRESULT res = KeepFboSize(&m_BlurFbo, sz, nullptr);
    m_dwBlurTexture = m_BlurFbo.GetTextureId();
    m_lBlurWidth = size.lWidth;
    m_lBlurHeight = size.lHeight;
    if (flag == 0) {
        XMemSet(&m_sConstants, 0, sizeof(m_sConstants));
        m_sConstants.fEffectParam[0] = (float)(2.0 / (double)size.lWidth);
    } else {
        XMemSet(&m_sBlockB, 0, sizeof(m_sBlockB));
        m_sBlockB.fEffectParam[1] = (float)(4.0 / (double)size.lHeight);
    }
    return res;
}

XRESULT CXGaussianBlurRender::GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo, long flag) {
    if (out == nullptr) return XERR_INVALID_PARAM;
    *out = flag != 0 ? m_sBlockB : m_sConstants;
    if (fbo != nullptr) *fbo = &m_BlurFbo;
    return XERR_NONE;
}

// Flag 0 picks m_sConstants, the block that both passes draw with.
XRESULT CXGaussianBlurRender::GetPropEx(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo) {
    return GetProp(out, fbo, 0);
}

// ------------------------------------------------------------------------------------ frames

XRESULT CXGaussianBlurRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    res = RenderFilter(layer, &m_sConstants, &m_sBlockB, &src, m_pOutputFbo);
    XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::RenderLayer()====>");
    XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::RenderLayer()====>");
    return res;
}

// Both passes use block a, because the weights and steps are the same and the direction lies in
// each program's vertex text. The layer is only checked for null; its opacity is not applied, and
// both draws run at 1.0.
XRESULT CXGaussianBlurRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* a,
                                           _tag_XEffect_DefaultConstant* b, _tag_Ombrix_InputTexture* input,
                                           _tag_Ombrix_OutputFbo* output) {
    (void)b;  // block B travels along; neither pass reads it
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    _tag_XMatrix identity, texMatrix;
    XMATRIX_Identify(&identity);
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    // Both draws receive this id, but sampler2DEffectTable is declared in the vertical program's
    // text alone. The first pass is meanwhile drawing into that very texture.
    unsigned int tables[1] = {m_dwBlurTexture};

    // Horizontal and diagonal: the input into the blur framebuffer, unturned.
    if (m_BlurFbo.GetFboId() != 0) {
        // The input's texture matrix is used up here, so the framebuffer holds a picture that
        // plain coordinates can address.
        long r = CXGLUtility::RenderFilterToFboEx(
            m_Program.GetProgramHandler(), tables, a, 0, (unsigned int)input->lTextureId, input->bOESTexture, nullptr,
            sizeSrc, 1.0f, &identity, &texMatrix, 0, 0, m_BlurFbo.GetFboId(), nullptr, m_BlurFbo.GetSize(), 1);
        if (r != 0) XOS_ThrowException();
    } else {
        XOS_ThrowException();  // no blur framebuffer: never draw into the window instead
    }

    // Vertical and diagonal: the blur framebuffer to the output, turned as the frame says.
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    // The input is bound again as the source, but the blurred picture arrives through tables,
    // which is why the texture matrix is the identity. The view matrix and the two angles appear
    // in this draw only, so the picture is turned once.
    long r = CXGLUtility::RenderFilterToFboEx(
        m_VerProgram.GetProgramHandler(), tables, a, 0, (unsigned int)input->lTextureId, input->bOESTexture, nullptr,
        sizeSrc, 1.0f, &m_mtxView, &identity, m_lSensorInstallRotAngle, m_lDeviceRotAngle,
        (unsigned int)output->lFboId, &output->rcOutput, sizeDst, 1);
    if (r != 0) XOS_ThrowException();
    XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(GaussianBlur);
