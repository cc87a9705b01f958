// vyr_byteresults: writes a digest of every byte-level result of the library that must come out
// the same on every processor: the lookup-table builders over a sweep of their inputs, every
// filter's table recipe, the constant blocks and tables that depend on the frame size and the
// settings, the bitmap conversions and pixel operations, PNG decodes (every kind the
// test writer makes, and the images compiled into the library), the matrix maths and the quad
// geometry that the passes hand to GL.
//
//   vyr_byteresults OUT.txt
//
// The recipe list and the asset images come from the build (byteresults_recipes.h, generated).
// One line per result: "<name> <bytes> <FNV-1a 64 of the bytes>", a last line "all <lines>
// <digest of all bytes>". ./vyr cross arm64 runs it natively and under qemu-aarch64 and compares
// the two files: a line that differs names the result that differs. Inputs come from fixed lists
// and a fixed integer sequence, never from the clock.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "filters/colour/xcolourfilters.h"
#include "filters/common/xtablerecipe.h"
#include "filters/direct/xdirectfilters.h"
#include "filters/spatial/xspatialfilters.h"
#include "gltoolkit/xglutility.h"
#include "gltoolkit/xkeyframe.h"
#include "gltoolkit/xmaths.h"
#include "gltoolkit/xpngdecoder.h"
#include "gltoolkit/xsundryutil.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"
#include "tools/byteresults/byteresults_recipes.h"
#include "tools/common/xpngwriter.h"

namespace {

// A running 64-bit hash over bytes. Each byte is mixed in by XOR and then a multiply that wraps
// modulo 2^64, so the order of the bytes counts. The state carries over between calls: adding two
// buffers one after the other gives the same h as adding them joined, and adding zero bytes leaves
// h as it was.
struct Digest {
    uint64_t h = 1469598103934665603ULL;
    void Add(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    }
};

// Writes one text line per result and keeps a second digest, all_, running over the same bytes in
// call order. Names and lengths do not enter all_, so renaming a result changes its own line but
// not the last one, while reordering calls changes the last one even if every line stays the same.
// The FILE is borrowed: main opens and closes it.
class Out {
public:
    explicit Out(FILE* f) : f_(f) {}
    void Put(const std::string& name, const void* p, size_t n) {
        // A fresh digest per line makes the line independent of what was written before it, so one
        // differing result does not spread to the lines after it. Only all_ accumulates.
        Digest d;
        d.Add(p, n);
        fprintf(f_, "%s %zu %016llx\n", name.c_str(), n, static_cast<unsigned long long>(d.h));
        all_.Add(p, n);
        lines_++;
    }
    // The code is hashed as the raw bytes of a long, so the line shows a digest and not the
    // readable value, and its length is sizeof(long): a build with 4-byte longs gives other lines
    // than one with 8-byte longs. The .result suffix lets a code and its data share one base name.
    void PutCode(const std::string& name, long code) { Put(name + ".result", &code, sizeof(code)); }
    // The line count excludes this closing line. It has to come after the last Put and before the
    // file is closed.
    void Finish() { fprintf(f_, "all %zu %016llx\n", lines_, static_cast<unsigned long long>(all_.h)); }

private:
    FILE* f_;
    Digest all_;
    size_t lines_ = 0;
};

// A fixed integer sequence (the same on every processor).
struct Sequence {
    uint32_t s;
    explicit Sequence(uint32_t seed) : s(seed) {}
    uint32_t Next() {
        // Unsigned arithmetic wraps modulo 2^32 by definition, which keeps the sequence the same
        // everywhere. The low bits of such a generator repeat after very few steps (the lowest
        // just alternates), so the lowest 8 are dropped and the result lies in 0..2^24 - 1.
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    // Gives 0..n-1. n must be positive, as zero would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// Every value travels as a long, so formats may use only %ld or %lx; int, bool and size_t
// arguments are converted on the way in. Values the format does not use are ignored, and a text
// over 159 characters is cut.
std::string Name(const char* fmt, long a = 0, long b = 0, long c = 0, long d = 0, long e = 0) {
    char buf[160];
    snprintf(buf, sizeof(buf), fmt, a, b, c, d, e);
    return buf;
}

// ---------------------------------------------------------------- lookup-table builders
void Builders(Out& out) {
    unsigned char clip[768];
    XSundryUtil_CreateClipTable(clip);
    out.Put("clip", clip, sizeof(clip));

    // The lists are crossed in full: 8 gammas, 6 black points, 5 white points and 5 output ranges
    // make 1200 tables and 2400 lines. They include a black point above the white point (200 with
    // 30), a reversed output range (255 to 0) and an empty one (0 to 0).
    static const double kGammas[] = {0.1, 0.33, 0.75, 1.0, 1.37, 2.2, 4.0, 9.99};
    static const int kInBlack[] = {0, 1, 17, 64, 128, 200};
    static const int kInWhite[] = {30, 129, 201, 254, 255};
    static const int kOut[][2] = {{0, 255}, {12, 243}, {255, 0}, {90, 91}, {0, 0}};
    for (size_t g = 0; g < sizeof(kGammas) / sizeof(kGammas[0]); g++)
        for (int ib : kInBlack)
            for (int iw : kInWhite)
                for (size_t o = 0; o < sizeof(kOut) / sizeof(kOut[0]); o++) {
                    unsigned char t[256];
                    // The digest covers the whole array whatever the builder returns. Without a
                    // fixed fill, bytes that a builder leaves unwritten would be stack leftovers
                    // and differ from run to run. The same holds for the other 0xA5 fills below.
                    memset(t, 0xA5, sizeof(t));
                    const long r = XSundryUtil_MCreateLevelTable((unsigned char)ib, (unsigned char)iw,
                                                                 (unsigned char)kOut[o][0], (unsigned char)kOut[o][1],
                                                                 t, kGammas[g]);
                    // Gamma and output range go into the name by their index in the lists, so
                    // inserting an entry in the middle renames the results after it.
                    const std::string n = Name("level.g%ld.%ld-%ld.o%ld", (long)g, ib, iw, (long)o);
                    out.PutCode(n, r);
                    out.Put(n, t, sizeof(t));
                }

    // One sequence feeds the curve, balance and gradient loops in turn. An extra draw in one of
    // them, or a changed loop count, shifts the inputs of everything drawn later in this function.
    Sequence seq(18);
    for (int k = 0; k < 400; k++) {
        // 2 to 15 points, which fits the arrays of 16.
        const int count = 2 + seq.Below(14);
        unsigned char xs[16], ys[16];
        int x = seq.Below(40);
        for (int i = 0; i < count; i++) {
            xs[i] = (unsigned char)(x > 255 ? 255 : x);
            ys[i] = (unsigned char)seq.Below(256);
            // The step is at least 1, so x rises strictly until it is clamped. With 15 points a
            // step is 1..25 and x can reach 39 + 14 * 25 = 389; points past 255 are all stored as
            // 255, so some curves end in repeated x values. With 2 points x stays at 39 + 135 =
            // 174 or below.
            x += 1 + seq.Below(255 / count + 8);
        }
        unsigned char t[256];
        memset(t, 0xA5, sizeof(t));
        const long r = XSundryUtil_MCreateCurveTable(xs, ys, count, t);
        const std::string n = Name("curve.%ld.n%ld", k, count);
        out.PutCode(n, r);
        out.Put(n, t, sizeof(t));
    }

    static const int kBalance[] = {-100, -99, -50, -13, 0, 1, 27, 64, 100};
    const int nb = sizeof(kBalance) / sizeof(kBalance[0]);
    for (int k = 0; k < 300; k++) {
        int w[3], m[3], b[3];
        for (int c = 0; c < 3; c++) {
            // The draws are separate statements because their order fixes which value lands where.
            // Written as arguments of one call, their order would be up to the compiler.
            w[c] = kBalance[seq.Below(nb)];
            m[c] = kBalance[seq.Below(nb)];
            b[c] = kBalance[seq.Below(nb)];
        }
        unsigned char t[768];
        memset(t, 0xA5, sizeof(t));
        // The flag argument alternates with k: 0 for even cases, 1 for odd ones.
        const long r = XSundryUtil_MCreateColorBalanceTable(w, m, b, (unsigned)(k & 1), t);
        const std::string n = Name("balance.%ld", k);
        out.PutCode(n, r);
        out.Put(n, t, sizeof(t));
    }

    // 41 values on each axis, both ends included, give 1681 tables.
    for (int br = -100; br <= 100; br += 5)
        for (int co = -100; co <= 100; co += 5) {
            unsigned char t[256];
            memset(t, 0xA5, sizeof(t));
            const long r = XSundryUtil_MCreateBrightnessContrastTable(br, co, t);
            const std::string n = Name("brightcontrast.%ld.%ld", br, co);
            out.PutCode(n, r);
            out.Put(n, t, sizeof(t));
        }

    // The sweep starts one below 0 and ends one above 100, so the results just outside that range
    // are compared as well: 103 levels in all.
    for (int level = -1; level <= 101; level++) {
        unsigned char t[256];
        memset(t, 0xA5, sizeof(t));
        const long r = XSundryUtil_MCreateBrightColorsTable(level, t);
        const std::string n = Name("brightcolours.%ld", level);
        out.PutCode(n, r);
        out.Put(n, t, sizeof(t));
    }

    for (int k = 0; k < 60; k++) {
        const int count = 1 + seq.Below(8);
        uint64_t colours[8];
        unsigned char pos[8];
        int p = seq.Below(60);
        for (int i = 0; i < count; i++) {
            colours[i] = seq.Next() & 0xFFFFFFu;
            pos[i] = (unsigned char)(p > 255 ? 255 : p);
            // As with the curve points, positions rise strictly until they are clamped: the last
            // of 8 can reach 59 + 7 * 50 = 409, and whatever passes 255 is stored as 255, which
            // gives repeated end positions.
            p += 1 + seq.Below(50);
        }
        unsigned char t[768];
        memset(t, 0xA5, sizeof(t));
        const long r = XSundryUtil_MCreateGradientMapTable(colours, pos, count, t);
        const std::string n = Name("gradientmap.%ld.n%ld", k, count);
        out.PutCode(n, r);
        out.Put(n, t, sizeof(t));
    }
}

// ---------------------------------------------------------------- filter recipes
void Recipes(Out& out) {
    for (size_t i = 0; i < kVyrByteRecipeCount; i++) {
        const VyrByteRecipe& r = kVyrByteRecipes[i];
        // As the renderer template hands them over: zeroed rows and a zeroed work buffer.
        std::vector<uint8_t> rows(static_cast<size_t>(r.lRows) * XTABLE_ROW_SIZE, 0);
        std::vector<uint8_t> work(static_cast<size_t>(r.lWorkBytes), 0);
        // A recipe that asks for no work bytes gets a null pointer explicitly, since data() of an
        // empty vector need not be null. Only the rows are digested, so what a recipe leaves in
        // the work buffer does not affect the output.
        const long code = r.pfnRows(rows.data(), r.lWorkBytes > 0 ? work.data() : nullptr);
        const std::string n = std::string("recipe.") + r.szName;
        out.PutCode(n, code);
        out.Put(n, rows.data(), rows.size());
    }
}

// ---------------------------------------------------------------- settings-dependent tables
// The constant blocks and tables that depend on the frame size and the output description's
// settings (what the renderers upload as uniforms and lookup textures).
void Settings(Out& out) {
    // Portrait frames, a small odd-sized one and a single pixel, where divisions by the width or
    // height, and roundings of them, show up most.
    static const long kSizes[][2] = {{720, 1280}, {1080, 1920}, {255, 97}, {1, 1}};
    _tag_XEffect_DefaultConstant k;
    for (const auto& sz : kSizes) {
        const long w = sz[0], h = sz[1];
        const std::string at = Name("%ldx%ld", w, h);
        for (long o = 0; o < 4; o++) {
            // One block is reused for all the fills and digested whole, padding included. Clearing
            // it before each fill keeps values of the previous effect, and undefined bytes, out of
            // the digest.
            memset(&k, 0, sizeof(k));
            XJapanBackLight_FillConstants(w, h, o, &k);
            out.Put("japanbacklight." + at + Name(".o%ld", o), &k, sizeof(k));
        }
        const float tint = XReverseLomo_TintRate((float)w, (float)h);
        out.Put("reverselomo.tint." + at, &tint, sizeof(tint));
        for (long r : {1L, 4L, 17L})
            for (long t : {0L, 30L, 255L}) {
                memset(&k, 0, sizeof(k));
                XCartoon_FillConstants(w, h, r, t, &k);
                out.Put("cartoon." + at + Name(".r%ld.t%ld", r, t), &k, sizeof(k));
            }
        for (int strength : {0, 35, 100}) {
            memset(&k, 0, sizeof(k));
            XFisheye_FillConstants(w, h, strength, &k);
            out.Put("fisheye." + at + Name(".s%ld", strength), &k, sizeof(k));
        }
        for (long r : {1L, 3L, 10L, 40L}) {
            _tag_XGaussianBlurParam g;
            memset(&g, 0, sizeof(g));
            // The call inside PutCode fills g, so this statement has to stay ahead of the Put that
            // digests g.
            out.PutCode("gaussian." + at + Name(".r%ld", r), XGaussianBlur_CalcParam(r, w, h, &g));
            out.Put("gaussian." + at + Name(".r%ld", r), &g, sizeof(g));
            for (long pass = 0; pass < 3; pass++) {
                // The radius is first turned into a base step, then into the step of one of the
                // passes 0 to 2. The float is digested bit for bit, so even a difference in the
                // last place shows.
                const float step = XGaussianBlur3_PassStep(XGaussianBlur3_Step((unsigned long)r), pass, w, h);
                out.Put("gaussian3." + at + Name(".r%ld.p%ld", r, pass), &step, sizeof(step));
            }
        }
        for (int angle : {0, 90, 180, 270})
            for (int mode = 0; mode < 4; mode++) {
                memset(&k, 0, sizeof(k));
                XMirror_FillConstants(w, h, angle, mode, &k);
                out.Put("mirror." + at + Name(".a%ld.m%ld", angle, mode), &k, sizeof(k));
            }
        for (long b : {0L, 3L, 8L, 100L, 300L}) {
            // 0 selects the default block directly, without going through XMosaic_BlockSize; the
            // other values are converted by it. The name carries the requested number, not the
            // block size that comes out.
            XEFFECT_MOSAIC_PARAM mp = {b == 0 ? XMOSAIC_DEFAULT_BLOCK : XMosaic_BlockSize(b), w, h};
            memset(&k, 0, sizeof(k));
            XMosaic_FillConstants(&mp, &k);
            out.Put("mosaic." + at + Name(".b%ld", b), &k, sizeof(k));
        }
        for (int r : {1, 2, 6}) {
            memset(&k, 0, sizeof(k));
            XSketch_FillConstants(w, h, r, &k);
            out.Put("sketch." + at + Name(".r%ld", r), &k, sizeof(k));
        }
        static const int32_t kKaleido[][10] = {
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {90, 200, 310, 1, 30, 1, 7, 0, 0, 0}, {400, 17, 5, 2, 75, 0, 0, 0, 0, 0}};
        for (size_t i = 0; i < sizeof(kKaleido) / sizeof(kKaleido[0]); i++) {
            XEFFECT_KALEIDOSCOPE_PARAM kp;
            memset(&kp, 0, sizeof(kp));
            // The parameters are digested on their own before the constants and the table made
            // from them, so a difference that starts in the parameters can be told from one that
            // starts later.
            XKaleidoscope_MakeParam(kKaleido[i], w, h, &kp);
            const std::string n = "kaleidoscope." + at + Name(".%ld", (long)i);
            out.Put(n + ".param", &kp, sizeof(kp));
            memset(&k, 0, sizeof(k));
            XKaleidoscope_FillConstants(&kp, &k);
            out.Put(n + ".constants", &k, sizeof(k));
            const long bytes = XKaleidoscope_TableBytes(&kp);
            // The table size follows from the parameters, so it is bounded before anything is
            // allocated: up to 64 * 2^20 = 67108864 bytes the table is built and digested. A
            // larger, zero or negative size is recorded as a number instead, so it is still
            // compared.
            if (bytes > 0 && bytes <= (64L << 20)) {
                std::vector<uint8_t> table(static_cast<size_t>(bytes), 0);
                out.PutCode(n + ".table", XKaleidoscope_BuildTable(&kp, table.data()));
                out.Put(n + ".table", table.data(), table.size());
            } else {
                out.PutCode(n + ".tablebytes", bytes);
            }
        }
        static const int32_t kMini[][10] = {
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {100, 300, 45, 1, 80, 30, 1, 10, 80, 50}, {5, 5, 90, 0, 10, 2, 0, 40, 20, 0}};
        for (size_t i = 0; i < sizeof(kMini) / sizeof(kMini[0]); i++) {
            XEFFECT_MINIATURE_PARAM mp;
            memset(&mp, 0, sizeof(mp));
            XMiniature_MakeParam(kMini[i], w, h, &mp);
            const std::string n = "miniature." + at + Name(".%ld", (long)i);
            out.Put(n + ".param", &mp, sizeof(mp));
            memset(&k, 0, sizeof(k));
            out.PutCode(n + ".constants", XMiniature_FillConstants(&mp, XMINIATURE_BLUR_RADIUS, &k));
            out.Put(n + ".constants", &k, sizeof(k));
            // Four bytes per texel, cleared first so that texels the curve does not fill are
            // digested as zeros.
            uint8_t texels[XMINIATURE_TABLE_WIDTH * 4];
            memset(texels, 0, sizeof(texels));
            out.PutCode(n + ".curve", XMiniature_FillCurveTexels(&mp, texels));
            out.Put(n + ".curve", texels, sizeof(texels));
        }
    }
    // This stands outside the size loop because the builder takes neither a frame size nor a
    // setting, so one result is enough.
    std::vector<uint8_t> fresh(XFRESH_WORK_BYTES, 0);
    out.PutCode("fresh.tables", XFresh_BuildTables(fresh.data()));
    out.Put("fresh.tables", fresh.data(), fresh.size());
}

// ---------------------------------------------------------------- bitmaps
// The pixel bytes of a bitmap, row by row (padding at the end of a row is not pixel data).
void PutBitmap(Out& out, const std::string& name, long code, const __tag_XBITMAP* b) {
    out.PutCode(name, code);
    // A nonzero code leaves just the .result line, because the bitmap's contents after a failure
    // are not compared. Two runs that disagree on success therefore also differ in their number of
    // lines.
    if (code != 0 || b == nullptr) return;
    std::vector<uint8_t> bytes;
    const long rowBytes = XBmpGetPxlBytes(b->format) * b->width;
    // The header puts format, size and pitch into the digest ahead of the pixels, so a changed row
    // layout is noticed even though the padding is skipped. A 37 x 23 bitmap at 3 bytes a pixel
    // gives 16 + 111 * 23 = 2569 bytes.
    const int32_t head[4] = {static_cast<int32_t>(b->format), b->width, b->height, b->pitch[0]};
    bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(head), reinterpret_cast<const uint8_t*>(head) + sizeof(head));
    for (int32_t y = 0; y < b->height; y++) {
        const uint8_t* row = b->plane[0] + static_cast<long>(y) * b->pitch[0];
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    out.Put(name, bytes.data(), bytes.size());
}

// Allocates a bitmap filled from the seed, row padding included, or returns null when the
// allocation fails. The caller owns it and releases it with XBmpFree.
__tag_XBITMAP* Pattern(unsigned long format, long w, long h, uint32_t seed) {
    __tag_XBITMAP* b = XBmpAlloc(format, w, h);
    if (b == nullptr) return nullptr;
    Sequence seq(seed);
    const long total = static_cast<long>(b->pitch[0]) * h;
    for (long i = 0; i < total; i++) b->plane[0][i] = static_cast<uint8_t>(seq.Next());
    return b;
}

// A destination with a known fill: a pixel that an operation fails to write is digested as 0xCD
// bytes and not as whatever the memory held. Null and ownership are as for Pattern.
__tag_XBITMAP* Blank(unsigned long format, long w, long h) {
    __tag_XBITMAP* b = XBmpAlloc(format, w, h);
    if (b != nullptr) memset(b->plane[0], 0xCD, static_cast<size_t>(b->pitch[0]) * static_cast<size_t>(h));
    return b;
}

void Bitmaps(Out& out) {
    static const unsigned long kFormats[] = {XBMP_FMT_GRAY8, XBMP_FMT_RGB24, XBMP_FMT_BGR24, XBMP_FMT_RGBA32,
                                             XBMP_FMT_BGRA32};
    // Odd sides make the pixel rows uneven in length: 37, 111 or 148 bytes at 1, 3 or 4 bytes a
    // pixel.
    const long w = 37, h = 23;
    for (unsigned long sf : kFormats) {
        // The format value doubles as the seed, so sources of different formats hold different
        // byte patterns.
        __tag_XBITMAP* src = Pattern(sf, w, h, (uint32_t)sf);
        for (unsigned long df : kFormats) {
            __tag_XBITMAP* dst = Blank(df, w, h);
            // The operation runs while the arguments are evaluated, before PutBitmap's body reads
            // dst. That works because the pointer itself does not change; only the bitmap behind
            // it does.
            PutBitmap(out, Name("copy.%lx.%lx", (long)sf, (long)df), XBmpCopy(src, dst), dst);
            XBmpFree(dst);
        }
        __tag_XBITMAP* grey = Blank(XBMP_FMT_GRAY8, w, h);
        PutBitmap(out, Name("gray.%lx", (long)sf), XBmp_Gray(src, grey), grey);
        XBmpFree(grey);
        for (long mode = 0; mode < 2; mode++) {
            // 61 x 40 and 19 x 11 are not whole multiples or fractions of 37 x 23, so sample
            // positions fall between source pixels on both axes.
            __tag_XBITMAP* up = Blank(sf, 61, 40);
            PutBitmap(out, Name("resample.%lx.m%ld.up", (long)sf, mode), XBmpResample(src, up, mode), up);
            XBmpFree(up);
            __tag_XBITMAP* down = Blank(sf, 19, 11);
            PutBitmap(out, Name("resample.%lx.m%ld.down", (long)sf, mode), XBmpResample(src, down, mode), down);
            XBmpFree(down);
        }
        for (long pct : {0L, 37L, 100L}) {
            __tag_XBITMAP* dst = Blank(sf, w, h);
            PutBitmap(out, Name("opacity.%lx.%ld", (long)sf, pct), XBmpOpacity(src, pct, dst), dst);
            XBmpFree(dst);
        }
        __tag_XBITMAP* inv = Blank(sf, w, h);
        PutBitmap(out, Name("inverse.%lx", (long)sf), XBmpInverse(src, inv), inv);
        XBmpFree(inv);
        __tag_XBITMAP* layer = Pattern(sf, w, h, 99);
        for (long mode : {0L, 9L, 10L, 24L}) {
            __tag_XBITMAP* dst = Blank(sf, w, h);
            PutBitmap(out, Name("blend.%lx.m%ld", (long)sf, mode), XBmpBlend(mode, src, layer, dst), dst);
            XBmpFree(dst);
        }
        XBmpFree(layer);
        for (unsigned long of : {XBMP_FMT_RGBA32, XBMP_FMT_BGRA32}) {
            __tag_XBITMAP* overlay = Pattern(of, w, h, 7);
            __tag_XBITMAP* dst = Blank(sf, w, h);
            PutBitmap(out, Name("alphamerge.%lx.%lx", (long)sf, (long)of), XBmpAlphaMerge(src, overlay, dst), dst);
            XBmpFree(dst);
            XBmpFree(overlay);
        }
        __tag_XBITMAP* alpha = Pattern(XBMP_FMT_GRAY8, w, h, 5);
        __tag_XBITMAP* merged = Blank(XBMP_FMT_RGBA32, w, h);
        PutBitmap(out, Name("mergealpha.%lx", (long)sf), XBmp_MergeWithAlphaBmp(src, alpha, merged), merged);
        XBmpFree(merged);
        XBmpFree(alpha);
        for (long angle : {0L, 90L, 180L, 270L, 360L}) {
            // The destination takes its size from the library for each angle, since a quarter turn
            // exchanges the sides of this non-square source.
            const __tag_XSize s = XBmpCalcRotateSize(w, h, angle);
            __tag_XBITMAP* dst = Blank(sf, s.lWidth, s.lHeight);
            PutBitmap(out, Name("rotate.%lx.%ld", (long)sf, angle), XBmpRotate(src, angle, dst), dst);
            XBmpFree(dst);
        }
        XBmpFree(src);
    }
}

// ---------------------------------------------------------------- PNG decoding
void PutDecode(Out& out, const std::string& name, const std::vector<uint8_t>& png) {
    for (long flip = 0; flip < 2; flip++) {
        __tag_XBITMAP* b = nullptr;
        // The decoder allocates the bitmap and sets b, so it has to run in a statement of its own.
        // Inside PutBitmap's argument list, b could be copied while still null, because the order
        // in which arguments are evaluated is not fixed.
        const long r = XPngDecoder_DecByteBuffer(png.data(), png.size(), &b, flip);
        PutBitmap(out, name + (flip ? ".flip" : ""), r, b);
        XBmpFree(b);
    }
}

void Pngs(Out& out, const std::vector<std::string>& assetFiles) {
    struct Kind {
        int colorType, bitDepth;
        bool interlaced, trns;
    };
    static const Kind kKinds[] = {
        {XPNGW_GREY, 1, false, false},      {XPNGW_GREY, 2, true, false},       {XPNGW_GREY, 4, false, true},
        {XPNGW_GREY, 8, false, false},      {XPNGW_GREY, 8, true, true},        {XPNGW_GREY, 16, false, false},
        {XPNGW_GREY_ALPHA, 8, false, false}, {XPNGW_GREY_ALPHA, 16, true, false}, {XPNGW_RGB, 8, false, false},
        {XPNGW_RGB, 8, true, true},         {XPNGW_RGB, 16, false, false},      {XPNGW_RGB, 16, false, true},
        {XPNGW_RGBA, 8, false, false},      {XPNGW_RGBA, 16, true, false},      {XPNGW_PALETTE, 1, false, false},
        {XPNGW_PALETTE, 2, false, true},    {XPNGW_PALETTE, 4, true, false},    {XPNGW_PALETTE, 8, false, true},
    };
    int k = 0;
    for (const Kind& kind : kKinds) {
        // Each kind has its own seed and, through k, its own size: widths 13 to 30, heights 9 to
        // 13. Changing one row of the table leaves the other images alone, but inserting a row
        // shifts those after it. At 1 bit a sample, the first image's 13-pixel rows end inside a
        // byte.
        Sequence seq(1000u + (uint32_t)k);
        XPngWriteImage img;
        img.width = 13 + k;
        img.height = 9 + (k % 5);
        img.bitDepth = kind.bitDepth;
        img.colorType = kind.colorType;
        img.interlaced = kind.interlaced;
        const int channels = XPngWriter_Channels(kind.colorType);
        // At 16 bits the limit is 65536, which needs the 32-bit type, while every sample below it
        // still fits uint16_t. For palette images the same limit is the number of entries, so no
        // sample can index past the palette.
        const uint32_t limit = 1u << kind.bitDepth;
        for (int i = 0; i < img.width * img.height * channels; i++)
            img.samples.push_back(static_cast<uint16_t>(seq.Next() % limit));
        if (kind.colorType == XPNGW_PALETTE) {
            for (uint32_t e = 0; e < limit; e++)
                for (int c = 0; c < 3; c++) img.palette.push_back(static_cast<uint8_t>(seq.Next()));
            if (kind.trns)
                for (uint32_t e = 0; e < limit; e++) img.paletteAlpha.push_back(static_cast<uint8_t>(seq.Next()));
        } else if (kind.trns) {
            // The transparent colour is copied from samples the image holds. One drawn at random
            // would hardly ever match a pixel, least of all at 16 bits, and the transparent case
            // would go untested. The modulo keeps the index valid for fewer than three samples.
            img.hasTrnsColor = true;
            img.trnsGrey = img.samples[0];
            img.trnsRed = img.samples[0];
            img.trnsGreen = img.samples[1 % img.samples.size()];
            img.trnsBlue = img.samples[2 % img.samples.size()];
        }
        std::vector<uint8_t> png;
        std::string err;
        const std::string n = Name("png.t%ld.d%ld.i%ld.trns%ld", kind.colorType, kind.bitDepth, kind.interlaced, kind.trns);
        if (!XPngWriter_ToMemory(img, png, &err)) {
            fprintf(stderr, "vyr_byteresults: cannot encode %s: %s\n", n.c_str(), err.c_str());
            // An image that cannot be encoded adds a line of its own and the run goes on; the exit
            // status does not reflect it, only the message and this line do.
            out.PutCode(n + ".encode", 1);
        } else {
            PutDecode(out, n, png);
        }
        k++;
    }
    for (const std::string& path : assetFiles) {
        std::vector<uint8_t> bytes;
        FILE* f = fopen(path.c_str(), "rb");
        // An asset that cannot be opened leaves bytes empty and still goes to PutDecode, which
        // writes at least a .result line for each flip value.
        if (f != nullptr) {
            uint8_t buf[65536];
            size_t n;
            while ((n = fread(buf, 1, sizeof(buf), f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
            fclose(f);
        }
        // Only the part after the last slash enters the name, so the lines do not depend on where
        // the tree lies: a path dir/a.png becomes asset.a.png. A path without a slash is used
        // whole.
        const size_t slash = path.find_last_of('/');
        PutDecode(out, "asset." + path.substr(slash == std::string::npos ? 0 : slash + 1), bytes);
    }
}

// ---------------------------------------------------------------- maths
void Maths(Out& out) {
    // The array is not cleared, so the matrices that are changed step by step start from
    // XMATRIX_Identify. The later ones build on the earlier: m[1] and m[3] give m[5], its inverse
    // is m[6] and the transpose of that is m[7]. All eight share one line, so a difference there
    // does not tell which matrix caused it.
    _tag_XMatrix m[8];
    XMATRIX_Identify(&m[0]);
    XMATRIX_Translate(&m[0], 0.25f, -1.5f, 3.0f);
    XMATRIX_Identify(&m[1]);
    XMATRIX_RotateX(&m[1], 33.0f);
    XMATRIX_RotateY(&m[1], -71.5f);
    XMATRIX_RotateZ(&m[1], 190.0f);
    XMATRIX_Identify(&m[2]);
    XMATRIX_Scale(&m[2], 1.5f, 0.75f, -2.0f);
    XMATRIX_Perspective(&m[3], 60.0f, 16.0f / 9.0f, 0.1f, 100.0f);
    XMATRIX_LookAt(&m[4], 1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, _tag_XVector{0.0f, 1.0f, 0.0f, 0.0f});
    XMATRIX_Mul(&m[1], &m[3], &m[5]);
    const long inv = XMATRIX_Inverse(&m[5], &m[6]);
    XMATRIX_Transposition(&m[6], &m[7]);
    out.Put("matrix", m, sizeof(m));
    out.PutCode("matrix.inverse", inv);
    _tag_XVector v = {0.3f, -0.7f, 2.5f, 1.0f};
    _tag_XVector w = {-1.25f, 0.5f, 0.125f, 0.0f};
    // Results are compared as bytes, without tolerance: 0.0 and -0.0 are equal as numbers but give
    // different digests.
    const _tag_XVector vs[] = {XMATRIX_MulVector(&m[5], v), XVECTOR_Normalize(v), XVECTOR_CrossMul(v, w)};
    out.Put("vectors", vs, sizeof(vs));
    const float fs[] = {XVECTOR_GetLength(v), XVECTOR_DotMul(v, w), XVECTOR_GetAngle(v, w), XVECTOR_GetDistance(v, w)};
    out.Put("vector.scalars", fs, sizeof(fs));
    std::vector<double> curves;
    for (int i = 0; i <= 64; i++) {
        // Steps of 1/64 are exact in binary, so the inputs carry no rounding and a difference
        // comes from the curve functions. 65 points with three values each make 195 doubles.
        const double x = i / 64.0;
        curves.push_back(XMATH_FirstCurve(0.1, -0.4, 1.3, 0.2, -0.05, x));
        curves.push_back(XMATH_SecondCurve(1.7, -0.9, 0.3, x));
        curves.push_back(XMATH_pow(x, 2.2));
    }
    out.Put("curves", curves.data(), curves.size() * sizeof(double));

    std::vector<double> motion;
    for (int i = 0; i <= 40; i++) {
        // t runs from 0 to 5 in exact steps of 1/8. The offsets added below keep the time passed
        // to the two accelerator functions above zero even at i = 0.
        const float t = static_cast<float>(i) / 8.0f;
        motion.push_back(XSundryUtil_CurveByX(0.7, -1.9, 0.35, 2.0, i / 40.0));
        motion.push_back(XSundryUtil_GetAccelerator(12.5f, 3.0f, t + 0.5f));
        motion.push_back(XSundryUtil_GetAccelerator2(-4.0f, t + 0.25f));
        motion.push_back(XSundryUtil_GetDistance(3.0f, -0.75f, t));
    }
    out.Put("motion", motion.data(), motion.size() * sizeof(double));

    CXPerlinRandomGenerator perlin;
    std::vector<float> noise;
    // The grid starts at -3 so that negative coordinates, where truncation and rounding down
    // differ, are covered too: 16 x 16 positions with two values each, 512 floats.
    for (int y = -3; y < 13; y++)
        for (int x = -3; x < 13; x++) {
            noise.push_back(perlin.SmoothNoise_1(x * 37, y * 11));
            noise.push_back(perlin.PerlinNoise_2D(static_cast<float>(x) * 0.37f, static_cast<float>(y) * 0.29f));
        }
    out.Put("perlin", noise.data(), noise.size() * sizeof(float));
}

// ---------------------------------------------------------------- quad geometry
// The vertices the passes hand to GL: what the CPU computes before the GPU takes over.
void Quads(Out& out) {
    _tag_XGL_VertexInfo q[6];
    const _tag_XVector colour = {1.0f, 1.0f, 1.0f, 1.0f};
    __tag_XSize sizes[] = {{720, 1280}, {1920, 1080}, {255, 97}};
    for (const __tag_XSize& size : sizes) {
        // 6 turns by 6 angles for each size, with 45 as the one angle that is no multiple of 90.
        // Quads are digested whatever the code says: the memset makes vertices that a call leaves
        // untouched read as zeros.
        for (long turn = 0; turn <= 5; turn++)
            for (long angle : {0L, 90L, 180L, 270L, 360L, 45L}) {
                memset(q, 0, sizeof(q));
                long r = CXGLUtility::SetQuadVtxPositionForCamData(q, size, turn, angle);
                const std::string n = Name("quad.cam.%ldx%ld.t%ld.a%ld", size.lWidth, size.lHeight, turn, angle);
                out.PutCode(n, r);
                out.Put(n, q, sizeof(q));
                // The source rectangle is inset by a different amount on each side, so exchanged
                // or mirrored edges change the result. The destination has the sides swapped: a
                // 720 x 1280 source goes to a full 1280 x 720 target.
                __tag_XRect src = {3, 5, size.lWidth - 7, size.lHeight - 2};
                __tag_XRect dst = {0, 0, size.lHeight, size.lWidth};
                const __tag_XSize dsize = {size.lHeight, size.lWidth};
                for (long flip = 0; flip < 2; flip++) {
                    memset(q, 0, sizeof(q));
                    r = CXGLUtility::BuildPassQuad(q, flip, &src, size, turn, angle, &dst, dsize);
                    const std::string m = Name("quad.pass.%ldx%ld.t%ld.a%ld.f%ld", size.lWidth, size.lHeight, turn, angle, flip);
                    out.PutCode(m, r);
                    out.Put(m, q, sizeof(q));
                }
            }
        static const float kAngles[] = {0.0f, 12.5f, -90.0f, 181.0f, 359.9f};
        for (size_t a = 0; a < sizeof(kAngles) / sizeof(kAngles[0]); a++) {
            const _tag_XFloat2 centre = {0.125f, -0.375f};
            memset(q, 0, sizeof(q));
            CXGLUtility::SetQuadVtxList(q, centre, 0.8f, 0.6f, kAngles[a], 1, colour, size);
            // The angle goes into the name by its index, because the format takes whole numbers
            // and 12.5 would lose its fraction.
            out.Put(Name("quad.list.%ldx%ld.a%ld", size.lWidth, size.lHeight, (long)a), q, sizeof(q));
            memset(q, 0, sizeof(q));
            CXGLUtility::SetQuadVtxList2(q, centre, 0.8f, 0.6f, kAngles[a], colour, size);
            out.Put(Name("quad.list2.%ldx%ld.a%ld", size.lWidth, size.lHeight, (long)a), q, sizeof(q));
            memset(q, 0, sizeof(q));
            CXGLUtility::SetQuadVtxList3(q, centre, 0.8f, 0.6f, kAngles[a], colour, size);
            out.Put(Name("quad.list3.%ldx%ld.a%ld", size.lWidth, size.lHeight, (long)a), q, sizeof(q));
        }
    }
}

}  // namespace

// Exit status 2 means a wrong argument count or an output file that cannot be opened, 1 that
// closing the file failed, 0 that it closed properly. The status says nothing about the results
// themselves; those are judged by comparing files.
int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: vyr_byteresults OUT.txt\n");
        return 2;
    }
    FILE* f = fopen(argv[1], "w");
    if (f == nullptr) {
        fprintf(stderr, "vyr_byteresults: cannot write %s\n", argv[1]);
        return 2;
    }
    XOS_SetDebugOutput(0);
    std::vector<std::string> assets;
    // The asset list ends with a null pointer, so it needs no count.
    for (const char* const* a = kVyrByteAssets; *a != nullptr; a++) assets.push_back(*a);
    Out out(f);
    // The order of these calls is part of the output: it sets the order of the lines and, through
    // the running digest, the value on the last one.
    Builders(out);
    Recipes(out);
    Settings(out);
    Bitmaps(out);
    Pngs(out, assets);
    Maths(out);
    Quads(out);
    out.Finish();
    // Output is buffered, so a full disk may only show when the last bytes are flushed here.
    // Ignoring the result would let a cut-off file pass as complete.
    return fclose(f) == 0 ? 0 : 1;
}
