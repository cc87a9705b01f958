// Mosaic: the renderer (the template with a settings-driven region table) and the filter shell.
#include "filters/spatial/xmosaic.h"

#include "filters/filter_list.h"
#include "filters/spatial/xrgbatable.h"
#include "platform/xplatform.h"

// Pixelates the frame with a region table that follows the frame's size. BeginRender runs the
// template's steps, gathers block and frame size into a record and passes it to SetProp, which
// compares it with m_sParam and refreshes m_sConstants. m_bNeedUpdateTable carries the result to
// the rebuild: a changed record or a release raises it, a build attempt lowers it.
static const _tag_XProgramTableDesc s_sMosaicDesc = {
    "CXMosaicRender",
    &g_szMosaicFilter_VSCode,
    &g_szMosaicFilter_BaseFSCode,
    &g_szMosaicFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},  // made by BeginRender
    XCONSTANTS_PASSED,
    nullptr,  // filled by SetProp(XEFFECT_MOSAIC_PARAM)
    0,
};

CXMosaicRender::CXMosaicRender() : CXProgramTableRender(&s_sMosaicDesc), m_bNeedUpdateTable(1) {
    XMemSet(&m_sParam, 0, sizeof(m_sParam));
}

// Flag 0 forgets the GL names without deleting them, so DestroyGlResource has to run earlier if
// they are to be deleted.
CXMosaicRender::~CXMosaicRender() { ResetGlResource(); }

XRESULT CXMosaicRender::SetProp(XEFFECT_MOSAIC_PARAM p) {
    // The comparison must come before the store below, or the records would always match. It uses
    // the size as asked: going from 5 to 8 raises the flag although both give blocks of 8.
    if (XMosaic_ParamDiffers(&p, &m_sParam)) m_bNeedUpdateTable = 1;
    m_sParam = p;
    XMosaic_FillConstants(&m_sParam, &m_sConstants);
    return XERR_NONE;
}

XRESULT CXMosaicRender::GetProp(_tag_XEffect_DefaultConstant* pOut) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    return XERR_NONE;
}

// All zeros: every texel is pixelated.
static XRESULT FillRegionTable(const void*, uint8_t*, long, long) { return XERR_NONE; }

XRESULT CXMosaicRender::CreateTableTexture(CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p) {
    if (pTable == nullptr || p == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = XRgbaTable_Make(pTable, p->lWidth, p->lHeight, FillRegionTable, nullptr);
    if (res != XERR_NONE) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::CreateTableTexture(): [ERROR] fail to create table1 texture, res=0x%x",
                  (unsigned)res);
        return res;
    }
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::CreateTableTexture(): finished, size=(%ld, %ld), costTime=%ldms",
              p->lWidth, p->lHeight, (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

XRESULT CXMosaicRender::UpdateTableTexture(CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p) {
    if (pTable == nullptr || p == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::UpdateTableTexture(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XRESULT res = CreateTableTexture(pTable, p);
    // Lowered whatever the result, so a failed build is not repeated each frame; the next attempt
    // waits for a changed record or a release.
    m_bNeedUpdateTable = 0;
    return res;
}

XRESULT CXMosaicRender::CreateProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p) {
    if (pProgram == nullptr || pTable == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XRESULT res = CXProgramTableRender::CreateProgramAndTable(pProgram, pTable);
    // Without a record the flag keeps its value, leaving the table to BeginRender.
    if (res != XERR_NONE || p == nullptr) return res;
    res = CreateTableTexture(pTable, p);
    if (res != XERR_NONE)
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::CreateProgramAndTable(): [ERROR] fail to create table texture!");
    m_bNeedUpdateTable = 0;
    return res;
}

XRESULT CXMosaicRender::DestroyProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, long lFlag) {
    if (pProgram == nullptr || pTable == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    // After a release the next record may equal the stored one, so SetProp alone would not ask for
    // a new table.
    m_bNeedUpdateTable = 1;
    return CXProgramTableRender::DestroyProgramAndTable(pProgram, pTable, lFlag);
}

XRESULT CXMosaicRender::DestroyGlResource() {
    // Calls CXRender directly, because the program and texture are released below through this
    // class's own DestroyProgramAndTable, which also raises the flag.
    if (CXRender::DestroyGlResource() != XERR_NONE) XOS_ThrowException();
    return DestroyProgramAndTable(&m_Program, m_Tables, 1);
}

XRESULT CXMosaicRender::ResetGlResource() {
    if (CXRender::ResetGlResource() != XERR_NONE) XOS_ThrowException();
    return DestroyProgramAndTable(&m_Program, m_Tables, 0);
}

XRESULT CXMosaicRender::BeginRender(_tag_XIRender_Param* p) {
    XRESULT res = CXProgramTableRender::BeginRender(p);
    if (res != XERR_NONE) return res;
    XEFFECT_MOSAIC_PARAM rec = {0, 0, 0};
    rec.lBlockSize = m_pOutputFbo != nullptr ? m_pOutputFbo->nEffectParam[0] : 0;
    // Only 0 selects the default; a negative size passes through and ends up as a block of 1 in
    // XMosaic_BlockSize.
    if (rec.lBlockSize == 0) rec.lBlockSize = XMOSAIC_DEFAULT_BLOCK;
    _tag_Ombrix_InputTexture src;
    if (GetFrameSource(&src) == XERR_NONE) {
        rec.lWidth = src.lWidth;
        rec.lHeight = src.lHeight;
    }
    // With no frame the record holds 0 by 0, so the next real frame differs from it and raises the
    // flag.
    SetProp(rec);
    // Without a frame there is nothing to size the table by; it is made with the first one.
    if (m_bNeedUpdateTable && rec.lWidth >= 1 && rec.lHeight >= 1 &&
        UpdateTableTexture(&m_Tables[0], &m_sParam) != XERR_NONE) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::BeginRender(): [ERROR] fail to CreateProgramAndTable!");
        return XERR_FAILED;
    }
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Mosaic);
