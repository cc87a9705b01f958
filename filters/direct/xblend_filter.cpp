// Blend: the renderer's descriptor, its image loading and the filter shell.
#include "filters/direct/xblend.h"

#include "filters/direct/xdirectlayers.h"
#include "filters/filter_list.h"

// Fixed test paths, used as they stand, in texture order: the background (unit 0), the first
// layer (unit 1) and a second layer that is loaded and never bound.
#define XBLEND_IMAGE_COUNT 3
static const char* const s_szBlendImagePaths[XBLEND_IMAGE_COUNT] = {"F:/Ombrix/blend/bg.png", "F:/Ombrix/blend/layer1.png",
                                                             "F:/Ombrix/blend/layer2.png"};
static const char* const s_szBlendNouns[XBLEND_IMAGE_COUNT] = {"bg", "layer1", "layer2"};

// CreateLayerTexture: the three images into tables 0, 1 and 2, on every creation of the GL
// resources; the first failure stops it (the template then releases what was made and the
// creation fails).
static XRESULT BlendCreateLayerTexture(CXTempFboRender* pRender) {
    for (long i = 0; i < XBLEND_IMAGE_COUNT; i++) {
        XRESULT res = XDirectLayer_LoadFile(pRender, pRender->GetTable(i), s_szBlendImagePaths[i], s_szBlendNouns[i]);
        if (res != XERR_NONE) return res;
    }
    return XERR_NONE;
}

static constexpr _tag_XTempFboDesc s_sBlendDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXBlendRender", &g_szBlendFilter_VSCode, &g_szBlendFilter_FSCode);
    XTempFboDesc_AddTable(&d, "txrBgLayer", 0, 0, 0, nullptr);  // in place of the background picture
    XTempFboDesc_AddTable(&d, "txrLayer1", 1, 0, 0, nullptr);
    XTempFboDesc_AddTable(&d, nullptr, 2, 0, 0, nullptr);        // layer 2: made, never bound
    d.pfnCreateTables = BlendCreateLayerTexture;
    d.bEndCopies = 0;  // flush only
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXBlendRender, s_sBlendDesc)
VYR_DEFINE_FILTER_SHELL(Blend);
