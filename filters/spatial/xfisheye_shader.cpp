// Fisheye's shader texts.
#include "filters/common/xshadertexts.h"
#include "filters/spatial/xfisheye.h"

// GLSL strings for a one-pass warp: the fragment text scales a coordinate's offset from the
// picture centre by 0.5 * L, which grows outwards, and samples the external or 2D input there. For
// a square frame with p = 1, h = 0.5 and k = 2, L is 1 at the centre (half the offset, twice the
// size) and 2 at a corner, which stays put.
const char* g_szFisheyeFilter_VSCode = VYR_VS_COMMON;
// Declares the uniforms that fisheye() reads, so it has to precede that text or the shader won't
// compile. The function divides by u_assistEffParam2.x and .y, so both must be non-zero when
// drawing.
const char* g_szFisheyeFilter_BaseFSCode =
    VYR_FS_BASE_PREFIX(highp)
    VYR_FS_DECL_EFFECT_PARAM
    "uniform highp vec4 u_assistEffParam2;\n";
// (p, h, k) = u_effectParam.xyz: exponent, half the aspect ratio, 4 / (a * a + 1);
// (a, b, c, d) = u_assistEffParam2: the coordinate scale and offset.
const char* g_szFisheyeFilter_FSCode =
    "vec2 fisheye(vec2 t)\n"
    "{\n"
    "    float p = u_effectParam.x;\n"
    "    float h = u_effectParam.y;\n"
    "    float k = u_effectParam.z;\n"
    "    vec4 s = u_assistEffParam2;\n"
    "    vec2 q = vec2(t.x * s.x - s.z, t.y * s.y - s.w);\n"
    "    float dx = q.x - h;\n"
    "    float dy = q.y - 0.5;\n"
    "    float RRX = (dx * dx + 0.25) * k;\n"
    "    float RRY = (dy * dy + h * h) * k;\n"
    "    float L = pow(RRX, p) + pow(RRY, p);\n"
    "    return vec2((0.5 * L * dx + h + s.z) / s.x, (0.5 * L * dy + 0.5 + s.w) / s.y);\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec2 t = fisheye(vFragTexcoord0);\n"
    "    vec4 colour;\n"
    "    if (bIsOESFragTxrImage == 1)\n"
    "        colour = texture2D(vFragTxrImageOES, t);\n"
    "    else\n"
    "        colour = texture2D(vFragTxrImage, t);\n"
    "    gl_FragColor = colour;\n"
    "}\n";
