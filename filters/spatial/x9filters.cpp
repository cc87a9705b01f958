// 9Filters, the composite filter: one effect that draws each frame through one of fourteen
// other filters, chosen by the output description's sub-filter identifier (dwFilterID, which
// the shell copies into the layer record). Switching costs nothing: every part's programs and
// tables are built once, when the GL resources are created, and a frame only picks which of
// them draws.
//
// The renderer owns one renderer object of each part filter and uses it only as a builder: the
// part builds its program(s) and table(s) into the composite's own members, and the two
// multi-pass parts (GaussianBlur2, Pravo13ModifiedDark) also keep their framebuffers and
// constant blocks, which the composite reads through their SetProp/GetProp. The composite draws
// every pass itself; the parts never create GL resources of their own and never draw.
//
// Sub-filter identifiers are the parts' own effect identifiers. Any other value copies the
// frame to the output unchanged (turned by the frame angles), whatever the level. A part whose
// program or table could not be built draws nothing; the other parts still work.
//
// The level acts on the twelve one-pass parts only (the multi-pass parts and the copy ignore it).
//
// GL objects: DestroyGlResource deletes every part's programs, tables and framebuffers;
// ResetGlResource (lost context) forgets them all and deletes the part objects, which the next
// CreateGlResource makes again.
//
// GL thread only; no lock.
#include "filters/spatial/xspatialfilters.h"

#include <new>
#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/xresdir.h"
#include "filters/filter_list.h"
#include "gltoolkit/xgl.h"
#include "gltoolkit/xglfbo.h"
#include "platform/xplatform.h"

// 9Filters, the composite filter: the parts list, the renderer and the filter shell.
#define NF_TAG "OMBRIX_ENG"

// ------------------------------------------------------------------------------------ parts

namespace {

// One row of the parts list: identifier, class name, how the part is drawn, made, built into
// the composite's objects and released from them.
struct PartDesc {
    unsigned long dwFilterID;
    const char* szName;
    long lPasses;
    CXRender* (*pfnNew)();
    XRESULT (*pfnCreate)(CXRender* pPart, _tag_X9FiltersEntry* pEntry, char* szResDir);
    XRESULT (*pfnDestroy)(CXRender* pPart, _tag_X9FiltersEntry* pEntry, long flag);
};

template <class T>
CXRender* NewPart() {
    void* mem = XMemAlloc((long)sizeof(T));
    if (mem == nullptr) return nullptr;
    return new (mem) T();
}

// A part of the program-and-table template: its program and table(s) into the entry.
XRESULT CreateTablePart(CXRender* pPart, _tag_X9FiltersEntry* e, char*) {
    return static_cast<CXProgramTableRender*>(pPart)->CreateProgramAndTable(&e->sProgram[0], e->sTable);
}
XRESULT DestroyTablePart(CXRender* pPart, _tag_X9FiltersEntry* e, long flag) {
    return static_cast<CXProgramTableRender*>(pPart)->DestroyProgramAndTable(&e->sProgram[0], e->sTable, flag);
}
// Pravo15Modified, Pravo13Modified and Pravo13ModifiedDark are built with the resource directory
// (the two Pravo13 parts read their layer image from it).
XRESULT CreateResDirPart(CXRender* pPart, _tag_X9FiltersEntry* e, char* szResDir) {
    return static_cast<CXResDirTableRender*>(pPart)->CreateProgramAndTable(&e->sProgram[0], e->sTable, szResDir);
}
// GaussianBlur2: the horizontal and the vertical program.
XRESULT CreateBlurPart(CXRender* pPart, _tag_X9FiltersEntry* e, char*) {
    return static_cast<CXGaussianBlur2Render*>(pPart)->CreateProgramAndTable(&e->sProgram[0], &e->sProgram[1],
                                                                             &e->sTable[0]);
}
XRESULT DestroyBlurPart(CXRender* pPart, _tag_X9FiltersEntry* e, long flag) {
    return static_cast<CXGaussianBlur2Render*>(pPart)->DestroyProgramAndTable(&e->sProgram[0], &e->sProgram[1],
                                                                              &e->sTable[0], flag);
}

// In entry order; the identifiers are the parts' own effect identifiers.
const PartDesc s_sParts[X9FILTERS_PART_COUNT] = {
    {vyrfilters::kId_GaussianBlur2, "CXGaussianBlur2Render", X9FILTERS_PASSES_BLUR,
     NewPart<CXGaussianBlur2Render>, CreateBlurPart, DestroyBlurPart},
    {vyrfilters::kId_BlackWhite, "CXBlackWhiteRender", X9FILTERS_PASSES_ONE, NewPart<CXBlackWhiteRender>,
     CreateTablePart, DestroyTablePart},
    {vyrfilters::kId_Suny, "CXSunyRender", X9FILTERS_PASSES_ONE, NewPart<CXSunyRender>, CreateTablePart,
     DestroyTablePart},
    {vyrfilters::kId_W02, "CXW02Render", X9FILTERS_PASSES_ONE, NewPart<CXW02Render>, CreateTablePart,
     DestroyTablePart},
    {vyrfilters::kId_InstasizeTokyo, "CXInstasizeTokyoRender", X9FILTERS_PASSES_ONE,
     NewPart<CXInstasizeTokyoRender>, CreateTablePart, DestroyTablePart},
    {vyrfilters::kId_ChromeYellow, "CXChromeYellowRender", X9FILTERS_PASSES_ONE, NewPart<CXChromeYellowRender>,
     CreateTablePart, DestroyTablePart},
    {vyrfilters::kId_Pravo05Modified, "CXPravo05ModifiedRender", X9FILTERS_PASSES_ONE,
     NewPart<CXPravo05ModifiedRender>, CreateTablePart, DestroyTablePart},
    // Both of its textures come from images compiled into the library: no resource directory.
    {vyrfilters::kId_Pravo15Modified, "CXPravo15ModifiedRender", X9FILTERS_PASSES_ONE,
     NewPart<CXPravo15ModifiedRender>, CreateResDirPart, DestroyTablePart},
    {vyrfilters::kId_Mono, "CXMonoRender", X9FILTERS_PASSES_ONE, NewPart<CXMonoRender>, CreateTablePart,
     DestroyTablePart},
    {vyrfilters::kId_VSCof2Modified, "CXVSCof2ModifiedRender", X9FILTERS_PASSES_ONE,
     NewPart<CXVSCof2ModifiedRender>, CreateTablePart, DestroyTablePart},
    {vyrfilters::kId_Costal, "CXCostalRender", X9FILTERS_PASSES_ONE, NewPart<CXCostalRender>, CreateTablePart,
     DestroyTablePart},
    {vyrfilters::kId_Pravo13Modified, "CXPravo13ModifiedRender", X9FILTERS_PASSES_ONE,
     NewPart<CXPravo13ModifiedRender>, CreateResDirPart, DestroyTablePart},
    {vyrfilters::kId_Pravo13ModifiedDark, "CXPravo13ModifiedDarkRender", X9FILTERS_PASSES_DARK,
     NewPart<CXPravo13ModifiedDarkRender>, CreateResDirPart, DestroyTablePart},
    {vyrfilters::kId_Pravo03, "CXPravo03Render", X9FILTERS_PASSES_ONE, NewPart<CXPravo03Render>, CreateTablePart,
     DestroyTablePart},
};

void ReleaseEntryObjects(_tag_X9FiltersEntry* e, long flag) {
    for (long k = 0; k < X9FILTERS_PART_PROGRAMS; k++) e->sProgram[k].Deinit(flag);
    for (long k = 0; k < X9FILTERS_PART_TABLES; k++) e->sTable[k].Deinit(flag);
}

}  // namespace

long CX9FiltersRender::FindEntry(long dwFilterID) {
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++)
        if ((unsigned long)dwFilterID == s_sParts[i].dwFilterID) return i;
    return -1;
}

long CX9FiltersRender::EntryPasses(long entry) {
    return (entry >= 0 && entry < X9FILTERS_PART_COUNT) ? s_sParts[entry].lPasses : -1;
}

// ------------------------------------------------------------------------------------ life

CX9FiltersRender::CX9FiltersRender() : CXRender(), m_szResDir(nullptr) {
    XMemSet(&m_mtxView, 0, sizeof(m_mtxView));
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++) m_sEntry[i].pPart = nullptr;
    MakeParts();
}

CX9FiltersRender::~CX9FiltersRender() {
    ResetGlResource();
    XMemFree(m_szResDir);
    m_szResDir = nullptr;
}

CXRender* CX9FiltersRender::GetPart(long entry) const {
    return (entry >= 0 && entry < X9FILTERS_PART_COUNT) ? m_sEntry[entry].pPart : nullptr;
}

const _tag_X9FiltersEntry* CX9FiltersRender::GetEntry(long entry) const {
    return (entry >= 0 && entry < X9FILTERS_PART_COUNT) ? &m_sEntry[entry] : nullptr;
}

void CX9FiltersRender::MakeParts() {
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++) {
        if (m_sEntry[i].pPart != nullptr) continue;
        m_sEntry[i].pPart = s_sParts[i].pfnNew();
        if (m_sEntry[i].pPart == nullptr)
            XOS_Trace(NF_TAG, "==>CX9FiltersRender::MakeParts(): [ERROR] no memory for %s", s_sParts[i].szName);
    }
}

void CX9FiltersRender::DeleteParts() {
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++) {
        CXRender* p = m_sEntry[i].pPart;
        if (p == nullptr) continue;
        m_sEntry[i].pPart = nullptr;
        p->~CXRender();  // the virtual destructor of the part's own class
        XMemFree(p);
    }
}

void CX9FiltersRender::KeepResDir(const char* szResPath) { XKeepResDirCopy(&m_szResDir, szResPath); }

void CX9FiltersRender::ReleasePartFbos(long flag) {
    CXGaussianBlur2Render* blur =
        static_cast<CXGaussianBlur2Render*>(m_sEntry[X9FILTERS_ENTRY_GAUSSIANBLUR2].pPart);
    if (blur != nullptr) {
        if (blur->GetBlurFbo()->Deinit(flag) != XERR_NONE) XOS_ThrowException();
        if (blur->GetCopyFbo()->Deinit(flag) != XERR_NONE) XOS_ThrowException();
    }
    CXPravo13ModifiedDarkRender* dark =
        static_cast<CXPravo13ModifiedDarkRender*>(m_sEntry[X9FILTERS_ENTRY_PRAVO13MODIFIEDDARK].pPart);
    if (dark != nullptr && dark->GetFbo()->Deinit(flag) != XERR_NONE) XOS_ThrowException();
}

// ------------------------------------------------------------------------------------ GL objects

XRESULT CX9FiltersRender::CreateGlResource(_tag_XIRender_Param* p) {
    if (m_bReady) {
        XOS_Trace(NF_TAG, "==>CX9FiltersRender::CreateGlResource(): [WARNING] GL resource is ready!");
        return XERR_NONE;
    }
    unsigned long t0 = XOS_GetCurrTimeStamp();
    if (p != nullptr) KeepResDir(p->szResPath);
    XRESULT res = CXRender::CreateGlResource(p);
    if (res != XERR_NONE) {
        // Without the shared resources nothing can be drawn, and programs built now would be
        // built a second time over their names when the next frame tries again.
        XOS_ThrowException();
        return res;
    }
    // After a lost context the parts were deleted: they are made again here.
    MakeParts();
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++) {
        _tag_X9FiltersEntry* e = &m_sEntry[i];
        if (e->pPart == nullptr) continue;
        if (s_sParts[i].pfnCreate(e->pPart, e, m_szResDir) != XERR_NONE) {
            // The part failed: its entry keeps no program and draws nothing.
            XOS_ThrowException();
            s_sParts[i].pfnDestroy(e->pPart, e, 1);
        }
    }
    XMATRIX_Scale(&m_mtxView, 1.0f, 1.0f, 1.0f);
    XOS_Trace(NF_TAG, "==>CX9FiltersRender::CreateGlResource(): successful, renderFBOSize=(%ld, %ld), costTime=%ldms",
              m_sizeRender.lWidth, m_sizeRender.lHeight, (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

XRESULT CX9FiltersRender::DestroyGlResource() {
    if (CXRender::DestroyGlResource() != XERR_NONE) XOS_ThrowException();
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++) {
        _tag_X9FiltersEntry* e = &m_sEntry[i];
        if (e->pPart != nullptr) s_sParts[i].pfnDestroy(e->pPart, e, 1);
        ReleaseEntryObjects(e, 1);  // whatever a part does not know of (nothing, normally)
    }
    // The framebuffers the multi-pass parts keep are the composite's GL objects too.
    ReleasePartFbos(1);
    return XERR_NONE;
}

XRESULT CX9FiltersRender::ResetGlResource() {
    if (CXRender::ResetGlResource() != XERR_NONE) XOS_ThrowException();
    // Every name belongs to the lost context: forgotten, never deleted.
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++) {
        _tag_X9FiltersEntry* e = &m_sEntry[i];
        if (e->pPart != nullptr) s_sParts[i].pfnDestroy(e->pPart, e, 0);
        ReleaseEntryObjects(e, 0);
    }
    ReleasePartFbos(0);
    DeleteParts();
    return XERR_NONE;
}

// ------------------------------------------------------------------------------------ frames

XRESULT CX9FiltersRender::BeginRender(_tag_XIRender_Param* p) {
    if (p == nullptr || p->fnLockCameraImgData == nullptr || p->fnUnlockCameraImgData == nullptr ||
        p->pRenderResource == nullptr)
        return XERR_INVALID_PARAM;
    KeepResDir(p->szResPath);
    XRESULT res = PrepareFrame(p);
    if (res != XERR_NONE) return res;
    if (RenderCameraDataToBgFbo(p) != XERR_NONE) XOS_ThrowException();
    return XERR_NONE;
}

XRESULT CX9FiltersRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    // The newest frame, whatever its kind (a memory frame is drawn from the converted picture).
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    return RenderFilter(layer, &src, m_pOutputFbo);
}

XRESULT CX9FiltersRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_Ombrix_InputTexture* input,
                                       _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    const long dwFilterID = layer->dwFilterID;
    // The same level as the part filters' own renderers hand their pass.
    const float fOpacity = (float)(layer->lOpacity / 100.0);
    const float* m = input->fTexMatrix;
    XOS_Trace(NF_TAG, "==>CX9FiltersRender::RenderFilter(): start, dwFilterID=%ld", dwFilterID);
    XOS_Trace(NF_TAG,
              "==>CX9FiltersRender::RenderFilter(): bOESTexture = %ld, fOpacity = %.2f, matTexture = 1(%.1f, %.1f, "
              "%.1f, %.1f), 2(%.1f, %.1f, %.1f, %.1f),\t\t3(%.1f, %.1f, %.1f, %.1f), 4(%.1f, %.1f, %.1f, %.1f)",
              input->bOESTexture, (double)fOpacity, (double)m[0], (double)m[1], (double)m[2], (double)m[3],
              (double)m[4], (double)m[5], (double)m[6], (double)m[7], (double)m[8], (double)m[9], (double)m[10],
              (double)m[11], (double)m[12], (double)m[13], (double)m[14], (double)m[15]);

    const long entry = FindEntry(dwFilterID);
    switch (EntryPasses(entry)) {
        case X9FILTERS_PASSES_ONE: DrawOnePass(&m_sEntry[entry], fOpacity, input, output); break;
        case X9FILTERS_PASSES_BLUR: DrawBlur(&m_sEntry[entry], fOpacity, input, output); break;
        case X9FILTERS_PASSES_DARK: DrawDark(&m_sEntry[entry], fOpacity, input, output); break;
        default: DrawCopy(fOpacity, input, output); break;
    }
    XOS_Trace(NF_TAG, "==>CX9FiltersRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

long CX9FiltersRender::DrawFrame(unsigned int hProgram, CXGLTexture* pTables, _tag_XEffect_DefaultConstant* pConstants,
                                 float fOpacity, _tag_Ombrix_InputTexture* input, unsigned int dwFbo,
                                 __tag_XRect* prcDst, __tag_XSize sizeDst) {
    _tag_XMatrix texMatrix;
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    return CXGLUtility::RenderFilterToFbo(hProgram, pTables, pConstants, 0, (unsigned int)input->lTextureId,
                                          input->bOESTexture, &input->rcValid, sizeSrc, fOpacity, &m_mtxView,
                                          &texMatrix, m_lSensorInstallRotAngle, m_lDeviceRotAngle, dwFbo, prcDst,
                                          sizeDst);
}

// The twelve table filters: the part's program and tables, the draw of its own renderer (a
// block of zeros for the constants, which none of them fills).
void CX9FiltersRender::DrawOnePass(_tag_X9FiltersEntry* e, float fOpacity, _tag_Ombrix_InputTexture* input,
                                   _tag_Ombrix_OutputFbo* output) {
    unsigned int hProgram = e->sProgram[0].GetProgramHandler();
    if (hProgram == 0) XOS_ThrowException();  // not built: the pass refuses it and draws nothing
    _tag_XEffect_DefaultConstant zero;
    XMemSet(&zero, 0, sizeof(zero));
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    long r = DrawFrame(hProgram, e->sTable, &zero, fOpacity, input, (unsigned int)output->lFboId,
                       &output->rcOutput, sizeDst);
    if (r != 0) XOS_ThrowException();
}

// Any other identifier: the frame copied to the output, turned by its angles (the copy program
// has no level).
void CX9FiltersRender::DrawCopy(float fOpacity, _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    unsigned int hCopy = m_pQuadProgramExt != nullptr ? m_pQuadProgramExt->GetProgramHandler() : 0;
    _tag_XEffect_DefaultConstant zero;
    XMemSet(&zero, 0, sizeof(zero));
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    long r = DrawFrame(hCopy, nullptr, &zero, fOpacity, input, (unsigned int)output->lFboId, &output->rcOutput,
                       sizeDst);
    if (r != 0) XOS_ThrowException();
}

// GaussianBlur2: the frame into the part's copy framebuffer, the horizontal pass into its blur
// framebuffer, the vertical pass stretched to the output.
void CX9FiltersRender::DrawBlur(_tag_X9FiltersEntry* e, float fOpacity, _tag_Ombrix_InputTexture* input,
                                _tag_Ombrix_OutputFbo* output) {
    CXGaussianBlur2Render* part = static_cast<CXGaussianBlur2Render*>(e->pPart);
    if (part == nullptr) {
        XOS_ThrowException();
        return;
    }
    _tag_XEffect_Prop_Param size = {input->lWidth, input->lHeight, 0};
    if (part->SetProp(size, CXGaussianBlur2Render::RadiusFromSetting(output->lAuxParam1)) != XERR_NONE)
        XOS_ThrowException();
    _tag_XEffect_DefaultConstant block;
    XMemSet(&block, 0, sizeof(block));
    CXGLFbo* blur = nullptr;
    CXGLFbo* copy = nullptr;
    if (part->GetProp(&block, &blur, &copy) != XERR_NONE || blur == nullptr || copy == nullptr) {
        XOS_ThrowException();
        return;
    }
    // Without their storage the passes would draw into framebuffer 0: nothing is drawn then.
    if (blur->GetFboId() == 0 || copy->GetFboId() == 0) {
        XOS_ThrowException();
        return;
    }
    unsigned int hCopy = m_pQuadProgramExt != nullptr ? m_pQuadProgramExt->GetProgramHandler() : 0;
    long r = DrawFrame(hCopy, nullptr, nullptr, fOpacity, input, copy->GetFboId(), nullptr, copy->GetSize());
    if (r != 0) XOS_ThrowException();
    r = CXGLUtility::RenderFilterToFbo(e->sProgram[0].GetProgramHandler(), nullptr, &block, 0, copy->GetTextureId(),
                                       0, nullptr, copy->GetSize(), 1.0f, nullptr, nullptr, 0, 0, blur->GetFboId(),
                                       nullptr, blur->GetSize());
    if (r != 0) XOS_ThrowException();
    XOS_Trace(NF_TAG, "tmpFbo[0] size = (%ld, %ld)", blur->GetWidth(), blur->GetHeight());
    XOS_Trace(NF_TAG, "tmpFbo[1] size = (%ld, %ld)", copy->GetWidth(), copy->GetHeight());
    XOS_Trace(NF_TAG,
              "effectParam.fEffectParam = (%.4f, %.4f, %.4f, %.4f), effectParam.fAssistEffParam2 = (%.4f, %.4f, "
              "%.4f, %.4f), effectParam.fAssistEffParam3 = (%.4f, %.4f, %.4f, %.4f)",
              (double)block.fEffectParam[0], (double)block.fEffectParam[1], (double)block.fEffectParam[2],
              (double)block.fEffectParam[3], (double)block.fAssistEffParam2[0], (double)block.fAssistEffParam2[1],
              (double)block.fAssistEffParam2[2], (double)block.fAssistEffParam2[3],
              (double)block.fAssistEffParam3[0], (double)block.fAssistEffParam3[1],
              (double)block.fAssistEffParam3[2], (double)block.fAssistEffParam3[3]);
    unsigned int tables[2] = {blur->GetTextureId(), 0};
    __tag_XSize none = {0, 0};
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    r = CXGLUtility::RenderFilterToFboEx(e->sProgram[1].GetProgramHandler(), tables, &block, 0, 0, 0, nullptr, none,
                                         1.0f, nullptr, nullptr, 0, 0, (unsigned int)output->lFboId,
                                         &output->rcOutput, sizeDst);
    if (r != 0) XOS_ThrowException();
}

// Pravo13ModifiedDark: the frame into the part's framebuffer (kept at the input texture's size,
// so that the vignette follows the frame's shape), then the grade and vignette into the output.
void CX9FiltersRender::DrawDark(_tag_X9FiltersEntry* e, float fOpacity, _tag_Ombrix_InputTexture* input,
                                _tag_Ombrix_OutputFbo* output) {
    CXPravo13ModifiedDarkRender* part = static_cast<CXPravo13ModifiedDarkRender*>(e->pPart);
    if (part == nullptr) {
        XOS_ThrowException();
        return;
    }
    _tag_XEffect_DefaultConstant block;
    XMemSet(&block, 0, sizeof(block));
    CXGLFbo* fbo = nullptr;
    __tag_XSize size = {input->lWidth, input->lHeight};
    if (part->GetProp(&block, size, &fbo) != XERR_NONE || fbo == nullptr || fbo->GetFboId() == 0) {
        XOS_ThrowException();  // never draw into framebuffer 0 instead
        return;
    }
    unsigned int hCopy = m_pQuadProgramExt != nullptr ? m_pQuadProgramExt->GetProgramHandler() : 0;
    long r = DrawFrame(hCopy, nullptr, nullptr, fOpacity, input, fbo->GetFboId(), nullptr, fbo->GetSize());
    if (r != 0) XOS_ThrowException();
    __tag_XSize sizeDst = {output->lWidth, output->lHeight};
    r = CXGLUtility::RenderFilterToFbo(e->sProgram[0].GetProgramHandler(), e->sTable, &block, 0, fbo->GetTextureId(),
                                       0, nullptr, fbo->GetSize(), 1.0f, nullptr, nullptr, 0, 0,
                                       (unsigned int)output->lFboId, &output->rcOutput, sizeDst);
    if (r != 0) XOS_ThrowException();
}

XRESULT CX9FiltersRender::EndRender() {
    glFlush();
    return XERR_NONE;
}

XRESULT CX9FiltersRender::RenderToOutput(__tag_XBITMAP** out) { return CXRender::RenderToOutput(out); }

VYR_DEFINE_FILTER_SHELL(9Filters);
