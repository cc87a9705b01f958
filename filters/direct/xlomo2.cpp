// Lomo2: a violet screen, two masks of a resource image (a lighten mask and an overlay mask) and
// three tone rows. A direct-drawing filter whose table and mask are made once when the effect is
// initialised (and again after its GL objects were released, from the directory kept then).
//
// Lomo2's table: three rows of 256 bytes: row 0 a tone curve (0, 0)-(235, 255) for green, row 1 a
// tone curve (15, 0)-(255, 255) for every channel, row 2 a brightening power curve followed by a
// contrast S-curve (the brightness-and-contrast recipe at brightness 9 and contrast 5, its
// exponents and factor written as constants).
#include "filters/direct/xdirectfilters.h"

#include <cmath>
#include <math.h>
#include <stdint.h>

#include "filters/common/xdirectlayers.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// Lomo2's table rows. Double precision throughout, one fused multiply-subtract; the contrast
// step in 32-bit integers with a shift that rounds toward minus infinity.
namespace {

// v >> 20 rounding toward minus infinity, also for negative v.
int32_t FloorShift20(int32_t v) { return v >= 0 ? (v >> 20) : -(int32_t)(((uint32_t)(-(int64_t)v) + 0xFFFFFu) >> 20); }

uint8_t BrightContrastEntry(int j) {
    const double x = (double)(255 - j) / 255;
    const double y = pow(x, 1.1368);
    const double v = pow(std::fma(-y, 255.0, 255.0) / 255, 1.0216) * 255;
    if (!(v == v)) return 0;
    const int32_t base = v >= 2147483647.0 ? INT32_MAX : (v <= -2147483648.0 ? INT32_MIN : (int32_t)v);
    if (base < 0) return 0;
    if (base > 255) return 255;
    const int32_t q = base > 128 ? (base - 128) * (255 - base) : (base - 128) * base;
    return (uint8_t)XTable_Clamp255((long)(base + FloorShift20(q * 314)));
}

}  // namespace

XRESULT XLomo2_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs0[2] = {0, 235}, ys0[2] = {0, 255};
    static const unsigned char xs1[2] = {15, 255}, ys1[2] = {0, 255};
    if (XSundryUtil_MCreateCurveTable(xs0, ys0, 2, pRows) != 0) return -1;
    if (XSundryUtil_MCreateCurveTable(xs1, ys1, 2, pRows + XTABLE_ROW_SIZE) != 0) return -1;
    uint8_t* row2 = pRows + 2 * XTABLE_ROW_SIZE;
    for (int j = 0; j < 256; j++) row2[j] = BrightContrastEntry(j);
    return XERR_NONE;
}

// Lomo2's shader texts (T the table on unit 1, K the mask on unit 2).
const char* g_szLomo2Filter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szLomo2Filter_BaseFSCode = "";
const char* g_szLomo2Filter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    "uniform highp sampler2D sampler2DEffectTable1;\n"
    "vec4 lomo2(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = colour.rgb;\n"
    // Screen with (24, 0, 71) at opacity 0.4.
    "    vec3 q = vec3(24.0, 0.0, 71.0) / 255.0;\n"
    "    c = clamp(0.4 * (1.0 - (1.0 - q) * (1.0 - c)) + 0.6 * c, 0.0, 1.0);\n"
    // Lighten through the upper mask at 80 percent.
    "    vec4 m = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.5));\n"
    "    vec3 t = max(c, m.rgb);\n"
    "    t = clamp(t * m.a + c * (1.0 - m.a), 0.0, 1.0);\n"
    "    c = clamp(0.8 * t + 0.2 * c, 0.0, 1.0);\n"
    // Green through row 0; every channel through row 1, then row 2.
    "    c.g = texture2D(sampler2DEffectTable, vec2(c.g, 0.0)).r;\n"
    "    c = vec3(texture2D(sampler2DEffectTable, vec2(c.r, 0.5)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.b, 0.5)).r);\n"
    "    c = vec3(texture2D(sampler2DEffectTable, vec2(c.r, 1.0)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.g, 1.0)).r,\n"
    "             texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r);\n"
    // Overlay through the lower mask.
    "    m = texture2D(sampler2DEffectTable1, vec2(coord.x, coord.y * 0.5 + 0.5));\n"
    "    vec3 lo = 2.0 * m.rgb * c;\n"
    "    vec3 hi = 1.0 - 2.0 * (1.0 - m.rgb) * (1.0 - c);\n"
    "    vec3 o = vec3(c.r < 0.5019607843 ? lo.r : hi.r,\n"
    "                  c.g < 0.5019607843 ? lo.g : hi.g,\n"
    "                  c.b < 0.5019607843 ? lo.b : hi.b);\n"
    "    c = clamp(m.a * o + (1.0 - m.a) * c, 0.0, 1.0);\n"
    "    return vec4(c, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(lomo2);

// Lomo2: the renderer's descriptor, its table and mask loading, and the filter shell.
// The mask image: two masks with alpha stacked vertically.
#define XLOMO2_MASK_FILE "lomo2_480x960.data"

// The table becomes texture 0 and the mask texture 1; a table that cannot be made stops
// before the mask. Without both the renderer gets no GL resources and draws nothing.
static XRESULT Lomo2LoadTables(CXTempFboRender* pRender, const char* szResPath) {
    CXGLTexture* table = pRender->GetTable(0);
    table->Deinit(1);  // a texture made by an earlier attempt goes first
    XRESULT res = pRender->MakeRowsTable(&pRender->GetDesc()->sTable[0], table);
    if (res != XERR_NONE) return res;
    return XDirectLayer_LoadResFile(pRender, pRender->GetTable(1), szResPath, XLOMO2_MASK_FILE, "bg");
}

static constexpr _tag_XTempFboDesc s_sLomo2Desc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXLomo2Render", &g_szLomo2Filter_VSCode, &g_szLomo2Filter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XLOMO2_TABLE_ROWS, 0, XLomo2_BuildTableRows);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable1", 2, 0, 0, nullptr);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    d.lTableStep = XTEMPFBO_TABLES_AT_INIT;
    // Made again (the mask read from the kept directory) once the GL objects were released.
    d.bReloadInitTables = 1;
    d.pfnLoadTablesAtInit = Lomo2LoadTables;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXLomo2Render, s_sLomo2Desc)
VYR_DEFINE_FILTER_SHELL(Lomo2);
