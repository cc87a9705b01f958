// GaussianBlur3: a light blur of adjustable step (the output description's lAuxParam1, 0 to 100
// for steps 0.5 to 4). One 9-tap program runs twice at the render size: the input into a
// framebuffer, stepping along the texture's second coordinate, then that framebuffer to the
// output, stepping along the first. The level scales the output.
#include "filters/spatial/xspatialfilters.h"

#include <string.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// GaussianBlur3's shader texts: nine taps along one direction, weighted 0.05 .. 0.18 .. 0.05.
const char* g_szGaussianBlur3Filter_VSCode =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec4 vTexcoord0;\n"
    "uniform mat4 matrixView;\n"
    "uniform mat4 uTexMatrix;\n"
    "uniform highp vec4 u_effectParam;\n"
    "const int GAUSSIAN_SAMPLES = 9;\n"
    "varying vec2 vFragTexcoord0;\n"
    "varying vec2 blurCoordinates[GAUSSIAN_SAMPLES];\n"
    "void main()\n"
    "{\n"
    "    gl_Position = matrixView * vPosition;\n"
    "    vec2 t = (uTexMatrix * vTexcoord0).xy;\n"
    "    vFragTexcoord0 = t;\n"
    // The step's two components in swapped order.
    "    vec2 step = vec2(u_effectParam.y, u_effectParam.x);\n"
    "    for (int i = 0; i < GAUSSIAN_SAMPLES; i++)\n"
    "        blurCoordinates[i] = t + float(i - 4) * step;\n"
    "}\n";

const char* g_szGaussianBlur3Filter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform float fCoverOpacity;\n"
    "const int GAUSSIAN_SAMPLES = 9;\n"
    "varying highp vec2 blurCoordinates[GAUSSIAN_SAMPLES];\n";

const char* g_szGaussianBlur3Filter_FSCode =
    VYR_GLSL_MY_TEXTURE2D
    "void main()\n"
    "{\n"
    "    vec4 img = myTexture2D(vFragTexcoord0);\n"
    "    vec3 sum = vec3(0.0);\n"
    "    sum += myTexture2D(blurCoordinates[0]).rgb * 0.05;\n"
    "    sum += myTexture2D(blurCoordinates[1]).rgb * 0.09;\n"
    "    sum += myTexture2D(blurCoordinates[2]).rgb * 0.12;\n"
    "    sum += myTexture2D(blurCoordinates[3]).rgb * 0.15;\n"
    "    sum += myTexture2D(blurCoordinates[4]).rgb * 0.18;\n"
    "    sum += myTexture2D(blurCoordinates[5]).rgb * 0.15;\n"
    "    sum += myTexture2D(blurCoordinates[6]).rgb * 0.12;\n"
    "    sum += myTexture2D(blurCoordinates[7]).rgb * 0.09;\n"
    "    sum += myTexture2D(blurCoordinates[8]).rgb * 0.05;\n"
    "    vec4 ret = vec4(sum, img.a);\n"
    VYR_FS_OUTPUT_STEP
    "}\n";

// GaussianBlur3: the renderer's descriptor, its passes and the filter shell.
#define GB3_TAG "OMBRIX_ENG"

// One program from the descriptor's texts; its table texture is never filled (no sampler reads it).
static const _tag_XProgramTableDesc s_sGaussianBlur3Desc = {
    "CXGaussianBlur3Render",
    &g_szGaussianBlur3Filter_VSCode,
    &g_szGaussianBlur3Filter_BaseFSCode,
    &g_szGaussianBlur3Filter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},
    XCONSTANTS_KEPT,  // SetProp sizes the framebuffer and fills both blocks every frame
    nullptr,
    0,
};

CXGaussianBlur3Render::CXGaussianBlur3Render() : CXSpatialPassRender(&s_sGaussianBlur3Desc) {
    XMemSet(&m_sBlock2, 0, sizeof(m_sBlock2));
}

CXGaussianBlur3Render::~CXGaussianBlur3Render() { ResetGlResource(); }

void CXGaussianBlur3Render::ReleasePasses(long flag) {
    if (m_Fbo.Deinit(flag) != XERR_NONE) XOS_ThrowException();
    m_FboFailure.Forget();
}

XRESULT CXGaussianBlur3Render::SetProp(_tag_XEffect_Prop_Param size, long pass, long radius) {
    float s = XGaussianBlur3_Step(radius);
    XOS_Trace(GB3_TAG, "==>CXGaussianBlur3Render::SetProp(): [%d,%f]", (int)radius, (double)s);
    if (size.lWidth < 1 || size.lHeight < 1) return XERR_INVALID_PARAM;
    __tag_XSize sz = {size.lWidth, size.lHeight};
    // The render size is the caller's output rectangle: a size that failed is not asked again.
    XRESULT res = KeepFboSize(&m_Fbo, sz, nullptr, &m_FboFailure);
    if (pass == 0) {
        XMemSet(&m_sConstants, 0, sizeof(m_sConstants));
        m_sConstants.fEffectParam[0] = XGaussianBlur3_PassStep(s, 0, size.lWidth, size.lHeight);
    } else {
        XMemSet(&m_sBlock2, 0, sizeof(m_sBlock2));
        m_sBlock2.fEffectParam[1] = XGaussianBlur3_PassStep(s, 1, size.lWidth, size.lHeight);
    }
    return res;
}

XRESULT CXGaussianBlur3Render::SetProp(_tag_XEffect_Prop_Param prop) {
    m_sProp = prop;
    _tag_XEffect_Prop_Param size = {m_sizeRender.lWidth, m_sizeRender.lHeight, 0};
    const long radius = m_pOutputFbo != nullptr ? m_pOutputFbo->lAuxParam1 : 0;
    SetProp(size, 0, radius);
    return SetProp(size, 1, radius);
}

XRESULT CXGaussianBlur3Render::GetProp(_tag_XEffect_DefaultConstant* out, CXGLFbo** fbo, long pass) {
    if (out == nullptr) return XERR_INVALID_PARAM;
    *out = pass != 0 ? m_sBlock2 : m_sConstants;
    if (fbo != nullptr) *fbo = &m_Fbo;
    return XERR_NONE;
}

XRESULT CXGaussianBlur3Render::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    return RenderFilter(layer, &m_sConstants, &m_sBlock2, &src, m_pOutputFbo);
}

XRESULT CXGaussianBlur3Render::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block1,
                                            _tag_XEffect_DefaultConstant* block2, _tag_Ombrix_InputTexture* input,
                                            _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    _tag_XMatrix identity, texMatrix;
    XMATRIX_Identify(&identity);
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    unsigned int hProgram = m_Program.GetProgramHandler();
    long r;

    // Pass 1: the input into the framebuffer, unturned, at full strength.
    if (m_Fbo.GetFboId() != 0) {
        r = CXGLUtility::RenderFilterToFbo(hProgram, m_Tables, block1, 0, (unsigned int)input->lTextureId,
                                           input->bOESTexture, nullptr, sizeSrc, 1.0f, &identity, &texMatrix, 0, 0,
                                           m_Fbo.GetFboId(), nullptr, m_Fbo.GetSize());
        if (r != 0) XOS_ThrowException();
    } else {
        XOS_ThrowException();  // no framebuffer: never draw into the window instead
    }

    // Pass 2: the framebuffer to the output, turned, at the level.
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    r = CXGLUtility::RenderFilterToFbo(hProgram, m_Tables, block2, 0, m_Fbo.GetTextureId(), 0, nullptr,
                                       m_Fbo.GetSize(), (float)(layer->lOpacity / 100.0), &m_mtxView, &identity,
                                       m_lSensorInstallRotAngle, m_lDeviceRotAngle, (unsigned int)output->lFboId,
                                       &output->rcOutput, sizeDst);
    if (r != 0) XOS_ThrowException();
    XOS_Trace(GB3_TAG, "==>CXGaussianBlur3Render::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(GaussianBlur3);
