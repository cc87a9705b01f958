// LomoMagicSoft: the renderer's descriptor, its table texture and the filter shell.
#include "filters/colour/xlomomagicsoft.h"
#include "filters/filter_list.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

#define LOMOMAGICSOFT_TAG "OMBRIX_ENG"

// The table texture: reports a failing texture with its own line and keeps the texture object
// as it is (the caller's release takes it); traces nothing on success.
static XRESULT LomoMagicSoft_BuildTable(CXProgramTableRender*, CXGLTexture* pTable) {
    const long bytes = XLOMOMAGICSOFT_TABLE_ROWS * XTABLE_ROW_SIZE;
    uint8_t* mem = (uint8_t*)XMemAlloc(bytes);
    if (mem == nullptr) {
        pTable->Deinit(1);
        return XERR_NO_MEMORY;
    }
    XMemSet(mem, 0, bytes);
    XLomoMagicSoft_BuildTableRows(mem, nullptr);
    __tag_XBITMAP bmp;
    XMemSet(&bmp, 0, sizeof(bmp));
    bmp.format = XBMP_FMT_GRAY8;
    bmp.width = XTABLE_ROW_SIZE;
    bmp.height = XLOMOMAGICSOFT_TABLE_ROWS;
    bmp.pitch[0] = XTABLE_ROW_SIZE;
    bmp.plane[0] = mem;
    XRESULT res = pTable->Init(&bmp, XGLTEXTURE_FILTER_NEAREST);
    XMemFree(mem);  // the texture keeps the data
    if (res != XERR_NONE)
        XOS_Trace(LOMOMAGICSOFT_TAG,
                  "==>CXLomoMagicSoftRender::CreateTableTexture(): [ERROR] fail to create table texture, res=0x%x",
                  (unsigned)res);
    return res;
}

static const _tag_XProgramTableDesc s_sLomoMagicSoftDesc = {
    "CXLomoMagicSoftRender",
    &g_szLomoMagicSoftFilter_VSCode,
    &g_szLomoMagicSoftFilter_BaseFSCode,
    &g_szLomoMagicSoftFilter_FSCode,
    1,
    {{XTABLE_KIND_BUILD, XLOMOMAGICSOFT_TABLE_ROWS, 0, nullptr, LomoMagicSoft_BuildTable, nullptr, 0, nullptr, 0}},
    XCONSTANTS_NONE,
    nullptr,
    0,
};

VYR_DEFINE_PROGRAM_TABLE_RENDER(CXLomoMagicSoftRender, s_sLomoMagicSoftDesc)
VYR_DEFINE_FILTER_SHELL(LomoMagicSoft);
