// Pravo13ModifiedDark: Pravo13Modified's nine-row grade with a fixed soft-light-like step and
// darkened corners, in two passes: the frame is first copied, turned as its angles say, into a
// framebuffer of the renderer's own at the output size, and the grade and vignette are drawn
// from that framebuffer into the output. The level has no effect.
#include "filters/spatial/xspatialfilters.h"

#include <math.h>
#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xglutility.h"
#include "platform/xplatform.h"

// Pravo13ModifiedDark's shader texts.
// Its own vertex text: no matrices applied (the grade pass draws the framebuffer straight), and
// the offset from the vignette centre with its scaled copy for the fragment text.
const char* g_szPravo13ModifiedDarkFilter_VSCode =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec4 vTexcoord0;\n"
    "uniform mat4 matrixView;\n"
    "uniform mat4 uTexMatrix;\n"
    "uniform highp vec4 u_assistEffParam2;\n"
    "varying vec4 vFragColor;\n"
    "varying vec2 vFragTexcoord0;\n"
    "varying highp vec4 v_darkcorner;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vPosition;\n"
    "    vec2 t = vTexcoord0.xy;\n"
    "    vFragTexcoord0 = t;\n"
    "    highp vec4 p = u_assistEffParam2;\n"
    "    highp float dx = t.x - p.x;\n"
    "    highp float dy = t.y - p.y;\n"
    "    v_darkcorner = vec4(dx, dy, dx * p.z, dy * p.w);\n"
    "}\n";

const char* g_szPravo13ModifiedDarkFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;

const char* g_szPravo13ModifiedDarkFilter_FSCode =
    "varying highp vec4 v_darkcorner;\n"
    VYR_GLSL_OVERLAY
    VYR_GLSL_ALPHA_BLEND
    VYR_GLSL_SATURATION
    "float pravoDarkRow(float v, float x)\n"
    "{\n"
    "    return clamp(texture2D(sampler2DEffectTable, vec2(x, v)).r, 0.0, 1.0);\n"
    "}\n"
    "vec4 pravo13modifieddarkcorner(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = pravoDarkRow(0.0, c.r);\n"
    "    c.g = pravoDarkRow(0.125, c.g);\n"
    "    c = vec3(pravoDarkRow(0.25, c.r), pravoDarkRow(0.25, c.g), pravoDarkRow(0.25, c.b));\n"
    "    c = vec3(pravoDarkRow(3.0 / 8.0, c.r), pravoDarkRow(4.0 / 8.0, c.g), pravoDarkRow(5.0 / 8.0, c.b));\n"
    "    c = vec3(pravoDarkRow(6.0 / 8.0, c.r), pravoDarkRow(6.0 / 8.0, c.g), pravoDarkRow(6.0 / 8.0, c.b));\n"
    "    vec4 ret = Saturation(vec4(c, colour.a), -0.29);\n"
    "    ret.r = alphaBlend(ret.r, overlay(ret.r, 0.0), 1.0);\n"
    "    ret.g = alphaBlend(ret.g, overlay(ret.g, 0.0), 1.0);\n"
    "    ret.b = alphaBlend(ret.b, overlay(ret.b, 0.0), 1.0);\n"
    "    return ret;\n"
    "}\n"
    // Darkens outside the ellipse d <= 0.5 around the centre, whose axes follow the aspect.
    "vec4 DarkCorner(vec4 colour)\n"
    "{\n"
    "    highp float d = v_darkcorner.x * v_darkcorner.z + v_darkcorner.y * v_darkcorner.w;\n"
    "    d = max(d - 0.5, 0.0);\n"
    "    return vec4(colour.rgb * (1.0 - d * 0.3125), colour.a);\n"
    "}\n"
    VYR_FS_MAIN_DARKCORNER(pravo13modifieddarkcorner);

// Pravo13ModifiedDark: the renderer's two passes, its vignette constants and framebuffer, and
// the filter shell.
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
    m_FboFailure.Forget();
    return CXProgramTableRender::DestroyGlResource();
}

XRESULT CXPravo13ModifiedDarkRender::ResetGlResource() {
    m_Fbo.Deinit(0);
    m_FboFailure.Forget();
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
    // Made again at another size, and after its names were deleted or lost; the output size is
    // the caller's, checked against the GPU's limit, and a size that failed is not asked again.
    if (CXSpatialPassRender::KeepFboSize(&m_Fbo, size, nullptr, &m_FboFailure) != XERR_NONE) XOS_ThrowException();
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
