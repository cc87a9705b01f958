// N1Vs's shader texts.
#include "filters/colour/xn1vs.h"
#include "filters/common/xshadertexts.h"

// Supplies N1Vs's GLSL: rows 0 to 2 tone the channels, HSVAdjust shifts lightness and saturation
// by hue, and rows 3 to 5 tone the result. The output alpha is 1 whatever the input's.
const char* g_szN1VsFilter_VSCode = VYR_VS_COMMON;
const char* g_szN1VsFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// HSVAdjust works on 0 to 255 and scales back by 1/255 at the end. The HSV is taken again after
// the lightness step because the saturation ranges must see the changed colour. With satDelta at
// -0.1, the full range amounts make 0.14 for reds and -0.35 for cyans; a satDelta of 0 would skip
// those range amounts too.
const char* g_szN1VsFilter_FSCode =
    VYR_GLSL_HSV_FAMILY
    // Lightness of the reds always lifted, then saturation: the saturation delta plus more for
    // the reds and less for the cyans. No hue step, no value lift.
    "vec3 HSVAdjust(vec3 colour, float hueDelta, float satDelta, float valueDelta)\n"
    "{\n"
    "    vec3 c = colour * 255.0;\n"
    "    vec3 hsv = HSVAdjust_GetHSV(c);\n"
    "    float dl = 0.0 - HSVAdjust_GetDelta(hsv.x, -0.25, " VYR_GLSL_HSV_RANGE_RED ");\n"
    "    if (dl != 0.0) {\n"
    "        c = HSVAdjust_Lightness(c, dl);\n"
    "        hsv = HSVAdjust_GetHSV(c);\n"
    "    }\n"
    "    if (satDelta != 0.0) {\n"
    "        float ds = satDelta + HSVAdjust_GetDelta(hsv.x, 0.24, " VYR_GLSL_HSV_RANGE_RED ")\n"
    "                 + HSVAdjust_GetDelta(hsv.x, -0.25, " VYR_GLSL_HSV_RANGE_CYAN ");\n"
    "        if (ds != 0.0)\n"
    "            c = HSVAdjust_Saturation(c, ds);\n"
    "    }\n"
    "    return clamp(c * 0.0039215686, 0.0, 1.0);\n"
    "}\n"
    "float N1VsRow(float v, float row)\n"
    "{\n"
    "    return clamp(texture2D(sampler2DEffectTable, vec2(v, row / 5.0)).r, 0.0, 1.0);\n"
    "}\n"
    "vec4 func(vec4 colour, vec2 coordinate)\n"
    "{\n"
    "    vec3 c = vec3(N1VsRow(colour.r, 0.0), N1VsRow(colour.g, 1.0), N1VsRow(colour.b, 2.0));\n"
    "    c = HSVAdjust(c, 0.0, -0.1, 0.0);\n"
    "    c = vec3(N1VsRow(c.r, 3.0), N1VsRow(c.g, 4.0), N1VsRow(c.b, 5.0));\n"
    "    return vec4(c, 1.0);\n"
    "}\n"
    VYR_FS_MAIN(func);
