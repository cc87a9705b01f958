// FreshNew's shader texts.
#include "filters/colour/xfreshnew.h"
#include "filters/common/xshadertexts.h"

// Runs a colour through the six table rows in four stages, with colour work between them. Row 0
// serves the three channels, then vibrance falls and the white point is stretched. Rows 1 to 3
// shape red, green and blue before ColorSelect, and the last rows lift its result. The order
// matters, because each row is indexed by the value the previous step left.
const char* g_szFreshNewFilter_VSCode = VYR_VS_COMMON;
const char* g_szFreshNewFilter_BaseFSCode = VYR_FS_BASE_COMMON;
// A row is addressed as row / 5: 0.4 * 6 = 2.4 falls in row 2, and 1.0 means the last row. A
// change in the row count must change these coordinates too. The stretch divides red and green by
// 250/255, so 245 becomes 249.9 and 250 or more becomes 255; blue keeps its value. Red and green
// share row 4 for the lift, and blue takes row 5.
const char* g_szFreshNewFilter_FSCode =
    VYR_GLSL_ADJUST_VIBRANCE
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_REDUCE(g, W1, 100)
        VYR_CS_END
        VYR_CS_GROUP(isYellows)
            VYR_CS_REDUCE(g, W2, 60)
            VYR_CS_REDUCE(b, W2, 20)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 50)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_SCALE(r, 6)
            VYR_CS_BLACKS_SCALE(g, 137)
            VYR_CS_BLACKS_SCALE(b, 32)
        VYR_CS_END
    VYR_GLSL_COLORSELECT_CLOSE
    "vec4 freshnew(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.0)).r;\n"
    "    c = AdjustVibrance(c, -0.4);\n"
    "    const float white = 250.0 / 255.0;\n"
    "    c.r = (c.r < white) ? clamp(c.r / white, 0.0, 1.0) : 1.0;\n"
    "    c.g = (c.g < white) ? clamp(c.g / white, 0.0, 1.0) : 1.0;\n"
    "    c.b = c.b / 1.0;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.2)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.4)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 0.6)).r;\n"
    "    c = ColorSelect(c);\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(c.r, 0.8)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.8)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r;\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_MAIN(freshnew);
