// CPU models of the black-and-white and vintage tone-curve filters and the two-pass
// Pravo13ModifiedDark (in models_mono_vintage_curves.cpp), written from the filters' formulas.
#pragma once

#include "filters/common/glsl_colour.h"
#include "filters/common/glsl_model.h"

namespace vyrtest {
namespace monovintage {

glsl::vec4 Model_Filter1995(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_TolamColor(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
// (W, H, sWeight): the block's u_effectParam.xyz for the frame.
glsl::vec4 Model_Zorav2(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t, float W, float H, float sWeight);
glsl::vec4 Model_BlackWhite(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_BlackWhite2(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_BlackWhiteA(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_BlackWhiteB(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_BlackWhiteVantu(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Pravo13Modified(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
// The grade and vignette of the second pass for an output of w x h (colour: the texel of the
// first pass's framebuffer at uv).
glsl::vec4 Model_Pravo13ModifiedDark(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t, float w, float h);
glsl::vec4 Model_Vintage(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_W01(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_W02(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_W03(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_JovT02(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);

// Shared pieces, for the tests' own checks.
float BlackAndWhite6(glsl::vec3 c, float reds, float yellows, float greens, float cyans, float blues, float magentas);
using glsl::SaturationFull;
glsl::vec3 HsvOf(glsl::vec3 c255);
float HueDelta(float hue, float delta, float x, float y, float z, float w);

}  // namespace monovintage
}  // namespace vyrtest
