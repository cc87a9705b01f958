// The shared shader texts on real GL: every text compiles and links with the texts it is used
// with, and the shared functions compute what they are meant to (read back and compared with
// values computed here on the CPU).
#include <math.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/xshadertexts.h"
#include "support/glrig.h"

namespace {

// ------------------------------------------------------------------ every text compiles

struct ShaderCase {
    // Only labels failure messages; no test looks a row up by it, so it can be reworded freely.
    const char* name;
    // Has to write every varying that the fragment text of the same row reads, or the pair fails
    // to link. That is why the row reading new_pose is paired with the overlay vertex text.
    const char* vs;
    const char* fs;  // base text (where the renderer joins one) + the filter's text
};

// A filter function over the common base text that reads the table and the constant block.
#define FUNC_TABLE                                                                       \
    "vec4 func(vec4 colour, vec2 coord)\n"                                               \
    "{\n"                                                                                \
    "    float r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"            \
    "    return vec4(r, colour.gb, colour.a) * u_effectParam.x;\n"                        \
    "}\n"

// Each row's fragment text is one literal, joined from adjacent pieces by the compiler. The order
// of the pieces matters, because GLSL needs a declaration before its use: base text first, then
// shared helpers, then the filter function, then the main that calls it by the name given as the
// macro argument. Two tests walk this table, one over the plain strings and one through the GL
// compiler, so a new row is covered by both.
const ShaderCase kCases[] = {
    // Base texts with the mains they are used with.
    {"common base, common main", VYR_VS_COMMON, VYR_FS_BASE_COMMON FUNC_TABLE VYR_FS_MAIN(func)},
    {"common base, colour-only main", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON "vec4 lomo(vec4 c) { return texture2D(sampler2DEffectTable, c.rg); }\n"
         VYR_FS_MAIN_COLOUR(lomo)},
    {"common base, main with saturation", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_SATURATION
     "vec4 w02(vec4 c, vec2 t) { return vec4(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r, c.gba); }\n"
         VYR_FS_MAIN_SATURATION(w02)},
    {"common base, main with dark corner", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON "vec4 DarkCorner(vec4 c) { c.rgb *= 1.0 - 0.3125 * u_effectParam.x; return c; }\n"
                        "vec4 pravo13modifieddarkcorner(vec4 c, vec2 t) { return c; }\n"
         VYR_FS_MAIN_DARKCORNER(pravo13modifieddarkcorner)},
    {"mediump base, three-component vertex text", VYR_VS_THREE_COMPONENT,
     VYR_FS_BASE_MEDIUMP FUNC_TABLE VYR_FS_MAIN(func)},
    {"mediump base, common vertex text", VYR_VS_COMMON, VYR_FS_BASE_MEDIUMP FUNC_TABLE VYR_FS_MAIN(func)},
    {"lowp base", VYR_VS_COMMON, VYR_FS_BASE_LOWP FUNC_TABLE VYR_FS_MAIN(func)},
    {"low-precision table base", VYR_VS_COMMON, VYR_FS_BASE_LOWP_TABLE FUNC_TABLE VYR_FS_MAIN(func)},
    {"base without the constant, cube, three-component vertex text", VYR_VS_THREE_COMPONENT,
     VYR_FS_BASE_NO_PARAM VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable) VYR_FS_MAIN(func)},
    {"two tables with new_pose, overlay vertex text", VYR_VS_OVERLAY,
     VYR_FS_BASE_TWO_TABLES VYR_GLSL_VIBRANCE_SOFTLIGHT VYR_GLSL_OVERLAY_PIXEL
     "vec4 func(vec4 c, vec2 t)\n"
     "{\n"
     "    vec4 m = texture2D(sampler2DEffectTable1, new_pose);\n"
     "    vec3 v = Vibrance_SoftLight(c.rgb, m.rgb, u_effectParam.x);\n"
     "    v.r = overlayPixel(texture2D(sampler2DEffectTable, vec2(v.r, 0.0)).r, v.r);\n"
     "    return vec4(v, c.a);\n"
     "}\n" VYR_FS_MAIN(func)},
    {"two tables without new_pose, cube on the second table", VYR_VS_COMMON,
     VYR_FS_BASE_TWO_TABLES_NO_POSE VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable1) VYR_FS_MAIN(func)},
    {"cube named costal", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_COLOR_CUBE(costal, sampler2DEffectTable) VYR_FS_MAIN(costal)},
    {"cube named pravo15modified", VYR_VS_OVERLAY,
     VYR_FS_BASE_TWO_TABLES VYR_GLSL_COLOR_CUBE(pravo15modified, sampler2DEffectTable) VYR_FS_MAIN(pravo15modified)},

    // The shared colour functions.
    {"Saturation, full form (vec4 and vec3)", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_SATURATION
     "vec4 func(vec4 c, vec2 t) { vec4 a = Saturation(c, -0.49); return vec4(Saturation(a.rgb, 0.3), a.a); }\n"
         VYR_FS_MAIN(func)},
    {"Saturation, full form on 0..255", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_SATURATION_255
     "vec4 func(vec4 c, vec2 t) { vec4 a = Saturation(c * 255.0, 0.2); return vec4(Saturation(a.rgb, -0.2), a.a) / 255.0; }\n"
         VYR_FS_MAIN(func)},
    {"Saturation, linear form", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_SATURATION_LINEAR
     "vec4 func(vec4 c, vec2 t) { return vec4(Saturation(c.rgb, 0.15), c.a); }\n" VYR_FS_MAIN(func)},
    {"ColorSelect on 0..1, every term form", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_COLORSELECT_TERMS VYR_GLSL_COLORSELECT_OPEN
         VYR_CS_GROUP(isReds) VYR_CS_REDUCE(r, W1, 13) VYR_CS_FLOOR_REDUCE(g, W1, 16) VYR_CS_ADD(b, W1, 0.19) VYR_CS_END
         VYR_CS_GROUP(isYellows) VYR_CS_ADD(r, W2, -1) VYR_CS_END
         VYR_CS_GROUP(isWhites) VYR_CS_WHITES_LIFT(r, 20) VYR_CS_WHITES_LIFT_SUBTRACT(g, 10)
             VYR_CS_WHITES_ADD(b, 0.58) VYR_CS_WHITES_ADD_NO_FLOOR(r, 0.42) VYR_CS_END
         VYR_CS_GROUP(true) VYR_CS_REDUCE(r, W3, 87) VYR_CS_END
         VYR_CS_GROUP(isBlacks) VYR_CS_BLACKS_SCALE(r, 53) VYR_CS_BLACKS_ADD(b, 1) VYR_CS_END
         VYR_GLSL_COLORSELECT_CLOSE
     "vec4 func(vec4 c, vec2 t) { return vec4(ColorSelect(c.rgb), c.a); }\n" VYR_FS_MAIN(func)},
    {"ColorSelect on 0..255", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_COLORSELECT_TERMS VYR_GLSL_COLORSELECT_OPEN_255
         VYR_CS_GROUP(isCyans) VYR_CS_ADD(g, W2, 1.0) VYR_CS_END
         VYR_CS_GROUP(isMagentas) VYR_CS_REDUCE(b, W2, 5) VYR_CS_END
         VYR_GLSL_COLORSELECT_CLOSE_255
     "vec4 func(vec4 c, vec2 t) { return vec4(ColorSelect(c.rgb * 255.0) / 255.0, c.a); }\n" VYR_FS_MAIN(func)},
    {"HSVAdjust family", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_HSV_FAMILY
     "vec3 HSVAdjust(vec3 colour)\n"
     "{\n"
     "    vec3 c = colour * 255.0;\n"
     "    vec3 hsv = HSVAdjust_GetHSV(c);\n"
     "    float dl = 0.0 - HSVAdjust_GetDelta(hsv.x, 0.1, " VYR_GLSL_HSV_RANGE_RED ");\n"
     "    if (dl != 0.0) c = HSVAdjust_Lightness(c, dl);\n"
     "    float ds = 0.05 + HSVAdjust_GetDelta(hsv.x, 0.2, " VYR_GLSL_HSV_RANGE_YELLOW ");\n"
     "    if (ds != 0.0) c = HSVAdjust_Saturation(c, ds);\n"
     "    float dh = floor(HSVAdjust_GetDelta(hsv.x, 10.0, " VYR_GLSL_HSV_RANGE_CYAN "))"
     " + floor(HSVAdjust_GetDelta(hsv.x, -8.0, " VYR_GLSL_HSV_RANGE_BLUE "));\n"
     "    if (dh != 0.0) {\n"
     "        hsv.x = mod(hsv.x + dh + 360.0, 360.0);\n"
     "        c = HSVAdjust_HSVToRGB(c, hsv);\n"
     "    }\n"
     "    return clamp(c / 255.0, 0.0, 1.0);\n"
     "}\n"
     "vec4 func(vec4 c, vec2 t) { return vec4(HSVAdjust(c.rgb), c.a); }\n" VYR_FS_MAIN(func)},
    {"ApplyBlackAndWhite, six weights", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_APPLY_BLACK_AND_WHITE(0.4, 0.6, 0.4, 0.6, 0.2, 0.8)
     "vec4 func(vec4 c, vec2 t) { return vec4(vec3(ApplyBlackAndWhite(c.rgb)), c.a); }\n" VYR_FS_MAIN(func)},
    {"blend functions", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_ALPHA_PIXEL VYR_GLSL_ALPHA_BLEND VYR_GLSL_OVERLAY VYR_GLSL_OVERLAY_PIXEL
         VYR_GLSL_SCREEN_PIXEL
     "vec4 func(vec4 c, vec2 t)\n"
     "{\n"
     "    float a = alphaPixel(0.37, c.r, 0.61);\n"
     "    float b = alphaBlend(c.g, overlay(c.g, 0.5), 0.4);\n"
     "    float d = overlayPixel(0.2, c.b);\n"
     "    vec3 s = screenPixel(c.rgb * 255.0, vec3(30.0)) / 255.0;\n"
     "    return vec4(a, b, d * s.b, c.a);\n"
     "}\n" VYR_FS_MAIN(func)},
    {"AdjustVibrance", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_ADJUST_VIBRANCE
     "vec4 func(vec4 c, vec2 t) { return vec4(AdjustVibrance(c.rgb, -0.4), c.a); }\n" VYR_FS_MAIN(func)},
    {"randomNoise with a scale", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_RANDOM_NOISE(0.235294)
     "vec4 func(vec4 c, vec2 t) { return c + randomNoise(t); }\n" VYR_FS_MAIN(func)},
    {"randomNoise with an intensity", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_RANDOM_NOISE_INTENSITY
     "vec4 func(vec4 c, vec2 t) { return c + randomNoise(u_effectParam.y, t); }\n" VYR_FS_MAIN(func)},
    {"spline segment", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_SPLINE_SEGMENT
     "float Curve1(float x)\n"
     "{\n"
     "    float v = x * 255.0;\n"
     "    float f = (v < 110.0) ? SplineSegment(v, 0.0, 1.409, 110.0, 0.0, -0.0082)\n"
     "                          : SplineSegment(v - 110.0, 155.0, 0.825, 103.0, -0.0082, 0.0);\n"
     "    return clamp(f, 0.0, 255.0) / 255.0;\n"
     "}\n"
     "vec4 func(vec4 c, vec2 t) { return vec4(Curve1(c.r), c.gba); }\n" VYR_FS_MAIN(func)},
    {"myTexture2D", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_MY_TEXTURE2D
     "vec4 func(vec4 c, vec2 t) { return 0.5 * (c + myTexture2D(t + vec2(0.01, 0.0))); }\n" VYR_FS_MAIN(func)},
    {"yuvDecode1", VYR_VS_COMMON,
     VYR_FS_BASE_COMMON VYR_GLSL_YUV_DECODE1
     "vec4 func(vec4 c, vec2 t) { return yuvDecode1(t * 1.5); }\n" VYR_FS_MAIN(func)},

    // Direct-drawing filters: no base text, the direct mains.
    {"direct main", VYR_VS_COMMON,
     VYR_FS_DIRECT_DECLS VYR_GLSL_SATURATION_VEC3
     "vec4 func(vec4 c, vec2 t) { return vec4(Saturation(c.rgb, 0.2) * u_effectParam.w, c.a); }\n"
         VYR_FS_DIRECT_MAIN(func)},
    {"direct main, colour only", VYR_VS_COMMON,
     VYR_FS_DIRECT_DECLS "vec4 func(vec4 c) { return texture2D(sampler2DEffectTable, c.rg); }\n"
         VYR_FS_DIRECT_MAIN_COLOUR(func)},
    {"direct main with a named argument", VYR_VS_COMMON,
     VYR_FS_DIRECT_DECLS "uniform float fSaturationParam;\n"
     "vec4 Saturation(vec4 c, float p) { float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); return vec4(mix(vec3(g), c.rgb, p), c.a); }\n"
         VYR_FS_DIRECT_MAIN_ARG(Saturation, fSaturationParam)},
};

// GLSL ES wants an extension directive ahead of every non-preprocessor token, so a declaration
// slipped in before it can cost the external sampler. A lenient driver may let that pass, which is
// why the strings themselves are checked. This is a plain TEST with no GL fixture, so it needs no
// context.
TEST(SharedShaderTexts, ExternalSamplerTextsStartWithTheExtension) {
    const char* const bases[] = {VYR_FS_BASE_COMMON,  VYR_FS_BASE_MEDIUMP,    VYR_FS_BASE_LOWP,
                                 VYR_FS_BASE_LOWP_TABLE, VYR_FS_BASE_NO_PARAM, VYR_FS_BASE_TWO_TABLES,
                                 VYR_FS_BASE_TWO_TABLES_NO_POSE};
    // Matched byte for byte, newline included; another spacing of the same directive would fail
    // here even though a compiler would accept it.
    const char kExt[] = "#extension GL_OES_EGL_image_external : require\n";
    for (const char* b : bases) {
        // Proves that the base really declares the external sampler. Without it, a base that lost
        // the sampler would pass unnoticed, since the loop over the joined texts skips whatever
        // does not mention it.
        ASSERT_NE(strstr(b, "samplerExternalOES"), nullptr);
        // The length comes from strlen, which leaves out the terminating zero; counting that byte
        // too would demand that the base end right after the directive.
        EXPECT_EQ(strncmp(b, kExt, strlen(kExt)), 0) << b;
    }
    // The joined texts are checked as well as the bases, to catch a row that puts a helper in
    // front of its base text. Rows that never mention the external sampler have nothing to prove
    // and are passed over.
    for (const ShaderCase& c : kCases) {
        if (strstr(c.fs, "samplerExternalOES") != nullptr) {
            EXPECT_EQ(strncmp(c.fs, kExt, strlen(kExt)), 0) << c.name;
        }
    }
}

// Adds nothing of its own to GLTest; it gives the tests that need a GL context a suite separate
// from the string check.
class SharedShaderGL : public glrig::GLTest {};

// Failures are recorded with EXPECT, so one run reports every broken row with its compiler log
// instead of stopping at the first.
TEST_F(SharedShaderGL, EveryTextCompilesAndLinks) {
    for (const ShaderCase& c : kCases) {
        // Fresh for each row, so a message carries the log of its own program alone.
        std::string log;
        // Zero stands for a failed compile or link, as GL never gives a real program that name. A
        // program that did build belongs to this loop and is deleted before the next row.
        const GLuint program = glrig::BuildProgram(c.vs, c.fs, &log);
        EXPECT_NE(program, 0u) << c.name << ":\n" << log;
        if (program != 0) glDeleteProgram(program);
    }
}

// ------------------------------------------------------------------ drawing through a text

struct Drawn {
    // The pixels read back from the framebuffer; meaningful only when ok is true.
    glrig::Image image;
    // Filled while the program is built; the callers print it when ok is false.
    std::string log;
    // True once the program has built and the picture has been read back. It says nothing about
    // the pixel values, which each test compares itself.
    bool ok = false;
};

// Draws a w x h input picture (2-D texture, nearest) through the program into a w x h
// framebuffer, the way the filter pass feeds a program: identity matrices, opacity 1,
// the picture on unit 0, tables on units 1 and 2, the external sampler on a unit of its own.
Drawn DrawThrough(const char* vs, const char* fs, int w, int h, const std::vector<uint8_t>& input,
                  GLuint table0 = 0, const float* effectParam = nullptr) {
    // Effects of a draw are confined to this call: the source texture, framebuffer and program are
    // made and freed here, while table0 stays the caller's to free. The input must hold w x h x 4
    // bytes of RGBA.
    Drawn d;
    const GLuint program = glrig::BuildProgram(vs, fs, &d.log);
    // Nothing but the failed program has been attempted yet, so there is nothing to free; ok stays
    // false and the log explains why.
    if (program == 0) return d;
    // With nearest filtering and a viewport of the picture's own size, every fragment centre falls
    // on a texel centre, so pixel (x, y) reads exactly input texel (x, y). For w = 16, pixel 3
    // samples at 3.5 / 16, the middle of texel 3.
    GLuint src = glrig::MakeTexture2D(w, h, input.data(), GL_NEAREST);
    glrig::Fbo fbo = glrig::MakeFbo(w, h);
    // Two triangles over the whole of clip space, each vertex being x, y, z, u, v. Texture (0, 0)
    // sits at clip (-1, -1), so input row 0 is drawn into framebuffer row 0 and the tests can
    // index both alike.
    static const float kQuad[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1,
                                  -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, -1, 1, 0, 0, 1};
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.fbo);
    glViewport(0, 0, w, h);
    // Has to come before the glUniform calls below, which write to the program in use.
    glUseProgram(program);
    const GLint pos = glGetAttribLocation(program, "vPosition");
    const GLint tex = glGetAttribLocation(program, "vTexcoord0");
    // An attribute the compiler dropped (a text that never reads its coordinate) has no location.
    if (pos >= 0) {
        // The stride of 20 bytes is five floats. The pointer is to client memory, so no array
        // buffer may be bound here, or GL would take the address for an offset into it; the array
        // must also stay alive until glDrawArrays has read it.
        glVertexAttribPointer(pos, 3, GL_FLOAT, GL_FALSE, 20, kQuad);
        glEnableVertexAttribArray(pos);
    }
    if (tex >= 0) {
        // Starts three floats in, past the position of the first vertex.
        glVertexAttribPointer(tex, 2, GL_FLOAT, GL_FALSE, 20, kQuad + 3);
        glEnableVertexAttribArray(tex);
    }
    // Uniforms need no check like the one for attributes: a name the program lacks gives location
    // -1, which the glUniform calls silently ignore, so one list of settings serves every text.
    glUniformMatrix4fv(glGetUniformLocation(program, "matrixView"), 1, GL_FALSE, kIdentity);
    glUniformMatrix4fv(glGetUniformLocation(program, "uTexMatrix"), 1, GL_FALSE, kIdentity);
    glUniform1i(glGetUniformLocation(program, "bIsOESFragTxrImage"), 0);
    glUniform1f(glGetUniformLocation(program, "fCoverOpacity"), 1.0f);
    glUniform1i(glGetUniformLocation(program, "vFragTxrImage"), 0);
    // GL refuses a draw when samplers of two different types point at the same texture unit.
    // Samplers start at unit 0, so without this line the external sampler would share the unit of
    // the 2-D picture and nothing would be drawn.
    glUniform1i(glGetUniformLocation(program, "vFragTxrImageOES"), 3);
    glUniform1i(glGetUniformLocation(program, "sampler2DEffectTable"), 1);
    glUniform1i(glGetUniformLocation(program, "sampler2DEffectTable1"), 2);
    // When left out, the block keeps the zeros it gets at linking. A text that scales its result
    // by it, as FUNC_TABLE does by u_effectParam.x, would then draw zeros, so such a text needs
    // the argument.
    if (effectParam != nullptr) glUniform4fv(glGetUniformLocation(program, "u_effectParam"), 1, effectParam);
    // Unit 0 is selected last, both here and in the unbinding after the draw, so texture calls
    // made after this function act on unit 0 again.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, table0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Enabled arrays outlive the program, and another program may place its attributes elsewhere,
    // so they are switched off to keep a later draw from reading this quad.
    if (pos >= 0) glDisableVertexAttribArray(pos);
    if (tex >= 0) glDisableVertexAttribArray(tex);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Read back before the framebuffer is freed below, since the pixels exist nowhere else.
    d.image = glrig::ReadFbo(fbo);
    d.ok = true;
    glrig::FreeFbo(fbo);
    glrig::FreeTexture(src);
    glDeleteProgram(program);
    return d;
}

// ------------------------------------------------------------------ colour cube

// A cube whose texels encode their own address: red = 4 x (x in the tile), green = 4 x (y in
// the tile), blue = 4 x (tile number). Both samples of a lookup share their place in the tile,
// so red and green come back exact; blue comes back as 4 x (slice 1 + fract(blue) x (slice 2 -
// slice 1)), which shows both slices the lookup read.
std::vector<uint8_t> AddressCube() {
    // The 512 x 512 picture is 8 x 8 tiles of 64 x 64 texels, one tile per blue slice, 64 in all.
    std::vector<uint8_t> cube(512 * 512 * 4);
    for (int y = 0; y < 512; y++)
        for (int x = 0; x < 512; x++) {
            // Texel (130, 70), for example, is 2 across and 6 down in tile 8 + 2 = 10, and holds
            // (8, 24, 40). The largest index is 63, so the largest value is 252 and fits a byte.
            // The step of 4 keeps a neighbouring texel apart from a rounding error of one level.
            uint8_t* t = &cube[(static_cast<size_t>(y) * 512 + x) * 4];
            t[0] = static_cast<uint8_t>((x % 64) * 4);
            t[1] = static_cast<uint8_t>((y % 64) * 4);
            t[2] = static_cast<uint8_t>(((y / 64) * 8 + x / 64) * 4);
            t[3] = 255;
        }
    return cube;
}

TEST_F(SharedShaderGL, ColourCubeLookupPicksTheTexelsOfItsFormula) {
    constexpr int W = 16, H = 16;
    std::vector<uint8_t> input(W * H * 4);
    // A fixed seed gives the same colours on every run, so a reported input index can be
    // reproduced. The channels come from the upper three bytes of the state, as the low bits of
    // such a generator repeat after short periods.
    uint32_t state = 12345;
    for (int i = 0; i < W * H; i++) {
        state = state * 1664525u + 1013904223u;
        uint8_t* p = &input[i * 4];
        p[0] = static_cast<uint8_t>(state >> 24);
        p[1] = static_cast<uint8_t>(state >> 16);
        p[2] = static_cast<uint8_t>(state >> 8);
        p[3] = 255;
    }
    // Edge colours: black (slice 0 twice), white and b = 255 (slices 62 and 63, fract 0.75390625).
    const uint8_t specials[][3] = {{0, 0, 0}, {255, 255, 255}, {10, 200, 255}, {255, 0, 1}, {1, 254, 128}};
    // Copies three bytes per pixel and so keeps the alpha of 255. The order matters: the last
    // checks of this test expect black in pixel 0 and a colour with b = 255 in pixel 2.
    for (size_t k = 0; k < sizeof specials / sizeof specials[0]; k++) memcpy(&input[k * 4], specials[k], 3);

    const std::vector<uint8_t> cubeTexels = AddressCube();
    // Nearest, because linear filtering would blend neighbouring addresses, and at a tile's edge
    // those of another slice, and hide which texel was read.
    const GLuint cube = glrig::MakeTexture2D(512, 512, cubeTexels.data(), GL_NEAREST);
    const Drawn d = DrawThrough(VYR_VS_COMMON,
                                VYR_FS_BASE_COMMON VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable) VYR_FS_MAIN(func),
                                W, H, input, cube);
    ASSERT_TRUE(d.ok) << d.log;

    glrig::Image expected(W, H);
    int checked = 0;
    for (int i = 0; i < W * H; i++) {
        const uint8_t* in = &input[i * 4];
        // The formula in double: c = colour / 256; slices floor and ceil of 63 c.b; texel
        // 64 q + floor(0.5 + 63 c) inside the tile along x (red) and y (green).
        const double cr = in[0] / 256.0, cg = in[1] / 256.0, blue = in[2] / 256.0 * 63.0;
        // The two slices and the weight between them. For b = 128, blue is 128 / 256 x 63 = 31.5,
        // so slices 31 and 32 are mixed half and half and the pixel should hold 4 x 31.5 = 126.
        const double n1 = floor(blue), f = blue - n1;
        // The place inside a tile runs from 0.5 for input 0 to about 63.25 for 255, so it never
        // leaves the tile. Red 200 gives 0.5 + 49.21875 = 49.71875, hence texel 49 and an expected
        // value of 196.
        const double ax = 0.5 + 63.0 * cr, ay = 0.5 + 63.0 * cg;
        uint8_t* e = expected.at(i % W, i / W);
        e[0] = static_cast<uint8_t>(4 * floor(ax));
        e[1] = static_cast<uint8_t>(4 * floor(ay));
        e[2] = static_cast<uint8_t>(lround(4.0 * (n1 + f)));
        e[3] = 255;
        // The source sampler is lowp (the base text gives it no precision): Mesa, like phone GPUs,
        // hands its colours over in half precision, truncated, up to 5e-4 below k / 255. A sample
        // place within 0.05 texel above a texel edge may therefore land on the texel below it.
        const uint8_t* a = d.image.at(i % W, i / W);
        // Red 128 is such a case: its place is 0.5 + 31.5 = 32 exactly, so texel 32 (value 128) is
        // expected and texel 31 (value 124) is accepted too. Only a step of exactly one texel down
        // is let through; any other difference still fails.
        if (ax - floor(ax) < 0.05 && a[0] == e[0] - 4) e[0] = a[0];
        if (ay - floor(ay) < 0.05 && a[1] == e[1] - 4) e[1] = a[1];
        checked++;
    }
    EXPECT_EQ(checked, W * H);
    // Red, green and alpha exact; blue within 1 (the mixed value is rounded to 8 bits).
    EXPECT_IMAGES_NEAR("colour_cube_lookup", d.image, expected, 1);
    // The image comparison above lets every channel be one level off, so red and green are checked
    // again here for equality, with the input colour and its computed place in the message.
    for (int i = 0; i < W * H; i++) {
        const uint8_t* a = d.image.at(i % W, i / W);
        const uint8_t* e = expected.at(i % W, i / W);
        const uint8_t* in = &input[i * 4];
        EXPECT_EQ(a[0], e[0]) << "red place of input " << i << " (" << int(in[0]) << ", " << int(in[1]) << ", "
                              << int(in[2]) << "), place " << 0.5 + 63.0 * in[0] / 256.0;
        EXPECT_EQ(a[1], e[1]) << "green place of input " << i << " (" << int(in[0]) << ", " << int(in[1]) << ", "
                              << int(in[2]) << "), place " << 0.5 + 63.0 * in[1] / 256.0;
    }
    // b = 255 reads slices 62 and 63 with fract 0.75390625: blue 4 x 62.7539 = 251.
    EXPECT_NEAR(d.image.at(2, 0)[2], 251, 1);
    // b = 0 reads slice 0 twice.
    EXPECT_EQ(d.image.at(0, 0)[2], 0);
    GLuint c = cube;
    glrig::FreeTexture(c);
}

// ------------------------------------------------------------------ mains and functions

TEST_F(SharedShaderGL, CommonMainMultipliesByItsOwnAlpha) {
    // A result with alpha 0.5 at opacity 1 leaves with colour halved and alpha 0.25.
    const std::vector<uint8_t> input(4 * 4 * 4, 255);
    // The function ignores its inputs and returns a constant, so only the arithmetic of the main
    // is measured. Alpha is multiplied by itself too: 0.5 x 0.5 x 255 = 63.75, where a main that
    // scaled colour alone would leave 127.5. Red is 0.8 x 0.5 x 255 = 102.
    const Drawn d = DrawThrough(VYR_VS_COMMON,
                                VYR_FS_BASE_COMMON
                                "vec4 func(vec4 c, vec2 t) { return vec4(0.8, 0.4, 0.2, 0.5); }\n" VYR_FS_MAIN(func),
                                4, 4, input);
    ASSERT_TRUE(d.ok) << d.log;
    const uint8_t* p = d.image.at(1, 1);
    EXPECT_NEAR(p[0], 102, 1);
    EXPECT_NEAR(p[1], 51, 1);
    EXPECT_NEAR(p[2], 25.5, 1);
    EXPECT_NEAR(p[3], 63.75, 1);
}

// For (255, 1, 0) the hue is 60 x 1 / 255, about 0.24 degrees, which rounds up to 1. Dividing by
// 255 in the shader makes the framebuffer store the hue as that same number.
TEST_F(SharedShaderGL, HueAndHueRangeHelpers) {
    // Pixel 0 holds the hue of (255, 1, 0) in red (1, since the hue is rounded up, not to 0);
    // pixels 1 to 5 the red-range deltas of 1.0 at hues 0, 355, 330, 30 and 50.
    const std::vector<uint8_t> input(8 * 1 * 4, 255);
    // The hue is picked by a loop that compares k with the pixel number, because GLSL ES 1.00 does
    // not oblige a fragment shader to support indexing an array by a computed value. Pixel 3 has
    // its centre at 3.5 / 8, so i is 3 and hues[2] is used.
    const char* fs = VYR_FS_BASE_COMMON VYR_GLSL_HSV_GETHSV VYR_GLSL_HSV_GETDELTA
        "vec4 func(vec4 c, vec2 t)\n"
        "{\n"
        "    float i = floor(t.x * 8.0);\n"
        "    if (i < 0.5) return vec4(HSVAdjust_GetHSV(vec3(255.0, 1.0, 0.0)).x / 255.0, 0.0, 0.0, 1.0);\n"
        "    float hues[5];\n"
        "    hues[0] = 0.0; hues[1] = 355.0; hues[2] = 330.0; hues[3] = 30.0; hues[4] = 50.0;\n"
        "    float h = 0.0;\n"
        "    for (int k = 0; k < 5; k++) if (float(k) == i - 1.0) h = hues[k];\n"
        "    return vec4(HSVAdjust_GetDelta(h, 1.0, " VYR_GLSL_HSV_RANGE_RED "), 0.0, 0.0, 1.0);\n"
        "}\n" VYR_FS_MAIN(func);
    const Drawn d = DrawThrough(VYR_VS_COMMON, fs, 8, 1, input);
    ASSERT_TRUE(d.ok) << d.log;
    EXPECT_EQ(d.image.at(0, 0)[0], 1);
    // Hues 0 and 355 lie on either side of the wrap, in the part where the delta holds in full.
    // Hues 330 and 30 are halfway along the 30-degree ramps, giving 0.5 x 255 = 127.5, and 50 is
    // beyond the range.
    const double expected[5] = {255, 255, 127.5, 127.5, 0};
    // Shifted by one because pixel 0 holds the hue result.
    for (int k = 0; k < 5; k++) EXPECT_NEAR(d.image.at(k + 1, 0)[0], expected[k], 1) << "hue case " << k;
}

// Grey has equal channels, so its distance from the mean of minimum and maximum is zero and no
// strength can move it. Black and white are the critical greys for the full forms, whose divisor
// would reach zero there without the small constants that the CPU model in glsl_colour.h shows.
TEST_F(SharedShaderGL, SaturationLeavesGreyAlone) {
    // Four pixels: black, a dark grey, a grey just above the middle, and white. On the 0..1 scale
    // 77 falls on the lower side of the lightness test at 0.5 and 128 on the upper. Alpha is full,
    // so the main's multiplication by it changes nothing.
    const std::vector<uint8_t> input = {0, 0, 0, 255, 77, 77, 77, 255, 128, 128, 128, 255, 255, 255, 255, 255};
    // The full form appears with a positive and a negative strength because the two take different
    // branches when the factor is worked out.
    const char* const forms[] = {
        VYR_FS_BASE_COMMON VYR_GLSL_SATURATION "vec4 func(vec4 c, vec2 t) { return Saturation(c, 0.8); }\n"
            VYR_FS_MAIN(func),
        VYR_FS_BASE_COMMON VYR_GLSL_SATURATION "vec4 func(vec4 c, vec2 t) { return Saturation(c, -0.6); }\n"
            VYR_FS_MAIN(func),
        VYR_FS_BASE_COMMON VYR_GLSL_SATURATION_255
        "vec4 func(vec4 c, vec2 t) { return vec4(Saturation(c.rgb * 255.0, 0.5) / 255.0, c.a); }\n" VYR_FS_MAIN(func),
        VYR_FS_BASE_COMMON VYR_GLSL_SATURATION_LINEAR
        "vec4 func(vec4 c, vec2 t) { return vec4(Saturation(c.rgb, 0.5), c.a); }\n" VYR_FS_MAIN(func),
    };
    glrig::Image expected(4, 1);
    // Sixteen bytes are the four pixels with their four channels; the expected picture is the
    // input itself.
    for (int i = 0; i < 16; i++) expected.rgba[i] = input[i];
    for (const char* fs : forms) {
        const Drawn d = DrawThrough(VYR_VS_COMMON, fs, 4, 1, input);
        ASSERT_TRUE(d.ok) << d.log;
        EXPECT_IMAGES_NEAR("saturation_grey", d.image, expected, 1);
    }
}

}  // namespace
