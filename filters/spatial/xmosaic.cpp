// Mosaic: pixelates into square blocks whose side is a power of two (the output description's
// nEffectParam[0], 8 when 0), one pass from the input texture through a region table of the
// frame's size (a texel whose red is 0 is pixelated; the table is all zeros). The table is
// rebuilt, into the same texture, only when the block size or the frame size changes. The level
// has no effect.
//
// Mosaic's settings record, block size and constant block: pure functions.
#include "filters/spatial/xspatialfilters.h"

#include "filters/common/xprogramtablerender.h"
#include "filters/common/xrgbatable.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// Mosaic's block size and constant block.
long XMosaic_BlockSize(long lAsked) {
    if (lAsked < 2) return 1;
    long b = 2;
    while (b < lAsked && b < 256) b <<= 1;
    return b;
}

long XMosaic_ParamDiffers(const XEFFECT_MOSAIC_PARAM* a, const XEFFECT_MOSAIC_PARAM* b) {
    if (a == nullptr || b == nullptr) return 1;
    return (a->lBlockSize != b->lBlockSize || a->lWidth != b->lWidth || a->lHeight != b->lHeight) ? 1 : 0;
}

void XMosaic_FillConstants(const XEFFECT_MOSAIC_PARAM* p, _tag_XEffect_DefaultConstant* pOut) {
    if (p == nullptr || pOut == nullptr) return;
    const float b = (float)XMosaic_BlockSize(p->lBlockSize);
    const float w = (float)p->lWidth, h = (float)p->lHeight;
    pOut->fEffectParam[0] = w / b;
    pOut->fEffectParam[1] = h / b;
    pOut->fEffectParam[2] = XProgramTable_Ratio(b, w, 0.0f);
    pOut->fEffectParam[3] = XProgramTable_Ratio(b, h, 0.0f);
    pOut->fAssistEffParam2[0] = XProgramTable_Ratio(0.0f, w, 0.0f);
    pOut->fAssistEffParam2[1] = XProgramTable_Ratio(0.0f, h, 0.0f);
    for (int i = 2; i < 4; i++) pOut->fAssistEffParam2[i] = 0.0f;
    for (int i = 0; i < 4; i++) pOut->fAssistEffParam3[i] = 0.0f;
    pOut->fImgSize[0] = w;
    pOut->fImgSize[1] = h;
}

// Mosaic's shader texts.
const char* g_szMosaicFilter_VSCode = VYR_VS_COMMON;
const char* g_szMosaicFilter_BaseFSCode =
    VYR_FS_BASE_PREFIX(highp)
    "#define SUBRECT_NUM_1\n"
    VYR_FS_DECL_TABLE0
    VYR_FS_DECL_TABLE1
    VYR_FS_DECL_EFFECT_PARAM
    "uniform highp vec4 u_assistEffParam2;\n"
    "uniform highp vec4 u_assistEffParam3;\n"
    "uniform highp vec2 u_imgSize;\n";
// A texel whose region channel in the table is 0 takes the colour of the first texel of its
// block: (w / b, h / b) = u_effectParam.xy blocks, (b / w, b / h) = u_effectParam.zw each, the
// region's offset o; sampled at that texel's centre, so the block shows exactly that texel
// whatever the source's filtering.
#define VYR_MOSAIC_REGION(CHANNEL, OFFSET)                                                  \
    "    if (region." #CHANNEL " == 0.0) {\n"                                               \
    "        vec2 o = " #OFFSET ";\n"                                                       \
    "        return o + floor((t - o) * u_effectParam.xy) * u_effectParam.zw + halfTexel;\n" \
    "    }\n"
const char* g_szMosaicFilter_FSCode =
    "vec2 mosaic(vec2 t)\n"
    "{\n"
    "    vec4 region = texture2D(sampler2DEffectTable, t);\n"
    "    vec2 halfTexel = 0.5 / u_imgSize;\n"
    "#ifdef SUBRECT_NUM_1\n"
    VYR_MOSAIC_REGION(r, u_assistEffParam2.xy)
    "#endif\n"
    "#ifdef SUBRECT_NUM_2\n"
    VYR_MOSAIC_REGION(g, u_assistEffParam2.zw)
    "#endif\n"
    "#ifdef SUBRECT_NUM_3\n"
    VYR_MOSAIC_REGION(b, u_assistEffParam3.xy)
    "#endif\n"
    "#ifdef SUBRECT_NUM_4\n"
    VYR_MOSAIC_REGION(a, u_assistEffParam3.zw)
    "#endif\n"
    "    return t;\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec2 t = mosaic(vFragTexcoord0);\n"
    "    vec4 colour;\n"
    "    if (bIsOESFragTxrImage == 1)\n"
    "        colour = texture2D(vFragTxrImageOES, t);\n"
    "    else\n"
    "        colour = texture2D(vFragTxrImage, t);\n"
    "    gl_FragColor = colour;\n"
    "}\n";

// Mosaic: the renderer (the template with a settings-driven region table) and the filter shell.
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

CXMosaicRender::~CXMosaicRender() { ResetGlResource(); }

XRESULT CXMosaicRender::SetProp(XEFFECT_MOSAIC_PARAM p) {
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
    // A failed build is tried again at the next frame, whether or not the settings change.
    XRESULT res = CreateTableTexture(pTable, p);
    if (res == XERR_NONE) m_bNeedUpdateTable = 0;
    return res;
}

XRESULT CXMosaicRender::CreateProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, XEFFECT_MOSAIC_PARAM* p) {
    if (pProgram == nullptr || pTable == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XRESULT res = CXProgramTableRender::CreateProgramAndTable(pProgram, pTable);
    if (res != XERR_NONE || p == nullptr) return res;
    res = CreateTableTexture(pTable, p);
    if (res != XERR_NONE)
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::CreateProgramAndTable(): [ERROR] fail to create table texture!");
    else
        m_bNeedUpdateTable = 0;  // a failed build is tried again at the next frame
    return res;
}

XRESULT CXMosaicRender::DestroyProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, long lFlag) {
    if (pProgram == nullptr || pTable == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXMosaicRender::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    m_bNeedUpdateTable = 1;
    return CXProgramTableRender::DestroyProgramAndTable(pProgram, pTable, lFlag);
}

XRESULT CXMosaicRender::DestroyGlResource() {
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
    if (rec.lBlockSize == 0) rec.lBlockSize = XMOSAIC_DEFAULT_BLOCK;
    _tag_Ombrix_InputTexture src;
    if (GetFrameSource(&src) == XERR_NONE) {
        rec.lWidth = src.lWidth;
        rec.lHeight = src.lHeight;
    }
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
