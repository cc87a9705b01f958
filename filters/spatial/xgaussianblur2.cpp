// GaussianBlur2: a blur of adjustable radius (the output description's lAuxParam1; 0 means 20).
// The input is copied, turned as the output will be, into a framebuffer of the input size; a
// horizontal-and-diagonal convolution draws that into a framebuffer n / r of the size, and a
// vertical-and-diagonal convolution stretches it to the output. The level changes nothing.
// The composite filter builds this renderer as its blur part and runs its programs itself.
#include "filters/spatial/xspatialfilters.h"

#include <string.h>

#include "filters/common/xgaussianblur_texts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xglprogram.h"
#include "platform/xplatform.h"

// GaussianBlur2's shader texts: no matrices (the copy pass has turned the picture already).
#define GB2_VS(POINTS)                                 \
    "precision lowp float;\n"                          \
    "attribute vec4 vPosition;\n"                      \
    "attribute vec2 vTexcoord0;\n"                     \
    "uniform highp vec4 u_effectParam;\n"              \
    "varying vec2 vFragTexcoord0;\n"                   \
    VYR_BLUR_DECL_POINTS                               \
    "void main()\n"                                    \
    "{\n"                                              \
    "    gl_Position = vPosition;\n"                   \
    "    vec2 t = vTexcoord0;\n"                       \
    "    vFragTexcoord0 = t;\n"                        \
    POINTS                                             \
    "}\n"

// w0..w3 in u_assistEffParam2, w4 and w5 in u_assistEffParam3.
#define GB2_CONVOLUTION(READ)                                                                   \
    VYR_BLUR_CONVOLUTION(READ, "u_assistEffParam2.r", "u_assistEffParam2.g", "u_assistEffParam2.b", \
                         "u_assistEffParam2.a", "u_assistEffParam3.r", "u_assistEffParam3.g")

const char* g_szGaussianBlur2Filter_VSCode = GB2_VS(VYR_BLUR_POINTS_HORIZONTAL);
// The base range constant u_baseTexRange comes with yuvDecode1 in the fragment text.
const char* g_szGaussianBlur2Filter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision lowp float;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform vec4 u_assistEffParam2;\n"
    "uniform vec4 u_assistEffParam3;\n"
    "varying vec2 vFragTexcoord0;\n"
    VYR_BLUR_DECL_POINTS;
const char* g_szGaussianBlur2Filter_FSCode =
    VYR_GLSL_YUV_DECODE1
    GB2_CONVOLUTION(VYR_BLUR_READ_SOURCE)
    "vec4 blurgauss(vec4 colour)\n"
    "{\n"
    "    return Convolution(colour);\n"
    "}\n"
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    gl_FragColor = blurgauss(colour);\n"
    "}\n";

const char* g_szGaussianBlur2Filter_VerVSCode = GB2_VS(VYR_BLUR_POINTS_VERTICAL);
const char* g_szGaussianBlur2Filter_VerBaseFSCode =
    "precision mediump float;\n"
    "uniform sampler2D sampler2DEffectTable;\n"
    "const vec4 u_baseTexRange = vec4(1.0, 0.0, 1.0, 0.0);\n"
    "uniform vec4 u_assistEffParam2;\n"
    "uniform vec4 u_assistEffParam3;\n"
    "varying vec2 vFragTexcoord0;\n"
    VYR_BLUR_DECL_POINTS;
const char* g_szGaussianBlur2Filter_VerFSCode =
    GB2_CONVOLUTION(VYR_BLUR_READ_TABLE)
    "vec4 blurgauss(vec2 t)\n"
    "{\n"
    "    return Convolution(texture2D(sampler2DEffectTable, t));\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = blurgauss(vFragTexcoord0);\n"
    "}\n";

// GaussianBlur2: the renderer's descriptor, its passes and the filter shell.
#define GB2_TAG "OMBRIX_ENG"

static const _tag_XProgramTableDesc s_sGaussianBlur2Desc = {
    "CXGaussianBlur2Render",
    &g_szGaussianBlur2Filter_VSCode,
    &g_szGaussianBlur2Filter_BaseFSCode,
    &g_szGaussianBlur2Filter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_KEPT,  // SetProp sizes the framebuffers and fills the block every frame
    nullptr,
    0,
};

CXGaussianBlur2Render::CXGaussianBlur2Render()
    : CXSpatialPassRender(&s_sGaussianBlur2Desc), m_lBlurWidth(0), m_lBlurHeight(0), m_lLevel(0) {}

CXGaussianBlur2Render::~CXGaussianBlur2Render() { ResetGlResource(); }

long CXGaussianBlur2Render::RadiusFromSetting(long lAuxParam1) {
    return lAuxParam1 < 1 ? XGAUSSIANBLUR2_DEFAULT_RADIUS : lAuxParam1;
}

// ------------------------------------------------------------------------------------ programs

XRESULT CXGaussianBlur2Render::CreatePasses() { return CreateProgramAndTable(&m_Program, &m_VerProgram, m_Tables); }

void CXGaussianBlur2Render::ReleasePasses(long flag) {
    if (m_BlurFbo.Deinit(flag) != XERR_NONE) XOS_ThrowException();
    if (m_CopyFbo.Deinit(flag) != XERR_NONE) XOS_ThrowException();
    m_BlurFboFailure.Forget();
    m_CopyFboFailure.Forget();
    DestroyProgramAndTable(&m_Program, &m_VerProgram, m_Tables, flag);
}

XRESULT CXGaussianBlur2Render::CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t) {
    if (h == nullptr || v == nullptr || t == nullptr) {
        XOS_Trace(GB2_TAG, "==>CXGaussianBlur2Render::CreateProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XRESULT res = BuildProgram(h, g_szGaussianBlur2Filter_VSCode, g_szGaussianBlur2Filter_BaseFSCode,
                               g_szGaussianBlur2Filter_FSCode);
    if (res == XERR_NONE)
        res = BuildProgram(v, g_szGaussianBlur2Filter_VerVSCode, g_szGaussianBlur2Filter_VerBaseFSCode,
                           g_szGaussianBlur2Filter_VerFSCode);
    if (res != XERR_NONE) {
        XOS_Trace(GB2_TAG, "==>CXGaussianBlur2Render::CreateProgramAndTable(): [ERROR] fail to initialize effect program!");
        return res;
    }
    return XERR_NONE;
}

XRESULT CXGaussianBlur2Render::DestroyProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t, long flag) {
    return DestroyTwoPasses(h, v, t, flag);
}

// ------------------------------------------------------------------------------------ settings

XRESULT CXGaussianBlur2Render::CalculateBlurParam(long radius, __tag_XSize size, _tag_XEffect_DefaultConstant* block) {
    if (block == nullptr) return XERR_INVALID_PARAM;
    _tag_XGaussianBlurParam bp;
    XRESULT res = XGaussianBlur_CalcParam(radius, size.lWidth, size.lHeight, &bp);
    if (res != XERR_NONE) return res;
    m_lLevel = bp.lLevel;
    m_lBlurWidth = bp.lBlurWidth;
    m_lBlurHeight = bp.lBlurHeight;
    XGaussianBlur_FillBlock(bp, block, block->fAssistEffParam2, block->fAssistEffParam3);
    return XERR_NONE;
}

XRESULT CXGaussianBlur2Render::SetProp(_tag_XEffect_Prop_Param size, long radius) {
    __tag_XSize sz = {size.lWidth, size.lHeight};
    XRESULT res = CalculateBlurParam(radius, sz, &m_sConstants);
    if (res != XERR_NONE) return res;
    // Both sizes come from the frame's declared size: a size that failed is not asked again.
    XRESULT resCopy = KeepFboSize(&m_CopyFbo, sz, nullptr, &m_CopyFboFailure);
    __tag_XSize blur = {m_lBlurWidth, m_lBlurHeight};
    XRESULT resBlur = KeepFboSize(&m_BlurFbo, blur, nullptr, &m_BlurFboFailure);
    // A framebuffer that could not be made (now or, at the same size, before) is answered.
    return resBlur != XERR_NONE ? resBlur : resCopy;
}

XRESULT CXGaussianBlur2Render::SetProp(_tag_XEffect_Prop_Param prop) {
    m_sProp = prop;
    if (prop.lWidth < 1 || prop.lHeight < 1) return XERR_BAD_STATE;  // no frame yet
    long setting = m_pOutputFbo != nullptr ? m_pOutputFbo->lAuxParam1 : 0;
    return SetProp(prop, RadiusFromSetting(setting));
}

XRESULT CXGaussianBlur2Render::GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** blur, CXGLFbo** copy) {
    if (out == nullptr) return XERR_INVALID_PARAM;
    *out = m_sConstants;
    if (blur != nullptr) *blur = &m_BlurFbo;
    if (copy != nullptr) *copy = &m_CopyFbo;
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ frames

XRESULT CXGaussianBlur2Render::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    return RenderFilter(layer, &m_sConstants, &src, m_pOutputFbo);
}

XRESULT CXGaussianBlur2Render::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                                            _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    if (m_CopyFbo.GetFboId() == 0 || m_BlurFbo.GetFboId() == 0) {
        // Without both framebuffers the last pass would sample nothing: nothing is drawn, and
        // never into the window instead.
        XOS_Trace(GB2_TAG, "==>CXGaussianBlur2Render::RenderFilter(): [ERROR] no %s framebuffer, nothing drawn",
                  m_CopyFbo.GetFboId() == 0 ? "copy" : "blur");
        XOS_ThrowException();
        return XERR_FAILED;
    }
    unsigned long t0 = XOS_GetCurrTimeStamp();
    _tag_XMatrix texMatrix;
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};

    // The input, turned as the output will be, into the copy framebuffer (the copy program has no
    // strength uniform: the level goes nowhere).
    unsigned int hCopy = m_pQuadProgramExt != nullptr ? m_pQuadProgramExt->GetProgramHandler() : 0;
    long r = CXGLUtility::RenderFilterToFbo(hCopy, nullptr, nullptr, 0, (unsigned int)input->lTextureId,
                                            input->bOESTexture, &input->rcValid, sizeSrc,
                                            (float)(layer->lOpacity / 100.0), &m_mtxView, &texMatrix,
                                            m_lSensorInstallRotAngle, m_lDeviceRotAngle, m_CopyFbo.GetFboId(), nullptr,
                                            m_CopyFbo.GetSize());
    if (r != 0) XOS_ThrowException();

    // Horizontal and diagonal: the copy into the blur framebuffer.
    r = CXGLUtility::RenderFilterToFbo(m_Program.GetProgramHandler(), nullptr, block, 0, m_CopyFbo.GetTextureId(), 0,
                                       nullptr, m_CopyFbo.GetSize(), 1.0f, nullptr, nullptr, 0, 0,
                                       m_BlurFbo.GetFboId(), nullptr, m_BlurFbo.GetSize());
    if (r != 0) XOS_ThrowException();

    // Vertical and diagonal: the blur framebuffer stretched to the output.
    unsigned int tables[2] = {m_BlurFbo.GetTextureId(), 0};
    __tag_XSize none = {0, 0};
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    r = CXGLUtility::RenderFilterToFboEx(m_VerProgram.GetProgramHandler(), tables, block, 0, 0, 0, nullptr, none, 1.0f,
                                         nullptr, nullptr, 0, 0, (unsigned int)output->lFboId, &output->rcOutput,
                                         sizeDst);
    if (r != 0) XOS_ThrowException();
    XOS_Trace(GB2_TAG, "==>CXGaussianBlur2Render::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(GaussianBlur2);
