/*
 * Makes small test pictures texel by texel from formulas in the column and row, so the same call
 * gives the same bytes every time. The makers mostly work in coordinates scaled to 0..1 across the
 * picture or a part of it, and pass the level through one helper that rounds and clamps it to a
 * byte. Turn then derives a rotated copy from a finished picture, and SavePng hands a picture to
 * the PNG writer. No state is shared between calls, and each picture is returned by value.
 */
#include "filters/colour/overlay_pictures.h"

#include <math.h>

#include "tools/common/xpngwriter.h"

namespace vyrtest {
namespace overlay {

namespace {
// Rounds to the nearest level, halves away from zero, after clamping, so a formula that overshoots
// saturates and does not wrap: 127.5 gives 128 and 300 gives 255.
uint8_t B(double v) { return (uint8_t)(v < 0 ? 0 : (v > 255 ? 255 : lround(v))); }
}  // namespace

bool SavePng(const std::string& path, const Picture& p) {
    XPngWriteImage img;
    img.width = p.width;
    img.height = p.height;
    // Any channel count other than 1 or 3 is declared RGBA, so the picture must hold 1, 3 or 4
    // samples per texel.
    img.colorType = p.channels == 1 ? XPNGW_GREY : (p.channels == 3 ? XPNGW_RGB : XPNGW_RGBA);
    img.samples.assign(p.data.begin(), p.data.end());
    return XPngWriter_ToFile(path.c_str(), img);
}

Picture WarmLomo() {
    Picture p(240, 160, 3);
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            bool right = x >= p.width / 2;
            // lx restarts in each half: x = 119 gives 1 and x = 120 gives 0. Red therefore rises
            // from 60 to 210 on the left and falls from 220 to 70 on the right, which tells the
            // halves apart.
            double lx = (x % (p.width / 2)) / (p.width / 2 - 1.0), ly = y / (p.height - 1.0);
            uint8_t* s = p.at(x, y);
            s[0] = B(right ? 220 - 150 * lx : 60 + 150 * lx);
            s[1] = B(40 + 170 * ly);
            s[2] = B(right ? 90 + 120 * ly * lx : 200 - 120 * ly);
        }
    return p;
}

Picture ColdLomoLookup() {
    Picture p(256, 258, 3);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            // Red is 102 at (0, 0), 255 at (255, 0) and 153 at (255, 255).
            uint8_t* s = p.at(x, y);
            // x: overlay value, y: colour value (only red is read).
            s[0] = B(255.0 - (255.0 - x) * (255.0 - y) / 255.0 * 0.6 - 0.4 * x * y / 255.0);
            s[1] = B(x * y / 255.0);
            s[2] = B((x + y) / 2.0);
        }
    for (int x = 0; x < 256; x++) {
        // Row 256 (read at y = 256/257, floor(258 * 256 / 257) = 256): the curve of step 4, red
        // only; row 257 (y = 1): the curves of step 1, one per channel.
        uint8_t* second = p.at(x, 256);
        second[0] = B(10 + 235.0 * pow(x / 255.0, 1.1));
        second[1] = B(255 - x);  // never read
        second[2] = 0;           // never read
        uint8_t* curve = p.at(x, 257);
        // The three curves differ clearly in the midtones, so a swapped channel shows: entry 128
        // holds 147, 108 and 130.
        curve[0] = B(255.0 * pow(x / 255.0, 0.8));
        curve[1] = B(255.0 * pow(x / 255.0, 1.25));
        curve[2] = B(30 + x * 200.0 / 255.0);
    }
    return p;
}

Picture GoldenLayer() {
    Picture p(96, 64, 4);
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            double u = x / (p.width - 1.0), v = y / (p.height - 1.0);
            uint8_t* s = p.at(x, y);
            s[0] = B(255 * u);
            s[1] = B(230 - 200 * v);
            s[2] = B(255 * (u + v) / 2);
            // Alpha is 40 along the top and right edges and climbs to 255 at the bottom left
            // corner.
            s[3] = B(40 + 215 * (1 - u) * v + 0 * u);
        }
    return p;
}

Picture BackLightCurve() {
    Picture p(256, 4, 3);
    for (int x = 0; x < 256; x++) {
        uint8_t* s = p.at(x, 0);
        s[0] = B(20 + x * 0.8);
        s[1] = B(255.0 * pow(x / 255.0, 1.2));
        s[2] = B(255.0 - (255.0 - x) * 0.9);
        // Rows 1 to 3 disagree strongly with the curves, so a read from the wrong row shows: at x
        // = 0 red is 255 here but 20 in row 0.
        for (int y = 1; y < 4; y++) {
            uint8_t* q = p.at(x, y);
            q[0] = 255 - (uint8_t)x;
            q[1] = (x & 1) ? 255 : 0;
            q[2] = 0;
        }
    }
    return p;
}

Picture BackLightLayer() {
    Picture p(64, 48, 3);
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            double u = x / (p.width - 1.0), v = y / (p.height - 1.0);
            uint8_t* s = p.at(x, y);
            s[0] = B(200 * u);
            s[1] = B(40 + 160 * v);
            s[2] = B(180 * u * v);
        }
    return p;
}

Picture Lomo58Mask() {
    Picture p(80, 120, 4);
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            double u = x / (p.width - 1.0), v = y / (p.height - 1.0);
            uint8_t* s = p.at(x, y);
            s[0] = B(255 * u);
            s[1] = B(255 * (1 - v));
            s[2] = B(60 + 140 * u * (1 - v));
            s[3] = B(255 * v);
        }
    return p;
}

Picture RiseMask() {
    Picture p(100, 200, 3);
    const int band = p.height / 4;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            // With 200 rows a band is 50 high, and w runs from 0 to 1 inside each: y = 49 gives 1,
            // y = 50 gives 0 again.
            double u = x / (p.width - 1.0), w = (y % band) / (band - 1.0);
            uint8_t* s = p.at(x, y);
            switch (y / band) {
                case 0: s[0] = B(255 * u); break;
                case 1: s[0] = B(255 * w); break;
                case 2: s[0] = B(255 * (1 - u) * w); break;
                default: s[0] = (x & 1) ? 255 : 0; break;  // never read
            }
            s[1] = B(255 * w);
            s[2] = B(128);
        }
    return p;
}

Picture RiseModMask() {
    Picture p(64, 64, 1);
    // Rows weigh twice as much as columns, so swapped coordinates show: (63, 0) holds 85 and (0,
    // 63) holds 170. The divisor brings the far corner to exactly 255.
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) p.at(x, y)[0] = B(255.0 * (x + 2 * y) / (3.0 * (p.width - 1)));
    return p;
}

Picture Turn(const Picture& p, int quarter) {
    // Keeps the two low bits, so 4 means no turn and -1 means 3.
    quarter &= 3;
    const bool swap = (quarter & 1) != 0;
    // An odd turn exchanges the sides: 96 x 64 becomes 64 x 96.
    Picture r(swap ? p.height : p.width, swap ? p.width : p.height, p.channels);
    for (int y = 0; y < r.height; y++)
        for (int x = 0; x < r.width; x++) {
            int sx = x, sy = y;
            // Texel (x, y) of the result shows texel turn(x, y) of the source, so that reading the
            // result at (u, v) equals reading the source at (v, 1 - u) (1), (1 - u, 1 - v) (2) or
            // (1 - v, u) (3).
            if (quarter == 1) {
                // Here x stays below the source height and y below its width, so both indices stay
                // in range. For a 96 x 64 source, result texel (0, 0) comes from (0, 63); with
                // quarter 3 it comes from (95, 0), and the two turns undo each other.
                sx = y;
                sy = p.height - 1 - x;
            } else if (quarter == 2) {
                sx = p.width - 1 - x;
                sy = p.height - 1 - y;
            } else if (quarter == 3) {
                sx = p.width - 1 - y;
                sy = x;
            }
            const uint8_t* s = p.at(sx, sy);
            std::copy(s, s + p.channels, r.at(x, y));
        }
    return r;
}

}  // namespace overlay
}  // namespace vyrtest
