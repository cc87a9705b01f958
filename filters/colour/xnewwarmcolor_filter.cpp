// NewWarmColor: the renderer's descriptor, the table step and draw trace the three NewWarmColor
// renderers share, and the filter shell.
#include "filters/colour/xnewwarmcolor.h"

#include "filters/filter_list.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Builds lookup tables in memory and uploads them as grey textures for the NewWarmColor renderers.
// The descriptor names NewWarmColor_Table as its build step, which calls XNewWarmColor_MakeTable
// with the recipe, the row count and the work size. Both buffers live only for that call.
#define NWC_TAG "OMBRIX_ENG"

// The name comes from the descriptor, so one override serves every derived renderer; a null layer
// is traced as 0 vertices.
void CXNewWarmColorBaseRender::TraceRenderFinished(const _tag_XIRender_LayerInfo* layer, long lCostMs) {
    XOS_Trace(NWC_TAG, "==>%s::RenderLayer(): finished, lVtxCount=%ld, costTime=%ldms", m_pDesc->szRenderName,
              layer != nullptr ? layer->lVertexCount : 0L, lCostMs);
}

XRESULT XNewWarmColor_MakeTable(CXProgramTableRender* pRender, CXGLTexture* pTable, PFN_XBuildTableRows pfnRows,
                                long lRows, long lWorkBytes) {
    if (pRender == nullptr || pTable == nullptr || pfnRows == nullptr || lRows < 1) return XERR_INVALID_PARAM;
    const char* name = pRender->GetDesc()->szRenderName;
    uint8_t* work = nullptr;
    if (lWorkBytes > 0) {
        work = (uint8_t*)XMemAlloc(lWorkBytes);
        if (work == nullptr) return -1;  // no scratch memory: nothing touched
        XMemSet(work, 0, lWorkBytes);
    }
    uint8_t* mem = (uint8_t*)XMemAlloc(lRows * XTABLE_ROW_SIZE);
    if (mem == nullptr) {
        XOS_Trace(NWC_TAG, "==>%s::CreateTableTexture(): [ERROR] no memory for table", name);
        XMemFree(work);
        pTable->Deinit(1);
        return XERR_NO_MEMORY;
    }
    // Zeroing matters for rows a recipe leaves unwritten, such as the fifth of
    // NewWarmColorModified2.
    XMemSet(mem, 0, lRows * XTABLE_ROW_SIZE);
    // work is null when lWorkBytes is 0, so a recipe that needs scratch rows must be passed with a
    // size.
    XRESULT res = pfnRows(mem, work);
    XMemFree(work);
    if (res == XERR_NONE) {
        __tag_XBITMAP bmp;
        XMemSet(&bmp, 0, sizeof(bmp));
        bmp.format = XBMP_FMT_GRAY8;
        bmp.width = XTABLE_ROW_SIZE;
        bmp.height = (int32_t)lRows;
        // The pitch equals the width because the recipes pack their rows without gaps.
        bmp.pitch[0] = XTABLE_ROW_SIZE;
        bmp.plane[0] = mem;
        res = (XRESULT)pTable->Init(&bmp, XGLTEXTURE_FILTER_NEAREST);
    }
    XMemFree(mem);  // the texture keeps the data
    // One trace covers both a failing recipe, which skips the upload, and a failing upload.
    if (res != XERR_NONE)
        XOS_Trace(NWC_TAG, "==>%s::CreateTableTexture(): [ERROR] fail to create table texture, res=0x%x", name,
                  (unsigned)res);
    return res;
}

static XRESULT NewWarmColor_Table(CXProgramTableRender* pRender, CXGLTexture* pTable) {
    return XNewWarmColor_MakeTable(pRender, pTable, XNewWarmColor_BuildTableRows, XNEWWARMCOLOR_TABLE_ROWS, 0);
}

// A build entry names a function that makes the texture itself, so its row-builder field is null
// and its work size 0.
static const _tag_XProgramTableDesc s_sNewWarmColorDesc = {
    "CXNewWarmColorRender",
    &g_szNewWarmColorFilter_VSCode,
    &g_szNewWarmColorFilter_BaseFSCode,
    &g_szNewWarmColorFilter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XNEWWARMCOLOR_TABLE_ROWS, 0, nullptr, NewWarmColor_Table, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    1,  // the creation trace carries no cost time
};

CXNewWarmColorRender::CXNewWarmColorRender() : CXNewWarmColorBaseRender(&s_sNewWarmColorDesc) {}
CXNewWarmColorRender::~CXNewWarmColorRender() {}

VYR_DEFINE_FILTER_SHELL(NewWarmColor);
