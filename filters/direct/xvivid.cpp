// Vivid: per-channel levels stretches. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// Vivid's table: two levels stretches (row 0 for red and green, row 1 for blue).
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"

// Vivid's table rows.
namespace {

// 0 up to lo, 255 from hi + 1, else floor(255 (j - lo) / (hi - lo)).
void Stretch(uint8_t* pRow, int lo, int hi) {
    for (int j = 0; j < 256; j++) {
        if (j <= lo)
            pRow[j] = 0;
        else if (j > hi)
            pRow[j] = 255;
        else
            pRow[j] = (uint8_t)((255 * (j - lo)) / (hi - lo));
    }
}

}  // namespace

XRESULT XVivid_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    Stretch(pRows, 20, 207);
    Stretch(pRows + XTABLE_ROW_SIZE, 48, 215);
    return XERR_NONE;
}

// Vivid's shader texts.
const char* g_szVividFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szVividFilter_BaseFSCode = "";
const char* g_szVividFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    "vec4 Vivid(vec4 colour, vec2 coord)\n"
    "{\n"
    "    return vec4(texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(colour.g, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(Vivid);

// Vivid: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sVividDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXVividRender", &g_szVividFilter_VSCode, &g_szVividFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XVIVID_TABLE_ROWS, 0, XVivid_BuildTableRows);
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXVividRender, s_sVividDesc)
VYR_DEFINE_FILTER_SHELL(Vivid);
