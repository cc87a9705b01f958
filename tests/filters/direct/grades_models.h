// CPU models of the direct-drawing filters Momento, RedGelb, SoftLight, T1VSCocam, TIce,
// VintageB, VintageC, Vivid (one lookup texture each) and of the shader-only ColorOverlay, Ice,
// Orlith, Saturation and Vintagebreeze, written from their formulas with the GLSL-like model
// library; their case rows; and the pictures they should draw.
#pragma once

#include <vector>

#include "filters/direct/direct_models.h"

namespace vyrdirectgrades {

using vyrdirect::DirectCase;
using vyrdirect::Where;

glsl::vec4 Model_Momento(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_RedGelb(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_SoftLight(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_T1VSCocam(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_TIce(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_VintageB(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_VintageC(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Vivid(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_ColorOverlay(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Ice(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Orlith(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Vintagebreeze(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
// The Saturation filter at the value its F70 shell hands (0.7), and at any value p.
glsl::vec4 Model_Saturation(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 SaturationFilter(glsl::vec4 colour, float p);

// The thirteen filters; shader-only filters have no recipe (pfnRows null, lRows 0).
const std::vector<DirectCase>& Cases();
const DirectCase* FindCase(const char* szName);

// What the filter leaves for src (texel (x, y) at pixel (x, y)), as vyrdirect::DirectModelImage,
// also for the filters without a table. pfnModel overrides the case's model when not null.
glrig::Image ModelImage(const DirectCase& c, const glrig::Image& src, Where where,
                        vyrtest::PFN_FilterModel pfnModel = nullptr);
// The same for a colour function of the colour alone (the Saturation filter at another value).
glrig::Image ModelImageOf(const glrig::Image& src, Where where, glsl::vec4 (*fn)(glsl::vec4, float), float p);

}  // namespace vyrdirectgrades
