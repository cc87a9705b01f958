// The sample resource directory (see xsampleresources.h).
#include "tools/chart/xsampleresources.h"

#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "tools/common/xpngwriter.h"

namespace vyrchart {

namespace {

// ---------------------------------------------------------------- small maths

double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
double Mix(double a, double b, double t) { return a + (b - a) * t; }
double Smooth(double e0, double e1, double x) {
    const double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}
uint8_t To8(double v) { return (uint8_t)lround(Clamp01(v) * 255.0); }
// Pixel centre of column x (row y) in 0..1.
double U(int x, int w) { return (x + 0.5) / w; }
// The entry value of a lookup column or row: 0 at the first, 1 at the last.
double Entry(int i, int n) { return n > 1 ? (double)i / (n - 1) : 0.0; }
// Squared distance from the centre, 0 there and 1 at a corner.
double Radius2(double u, double v) { return ((u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5)) * 2.0; }
double Glow(double u, double v, double cu, double cv, double spread) {
    return exp(-((u - cu) * (u - cu) + (v - cv) * (v - cv)) / spread);
}
// A gentle S-shaped tone curve through (0, 0), (0.5, 0.5) and (1, 1).
double SCurve(double t, double amount) { return Mix(t, t * t * (3.0 - 2.0 * t), amount); }
// The overlay blend of a mask over a base colour: 0.5 leaves the base as it is.
double Overlay(double base, double mask) {
    return base <= 0.5 ? 2.0 * base * mask : 1.0 - 2.0 * (1.0 - mask) * (1.0 - base);
}
void Rgb(uint8_t* out, double r, double g, double b) {
    out[0] = To8(r);
    out[1] = To8(g);
    out[2] = To8(b);
}
void Rgba(uint8_t* out, double r, double g, double b, double a) {
    Rgb(out, r, g, b);
    out[3] = To8(a);
}

// ---------------------------------------------------------------- the pictures

// ColdLomo table 0: two overlay pictures side by side, each blended over the colour through the
// 2-D overlay lookup of table 1: a warm light from the top left, then a soft vignette. Mid grey
// leaves the colour as it is.
void WarmLomo(int x, int y, int w, int h, uint8_t* o) {
    const int half = w / 2;
    const bool left = x < half;
    const double u = left ? U(x, half) : U(x - half, w - half), v = U(y, h);
    if (left) {
        const double g = Glow(u, v, 0.15, 0.2, 0.18);
        Rgb(o, 0.54 + 0.40 * g, 0.50 + 0.16 * g, 0.44 - 0.20 * g);
    } else {
        const double val = 0.56 - 0.46 * Smooth(0.2, 1.0, Radius2(u, v));
        Rgb(o, val, val, val + 0.02);
    }
}

// ColdLomo table 1: rows 0..255 the overlay of the overlay value (column) over the colour value
// (row), in every channel; row 256 an S-curve; row 257 the cold cross-process curves (red and
// green an S-curve, blue lifted in the shadows and held down in the highlights). The filter reads
// both curve rows in the last row of a 258-row picture.
void ColdLomoLookup(int x, int y, int, int, uint8_t* o) {
    const double t = Entry(x, 256);
    if (y < 256) {
        const double val = Overlay(Entry(y, 256), t);
        Rgb(o, val, val, val);
    } else if (y == 256) {
        const double s = SCurve(t, 0.45);
        Rgb(o, s, s, s);
    } else {
        Rgb(o, SCurve(t, 0.45), 0.03 + 0.94 * SCurve(t, 0.3), 0.12 + 0.8 * pow(t, 0.9));
    }
}

// Golden, Pravo13Modified, Pravo13ModifiedDark table 1: a golden light layer with alpha, strongest
// from the top right.
void GoldenLayer(int x, int y, int w, int h, uint8_t* o) {
    const double g = Glow(U(x, w), U(y, h), 0.85, 0.1, 0.25);
    Rgba(o, 0.78 + 0.17 * g, 0.58 + 0.17 * g, 0.30 + 0.10 * g, 0.35 + 0.55 * g);
}

// JapanBackLight table 0: the tone curves in row 0 (every row the same): shadows lifted,
// highlights softened, a touch of blue in the shadows.
void BackLightCurve(int x, int, int, int, uint8_t* o) {
    const double t = Entry(x, 256);
    Rgb(o, 0.07 + 0.90 * pow(t, 0.90), 0.06 + 0.91 * pow(t, 0.88), 0.10 + 0.86 * pow(t, 0.85));
}

// JapanBackLight table 1: the back light screened over the picture: a warm glow from above the
// centre on black (black leaves the colour as it is), a faint haze everywhere.
void BackLightLayer(int x, int y, int w, int h, uint8_t* o) {
    const double g = 0.75 * Glow(U(x, w), U(y, h), 0.5, 0.12, 0.12) + 0.04;
    Rgb(o, 0.92 * g, 0.82 * g, 0.62 * g);
}

// Lomography58 table 1: a soft-light vignette with alpha: mid grey (no change) in the middle,
// darker and more opaque toward the corners.
void Lomo58Mask(int x, int y, int w, int h, uint8_t* o) {
    const double e = Smooth(0.15, 1.0, Radius2(U(x, w), U(y, h)));
    Rgba(o, 0.52 - 0.38 * e, 0.50 - 0.38 * e, 0.50 - 0.38 * e, 0.25 + 0.70 * e);
}

// Riseinstagram table 1, read in red: three masks in bands of a quarter of the height (a
// darkening vignette, a softer wide one, the weight of the purple tint), the fourth band unused.
void RiseMask(int x, int y, int w, int h, uint8_t* o) {
    const int band = std::min(3, (4 * y) / h);
    const double bandH = h / 4.0;
    const double u = U(x, w), v = Clamp01((y + 0.5 - band * bandH) / bandH);
    const double r2 = Radius2(u, v);
    double a = 0.0;
    if (band == 0) a = 0.9 * Smooth(0.1, 1.0, r2);
    if (band == 1) a = 0.6 * Smooth(0.3, 1.2, ((u - 0.5) * (u - 0.5) * 1.4 + (v - 0.5) * (v - 0.5)) * 2.0);
    if (band == 2) a = 0.15 + 0.45 * Smooth(0.0, 1.0, r2);
    o[0] = To8(a);
}

// RiseinstagramModified table 1, read in red: one darkening vignette.
void RiseModMask(int x, int y, int w, int h, uint8_t* o) {
    o[0] = To8(0.85 * Smooth(0.15, 1.1, Radius2(U(x, w), U(y, h))));
}

// Zorav texture 1: the blow-out picture: bright in the middle, darker toward the edges.
void Blackboard(int x, int y, int w, int h, uint8_t* o) {
    const double val = 0.78 - 0.5 * Smooth(0.0, 1.0, Radius2(U(x, w), U(y, h)));
    Rgb(o, val + 0.02, val, val - 0.03);
}

// Zorav texture 2: the overlay of the blow-out value (column) over the picture's value (row),
// warmer in red and cooler in blue.
void ZoravOverlayMap(int x, int y, int, int, uint8_t* o) {
    const double b = Entry(x, 256), c = Entry(y, 256);
    Rgb(o, Overlay(c, Clamp01(b + 0.04)), Overlay(c, b), Overlay(c, Clamp01(b - 0.04)));
}

// Zorav texture 3: the three map rows (red, green, blue, each row grey): a faded warm finish.
void ZoravMap(int x, int y, int, int, uint8_t* o) {
    const double t = Entry(x, 256);
    const double val = y == 0 ? 0.05 + 0.92 * SCurve(t, 0.3) : (y == 1 ? 0.03 + 0.90 * SCurve(t, 0.3) : 0.10 + 0.72 * t);
    Rgb(o, val, val, val);
}

// EarlyBird texture 1: the tone curves (one row): warm, lifted blacks, blue held down.
void EarlyBirdCurves(int x, int, int, int, uint8_t* o) {
    const double t = Entry(x, 256);
    Rgb(o, 0.10 + 0.90 * pow(t, 0.85), 0.05 + 0.90 * pow(t, 0.95), 0.12 + 0.72 * t);
}

// EarlyBird texture 2: a gradient map by grey value (one row): dark brown to cream.
void EarlyBirdOverlayMap(int x, int, int, int, uint8_t* o) {
    const double t = pow(Entry(x, 256), 0.9);
    Rgb(o, Mix(0.16, 1.00, t), Mix(0.09, 0.93, t), Mix(0.05, 0.78, t));
}

// EarlyBird texture 3: the vignette by squared distance from the centre (column) and value (row).
void VignetteMap(int x, int y, int, int, uint8_t* o) {
    const double val = Entry(y, 256) * (1.0 - 0.6 * Smooth(0.3, 1.0, Entry(x, 256)));
    Rgb(o, val, val, val);
}

// EarlyBird texture 4: the blow-out by value (column) and blue value (row): a screen that
// lightens a little more where the blue was high.
void EarlyBirdBlowout(int x, int y, int, int, uint8_t* o) {
    const double c = Entry(x, 256), k = 0.18 + 0.12 * Entry(y, 256);
    const double val = 1.0 - (1.0 - c) * (1.0 - k);
    Rgb(o, val, val, val);
}

// EarlyBird texture 5: the final map by value (column) and blue value (row): warm and soft.
void EarlyBirdMap(int x, int y, int, int, uint8_t* o) {
    const double c = Entry(x, 256), b1 = Entry(y, 256);
    Rgb(o, 0.05 + 0.95 * SCurve(c, 0.25), 0.03 + 0.94 * c, 0.06 + 0.82 * c + 0.04 * b1);
}

// Lomo2 texture 1: two masks with alpha stacked: a warm light leak from the left edge (upper
// half, lightened in), a vignette for an overlay blend (lower half, mid grey in the middle).
void Lomo2Masks(int x, int y, int w, int h, uint8_t* o) {
    const int half = h / 2;
    const double u = U(x, w);
    if (y < half) {
        const double v = U(y, half);
        const double g = exp(-(u * u / 0.08 + (v - 0.35) * (v - 0.35) / 0.3));
        Rgba(o, 1.0, 0.55, 0.25, 0.75 * g);
    } else {
        const double e = Smooth(0.15, 1.0, Radius2(u, U(y - half, h - half)));
        Rgba(o, 0.5 - 0.35 * e, 0.5 - 0.35 * e, 0.5 - 0.33 * e, 0.2 + 0.7 * e);
    }
}

const SampleResource kResources[] = {
    {"warmlomo_1200x800.data", "ColdLomo", 1200, 800, 3, WarmLomo,
     "two overlay pictures side by side: a warm light from the top left, a soft vignette"},
    {"coldlomo_256x258.data", "ColdLomo", 256, 258, 3, ColdLomoLookup,
     "2-D overlay lookup in rows 0..255, tone curves in rows 256 and 257"},
    {"GoldenOnlylayer_480x480.data", "Golden, Pravo13Modified, Pravo13ModifiedDark", 480, 480, 4, GoldenLayer,
     "golden light layer with alpha, stretched over the frame"},
    {"backlight_256.data", "JapanBackLight", 256, 256, 3, BackLightCurve, "tone curves in the first row"},
    {"backlight_1024.data", "JapanBackLight", 1024, 1024, 3, BackLightLayer,
     "back light screened over the picture, turned and aspect-fitted"},
    {"Lomo58Mask.data", "Lomography58", 512, 512, 4, Lomo58Mask, "soft-light vignette mask with alpha"},
    {"RiseInstagram_Mask_567.data", "Riseinstagram", 567, 567, 1, RiseMask,
     "three masks in quarter-height bands, read in red; the fourth band unused"},
    {"riseinstagram.data", "RiseinstagramModified", 512, 512, 1, RiseModMask, "vignette mask, read in red"},
    {"blackboard1024.png", "Zorav", 1024, 1024, 3, Blackboard, "blow-out picture stretched over the frame"},
    {"overlayMap.png", "Zorav", 256, 256, 3, ZoravOverlayMap, "2-D lookup: blow-out value by picture value"},
    {"zoravMap.png", "Zorav", 256, 3, 3, ZoravMap, "three map rows: red, green, blue"},
    {"earlyBirdCurves.png", "EarlyBird", 256, 1, 3, EarlyBirdCurves, "tone curves in one row"},
    {"earlybirdOverlayMap.png", "EarlyBird", 256, 1, 3, EarlyBirdOverlayMap, "gradient map by grey value"},
    {"vignetteMap.png", "EarlyBird", 256, 256, 3, VignetteMap,
     "2-D lookup: squared distance from the centre by value"},
    {"earlybirdBlowout.png", "EarlyBird", 256, 256, 3, EarlyBirdBlowout, "2-D lookup: value by blue value"},
    {"earlybirdMap.png", "EarlyBird", 256, 256, 3, EarlyBirdMap, "2-D lookup: value by blue value"},
    {"lomo2_480x960.data", "Lomo2", 480, 960, 4, Lomo2Masks,
     "two masks with alpha stacked: a light leak above, an overlay vignette below"},
};

bool IsDir(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

const SampleResource* SampleResources(size_t* count) {
    if (count) *count = sizeof(kResources) / sizeof(kResources[0]);
    return kResources;
}

const SampleResource* FindSampleResource(const char* szFile) {
    if (szFile == nullptr) return nullptr;
    for (const SampleResource& r : kResources)
        if (strcmp(r.szFile, szFile) == 0) return &r;
    return nullptr;
}

std::vector<uint8_t> MakeSampleImage(const SampleResource& r) {
    std::vector<uint8_t> px((size_t)r.width * r.height * r.channels);
    for (int y = 0; y < r.height; y++)
        for (int x = 0; x < r.width; x++) r.pfnPixel(x, y, r.width, r.height, &px[((size_t)y * r.width + x) * r.channels]);
    return px;
}

bool WriteSampleResources(const char* dir, std::string* err) {
    auto fail = [&](const std::string& why) {
        if (err) *err = why;
        return false;
    };
    if (dir == nullptr || *dir == '\0') return fail("no folder named");
    if (mkdir(dir, 0755) != 0 && errno != EEXIST) return fail(std::string("cannot create ") + dir + ": " + strerror(errno));
    if (!IsDir(dir)) return fail(std::string(dir) + " is not a folder");
    static std::atomic<unsigned> s_serial{0};
    for (const SampleResource& r : kResources) {
        XPngWriteImage img;
        img.width = r.width;
        img.height = r.height;
        img.colorType = r.channels == 1 ? XPNGW_GREY : (r.channels == 4 ? XPNGW_RGBA : XPNGW_RGB);
        const std::vector<uint8_t> px = MakeSampleImage(r);
        img.samples.assign(px.begin(), px.end());
        const std::string path = std::string(dir) + "/" + r.szFile;
        const std::string tmp = path + ".tmp-" + std::to_string((long)getpid()) + "-" + std::to_string(s_serial++);
        std::string why;
        if (!XPngWriter_ToFile(tmp.c_str(), img, &why)) {
            unlink(tmp.c_str());
            return fail("cannot write " + path + ": " + why);
        }
        if (rename(tmp.c_str(), path.c_str()) != 0) {
            const std::string e = strerror(errno);
            unlink(tmp.c_str());
            return fail("cannot write " + path + ": " + e);
        }
    }
    return true;
}

void RemoveSampleResources(const char* dir) {
    if (dir == nullptr || *dir == '\0') return;
    for (const SampleResource& r : kResources) unlink((std::string(dir) + "/" + r.szFile).c_str());
    rmdir(dir);
}

bool SampleDir::Make(const char* szTemplate, std::string* why) {
    std::vector<char> tmpl(szTemplate, szTemplate + strlen(szTemplate) + 1);
    if (mkdtemp(tmpl.data()) == nullptr) {
        *why = std::string("cannot make a temporary folder: ") + strerror(errno);
        return false;
    }
    dir = tmpl.data();
    return WriteSampleResources(dir.c_str(), why);
}

SampleDir::~SampleDir() {
    if (!dir.empty()) RemoveSampleResources(dir.c_str());
}

}  // namespace vyrchart
