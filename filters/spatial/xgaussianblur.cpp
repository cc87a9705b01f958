// GaussianBlur: a strong, fixed blur (radius 200). The input is drawn with a horizontal-and-
// diagonal convolution into a framebuffer n / 200 of its size (1/40 at n = 5), which a
// vertical-and-diagonal convolution stretches to the output. The level changes nothing.
//
// The blur parameters of the Gaussian blurs: pure arithmetic, no GL.
//
// GaussianBlur and GaussianBlur2 blur in a framebuffer n / r of the source size with 2n + 1 taps
// per direction (two sums: the straight and the diagonal neighbours), where the level n (1..5)
// grows with the radius r relative to the picture area:
//   v = float(20 r^2) * 96000 / float(w h)             single precision
//   n = trunc(pow(v, 0.33333298563957214))            double precision (the float of 0.333333)
//   n < 1: n = 1, K = 8; otherwise n = min(n, 5), K = 2 (n + 1)^2
//   blur framebuffer (n w / r) x (n h / r), integer divisions, each side at least 1
//   tap weight w_k = (n + 1 - k) / K for k = 0..n, 0 beyond n
// The texts sum the centre twice with w0 and 2n neighbour pairs, so the weights add up to 1.
//
// GaussianBlur3 steps its 9 taps by s = 0.5 + r * 3.5 / 100 (single precision) texture units
// scaled by 2 / w (first pass) or 4 / h (second pass).
#include "filters/spatial/xspatialfilters.h"

#include <math.h>
#include <string.h>

#include "filters/common/xgaussianblur_texts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// The blur parameters of the Gaussian blurs.
XRESULT XGaussianBlur_CalcParam(long lRadius, long lWidth, long lHeight, _tag_XGaussianBlurParam* pOut) {
    if (pOut == nullptr || lRadius < 1 || lWidth < 1 || lHeight < 1) return XERR_INVALID_PARAM;
    // 20 r^2 in unsigned arithmetic: an absurd radius wraps instead of overflowing.
    unsigned long r2 = 20UL * (unsigned long)lRadius * (unsigned long)lRadius;
    float v = (float)r2 * 96000.0f / (float)(lWidth * lHeight);
    double p = pow((double)v, 0.33333298563957214);
    long n = p < 1.0 ? 0 : (p > 100.0 ? 100 : (long)p);
    long k;
    if (n < 1) {
        n = 1;
        k = 8;
    } else {
        if (n > XGAUSSIANBLUR_MAX_LEVEL) n = XGAUSSIANBLUR_MAX_LEVEL;
        k = 2 * (n * (n + 2) + 1);
    }
    pOut->lLevel = n;
    pOut->lDivisor = k;
    // A radius far beyond the picture would leave no pixel at all: one pixel at least.
    pOut->lBlurWidth = n * lWidth / lRadius;
    pOut->lBlurHeight = n * lHeight / lRadius;
    if (pOut->lBlurWidth < 1) pOut->lBlurWidth = 1;
    if (pOut->lBlurHeight < 1) pOut->lBlurHeight = 1;
    for (long i = 0; i < XGAUSSIANBLUR_TAPS; i++)
        pOut->fWeight[i] = i <= n ? (float)(n + 1 - i) / (float)k : 0.0f;
    return XERR_NONE;
}

float XGaussianBlur3_Step(long r) { return 0.5f + (float)(r < 0 ? 0 : r) * 3.5f / 100.0f; }

float XGaussianBlur3_PassStep(float s, long lPass, long lWidth, long lHeight) {
    if (lPass == 0) return lWidth < 1 ? 0.0f : (float)((double)s * (2.0 / (double)lWidth));
    return lHeight < 1 ? 0.0f : (float)((double)s * (4.0 / (double)lHeight));
}

// GaussianBlur's shader texts: a horizontal-and-diagonal pass of the input into the small blur
// framebuffer, then a vertical-and-diagonal pass of that framebuffer to the output.
#define GB_VS_DECLS                                \
    "precision highp float;\n"                     \
    "attribute vec4 vPosition;\n"                  \
    "attribute vec4 vTexcoord0;\n"                 \
    "uniform mat4 matrixView;\n"                   \
    "uniform mat4 uTexMatrix;\n"                   \
    "uniform highp vec4 u_effectParam;\n"          \
    "varying vec2 vFragTexcoord0;\n"               \
    VYR_BLUR_DECL_POINTS

#define GB_VS(POINTS)                                       \
    GB_VS_DECLS                                             \
    "void main()\n"                                         \
    "{\n"                                                   \
    "    gl_Position = matrixView * vPosition;\n"           \
    "    vec2 t = (uTexMatrix * vTexcoord0).xy;\n"          \
    "    vFragTexcoord0 = t;\n"                             \
    POINTS                                                  \
    "}\n"

#define GB_FS_DECLS                                \
    "#extension GL_OES_EGL_image_external : require\n" \
    "precision highp float;\n"                     \
    "varying vec2 vFragTexcoord0;\n"               \
    VYR_BLUR_DECL_POINTS                           \
    "uniform vec4 u_assistEffParam2;\n"            \
    "uniform vec4 u_assistEffParam3;\n"            \
    "uniform int bIsOESFragTxrImage;\n"            \
    "uniform sampler2D vFragTxrImage;\n"           \
    "uniform samplerExternalOES vFragTxrImageOES;\n"

// w0..w3 in u_assistEffParam3, w4 and w5 in u_assistEffParam2.
#define GB_CONVOLUTION(READ)                                                                    \
    VYR_BLUR_CONVOLUTION(READ, "u_assistEffParam3.r", "u_assistEffParam3.g", "u_assistEffParam3.b", \
                         "u_assistEffParam3.a", "u_assistEffParam2.r", "u_assistEffParam2.g")

const char* g_szGaussianBlurFilter_VSCode = GB_VS(VYR_BLUR_POINTS_HORIZONTAL);
// The base range constant u_baseTexRange comes with yuvDecode1 in the fragment text.
const char* g_szGaussianBlurFilter_BaseFSCode = GB_FS_DECLS;
const char* g_szGaussianBlurFilter_FSCode =
    VYR_GLSL_YUV_DECODE1
    GB_CONVOLUTION(VYR_BLUR_READ_SOURCE)
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    gl_FragColor = Convolution(colour);\n"
    "}\n";

const char* g_szGaussianBlurFilter_VerVSCode = GB_VS(VYR_BLUR_POINTS_VERTICAL);
const char* g_szGaussianBlurFilter_VerBaseFSCode = GB_FS_DECLS "uniform sampler2D sampler2DEffectTable;\n";
const char* g_szGaussianBlurFilter_VerFSCode =
    GB_CONVOLUTION(VYR_BLUR_READ_TABLE)
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    vec4 hor = texture2D(sampler2DEffectTable, vFragTexcoord0);\n"
    "    gl_FragColor = Convolution(hor);\n"
    "}\n";

// GaussianBlur: the renderer's descriptor, its passes and the filter shell.
#define GB_TAG "OMBRIX_ENG"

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
    m_dwBlurTexture = 0;
    DestroyProgramAndTable(&m_Program, &m_VerProgram, m_Tables, flag);
}

XRESULT CXGaussianBlurRender::CreateProgramAndTable(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t) {
    if (h == nullptr || v == nullptr || t == nullptr) {
        XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::CreateProgramAndTable()====>");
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
    XRESULT res = XGaussianBlur_CalcParam(radius, size.lWidth, size.lHeight, &bp);
    if (res != XERR_NONE) return res;
    m_lLevel = bp.lLevel;
    m_lBlurWidth = bp.lBlurWidth;
    m_lBlurHeight = bp.lBlurHeight;
    XGaussianBlur_FillBlock(bp, block, block->fAssistEffParam3, block->fAssistEffParam2);
    return XERR_NONE;
}

XRESULT CXGaussianBlurRender::SetPropEx(_tag_XEffect_Prop_Param size) {
    __tag_XSize sz = {size.lWidth, size.lHeight};
    XRESULT res = CalculateBlurParam(m_lRadius, sz, &m_sConstants);
    if (res != XERR_NONE) return res;
    __tag_XSize blur = {m_lBlurWidth, m_lBlurHeight};
    res = KeepFboSize(&m_BlurFbo, blur, nullptr);
    m_dwBlurTexture = m_BlurFbo.GetTextureId();
    return res;
}

XRESULT CXGaussianBlurRender::SetProp(_tag_XEffect_Prop_Param prop) {
    m_sProp = prop;
    if (prop.lWidth < 1 || prop.lHeight < 1) return XERR_BAD_STATE;  // no frame yet
    return SetPropEx(prop);
}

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

XRESULT CXGaussianBlurRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* a,
                                           _tag_XEffect_DefaultConstant* b, _tag_Ombrix_InputTexture* input,
                                           _tag_Ombrix_OutputFbo* output) {
    (void)b;  // block B travels along; neither pass reads it
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    if (m_BlurFbo.GetFboId() == 0) {
        // Without the blur framebuffer the last pass would sample nothing: nothing is drawn, and
        // never into the window instead.
        XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::RenderFilter(): [ERROR] no blur framebuffer, nothing drawn");
        XOS_ThrowException();
        return XERR_FAILED;
    }
    unsigned long t0 = XOS_GetCurrTimeStamp();
    _tag_XMatrix identity, texMatrix;
    XMATRIX_Identify(&identity);
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    unsigned int tables[2] = {m_dwBlurTexture, 0};

    // Horizontal and diagonal: the input into the blur framebuffer, unturned.
    long r = CXGLUtility::RenderFilterToFboEx(
        m_Program.GetProgramHandler(), tables, a, 0, (unsigned int)input->lTextureId, input->bOESTexture, nullptr,
        sizeSrc, 1.0f, &identity, &texMatrix, 0, 0, m_BlurFbo.GetFboId(), nullptr, m_BlurFbo.GetSize());
    if (r != 0) XOS_ThrowException();

    // Vertical and diagonal: the blur framebuffer to the output, turned as the frame says.
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    r = CXGLUtility::RenderFilterToFboEx(
        m_VerProgram.GetProgramHandler(), tables, a, 0, (unsigned int)input->lTextureId, input->bOESTexture, nullptr,
        sizeSrc, 1.0f, &m_mtxView, &identity, m_lSensorInstallRotAngle, m_lDeviceRotAngle,
        (unsigned int)output->lFboId, &output->rcOutput, sizeDst);
    if (r != 0) XOS_ThrowException();
    XOS_Trace(GB_TAG, "==>CXGaussianBlurRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(GaussianBlur);
