// CPU models of the lomo and nature tone-curve filters (GoldenTime, Gorgeous, Lomo, LomoMagicSoft,
// Mono, N1Vs, N3vscocam, N3VsInit, Nature, NewColorBoots, Newfashion), written from their
// formulas with the GLSL-like model library (models_lomo_curves.cpp).
#pragma once

#include "filters/common/glsl_model.h"

namespace vyrtest {

// GoldenTime's noise at a texture coordinate: (fract(43758.5453 sin(12.9898 x + 78.233 y)) - 0.5)
// * 0.235294.
float GoldenTime_CpuNoise(glsl::vec2 uv);

glsl::vec4 Model_GoldenTime(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Gorgeous(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Lomo(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_LomoMagicSoft(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Mono(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_N1Vs(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_N3vscocam(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_N3VsInit(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Nature(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_NewColorBoots(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Newfashion(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);

// Lomo's shift and half saturation (Lomo3's mode-1 step too).
glsl::vec3 Model_LomoShiftHalfSaturation(glsl::vec3 c);
// Lomo3 with its constant block: effect = u_effectParam, p2 = u_assistEffParam2. The result is
// written as it is (no level, alpha not squared).
glsl::vec4 Model_Lomo3(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t, const float effect[4],
                       const float p2[4]);

}  // namespace vyrtest
