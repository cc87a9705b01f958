// Writes the generated seed inputs of the fuzzing harnesses: PNG images of every kind from the
// project's own PNG writer (tools/common) into OUT/png, and BMP files from the library's dump
// writer into OUT/bmp. Usage: vyr_fuzz_seeds OUT
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/xbitmap.h"
#include "tools/common/xpngwriter.h"

namespace {

struct Kind {
    const char* name;
    int colorType, bitDepth, width, height;
    bool interlaced, trns;
};

XPngWriteImage Image(const Kind& k) {
    XPngWriteImage img;
    img.width = k.width;
    img.height = k.height;
    img.colorType = k.colorType;
    img.bitDepth = k.bitDepth;
    img.interlaced = k.interlaced;
    const int channels = XPngWriter_Channels(k.colorType);
    // Upper bound of the sample values, not itself used. Palettes stop at 16 entries even at 8
    // bits, and since the loop below fills exactly top entries, no sample indexes past the
    // palette. Otherwise 1 bit gives 2 and 16 bits give 65536.
    const int top = k.colorType == XPNGW_PALETTE ? (1 << (k.bitDepth < 8 ? k.bitDepth : 4)) : (1 << k.bitDepth);
    // The stride scatters neighbouring samples yet gives the same picture on each run: at 8 bits
    // the first two are 0 and 7919 % 256 = 239.
    for (int i = 0; i < k.width * k.height * channels; ++i) img.samples.push_back((uint16_t)((i * 7919) % top));
    if (k.colorType == XPNGW_PALETTE) {
        for (int i = 0; i < top; ++i) {
            // The casts keep the low byte, so the ramps wrap: entry 7 has red 280 - 256 = 24.
            img.palette.push_back((uint8_t)(i * 40));
            img.palette.push_back((uint8_t)(255 - i * 20));
            img.palette.push_back((uint8_t)(i * 90));
            if (k.trns) img.paletteAlpha.push_back((uint8_t)(i * 60));
        }
    } else if (k.trns) {
        // Without a palette, transparency is a single colour value rather than an alpha for each
        // entry.
        img.hasTrnsColor = true;
        img.trnsGrey = img.trnsRed = 1;
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUT\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    // The parent comes first, as mkdir makes one level only. Its result is not looked at, so
    // folders left by an earlier run do no harm and a folder that could not be made shows as
    // failed writes.
    for (const std::string& d : {out, out + "/png", out + "/bmp"}) mkdir(d.c_str(), 0755);
    const Kind kinds[] = {
        {"rgb8", XPNGW_RGB, 8, 5, 3, false, false},         {"rgba8", XPNGW_RGBA, 8, 4, 4, false, false},
        {"grey8", XPNGW_GREY, 8, 7, 2, false, false},       {"grey1", XPNGW_GREY, 1, 9, 3, false, false},
        {"grey16", XPNGW_GREY, 16, 3, 3, false, false},     {"greyalpha8", XPNGW_GREY_ALPHA, 8, 3, 2, false, false},
        {"palette4", XPNGW_PALETTE, 4, 6, 2, false, false}, {"palette8trns", XPNGW_PALETTE, 8, 5, 5, false, true},
        {"rgb16", XPNGW_RGB, 16, 2, 3, false, false},       {"rgbtrns", XPNGW_RGB, 8, 4, 2, false, true},
        {"greytrns", XPNGW_GREY, 8, 4, 2, false, true},     {"rgba8interlaced", XPNGW_RGBA, 8, 11, 9, true, false},
    };
    // A seed that cannot be written is counted and the rest are still tried; the exit code reports
    // it at the end.
    int failures = 0;
    for (const Kind& k : kinds) {
        std::string err;
        if (!XPngWriter_ToFile((out + "/png/" + k.name + ".png").c_str(), Image(k), &err)) {
            fprintf(stderr, "seed %s: %s\n", k.name, err.c_str());
            ++failures;
        }
    }
    const struct {
        const char* name;
        unsigned long format;
        int w, h;
    } bmps[] = {{"grey", XBMP_FMT_GRAY8, 5, 3}, {"rgb", XBMP_FMT_RGB24, 3, 2}, {"rgba", XBMP_FMT_RGBA32, 4, 3},
                {"bgra", XBMP_FMT_BGRA32, 2, 2}, {"wide", XBMP_FMT_RGB24, 33, 1}};
    for (const auto& b : bmps) {
        __tag_XBITMAP* bmp = XBmpAlloc(b.format, b.w, b.h);
        if (!bmp) return 1;
        // Runs over the whole pitch, padding included, so no byte of the plane is left undefined.
        for (long i = 0; i < (long)bmp->pitch[0] * b.h; ++i) bmp->plane[0][i] = (uint8_t)(i * 31);
        if (XBmpDump(bmp, (out + "/bmp/" + b.name + ".bmp").c_str()) != 0) {
            fprintf(stderr, "seed %s: dump failed\n", b.name);
            ++failures;
        }
        XBmpFree(bmp);
    }
    return failures == 0 ? 0 : 1;
}
