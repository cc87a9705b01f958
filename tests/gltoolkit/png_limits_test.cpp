// PNG headers that name more than the library can use, or more than their data can hold, fail
// with 1 before any bitmap is made; pictures at the limits decode. Files that are no regular
// file (directories, pipes) answer as missing ones.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"
#include "support/tracecapture.h"
#include "tools/common/xpngwriter.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    v[at] = uint8_t(x >> 24);
    v[at + 1] = uint8_t(x >> 16);
    v[at + 2] = uint8_t(x >> 8);
    v[at + 3] = uint8_t(x);
}

// A real PNG from the test writer whose header is then made to name width x height (the CRC
// made right again): the data stays that of the small picture.
std::vector<uint8_t> WithHeaderSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    Put32(png, 16, width);
    Put32(png, 20, height);
    Put32(png, 29, (uint32_t)crc32(0, png.data() + 12, 17));  // "IHDR" and its 13 bytes
    return png;
}

std::vector<uint8_t> SmallRgba() {
    XPngWriteImage img;
    img.width = 3;
    img.height = 2;
    img.colorType = XPNGW_RGBA;
    img.samples.assign(3 * 2 * 4, 200);
    std::vector<uint8_t> out;
    EXPECT_TRUE(XPngWriter_ToMemory(img, out));
    return out;
}

// Decodes from memory and answers the result; the bitmap, if any, is checked and freed.
long Decode(const std::vector<uint8_t>& png, long expectWidth = 0, long expectHeight = 0) {
    __tag_XBITMAP* bmp = nullptr;
    const long r = XPngDecoder_DecByteBuffer(png.data(), png.size(), &bmp, 0);
    if (r == 0) {
        EXPECT_NE(nullptr, bmp);
        if (bmp) {
            EXPECT_EQ(expectWidth, bmp->width);
            EXPECT_EQ(expectHeight, bmp->height);
        }
    } else {
        EXPECT_EQ(nullptr, bmp);
    }
    XBmpFree(bmp);
    return r;
}

class ScratchDir {
public:
    ScratchDir() {
        char tmpl[] = "/tmp/vyr_pnglimits_XXXXXX";
        if (mkdtemp(tmpl)) path_ = tmpl;
    }
    ~ScratchDir() {
        if (!path_.empty()) (void)system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

// The reproducers kept with the fuzzing corpus: 45-68 byte files whose headers ask for 1.6 GB to
// 4 TB. Each fails with 1 while the header is read, from memory and from the file, flipped or
// not; no bitmap is asked for.
TEST(PngLimits, OversizedHeadersFailWithOneBeforeAnyBitmap) {
    const std::string dir = std::string(VYR_FUZZ_REGRESS_DIR) + "/png";
    const char* const files[] = {
        "png-ihdr-1000000x17409-ga8.png",
        "png-ihdr-6666x655361-grey1.png",
        "png-ihdr-1000000x1000000-rgba.png",
        "png-ihdr-20000x20000-rgba.png",
    };
    for (const char* name : files) {
        const std::string path = dir + "/" + name;
        const std::vector<uint8_t> bytes = ReadBytes(path);
        ASSERT_FALSE(bytes.empty()) << name;
        for (long flip : {0L, 1L}) {
            TraceCapture trace;
            __tag_XBITMAP* bmp = nullptr;
            EXPECT_EQ(1, XPngDecoder_DecByteBuffer(bytes.data(), bytes.size(), &bmp, flip)) << name;
            EXPECT_EQ(1, XPngDecoder_DecFile(path.c_str(), &bmp, flip)) << name;
            EXPECT_EQ(nullptr, bmp);
            EXPECT_TRUE(trace.Contains("[ERROR] Failed to read the PNG file")) << name << "\n" << trace.All();
            EXPECT_FALSE(trace.Contains("no memory for output bitmap")) << name;
        }
    }
}

// Sides up to 16384 pass the header; beyond, 1. A header within the limit whose data cannot hold
// its rows (deflate packs at most 1032 bytes into one) fails before the bitmap as well.
TEST(PngLimits, SidesAndDataAgainstTheHeader) {
    const std::vector<uint8_t> small = SmallRgba();
    ASSERT_FALSE(small.empty());
    EXPECT_EQ(0, Decode(small, 3, 2));
    struct Case {
        uint32_t w, h;
        const char* why;
    };
    const Case refused[] = {
        {XPNG_MAX_SIDE + 1, 1, "one past the width limit"},
        {1, XPNG_MAX_SIDE + 1, "one past the height limit"},
        {XPNG_MAX_SIDE, XPNG_MAX_SIDE, "1 GiB of rows in a few dozen bytes"},
        {4096, 4096, "64 MiB of rows in a few dozen bytes"},
    };
    for (const Case& c : refused) {
        TraceCapture trace;
        EXPECT_EQ(1, Decode(WithHeaderSize(small, c.w, c.h))) << c.why;
        EXPECT_FALSE(trace.Contains("no memory for output bitmap")) << c.why;
    }

    // At the limit, a real picture decodes (grey, well compressed).
    for (const auto& wh : {std::pair<int, int>{XPNG_MAX_SIDE, 2}, std::pair<int, int>{2, XPNG_MAX_SIDE}}) {
        XPngWriteImage img;
        img.width = wh.first;
        img.height = wh.second;
        img.colorType = XPNGW_GREY;
        img.samples.assign((size_t)wh.first * wh.second, 77);
        std::vector<uint8_t> png;
        ASSERT_TRUE(XPngWriter_ToMemory(img, png));
        EXPECT_EQ(0, Decode(png, wh.first, wh.second)) << wh.first << "x" << wh.second;
    }
}

// Directories and pipes are no files: the stream refuses them (without blocking on a pipe), the
// existence test says no, and the decoder answers as for a missing file.
TEST(PngLimits, ADirectoryOrPipeIsNoFile) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string names[] = {dir.path(), dir.path() + "/", ".", "/", fifo};
    for (const std::string& name : names) {
        EXPECT_EQ(nullptr, XStreamOpenFromFile(name.c_str(), XSTREAM_MODE_READ)) << name;
        EXPECT_EQ(0, XStreamIsFileExists(name.c_str())) << name;
        __tag_XBITMAP* bmp = nullptr;
        EXPECT_EQ(0x1008, XPngDecoder_DecFile(name.c_str(), &bmp, 0)) << name;
        EXPECT_EQ(0x1008, CXImgUtility::LoadPngImg(name.c_str(), &bmp, 1)) << name;
        EXPECT_EQ(nullptr, bmp);
    }
    // Writing to a pipe nobody reads does not block either.
    EXPECT_EQ(nullptr, XStreamOpenFromFile(fifo.c_str(), XSTREAM_MODE_WRITE));
    // A regular file still opens in every mode, with its size.
    const std::string file = dir.path() + "/f.bin";
    XHSTREAM h = XStreamOpenFromFile(file.c_str(), XSTREAM_MODE_WRITE);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(1, XStreamWrite(h, "abcdef", 6));
    XStreamClose(h);
    for (long mode : {XSTREAM_MODE_READ, XSTREAM_MODE_READWRITE, XSTREAM_MODE_APPEND}) {
        h = XStreamOpenFromFile(file.c_str(), mode);
        ASSERT_NE(nullptr, h) << mode;
        EXPECT_EQ(6, XStreamGetSize(h)) << mode;
        XStreamClose(h);
    }
    EXPECT_EQ(1, XStreamIsFileExists(file.c_str()));
}
