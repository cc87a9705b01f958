/*
 * Paints the chart into an RGBA buffer by arithmetic on the requested size alone. MakeLayout turns
 * width and height into band edges and a checker width, and CheckerCell cuts the checker into
 * cells and patches. MakeTestChart and PatchRect both go through these two, so a reported
 * rectangle matches the pixels painted at the same size. The checker and the wheel are filled
 * first, then the lower bands column by column.
 */
#include "tools/chart/xtestchart.h"

#include <math.h>

namespace vyrchart {

const ChartPatch kColorChecker24[24] = {
    {"dark skin", 115, 82, 68},     {"light skin", 194, 150, 130},   {"blue sky", 98, 122, 157},
    {"foliage", 87, 108, 67},       {"blue flower", 133, 128, 177},  {"bluish green", 103, 189, 170},
    {"orange", 214, 126, 44},       {"purplish blue", 80, 91, 166},  {"moderate red", 193, 90, 99},
    {"purple", 94, 60, 108},        {"yellow green", 157, 188, 64},  {"orange yellow", 224, 163, 46},
    {"blue", 56, 61, 150},          {"green", 70, 148, 73},          {"red", 175, 54, 60},
    {"yellow", 231, 199, 31},       {"magenta", 187, 86, 149},       {"cyan", 8, 133, 161},
    {"white 9.5", 243, 243, 242},   {"neutral 8", 200, 200, 200},    {"neutral 6.5", 160, 160, 160},
    {"neutral 5", 122, 122, 121},   {"neutral 3.5", 85, 85, 85},     {"black 2", 52, 52, 52},
};

namespace {

// Skin tones of the gradient, light to dark.
const uint8_t kSkinTones[][3] = {
    {255, 224, 196}, {241, 194, 167}, {224, 172, 138}, {198, 134, 99},
    {161, 102, 72},  {117, 72, 50},   {75, 47, 35},
};
const int kSkinToneCount = (int)(sizeof(kSkinTones) / sizeof(kSkinTones[0]));

const uint8_t kCheckerBorder = 24;  // the checker's black frame
const uint8_t kWheelGround = 128;   // around the hue wheel

// Band edges as fractions of the height, top to bottom.
const double kBandEdges[] = {0.0, 0.55, 0.63, 0.79, 0.89, 1.0};
const double kCheckerWidth = 0.64;

// Truncates, then clears the lowest bit, which rounds a non-negative value down to an even number:
// 0.63 * 640 = 403.2 becomes 402.
int Even(double v) { return ((int)v) & ~1; }

uint8_t ToByte(double v) {
    if (v <= 0.0) return 0;
    if (v >= 1.0) return 255;
    return (uint8_t)lround(v * 255.0);
}

struct Layout {
    int band[6];    // band edges in rows
    int checkerW;   // width of the checker area
};

// A 960 x 640 chart gets edges 0, 352, 402, 504, 568, 640 and a checker 614 wide. The last edge is
// the height itself, not rounded, so an odd height still has its bottom row painted.
Layout MakeLayout(int width, int height) {
    Layout l;
    for (int i = 0; i < 6; ++i) l.band[i] = i == 5 ? height : Even(kBandEdges[i] * height);
    l.checkerW = Even(kCheckerWidth * width);
    return l;
}

void Put(std::vector<uint8_t>& px, int width, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = &px[((size_t)y * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
}

// Cell i of the 6 x 4 grid (with its border) and the patch inside it.
void CheckerCell(const Layout& l, int i, ChartRect* cell, ChartRect* patch) {
    const int col = i % 6, row = i / 6;
    const int top = l.band[0], bottom = l.band[1];
    cell->x = Even((double)l.checkerW * col / 6.0);
    // The right edge uses the same expression as the next column's left edge, so rounding leaves
    // no gaps; the last column takes what remains. At checker width 614, columns 0 to 4 are 102
    // wide and column 5 is 104.
    cell->w = (col == 5 ? l.checkerW : Even((double)l.checkerW * (col + 1) / 6.0)) - cell->x;
    cell->y = top + Even((double)(bottom - top) * row / 4.0);
    cell->h = top + (row == 3 ? bottom - top : Even((double)(bottom - top) * (row + 1) / 4.0)) - cell->y;
    // Cell 0 of a 960 x 640 chart is 102 x 88: 88 * 0.12 = 10.56 gives 10, plus 2 makes a border
    // of 12 and a patch of 78 x 64.
    const int border = Even((cell->w < cell->h ? cell->w : cell->h) * 0.12) + 2;
    patch->x = cell->x + border;
    patch->y = cell->y + border;
    patch->w = cell->w - 2 * border;
    patch->h = cell->h - 2 * border;
}

// Picks one of six 60-degree sectors and blends inside it by f. hDeg must not be negative, since
// fmod keeps the sign. Hue 90 at full s and v gives h = 1.5, sector 1, q = 0.5, hence (0.5, 1, 0).
void HsvToRgb(double hDeg, double s, double v, double* r, double* g, double* b) {
    const double h = fmod(hDeg, 360.0) / 60.0;
    const int sector = (int)floor(h);
    const double f = h - sector;
    const double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
    switch (sector) {
        case 0: *r = v; *g = t; *b = p; break;
        case 1: *r = q; *g = v; *b = p; break;
        case 2: *r = p; *g = v; *b = t; break;
        case 3: *r = p; *g = q; *b = v; break;
        case 4: *r = t; *g = p; *b = v; break;
        default: *r = v; *g = p; *b = q; break;
    }
}

}  // namespace

ChartRect PatchRect(int width, int height, int index) {
    ChartRect cell, patch;
    if (index < 0 || index >= 24 || width < kMinChartSide || height < kMinChartSide) return patch;
    CheckerCell(MakeLayout(width, height), index, &cell, &patch);
    return patch;
}

bool MakeTestChart(int width, int height, std::vector<uint8_t>* rgba) {
    if (!rgba || width < kMinChartSide || height < kMinChartSide || width > 16384 || height > 16384) return false;
    const Layout l = MakeLayout(width, height);
    std::vector<uint8_t>& px = *rgba;
    px.assign((size_t)width * height * 4, 0);

    // Colour checker on its black frame.
    for (int y = l.band[0]; y < l.band[1]; ++y)
        for (int x = 0; x < l.checkerW; ++x) Put(px, width, x, y, kCheckerBorder, kCheckerBorder, kCheckerBorder);
    for (int i = 0; i < 24; ++i) {
        ChartRect cell, patch;
        CheckerCell(l, i, &cell, &patch);
        const ChartPatch& c = kColorChecker24[i];
        for (int y = patch.y; y < patch.y + patch.h; ++y)
            for (int x = patch.x; x < patch.x + patch.w; ++x) Put(px, width, x, y, c.r, c.g, c.b);
    }

    // Hue wheel: hue counter-clockwise from red at the right, saturation growing outwards.
    {
        const double cx = l.checkerW + (width - l.checkerW) / 2.0;
        const double cy = l.band[0] + (l.band[1] - l.band[0]) / 2.0;
        const double w = width - l.checkerW, h = l.band[1] - l.band[0];
        // The shorter side sets the radius, less an 8 % margin: an area of 346 x 352 gives 173 *
        // 0.92 = 159.16.
        const double radius = (w < h ? w : h) / 2.0 * 0.92;
        for (int y = l.band[0]; y < l.band[1]; ++y)
            for (int x = l.checkerW; x < width; ++x) {
                // Measured from the pixel centre; dy is reversed because rows count downwards
                // while the hue angle turns counter-clockwise.
                const double dx = x + 0.5 - cx, dy = cy - (y + 0.5);
                const double d = sqrt(dx * dx + dy * dy);
                if (d > radius) {
                    Put(px, width, x, y, kWheelGround, kWheelGround, kWheelGround);
                    continue;
                }
                double hue = atan2(dy, dx) * 180.0 / M_PI;
                // atan2 yields -180..180, while HsvToRgb needs a non-negative hue.
                if (hue < 0.0) hue += 360.0;
                double r, g, b;
                HsvToRgb(hue, d / radius, 1.0, &r, &g, &b);
                Put(px, width, x, y, ToByte(r), ToByte(g), ToByte(b));
            }
    }

    // Ramps, left to right.
    const int rampBands[4] = {l.band[2], Even(l.band[2] + (l.band[3] - l.band[2]) / 3.0),
                              Even(l.band[2] + (l.band[3] - l.band[2]) * 2 / 3.0), l.band[3]};
    for (int x = 0; x < width; ++x) {
        // Dividing by width - 1 makes the last column reach exactly 1, so the ramps end at 255.
        const double t = width > 1 ? (double)x / (width - 1) : 0.0;
        const uint8_t v = ToByte(t);
        for (int y = l.band[1]; y < l.band[2]; ++y) Put(px, width, x, y, v, v, v);
        for (int c = 0; c < 3; ++c)
            for (int y = rampBands[c]; y < rampBands[c + 1]; ++y)
                Put(px, width, x, y, c == 0 ? v : 0, c == 1 ? v : 0, c == 2 ? v : 0);

        // Skin tones, linearly between neighbours.
        const double s = t * (kSkinToneCount - 1);
        int k = (int)s;
        // In the last column s is 6, and k + 1 would run past the seven tones; k = 5 with f = 1
        // yields the darkest tone instead.
        if (k >= kSkinToneCount - 1) k = kSkinToneCount - 2;
        const double f = s - k;
        uint8_t skin[3];
        for (int c = 0; c < 3; ++c)
            skin[c] = (uint8_t)lround(kSkinTones[k][c] + (kSkinTones[k + 1][c] - kSkinTones[k][c]) * f);
        for (int y = l.band[3]; y < l.band[4]; ++y) Put(px, width, x, y, skin[0], skin[1], skin[2]);

        // Eleven grey steps.
        int step = (int)(t * 11.0);
        // Only t = 1 gives 11; that column joins the last step.
        if (step > 10) step = 10;
        // 25.5 is 255 / 10, so step 1 rounds to 26 and step 10 reaches 255.
        const uint8_t g = (uint8_t)lround(step * 25.5);
        for (int y = l.band[4]; y < l.band[5]; ++y) Put(px, width, x, y, g, g, g);
    }
    return true;
}

}  // namespace vyrchart
