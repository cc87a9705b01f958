// BMP loading from a file, and the dump-and-reload round trip of whatever loads: the dumped file
// must load again to the same format, size and pixels, and a failure stores no bitmap.
#include <string.h>

#include "fuzz_support.h"
#include "platform/xbitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = vyrfuzz::ScratchFile("input.bmp");
    const std::string out = vyrfuzz::ScratchFile("dumped.bmp");
    FUZZ_CHECK(vyrfuzz::WriteBytes(in, data, size), "cannot write %s", in.c_str());
    __tag_XBITMAP* bmp = nullptr;
    const long r = XBmpLoad(in.c_str(), &bmp);
    // Success and a stored bitmap must go together. The early return below relies on this: after a
    // failed load there is nothing to free.
    FUZZ_CHECK((r == 0) == (bmp != nullptr), "result %ld with bitmap %p", r, (void*)bmp);
    // Most byte strings are no bitmap, so a refusal is a normal end of the run.
    if (r != 0) return 0;
    FUZZ_CHECK(bmp->width >= 1 && bmp->height >= 1, "%dx%d", bmp->width, bmp->height);
    const long dumped = XBmpDump(bmp, out.c_str());
    FUZZ_CHECK(dumped == 0, "dump of a loaded 0x%lx %dx%d bitmap answered %ld", bmp->format, bmp->width,
               bmp->height, dumped);
    __tag_XBITMAP* again = nullptr;
    const long r2 = XBmpLoad(out.c_str(), &again);
    FUZZ_CHECK(r2 == 0 && again, "reload answered %ld", r2);
    FUZZ_CHECK(again->format == bmp->format && again->width == bmp->width && again->height == bmp->height &&
                   again->pitch[0] == bmp->pitch[0],
               "reloaded 0x%lx %dx%d, loaded 0x%lx %dx%d", again->format, again->width, again->height, bmp->format,
               bmp->width, bmp->height);
    // Just the pixel bytes of a row are compared, not what may follow them up to the pitch: 3
    // pixels of 3 bytes compare 9 bytes. The cast makes the product a long.
    const long n = (long)bmp->width * XBmpGetPxlBytes(bmp->format);
    for (long y = 0; y < bmp->height; ++y)
        FUZZ_CHECK(memcmp(bmp->plane[0] + y * (long)bmp->pitch[0], again->plane[0] + y * (long)again->pitch[0],
                          (size_t)n) == 0,
                   "row %ld differs after the round trip", y);
    // The fuzzer calls this function many times in one process, so both bitmaps must be released
    // on each successful run.
    XBmpFree(bmp);
    XBmpFree(again);
    return 0;
}
