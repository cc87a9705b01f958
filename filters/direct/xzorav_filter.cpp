// Zorav: the renderer's descriptor, its image loading and the filter shell.
#include "filters/direct/xzorav.h"

#include "filters/direct/xdirectlayers.h"
#include "filters/filter_list.h"

// The resource images, in texture order (units 1, 2, 3).
#define XZORAV_IMAGE_COUNT 3
static const char* const s_szZoravImageFiles[XZORAV_IMAGE_COUNT] = {"blackboard1024.png", "overlayMap.png",
                                                                    "zoravMap.png"};

// The images into tables 0, 1, 2; the first failure stops the loop (the effect ignores it and
// draws with the missing textures unbound).
static XRESULT ZoravLoadImages(CXTempFboRender* pRender, const char* szResPath) {
    return XDirectLayer_LoadResFiles(pRender, szResPath, s_szZoravImageFiles, XZORAV_IMAGE_COUNT, 0);
}

static constexpr _tag_XTempFboDesc s_sZoravDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXZoravRender", &g_szZoravFilter_VSCode, &g_szZoravFilter_FSCode);
    XTempFboDesc_AddTable(&d, "inputImageTexture2", 1, 0, 0, nullptr);
    XTempFboDesc_AddTable(&d, "inputImageTexture3", 2, 0, 0, nullptr);
    XTempFboDesc_AddTable(&d, "inputImageTexture4", 3, 0, 0, nullptr);
    d.lTableStep = XTEMPFBO_TABLES_AT_INIT;
    // Read again from the kept directory once the GL objects were released (a lost context).
    d.bReloadInitTables = 1;
    d.pfnLoadTablesAtInit = ZoravLoadImages;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXZoravRender, s_sZoravDesc)
VYR_DEFINE_FILTER_SHELL(Zorav);
