// The Saturation filter's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/direct/xsaturation.h"

const char* g_szSaturationFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szSaturationFilter_BaseFSCode = "";
// p = fSaturationParam: above 0 the saturation is raised (towards full for p near 1), else each
// channel moves away from the lightness by p. Colours with two channels (nearly) equal are kept.
const char* g_szSaturationFilter_FSCode =
    VYR_FS_DIRECT_DECLS_IMAGE
    "uniform float fSaturationParam;\n"
    "vec4 Saturation(vec4 colour, float p)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    if (!(abs(c.r - c.g) > 0.00001 && abs(c.r - c.b) > 0.00001 && abs(c.g - c.b) > 0.00001))\n"
    "        return colour;\n"
    "    float lo = min(min(c.r, c.g), c.b);\n"
    "    float hi = max(max(c.r, c.g), c.b);\n"
    "    float d = hi - lo;\n"
    "    float s2 = hi + lo;\n"
    "    float L = s2 / 2.0;\n"
    "    if (L > 0.5)\n"
    "        s2 = 2.0 - s2;\n"
    "    float S = d / s2;\n"
    "    float k;\n"
    "    if (p > 0.0) {\n"
    "        float t = p + S;\n"
    "        if (t > 1.0)\n"
    "            t = S;\n"
    "        else\n"
    "            t = 1.0 - p;\n"
    "        k = 1.0 / t - 1.0;\n"
    "    } else {\n"
    "        k = p;\n"
    "    }\n"
    "    return vec4(clamp(c + (c - L) * k, 0.0, 1.0), colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN_ARG(Saturation, fSaturationParam);
