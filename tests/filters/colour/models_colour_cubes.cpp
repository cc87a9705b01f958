// CPU models and case rows of the colour-cube filters (ReverseLomo, whose tint depends on the
// frame size the models are not handed, has its own suite in cubes_gl_test.cpp).
//
// Each model looks the source colour up in the cube the filter's renderer ships (its PNG bytes
// decoded with the library's decoder) with the lookup written from its formulas.
#include "filters/colour/cube_model.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filters_case_table.h"

namespace {

// Index: the table that holds the cube; Half: the fragment text computes in mediump or lowp.
template <class TRender, int Index, bool Half = false>
glsl::vec4 CubeModel(glsl::vec4 colour, glsl::vec2, const glsl::Table*) {
    static const vyrtest::CubeImage s_cube = vyrtest::DecodeRenderCube<TRender>(Index);
    return vyrtest::CubeLookup(s_cube, colour, Half);
}

// Red and green are picked texels, blue a mix of two texels: the GPU's mix and its rounding to
// 8 bits may differ from the model's by one level.
#define CUBE_TOLERANCE 1, 0.05, 0.0, 0, "nearest texels mixed by the blue fraction: the mix rounds to 8 bits either way"

const vyrtest::ModelRow kCubeRows[] = {
    {"Costal", nullptr, 0, 0, CubeModel<CXCostalRender, 0>, CUBE_TOLERANCE, false},
    {"HoneyPomelo", nullptr, 0, 0, CubeModel<CXHoneyPomeloRender, 1>, CUBE_TOLERANCE, false},
    {"InstasizeTokyo", nullptr, 0, 0, CubeModel<CXInstasizeTokyoRender, 0>, CUBE_TOLERANCE, false},
    {"SnowBaby", nullptr, 0, 0, CubeModel<CXSnowBabyRender, 1>, CUBE_TOLERANCE, false},
    {"Pravo03", nullptr, 0, 0, CubeModel<CXPravo03Render, 0>, CUBE_TOLERANCE, false},
    {"Pravo05Modified", nullptr, 0, 0, CubeModel<CXPravo05ModifiedRender, 0, true>, CUBE_TOLERANCE, false},
    {"Pravo15Modified", nullptr, 0, 0, CubeModel<CXPravo15ModifiedRender, 0>, CUBE_TOLERANCE, false},
    {"VSCof2Modified", nullptr, 0, 0, CubeModel<CXVSCof2ModifiedRender, 0, true>, CUBE_TOLERANCE, false},
};

#undef CUBE_TOLERANCE

VYR_REGISTER_MODEL_ROWS(kCubeRows);

}  // namespace
