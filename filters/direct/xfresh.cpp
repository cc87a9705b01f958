// Fresh: a brightening curve, a Lab round trip that scales both chroma components by about 0.6,
// then per-channel levels and gamma curves; alpha 1. A direct-drawing filter with four lookup
// textures (one grey texture of tone rows, three of 16-bit entries packed into RGBA texels), a
// quad of its own, the picture sampled at the fragment's window position, and a clear to opaque
// black.
//
// Fresh's tables, computed into one work buffer: first the 11 grey tone rows of table 1
// (256 bytes each), then the entries of table 2 (rows A to E, 1025 each), table 3 (row F, 2050)
// and table 4 (row G, 400), each entry a 32-bit integer in memory order as an RGBA texel:
// R = bits 0-7, G = bits 8-15, B = bits 16-23, A = bits 24-31 (every entry lies in 0..65535, so
// B and A are 0 and the shader rebuilds entry / 255 as R + 256 G).
//
// Table 1 (j = 0..255): row 0 the brightening curve of brightness 75 (exponents 2.23 and 1.155,
// no contrast step); row 1 pow(j/255, 1.0309278350515465); row 2 pow(j/255, 0.97); rows 3 and 6
// the identity; rows 4 and 5 min(255, 255 j / 250); rows 7 to 10 (not read by the text): a
// lifted square and a square below 128 (identity above), min(j, 255 - j) and 255 - j.
// Table 2 (k = 0..1024, a 0..1024 scale): A the sRGB decoding curve, B the encoding curve
// raised by 60, C the cube root, D the linear part of the Lab function, E the cube.
// Table 3: the inverse of the Lab function's linear part, raised by 200; table 4: about
// 0.6 (j - 200) + 128, the chroma scale.
#include "filters/direct/xdirectfilters.h"

#include <cmath>
#include <math.h>
#include <stdint.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xgl.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Fresh's tables. Double precision; a value converted to a byte is clamped to 0..255 and
// truncated; entries truncate toward zero; the two fused steps are std::fma, nothing else fused.
namespace {

// One entry as an RGBA texel: the 32-bit value's bytes from the lowest.
void PutEntry(uint8_t* pTexel, int32_t v) {
    const uint32_t u = (uint32_t)v;
    pTexel[0] = (uint8_t)(u & 0xFFu);
    pTexel[1] = (uint8_t)((u >> 8) & 0xFFu);
    pTexel[2] = (uint8_t)((u >> 16) & 0xFFu);
    pTexel[3] = (uint8_t)((u >> 24) & 0xFFu);
}

void BuildToneRows(uint8_t* t) {
    uint8_t* row[XFRESH_T1_ROWS];
    for (int r = 0; r < XFRESH_T1_ROWS; r++) row[r] = t + r * XTABLE_ROW_SIZE;
    for (int j = 0; j < 256; j++) {
        const double jd = (double)j;
        // The brightening curve of brightness 75 (contrast 0: no contrast step).
        const double y = pow((double)(255 - j) / 255, 2.23);
        const double v = pow(std::fma(-y, 255.0, 255.0) / 255, 1.155) * 255;
        row[0][j] = XTable_ToByte(v);
        row[1][j] = XTable_ToByte(pow(jd / 255, 1.0309278350515465) * 255);
        row[2][j] = XTable_ToByte(pow(jd / 255, 0.97) * 255);
        row[3][j] = (uint8_t)j;
        row[4][j] = (uint8_t)XTable_Clamp255((255L * j) / 250);
        row[5][j] = row[4][j];
        row[6][j] = (uint8_t)j;
        row[7][j] = j < 128 ? XTable_ToByte(128 + pow(128 - jd, 2.0) / 128) : (uint8_t)j;
        row[8][j] = j < 128 ? XTable_ToByte(pow(jd, 2.0) / 128) : (uint8_t)j;
        row[9][j] = (uint8_t)(j < 255 - j ? j : 255 - j);
        row[10][j] = (uint8_t)(255 - j);
    }
}

void BuildTable2(uint8_t* t) {
    uint8_t* rowA = t;
    uint8_t* rowB = rowA + XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES;
    uint8_t* rowC = rowB + XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES;
    uint8_t* rowD = rowC + XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES;
    uint8_t* rowE = rowD + XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES;
    for (int k = 0; k < XFRESH_T2_WIDTH; k++) {
        const double kd = (double)k;
        const double s = kd * 0.0009765625;  // k / 1024
        const int o = k * XFRESH_TEXEL_BYTES;
        PutEntry(rowA + o, (int32_t)trunc(pow((kd + 56.32) / 1080.32, 2.4) * 1024));
        PutEntry(rowB + o, (int32_t)trunc(std::fma(pow(s, 0.4166666666666667), 1080.32, -56.32)) + 60);
        PutEntry(rowC + o, (int32_t)trunc(pow(s, 0.3333333333333333) * 1024));
        PutEntry(rowD + o, (int32_t)trunc(std::fma(kd, 7.787, 141.24)));
        PutEntry(rowE + o, (int32_t)trunc(pow(s, 3.0) * 1024));
    }
}

void BuildTable3(uint8_t* t) {
    for (int j = 0; j < 2048; j++) {
        const double q = (double)(j - 1024) / 7.787;
        const double v = q - 18.138;
        PutEntry(t + j * XFRESH_TEXEL_BYTES, (int32_t)trunc(v) + 200);
    }
    PutEntry(t + 2048 * XFRESH_TEXEL_BYTES, 313);
    PutEntry(t + 2049 * XFRESH_TEXEL_BYTES, 0);
}

void BuildTable4(uint8_t* t) {
    for (int32_t j = 0; j < XFRESH_T4_WIDTH; j++)
        PutEntry(t + j * XFRESH_TEXEL_BYTES, (8000 - 40 * j) / 100 + j - 72);  // C++ division truncates
}

}  // namespace

XRESULT XFresh_BuildTables(uint8_t* pWork) {
    if (pWork == nullptr) return XERR_INVALID_PARAM;
    BuildToneRows(pWork + XFRESH_T1_OFFSET);
    BuildTable2(pWork + XFRESH_T2_OFFSET);
    BuildTable3(pWork + XFRESH_T3_OFFSET);
    BuildTable4(pWork + XFRESH_T4_OFFSET);
    return XERR_NONE;
}

// Fresh's shader texts.
const char* g_szFreshFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szFreshFilter_BaseFSCode = "";
// Tables 2 to 4 hold entry / 255 as R + 256 G; their samplers are highp so that G's weight of 256
// keeps the entry whole.
const char* g_szFreshFilter_FSCode =
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform highp sampler2D vFragTxrBase;\n"
    "uniform highp sampler2D vTable1;\n"
    "uniform highp sampler2D vTable2;\n"
    "uniform highp sampler2D vTable3;\n"
    "uniform highp sampler2D vTable4;\n"
    "uniform highp vec2 vWindowSize;\n"
    // Table 1, rows 0 to 6 at y = 0.0, 0.1364, 0.2273, 0.3182, 0.4091, 0.5, 0.5909.
    "float T1(float x, float y)\n"
    "{\n"
    "    float col = x <= 0.0001 ? 0.0 : (x >= 1.0 ? 1.0 : x);\n"
    "    return texture2D(vTable1, vec2(col, y)).r;\n"
    "}\n"
    // Table 2 over x in 0..4: row A at y = 0.0, B 0.3, C 0.5, D 0.7, E 1.0; row B is raised by 60.
    "float T2(float x, float y)\n"
    "{\n"
    "    float col = x <= 0.0001 ? 0.0 : (x >= 4.0 ? 1.0 : x / 4.0);\n"
    "    vec4 t = texture2D(vTable2, vec2(col, y));\n"
    "    float v = t.r + 256.0 * t.g;\n"
    "    if (y > 0.21 && y < 0.39) v = v - 0.2353;\n"
    "    return v;\n"
    "}\n"
    // Table 3 over x in 0..8, raised by 200.
    "float T3(float x)\n"
    "{\n"
    "    float col = x <= 0.0001 ? 0.0 : (x >= 8.0 ? 1.0 : x / 8.0);\n"
    "    vec4 t = texture2D(vTable3, vec2(col, 0.5));\n"
    "    return t.r + 256.0 * t.g - 0.7843;\n"
    "}\n"
    // Table 4 over x in 0..1.5625, centred on 128.
    "float T4(float x)\n"
    "{\n"
    "    float col = x <= 0.0001 ? 0.0 : (x >= 1.5625 ? 1.0 : x / 1.5625);\n"
    "    vec4 t = texture2D(vTable4, vec2(col, 0.5));\n"
    "    return t.r + 256.0 * t.g - 0.5;\n"
    "}\n"
    "float BOUND(float v, float m)\n"
    "{\n"
    "    return v < 0.0 ? 0.0 : (v > m ? m : v);\n"
    "}\n"
    "float Linear(float b)\n"
    "{\n"
    "    float l = b * 4.0;\n"
    "    return l > 0.162430 ? T2(l, 0.0) : 0.0;\n"
    "}\n"
    "float LabF(float v)\n"
    "{\n"
    "    return v > 36.415686 ? 255.0 * T2(v / 1024.0, 0.5) : 255.0 * T2(v / 1024.0, 0.7);\n"
    "}\n"
    "float LabInvF(float v)\n"
    "{\n"
    "    return v > 3.0 ? 255.0 * T2(v / 255.0, 1.0) : 255.0 * T3((v + 1024.0) / 255.0);\n"
    "}\n"
    "float Encode(float l)\n"
    "{\n"
    "    return l * 4096.0 > 3283.0 ? 255.0 * T2(l * 4.0 / 255.0, 0.3) : 0.0;\n"
    "}\n"
    "vec4 FreshFilter(vec4 colour)\n"
    "{\n"
    "    vec3 c = clamp(colour.rgb, 0.0, 1.0);\n"
    "    float bR = T1(c.r, 0.0);\n"
    "    float bB = T1(c.b, 0.0);\n"
    "    float bG = T1(c.g, 0.0);\n"
    "    float lR = Linear(bR);\n"
    "    float lG = Linear(bG);\n"
    "    float lB = Linear(bB);\n"
    "    float X = 463.10175 * lR + 408.9452 * lG + 151.9689 * lB;\n"
    "    float Y = 227.84375 * lR + 734.09375 * lG + 62.0625 * lB;\n"
    "    float Z = 17.2698 * lR + 120.5097 * lG + 886.2879 * lB;\n"
    "    X = LabF(X);\n"
    "    Y = LabF(Y);\n"
    "    Z = LabF(Z);\n"
    "    float L = 0.1133 * Y - 16.0;\n"
    "    float a = 0.4883 * (X - Y);\n"
    "    float b = 0.1953125 * (Y - Z);\n"
    "    a = 255.0 * T4((a + 200.0) / 255.0);\n"
    "    b = 255.0 * T4((b + 200.0) / 255.0);\n"
    "    Y = (L + 16.0) * 9.0;\n"
    "    X = a * 2.0 + Y;\n"
    "    Z = Y - b * 5.0;\n"
    "    X = min(X, 1024.0);\n"
    "    Y = min(Y, 1024.0);\n"
    "    Z = min(Z, 1024.0);\n"
    "    X = LabInvF(X);\n"
    "    Y = LabInvF(Y);\n"
    "    Z = LabInvF(Z);\n"
    "    lR = BOUND(0.75524 * X - 0.40425 * Y - 0.10123 * Z, 255.0);\n"
    "    lG = BOUND(0.47903 * Y - 0.23586 * X + 0.00689 * Z, 255.0);\n"
    "    lB = BOUND(0.01733 * X - 0.05725 * Y + 0.2899 * Z, 255.0);\n"
    "    lR = Encode(lR);\n"
    "    lG = Encode(lG);\n"
    "    lB = Encode(lB);\n"
    "    bR = BOUND(lR / 4.0, 255.0);\n"
    "    bG = BOUND(lG / 4.0, 255.0);\n"
    "    bB = BOUND(lB / 4.0, 255.0);\n"
    // Levels (rows 4 to 6), then gamma (rows 1 to 3).
    "    bR = T1(bR / 255.0, 0.4091);\n"
    "    bG = T1(bG / 255.0, 0.5);\n"
    "    bB = T1(bB / 255.0, 0.5909);\n"
    "    bR = 255.0 * T1(bR, 0.1364);\n"
    "    bG = 255.0 * T1(bG, 0.2273);\n"
    "    bB = 255.0 * T1(bB, 0.3182);\n"
    "    bR = BOUND((bR * 153.0 + bR * 96.016) / 256.0, 255.0);\n"
    "    bG = BOUND((bG * 153.0 + bG * 100.7968) / 256.0, 255.0);\n"
    "    bB = BOUND((bB * 153.0 + bB * 101.5936) / 256.0, 255.0);\n"
    "    bR = BOUND((bR * 77.0 + bR * 152.969) / 256.0, 255.0);\n"
    "    bG = BOUND((bG * 77.0 + bG * 152.969) / 256.0, 255.0);\n"
    "    bB = BOUND((bB * 77.0 + bB * 152.969) / 256.0, 255.0);\n"
    "    return vec4(bR / 255.0, bG / 255.0, bB / 255.0, 1.0);\n"
    "}\n"
    // The picture at the fragment's window position.
    "void main()\n"
    "{\n"
    "    vec4 colour = texture2D(vFragTxrBase, vec2(gl_FragCoord.x / vWindowSize.x, gl_FragCoord.y / vWindowSize.y));\n"
    "    gl_FragColor = FreshFilter(colour);\n"
    "}\n";

// Fresh: the renderer's descriptor, its four tables, its window-size uniform and its own quad,
// and the filter shell.
#define FRESH_TAG "OMBRIX_ENG"

namespace {

struct FreshTexture {
    unsigned long format;
    int32_t width, height, pitch;
    long offset;
};
// Table 1 grey, tables 2 to 4 RGBA, all from the one work buffer.
const FreshTexture kFreshTextures[4] = {
    {XBMP_FMT_GRAY8, XTABLE_ROW_SIZE, XFRESH_T1_ROWS, XTABLE_ROW_SIZE, XFRESH_T1_OFFSET},
    {XBMP_FMT_RGBA32, XFRESH_T2_WIDTH, XFRESH_T2_ROWS, XFRESH_T2_WIDTH * XFRESH_TEXEL_BYTES, XFRESH_T2_OFFSET},
    {XBMP_FMT_RGBA32, XFRESH_T3_WIDTH, 1, XFRESH_T3_WIDTH * XFRESH_TEXEL_BYTES, XFRESH_T3_OFFSET},
    {XBMP_FMT_RGBA32, XFRESH_T4_WIDTH, 1, XFRESH_T4_WIDTH * XFRESH_TEXEL_BYTES, XFRESH_T4_OFFSET},
};

XRESULT FreshCreateTableTexture(CXTempFboRender* pRender) {
    uint8_t* work = (uint8_t*)XMemAlloc(XFRESH_WORK_BYTES);
    if (work == nullptr) {
        XOS_Trace(FRESH_TAG, "==>CXFreshRender::CreateTableTexture(): [ERROR] no memory for table");
        return XERR_NO_MEMORY;
    }
    XMemSet(work, 0, XFRESH_WORK_BYTES);
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = XFresh_BuildTables(work);
    const unsigned long t1 = XOS_GetCurrTimeStamp();
    for (long i = 0; i < 4 && res == XERR_NONE; i++) {
        const FreshTexture& f = kFreshTextures[i];
        __tag_XBITMAP bmp;
        XMemSet(&bmp, 0, sizeof(bmp));
        bmp.format = f.format;
        bmp.width = f.width;
        bmp.height = f.height;
        bmp.pitch[0] = f.pitch;
        bmp.plane[0] = work + f.offset;
        CXGLTexture* tex = pRender->GetTable(i);
        tex->Deinit(1);
        res = (XRESULT)tex->Init(&bmp, XGLTEXTURE_FILTER_NEAREST);
        if (res != XERR_NONE)
            XOS_Trace(FRESH_TAG, "==>CXFreshRender::CreateTableTexture(): [ERROR] fail to create %s texture, res=0x%x",
                      i == 0 ? "table1" : "table2", (unsigned)res);
    }
    XMemFree(work);  // the textures keep the data
    if (res != XERR_NONE) {
        // No table texture is left behind.
        for (long i = 0; i < 4; i++) pRender->GetTable(i)->Deinit(1);
        return res;
    }
    XOS_Trace(FRESH_TAG, "==>CXFreshRender::CreateTableTexture(): finished, calculate=%ldms, textureTime=%ldms",
              (long)(t1 - t0), (long)(XOS_GetCurrTimeStamp() - t1));
    return XERR_NONE;
}

// "vWindowSize": the render size, by which the text turns the window position into the
// picture's texture coordinate.
void FreshSetUniforms(CXTempFboRender* pRender, unsigned int hProgram, const _tag_XIRender_LayerInfo*) {
    const __tag_XSize size = pRender->GetRenderSize();
    glUniform2f(glGetUniformLocation(hProgram, "vWindowSize"), (float)size.lWidth, (float)size.lHeight);
}

// Fresh's own quad (the layer's is not read): x from -1 to 1, y from -h to h with h = render
// height / render width, four position floats and two texture floats per vertex.
void FreshGeometry(CXTempFboRender* pRender, const _tag_XIRender_LayerInfo*, _tag_XTempFboGeometry* g) {
    const __tag_XSize size = pRender->GetRenderSize();
    const float h = size.lWidth >= 1 ? (float)size.lHeight / (float)size.lWidth : 1.0f;
    const float pos[6][4] = {{-1.0f, h, 0.0f, 1.0f},  {1.0f, h, 0.0f, 1.0f},  {1.0f, -h, 0.0f, 1.0f},
                             {-1.0f, -h, 0.0f, 1.0f}, {-1.0f, h, 0.0f, 1.0f}, {1.0f, -h, 0.0f, 1.0f}};
    const float uv[6][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
    float* p = g->fStorage;
    for (int i = 0; i < 6; i++)
        for (int k = 0; k < 4; k++) *p++ = pos[i][k];
    float* t = p;
    for (int i = 0; i < 6; i++)
        for (int k = 0; k < 2; k++) *p++ = uv[i][k];
    g->pPosition = g->fStorage;
    g->lPosComponents = 4;
    g->lPosStride = 16;
    g->pTexcoord = t;
    g->lTexComponents = 2;
    g->lTexStride = 8;
    g->lVertexCount = 6;
}

}  // namespace

static constexpr _tag_XTempFboDesc s_sFreshDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXFreshRender", &g_szFreshFilter_VSCode, &g_szFreshFilter_FSCode);
    d.szImageSampler = "vFragTxrBase";
    // Units 2 to 5; unit 1 is left alone.
    XTempFboDesc_AddTable(&d, "vTable1", 2, 0, 0, nullptr, "table1");
    XTempFboDesc_AddTable(&d, "vTable2", 3, 0, 0, nullptr, "table2");
    XTempFboDesc_AddTable(&d, "vTable3", 4, 0, 0, nullptr, "table2");
    XTempFboDesc_AddTable(&d, "vTable4", 5, 0, 0, nullptr, "table2");
    d.pfnCreateTables = FreshCreateTableTexture;
    d.pfnSetUniforms = FreshSetUniforms;
    d.pfnGeometry = FreshGeometry;
    d.fClearAlpha = 1.0f;
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER_RENDER;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXFreshRender, s_sFreshDesc)
VYR_DEFINE_FILTER_SHELL(Fresh);
