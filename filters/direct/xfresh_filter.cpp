// Fresh: the renderer's descriptor, its four tables, its window-size uniform and its own quad,
// and the filter shell.
#include "filters/direct/xfresh.h"

#include "filters/filter_list.h"
#include "gltoolkit/xgl.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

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
