// The shader texts that many filters share: vertex texts, base fragment texts, fragment mains and
// the colour functions that recur by name (GLSL ES 1.00).
//
// How a filter composes its texts
// --------------------------------
// GLSL ES 1.00 has no include, so shared pieces are joined at compile time: every shared text is
// a macro that expands to one C string literal (or to several adjacent ones), and adjacent
// literals are one literal to the compiler. A filter's texts are then single constants written
// without repeating any shared function:
//
//   const char* g_szFooFilter_VSCode     = VYR_VS_COMMON;
//   const char* g_szFooFilter_BaseFSCode = VYR_FS_BASE_COMMON;
//   const char* g_szFooFilter_FSCode     =
//       VYR_GLSL_SATURATION                      // shared functions the filter calls
//       "vec4 foo(vec4 colour, vec2 coord)\n"    // the filter's own function
//       "{\n"
//       "    return Saturation(colour, u_effectParam.x);\n"
//       "}\n"
//       VYR_FS_MAIN(foo);                        // the shared main, calling foo
//
// The program-and-table renderer joins BaseFSCode in front of FSCode at run time; the own-GL
// (direct) filters have no base text: their FSCode starts with their declarations (for example
// VYR_FS_DIRECT_DECLS) and ends with VYR_FS_DIRECT_MAIN(fn).
//
// Macros taking arguments: names (FN, NAME, SAMPLER) are written bare and turned into text by the
// macro; constants (K, weights, scales) are written as plain numbers, also negative or integral
// ones (the macros wrap them in float(...)). Every shared text declares only what it uses; a text
// that declares the external sampler starts with the extension directive (GLSL needs it before
// any other token, so the base fragment texts carry it and nothing may precede them).
//
// The texts are kept in this header only; nothing here allocates or runs code.
#pragma once

#define VYR_GLSL_STR_(x) #x
#define VYR_GLSL_STR(x) VYR_GLSL_STR_(x)
// A constant of the caller, as a GLSL float expression.
#define VYR_GLSL_F(x) "float(" #x ")"

// ================================================================ vertex texts

// Common vertex text: position through the view matrix, texture coordinate through the texture
// matrix (the drawing pass feeds (x, y, z, 1) and (u, v, 0, 1)).
#define VYR_VS_COMMON_DECLS                \
    "precision mediump float;\n"           \
    "attribute vec4 vPosition;\n"          \
    "attribute vec4 vTexcoord0;\n"         \
    "uniform mat4 matrixView;\n"           \
    "uniform mat4 uTexMatrix;\n"           \
    "varying vec2 vFragTexcoord0;\n"

#define VYR_VS_COMMON_BODY                                  \
    "    gl_Position = matrixView * vPosition;\n"           \
    "    vFragTexcoord0 = (uTexMatrix * vTexcoord0).xy;\n"

#define VYR_VS_COMMON      \
    VYR_VS_COMMON_DECLS    \
    "void main()\n"        \
    "{\n"                  \
    VYR_VS_COMMON_BODY     \
    "}\n"

// Three-component vertex text: the texture coordinate is widened with 1 as its third component.
#define VYR_VS_THREE_COMPONENT                                                  \
    "precision lowp float;\n"                                                   \
    "attribute highp vec3 vPosition;\n"                                         \
    "attribute mediump vec2 vTexcoord0;\n"                                      \
    "uniform highp mat4 matrixView;\n"                                          \
    "uniform highp mat4 uTexMatrix;\n"                                          \
    "varying vec2 vFragTexcoord0;\n"                                            \
    "void main()\n"                                                             \
    "{\n"                                                                       \
    "    gl_Position = matrixView * vec4(vPosition, 1.0);\n"                    \
    "    vFragTexcoord0 = (uTexMatrix * vec4(vTexcoord0, 1.0, 1.0)).xy;\n"      \
    "}\n"

// Overlay vertex text: also an affine map of the untransformed texture coordinate into
// new_pose (p2 = u_assistEffParam2, p3 = u_assistEffParam3), fitted to the image's aspect.
#define VYR_VS_OVERLAY                                                                           \
    VYR_VS_COMMON_DECLS                                                                          \
    "uniform highp vec2 u_imgSize;\n"                                                            \
    "uniform highp vec4 u_assistEffParam2;\n"                                                    \
    "uniform highp vec4 u_assistEffParam3;\n"                                                    \
    "varying highp vec2 new_pose;\n"                                                             \
    "void main()\n"                                                                              \
    "{\n"                                                                                        \
    VYR_VS_COMMON_BODY                                                                           \
    "    highp vec2 uv = vTexcoord0.xy;\n"                                                       \
    "    new_pose.x = u_assistEffParam2[0] * uv.x + u_assistEffParam2[2] * uv.y + u_assistEffParam3[0];\n" \
    "    new_pose.y = u_assistEffParam2[1] * uv.x + u_assistEffParam2[3] * uv.y + u_assistEffParam3[1];\n" \
    "    highp float k = u_imgSize.y / u_imgSize.x;\n"                                           \
    "    if (u_imgSize.x / u_imgSize.y > 1.0)\n"                                                 \
    "        new_pose.y = k * new_pose.y + (1.0 - k) * 0.5;\n"                                   \
    "    else\n"                                                                                 \
    "        new_pose.x = (1.0 / k) * new_pose.x + (1.0 - 1.0 / k) * 0.5;\n"                     \
    "}\n"

// ================================================================ base fragment texts

// The declarations every base fragment text starts with, at the given default float precision.
#define VYR_FS_BASE_PREFIX(PRECISION)                               \
    "#extension GL_OES_EGL_image_external : require\n"              \
    "precision " #PRECISION " float;\n"                             \
    "varying vec2 vFragTexcoord0;\n"                                \
    "uniform int bIsOESFragTxrImage;\n"                             \
    "uniform samplerExternalOES vFragTxrImageOES;\n"                \
    "uniform sampler2D vFragTxrImage;\n"                            \
    "uniform float fCoverOpacity;\n"

#define VYR_FS_DECL_TABLE0 "uniform highp sampler2D sampler2DEffectTable;\n"
#define VYR_FS_DECL_TABLE1 "uniform highp sampler2D sampler2DEffectTable1;\n"
#define VYR_FS_DECL_EFFECT_PARAM "uniform highp vec4 u_effectParam;\n"
#define VYR_FS_DECL_NEW_POSE "varying highp vec2 new_pose;\n"

// Common base fragment text (highp).
#define VYR_FS_BASE_COMMON VYR_FS_BASE_PREFIX(highp) VYR_FS_DECL_TABLE0 VYR_FS_DECL_EFFECT_PARAM
// Its mediump and lowp copies.
#define VYR_FS_BASE_MEDIUMP VYR_FS_BASE_PREFIX(mediump) VYR_FS_DECL_TABLE0 VYR_FS_DECL_EFFECT_PARAM
#define VYR_FS_BASE_LOWP VYR_FS_BASE_PREFIX(lowp) VYR_FS_DECL_TABLE0 VYR_FS_DECL_EFFECT_PARAM
// Its copy with a low-precision table sampler.
#define VYR_FS_BASE_LOWP_TABLE \
    VYR_FS_BASE_PREFIX(highp) "uniform lowp sampler2D sampler2DEffectTable;\n" VYR_FS_DECL_EFFECT_PARAM
// Its mediump copy without the constant block.
#define VYR_FS_BASE_NO_PARAM VYR_FS_BASE_PREFIX(mediump) VYR_FS_DECL_TABLE0
// Two tables and the overlay coordinate new_pose (pairs with VYR_VS_OVERLAY).
#define VYR_FS_BASE_TWO_TABLES \
    VYR_FS_BASE_PREFIX(highp) VYR_FS_DECL_TABLE0 VYR_FS_DECL_TABLE1 VYR_FS_DECL_EFFECT_PARAM VYR_FS_DECL_NEW_POSE
// Two tables without new_pose.
#define VYR_FS_BASE_TWO_TABLES_NO_POSE \
    VYR_FS_BASE_PREFIX(highp) VYR_FS_DECL_TABLE0 VYR_FS_DECL_TABLE1 VYR_FS_DECL_EFFECT_PARAM

// Declarations for a direct-drawing filter's fragment text (no base text is joined in front):
// the background picture on unit 0, the table on unit 1 and the constant block.
#define VYR_FS_DIRECT_DECLS                             \
    "precision highp float;\n"                          \
    "varying vec2 vFragTexcoord0;\n"                    \
    "uniform sampler2D vFragTxrImage;\n"                \
    "uniform highp sampler2D sampler2DEffectTable;\n"   \
    "uniform highp vec4 u_effectParam;\n"

// ================================================================ fragment mains

// The source colour at vFragTexcoord0, from the external or the 2-D sampler.
#define VYR_FS_SOURCE_COLOUR                                         \
    "    vec4 colour;\n"                                             \
    "    if (bIsOESFragTxrImage == 1)\n"                             \
    "        colour = texture2D(vFragTxrImageOES, vFragTexcoord0);\n" \
    "    else\n"                                                     \
    "        colour = texture2D(vFragTxrImage, vFragTexcoord0);\n"

// The output step: colour times its own alpha times the opacity (alpha leaves squared).
#define VYR_FS_OUTPUT_STEP "    gl_FragColor = ret * (ret.a * fCoverOpacity);\n"

// Common fragment main: ret = FN(colour, vFragTexcoord0).
#define VYR_FS_MAIN(FN)                                              \
    "void main()\n{\n" VYR_FS_SOURCE_COLOUR                          \
    "    vec4 ret = " #FN "(colour, vFragTexcoord0);\n" VYR_FS_OUTPUT_STEP "}\n"
// Common fragment main, colour only: ret = FN(colour).
#define VYR_FS_MAIN_COLOUR(FN)                                       \
    "void main()\n{\n" VYR_FS_SOURCE_COLOUR                          \
    "    vec4 ret = " #FN "(colour);\n" VYR_FS_OUTPUT_STEP "}\n"
// Common fragment main with saturation: ret = Saturation(ret, 0.1) (full form) before the output.
#define VYR_FS_MAIN_SATURATION(FN)                                   \
    "void main()\n{\n" VYR_FS_SOURCE_COLOUR                          \
    "    vec4 ret = " #FN "(colour, vFragTexcoord0);\n"               \
    "    ret = Saturation(ret, 0.1);\n" VYR_FS_OUTPUT_STEP "}\n"
// Common fragment main with dark corner: ret = DarkCorner(ret) (the filter's) before the output.
#define VYR_FS_MAIN_DARKCORNER(FN)                                   \
    "void main()\n{\n" VYR_FS_SOURCE_COLOUR                          \
    "    vec4 ret = " #FN "(colour, vFragTexcoord0);\n"               \
    "    ret = DarkCorner(ret);\n" VYR_FS_OUTPUT_STEP "}\n"

// Direct fragment main: the filter's result written unchanged, no opacity step.
#define VYR_FS_DIRECT_MAIN(FN)                                                       \
    "void main()\n{\n"                                                               \
    "    vec4 colour = texture2D(vFragTxrImage, vFragTexcoord0);\n"                  \
    "    gl_FragColor = " #FN "(colour, vFragTexcoord0);\n}\n"
#define VYR_FS_DIRECT_MAIN_COLOUR(FN)                                                \
    "void main()\n{\n"                                                               \
    "    vec4 colour = texture2D(vFragTxrImage, vFragTexcoord0);\n"                  \
    "    gl_FragColor = " #FN "(colour);\n}\n"
// With a named second argument (the Saturation filter passes fSaturationParam).
#define VYR_FS_DIRECT_MAIN_ARG(FN, ARG)                                              \
    "void main()\n{\n"                                                               \
    "    vec4 colour = texture2D(vFragTxrImage, vFragTexcoord0);\n"                  \
    "    gl_FragColor = " #FN "(colour, " #ARG ");\n}\n"

// ================================================================ Saturation

// One Saturation body (vec3 -> vec3): HALF is the lightness test value, HI and LO the two
// corrections of s2, MAXV the top of the clamp.
#define VYR_GLSL_SATURATION_BODY_(NAME, HALF, HI, LO, MAXV)                 \
    "vec3 " #NAME "(vec3 colour, float s)\n"                                \
    "{\n"                                                                   \
    "    float lo = min(min(colour.r, colour.g), colour.b);\n"              \
    "    float hi = max(max(colour.r, colour.g), colour.b);\n"              \
    "    float d = hi - lo;\n"                                              \
    "    float s2 = hi + lo;\n"                                             \
    "    float L = s2 * 0.5;\n"                                             \
    "    if (L >= " HALF ")\n"                                              \
    "        s2 = " HI ";\n"                                                \
    "    else\n"                                                            \
    "        s2 = " LO ";\n"                                                \
    "    float S = d / s2;\n"                                               \
    "    float k;\n"                                                        \
    "    if (s > 0.0) {\n"                                                  \
    "        float t = s + S;\n"                                            \
    "        if (t >= 1.0)\n"                                               \
    "            t = S;\n"                                                  \
    "        else\n"                                                        \
    "            t = 1.0 - s;\n"                                            \
    "        k = 1.0 / (t + 0.0009765625) - 1.0;\n"                         \
    "    } else {\n"                                                        \
    "        k = s;\n"                                                      \
    "    }\n"                                                               \
    "    return clamp(colour + (colour - L) * k, 0.0, " MAXV ");\n"         \
    "}\n"

#define VYR_GLSL_SATURATION_VEC4_(NAME)                                     \
    "vec4 " #NAME "(vec4 colour, float s)\n"                                \
    "{\n"                                                                   \
    "    return vec4(" #NAME "(colour.rgb, s), colour.a);\n"                \
    "}\n"

// Full form on the 0..1 scale, vec3 only.
#define VYR_GLSL_SATURATION_VEC3 \
    VYR_GLSL_SATURATION_BODY_(Saturation, "0.5", "2.007843137 - s2", "s2 + 0.0039215686", "1.0")
// Full form on the 0..1 scale: Saturation(vec3, float) and Saturation(vec4, float), alpha kept.
#define VYR_GLSL_SATURATION VYR_GLSL_SATURATION_VEC3 VYR_GLSL_SATURATION_VEC4_(Saturation)
// Full form on the 0..255 scale (vec3 and vec4).
#define VYR_GLSL_SATURATION_255                                                                \
    VYR_GLSL_SATURATION_BODY_(Saturation, "128.0", "512.0 - s2", "s2 + 1.0", "255.0")         \
    VYR_GLSL_SATURATION_VEC4_(Saturation)
// Linear form: k = s, L = (min + max) / 2, no correction.
#define VYR_GLSL_SATURATION_LINEAR                                          \
    "vec3 Saturation(vec3 colour, float s)\n"                               \
    "{\n"                                                                   \
    "    float lo = min(min(colour.r, colour.g), colour.b);\n"              \
    "    float hi = max(max(colour.r, colour.g), colour.b);\n"              \
    "    float L = (lo + hi) * 0.5;\n"                                      \
    "    return clamp(colour + (colour - L) * s, 0.0, 1.0);\n"              \
    "}\n"

// ================================================================ ColorSelect (selective colour)

// The term forms, for the filter's terms (c: the colour on 0..255; n = 255 - c; p, d, q: the
// P, D and Q values of the channel; w: the group weight; K a percentage, k a fraction).
#define VYR_GLSL_COLORSELECT_TERMS                                                              \
    "float CS_add(float n, float w, float k)\n"                                                 \
    "{\n"                                                                                       \
    "    return n * w * k / 256.0;\n"                                                           \
    "}\n"                                                                                       \
    "float CS_reduce(float p, float w, float K, float d, float q)\n"                            \
    "{\n"                                                                                       \
    "    return p * w * min(K, d) / 256.0 * q;\n"                                               \
    "}\n"                                                                                       \
    "float CS_whitesLift(float c, float n, float mn, float K, float d, float q)\n"              \
    "{\n"                                                                                       \
    "    float e = mn / 128.0 - 1.0;\n"                                                         \
    "    float L1 = clamp(128.0 + 128.0 * e * e, 0.0, 255.0);\n"                                \
    "    return (255.0 - n * (255.0 - L1) / (256.0 - mn) - c) * min(K, d) * q;\n"               \
    "}\n"                                                                                       \
    "float CS_whitesAdd(float c, float mn, float k)\n"                                          \
    "{\n"                                                                                       \
    "    float e = (255.0 - mn) / 128.0;\n"                                                     \
    "    float L2 = clamp(255.0 - 128.0 * e * e, 0.0, 255.0);\n"                                \
    "    return (L2 + (255.0 - mn) * (c - mn) / 128.0 - c) * k;\n"                              \
    "}\n"                                                                                       \
    "float CS_blacksScale(float c, float mx, float K, float d, float q)\n"                      \
    "{\n"                                                                                       \
    "    float e = mx / 128.0;\n"                                                               \
    "    float L3 = clamp(128.0 * e * e, 0.0, 255.0);\n"                                        \
    "    return (c * L3 / (mx + 1.0) - c) * min(K, d) * q;\n"                                   \
    "}\n"                                                                                       \
    "float CS_blacksAdd(float c, float mx, float k)\n"                                          \
    "{\n"                                                                                       \
    "    float e = (128.0 - mx) / 128.0;\n"                                                     \
    "    float L4 = clamp(128.0 + 128.0 * e * e, 0.0, 255.0);\n"                                \
    "    return (L4 - mx * (mx - c) / 128.0 - c) * k;\n"                                        \
    "}\n"                                                                                       \
    "float CS_D(float c)\n"                                                                     \
    "{\n"                                                                                       \
    "    return (c == 255.0) ? 100.0 * c : 100.0 * c / (255.0 - c);\n"                          \
    "}\n"                                                                                       \
    "float CS_P(float c)\n"                                                                     \
    "{\n"                                                                                       \
    "    return (c < 128.0) ? c : 255.0 - c;\n"                                                 \
    "}\n"                                                                                       \
    "float CS_Q(float d)\n"                                                                     \
    "{\n"                                                                                       \
    "    return (d > 0.0) ? 1.0 / min(100.0, d) : 1.0;\n"                                       \
    "}\n"

// Opens vec3 ColorSelect(vec3 colour): c, mx, mn, md, N, D, P, Q, W1 (primary), W2 (secondary),
// W3 (neutral), the group flags isReds ... isBlacks and delta (zero) are in scope for the terms.
// VYR_GLSL_COLORSELECT_OPEN takes the colour on 0..1 (multiplied by 255 first),
// VYR_GLSL_COLORSELECT_OPEN_255 on 0..255 already. Needs VYR_GLSL_COLORSELECT_TERMS before it.
#define VYR_GLSL_COLORSELECT_OPEN_(SCALE)                                                      \
    "vec3 ColorSelect(vec3 colour)\n"                                                           \
    "{\n"                                                                                       \
    "    vec3 c = colour" SCALE ";\n"                                                           \
    "    float mx = max(max(c.r, c.g), c.b);\n"                                                 \
    "    float mn = min(min(c.r, c.g), c.b);\n"                                                 \
    "    float md = c.r + c.g + c.b - mn - mx;\n"                                               \
    "    vec3 N = 255.0 - c;\n"                                                                 \
    "    vec3 D = vec3(CS_D(c.r), CS_D(c.g), CS_D(c.b));\n"                                     \
    "    vec3 P = vec3(CS_P(c.r), CS_P(c.g), CS_P(c.b));\n"                                     \
    "    vec3 Q = vec3(CS_Q(D.r), CS_Q(D.g), CS_Q(D.b));\n"                                     \
    "    float W1 = mx - md;\n"                                                                 \
    "    float W2 = md - mn;\n"                                                                 \
    "    float W3 = min(mx, 255.0 - mx) + min(mn, 255.0 - mn);\n"                               \
    "    bool isReds = c.r == mx;\n"                                                            \
    "    bool isGreens = c.g == mx;\n"                                                          \
    "    bool isBlues = c.b == mx;\n"                                                           \
    "    bool isCyans = c.r == mn;\n"                                                           \
    "    bool isMagentas = c.g == mn;\n"                                                        \
    "    bool isYellows = c.b == mn;\n"                                                         \
    "    bool isWhites = c.r >= 128.0 && c.g >= 128.0 && c.b >= 128.0;\n"                       \
    "    bool isBlacks = c.r < 128.0 && c.g < 128.0 && c.b < 128.0;\n"                          \
    "    vec3 delta = vec3(0.0);\n"
#define VYR_GLSL_COLORSELECT_OPEN VYR_GLSL_COLORSELECT_OPEN_(" * 255.0")
#define VYR_GLSL_COLORSELECT_OPEN_255 VYR_GLSL_COLORSELECT_OPEN_("")
// Closes it: clamp((c + delta) / 255, 0, 1), or clamp(c + delta, 0, 255) on the 0..255 scale.
#define VYR_GLSL_COLORSELECT_CLOSE "    return clamp((c + delta) / 255.0, 0.0, 1.0);\n}\n"
#define VYR_GLSL_COLORSELECT_CLOSE_255 "    return clamp(c + delta, 0.0, 255.0);\n}\n"

// Terms, in the order the filter lists them. GROUP is one of isReds, isGreens, isBlues, isCyans,
// isMagentas, isYellows, isWhites, isBlacks, or true for the neutrals; CH is r, g or b; W is W1,
// W2 or W3.
#define VYR_CS_GROUP(GROUP) "    if (" #GROUP ") {\n"
#define VYR_CS_END "    }\n"
#define VYR_CS_ADD(CH, W, k) \
    "        delta." #CH " += CS_add(N." #CH ", " #W ", " VYR_GLSL_F(k) ");\n"
#define VYR_CS_REDUCE(CH, W, K) \
    "        delta." #CH " -= CS_reduce(P." #CH ", " #W ", " VYR_GLSL_F(K) ", D." #CH ", Q." #CH ");\n"
#define VYR_CS_FLOOR_REDUCE(CH, W, K) \
    "        delta." #CH " -= floor(CS_reduce(P." #CH ", " #W ", " VYR_GLSL_F(K) ", D." #CH ", Q." #CH "));\n"
#define VYR_CS_WHITES_LIFT(CH, K) \
    "        delta." #CH " += CS_whitesLift(c." #CH ", N." #CH ", mn, " VYR_GLSL_F(K) ", D." #CH ", Q." #CH ");\n"
#define VYR_CS_WHITES_LIFT_SUBTRACT(CH, K) \
    "        delta." #CH " -= CS_whitesLift(c." #CH ", N." #CH ", mn, " VYR_GLSL_F(K) ", D." #CH ", Q." #CH ");\n"
#define VYR_CS_WHITES_ADD(CH, k) \
    "        delta." #CH " += floor(CS_whitesAdd(c." #CH ", mn, " VYR_GLSL_F(k) "));\n"
#define VYR_CS_WHITES_ADD_NO_FLOOR(CH, k) \
    "        delta." #CH " += CS_whitesAdd(c." #CH ", mn, " VYR_GLSL_F(k) ");\n"
#define VYR_CS_BLACKS_SCALE(CH, K) \
    "        delta." #CH " += CS_blacksScale(c." #CH ", mx, " VYR_GLSL_F(K) ", D." #CH ", Q." #CH ");\n"
#define VYR_CS_BLACKS_ADD(CH, k) \
    "        delta." #CH " += CS_blacksAdd(c." #CH ", mx, " VYR_GLSL_F(k) ");\n"

// ================================================================ HSVAdjust family (0..255 colours)

// (hue in degrees, rounded up; saturation 0..1; value 0..255).
#define VYR_GLSL_HSV_GETHSV                                                     \
    "vec3 HSVAdjust_GetHSV(vec3 c)\n"                                           \
    "{\n"                                                                       \
    "    float mx = max(max(c.r, c.g), c.b);\n"                                 \
    "    float mn = min(min(c.r, c.g), c.b);\n"                                 \
    "    float S = 0.0;\n"                                                      \
    "    if (mx != 0.0)\n"                                                      \
    "        S = 1.0 - mn / mx;\n"                                              \
    "    float hue = 0.0;\n"                                                    \
    "    if (S != 0.0) {\n"                                                     \
    "        float h;\n"                                                        \
    "        if (c.r == mx)\n"                                                  \
    "            h = (c.g - c.b) / (mx - mn);\n"                                \
    "        else if (c.g == mx)\n"                                             \
    "            h = 2.0 + (c.b - c.r) / (mx - mn);\n"                          \
    "        else\n"                                                            \
    "            h = 4.0 + (c.r - c.g) / (mx - mn);\n"                          \
    "        hue = mod(ceil(h * 60.0) + 360.0, 360.0);\n"                       \
    "    }\n"                                                                   \
    "    return vec3(hue, S, mx);\n"                                            \
    "}\n"

// A hue range (x, y, z, w): ramps of 30 degrees up from x to y and down from z to w; the red
// range (x > z) wraps past 360.
#define VYR_GLSL_HSV_GETDELTA                                                                   \
    "float HSVAdjust_GetDelta(float hue, float delta, vec4 range)\n"                            \
    "{\n"                                                                                       \
    "    if (range.x <= hue && hue <= range.y)\n"                                               \
    "        return delta * (hue - range.x) / 30.0;\n"                                          \
    "    if (range.y <= hue && hue <= range.z)\n"                                               \
    "        return delta;\n"                                                                   \
    "    if (range.x > range.z && ((hue >= 345.0 && hue <= 360.0) || (hue >= 0.0 && hue <= 15.0)))\n" \
    "        return delta;\n"                                                                   \
    "    if (range.z <= hue && hue <= range.w)\n"                                               \
    "        return delta * (range.w - hue) / 30.0;\n"                                          \
    "    return 0.0;\n"                                                                         \
    "}\n"

#define VYR_GLSL_HSV_LIGHTNESS                                                  \
    "vec3 HSVAdjust_Lightness(vec3 c, float l)\n"                               \
    "{\n"                                                                       \
    "    float mx = max(max(c.r, c.g), c.b);\n"                                 \
    "    float mn = min(min(c.r, c.g), c.b);\n"                                 \
    "    if (l <= 0.0)\n"                                                       \
    "        return clamp(c + (c - mx) * l, 0.0, 255.0);\n"                     \
    "    return clamp(c - (c - mn) * l, 0.0, 255.0);\n"                         \
    "}\n"

// The full Saturation form on the 0..255 scale, under its own name.
#define VYR_GLSL_HSV_SATURATION \
    VYR_GLSL_SATURATION_BODY_(HSVAdjust_Saturation, "128.0", "512.0 - s2", "s2 + 1.0", "255.0")

#define VYR_GLSL_HSV_TORGB                                                      \
    "vec3 HSVAdjust_HSVToRGB(vec3 colour, vec3 hsv)\n"                          \
    "{\n"                                                                       \
    "    float H = hsv.x, S = hsv.y, V = hsv.z;\n"                              \
    "    float k = floor(H / 60.0);\n"                                          \
    "    float f = fract(H / 60.0);\n"                                          \
    "    float p = floor(clamp(V * (1.0 - S), 0.0, 255.0));\n"                  \
    "    float q = floor(clamp(V * (1.0 - S * f), 0.0, 255.0));\n"              \
    "    float t = floor(clamp(V * (1.0 - S * (1.0 - f)), 0.0, 255.0));\n"      \
    "    if (k == 0.0) return vec3(V, t, p);\n"                                 \
    "    if (k == 1.0) return vec3(q, V, p);\n"                                 \
    "    if (k == 2.0) return vec3(p, V, t);\n"                                 \
    "    if (k == 3.0) return vec3(p, q, V);\n"                                 \
    "    if (k == 4.0) return vec3(t, p, V);\n"                                 \
    "    if (k == 5.0) return vec3(V, p, q);\n"                                 \
    "    return colour;\n"                                                      \
    "}\n"

// All five helpers (each filter writes its own HSVAdjust on them).
#define VYR_GLSL_HSV_FAMILY \
    VYR_GLSL_HSV_GETHSV VYR_GLSL_HSV_GETDELTA VYR_GLSL_HSV_LIGHTNESS VYR_GLSL_HSV_SATURATION VYR_GLSL_HSV_TORGB

// The hue ranges the filters use, as GLSL vec4 constants.
#define VYR_GLSL_HSV_RANGE_RED "vec4(315.0, 345.0, 15.0, 45.0)"
#define VYR_GLSL_HSV_RANGE_YELLOW "vec4(15.0, 45.0, 75.0, 105.0)"
#define VYR_GLSL_HSV_RANGE_CYAN "vec4(135.0, 165.0, 195.0, 225.0)"
#define VYR_GLSL_HSV_RANGE_BLUE "vec4(195.0, 225.0, 255.0, 285.0)"

// ================================================================ black and white

// Six-weight form: float ApplyBlackAndWhite(vec3 colour) with the filter's weights.
#define VYR_GLSL_APPLY_BLACK_AND_WHITE(REDS, YELLOWS, GREENS, CYANS, BLUES, MAGENTAS)               \
    "float ApplyBlackAndWhite(vec3 c)\n"                                                        \
    "{\n"                                                                                       \
    "    float mx = max(max(c.r, c.g), c.b);\n"                                                 \
    "    float mn = min(min(c.r, c.g), c.b);\n"                                                 \
    "    float md = c.r + c.g + c.b - mx - mn;\n"                                               \
    "    float wMax;\n"                                                                         \
    "    float wMid;\n"                                                                         \
    "    if (mx == c.r) {\n"                                                                    \
    "        wMax = " VYR_GLSL_F(REDS) ";\n"                                                    \
    "        wMid = (mn == c.b) ? " VYR_GLSL_F(YELLOWS) " : " VYR_GLSL_F(MAGENTAS) ";\n"        \
    "    } else if (mx == c.g) {\n"                                                             \
    "        wMax = " VYR_GLSL_F(GREENS) ";\n"                                                  \
    "        wMid = (mn == c.b) ? " VYR_GLSL_F(YELLOWS) " : " VYR_GLSL_F(CYANS) ";\n"           \
    "    } else {\n"                                                                            \
    "        wMax = " VYR_GLSL_F(BLUES) ";\n"                                                   \
    "        wMid = (mn == c.g) ? " VYR_GLSL_F(MAGENTAS) " : " VYR_GLSL_F(CYANS) ";\n"          \
    "    }\n"                                                                                   \
    "    return clamp((mx - md) * wMax + (md - mn) * wMid + mn, 0.0, 1.0);\n"                   \
    "}\n"

// ================================================================ blend functions

#define VYR_GLSL_ALPHA_PIXEL                                                    \
    "float alphaPixel(float front, float back, float alpha)\n"                  \
    "{\n"                                                                       \
    "    float c;\n"                                                            \
    "    if (back < 0.5)\n"                                                     \
    "        c = 2.0 * front * back;\n"                                         \
    "    else\n"                                                                \
    "        c = 1.0 - 2.0 * (1.0 - front) * (1.0 - back);\n"                   \
    "    return (1.0 - alpha) * back + alpha * c;\n"                            \
    "}\n"

#define VYR_GLSL_ALPHA_BLEND                                                    \
    "float alphaBlend(float back, float mask, float alpha)\n"                   \
    "{\n"                                                                       \
    "    float m = clamp(mask * alpha + back * (1.0 - alpha), 0.0, 1.0);\n"     \
    "    return clamp(0.3 * m + 0.7 * back, 0.0, 1.0);\n"                       \
    "}\n"

#define VYR_GLSL_OVERLAY                                                        \
    "float overlay(float back, float mask)\n"                                   \
    "{\n"                                                                       \
    "    if (back <= 0.5)\n"                                                    \
    "        return 2.0 * back * mask;\n"                                       \
    "    return 1.0 - 2.0 * (1.0 - mask) * (1.0 - back);\n"                     \
    "}\n"

#define VYR_GLSL_OVERLAY_PIXEL                                                  \
    "float overlayPixel(float front, float back)\n"                             \
    "{\n"                                                                       \
    "    if (back < 0.5)\n"                                                     \
    "        return 2.0 * front * back;\n"                                      \
    "    return 1.0 - 2.0 * (1.0 - front) * (1.0 - back);\n"                    \
    "}\n"

// On the 0..255 scale.
#define VYR_GLSL_SCREEN_PIXEL                                                                   \
    "vec3 screenPixel(vec3 front, vec3 back)\n"                                                 \
    "{\n"                                                                                       \
    "    return clamp(255.0 - (255.0 - front) * (255.0 - back) / 255.0, 0.0, 255.0);\n"         \
    "}\n"

#define VYR_GLSL_VIBRANCE_SOFTLIGHT                                             \
    "vec3 Vibrance_SoftLight(vec3 c, vec3 mask, float percent)\n"               \
    "{\n"                                                                       \
    "    vec3 t;\n"                                                             \
    "    t.r = (mask.r <= 0.5) ? c.r * (1.0 - c.r) : sqrt(c.r) - c.r;\n"        \
    "    t.g = (mask.g <= 0.5) ? c.g * (1.0 - c.g) : sqrt(c.g) - c.g;\n"        \
    "    t.b = (mask.b <= 0.5) ? c.b * (1.0 - c.b) : sqrt(c.b) - c.b;\n"        \
    "    vec3 m = clamp(c + (2.0 * mask - 1.0) * t, 0.0, 1.0);\n"               \
    "    return mix(c, m, percent);\n"                                          \
    "}\n"

// Vibrance through a Lab-like space: the two chroma components scaled by (1 + percent).
#define VYR_GLSL_ADJUST_VIBRANCE                                                                \
    "float AV_toLinear(float c)\n"                                                              \
    "{\n"                                                                                       \
    "    return (c > 0.03928) ? pow((c + 0.055) / 1.055, 2.4) : c / 12.92;\n"                   \
    "}\n"                                                                                       \
    "float AV_toLab(float t)\n"                                                                 \
    "{\n"                                                                                       \
    "    return (t > 216.0 / 24389.0) ? 1.16 * pow(t, 1.0 / 3.0) - 0.16 : t * 24389.0 / 2700.0;\n" \
    "}\n"                                                                                       \
    "float AV_fromLab(float t)\n"                                                               \
    "{\n"                                                                                       \
    "    float u = (t + 0.16) / 1.16;\n"                                                        \
    "    return (t > 0.08) ? u * u * u : t * 2700.0 / 24389.0;\n"                               \
    "}\n"                                                                                       \
    "float AV_toGamma(float t)\n"                                                               \
    "{\n"                                                                                       \
    "    return (t > 0.00304) ? 1.055 * pow(t, 1.0 / 2.4) - 0.055 : 12.92 * t;\n"               \
    "}\n"                                                                                       \
    "vec3 AdjustVibrance(vec3 c, float percent)\n"                                              \
    "{\n"                                                                                       \
    "    float r = AV_toLinear(c.r);\n"                                                         \
    "    float g = AV_toLinear(c.g);\n"                                                         \
    "    float b = AV_toLinear(c.b);\n"                                                         \
    "    float X = AV_toLab(0.320530 * r + 0.636920 * g + 0.042560 * b);\n"                     \
    "    float Y = AV_toLab(0.161987 * r + 0.756636 * g + 0.081376 * b);\n"                     \
    "    float Z = AV_toLab(0.017228 * r + 0.108660 * g + 0.874112 * b);\n"                     \
    "    float L = 37.0950 * X + 62.9054 * Y - 0.0008 * Z;\n"                                   \
    "    float A = 663.4684 * X - 750.5078 * Y + 87.0328 * Z;\n"                                \
    "    float B = 63.9569 * X + 108.4576 * Y - 172.4152 * Z;\n"                                \
    "    A = A * (1.0 + percent);\n"                                                            \
    "    B = B * (1.0 + percent);\n"                                                            \
    "    X = AV_fromLab(0.01 * L + 0.000904127 * A + 0.000456344 * B);\n"                       \
    "    Y = AV_fromLab(0.01 * L - 0.000533159 * A - 0.000269178 * B);\n"                       \
    "    Z = AV_fromLab(0.01 * L - 0.0058 * B);\n"                                              \
    "    r = AV_toGamma(5.435679 * X - 4.599131 * Y + 0.163593 * Z);\n"                         \
    "    g = AV_toGamma(-1.168090 * X + 2.327977 * Y - 0.159798 * Z);\n"                        \
    "    b = AV_toGamma(0.037840 * X - 0.198564 * Y + 1.160644 * Z);\n"                         \
    "    return vec3(r, g, b);\n"                                                               \
    "}\n"

// ================================================================ noise

// float randomNoise(vec2 p) with the filter's scale (GoldenTime 0.235294, SmallFresh 0.07843137).
#define VYR_GLSL_RANDOM_NOISE(SCALE)                                            \
    "float randomNoise(vec2 p)\n"                                               \
    "{\n"                                                                       \
    "    float n = fract(43758.5453 * sin(12.9898 * p.x + 78.233 * p.y));\n"    \
    "    return (n - 0.5) * " VYR_GLSL_F(SCALE) ";\n"                           \
    "}\n"
// float randomNoise(float intensity, vec2 p), scale intensity * 4 / 255 (BlackWhite2).
#define VYR_GLSL_RANDOM_NOISE_INTENSITY                                         \
    "float randomNoise(float intensity, vec2 p)\n"                              \
    "{\n"                                                                       \
    "    float n = fract(43758.5453 * sin(12.9898 * p.x + 78.233 * p.y));\n"    \
    "    return (n - 0.5) * (intensity * 0.01568627450980392);\n"               \
    "}\n"

// ================================================================ colour cube

// vec4 NAME(vec4 colour, vec2 coordinate): the colour looked up in the 512 x 512 cube SAMPLER
// (8 x 8 tiles of 64 x 64; tile n at column n mod 8, row n / 8 from texture coordinate 0, blue
// slice n, red along x, green along y), the two slices nearest the blue value mixed; the
// source alpha is kept. The colour is scaled by 255/256 first.
#define VYR_GLSL_COLOR_CUBE(NAME, SAMPLER)                                                      \
    "vec4 " #NAME "(vec4 colour, vec2 coordinate)\n"                                            \
    "{\n"                                                                                       \
    "    vec3 c = clamp(colour.rgb * 255.0, 0.0, 255.0);\n"                                     \
    "    c = clamp(c * 0.00390625, 0.0, 1.0);\n"                                                \
    "    float blue = c.b * 63.0;\n"                                                            \
    "    float n1 = floor(blue);\n"                                                             \
    "    float n2 = ceil(blue);\n"                                                              \
    "    vec2 q1 = vec2(n1 - 8.0 * floor(n1 / 8.0), floor(n1 / 8.0));\n"                        \
    "    vec2 q2 = vec2(n2 - 8.0 * floor(n2 / 8.0), floor(n2 / 8.0));\n"                        \
    "    vec2 inTile = 0.5 / 512.0 + (0.125 - 1.0 / 512.0) * c.rg;\n"                           \
    "    vec4 s1 = texture2D(" #SAMPLER ", q1 * 0.125 + inTile);\n"                             \
    "    vec4 s2 = texture2D(" #SAMPLER ", q2 * 0.125 + inTile);\n"                             \
    "    vec4 result = mix(s1, s2, fract(blue));\n"                                             \
    "    return vec4(result.rgb, colour.a);\n"                                                  \
    "}\n"

// ================================================================ spline segments

// One natural-spline segment on 0..255: t = x - X_i, F = F_i, F2 = the slope, H = the width,
// Mi and Mj the second derivatives at both ends. The filter writes the knots and clamps.
#define VYR_GLSL_SPLINE_SEGMENT                                                                 \
    "float SplineSegment(float t, float F, float F2, float H, float Mi, float Mj)\n"           \
    "{\n"                                                                                       \
    "    return F + (F2 - (Mi / 3.0 + Mj / 6.0) * H) * t + 0.5 * Mi * t * t\n"                  \
    "             + (Mj - Mi) * t * t * t / (6.0 * H);\n"                                       \
    "}\n"

// ================================================================ source samplers

// The input image at a coordinate, from the external or the 2-D sampler.
#define VYR_GLSL_MY_TEXTURE2D                                                   \
    "vec4 myTexture2D(vec2 coordinate)\n"                                       \
    "{\n"                                                                       \
    "    if (bIsOESFragTxrImage == 1)\n"                                        \
    "        return texture2D(vFragTxrImageOES, coordinate);\n"                 \
    "    return texture2D(vFragTxrImage, coordinate);\n"                        \
    "}\n"

// The same with the coordinate held to the base range (the constant (1, 0, 1, 0): 0..1).
#define VYR_GLSL_YUV_DECODE1                                                                    \
    "const vec4 u_baseTexRange = vec4(1.0, 0.0, 1.0, 0.0);\n"                                   \
    "vec4 yuvDecode1(vec2 coordinate)\n"                                                        \
    "{\n"                                                                                       \
    "    vec2 p;\n"                                                                             \
    "    p.x = clamp(coordinate.x, u_baseTexRange.y, u_baseTexRange.x + u_baseTexRange.y);\n"   \
    "    p.y = clamp(coordinate.y, u_baseTexRange.w, u_baseTexRange.z + u_baseTexRange.w);\n"   \
    "    if (bIsOESFragTxrImage == 1)\n"                                                        \
    "        return texture2D(vFragTxrImageOES, p);\n"                                          \
    "    return texture2D(vFragTxrImage, p);\n"                                                 \
    "}\n"

// ================================================================ direct-drawing declarations

// A direct-drawing filter's declarations with its table on unit 1 and no constant block (the
// renderer may still upload "u_effectParam"; GL ignores an upload to a name the text lacks).
#define VYR_FS_DIRECT_DECLS_TABLE                       \
    "precision highp float;\n"                          \
    "varying vec2 vFragTexcoord0;\n"                    \
    "uniform sampler2D vFragTxrImage;\n"                \
    "uniform highp sampler2D sampler2DEffectTable;\n"

// The same with the table named vTable1.
#define VYR_FS_DIRECT_DECLS_VTABLE1                     \
    "precision highp float;\n"                          \
    "varying vec2 vFragTexcoord0;\n"                    \
    "uniform sampler2D vFragTxrImage;\n"                \
    "uniform highp sampler2D vTable1;\n"

// A direct-drawing filter's declarations with the background picture alone (the shader-only
// filters: no table, no constant block).
#define VYR_FS_DIRECT_DECLS_IMAGE                       \
    "precision highp float;\n"                          \
    "varying vec2 vFragTexcoord0;\n"                    \
    "uniform sampler2D vFragTxrImage;\n"
