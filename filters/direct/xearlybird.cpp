// EarlyBird: tone curves, an overlay of the grey value, a colour matrix, a vignette, a blow-out
// lookup weighted by the distance from the centre and a last map, all from resource images;
// alpha 1. A direct-drawing filter whose images are read once when the effect is initialised
// (and again after its GL objects were released, from the directory kept then).
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xdirectlayers.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "platform/xplatform.h"

// EarlyBird's shader texts (t0 to t4 are inputImageTexture2 to inputImageTexture6).
const char* g_szEarlyBirdFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szEarlyBirdFilter_BaseFSCode = "";
const char* g_szEarlyBirdFilter_FSCode =
    "precision highp float;\n"
    "varying vec2 vFragTexcoord0;\n"
    "uniform sampler2D vFragTxrImage;\n"
    "uniform highp sampler2D inputImageTexture2;\n"
    "uniform highp sampler2D inputImageTexture3;\n"
    "uniform highp sampler2D inputImageTexture4;\n"
    "uniform highp sampler2D inputImageTexture5;\n"
    "uniform highp sampler2D inputImageTexture6;\n"
    "void main()\n"
    "{\n"
    "    vec3 c = texture2D(vFragTxrImage, vFragTexcoord0).rgb;\n"
    // Tone curves.
    "    c = vec3(texture2D(inputImageTexture2, vec2(c.r, 0.5)).r,\n"
    "             texture2D(inputImageTexture2, vec2(c.g, 0.5)).g,\n"
    "             texture2D(inputImageTexture2, vec2(c.b, 0.5)).b);\n"
    // The overlay of the grey value, half and half, then the colour matrix.
    "    float g = dot(vec3(0.3, 0.59, 0.11), c);\n"
    "    vec3 o = texture2D(inputImageTexture3, vec2(g, 0.5)).rgb;\n"
    "    vec3 x = mix(c, o, 0.5);\n"
    "    c = vec3(1.2103 * x.r - 0.1761 * x.g - 0.0342 * x.b,\n"
    "             -0.0897 * x.r + 1.1239 * x.g - 0.0342 * x.b,\n"
    "             -0.091 * x.r - 0.1774 * x.g + 1.2658 * x.b);\n"
    // The vignette by the squared distance from the centre.
    "    vec2 q = 2.0 * vFragTexcoord0 - 1.0;\n"
    "    float d = dot(q, q);\n"
    "    float b1 = c.b;\n"
    "    c = vec3(texture2D(inputImageTexture4, vec2(d, c.r)).r,\n"
    "             texture2D(inputImageTexture4, vec2(d, c.g)).g,\n"
    "             texture2D(inputImageTexture4, vec2(d, c.b)).b);\n"
    // The blow-out lookup, weighted towards the centre; then the map. Both take the blue value
    // that entered the vignette step as their second coordinate.
    "    float w = smoothstep(0.0, 1.25, pow(d, 1.35) / 1.65);\n"
    "    vec3 s = vec3(texture2D(inputImageTexture5, vec2(c.r, b1)).r,\n"
    "                  texture2D(inputImageTexture5, vec2(c.g, b1)).g,\n"
    "                  texture2D(inputImageTexture5, vec2(c.b, b1)).b);\n"
    "    c = mix(s, c, w);\n"
    "    c = vec3(texture2D(inputImageTexture6, vec2(c.r, b1)).r,\n"
    "             texture2D(inputImageTexture6, vec2(c.g, b1)).g,\n"
    "             texture2D(inputImageTexture6, vec2(c.b, b1)).b);\n"
    "    gl_FragColor = vec4(c, 1.0);\n"
    "}\n";

// EarlyBird: the renderer's descriptor, its image loading and the filter shell.
// The resource images, in texture order (units 1 to 5).
#define XEARLYBIRD_IMAGE_COUNT 5
static const char* const s_szEarlyBirdImageFiles[XEARLYBIRD_IMAGE_COUNT] = {
    "earlyBirdCurves.png", "earlybirdOverlayMap.png", "vignetteMap.png", "earlybirdBlowout.png", "earlybirdMap.png"};

// The images into tables 0 to 4; the first failure stops the loop and is the answer (without
// every image the renderer gets no GL resources and draws nothing).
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
