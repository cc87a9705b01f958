// RGBA test images: comparison and PPM output.
#include "support/imagecompare.h"

#include <stdio.h>
#include <stdlib.h>

#include <filesystem>

namespace glrig {

void Image::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // The bound keeps all four writes inside the vector, so an empty image is left alone.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = a;
    }
}

// An empty variable counts as unset. The error-code overloads do not throw: without a temporary
// directory the path becomes relative to the working directory, and a folder that cannot be made
// shows up later, when opening a file in it fails.
std::string TestOutputDir() {
    const char* env = getenv("VYR_TEST_OUTPUT");
    std::string dir;
    if (env && *env) {
        dir = env;
    } else {
        std::error_code tmpEc;
        dir = (std::filesystem::temp_directory_path(tmpEc) / "vyr-test-output").string();
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

static bool WriteNetpbm(const std::string& path, const Image& img, bool alphaOnly) {
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    // P5 holds one grey byte per pixel and P6 three colour bytes; the row buffer below is sized to
    // match.
    fprintf(f, "%s\n%d %d\n255\n", alphaOnly ? "P5" : "P6", img.width, img.height);
    std::vector<uint8_t> row((size_t)img.width * (alphaOnly ? 1 : 3));
    bool ok = true;
    for (int y = img.height - 1; y >= 0 && ok; --y) {  // top row first
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.at(x, y);
            if (alphaOnly) {
                row[x] = p[3];
            } else {
                row[x * 3] = p[0];
                row[x * 3 + 1] = p[1];
                row[x * 3 + 2] = p[2];
            }
        }
        ok = fwrite(row.data(), 1, row.size(), f) == row.size();
    }
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts because buffered bytes may fail to reach the disk only then.
    return fclose(f) == 0 && ok;
}

bool SavePPM(const std::string& path, const Image& img, bool withAlpha) {
    // Image::at does no bounds check, so a size that disagrees with the byte count is refused
    // before any pixel is read.
    if (img.rgba.size() != (size_t)img.width * img.height * 4) return false;
    bool ok = WriteNetpbm(path, img, false);
    if (withAlpha) {
        std::string alphaPath = path;
        // "x_diff.ppm" gives "x_diff_alpha.pgm"; a path without ".ppm" just gets the suffix.
        size_t dot = alphaPath.rfind(".ppm");
        if (dot != std::string::npos) alphaPath.erase(dot);
        // The write stands before && ok so that the alpha file is attempted even when the colour
        // file failed.
        ok = WriteNetpbm(alphaPath + "_alpha.pgm", img, true) && ok;
    }
    return ok;
}

// Turns a case name into a single file name: "a/b c" becomes "a_b_c", so a slash cannot point into
// another folder.
static std::string SafeName(const std::string& name) {
    std::string s = name.empty() ? std::string("image") : name;
    for (char& c : s) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!keep) c = '_';
    }
    return s;
}

bool CompareImages(const std::string& name, const Image& actual, const Image& expected, int tolerance,
                   std::string* message) {
    char buf[512];
    // Must come first, because the loop uses the same x and y on both images. A size mismatch
    // writes no pictures.
    if (actual.width != expected.width || actual.height != expected.height ||
        actual.rgba.size() != expected.rgba.size()) {
        snprintf(buf, sizeof(buf), "%s: size %dx%d, expected %dx%d", name.c_str(), actual.width, actual.height,
                 expected.width, expected.height);
        if (message) *message = buf;
        return false;
    }
    long bad = 0;
    int worst = -1, wx = 0, wy = 0;
    Image diff(actual.width, actual.height);
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const uint8_t* a = actual.at(x, y);
            const uint8_t* e = expected.at(x, y);
            uint8_t* d = diff.at(x, y);
            // The largest channel difference stands for the pixel, so a pixel counts once however
            // many channels differ.
            int m = 0;
            for (int c = 0; c < 4; ++c) {
                int dc = abs((int)a[c] - (int)e[c]);
                if (dc > m) m = dc;
                // Small differences are made visible: 10 is stored as 40, and 64 or more is held
                // at 255. The alpha difference can be seen only in the separate alpha file.
                int shown = dc * 4;
                d[c] = (uint8_t)(shown > 255 ? 255 : shown);
            }
            if (m > tolerance) {
                ++bad;
                // A strict comparison keeps the first of equally bad pixels, scanning from the
                // bottom row up.
                if (m > worst) {
                    worst = m;
                    wx = x;
                    wy = y;
                }
            }
        }
    }
    // On success *message is left untouched and no file or folder is created.
    if (bad == 0) return true;
    std::string dir = TestOutputDir();
    std::string base = dir + "/" + SafeName(name);
    SavePPM(base + "_actual.ppm", actual, true);
    SavePPM(base + "_expected.ppm", expected, true);
    SavePPM(base + "_diff.ppm", diff, true);
    const uint8_t* a = actual.at(wx, wy);
    const uint8_t* e = expected.at(wx, wy);
    snprintf(buf, sizeof(buf),
             "%s: %ld of %d pixels differ by more than %d; worst at (%d, %d) from the bottom-left: "
             "actual (%d, %d, %d, %d), expected (%d, %d, %d, %d); images in %s_{actual,expected,diff}.ppm",
             name.c_str(), bad, actual.width * actual.height, tolerance, wx, wy, a[0], a[1], a[2], a[3], e[0], e[1],
             e[2], e[3], base.c_str());
    if (message) *message = buf;
    return false;
}

}  // namespace glrig
