// Blend: a development test filter. It ignores the camera picture and draws one still image
// minus another, both read from fixed test paths when its GL resources are made; where they are
// missing (on every phone) its GL resources are never made and it draws nothing. Its end step
// only flushes: the picture reaches the output only through the video-record copy.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xdirectlayers.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Blend's shader texts.
const char* g_szBlendFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szBlendFilter_BaseFSCode = "";
// The background minus the first layer, alpha included (the framebuffer clamps below 0).
const char* g_szBlendFilter_FSCode =
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform highp sampler2D txrBgLayer;\n"
    "uniform highp sampler2D txrLayer1;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = texture2D(txrBgLayer, vFragTexcoord0) - texture2D(txrLayer1, vFragTexcoord0);\n"
    "}\n";

// Blend: the renderer's descriptor, its image loading and the filter shell.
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
