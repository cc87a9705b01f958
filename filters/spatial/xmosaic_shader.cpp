// Mosaic's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/spatial/xmosaic.h"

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
