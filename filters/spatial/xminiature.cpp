// Miniature: a tilt-shift look. A band (or a round spot) around a focus centre stays sharp, the
// rest is blurred by a separable kernel of five taps per side three pixels apart (a box, or
// tapering weights), the blend ramping over a transition width; an S-curve with contrast then
// raises the colourfulness while each pixel keeps its brightness. Settings: the output
// description's nEffectParam (its recipe, below); the level has no effect.
//
// Three passes through two framebuffers of its own, both at the output description's
// lWidth x lHeight: the input copied (turned as the frame says) into A, A blurred across into B,
// and the last pass (B blurred down, the focus blend with A, the curve) into the output. The
// curve table is rebuilt, into the same texture, in BeginRender after SetProp saw the settings
// change, and again after the GL objects were released.
//
// Miniature's settings, constant block and curve table: pure functions (no GL).
//
// The record holds twelve values: the ten settings of the output description (focus centre x
// and y in pixels, band angle in degrees, kernel (0 box, else tapering), focus half-size,
// transition width (0 acts as 1), shape (0 band, else round spot), an eighth value that is only
// compared, S-curve strength and contrast (0..50; larger values and, compared unsigned,
// negative ones act as 50)) and the working image's width W and height H.
//
// Distances are measured in units of the short side m = min(W, H): the texture coordinate t is
// scaled by (sx, sy) = (max(W / H, 1), max(H / W, 1)). A band is the line through the centre at
// the band angle (normal (-cos a, -sin a), offset d); a spot is the centre itself. A pixel at
// distance dist is sharp up to half-size / m and fully blurred from (half-size + transition) / m:
// f = clamp((dist - half-size / m) * m / transition, 0, 1).
//
// The curve table: 256 texels of R, G, B, A bytes; texel i holds V(i) = 128 + the curved level
// of i as R * 256 + G (B = A = 0): the S-curve fixed at 128 of strength s, then the contrast
// about 128 of factor 1024 / (1025 - c), in 32-bit integer arithmetic.
#include "filters/spatial/xspatialfilters.h"

#include <math.h>
#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/common/xgaussianblur_texts.h"
#include "filters/common/xrgbatable.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Miniature's settings, constant block and curve table.
// x >> n rounding toward minus infinity, whatever the sign.
static inline long FloorShift(long v, int n) {
    const long d = 1L << n;
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

void XMiniature_MakeParam(const int32_t* pEffectParam, long lWidth, long lHeight, XEFFECT_MINIATURE_PARAM* pOut) {
    if (pOut == nullptr) return;
    long v[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bool allZero = true;
    for (int i = 0; i < 10 && pEffectParam != nullptr; i++) {
        v[i] = (long)pEffectParam[i];
        if (v[i] != 0) allZero = false;
    }
    if (allZero) {
        // The working image holds the picture as shown (turned, at the output's size).
        v[0] = lWidth / 2;
        v[1] = lHeight / 2;
        v[2] = XMINIATURE_DEFAULT_ANGLE;
        v[3] = XMINIATURE_DEFAULT_KERNEL;
        v[4] = XMINIATURE_DEFAULT_HALF_SIZE;
        v[5] = XMINIATURE_DEFAULT_TRANSITION;
        v[6] = XMINIATURE_DEFAULT_SHAPE;
        v[7] = XMINIATURE_DEFAULT_EIGHTH;
        v[8] = XMINIATURE_DEFAULT_STRENGTH;
        v[9] = XMINIATURE_DEFAULT_CONTRAST;
    }
    pOut->lCenterX = v[0];
    pOut->lCenterY = v[1];
    pOut->lAngle = v[2];
    pOut->lKernel = v[3];
    pOut->lFocusHalfSize = v[4];
    pOut->lTransition = v[5];
    pOut->lShape = v[6];
    pOut->lEighth = v[7];
    pOut->lCurveStrength = v[8];
    pOut->lContrast = v[9];
    pOut->lWidth = lWidth;
    pOut->lHeight = lHeight;
}

long XMiniature_ParamDiffers(const XEFFECT_MINIATURE_PARAM* a, const XEFFECT_MINIATURE_PARAM* b) {
    if (a == nullptr || b == nullptr) return a != b ? 1 : 0;
    return memcmp(a, b, sizeof(*a)) != 0 ? 1 : 0;
}

long XMiniature_BandAngle(long lAngle) {
    long r = (lAngle + 90) % 360;
    if (r < 0) r += 360;
    return r - 90;
}

long XMiniature_TapCount(long lRadius, float sx, float sy) {
    const float R = (float)lRadius;
    const float v = 20.0f * R * R * 96000.0f / (sx * sy);
    const double p = pow((double)v, 0.3333333432674408);
    long n = (p >= 0.0 && p < 1e9) ? (long)p : (p >= 1e9 ? XMINIATURE_MAX_TAPS : 1);  // NaN gives 1
    if (n < 1) n = 1;
    if (n > XMINIATURE_MAX_TAPS) n = XMINIATURE_MAX_TAPS;
    return n;
}

XRESULT XMiniature_GaussConvolution(int n, _tag_XEffect_DefaultConstant* pBlock) {
    if (pBlock == nullptr) return XERR_INVALID_PARAM;
    if (n < 0) return XERR_NONE;
    float* f = reinterpret_cast<float*>(pBlock);
    const long K = (long)(n + 2) * n + 1;
    const int last = n < 7 ? n : 7;
    for (int k = 0; k <= last; k++) f[8 + k] = (float)(n + 1 - k) / (float)K;
    return XERR_NONE;
}

XRESULT XMiniature_FillConstants(const XEFFECT_MINIATURE_PARAM* p, long lRadius, _tag_XEffect_DefaultConstant* pBlock) {
    if (pBlock == nullptr) return XERR_INVALID_PARAM;
    memset(pBlock, 0, sizeof(*pBlock));
    if (p == nullptr || p->lWidth < 1 || p->lHeight < 1) return XERR_INVALID_PARAM;
    float* f = reinterpret_cast<float*>(pBlock);
    const float W = (float)p->lWidth, H = (float)p->lHeight;

    // 1. The aspect factors.
    f[20] = W;
    f[21] = H;
    const float a = f[20] / f[21];
    const float sx = a > 1.0f ? a : 1.0f;
    const float inv = 1.0f / a;
    const float sy = inv > 1.0f ? inv : 1.0f;
    // 2. The normalised centre.
    const float ncx = (float)p->lCenterX / W, ncy = (float)p->lCenterY / H;
    // 3. Half-size and transition in units of the short side.
    const float m = W < H ? W : H;
    f[4] = (float)p->lFocusHalfSize / m;
    f[5] = p->lTransition != 0 ? m / (float)p->lTransition : m;
    // 4. The spot centre, or the band's normal and offset.
    if (p->lShape != 0) {
        f[6] = sx * ncx;
        f[7] = sy * ncy;
        f[3] = 0.0f;
    } else {
        const float theta = (float)XMiniature_BandAngle(p->lAngle) * 0.017453292f;
        const float nx = -cosf(theta), ny = -sinf(theta);
        f[6] = nx;
        f[7] = ny;
        f[3] = -(nx * sx * ncx + ny * sy * ncy);
    }
    // 5. The tap steps (three pixels) and the shape.
    f[0] = (float)(3.0 / (double)p->lWidth);
    f[1] = (float)(3.0 / (double)p->lHeight);
    f[2] = (float)p->lShape;
    // 6., 7. Taps per side and their weights.
    const long n = XMiniature_TapCount(lRadius, sx, sy);
    if (p->lKernel != 0) {
        XMiniature_GaussConvolution((int)n, pBlock);
        f[16] = 1.0f;
    } else {
        f[16] = 0.0f;
        f[8] = 1.0f / (float)(2 * n + 1);
    }
    f[20] = sx;
    f[21] = sy;
    return XERR_NONE;
}

XRESULT XMiniature_CurveValues(const XEFFECT_MINIATURE_PARAM* p, long* pValues256) {
    if (p == nullptr || pValues256 == nullptr) return XERR_INVALID_PARAM;
    // Compared unsigned: a negative setting is a huge one and acts as 50.
    const unsigned long u8 = (unsigned long)p->lCurveStrength, u9 = (unsigned long)p->lContrast;
    const long s8 = (long)(u8 < XMINIATURE_MAX_STRENGTH ? u8 : XMINIATURE_MAX_STRENGTH);
    const long s9 = (long)(u9 < XMINIATURE_MAX_STRENGTH ? u9 : XMINIATURE_MAX_STRENGTH);
    const int32_t c = (int32_t)(s9 * 1024 / 100);
    const int32_t k = (int32_t)((1L << 20) / (1025 - c)) - 1024;
    const int32_t s = (int32_t)((double)s8 * 1048576.0 * 0.01 / 100);
    for (int32_t i = 0; i < 256; i++) {
        const int32_t y = i <= 128 ? i + (int32_t)FloorShift((long)((i - 128) * i * s), 20)
                                   : i + (int32_t)FloorShift((long)((i - 128) * (255 - i) * s), 20);
        pValues256[i] = (long)y + FloorShift((long)((y - 128) * k), 10) + 128;
    }
    return XERR_NONE;
}

XRESULT XMiniature_FillCurveTexels(const XEFFECT_MINIATURE_PARAM* p, uint8_t* pTexels) {
    if (p == nullptr || pTexels == nullptr) return XERR_INVALID_PARAM;
    long V[256];
    XRESULT res = XMiniature_CurveValues(p, V);
    if (res != XERR_NONE) return res;
    for (int i = 0; i < 256; i++) {
        const long v = V[i] < 0 ? 0 : (V[i] > 65535 ? 65535 : V[i]);  // within 0..509 for any setting
        pTexels[i * 4 + 0] = (uint8_t)(v >> 8);
        pTexels[i * 4 + 1] = (uint8_t)(v & 255);
        pTexels[i * 4 + 2] = 0;
        pTexels[i * 4 + 3] = 0;
    }
    return XERR_NONE;
}

// Miniature's shader texts: a horizontal blur pass of framebuffer A into B, and the last pass
// (B blurred vertically, the focus blend with A, the curve and the recombination).
//
// Constant block: u_effectParam = (3 / W, 3 / H, shape, band offset); u_assistEffParam =
// (half-size / m, m / transition, band normal or spot centre); u_assistEffParam2, 3 = the tap
// weights w0..w3, w4, w5 (the box weight in w0 alone); u_assistEffParam4.r = 1 for the tapering
// kernel, 0 for the box; u_imgSize = (sx, sy).
#define MN_DECL_POINTS \
    "varying vec4 v_point1;\nvarying vec4 v_point2;\nvarying vec4 v_point3;\n" \
    "varying vec4 v_point4;\nvarying vec4 v_point5;\n"

// The vertex text: the quad as it is, t and five neighbour pairs (t - k STEP, t + k STEP).
#define MN_VS(STEP)                                   \
    "precision lowp float;\n"                         \
    "attribute vec4 vPosition;\n"                     \
    "attribute vec2 vTexcoord0;\n"                    \
    "uniform mat4 matrixView;\n"                      \
    "uniform mat4 uTexMatrix;\n"                      \
    "uniform highp vec4 u_effectParam;\n"             \
    "varying vec2 vFragTexcoord0;\n"                  \
    MN_DECL_POINTS                                    \
    "void main()\n"                                   \
    "{\n"                                             \
    "    gl_Position = vPosition;\n"                  \
    "    vec2 t = vTexcoord0;\n"                      \
    "    vFragTexcoord0 = t;\n"                       \
    "    vec2 a;\n    vec2 b;\n"                      \
    "    vec2 step = " STEP ";\n"                     \
    VYR_BLUR_FIVE_PAIRS_(1, 2, 3, 4, 5, "-=", "+=", "step") \
    "}\n"

// mean: the centre and the ten neighbours, times the box weight; convolution: the centre times
// w0 and each pair times its weight. READ reads a neighbour.
#define MN_MEAN_TERM_(READ, N) "    sum += " READ "v_point" #N ".xy) + " READ "v_point" #N ".zw);\n"
#define MN_BLUR_FUNCTIONS(READ)                                                                     \
    "vec4 mean(vec4 src)\n"                                                                         \
    "{\n"                                                                                           \
    "    vec4 sum = src;\n"                                                                         \
    MN_MEAN_TERM_(READ, 1) MN_MEAN_TERM_(READ, 2) MN_MEAN_TERM_(READ, 3) MN_MEAN_TERM_(READ, 4)     \
    MN_MEAN_TERM_(READ, 5)                                                                          \
    "    return vec4(sum.rgb * u_assistEffParam2.r, src.a);\n"                                      \
    "}\n"                                                                                           \
    "vec4 convolution(vec4 src)\n"                                                                  \
    "{\n"                                                                                           \
    "    vec4 sum = src * u_assistEffParam2.r;\n"                                                   \
    VYR_BLUR_TERM_(READ, 1, "u_assistEffParam2.g") VYR_BLUR_TERM_(READ, 2, "u_assistEffParam2.b")   \
    VYR_BLUR_TERM_(READ, 3, "u_assistEffParam2.a") VYR_BLUR_TERM_(READ, 4, "u_assistEffParam3.r")   \
    VYR_BLUR_TERM_(READ, 5, "u_assistEffParam3.g")                                                  \
    "    return vec4(sum.rgb, src.a);\n"                                                            \
    "}\n"                                                                                           \
    "vec4 blur(vec4 src)\n"                                                                         \
    "{\n"                                                                                           \
    "    if (u_assistEffParam4.r == 0.0)\n"                                                         \
    "        return mean(src);\n"                                                               \
    "    return convolution(src);\n"                                                                \
    "}\n"

#define MN_READ_TABLE1 "texture2D(sampler2DEffectTable1, "

const char* g_szMiniatureFilter_VSCode = MN_VS("vec2(u_effectParam.x, 0.0)");
const char* g_szMiniatureFilter_BaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision mediump float;\n"
    "precision mediump int;\n"
    "#define CONVOLUTION_H\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform vec4 u_assistEffParam2;\n"
    "uniform vec4 u_assistEffParam3;\n"
    "uniform vec4 u_assistEffParam4;\n"
    "uniform sampler2D sampler2DEffectTable;\n"
    "varying vec2 vFragTexcoord0;\n"
    MN_DECL_POINTS;
// yuvDecode1 brings the base range constant u_baseTexRange = (1, 0, 1, 0).
const char* g_szMiniatureFilter_FSCode =
    VYR_GLSL_YUV_DECODE1
    MN_BLUR_FUNCTIONS(VYR_BLUR_READ_SOURCE)
    "void main()\n"
    "{\n"
    VYR_FS_SOURCE_COLOUR
    "    gl_FragColor = blur(colour);\n"
    "}\n";

const char* g_szMiniatureFilter_VerVSCode = MN_VS("vec2(0.0, u_effectParam.y)");
const char* g_szMiniatureFilter_VerBaseFSCode =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision mediump float;\n"
    "uniform int bIsOESFragTxrImage;\n"
    "uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform sampler2D sampler2DEffectTable;\n"
    "uniform sampler2D sampler2DEffectTable1;\n"
    "uniform highp vec4 u_effectParam;\n"
    "uniform vec4 u_assistEffParam;\n"
    "uniform vec4 u_assistEffParam2;\n"
    "uniform vec4 u_assistEffParam3;\n"
    "uniform vec4 u_assistEffParam4;\n"
    "uniform highp vec2 u_imgSize;\n"
    "varying vec2 vFragTexcoord0;\n"
    MN_DECL_POINTS;
const char* g_szMiniatureFilter_VerFSCode =
    VYR_GLSL_YUV_DECODE1
    MN_BLUR_FUNCTIONS(MN_READ_TABLE1)
    // The curved level of one channel: (R * 256 + G) / 255 - 0.5.
    "float curve(float c)\n"
    "{\n"
    "    vec4 v = texture2D(sampler2DEffectTable, vec2(c, 1.0));\n"
    "    return v.r * 256.0 + v.g - 0.5;\n"
    "}\n"
    "vec4 miniature(vec4 blurred, vec2 t)\n"
    "{\n"
    "    float dist;\n"
    "    if (u_effectParam.z == 0.0)\n"
    "        dist = abs(dot(u_imgSize * t, u_assistEffParam.zw) + u_effectParam.w);\n"
    "    else\n"
    "        dist = length(u_assistEffParam.zw - u_imgSize * t);\n"
    "    float f = clamp((dist - u_assistEffParam.x) * u_assistEffParam.y, 0.0, 1.0);\n"
    "    vec4 sharp = yuvDecode1(t);\n"
    "    vec3 c = sharp.rgb + f * (blurred.rgb - sharp.rgb);\n"
    "    float Y = clamp(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 0.0, 1.0);\n"
    "    c = vec3(curve(c.r), curve(c.g), curve(c.b));\n"
    "    float U = clamp(-0.169 * c.r - 0.33 * c.g + 0.5 * c.b + 0.5, 0.0, 1.0);\n"
    "    float V = clamp(0.5 * c.r - 0.42 * c.g - 0.081 * c.b + 0.5, 0.0, 1.0);\n"
    "    return vec4(Y + 1.4 * V - 0.7, Y - 0.34 * U - 0.71 * V + 0.525, Y + 1.77 * U - 0.885, blurred.a);\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec4 blurred = blur(texture2D(sampler2DEffectTable1, vFragTexcoord0));\n"
    "    gl_FragColor = miniature(blurred, vFragTexcoord0);\n"
    "}\n";

// Miniature: the renderer (the multi-pass template with two framebuffers of its own and a
// settings-driven curve table) and the filter shell.
#define MN_TAG "OMBRIX_ENG"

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

CXMiniatureRender::CXMiniatureRender()
    : CXSpatialPassRender(&s_sMiniatureDesc), m_lBlurRadius(XMINIATURE_BLUR_RADIUS), m_bNeedUpdateTable(1) {
    XMemSet(&m_sParam, 0, sizeof(m_sParam));
}

CXMiniatureRender::~CXMiniatureRender() { ResetGlResource(); }

// ------------------------------------------------------------------------------------ programs

XRESULT CXMiniatureRender::CreatePasses() { return CreateProgramAndTable(&m_Program, &m_VerProgram, m_Tables, nullptr); }

void CXMiniatureRender::ReleasePasses(long flag) {
    for (long i = 0; i < 2; i++) {
        if (m_Fbo[i].Deinit(flag) != XERR_NONE) XOS_ThrowException();
        m_FboFailure[i].Forget();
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
    if (res == XERR_NONE)
        res = BuildProgram(v, g_szMiniatureFilter_VerVSCode, g_szMiniatureFilter_VerBaseFSCode,
                           g_szMiniatureFilter_VerFSCode);
    if (res != XERR_NONE) {
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::CreateProgramAndTable(): [ERROR] fail to initialize effect program!");
        return res;
    }
    if (p == nullptr) return XERR_NONE;
    res = CreateTableTexture(pTable, p);
    if (res != XERR_NONE)
        XOS_Trace(MN_TAG, "==>CXMiniatureRender::CreateProgramAndTable(): [ERROR] fail to create table texture!");
    else
        m_bNeedUpdateTable = 0;  // a failed build is tried again at the next frame
    return res;
}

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
    // The texture keeps its name: its image is replaced. A failed build is tried again at the
    // next frame, whether or not the settings change.
    XRESULT res = CreateTableTexture(pTable, p);
    if (res == XERR_NONE) m_bNeedUpdateTable = 0;
    return res;
}

// ------------------------------------------------------------------------------------ settings

XRESULT CXMiniatureRender::SizeFbo(long index, __tag_XSize size) {
    return KeepFboSize(&m_Fbo[index], size, nullptr, &m_FboFailure[index]);
}

XRESULT CXMiniatureRender::SetProp(XEFFECT_MINIATURE_PARAM p) {
    if (XMiniature_ParamDiffers(&p, &m_sParam)) m_bNeedUpdateTable = 1;
    m_sParam = p;
    __tag_XSize size = {p.lWidth, p.lHeight};
    XRESULT res = XERR_NONE;
    for (long i = 0; i < 2; i++) {
        XRESULT r = SizeFbo(i, size);
        if (r != XERR_NONE) res = r;
    }
    // A side below 1 leaves the block cleared (nothing is drawn without framebuffers).
    XMiniature_FillConstants(&m_sParam, m_lBlurRadius, &m_sConstants);
    return m_sParam.lKernel != 0 ? XERR_NONE : res;
}

XRESULT CXMiniatureRender::GetProp(_tag_XEffect_DefaultConstant* pOut, CXGLFbo** ppA, CXGLFbo** ppB) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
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
    if (GetFrameSource(&src) != XERR_NONE) return XERR_NONE;  // no frame yet: nothing to draw
    XEFFECT_MINIATURE_PARAM rec;
    XMiniature_MakeParam(m_pOutputFbo != nullptr ? m_pOutputFbo->nEffectParam : nullptr,
                         m_pOutputFbo != nullptr ? m_pOutputFbo->lWidth : 0,
                         m_pOutputFbo != nullptr ? m_pOutputFbo->lHeight : 0, &rec);
    SetProp(rec);  // a framebuffer that cannot be made leaves the frame undrawn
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
    return RenderFilter(layer, &m_sConstants, &src, m_pOutputFbo);
}

XRESULT CXMiniatureRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* block,
                                        _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    if (input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    CXGLFbo& a = m_Fbo[0];
    CXGLFbo& b = m_Fbo[1];
    CXGLProgram* copy = m_pRenderResource != nullptr ? m_pRenderResource->GetQuadProgramExt() : nullptr;
    if (a.GetFboId() == 0 || b.GetFboId() == 0 || copy == nullptr) {
        // No storage for the working picture (a size no framebuffer can take): nothing is drawn,
        // never the window in place of a framebuffer.
        XOS_ThrowException();
        return XERR_NONE;
    }
    _tag_XMatrix texMatrix;
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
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
    if (CXGLUtility::RenderFilterToFboEx(m_VerProgram.GetProgramHandler(), tables, block, 0, a.GetTextureId(), 0,
                                         nullptr, sizeA, 1.0f, nullptr, nullptr, 0, 0, (unsigned int)output->lFboId,
                                         &output->rcOutput, sizeOut) != 0)
        XOS_ThrowException();
    XOS_Trace(MN_TAG, "==>CXMiniatureRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Miniature);
