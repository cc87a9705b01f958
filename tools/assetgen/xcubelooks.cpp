// The colour-cube looks (see xcubelooks.h).
#include "tools/assetgen/xcubelooks.h"

#include <math.h>
#include <string.h>

#include "gltoolkit/xsundryutil.h"

namespace {

// Control points of one tone curve; n = 0 is the straight line.
struct Curve {
    int n;
    uint8_t x[8];
    uint8_t y[8];
};

struct LookSpec {
    Curve master, red, green, blue;
    double saturation;    // 1: unchanged, 0: grey
    double shadow[3];     // added to each channel, weighted by (1 - luma)^2
    double highlight[3];  // added to each channel, weighted by luma^2
    double fadeBlack;     // the output range becomes fadeBlack .. 1 - fadeWhite
    double fadeWhite;
};

#define LINE {0, {0}, {0}}
#define CURVE(n, ...) {n, __VA_ARGS__}

// Row order is kCubeLooks' order.
const LookSpec kSpecs[] = {
    // Identity.
    {LINE, LINE, LINE, LINE, 1.0, {0, 0, 0}, {0, 0, 0}, 0.0, 0.0},
    // Costal: airy seaside light. Shadows lifted towards teal, highlights a touch warm, a little
    // less red and saturation, a soft fade.
    {CURVE(5, {0, 64, 128, 192, 255}, {0, 74, 142, 204, 250}), CURVE(3, {0, 128, 255}, {0, 120, 250}),
     CURVE(3, {0, 128, 255}, {6, 132, 255}), CURVE(3, {0, 128, 255}, {22, 140, 246}), 0.88,
     {-0.03, 0.02, 0.05}, {0.03, 0.015, -0.02}, 0.025, 0.0},
    // HoneyPomelo: bright warm pastel (the filter's own master and channel curves), honey in the
    // highlights.
    {CURVE(7, {0, 70, 80, 94, 134, 178, 255}, {0, 95, 106, 128, 174, 214, 255}),
     CURVE(5, {6, 59, 147, 217, 255}, {0, 46, 135, 197, 244}), CURVE(3, {0, 120, 255}, {6, 120, 237}),
     CURVE(6, {0, 31, 79, 152, 208, 255}, {16, 30, 76, 133, 187, 244}), 1.06, {0.02, 0.0, -0.01},
     {0.035, 0.015, -0.03}, 0.0, 0.0},
    // InstasizeTokyo: city night. Contrast, blue-cyan shadows, magenta highlights, more colour.
    {CURVE(5, {0, 64, 128, 192, 255}, {10, 52, 128, 208, 248}), CURVE(3, {0, 128, 255}, {0, 122, 255}),
     CURVE(3, {0, 128, 255}, {0, 124, 240}), CURVE(3, {0, 128, 255}, {34, 142, 236}), 1.15,
     {-0.04, 0.01, 0.07}, {0.05, -0.02, 0.03}, 0.0, 0.0},
    // ReverseLomo: cross-processed film. Steep red and green, flat lifted blue, yellow-green
    // highlights, saturated.
    {LINE, CURVE(5, {0, 64, 128, 192, 255}, {0, 38, 140, 226, 255}),
     CURVE(5, {0, 64, 128, 192, 255}, {0, 50, 140, 214, 242}), CURVE(3, {0, 128, 255}, {44, 118, 186}), 1.2,
     {-0.02, 0.0, 0.04}, {0.03, 0.04, -0.03}, 0.0, 0.0},
    // SnowBaby: bright, clean and cool (the filter's own curves), a little less colour.
    {CURVE(6, {0, 18, 34, 99, 169, 255}, {0, 19, 52, 162, 218, 255}),
     CURVE(5, {5, 33, 109, 153, 255}, {0, 23, 94, 135, 230}), CURVE(5, {0, 34, 83, 184, 255}, {0, 34, 81, 173, 245}),
     CURVE(3, {0, 130, 255}, {0, 133, 248}), 0.86, {0.0, 0.01, 0.03}, {-0.01, 0.0, 0.02}, 0.0, 0.0},
    // Pravo03: warm faded print. Lifted blacks, red up, blue down in the highlights, muted.
    {CURVE(5, {0, 64, 128, 192, 255}, {24, 80, 140, 200, 240}), CURVE(3, {0, 128, 255}, {8, 136, 255}),
     CURVE(3, {0, 128, 255}, {0, 128, 246}), CURVE(3, {0, 128, 255}, {0, 112, 220}), 0.85,
     {0.03, 0.01, -0.02}, {0.02, 0.01, -0.02}, 0.0, 0.0},
    // Pravo05Modified: moody green film. Matte blacks, green-teal shadows, much less colour.
    {CURVE(5, {0, 64, 128, 192, 255}, {16, 58, 122, 190, 236}), CURVE(3, {0, 128, 255}, {0, 118, 242}),
     CURVE(3, {0, 128, 255}, {8, 132, 246}), CURVE(3, {0, 128, 255}, {12, 126, 226}), 0.7,
     {-0.03, 0.035, 0.01}, {0.02, 0.01, -0.01}, 0.0, 0.0},
    // Pravo15Modified: cold near-monochrome. Most colour gone, firm contrast, blue shadows.
    {CURVE(5, {0, 64, 128, 192, 255}, {12, 48, 126, 206, 250}), LINE, LINE, CURVE(3, {0, 128, 255}, {10, 132, 255}),
     0.35, {-0.01, 0.0, 0.045}, {-0.005, 0.0, 0.01}, 0.0, 0.0},
    // VSCof2Modified: faded and cool. Low contrast, lifted blacks, lowered whites, soft colour.
    {CURVE(5, {0, 64, 128, 192, 255}, {36, 84, 138, 192, 232}), CURVE(2, {0, 255}, {0, 245}),
     CURVE(2, {0, 255}, {0, 250}), CURVE(2, {0, 255}, {10, 255}), 0.8, {-0.01, 0.01, 0.03},
     {0.0, 0.0, 0.01}, 0.0, 0.01},
};

#undef LINE
#undef CURVE

const int kSpecCount = (int)(sizeof(kSpecs) / sizeof(kSpecs[0]));

struct BuiltCurves {
    uint8_t t[sizeof(kSpecs) / sizeof(kSpecs[0])][4][256];
    BuiltCurves() {
        for (int s = 0; s < kSpecCount; s++) {
            const Curve* c[4] = {&kSpecs[s].master, &kSpecs[s].red, &kSpecs[s].green, &kSpecs[s].blue};
            for (int k = 0; k < 4; k++) {
                if (c[k]->n < 2 || XSundryUtil_MCreateCurveTable(c[k]->x, c[k]->y, c[k]->n, t[s][k]) != 0)
                    for (int v = 0; v < 256; v++) t[s][k][v] = (uint8_t)v;
            }
        }
    }
};

const BuiltCurves& Curves() {
    static const BuiltCurves s_curves;
    return s_curves;
}

double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

void Eval(int s, const uint8_t in[3], uint8_t out[3]) {
    const LookSpec& L = kSpecs[s];
    const uint8_t(*t)[256] = Curves().t[s];
    double c[3];
    for (int k = 0; k < 3; k++) c[k] = t[0][t[1 + k][in[k]]] / 255.0;
    double luma = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    double ws = (1.0 - luma) * (1.0 - luma), wh = luma * luma;
    for (int k = 0; k < 3; k++) {
        double v = luma + (c[k] - luma) * L.saturation;
        v += L.shadow[k] * ws + L.highlight[k] * wh;
        v = L.fadeBlack + Clamp01(v) * (1.0 - L.fadeBlack - L.fadeWhite);
        out[k] = (uint8_t)floor(Clamp01(v) * 255.0 + 0.5);
    }
}

template <int S>
void LookAt(const uint8_t in[3], uint8_t out[3]) {
    Eval(S, in, out);
}

}  // namespace

int XCube_LevelValue(int n) {
    int v = (256 * n + 31) / 63;  // round(256 n / 63)
    return v > 255 ? 255 : (v < 0 ? 0 : v);
}

void XCubeLook_Identity(const uint8_t in[3], uint8_t out[3]) { memcpy(out, in, 3); }

const XCubeLookRow kCubeLooks[] = {
    {"IDENTITYCUBE", "", XCubeLook_Identity},
    {"COSTALMASK", "Costal", LookAt<1>},
    {"HONEYPOMELOMASK", "HoneyPomelo", LookAt<2>},
    {"INSTASIZETOKYOMASK", "InstasizeTokyo", LookAt<3>},
    {"REVERSELOMOMASK", "ReverseLomo", LookAt<4>},
    {"SNOWBABYMASK", "SnowBaby", LookAt<5>},
    {"PRAVO03MODIFIEDMASK", "Pravo03", LookAt<6>},
    {"PRAVO05MODIFYEDMASK", "Pravo05Modified", LookAt<7>},
    {"PRAVO15MODIFYEDMASK", "Pravo15Modified", LookAt<8>},
    {"VSCOF2MODIFIEDMASK", "VSCof2Modified", LookAt<9>},
};
const int kCubeLookCount = (int)(sizeof(kCubeLooks) / sizeof(kCubeLooks[0]));
static_assert(sizeof(kCubeLooks) / sizeof(kCubeLooks[0]) == sizeof(kSpecs) / sizeof(kSpecs[0]),
              "one spec per look");

const XCubeLookRow* XCube_FindLook(const char* szSymbol) {
    for (int i = 0; i < kCubeLookCount; i++)
        if (szSymbol != nullptr && strcmp(kCubeLooks[i].szSymbol, szSymbol) == 0) return &kCubeLooks[i];
    return nullptr;
}

void XCube_Fill(PFN_XCubeLook pfnLook, uint8_t* pRGB) {
    for (int k = 0; k < XCUBE_LEVELS; k++)
        for (int j = 0; j < XCUBE_LEVELS; j++)
            for (int i = 0; i < XCUBE_LEVELS; i++) {
                uint8_t in[3] = {(uint8_t)XCube_LevelValue(i), (uint8_t)XCube_LevelValue(j),
                                 (uint8_t)XCube_LevelValue(k)};
                uint8_t* p = pRGB + ((size_t)XCube_TexelY(j, k) * XCUBE_SIZE + XCube_TexelX(i, k)) * 3;
                pfnLook(in, p);
            }
}
