// Text pieces of the two-direction blur programs of GaussianBlur and GaussianBlur2 (and of the
// composite filter's blur part, which builds GaussianBlur2's programs).
//
// A vertex text hands the fragment text ten neighbour pairs: v_point1..5 along the pass's
// direction and v_point6..10 along a diagonal, k steps away for k = 1..5, built by repeated
// addition of the step (u_effectParam.x across, u_effectParam.y up, in texture units).
// The fragment text's Convolution sums the centre with w0 and both neighbours of v_point<k> and
// v_point<5+k> with w_k, twice over the centre; the weights add up to one.
#pragma once

#include "filters/common/xshadertexts.h"

#define VYR_BLUR_DECL_POINTS                                                        \
    "varying vec4 v_point1;\nvarying vec4 v_point2;\nvarying vec4 v_point3;\n"    \
    "varying vec4 v_point4;\nvarying vec4 v_point5;\nvarying vec4 v_point6;\n"    \
    "varying vec4 v_point7;\nvarying vec4 v_point8;\nvarying vec4 v_point9;\n"    \
    "varying vec4 v_point10;\n"

// Five pairs from t: a = t - k*STEP (or t + k*STEP with OPA = +=), b the other way.
#define VYR_BLUR_PAIR_(N, OPA, OPB, STEP) \
    "    a " OPA " " STEP ";\n    b " OPB " " STEP ";\n    v_point" #N " = vec4(a, b);\n"

#define VYR_BLUR_FIVE_PAIRS_(N1, N2, N3, N4, N5, OPA, OPB, STEP)                        \
    "    a = t;\n    b = t;\n" VYR_BLUR_PAIR_(N1, OPA, OPB, STEP) VYR_BLUR_PAIR_(N2, OPA, OPB, STEP) \
    VYR_BLUR_PAIR_(N3, OPA, OPB, STEP) VYR_BLUR_PAIR_(N4, OPA, OPB, STEP) VYR_BLUR_PAIR_(N5, OPA, OPB, STEP)

// Horizontal: (t - k(d, 0), t + k(d, 0)) and (t + k(-d, e), t + k(d, -e)).
#define VYR_BLUR_POINTS_HORIZONTAL                                                      \
    "    vec2 a;\n    vec2 b;\n"                                                         \
    "    vec2 stepA = vec2(u_effectParam.x, 0.0);\n"                                    \
    "    vec2 stepB = vec2(-u_effectParam.x, u_effectParam.y);\n"                       \
    VYR_BLUR_FIVE_PAIRS_(1, 2, 3, 4, 5, "-=", "+=", "stepA")                            \
    VYR_BLUR_FIVE_PAIRS_(6, 7, 8, 9, 10, "+=", "-=", "stepB")

// Vertical: (t - k(0, e), t + k(0, e)) and (t - k(d, e), t + k(d, e)).
#define VYR_BLUR_POINTS_VERTICAL                                                        \
    "    vec2 a;\n    vec2 b;\n"                                                         \
    "    vec2 stepA = vec2(0.0, u_effectParam.y);\n"                                    \
    "    vec2 stepB = vec2(u_effectParam.x, u_effectParam.y);\n"                        \
    VYR_BLUR_FIVE_PAIRS_(1, 2, 3, 4, 5, "-=", "+=", "stepA")                            \
    VYR_BLUR_FIVE_PAIRS_(6, 7, 8, 9, 10, "-=", "+=", "stepB")

// Convolution(src): READ is the function or sampler call that reads a neighbour ("yuvDecode1("
// or "texture2D(sampler2DEffectTable, "), W0..W5 the weight expressions.
#define VYR_BLUR_TERM_(READ, N, W) \
    "    sum += (" READ "v_point" #N ".xy) + " READ "v_point" #N ".zw)) * " W ";\n"

#define VYR_BLUR_CONVOLUTION(READ, W0, W1, W2, W3, W4, W5)                                   \
    "vec4 Convolution(vec4 src)\n"                                                           \
    "{\n"                                                                                    \
    "    vec4 sum = src * " W0 ";\n"                                                         \
    VYR_BLUR_TERM_(READ, 1, W1) VYR_BLUR_TERM_(READ, 2, W2) VYR_BLUR_TERM_(READ, 3, W3)      \
    VYR_BLUR_TERM_(READ, 4, W4) VYR_BLUR_TERM_(READ, 5, W5)                                  \
    "    sum += src * " W0 ";\n"                                                             \
    VYR_BLUR_TERM_(READ, 6, W1) VYR_BLUR_TERM_(READ, 7, W2) VYR_BLUR_TERM_(READ, 8, W3)      \
    VYR_BLUR_TERM_(READ, 9, W4) VYR_BLUR_TERM_(READ, 10, W5)                                 \
    "    return vec4(sum.rgb, src.a);\n"                                                     \
    "}\n"

#define VYR_BLUR_READ_SOURCE "yuvDecode1("
#define VYR_BLUR_READ_TABLE "texture2D(sampler2DEffectTable, "
