// Fleeting's two compiled-in images (see xfleetingimages.h). Integer and double arithmetic only,
// rounded once per texel, so every build gives the same bytes.
#include "tools/assetgen/xfleetingimages.h"

#include <math.h>

namespace {

uint8_t Byte(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 255.0) return 255;
    return (uint8_t)floor(v + 0.5);
}

// The light of the blow-out picture at (x, y) of 0..255: 0 (none) .. 1 (full).
double Light(int x, int y) {
    double u = x / 255.0, v = y / 255.0;
    double corner = exp(-((u * u) + (v * v)) * 2.2);              // leak from the top left
    double glow = exp(-(((u - 0.55) * (u - 0.55)) + ((v - 0.45) * (v - 0.45))) * 6.0) * 0.35;
    double l = corner + glow;
    return l > 1.0 ? 1.0 : l;
}

}  // namespace

void XFleeting_Data1(uint8_t* pRGB) {
    // The blow-out picture: warm light (more red than green, little blue) on a dark base.
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            double l = Light(x, y);
            uint8_t* p = pRGB + ((size_t)y * XFLEETING_DATA1_WIDTH + x) * 3;
            p[0] = Byte(24.0 + 231.0 * l);
            p[1] = Byte(16.0 + 190.0 * l);
            p[2] = Byte(10.0 + 120.0 * l);
        }
    // The lookup: colour j screened with the light i at a strength per channel.
    static const double kStrength[3] = {0.62, 0.48, 0.30};
    for (int j = 0; j < 256; j++)
        for (int i = 0; i < 256; i++) {
            uint8_t* p = pRGB + ((size_t)(256 + j) * XFLEETING_DATA1_WIDTH + i) * 3;
            double screen = 255.0 - (255.0 - i) * (255.0 - j) / 255.0;
            for (int c = 0; c < 3; c++) p[c] = Byte(j + (screen - j) * kStrength[c]);
        }
}

void XFleeting_Data2(uint8_t* pRGB) {
    for (int x = 0; x < 256; x++) {
        double t = x / 255.0;
        double red = 255.0 * pow(t, 0.92);
        double green = 255.0 * (t - 0.035 * sin(2.0 * M_PI * t));
        double blue = 18.0 + 0.86 * x;
        const double rows[3] = {red, green, blue};
        for (int r = 0; r < 3; r++) {
            uint8_t* p = pRGB + ((size_t)r * XFLEETING_DATA2_WIDTH + x) * 3;
            p[0] = p[1] = p[2] = Byte(rows[r]);
        }
    }
}
