// Lomo2: the renderer's descriptor, its table and mask loading, and the filter shell.
#include "filters/direct/xlomo2.h"

#include "filters/direct/xdirectlayers.h"
#include "filters/filter_list.h"

// The mask image: two masks with alpha stacked vertically.
#define XLOMO2_MASK_FILE "lomo2_480x960.data"

// The table becomes texture 0 and the mask texture 1; a table that cannot be made stops
// before the mask. The effect ignores the result and draws with what was made.
static XRESULT Lomo2LoadTables(CXTempFboRender* pRender, const char* szResPath) {
    CXGLTexture* table = pRender->GetTable(0);
    table->Deinit(1);  // a texture made by an earlier attempt goes first
    XRESULT res = pRender->MakeRowsTable(&pRender->GetDesc()->sTable[0], table);
    if (res != XERR_NONE) return res;
    return XDirectLayer_LoadResFile(pRender, pRender->GetTable(1), szResPath, XLOMO2_MASK_FILE, "bg");
}

static constexpr _tag_XTempFboDesc s_sLomo2Desc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXLomo2Render", &g_szLomo2Filter_VSCode, &g_szLomo2Filter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XLOMO2_TABLE_ROWS, 0, XLomo2_BuildTableRows);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable1", 2, 0, 0, nullptr);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    d.lTableStep = XTEMPFBO_TABLES_AT_INIT;
    // Made again (the mask read from the kept directory) once the GL objects were released.
    d.bReloadInitTables = 1;
    d.pfnLoadTablesAtInit = Lomo2LoadTables;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXLomo2Render, s_sLomo2Desc)
VYR_DEFINE_FILTER_SHELL(Lomo2);
