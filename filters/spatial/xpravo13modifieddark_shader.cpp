// Pravo13ModifiedDark's shader texts.
#include "filters/spatial/xpravo13modifieddark.h"
#include "filters/common/xshadertexts.h"

// Its own vertex text: no matrices applied (the grade pass draws the framebuffer straight), and
// the offset from the vignette centre with its scaled copy for the fragment text.
const char* g_szPravo13ModifiedDarkFilter_VSCode =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec4 vTexcoord0;\n"
    "uniform mat4 matrixView;\n"
    "uniform mat4 uTexMatrix;\n"
    "uniform highp vec4 u_assistEffParam2;\n"
    "varying vec4 vFragColor;\n"
    "varying vec2 vFragTexcoord0;\n"
    "varying highp vec4 v_darkcorner;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vPosition;\n"
    "    vec2 t = vTexcoord0.xy;\n"
    "    vFragTexcoord0 = t;\n"
    "    highp vec4 p = u_assistEffParam2;\n"
    "    highp float dx = t.x - p.x;\n"
    "    highp float dy = t.y - p.y;\n"
    "    v_darkcorner = vec4(dx, dy, dx * p.z, dy * p.w);\n"
    "}\n";

// The grade text below declares no sampler of its own, so its table lookups depend on declarations
// placed ahead of it. The two tables match the descriptor's count of 2: grade table and layer
// image.
const char* g_szPravo13ModifiedDarkFilter_BaseFSCode = VYR_FS_BASE_TWO_TABLES;

// Each table lookup takes the previous one's output, so the row order matters: rows 0 and 1 change
// red and green alone, row 2 all channels, rows 3 to 5 one channel each, row 6 all again. The
// vignette squares the offset per fragment, since d is equal at all four corners and interpolating
// it would lose the shape. For a 1000 by 1000 output s is 400 and both scales are 6.25, so a
// corner has d = 3.125 and keeps about 0.18 of its colour, while the centre is unchanged.
const char* g_szPravo13ModifiedDarkFilter_FSCode =
    "varying highp vec4 v_darkcorner;\n"
    VYR_GLSL_OVERLAY
    VYR_GLSL_ALPHA_BLEND
    VYR_GLSL_SATURATION
    "float pravoDarkRow(float v, float x)\n"
    "{\n"
    "    return clamp(texture2D(sampler2DEffectTable, vec2(x, v)).r, 0.0, 1.0);\n"
    "}\n"
    "vec4 pravo13modifieddarkcorner(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = pravoDarkRow(0.0, c.r);\n"
    "    c.g = pravoDarkRow(0.125, c.g);\n"
    "    c = vec3(pravoDarkRow(0.25, c.r), pravoDarkRow(0.25, c.g), pravoDarkRow(0.25, c.b));\n"
    "    c = vec3(pravoDarkRow(3.0 / 8.0, c.r), pravoDarkRow(4.0 / 8.0, c.g), pravoDarkRow(5.0 / 8.0, c.b));\n"
    "    c = vec3(pravoDarkRow(6.0 / 8.0, c.r), pravoDarkRow(6.0 / 8.0, c.g), pravoDarkRow(6.0 / 8.0, c.b));\n"
    "    vec4 ret = Saturation(vec4(c, colour.a), -0.29);\n"
    "    ret.r = alphaBlend(ret.r, overlay(ret.r, 0.0), 1.0);\n"
    "    ret.g = alphaBlend(ret.g, overlay(ret.g, 0.0), 1.0);\n"
    "    ret.b = alphaBlend(ret.b, overlay(ret.b, 0.0), 1.0);\n"
    "    return ret;\n"
    "}\n"
    // Darkens outside the ellipse d <= 0.5 around the centre, whose axes follow the aspect.
    "vec4 DarkCorner(vec4 colour)\n"
    "{\n"
    "    highp float d = v_darkcorner.x * v_darkcorner.z + v_darkcorner.y * v_darkcorner.w;\n"
    "    d = max(d - 0.5, 0.0);\n"
    "    return vec4(colour.rgb * (1.0 - d * 0.3125), colour.a);\n"
    "}\n"
    VYR_FS_MAIN_DARKCORNER(pravo13modifieddarkcorner);
