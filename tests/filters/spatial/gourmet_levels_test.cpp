// Gourmet's automatic levels without GL: the read-back size, the histograms counted in eight
// bands by eight threads (also when threads cannot be started), the levels against a model
// written a second way (from the sorted pixel values), the choice of the lows and the stretch
// rows.
#include "filters/common/thread_count.h"
#include <dirent.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "filters/spatial/xspatialfilters.h"
#include "platform/xplatform.h"

namespace {

// ---------------------------------------------------------------- read-back size

TEST(GourmetReadBack, SizeExamples) {
    const long cases[][4] = {
        {1080, 1920, 360, 640},  // 16:9 portrait: k = 640 / 1920
        {1920, 1080, 640, 360},
        {1080, 2340, 360, 780},  // taller than 16:9: the short side goes to 360
        {1080, 1440, 480, 640},  // 4:3: the long side goes to 640
        {480, 640, 480, 640},    // small enough already
        {360, 5000, 360, 5000},  // short side not above 360: unchanged
        {600, 640, 600, 640},    // long side not above 640: unchanged
        {720, 640, 640, 568},    // both above: the long side to 640, the other truncated
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        __tag_XSize s = XGourmet_ReadBackSize(c[0], c[1]);
        EXPECT_EQ(s.lWidth, c[2]) << c[0] << "x" << c[1];
        EXPECT_EQ(s.lHeight, c[3]) << c[0] << "x" << c[1];
    }
}

// The ratio boundary 1.7777778 (16:9 in single precision): just above it the short side goes to
// 360, just below it the long side to 640, and each size is one where the other branch would
// give another picture. On 16:9 itself the two branches agree.
TEST(GourmetReadBack, RatioBoundary) {
    const long cases[][4] = {
        {9176, 16313, 360, 640}, // 1.7777898, just above: k = 360 / 9176 (640 / 16313 gives 359 x 640)
        {914, 1625, 360, 640},   // 1.7778994 > 1.7777778: k = 360 / 914 (640 / 1625 gives 359 x 640)
        {1625, 914, 640, 360},
        {6286, 11175, 360, 640}, // 1.7777602, just below: k = 640 / 11175 (360 / 6286 gives 360 x 639)
        {652, 1159, 360, 640},   // 1.7776073 < 1.7777778: k = 640 / 1159 (360 / 652 gives 359 x 639)
        {634, 1127, 360, 640},   // 1.7776026: 640 / 1127 (360 / 634 gives 360 x 639)
        {720, 1280, 360, 640},   // 16:9: both branches give 360 x 640
    };
    for (const auto& c : cases) {
        __tag_XSize s = XGourmet_ReadBackSize(c[0], c[1]);
        EXPECT_EQ(s.lWidth, c[2]) << c[0] << "x" << c[1];
        EXPECT_EQ(s.lHeight, c[3]) << c[0] << "x" << c[1];
    }
}

// ---------------------------------------------------------------- counting

struct Picture {
    std::vector<uint8_t> bytes;
    __tag_XBITMAP bmp{};
};

// A picture of the format with random channel values in lo..hi (per channel), rows padded by pad.
Picture MakePicture(unsigned long format, int w, int h, int pad, std::mt19937& rng, const int lo[3], const int hi[3]) {
    Picture p;
    const int bpp = format == XBMP_FMT_BGR24 ? 3 : 4;
    const int pitch = w * bpp + pad;
    p.bytes.assign((size_t)pitch * h, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t rgb[3];
            for (int c = 0; c < 3; c++) rgb[c] = (uint8_t)std::uniform_int_distribution<int>(lo[c], hi[c])(rng);
            uint8_t* q = &p.bytes[(size_t)y * pitch + (size_t)x * bpp];
            if (format == XBMP_FMT_RGBA32) {
                q[0] = rgb[0], q[1] = rgb[1], q[2] = rgb[2], q[3] = 255;
            } else {
                q[0] = rgb[2], q[1] = rgb[1], q[2] = rgb[0];
                if (bpp == 4) q[3] = 255;
            }
        }
    p.bmp.format = format;
    p.bmp.width = w;
    p.bmp.height = h;
    p.bmp.pitch[0] = pitch;
    p.bmp.plane[0] = p.bytes.data();
    return p;
}

// Red, green and blue counts of the whole picture, read pixel by pixel.
std::vector<int> CountAll(const Picture& p) {
    std::vector<int> h(768, 0);
    const int bpp = p.bmp.format == XBMP_FMT_BGR24 ? 3 : 4;
    const bool rgbOrder = p.bmp.format == XBMP_FMT_RGBA32;
    for (int y = 0; y < p.bmp.height; y++)
        for (int x = 0; x < p.bmp.width; x++) {
            const uint8_t* q = &p.bytes[(size_t)y * p.bmp.pitch[0] + (size_t)x * bpp];
            h[q[rgbOrder ? 0 : 2]]++;
            h[256 + q[1]]++;
            h[512 + q[rgbOrder ? 2 : 0]]++;
        }
    return h;
}


// Starts and joins one round of workers, so that helper threads a sanitizer starts with the first
// thread of the process are up before threads are counted.
void WarmUp() {
    uint8_t px[4] = {1, 2, 3, 4};
    __tag_XBITMAP bmp{};
    bmp.format = XBMP_FMT_RGBA32;
    bmp.width = bmp.height = 1;
    bmp.pitch[0] = 4;
    bmp.plane[0] = px;
    CXGourmetRender::s_AddTaskAndJoin(CXGourmetRender::s_GetF01History, &bmp, nullptr, nullptr, nullptr, nullptr);
}


const int kFull[3] = {0, 0, 0}, kTop[3] = {255, 255, 255};

// The eight bands together count every row exactly once, whatever the height.
TEST(GourmetCount, BandsCoverEveryRowOnce) {
    std::mt19937 rng(7);
    for (int h = 1; h <= 19; h++) {
        Picture p = MakePicture(XBMP_FMT_RGBA32, 5, h, 0, rng, kFull, kTop);
        std::vector<uint32_t> hist(768, 0);
        for (int band = 0; band < 8; band++)
            XGourmet_CountBand(&p.bmp, 8, band, &hist[0], &hist[256], &hist[512]);
        std::vector<int> all = CountAll(p);
        for (int i = 0; i < 768; i++) ASSERT_EQ((int)hist[i], all[i]) << "height " << h << " counter " << i;
    }
}

// Formats: R,G,B,A and B,G,R,A and B,G,R read right; padded rows skip their padding; another
// format, a short row pitch, a missing plane or a bad band count nothing.
TEST(GourmetCount, FormatsAndRefusals) {
    std::mt19937 rng(11);
    const int lo[3] = {10, 100, 200}, hi[3] = {20, 110, 210};  // the three channels apart
    const unsigned long formats[] = {XBMP_FMT_RGBA32, XBMP_FMT_BGRA32, XBMP_FMT_BGR24};
    for (unsigned long f : formats) {
        Picture p = MakePicture(f, 7, 9, 3, rng, lo, hi);
        std::vector<uint32_t> hist(768, 0);
        for (int band = 0; band < 8; band++) XGourmet_CountBand(&p.bmp, 8, band, &hist[0], &hist[256], &hist[512]);
        std::vector<int> all = CountAll(p);
        for (int i = 0; i < 768; i++) ASSERT_EQ((int)hist[i], all[i]) << std::hex << f << std::dec << " " << i;
        long red = 0;
        for (int i = 10; i <= 20; i++) red += hist[i];
        EXPECT_EQ(red, 63) << "red of format 0x" << std::hex << f;
    }
    Picture p = MakePicture(XBMP_FMT_RGBA32, 7, 9, 0, rng, lo, hi);
    std::vector<uint32_t> hist(768, 0);
    __tag_XBITMAP other = p.bmp;
    other.format = XBMP_FMT_RGB24;
    XGourmet_CountBand(&other, 8, 0, &hist[0], &hist[256], &hist[512]);
    __tag_XBITMAP shortPitch = p.bmp;
    shortPitch.pitch[0] = 7 * 4 - 1;
    XGourmet_CountBand(&shortPitch, 8, 0, &hist[0], &hist[256], &hist[512]);
    __tag_XBITMAP noPlane = p.bmp;
    noPlane.plane[0] = nullptr;
    XGourmet_CountBand(&noPlane, 8, 0, &hist[0], &hist[256], &hist[512]);
    XGourmet_CountBand(&p.bmp, 8, 8, &hist[0], &hist[256], &hist[512]);
    XGourmet_CountBand(&p.bmp, 0, 0, &hist[0], &hist[256], &hist[512]);
    XGourmet_CountBand(nullptr, 8, 0, &hist[0], &hist[256], &hist[512]);
    for (int i = 0; i < 768; i++) ASSERT_EQ(hist[i], 0u) << i;
}

// Eight threads: the sums equal one count of the whole picture; every thread is joined before
// the call returns; the caller's task blocks come back filled with one band each.
TEST(GourmetThreads, SumsEqualOneCountAndAllThreadsJoined) {
    std::mt19937 rng(3);
    WarmUp();
    const long before = vyrtest::ThreadCountSettled();
    const int sizes[][2] = {{360, 640}, {640, 360}, {33, 7}, {1, 1}, {5, 8}, {100, 81}};
    std::vector<_tag_XGourmetTask> tasks(8);
    for (const auto& s : sizes) {
        for (unsigned long f : {XBMP_FMT_RGBA32, XBMP_FMT_BGRA32, XBMP_FMT_BGR24}) {
            Picture p = MakePicture(f, s[0], s[1], f == XBMP_FMT_BGR24 ? 1 : 0, rng, kFull, kTop);
            std::vector<int> sums(768, -1);
            ASSERT_EQ(CXGourmetRender::s_AddTaskAndJoin(CXGourmetRender::s_GetF01History, &p.bmp, nullptr, nullptr,
                                                        nullptr, sums.data(), tasks.data()),
                      0);
            EXPECT_EQ(sums, CountAll(p)) << s[0] << "x" << s[1];
            for (int i = 0; i < 8; i++) {
                EXPECT_EQ(tasks[i].lBandCount, 8);
                EXPECT_EQ(tasks[i].lBandIndex, i);
                EXPECT_EQ(tasks[i].pImage, &p.bmp);
                EXPECT_EQ(tasks[i].pSecond, nullptr);
            }
            EXPECT_EQ(vyrtest::ThreadCountAfterJoin(before), before) << "a worker thread outlived the call";
        }
    }
    // Blocks of the call's own, and no sums wanted.
    Picture p = MakePicture(XBMP_FMT_RGBA32, 64, 48, 0, rng, kFull, kTop);
    std::vector<int> sums(768, 0);
    EXPECT_EQ(CXGourmetRender::s_AddTaskAndJoin(CXGourmetRender::s_GetF01History, &p.bmp, nullptr, nullptr, nullptr,
                                                sums.data()),
              0);
    EXPECT_EQ(sums, CountAll(p));
    EXPECT_EQ(CXGourmetRender::s_AddTaskAndJoin(CXGourmetRender::s_GetF01History, &p.bmp, nullptr, nullptr, nullptr,
                                                nullptr),
              0);
    EXPECT_EQ(CXGourmetRender::s_AddTaskAndJoin(nullptr, &p.bmp, nullptr, nullptr, nullptr, sums.data()), 2);
    EXPECT_EQ(vyrtest::ThreadCountAfterJoin(before), before);
}

// A frame's histograms never carry the last frame's counts (the reused blocks start at zero).
TEST(GourmetThreads, ReusedBlocksStartAtZero) {
    std::mt19937 rng(5);
    std::vector<_tag_XGourmetTask> tasks(8);
    Picture big = MakePicture(XBMP_FMT_RGBA32, 90, 70, 0, rng, kFull, kTop);
    Picture small = MakePicture(XBMP_FMT_RGBA32, 9, 3, 0, rng, kFull, kTop);
    std::vector<int> sums(768, 0);
    CXGourmetRender::s_AddTaskAndJoin(CXGourmetRender::s_GetF01History, &big.bmp, nullptr, nullptr, nullptr,
                                      sums.data(), tasks.data());
    CXGourmetRender::s_AddTaskAndJoin(CXGourmetRender::s_GetF01History, &small.bmp, nullptr, nullptr, nullptr,
                                      sums.data(), tasks.data());
    EXPECT_EQ(sums, CountAll(small));
}

// Thread starters that fail: for odd bands, for every band, after the first three.
std::atomic<int> g_started{0};
XHTHREAD FailOdd(XTHREAD_PROC proc, void* arg) {
    if (static_cast<_tag_XGourmetTask*>(arg)->lBandIndex % 2 == 1) return 0;
    g_started++;
    return XThreadCreate(proc, arg);
}
XHTHREAD FailAll(XTHREAD_PROC, void*) { return 0; }
XHTHREAD FailAfterThree(XTHREAD_PROC proc, void* arg) {
    if (g_started.load() >= 3) return 0;
    g_started++;
    return XThreadCreate(proc, arg);
}

// A band whose thread cannot start is counted on the calling thread: the sums still cover every
// row, and the threads that did start are joined.
TEST(GourmetThreads, FailingThreadStartStillCountsEveryRow) {
    std::mt19937 rng(9);
    WarmUp();
    const long before = vyrtest::ThreadCountSettled();
    Picture p = MakePicture(XBMP_FMT_RGBA32, 120, 77, 0, rng, kFull, kTop);
    const std::vector<int> all = CountAll(p);
    const PFN_XGourmetStartThread starters[] = {FailOdd, FailAll, FailAfterThree};
    for (PFN_XGourmetStartThread start : starters) {
        g_started = 0;
        std::vector<_tag_XGourmetTask> tasks(8);
        std::vector<int> sums(768, 0);
        ASSERT_EQ(CXGourmetRender::s_AddTaskAndJoin(CXGourmetRender::s_GetF01History, &p.bmp, nullptr, nullptr,
                                                    nullptr, sums.data(), tasks.data(), start),
                  0);
        EXPECT_EQ(sums, all);
        EXPECT_EQ(vyrtest::ThreadCountAfterJoin(before), before);
    }
}

// ---------------------------------------------------------------- levels, a second way

// The histogram's pixel values in rising order.
std::vector<int> Sorted(const int* hist) {
    std::vector<int> v;
    for (int i = 0; i < 256; i++) v.insert(v.end(), (size_t)hist[i], i);
    return v;
}

// Mean of every value not beyond the value at rank T = trunc(N * fraction) (ranks from the
// dark end for the low level, from the bright end for the high one).
void ModelAvgLevels(const int* hist, double hiFrac, uint8_t* high, double loFrac, uint8_t* low) {
    std::vector<int> v = Sorted(hist);
    const long n = (long)v.size();
    auto meanUpTo = [](const std::vector<int>& s, long t, bool dark) -> uint8_t {
        if (s.empty()) return 0;
        const int pivot = dark ? s[(size_t)t] : s[s.size() - 1 - (size_t)t];
        long long sum = 0, count = 0;
        for (int x : s)
            if (dark ? x <= pivot : x >= pivot) sum += x, count++;
        return (uint8_t)(sum / count);
    };
    *low = meanUpTo(v, (long)((double)n * loFrac), true);
    *high = meanUpTo(v, (long)((double)n * hiFrac), false);
}

// The three histograms as one: one above the value at rank T = trunc(N * fraction * 3) from
// the dark end, one below the value at that rank from the bright end (as bytes).
void ModelCommonLevels(const int* r, const int* g, const int* b, double hiFrac, uint8_t* high, double loFrac,
                       uint8_t* low) {
    std::vector<int> v = Sorted(r), vg = Sorted(g), vb = Sorted(b);
    const long n = (long)v.size();
    v.insert(v.end(), vg.begin(), vg.end());
    v.insert(v.end(), vb.begin(), vb.end());
    std::sort(v.begin(), v.end());
    long tl = (long)((double)n * loFrac * 3.0), th = (long)((double)n * hiFrac * 3.0);
    *low = (uint8_t)(v[(size_t)tl] + 1);
    *high = (uint8_t)(v[v.size() - 1 - (size_t)th] - 1);
}

struct HistCase {
    int lo[3], hi[3];
    int w, h;
    const char* what;
};
const HistCase kHistCases[] = {
    {{0, 0, 0}, {255, 255, 255}, 360, 640, "full range"},
    {{30, 50, 70}, {180, 200, 220}, 360, 640, "narrow ranges apart"},
    {{100, 100, 100}, {101, 101, 101}, 64, 64, "two levels"},
    {{0, 0, 0}, {3, 3, 3}, 50, 50, "dark"},
    {{250, 250, 250}, {255, 255, 255}, 77, 13, "bright"},
    {{10, 120, 200}, {40, 125, 255}, 480, 640, "one channel far from the others"},
};

TEST(GourmetLevels, AgainstSortedPixelModel) {
    std::mt19937 rng(21);
    for (const HistCase& c : kHistCases) {
        Picture p = MakePicture(XBMP_FMT_RGBA32, c.w, c.h, 0, rng, c.lo, c.hi);
        std::vector<int> sums = CountAll(p);
        for (int ch = 0; ch < 3; ch++) {
            uint8_t hi = 0, lo = 0, mhi = 0, mlo = 0;
            CXGourmetRender::getAvtLimLevel_2(&sums[256 * ch], XGOURMET_HIGH_FRACTION, &hi, XGOURMET_LOW_FRACTION, &lo);
            ModelAvgLevels(&sums[256 * ch], 0.005, &mhi, 0.0010000000149011613, &mlo);
            EXPECT_EQ(lo, mlo) << c.what << " channel " << ch;
            EXPECT_EQ(hi, mhi) << c.what << " channel " << ch;
        }
        uint8_t hi = 0, lo = 0, mhi = 0, mlo = 0;
        CXGourmetRender::getLimLevel_1(&sums[0], &sums[256], &sums[512], XGOURMET_HIGH_FRACTION, &hi,
                                       XGOURMET_LOW_FRACTION, &lo);
        ModelCommonLevels(&sums[0], &sums[256], &sums[512], 0.005, &mhi, 0.0010000000149011613, &mlo);
        EXPECT_EQ(lo, mlo) << c.what;
        EXPECT_EQ(hi, mhi) << c.what;
    }
}

// The darkest 0.1 % all at level 0 gives low 0; a fraction of 0 gives 0 at that end (common
// high: 255); an empty histogram gives 0 / 0 and the common levels 0 / 255.
TEST(GourmetLevels, Ends) {
    std::vector<int> h(256, 0);
    // N = 10000: T = 10, and the walk stops after the level where the count passes T.
    h[0] = 11;
    h[128] = 9989;
    uint8_t hi = 1, lo = 1;
    XGourmet_AvgLimLevel(h.data(), 0.005, &hi, XGOURMET_LOW_FRACTION, &lo);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 128);
    h[0] = 10;  // exactly T at level 0: the walk goes on to 128 and averages both
    h[128] = 9990;
    XGourmet_AvgLimLevel(h.data(), 0.005, &hi, XGOURMET_LOW_FRACTION, &lo);
    EXPECT_EQ(lo, 127);
    XGourmet_AvgLimLevel(h.data(), 0.0, &hi, 0.0, &lo);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    XGourmet_LimLevel(h.data(), h.data(), h.data(), 0.0, &hi, 0.0, &lo);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 255);
    std::vector<int> empty(256, 0);
    XGourmet_AvgLimLevel(empty.data(), 0.005, &hi, XGOURMET_LOW_FRACTION, &lo);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    XGourmet_LimLevel(empty.data(), empty.data(), empty.data(), 0.005, &hi, XGOURMET_LOW_FRACTION, &lo);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 255);
}

TEST(GourmetLevels, ChooseLows) {
    struct {
        uint8_t in[3], common, out[3];
        const char* why;
    } cases[] = {
        {{10, 20, 36}, 12, {10, 20, 36}, "largest difference 24: they stand"},
        {{10, 20, 38}, 12, {12, 12, 12}, "a difference of 26: all become the common low"},
        {{37, 12, 12}, 12, {37, 12, 12}, "exactly 25 stands"},
        {{0, 0, 0}, 40, {40, 40, 40}, "all far below"},
    };
    for (auto& c : cases) {
        uint8_t lows[3] = {c.in[0], c.in[1], c.in[2]};
        XGourmet_ChooseLows(lows, c.common);
        for (int i = 0; i < 3; i++) EXPECT_EQ(lows[i], c.out[i]) << c.why;
    }
}

// ---------------------------------------------------------------- stretch rows

TEST(GourmetStretch, IdentityAndFixedPointRows) {
    uint8_t row[256];
    XGourmet_StretchRow(0, 255, row);
    for (int i = 0; i < 256; i++) ASSERT_EQ(row[i], i) << "low 0, high 255 is the identity row";
    for (int L = 0; L < 255; L += 7)
        for (int H = L + 1; H < 256; H += 11) {
            XGourmet_StretchRow((uint8_t)L, (uint8_t)H, row);
            // The 10-bit form rebuilt in 64-bit integers from the same slope and base.
            const long long slope = (long long)(255.0 / (H - L) * 1024.0);
            const long long base = (long long)((double)L * 255.0 / (double)(L - H) * 1024.0);
            for (int i = 0; i < 256; i++) {
                long long v = base + i * slope;
                v = v >= 0 ? v / 1024 : -((-v + 1023) / 1024);  // floor division
                v = v < 0 ? 0 : (v > 255 ? 255 : v);
                ASSERT_EQ(row[i], v) << L << ".." << H << " entry " << i;
                // And close to the exact stretch (the truncated slope and shift lose up to 1.5).
                double exact = (i - L) * 255.0 / (H - L);
                exact = exact < 0 ? 0 : (exact > 255 ? 255 : exact);
                ASSERT_NEAR(row[i], exact, 1.5) << L << ".." << H << " entry " << i;
                if (i <= L) {
                    ASSERT_EQ(row[i], 0);
                }
                if (i > H) {
                    ASSERT_EQ(row[i], 255);
                }
                if (i > 0) {
                    ASSERT_GE(row[i], row[i - 1]);
                }
            }
        }
}

// A flat channel (high not above low) keeps its values: the identity row, never a division by 0.
TEST(GourmetStretch, FlatChannelKeepsItsValues) {
    uint8_t row[256];
    const uint8_t pairs[][2] = {{128, 128}, {200, 100}, {0, 0}, {255, 255}};
    for (auto& p : pairs) {
        memset(row, 0x5a, sizeof(row));
        XGourmet_StretchRow(p[0], p[1], row);
        for (int i = 0; i < 256; i++) ASSERT_EQ(row[i], i) << (int)p[0] << ".." << (int)p[1];
    }
}

// The whole table from the sums: each row the stretch of its channel's chosen low and high.
TEST(GourmetStretch, TableFromSums) {
    std::mt19937 rng(33);
    for (const HistCase& c : kHistCases) {
        Picture p = MakePicture(XBMP_FMT_RGBA32, c.w, c.h, 0, rng, c.lo, c.hi);
        std::vector<int> sums = CountAll(p);
        uint8_t table[768], lows[3], highs[3], chosen[3];
        XGourmet_BuildTable(sums.data(), table, lows, highs, chosen);
        uint8_t mlows[3], mhighs[3], chi, clo;
        for (int ch = 0; ch < 3; ch++)
            ModelAvgLevels(&sums[256 * ch], 0.005, &mhighs[ch], 0.0010000000149011613, &mlows[ch]);
        ModelCommonLevels(&sums[0], &sums[256], &sums[512], 0.005, &chi, 0.0010000000149011613, &clo);
        bool far = false;
        for (int ch = 0; ch < 3; ch++) far |= abs((int)mlows[ch] - (int)clo) > 25;
        for (int ch = 0; ch < 3; ch++) {
            const uint8_t want = far ? clo : mlows[ch];
            EXPECT_EQ(lows[ch], mlows[ch]) << c.what;
            EXPECT_EQ(highs[ch], mhighs[ch]) << c.what;
            EXPECT_EQ(chosen[ch], want) << c.what;
            uint8_t row[256];
            XGourmet_StretchRow(chosen[ch], highs[ch], row);
            EXPECT_EQ(memcmp(row, table + 256 * ch, 256), 0) << c.what << " row " << ch;
        }
    }
}

}  // namespace
