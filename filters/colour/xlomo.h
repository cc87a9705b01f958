// Lomo: a blue-yellow shift, halved saturation and a strong linear contrast through a three-row
// table.
#pragma once

#include "filters/common/xfiltershell.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/colour/xlomo_recipe.h"

// Declares Lomo's renderer and filter shell, and carries the colour step as a macro of GLSL source
// text. Lomo3 pastes the same macro into its own fragment text and calls the function when
// u_effectParam.x is 0, so an edit to the macro changes that filter as well. The macro defines two
// whole functions: it belongs at the top level of a shader, ahead of the code that calls
// LomoShiftHalfSaturation, and only once per shader.
extern const char* g_szLomoFilter_VSCode;
extern const char* g_szLomoFilter_BaseFSCode;
// In the macro below, the shift clamps before anything is measured: red under 0.3125 becomes 0 and
// blue above 0.6875 becomes 1, so even greys pick up a tint. Black turns into (0, 0.039, 0.3125).
// The return for mx == mn has to stay ahead of the divisions, since delta would be 0 there and
// both positions would be 0, giving a middle position of 3. Past it, gamma is above 0 and below 2,
// so neither saturation quotient divides by zero.
extern const char* g_szLomoFilter_FSCode;

// Lomo's colour step, shared with Lomo3's mode 1: vec3 LomoShiftHalfSaturation(vec3 colour).
// A shift (red down, green and blue up), then the saturation halved in HSL terms. Channel
// positions are numbered b = 0, g = 1, r = 2; a tie takes the first of b, g, r for both the
// largest and the smallest channel.
#define VYR_GLSL_LOMO_SHIFT_HALF_SATURATION                                                     \
    "float LomoPick(float pos, float pMid, float pMin, float pMax, float md, float m, float M)\n" \
    "{\n"                                                                                       \
    "    if (pos == pMid) return md;\n"                                                         \
    "    if (pos == pMin) return m;\n"                                                          \
    "    if (pos == pMax) return M;\n"                                                          \
    "    return 0.0;\n"                                                                         \
    "}\n"                                                                                       \
    "vec3 LomoShiftHalfSaturation(vec3 colour)\n"                                               \
    "{\n"                                                                                       \
    "    vec3 c = vec3(clamp(colour.r - 0.3125, 0.0, 1.0), clamp(colour.g + 0.039, 0.0, 1.0),\n" \
    "                  clamp(colour.b + 0.3125, 0.0, 1.0));\n"                                  \
    "    float mx = c.b;\n"                                                                     \
    "    float pMax = 0.0;\n"                                                                   \
    "    if (c.g > mx) { mx = c.g; pMax = 1.0; }\n"                                             \
    "    if (c.r > mx) { mx = c.r; pMax = 2.0; }\n"                                             \
    "    float mn = c.b;\n"                                                                     \
    "    float pMin = 0.0;\n"                                                                   \
    "    if (c.g < mn) { mn = c.g; pMin = 1.0; }\n"                                             \
    "    if (c.r < mn) { mn = c.r; pMin = 2.0; }\n"                                             \
    "    float gamma = mx + mn;\n"                                                              \
    "    float mid = c.r + c.g + c.b - gamma;\n"                                                \
    "    float I = gamma / 2.0;\n"                                                              \
    "    if (mx == mn) return vec3(I);\n"                                                       \
    "    float delta = mx - mn;\n"                                                              \
    "    float S;\n"                                                                            \
    "    float M;\n"                                                                            \
    "    float m;\n"                                                                            \
    "    float md;\n"                                                                           \
    "    if (I < 0.5) {\n"                                                                      \
    "        S = clamp(delta / gamma, 0.0, 1.0);\n"                                             \
    "        float s = S / 2.0;\n"                                                              \
    "        M = clamp(I * (1.0 + s), 0.0, 1.0);\n"                                             \
    "        m = clamp(I * (1.0 - s), 0.0, 1.0);\n"                                             \
    "        md = clamp(m + 2.0 * s * I * (mid - mn) / delta, 0.0, 1.0);\n"                     \
    "    } else {\n"                                                                            \
    "        S = clamp(delta / (2.0 - gamma), 0.0, 1.0);\n"                                     \
    "        float s = S / 2.0;\n"                                                              \
    "        M = clamp(I + s * (1.0 - I), 0.0, 1.0);\n"                                         \
    "        m = clamp(I - s * (1.0 - I), 0.0, 1.0);\n"                                         \
    "        md = clamp(m + 2.0 * (1.0 - I) * s * (mid - mn) / delta, 0.0, 1.0);\n"             \
    "    }\n"                                                                                   \
    "    float pMid = 3.0 - pMax - pMin;\n"                                                     \
    "    return vec3(LomoPick(2.0, pMid, pMin, pMax, md, m, M), LomoPick(1.0, pMid, pMin, pMax, md, m, M),\n" \
    "                LomoPick(0.0, pMid, pMin, pMax, md, m, M));\n"                             \
    "}\n"

// A trace of the macro above: (0.5125, 0.261, 0.0875) shifts to (0.2, 0.3, 0.4). Then I = 0.3,
// delta = 0.2 and S = 0.2 / 0.6 = 0.333, halved to s = 0.167. That gives M = 0.35, m = 0.25 and md
// = 0.3. The largest is at position 0 and the smallest at 2, so the middle is at 3 - 0 - 2 = 1,
// and LomoPick returns (0.25, 0.3, 0.35): the same lightness with half the spread.
VYR_DECLARE_PROGRAM_TABLE_RENDER(CXLomoRender);
// The shell names CXLomoRender as its renderer, so that class is declared first.
VYR_DECLARE_FILTER_SHELL(Lomo, CXLomoRender);
