// PNG decoding from memory and from a file, unflipped and flipped: the four decodes of one input
// must agree (result, format, size, pitch, and every image byte, the flipped one row for row
// upside down), a picture never exceeds the side limit, and a failure stores no bitmap.
#include <string.h>

#include "fuzz_support.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"

namespace {

long RowBytes(const __tag_XBITMAP* b) { return (long)b->width * XBmpGetPxlBytes(b->format); }

void CheckSame(const __tag_XBITMAP* a, const __tag_XBITMAP* b, bool bFlipped, const char* what) {
    FUZZ_CHECK(a->format == b->format && a->width == b->width && a->height == b->height &&
                   a->pitch[0] == b->pitch[0],
               "%s: 0x%lx %dx%d pitch %d against 0x%lx %dx%d pitch %d", what, a->format, a->width, a->height,
               a->pitch[0], b->format, b->width, b->height, b->pitch[0]);
    const long n = RowBytes(a);
    for (long y = 0; y < a->height; ++y) {
        const long yb = bFlipped ? a->height - 1 - y : y;
        FUZZ_CHECK(memcmp(a->plane[0] + y * (long)a->pitch[0], b->plane[0] + yb * (long)b->pitch[0], (size_t)n) == 0,
                   "%s: row %ld differs", what, y);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    __tag_XBITMAP* mem[2] = {nullptr, nullptr};
    long rMem[2];
    for (int flip = 0; flip < 2; ++flip) {
        rMem[flip] = XPngDecoder_DecByteBuffer(data, size, &mem[flip], flip);
        FUZZ_CHECK((rMem[flip] == 0) == (mem[flip] != nullptr), "result %ld with bitmap %p", rMem[flip],
                   (void*)mem[flip]);
    }
    FUZZ_CHECK(rMem[0] == rMem[1], "unflipped %ld, flipped %ld", rMem[0], rMem[1]);

    const std::string path = vyrfuzz::ScratchFile("input.png");
    FUZZ_CHECK(vyrfuzz::WriteBytes(path, data, size), "cannot write %s", path.c_str());
    __tag_XBITMAP* file = nullptr;
    __tag_XBITMAP* fileFlipped = nullptr;
    const long rFile = XPngDecoder_DecFile(path.c_str(), &file, 0);
    const long rFileFlipped = XPngDecoder_DecFile(path.c_str(), &fileFlipped, 1);
    FUZZ_CHECK(rFile == rFileFlipped, "file unflipped %ld, flipped %ld", rFile, rFileFlipped);
    FUZZ_CHECK((rFileFlipped == 0) == (fileFlipped != nullptr), "result %ld with bitmap %p", rFileFlipped,
               (void*)fileFlipped);
    // The file path differs only for no bytes at all: an empty file against a bad argument.
    if (size == 0) {
        FUZZ_CHECK(rMem[0] == 2 && rFile == 0x1003, "empty input: memory %ld, file %ld", rMem[0], rFile);
    } else {
        FUZZ_CHECK(rFile == rMem[0], "memory %ld, file %ld", rMem[0], rFile);
    }
    if (rMem[0] == 0) {
        FUZZ_CHECK(mem[0]->width >= 1 && mem[0]->width <= XPNG_MAX_SIDE && mem[0]->height >= 1 &&
                       mem[0]->height <= XPNG_MAX_SIDE,
                   "%dx%d", mem[0]->width, mem[0]->height);
        FUZZ_CHECK(mem[0]->format == XBMP_FMT_GRAY8 || mem[0]->format == XBMP_FMT_RGB24 ||
                       mem[0]->format == XBMP_FMT_RGBA32,
                   "format 0x%lx", mem[0]->format);
        CheckSame(mem[0], file, false, "memory against file");
        CheckSame(mem[0], mem[1], true, "unflipped against flipped");
        CheckSame(mem[1], fileFlipped, false, "flipped memory against flipped file");
    }
    XBmpFree(mem[0]);
    XBmpFree(mem[1]);
    XBmpFree(file);
    XBmpFree(fileFlipped);
    return 0;
}
