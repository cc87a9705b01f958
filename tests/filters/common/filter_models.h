// CPU models of the filters' fragment computations (filter_models.cpp), and the shared colour
// functions they use, written from the formulas with the GLSL-like model library.
#pragma once

#include "filters/common/glsl_model.h"

namespace vyrtest {

// Selective colour on the 0..255 scale: the groups, weights and term forms of the shared
// ColorSelect function. Terms are added in the order a filter calls them.
struct SelectiveColour {
    glsl::vec3 c;       // the colour, 0..255
    glsl::vec3 delta;   // accumulated change
    float mx, mn, md;   // max, min, mid
    float W1, W2, W3;   // primary, secondary and neutral weights

    explicit SelectiveColour(glsl::vec3 colour255);
    bool reds() const { return c.x == mx; }
    bool greens() const { return c.y == mx; }
    bool blues() const { return c.z == mx; }
    bool cyans() const { return c.x == mn; }
    bool magentas() const { return c.y == mn; }
    bool yellows() const { return c.z == mn; }
    bool whites() const { return c.x >= 128.0f && c.y >= 128.0f && c.z >= 128.0f; }
    bool blacks() const { return c.x < 128.0f && c.y < 128.0f && c.z < 128.0f; }

    float N(int ch) const;
    float D(int ch) const;
    float P(int ch) const;
    float Q(int ch) const;

    void add(int ch, float W, float k);
    void reduce(int ch, float W, float K);
    void reduceFloored(int ch, float W, float K);
    void whitesLift(int ch, float K, float sign = 1.0f);
    void whitesAdd(int ch, float k, bool floored = true);
    void blacksScale(int ch, float K);
    void blacksAdd(int ch, float k);

    // clamp((c + delta) / 255, 0, 1) and clamp(c + delta, 0, 255).
    glsl::vec3 result01() const;
    glsl::vec3 result255() const;
};

glsl::vec3 AdjustVibrance(glsl::vec3 c, float p);

glsl::vec4 Model_ChromeYellow(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Classicalnostalgic(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Coolchildren(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Deepquite(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_FreshNew(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_GlamonurLife(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);

}  // namespace vyrtest
