// EarlyBird: the renderer's descriptor, its image loading and the filter shell.
#include "filters/direct/xearlybird.h"

#include "filters/direct/xdirectlayers.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// The resource images, in texture order (units 1 to 5).
#define XEARLYBIRD_IMAGE_COUNT 5
static const char* const s_szEarlyBirdImageFiles[XEARLYBIRD_IMAGE_COUNT] = {
    "earlyBirdCurves.png", "earlybirdOverlayMap.png", "vignetteMap.png", "earlybirdBlowout.png", "earlybirdMap.png"};

// The images into tables 0 to 4; the first failure stops the loop (the effect ignores it and
// draws with the missing textures unbound).
static XRESULT EarlyBirdLoadImages(CXTempFboRender* pRender, const char* szResPath) {
    const unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = XDirectLayer_LoadResFiles(pRender, szResPath, s_szEarlyBirdImageFiles, XEARLYBIRD_IMAGE_COUNT, 0);
    if (res == XERR_NONE)
        XOS_Trace("OMBRIX_ENG", "==>CXEarlyBirdRender::CreateTableTexture: finished, total_costTime=%ldms",
                  (long)(XOS_GetCurrTimeStamp() - t0));
    return res;
}

static constexpr _tag_XTempFboDesc s_sEarlyBirdDesc = [] {
    _tag_XTempFboDesc d =
        XTempFboDesc_Make("CXEarlyBirdRender", &g_szEarlyBirdFilter_VSCode, &g_szEarlyBirdFilter_FSCode);
    XTempFboDesc_AddTable(&d, "inputImageTexture2", 1, 0, 0, nullptr);
    XTempFboDesc_AddTable(&d, "inputImageTexture3", 2, 0, 0, nullptr);
    XTempFboDesc_AddTable(&d, "inputImageTexture4", 3, 0, 0, nullptr);
    XTempFboDesc_AddTable(&d, "inputImageTexture5", 4, 0, 0, nullptr);
    XTempFboDesc_AddTable(&d, "inputImageTexture6", 5, 0, 0, nullptr);
    d.lTableStep = XTEMPFBO_TABLES_AT_INIT;
    // Read again from the kept directory once the GL objects were released (a lost context).
    d.bReloadInitTables = 1;
    d.pfnLoadTablesAtInit = EarlyBirdLoadImages;
    d.lDrawTrace = XTEMPFBO_TRACE_RENDERFILTER_COUNT;
    d.szBeginTrace = "==>CXEarlyBirdRender::BeginRender(): finished, total_costTime=%ldms";
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXEarlyBirdRender, s_sEarlyBirdDesc)
VYR_DEFINE_FILTER_SHELL(EarlyBird);
