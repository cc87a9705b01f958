// CPU models of the direct-drawing filters' fragment functions, written from their formulas
// with the GLSL-like model library, and the pictures the filters should draw.
#pragma once

#include <stdint.h>

#include <ostream>
#include <vector>

#include "filters/common/filters_case_table.h"
#include "filters/common/glsl_colour.h"
#include "filters/common/glsl_model.h"
#include "support/glrig.h"

namespace vyrdirect {

// The shared Saturation function, full form: on the 0..1 scale and on the 0..255 scale.
inline glsl::vec3 Saturation01(glsl::vec3 c, float s) { return glsl::SaturationFull(c, s); }
using glsl::Saturation255;

glsl::vec4 Model_ChalkBoard(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Colour(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Izakaya(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);
glsl::vec4 Model_Lomomagic(glsl::vec4 colour, glsl::vec2 uv, const glsl::Table* t);

// One direct filter as the tests know it.
struct DirectCase {
    const char* szName;
    unsigned long dwId;           // the identifier the filter is selected with
    PFN_XBuildTableRows pfnRows;  // its table recipe
    long lRows;
    long lWorkBytes;
    vyrtest::PFN_FilterModel pfnModel;
    int nMaxDiff;
    double dMeanDiff;
    double dOutlierShare;
    int nOutlierDiff;
    const char* szTolerance;
    bool bAlphaOne;               // the filter function writes alpha 1
};

// Test parameters print as the filter's name.
inline void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.szName; }

const std::vector<DirectCase>& DirectCases();
const DirectCase* FindDirectCase(const char* szName);

// The table rows of a case.
std::vector<uint8_t> CaseRows(const DirectCase& c);

// What the filter leaves for src (texel (x, y) at pixel (x, y)): in TempFBO1 the function's
// result as it is (alpha included); in the output, after the copy pass, with alpha 1.
enum class Where { TempFbo, Output };
glrig::Image DirectModelImage(const DirectCase& c, const glrig::Image& src, Where where);

}  // namespace vyrdirect
