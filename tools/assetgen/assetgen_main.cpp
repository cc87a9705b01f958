// vyr_assetgen: writes the images the library carries (assets/) from their pure functions.
//
//   vyr_assetgen <assets dir>
//
// writes <assets dir>/cubes/<SYMBOL>.png for every filter's colour cube (512 x 512, 8-bit RGB,
// best zlib compression, filters chosen by libpng per row), and Fleeting's two images into
// <assets dir>/fleeting/ (8-bit RGB, the same settings). The files are committed; the build
// only embeds them. Run it (target vyr_regen_assets) after changing a look, and commit the PNGs.
#include <png.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "tools/assetgen/xcubelooks.h"
#include "tools/assetgen/xfleetingimages.h"

namespace {

bool WriteRgbPng(const std::string& path, const uint8_t* rgb, int w, int h) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) png_write_row(png, rgb + (size_t)y * w * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s <assets dir>\n", argv[0]);
        return 2;
    }
    std::vector<uint8_t> cube(XCUBE_BYTES);
    int failures = 0;
    for (int i = 0; i < kCubeLookCount; i++) {
        const XCubeLookRow& row = kCubeLooks[i];
        if (row.szFilter[0] == '\0') continue;  // the identity is for the tests only
        XCube_Fill(row.pfnLook, cube.data());
        std::string path = std::string(argv[1]) + "/cubes/" + row.szSymbol + ".png";
        if (!WriteRgbPng(path, cube.data(), XCUBE_SIZE, XCUBE_SIZE)) {
            fprintf(stderr, "vyr_assetgen: cannot write %s\n", path.c_str());
            failures++;
            continue;
        }
        printf("%s\n", path.c_str());
    }
    struct FleetingImage {
        const char* szSymbol;
        int width, height;
        void (*pfnFill)(uint8_t*);
    };
    static const FleetingImage kFleeting[] = {
        {"fleeting_data1", XFLEETING_DATA1_WIDTH, XFLEETING_DATA1_HEIGHT, XFleeting_Data1},
        {"fleeting_data2", XFLEETING_DATA2_WIDTH, XFLEETING_DATA2_HEIGHT, XFleeting_Data2},
    };
    for (const FleetingImage& img : kFleeting) {
        std::vector<uint8_t> rgb((size_t)img.width * img.height * 3);
        img.pfnFill(rgb.data());
        std::string path = std::string(argv[1]) + "/fleeting/" + img.szSymbol + ".png";
        if (!WriteRgbPng(path, rgb.data(), img.width, img.height)) {
            fprintf(stderr, "vyr_assetgen: cannot write %s\n", path.c_str());
            failures++;
            continue;
        }
        printf("%s\n", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
