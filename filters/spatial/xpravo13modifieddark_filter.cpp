// Pravo13ModifiedDark: the renderer's two passes, its vignette constants and framebuffer, and
// the filter shell.
#include "filters/spatial/xpravo13modifieddark.h"

#include <math.h>
#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/filter_list.h"
#include "gltoolkit/xglutility.h"
#include "platform/xplatform.h"

#define PRAVO13DARK_TAG "OMBRIX_ENG"

static const _tag_XProgramTableDesc s_sPravo13ModifiedDarkDesc = {
    "CXPravo13ModifiedDarkRender",
    &g_szPravo13ModifiedDarkFilter_VSCode,
    &g_szPravo13ModifiedDarkFilter_BaseFSCode,
    &g_szPravo13ModifiedDarkFilter_FSCode,
    2,
    // Texture 0 (the table) and texture 1 (the layer image), made together as Pravo13Modified's.
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, XPravo13_BuildTableTextures, nullptr, 0, nullptr, 0},
     {XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    // The vignette constants are filled in RenderLayer, from the output size.
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXPravo13ModifiedDarkRender::CXPravo13ModifiedDarkRender() : CXPravo13TableRender(&s_sPravo13ModifiedDarkDesc) {}

CXPravo13ModifiedDarkRender::~CXPravo13ModifiedDarkRender() { m_Fbo.Deinit(0); }

XRESULT CXPravo13ModifiedDarkRender::DestroyGlResource() {
    m_Fbo.Deinit(1);
    return CXProgramTableRender::DestroyGlResource();
}

XRESULT CXPravo13ModifiedDarkRender::ResetGlResource() {
    m_Fbo.Deinit(0);
    return CXProgramTableRender::ResetGlResource();
}

XRESULT CXPravo13ModifiedDarkRender::GetProp(_tag_XEffect_DefaultConstant* block, __tag_XSize size, CXGLFbo** fbo) {
    if (block == nullptr || size.lWidth < 1 || size.lHeight < 1) return XERR_INVALID_PARAM;
    const float s = 0.2f * (float)(size.lWidth + size.lHeight);
    const float qx = s / (float)size.lWidth, qy = s / (float)size.lHeight;
    block->fAssistEffParam2[0] = 0.5f;
    block->fAssistEffParam2[1] = 0.5f;
    block->fAssistEffParam2[2] = (float)(1.0 / pow((double)qx, 2.0));
    block->fAssistEffParam2[3] = (float)(1.0 / pow((double)qy, 2.0));
    // Made again at another size, and after its names were deleted or lost.
    if (m_Fbo.GetFboId() == 0 || m_Fbo.GetWidth() != size.lWidth || m_Fbo.GetHeight() != size.lHeight) {
        m_Fbo.Deinit(1);
        if (m_Fbo.Init(size) != 0) {
            XOS_ThrowException();
            m_Fbo.Deinit(1);
        }
    }
    if (fbo != nullptr) *fbo = &m_Fbo;
    return XERR_NONE;
}

XRESULT CXPravo13ModifiedDarkRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr || m_pOutputFbo == nullptr) return XERR_INVALID_PARAM;
    __tag_XSize size = {m_pOutputFbo->lWidth, m_pOutputFbo->lHeight};
    if (GetProp(&m_sConstants, size, nullptr) != XERR_NONE) XOS_ThrowException();
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    return RenderFilter(layer, &m_sConstants, &src, m_pOutputFbo);
}

XRESULT CXPravo13ModifiedDarkRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                                                  _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr || block == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    // Without its own storage the first pass would draw into framebuffer 0.
    if (m_Fbo.GetFboId() == 0 || m_pRenderResource == nullptr) return XERR_BAD_STATE;
    unsigned long t0 = XOS_GetCurrTimeStamp();

    // 1. The frame, turned by its turn code and device angle, into the framebuffer.
    CXGLProgram* copy = m_pRenderResource->GetQuadProgramExt();
    _tag_XMatrix texMatrix;
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    __tag_XSize sizeFbo = m_Fbo.GetSize();
    long res = CXGLUtility::RenderFilterToFbo(
        copy != nullptr ? copy->GetProgramHandler() : 0, nullptr, nullptr, 0, (unsigned int)input->lTextureId,
        input->bOESTexture, &input->rcValid, sizeSrc, (float)(layer->lOpacity / 100.0), &m_mtxView, &texMatrix,
        m_lSensorInstallRotAngle, m_lDeviceRotAngle, m_Fbo.GetFboId(), nullptr, sizeFbo);
    if (res != 0) XOS_ThrowException();

    // 2. The grade and the vignette from the framebuffer into the output.
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    res = CXGLUtility::RenderFilterToFbo(m_Program.GetProgramHandler(), m_Tables, block, 0, m_Fbo.GetTextureId(), 0,
                                         nullptr, sizeFbo, 1.0f, nullptr, nullptr, 0, 0,
                                         (unsigned int)output->lFboId, &output->rcOutput, sizeDst);
    if (res != 0) XOS_ThrowException();
    XOS_Trace(PRAVO13DARK_TAG, "==>CXPravo13ModifiedDarkRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Pravo13ModifiedDark);
