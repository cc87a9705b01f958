// Gourmet: automatic levels. Every frame is drawn small (at most 360 on its short or 640 on its
// long side), turned as the output will be, read back and counted into red, green and blue
// histograms by eight worker threads; each channel's darkest 0.1 % and brightest 0.5 % give its
// low and high level, a 256 x 3 table stretches each channel's low..high to the full range, and
// the frame is drawn through that table and a light saturation boost into the output.
//
// The read-back framebuffer and its pixel block change only with the output size; the table
// texture is made once with the GL resources and its rows are replaced every frame. No level of
// one frame carries over to the next. The workers only read the read-back pixels and write their
// own task block; all eight are joined before any histogram is read.
//
// Gourmet's automatic levels: pure arithmetic, no GL, no threads.
//
// Per frame: a small copy of the frame (its size from XGourmet_ReadBackSize) is counted into red,
// green and blue histograms (eight bands of rows, XGourmet_CountBand each); each channel's low
// and high level are the mean levels of its darkest 0.1 % and brightest 0.5 %
// (XGourmet_AvgLimLevel); a common low level over the three channels together
// (XGourmet_LimLevel) replaces the three lows when one of them lies more than 25 from it
// (XGourmet_ChooseLows); each channel's row of the 256 x 3 table stretches low..high to 0..255 in
// 10-bit fixed point (XGourmet_StretchRow).
#include "filters/spatial/xspatialfilters.h"

#include <string.h>

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xgl.h"
#include "gltoolkit/xglprogram.h"

// Gourmet's automatic levels.
__tag_XSize XGourmet_ReadBackSize(long w, long h) {
    long s = w < h ? w : h, l = w < h ? h : w;
    float k = 1.0f;
    if (s > 360 && l > 640) {
        if ((float)l / (float)s > 1.7777778f)
            k = 360.0f / (float)s;
        else
            k = 640.0f / (float)l;
    }
    __tag_XSize out = {(long)((float)w * k), (long)((float)h * k)};
    return out;
}

void XGourmet_CountBand(const __tag_XBITMAP* pImage, int bands, int index, uint32_t* pRed, uint32_t* pGreen,
                        uint32_t* pBlue) {
    if (pImage == nullptr || pRed == nullptr || pGreen == nullptr || pBlue == nullptr) return;
    if (bands < 1 || index < 0 || index >= bands) return;
    long bpp, ir, ig, ib;
    switch (pImage->format) {
        case XBMP_FMT_RGBA32: bpp = 4; ir = 0; ig = 1; ib = 2; break;
        case XBMP_FMT_BGRA32: bpp = 4; ir = 2; ig = 1; ib = 0; break;
        case XBMP_FMT_BGR24: bpp = 3; ir = 2; ig = 1; ib = 0; break;
        default: return;
    }
    const long w = pImage->width, h = pImage->height, pitch = pImage->pitch[0];
    if (w < 1 || h < 1 || pImage->plane[0] == nullptr || pitch < w * bpp) return;
    const long rowsPerBand = (h + bands - 1) / bands;
    long y0 = (long)index * rowsPerBand, y1 = y0 + rowsPerBand;
    if (y1 > h) y1 = h;
    for (long y = y0; y < y1; y++) {
        const uint8_t* p = pImage->plane[0] + y * pitch;
        for (long x = 0; x < w; x++, p += bpp) {
            pRed[p[ir]]++;
            pGreen[p[ig]]++;
            pBlue[p[ib]]++;
        }
    }
}

void XGourmet_AvgLimLevel(const int* pHist, double highFraction, uint8_t* pHigh, double lowFraction, uint8_t* pLow) {
    if (pHist == nullptr || pHigh == nullptr || pLow == nullptr) return;
    int64_t n = 0;
    for (int i = 0; i < 256; i++) n += pHist[i];
    // The level sums are wider than the counters so that no picture can overflow them.
    int64_t t = (int64_t)((double)n * lowFraction);
    *pLow = 0;
    if (lowFraction != 0.0 && t >= 0) {
        int64_t count = 0, sum = 0;
        for (int i = 0; i < 256; i++) {
            count += pHist[i];
            sum += (int64_t)i * pHist[i];
            if (count > t) break;
        }
        *pLow = count != 0 ? (uint8_t)(sum / count) : 0;
    }
    t = (int64_t)((double)n * highFraction);
    *pHigh = 0;
    if (highFraction != 0.0 && t >= 0) {
        int64_t count = 0, sum = 0;
        for (int i = 255; i >= 0; i--) {
            count += pHist[i];
            sum += (int64_t)i * pHist[i];
            if (count > t) break;
        }
        *pHigh = count != 0 ? (uint8_t)(sum / count) : 0;
    }
}

void XGourmet_LimLevel(const int* pHist0, const int* pHist1, const int* pHist2, double highFraction,
                       uint8_t* pHigh, double lowFraction, uint8_t* pLow) {
    if (pHist0 == nullptr || pHist1 == nullptr || pHist2 == nullptr || pHigh == nullptr || pLow == nullptr) return;
    int64_t n = 0;
    for (int i = 0; i < 256; i++) n += pHist0[i];
    int64_t t = (int64_t)((double)n * lowFraction * 3.0);
    *pLow = 0;
    if (lowFraction != 0.0 && t >= 0) {
        int64_t count = 0;
        for (int i = 0; i < 256; i++) {
            count += (int64_t)pHist0[i] + pHist1[i] + pHist2[i];
            if (count > t) {
                *pLow = (uint8_t)(i + 1);  // a byte: level 255 gives 0
                break;
            }
        }
    }
    t = (int64_t)((double)n * highFraction * 3.0);
    *pHigh = 255;
    if (highFraction != 0.0 && t >= 0) {
        int64_t count = 0;
        for (int i = 255; i >= 0; i--) {
            count += (int64_t)pHist0[i] + pHist1[i] + pHist2[i];
            if (count > t) {
                *pHigh = (uint8_t)(i - 1);  // a byte: level 0 gives 255
                break;
            }
        }
    }
}

void XGourmet_ChooseLows(uint8_t* pLows, uint8_t commonLow) {
    if (pLows == nullptr) return;
    for (int c = 0; c < 3; c++) {
        int d = (int)pLows[c] - (int)commonLow;
        if (d > XGOURMET_LOW_SPREAD || d < -XGOURMET_LOW_SPREAD) {
            pLows[0] = pLows[1] = pLows[2] = commonLow;
            return;
        }
    }
}

void XGourmet_StretchRow(uint8_t low, uint8_t high, uint8_t* pRow) {
    if (pRow == nullptr) return;
    if (high <= low) {
        for (int i = 0; i < 256; i++) pRow[i] = (uint8_t)i;
        return;
    }
    const double L = low, H = high;
    const int32_t slope = (int32_t)(255.0 / (H - L) * 1024.0);
    const int32_t base = (int32_t)(L * 255.0 / (L - H) * 1024.0);
    for (int32_t i = 0; i < 256; i++) {
        int32_t v = (base + i * slope) >> 10;
        pRow[i] = (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}

void XGourmet_BuildTable(const int* pSums, uint8_t* pTable, uint8_t* pLows, uint8_t* pHighs, uint8_t* pChosenLows) {
    if (pSums == nullptr || pTable == nullptr) return;
    uint8_t lows[3], highs[3], commonHigh = 255, commonLow = 0;
    for (int c = 0; c < 3; c++)
        XGourmet_AvgLimLevel(pSums + 256 * c, XGOURMET_HIGH_FRACTION, &highs[c], XGOURMET_LOW_FRACTION, &lows[c]);
    XGourmet_LimLevel(pSums, pSums + 256, pSums + 512, XGOURMET_HIGH_FRACTION, &commonHigh, XGOURMET_LOW_FRACTION,
                      &commonLow);
    for (int c = 0; c < 3; c++) {
        if (pLows != nullptr) pLows[c] = lows[c];
        if (pHighs != nullptr) pHighs[c] = highs[c];
    }
    XGourmet_ChooseLows(lows, commonLow);
    for (int c = 0; c < 3; c++) {
        XGourmet_StretchRow(lows[c], highs[c], pTable + 256 * c);
        if (pChosenLows != nullptr) pChosenLows[c] = lows[c];
    }
}

// Gourmet's shader texts: each channel through its row of the stretch table, then a light
// saturation boost.
const char* g_szGourmetFilter_VSCode = VYR_VS_COMMON;
const char* g_szGourmetFilter_BaseFSCode = VYR_FS_BASE_COMMON;
const char* g_szGourmetFilter_FSCode =
    VYR_GLSL_SATURATION
    "vec4 w02(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec4 ret = colour;\n"
    "    ret.r = clamp(texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r, 0.0, 1.0);\n"
    "    ret.g = clamp(texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).g, 0.0, 1.0);\n"
    "    ret.b = clamp(texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).b, 0.0, 1.0);\n"
    "    return ret;\n"
    "}\n"
    VYR_FS_MAIN_SATURATION(w02);

// Gourmet: the renderer's descriptor, the read-back, the worker threads and the filter shell.
#define GM_TAG "OMBRIX_ENG"

static const _tag_XProgramTableDesc s_sGourmetDesc = {
    "CXGourmetRender",
    &g_szGourmetFilter_VSCode,
    &g_szGourmetFilter_BaseFSCode,
    &g_szGourmetFilter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, 0, 0, nullptr, CXGourmetRender::BuildIdentityTable, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

CXGourmetRender::CXGourmetRender() : CXSpatialPassRender(&s_sGourmetDesc), m_pTable(nullptr) {
    XMemSet(&m_sReadImage, 0, sizeof(m_sReadImage));
    XMemSet(m_aTable, 0, sizeof(m_aTable));
    XMemSet(m_aSums, 0, sizeof(m_aSums));
    XMemSet(m_aTasks, 0, sizeof(m_aTasks));
    XMemSet(m_aLows, 0, sizeof(m_aLows));
    XMemSet(m_aHighs, 0, sizeof(m_aHighs));
    XMemSet(m_aChosenLows, 0, sizeof(m_aChosenLows));
}

CXGourmetRender::~CXGourmetRender() {
    ResetGlResource();
    XMemFree(m_sReadImage.plane[0]);
    XMemSet(&m_sReadImage, 0, sizeof(m_sReadImage));
}

void CXGourmetRender::ReleasePasses(long flag) {
    if (m_ReadFbo.Deinit(flag) != XERR_NONE) XOS_ThrowException();
    m_pTable = nullptr;  // the template releases the table texture itself
}

void CXGourmetRender::GetLevels(uint8_t* lows, uint8_t* highs, uint8_t* chosenLows) const {
    for (int c = 0; c < 3; c++) {
        if (lows != nullptr) lows[c] = m_aLows[c];
        if (highs != nullptr) highs[c] = m_aHighs[c];
        if (chosenLows != nullptr) chosenLows[c] = m_aChosenLows[c];
    }
}

// ------------------------------------------------------------------------------------ table

XRESULT CXGourmetRender::BuildIdentityTable(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    CXGourmetRender* self = static_cast<CXGourmetRender*>(pRender);
    if (self == nullptr || pTable == nullptr) return XERR_INVALID_PARAM;
    for (int c = 0; c < XGOURMET_TABLE_ROWS; c++)
        for (int i = 0; i < 256; i++) self->m_aTable[c * 256 + i] = (uint8_t)i;
    long res = XTable_InitRowsTexture(pTable, self->m_aTable, XGOURMET_TABLE_ROWS);
    if (res != XERR_NONE) {
        XOS_Trace(GM_TAG, "==>CXGourmetRender::CreateTableTexture(): [ERROR] fail to create table texture, res=0x%x",
                  (unsigned)res);
        pTable->Deinit(1);
        return (XRESULT)res;
    }
    self->m_pTable = pTable;
    return XERR_NONE;
}

XRESULT CXGourmetRender::UploadTable(CXGLTexture* table) {
    if (table == nullptr) return XERR_INVALID_PARAM;
    long res = XERR_NONE;
    if (table->GetTextureId() == 0 || table->GetWidth() != 256 || table->GetHeight() != XGOURMET_TABLE_ROWS) {
        // No texture to reuse (its creation failed earlier): make it.
        table->Deinit(1);
        res = XTable_InitRowsTexture(table, m_aTable, XGOURMET_TABLE_ROWS);
    } else {
        glGetError();  // errors of earlier calls are not the upload's
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, table->GetTextureId());
        GLint align = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, XGOURMET_TABLE_ROWS, GL_LUMINANCE, GL_UNSIGNED_BYTE, m_aTable);
        glPixelStorei(GL_UNPACK_ALIGNMENT, align);
        glBindTexture(GL_TEXTURE_2D, 0);
        GLenum e = glGetError();
        if (e != GL_NO_ERROR) res = XERR_UNSUPPORTED;
    }
    if (res != XERR_NONE) {
        XOS_ThrowException();
        XOS_Trace(GM_TAG, "==>CXGourmetRender::CreateTableTexture(): [ERROR] fail to create table texture, res=0x%x",
                  (unsigned)res);
    }
    return (XRESULT)res;
}

// ------------------------------------------------------------------------------------ histograms

void* CXGourmetRender::s_GetF01History(void* block) {
    _tag_XGourmetTask* task = static_cast<_tag_XGourmetTask*>(block);
    if (task == nullptr) return nullptr;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XOS_Trace(GM_TAG, "%s:<------ index=%d ", "s_GetF01History", (int)task->lBandIndex);
    XMemSet(task->dwHist, 0, sizeof(task->dwHist));
    XGourmet_CountBand(task->pImage, task->lBandCount, task->lBandIndex, task->dwHist[0], task->dwHist[1],
                       task->dwHist[2]);
    XOS_Trace(GM_TAG, "%s:<------ index=%d ,cost=%dms", "s_GetF01History", (int)task->lBandIndex,
              (int)(XOS_GetCurrTimeStamp() - t0));
    return nullptr;
}

XRESULT CXGourmetRender::s_AddTaskAndJoin(XTHREAD_PROC routine, __tag_XBITMAP* image, __tag_XBITMAP* second,
                                          unsigned char* p0, unsigned char* p1, int* sums, _tag_XGourmetTask* tasks,
                                          PFN_XGourmetStartThread pfnStart) {
    if (routine == nullptr) return XERR_INVALID_PARAM;
    _tag_XGourmetTask* own = nullptr;
    if (tasks == nullptr) {
        own = (_tag_XGourmetTask*)XMemAlloc((long)(sizeof(_tag_XGourmetTask) * XGOURMET_BANDS));
        if (own == nullptr) return XERR_NO_MEMORY;
        tasks = own;
    }
    if (pfnStart == nullptr) pfnStart = XThreadCreate;
    XMemSet(tasks, 0, (long)(sizeof(_tag_XGourmetTask) * XGOURMET_BANDS));
    XHTHREAD threads[XGOURMET_BANDS] = {};
    for (int i = 0; i < XGOURMET_BANDS; i++) {
        tasks[i].pImage = image;
        tasks[i].pSecond = second;
        tasks[i].lBandCount = XGOURMET_BANDS;
        tasks[i].lBandIndex = i;
        tasks[i].pByte0 = p0;
        tasks[i].pByte1 = p1;
        threads[i] = pfnStart(routine, &tasks[i]);
        // A band whose thread cannot start is counted here, so no rows go missing.
        if (threads[i] == 0) routine(&tasks[i]);
    }
    for (int i = 0; i < XGOURMET_BANDS; i++)
        if (threads[i] != 0) XThreadDestory(threads[i]);
    if (sums != nullptr) {
        XMemSet(sums, 0, (long)(sizeof(int) * 3 * 256));
        for (int i = 0; i < XGOURMET_BANDS; i++)
            for (int c = 0; c < 3; c++)
                for (int k = 0; k < 256; k++) sums[c * 256 + k] += (int)tasks[i].dwHist[c][k];
    }
    XMemFree(own);
    return XERR_NONE;
}

void CXGourmetRender::getAvtLimLevel_2(int* histogram, double highFraction, unsigned char* high, double lowFraction,
                                       unsigned char* low) {
    XGourmet_AvgLimLevel(histogram, highFraction, high, lowFraction, low);
}

void CXGourmetRender::getLimLevel_1(int* h0, int* h1, int* h2, double highFraction, unsigned char* high,
                                    double lowFraction, unsigned char* low) {
    XGourmet_LimLevel(h0, h1, h2, highFraction, high, lowFraction, low);
}

XRESULT CXGourmetRender::createTable(__tag_XBITMAP* image, CXGLTexture* table) {
    if (image == nullptr || table == nullptr) return XERR_INVALID_PARAM;
    XRESULT res = s_AddTaskAndJoin(s_GetF01History, image, nullptr, nullptr, nullptr, m_aSums, m_aTasks, nullptr);
    if (res != XERR_NONE) return res;
    XGourmet_BuildTable(m_aSums, m_aTable, m_aLows, m_aHighs, m_aChosenLows);
    XOS_Trace(GM_TAG, "%s() 11111111[%d,%d,%d][%d,%d,%d]\n", "createTable", m_aLows[0], m_aLows[1], m_aLows[2],
              m_aHighs[0], m_aHighs[1], m_aHighs[2]);
    return UploadTable(table);
}

// ------------------------------------------------------------------------------------ read-back

XRESULT CXGourmetRender::GetTmpFbo(__tag_XSize size) {
    __tag_XSize want = XGourmet_ReadBackSize(size.lWidth, size.lHeight);
    if (want.lWidth < 1 || want.lHeight < 1) return XERR_NONE;  // no output size yet
    const bool sameSize = m_ReadFbo.GetWidth() == want.lWidth && m_ReadFbo.GetHeight() == want.lHeight;
    if (sameSize && m_ReadFbo.GetFboId() != 0 && m_sReadImage.plane[0] != nullptr) return XERR_NONE;
    if (!sameSize || m_ReadFbo.GetFboId() == 0) {
        XOS_Trace(GM_TAG, "==>CXGourmetRender::GetTmpFbo(): last fbo id=%d,text=%d,Size = [%dx%d]",
                  (int)m_ReadFbo.GetFboId(), (int)m_ReadFbo.GetTextureId(), (int)m_ReadFbo.GetWidth(),
                  (int)m_ReadFbo.GetHeight());
        KeepFboSize(&m_ReadFbo, want, nullptr);
        XOS_Trace(GM_TAG, "==>CXGourmetRender::GetTmpFbo(): cur fbo id=%d,text=%d, Size = [%dx%d]",
                  (int)m_ReadFbo.GetFboId(), (int)m_ReadFbo.GetTextureId(), (int)want.lWidth, (int)want.lHeight);
    }
    if (m_sReadImage.plane[0] == nullptr || m_sReadImage.width != want.lWidth || m_sReadImage.height != want.lHeight) {
        XMemFree(m_sReadImage.plane[0]);
        XMemSet(&m_sReadImage, 0, sizeof(m_sReadImage));
        uint8_t* block = (uint8_t*)XMemAlloc(want.lWidth * want.lHeight * 4);
        if (block == nullptr) {
            XOS_ThrowException();
            return XERR_NONE;  // no read-back this frame; the picture is still drawn
        }
        m_sReadImage.format = XBMP_FMT_RGBA32;
        m_sReadImage.width = (int32_t)want.lWidth;
        m_sReadImage.height = (int32_t)want.lHeight;
        m_sReadImage.pitch[0] = (int32_t)(want.lWidth * 4);
        m_sReadImage.plane[0] = block;
    }
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ frames

XRESULT CXGourmetRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    return RenderFilter(layer, nullptr, &src, m_pOutputFbo);
}

XRESULT CXGourmetRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* constants,
                                      _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned int hCopy = m_pQuadProgramExt != nullptr ? m_pQuadProgramExt->GetProgramHandler() : 0;
    return RenderFilter(constants, input, output, hCopy, m_Program.GetProgramHandler(), m_Tables,
                        (float)(layer->lOpacity / 100.0), &m_mtxView, m_lSensorInstallRotAngle, m_lDeviceRotAngle);
}

XRESULT CXGourmetRender::RenderFilter(_tag_XEffect_DefaultConstant* constants, _tag_Ombrix_InputTexture* input,
                                      _tag_Ombrix_OutputFbo* output, unsigned int copyProgram, unsigned int program,
                                      CXGLTexture* table, float opacity, _tag_XMatrix* view, long sensorAngle,
                                      long deviceAngle) {
    if (input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    __tag_XSize outSize = {output->lWidth, output->lHeight};
    GetTmpFbo(outSize);
    XOS_Trace(GM_TAG, "==>CXGourmetRender::RenderFilter():0000");

    _tag_XMatrix texMatrix;
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    if (m_ReadFbo.GetFboId() != 0 && m_sReadImage.plane[0] != nullptr) {
        // The frame drawn small, turned as the output will be, and read back.
        long r = CXGLUtility::RenderFilterToFbo(copyProgram, nullptr, nullptr, 0, (unsigned int)input->lTextureId,
                                                input->bOESTexture, &input->rcValid, sizeSrc, 1.0f, view, &texMatrix,
                                                sensorAngle, deviceAngle, m_ReadFbo.GetFboId(), nullptr,
                                                m_ReadFbo.GetSize());
        if (r != 0) XOS_ThrowException();
        glBindFramebuffer(GL_FRAMEBUFFER, m_ReadFbo.GetFboId());
        GLint align = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &align);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, m_sReadImage.width, m_sReadImage.height, GL_RGBA, GL_UNSIGNED_BYTE, m_sReadImage.plane[0]);
        glPixelStorei(GL_PACK_ALIGNMENT, align);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        CheckGlError();
        XOS_Trace(GM_TAG, "==>CXGourmetRender::RenderFilter():11111");
        if (createTable(&m_sReadImage, table) != XERR_NONE) XOS_ThrowException();
    } else {
        XOS_ThrowException();  // no read-back this frame: the last table stands
    }

    unsigned long t0 = XOS_GetCurrTimeStamp();
    long r = CXGLUtility::RenderFilterToFbo(program, table, constants, 0, (unsigned int)input->lTextureId,
                                            input->bOESTexture, &input->rcValid, sizeSrc, opacity, view, &texMatrix,
                                            sensorAngle, deviceAngle, (unsigned int)output->lFboId, &output->rcOutput,
                                            outSize);
    if (r != 0) XOS_ThrowException();
    XOS_Trace(GM_TAG, "==>CXGourmetRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Gourmet);
