// Zorav: the picture graded through three resource images: a blow-out image stretched over the
// frame, a 2-D lookup indexed by the blow-out value and the picture's value, and three map rows;
// alpha 1. A direct-drawing filter whose images are read once when the effect is initialised
// (and again after its GL objects were released, from the directory kept then).
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xdirectlayers.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Zorav's shader texts.
const char* g_szZoravFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szZoravFilter_BaseFSCode = "";
const char* g_szZoravFilter_FSCode =
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform highp sampler2D inputImageTexture2;\n"
    "uniform highp sampler2D inputImageTexture3;\n"
    "uniform highp sampler2D inputImageTexture4;\n"
    "void main()\n"
    "{\n"
    "    vec4 c = texture2D(vFragTxrImage, vFragTexcoord0);\n"
    "    vec4 bb = texture2D(inputImageTexture2, vFragTexcoord0);\n"
    // x: the blow-out channel, y: the picture's channel; the matching channel read.
    "    c.r = texture2D(inputImageTexture3, vec2(bb.r, c.r)).r;\n"
    "    c.g = texture2D(inputImageTexture3, vec2(bb.g, c.g)).g;\n"
    "    c.b = texture2D(inputImageTexture3, vec2(bb.b, c.b)).b;\n"
    "    gl_FragColor = vec4(texture2D(inputImageTexture4, vec2(c.r, 0.16666)).r,\n"
    "                        texture2D(inputImageTexture4, vec2(c.g, 0.5)).g,\n"
    "                        texture2D(inputImageTexture4, vec2(c.b, 0.83333)).b, 1.0);\n"
    "}\n";

// Zorav: the renderer's descriptor, its image loading and the filter shell.
// The resource images, in texture order (units 1, 2, 3).
#define XZORAV_IMAGE_COUNT 3
static const char* const s_szZoravImageFiles[XZORAV_IMAGE_COUNT] = {"blackboard1024.png", "overlayMap.png",
                                                                    "zoravMap.png"};

// The images into tables 0, 1, 2; the first failure stops the loop and is the answer (without
// every image the renderer gets no GL resources and draws nothing).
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
