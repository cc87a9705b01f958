// Lomo3: the renderer's descriptor, its table by style mode, its constant block and the filter
// shell.
#include <string.h>

#include "filters/colour/xlomo3.h"
#include "filters/filter_list.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

#define LOMO3_TAG "OMBRIX_ENG"

// The rows of the renderer's current style mode, made into the table texture.
static XRESULT Lomo3_BuildTable(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    const long bytes = XLOMO3_TABLE_ROWS * XTABLE_ROW_SIZE;
    uint8_t* mem = (uint8_t*)XMemAlloc(bytes);
    if (mem == nullptr) {
        XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::CreateTableTexture(): [ERROR] no memory for table");
        pTable->Deinit(1);
        return XERR_NO_MEMORY;
    }
    XMemSet(mem, 0, bytes);
    XLomo3_BuildTableRowsForMode(static_cast<CXLomo3Render*>(pRender)->GetStyleMode(), mem);
    const unsigned long t1 = XOS_GetCurrTimeStamp();
    __tag_XBITMAP bmp;
    XMemSet(&bmp, 0, sizeof(bmp));
    bmp.format = XBMP_FMT_GRAY8;
    bmp.width = XTABLE_ROW_SIZE;
    bmp.height = XLOMO3_TABLE_ROWS;
    bmp.pitch[0] = XTABLE_ROW_SIZE;
    bmp.plane[0] = mem;
    XRESULT res = pTable->Init(&bmp, XGLTEXTURE_FILTER_NEAREST);
    XMemFree(mem);  // the texture keeps the data
    if (res != XERR_NONE) {
        XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::CreateTableTexture(): [ERROR] fail to create table1 texture, res=0x%x",
                  (unsigned)res);
        pTable->Deinit(1);
        return res;
    }
    XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::CreateTableTexture(): finished, calculate=%ldms, textureTime=%ldms",
              (long)(t1 - t0), (long)(XOS_GetCurrTimeStamp() - t1));
    return XERR_NONE;
}

static const _tag_XProgramTableDesc s_sLomo3Desc = {
    "CXLomo3Render",
    &g_szLomo3Filter_VSCode,
    &g_szLomo3Filter_BaseFSCode,
    &g_szLomo3Filter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XLOMO3_TABLE_ROWS, 0, nullptr, Lomo3_BuildTable, nullptr, 0, nullptr, 0}},
    // Filled by SetProp on every frame, handed to the pass.
    XCONSTANTS_PASSED,
    nullptr,
    0,
};

CXLomo3Render::CXLomo3Render() : CXProgramTableRender(&s_sLomo3Desc), m_lStyleMode(0) {
    m_fShape[0] = 0.18f;
    m_fShape[1] = 0.18f;
    m_fShape[2] = 0.5f;
    m_fShape[3] = 0.5f;
}

CXLomo3Render::~CXLomo3Render() {}

XRESULT CXLomo3Render::SetProp(_tag_XEffect_Prop_Param size) {
    // Integer division truncating toward zero, as C does.
    const long w = size.lWidth, h = size.lHeight;
    const long radius = (w + h) / 5;
    return SetProp(size, (int)m_lStyleMode, (int)(w / 2), (int)(h / 2), (int)radius, (int)radius);
}

XRESULT CXLomo3Render::SetProp(_tag_XEffect_Prop_Param size, int mode, int cx, int cy, int rx, int ry) {
    m_sProp = size;
    m_lStyleMode = mode;
    const float W = (float)size.lWidth, H = (float)size.lHeight;
    // Quotients in single precision; a zero width, height or radius keeps the neutral value.
    m_fShape[0] = XProgramTable_Ratio((float)ry, W + H, 0.18f);
    m_fShape[1] = XProgramTable_Ratio((float)rx, W + H, 0.18f);
    m_fShape[2] = XProgramTable_Ratio((float)cx, W, 0.5f);
    m_fShape[3] = XProgramTable_Ratio((float)cy, H, 0.5f);
    // The squares in double, stored as single; a zero radius leaves the corner alone.
    const double qx = XProgramTable_Ratio(W, (float)rx, 0.0f);
    const double qy = XProgramTable_Ratio(H, (float)ry, 0.0f);
    _tag_XEffect_DefaultConstant* k = &m_sConstants;
    k->fEffectParam[0] = mode == 1 ? 0.0f : 1.0f;
    k->fEffectParam[1] = 0.0f;
    k->fEffectParam[2] = 0.0f;
    k->fEffectParam[3] = 0.0f;
    k->fAssistEffParam2[0] = m_fShape[2];
    k->fAssistEffParam2[1] = m_fShape[3];
    k->fAssistEffParam2[2] = (float)(qx * qx);
    k->fAssistEffParam2[3] = (float)(qy * qy);
    k->fImgSize[0] = W;
    k->fImgSize[1] = H;
    XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::SetProp()");
    return XERR_NONE;
}

XRESULT CXLomo3Render::GetProp(_tag_XEffect_DefaultConstant* out) {
    if (out == nullptr) return XERR_INVALID_PARAM;
    memcpy(out, &m_sConstants, sizeof(*out));
    XOS_Trace(LOMO3_TAG, "==>CXLomo3Render::GetProp()");
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Lomo3);
