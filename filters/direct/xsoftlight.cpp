// SoftLight: a tone curve, selective soft-light corrections, a cyan tint and three coloured overlays. A direct-drawing filter: its renderer draws the background picture
// into TempFBO1 through its program and one lookup texture, and copies the result to the output.
//
// SoftLight's table: one row, the tone curve every channel goes through first (the same curve
// as ChalkBoard's).
#include "filters/direct/xdirectfilters.h"

#include "filters/common/xcurverows.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xgl.h"
#include "gltoolkit/xsundryutil.h"

// SoftLight's table row.
XRESULT XSoftLight_BuildTableRows(uint8_t* pRows, uint8_t* pWork) {
    (void)pWork;
    if (pRows == nullptr) return XERR_INVALID_PARAM;
    static const unsigned char xs[5] = {0, 68, 124, 175, 255};
    static const unsigned char ys[5] = {0, 48, 118, 199, 255};
    return XTable_BuildFixedCurve(xs, ys, 5, pRows);
}

// SoftLight's shader texts.
const char* g_szSoftLightFilter_VSCode = VYR_VS_COMMON;
// No base text is joined in front of a direct-drawing filter's fragment text.
const char* g_szSoftLightFilter_BaseFSCode = "";
// On the 0..255 scale, in whole levels. u_effectParam.x and .y are the picture's extent in
// pixels (W, H): each overlay fades from its corner along a direction (k, s), over a length of
// W k + H s + 0.5 (A: half of it, C: 80 percent).
const char* g_szSoftLightFilter_FSCode =
    VYR_FS_DIRECT_DECLS
    // The darkening correction of one channel of a dark colour.
    "float softlightDark(float c, float m, float mx)\n"
    "{\n"
    "    float D = 100.0 * c / (255.0 - c);\n"
    "    float K = min(D, 100.0);\n"
    "    float Dc = clamp(D, 0.0, 100.0);\n"
    "    return (c * m / (mx + 1.0) - c) * K / (Dc + 1.0);\n"
    "}\n"
    // An overlay's opacity at position i of its length P, scaled by opacity / 256.
    "float softlightAlpha(float P, float i, float opacity)\n"
    "{\n"
    "    float alpha = floor(clamp(255.0 * (P - i) / P, 0.0, 255.0));\n"
    "    return floor(clamp(alpha * opacity * 0.00390625, 0.0, 255.0));\n"
    "}\n"
    "vec4 softlight(vec4 colour, vec2 texCoord)\n"
    "{\n"
    "    float W = u_effectParam.x;\n"
    "    float H = u_effectParam.y;\n"
    "    float u = texCoord.x;\n"
    "    float v = texCoord.y;\n"
    "    vec4 c;\n"
    "    c.r = texture2D(sampler2DEffectTable, vec2(colour.r, 0.0)).r;\n"
    "    c.g = texture2D(sampler2DEffectTable, vec2(colour.g, 0.5)).r;\n"
    "    c.b = texture2D(sampler2DEffectTable, vec2(colour.b, 1.0)).r;\n"
    "    c.a = colour.a;\n"
    "    c = floor(clamp(c * 255.0, 0.0, 255.0));\n"
    "    float mn = min(min(c.r, c.g), c.b);\n"
    "    float mx = max(max(c.r, c.g), c.b);\n"
    "    vec3 delta = vec3(0.0);\n"
    // Light colours: red alone is lifted.
    "    if (c.r >= 128.0 && c.g >= 128.0 && c.b >= 128.0) {\n"
    "        float D = (c.r < 255.0) ? 100.0 * c.r / (255.0 - c.r) : 25400.0;\n"
    "        float K = min(D, 80.0);\n"
    "        float Dc = clamp(D, 0.0, 100.0);\n"
    "        float e = (mn - 128.0) * 0.0078125;\n"
    "        float m = (mn < 128.0) ? mn : clamp(128.0 + 128.0 * e * e, 0.0, 255.0);\n"
    "        delta.r = ((255.0 - (255.0 - c.r) * (255.0 - m) / (255.0 - mn + 1.0) - c.r) * K) / (Dc + 1.0);\n"
    "    }\n"
    // Dark colours: every channel is darkened.
    "    if (c.r < 128.0 && c.g < 128.0 && c.b < 128.0) {\n"
    "        float e = mx * 0.0078125;\n"
    "        float m = (mx < 128.0) ? clamp(128.0 * e * e, 0.0, 255.0) : mx;\n"
    "        delta = vec3(softlightDark(c.r, m, mx), softlightDark(c.g, m, mx), softlightDark(c.b, m, mx));\n"
    "    }\n"
    "    c.rgb = floor(clamp(c.rgb + delta, 0.0, 255.0));\n"
    // The cyan tint (213, 255, 253) at 63 / 256.
    "    c.rgb = floor(clamp((c.rgb * (255.0 - 63.0) + vec3(213.0, 255.0, 253.0) * 63.0) * 0.00390625, 0.0, 255.0));\n"
    // Overlay A: normal blend of (115, 68, 0) at 128 / 256.
    "    float s = 0.9970703125;\n"
    "    float k = 0.0693359375;\n"
    "    float P = (W * k + H * s + 0.5) * 0.5;\n"
    "    float i = u * W * k + (1.0 - v) * H * s;\n"
    "    float a = softlightAlpha(P, i, 128.0);\n"
    "    c.rgb = floor(clamp((c.rgb * (255.0 - a) + vec3(115.0, 68.0, 0.0) * a) * 0.00390625, 0.0, 255.0));\n"
    // Overlay B: screen blend of (182, 116, 37) at 204 / 256.
    "    s = 0.9658203125;\n"
    "    k = 0.2587890625;\n"
    "    P = W * k + H * s + 0.5;\n"
    "    i = u * W * k + (1.0 - v) * H * s;\n"
    "    a = softlightAlpha(P, i, 204.0);\n"
    "    vec3 S = clamp(255.0 - (255.0 - c.rgb) * (255.0 - vec3(182.0, 116.0, 37.0)) * 0.00390625, 0.0, 255.0);\n"
    "    c.rgb = floor(clamp((c.rgb * (255.0 - a) + S * a) * 0.00390625, 0.0, 255.0));\n"
    // Overlay C: normal blend of (238, 255, 252) at 204 / 256, from the other corner.
    "    s = 0.390625;\n"
    "    k = 0.919921875;\n"
    "    P = (W * k + H * s + 0.5) * 0.8;\n"
    "    i = (1.0 - u) * W * k + v * H * s;\n"
    "    a = softlightAlpha(P, i, 204.0);\n"
    "    c.rgb = floor(clamp((c.rgb * (255.0 - a) + vec3(238.0, 255.0, 252.0) * a) * 0.00390625, 0.0, 255.0));\n"
    "    return clamp(c * 0.00392156862745098, 0.0, 1.0);\n"
    "}\n"
    VYR_FS_DIRECT_MAIN(softlight);

// SoftLight: the renderer's descriptor, its hook and the filter shell.
// "u_effectParam" = (render width, render height, 0, 0.6): the x and y are the picture's extent
// in pixels along which the three overlays run as gradients from their corners.
static void SoftLight_SetUniforms(CXTempFboRender* pRender, unsigned int hProgram, const _tag_XIRender_LayerInfo*) {
    const __tag_XSize size = pRender->GetRenderSize();
    glUniform4f(glGetUniformLocation(hProgram, "u_effectParam"), (float)size.lWidth, (float)size.lHeight, 0.0f, 0.6f);
}

static constexpr _tag_XTempFboDesc s_sSoftLightDesc = [] {
    _tag_XTempFboDesc d = XTempFboDesc_Make("CXSoftLightRender", &g_szSoftLightFilter_VSCode, &g_szSoftLightFilter_FSCode);
    XTempFboDesc_AddTable(&d, "sampler2DEffectTable", 1, XSOFTLIGHT_TABLE_ROWS, 0, XSoftLight_BuildTableRows);
    d.pfnSetUniforms = SoftLight_SetUniforms;
    return d;
}();

VYR_DEFINE_TEMPFBO_RENDER(CXSoftLightRender, s_sSoftLightDesc)
VYR_DEFINE_FILTER_SHELL(SoftLight);
