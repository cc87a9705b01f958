// CPU models of the seven overlay filters (ColdLomo, Fleeting, Golden, JapanBackLight,
// Lomography58, Riseinstagram, RiseinstagramModified), written from their formulas with the
// GLSL-like model library, and the overlay pictures the tests make for them.
//
// The models live in models_overlays.cpp (which also registers Fleeting, the one
// filter needing no resource file, with the shared filter suites).
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "filters/common/glsl_model.h"
#include "gltoolkit/xglutility.h"

namespace vyrtest {
namespace overlay {

// An 8-bit picture as a PNG file holds it: rows top-down, 1 (grey), 3 (RGB) or 4 (RGBA) channels.
struct Picture {
    int width = 0, height = 0, channels = 4;
    std::vector<uint8_t> data;
    Picture() = default;
    Picture(int w, int h, int ch) : width(w), height(h), channels(ch), data((size_t)w * h * ch, 0) {}
    uint8_t* at(int x, int y) { return &data[((size_t)y * width + x) * channels]; }
    const uint8_t* at(int x, int y) const { return &data[((size_t)y * width + x) * channels]; }
};

// texture2D of the picture's texture (nearest, clamped; row 0 at t = 0 is the top row): grey
// reads (L, L, L, 1), RGB alpha 1.
glsl::vec4 Sample(const Picture& p, float x, float y);

// Writes the picture as a PNG file (grey, RGB or RGBA by its channels).
bool SavePng(const std::string& path, const Picture& p);

// What a filter reads besides the source colour.
struct Inputs {
    std::vector<uint8_t> rows;  // the computed tone table (rows of 256), if any
    int nRows = 0;
    Picture t0, t1;             // the pictures of table 0 and table 1
    _tag_XEffect_DefaultConstant k{};  // the constant block
    float fNewPoseX = 0, fNewPoseY = 0;  // JapanBackLight: the overlay coordinate of the pixel
    glsl::Table Rows() const;
};

typedef glsl::vec4 (*PFN_OverlayModel)(glsl::vec4 colour, glsl::vec2 uv, const Inputs& in);

glsl::vec4 Model_ColdLomo(glsl::vec4 colour, glsl::vec2 uv, const Inputs& in);
glsl::vec4 Model_Fleeting(glsl::vec4 colour, glsl::vec2 uv, const Inputs& in);
glsl::vec4 Model_Golden(glsl::vec4 colour, glsl::vec2 uv, const Inputs& in);
glsl::vec4 Model_JapanBackLight(glsl::vec4 colour, glsl::vec2 uv, const Inputs& in);
glsl::vec4 Model_Lomography58(glsl::vec4 colour, glsl::vec2 uv, const Inputs& in);
glsl::vec4 Model_Riseinstagram(glsl::vec4 colour, glsl::vec2 uv, const Inputs& in);
glsl::vec4 Model_RiseinstagramModified(glsl::vec4 colour, glsl::vec2 uv, const Inputs& in);

// The overlay vertex text's coordinate for the untransformed texture coordinate (u, v).
glsl::vec2 NewPose(const _tag_XEffect_DefaultConstant& k, float u, float v);

// Fleeting's two compiled-in pictures, as the library's images hold them.
const Picture& FleetingImage1();
const Picture& FleetingImage2();

}  // namespace overlay
}  // namespace vyrtest
