// The HSVAdjust text of Riseinstagram and RiseinstagramModified (the same text in both): on the
// 0..255 scale, value lift 0.15 always, lightness by hue, saturation -0.3 by hue, hue -13 by hue;
// each step reads the hue of the latest hsv.
#pragma once

#include "filters/common/xshadertexts.h"

// Expands to GLSL text that turns a 0..1 colour into an adjusted 0..1 colour, with the helper text
// first because GLSL needs functions declared before use. The lift maps 0 to 38.25 and 100 to
// 123.25 and keeps 255; scaling and shifting all channels alike preserves hue, so the hsv taken
// before it still selects the right ranges. Lightness and saturation can move the hue, hence the
// fresh hsv after each. Where the range terms are 0, ds is -0.3 and dh is -13, so hue 5 wraps to
// 352. floor keeps dh in whole degrees: a yellow term of 12.6 gives -1.
#define VYR_GLSL_RISE_HSVADJUST                                                                     \
    VYR_GLSL_HSV_FAMILY                                                                             \
    "vec3 HSVAdjust(vec3 colour)\n"                                                                 \
    "{\n"                                                                                           \
    "    vec3 c = colour * 255.0;\n"                                                                \
    "    vec3 hsv = HSVAdjust_GetHSV(c);\n"                                                         \
    "    c = clamp(c * 0.85 + 0.15 * 255.0, 0.0, 255.0);\n"                                         \
    "    float dl = -(HSVAdjust_GetDelta(hsv.x, 0.02, " VYR_GLSL_HSV_RANGE_RED ")\n"                \
    "               + HSVAdjust_GetDelta(hsv.x, 0.1, " VYR_GLSL_HSV_RANGE_YELLOW ")\n"              \
    "               + HSVAdjust_GetDelta(hsv.x, -0.04, " VYR_GLSL_HSV_RANGE_CYAN "));\n"            \
    "    if (dl != 0.0) {\n"                                                                        \
    "        c = HSVAdjust_Lightness(c, dl);\n"                                                     \
    "        hsv = HSVAdjust_GetHSV(c);\n"                                                          \
    "    }\n"                                                                                       \
    "    float ds = -0.3 + HSVAdjust_GetDelta(hsv.x, 0.2, " VYR_GLSL_HSV_RANGE_RED ")\n"            \
    "             + HSVAdjust_GetDelta(hsv.x, 0.28, " VYR_GLSL_HSV_RANGE_YELLOW ")\n"               \
    "             + HSVAdjust_GetDelta(hsv.x, 0.4, " VYR_GLSL_HSV_RANGE_CYAN ")\n"                  \
    "             + HSVAdjust_GetDelta(hsv.x, 0.2, " VYR_GLSL_HSV_RANGE_BLUE ");\n"                 \
    "    if (ds != 0.0) {\n"                                                                        \
    "        c = HSVAdjust_Saturation(c, ds);\n"                                                    \
    "        hsv = HSVAdjust_GetHSV(c);\n"                                                          \
    "    }\n"                                                                                       \
    "    float dh = -13.0 + floor(HSVAdjust_GetDelta(hsv.x, 15.0, " VYR_GLSL_HSV_RANGE_RED "))\n"   \
    "             + floor(HSVAdjust_GetDelta(hsv.x, 13.0, " VYR_GLSL_HSV_RANGE_YELLOW "))\n"        \
    "             + floor(HSVAdjust_GetDelta(hsv.x, 21.0, " VYR_GLSL_HSV_RANGE_CYAN "))\n"          \
    "             + floor(HSVAdjust_GetDelta(hsv.x, 10.0, " VYR_GLSL_HSV_RANGE_BLUE "));\n"         \
    "    if (dh != 0.0) {\n"                                                                        \
    "        hsv.x = mod(hsv.x + dh + 360.0, 360.0);\n"                                             \
    "        c = HSVAdjust_HSVToRGB(c, hsv);\n"                                                     \
    "    }\n"                                                                                       \
    "    return clamp(c / 255.0, 0.0, 1.0);\n"                                                      \
    "}\n"
