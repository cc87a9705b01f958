// VintageB: selective colour, a channel mixer, levels and colour balance. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// VintageB's table: three rows (red, green, blue), each a level row followed by a colour balance.
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xsundryutil.h"

// VintageB's table rows.
XRESULT XVintageB_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    if (pRows == nullptr || pWork == nullptr) return XERR_INVALID_PARAM;
    uint8_t* pLevel = pWork;                      // 256 bytes
    uint8_t* pBalance = pWork + XTABLE_ROW_SIZE;  // 768 bytes: red, green, blue
    XSundryUtil_MCreateLevelTable(0, 255, 0, 255, pLevel, 0.9708738327026367);
    static const int whiteEnd[3] = {0, 3, 0};
    static const int middle[3] = {0, 0, 0};
    static const int blackEnd[3] = {0, 0, 0};
    const long res = XSundryUtil_MCreateColorBalanceTable(whiteEnd, middle, blackEnd, 0, pBalance);
    if (res != 0) return (XRESULT)res;
    // The level first, then the colour balance.
    for (int c = 0; c < 3; c++)
        for (int i = 0; i < 256; i++)
            pRows[c * XTABLE_ROW_SIZE + i] = pBalance[c * XTABLE_ROW_SIZE + pLevel[i]];
    return XERR_NONE;
}

// VintageB's shader texts.
const char* g_szVintageBFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szVintageBFilter_BaseFSCode = "";
const char* g_szVintageBFilter_FSCode =
    VYR_FS_DIRECT_DECLS_TABLE
    VYR_GLSL_COLORSELECT_TERMS
    VYR_GLSL_COLORSELECT_OPEN
        VYR_CS_GROUP(isReds)
            VYR_CS_ADD(r, W1, 0.4)
            VYR_CS_ADD(g, W1, 0.12)
            VYR_CS_ADD(b, W1, 0.1)
        VYR_CS_END
        VYR_CS_GROUP(isGreens)
            VYR_CS_FLOOR_REDUCE(r, W1, 16)
            VYR_CS_ADD(g, W1, 0.03)
            VYR_CS_ADD(b, W1, 0.03)
        VYR_CS_END
        VYR_CS_GROUP(isCyans)
            VYR_CS_ADD(r, W2, 0.35)
            VYR_CS_ADD(g, W2, 1.0)
            VYR_CS_ADD(b, W2, 0.23)
        VYR_CS_END
        VYR_CS_GROUP(isBlues)
            VYR_CS_ADD(r, W1, 0.44)
            VYR_CS_ADD(b, W1, 0.26)
            VYR_CS_REDUCE(g, W1, 36)
        VYR_CS_END
        VYR_CS_GROUP(isWhites)
            VYR_CS_WHITES_ADD_NO_FLOOR(r, 0.61)
            VYR_CS_WHITES_ADD_NO_FLOOR(g, 0.61)
            VYR_CS_WHITES_ADD_NO_FLOOR(b, 0.27)
        VYR_CS_END
        VYR_CS_GROUP(true)
            VYR_CS_ADD(r, W3, 0.1)
            VYR_CS_ADD(g, W3, 0.1)
            VYR_CS_REDUCE(b, W3, 8)
        VYR_CS_END
        VYR_CS_GROUP(isBlacks)
            VYR_CS_BLACKS_ADD(r, 0.22)
            VYR_CS_BLACKS_ADD(b, 0.26)
            VYR_CS_BLACKS_SCALE(g, 10)
        VYR_CS_END
    "    return clamp((c + delta) * 0.0039215686, 0.0, 1.0);\n"
    "}\n"
    // Each row: percentages of (red, green, blue, constant), clamped to -200..200.
    "vec3 ChannelMixer_Type0_std(vec4 redRow, vec4 greenRow, vec4 blueRow, vec3 colour)\n"
    "{\n"
    "    vec4 C = vec4(colour * 255.0, 255.0);\n"
    "    vec3 o;\n"
    "    o.r = clamp(dot(clamp(redRow, -200.0, 200.0) * 2.55, C) * 0.0039215686, 0.0, 255.0);\n"
    "    o.g = clamp(dot(clamp(greenRow, -200.0, 200.0) * 2.55, C) * 0.0039215686, 0.0, 255.0);\n"
    "    o.b = clamp(dot(clamp(blueRow, -200.0, 200.0) * 2.55, C) * 0.0039215686, 0.0, 255.0);\n"
    "    return o * 0.0039215686;\n"
    "}\n"
    "vec4 vintageb(vec4 colour, vec2 coord)\n"
    "{\n"
    "    vec3 c = ColorSelect(colour.rgb);\n"
    "    c = ChannelMixer_Type0_std(vec4(100.0, 0.0, 0.0, 0.0), vec4(0.0, 102.0, 0.0, 0.0),\n"
    "                               vec4(0.0, 0.0, 100.0, 0.0), c);\n"
    "    return vec4(texture2D(sampler2DEffectTable, vec2(c.r, 0.0)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.g, 0.5)).r,\n"
    "                texture2D(sampler2DEffectTable, vec2(c.b, 1.0)).r, colour.a);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(vintageb);

// VintageB: the renderer's descriptor and the filter shell.
static constexpr _tag_XTempFboDesc s_sVintageBDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXVintageBRender", &g_szVintageBFilter_VSCode, &g_szVintageBFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XVINTAGEB_TABLE_ROWS, XVINTAGEB_WORK_BYTES,
                          XVintageB_BuildTableRows);
    XTempFboDesc_SetEffectParam(&d, 0.0f, 0.0f, 0.0f, 0.6f);  // not declared by its text
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXVintageBRender, s_sVintageBDesc)
VYR_DEFINE_FILTER_SHELL(VintageB);
