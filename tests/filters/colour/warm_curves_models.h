// CPU models of the warm tone-curve filters (NewWarmColor, NewWarmColorModified,
// NewWarmColorModified2, SmallFresh, Suny, T01Modified), written from their formulas with the
// GLSL-like model library (models_warm_curves.cpp).
#pragma once

#include "filters/common/glsl_model.h"

namespace vyrtest {

glsl::vec4 Model_NewWarmColor(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_NewWarmColorModified(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_NewWarmColorModified2(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_SmallFresh(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Suny(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_T01Modified(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);

// SmallFresh's hue turn of 8 degrees on a 0..255 colour.
glsl::vec3 SmallFresh_HueAdjust(glsl::vec3 V);

}  // namespace vyrtest
