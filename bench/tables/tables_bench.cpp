// The lookup-table builders, each once per iteration with arguments a filter uses.
#include <stdint.h>

#include <benchmark/benchmark.h>

#include "gltoolkit/xsundryutil.h"

namespace {

// Times the builders that fill lookup tables in caller-owned memory. Each function prepares its
// inputs and a stack buffer before the loop, so an iteration holds only the builder call and a
// DoNotOptimize that stops the compiler from discarding the result. Tables have either 256 or 768
// bytes, the latter being three times 256.
void BM_ClipTable(benchmark::State& state) {
    unsigned char t[768];
    for (auto _ : state) {
        XSundryUtil_CreateClipTable(t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_ClipTable);

void BM_LevelTable(benchmark::State& state) {
    unsigned char t[256];
    for (auto _ : state) {
        XSundryUtil_MCreateLevelTable(12, 255, 5, 247, t, 0.970873833);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LevelTable);

void BM_CurveTable(benchmark::State& state) {
    // HoneyPomelo's master curve, seven points.
    const unsigned char xs[] = {0, 70, 80, 94, 134, 178, 255};
    // Paired with xs by index. The count of 7 passed below must match both arrays, and the points
    // run from 0 to 255 with x ascending.
    const unsigned char ys[] = {0, 95, 106, 128, 174, 214, 255};
    unsigned char t[256];
    for (auto _ : state) {
        XSundryUtil_MCreateCurveTable(xs, ys, 7, t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_CurveTable);

void BM_ColorBalanceTable(benchmark::State& state) {
    // Riseinstagram (mode 0) and Mono (mode 1).
    const int mode = static_cast<int>(state.range(0));
    const int w0[3] = {2, -2, 0}, m0[3] = {11, 3, -5}, b0[3] = {-4, 5, 6};
    const int w1[3] = {3, 0, -10}, m1[3] = {0, 0, 12}, b1[3] = {-8, 0, 3};
    unsigned char t[768];
    for (auto _ : state) {
        // The branch sits inside the timed loop, but mode never changes during a run, so it adds
        // next to nothing.
        if (mode == 0)
            XSundryUtil_MCreateColorBalanceTable(w0, m0, b0, 0, t);
        else
            XSundryUtil_MCreateColorBalanceTable(w1, m1, b1, 1, t);
        benchmark::DoNotOptimize(t);
    }
}
// Registers two separate runs, one for each mode, reported under their own argument.
BENCHMARK(BM_ColorBalanceTable)->Arg(0)->Arg(1);

void BM_BrightnessContrastTable(benchmark::State& state) {
    unsigned char t[256];
    for (auto _ : state) {
        XSundryUtil_MCreateBrightnessContrastTable(20, 21, t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_BrightnessContrastTable);

void BM_BrightColorsTable(benchmark::State& state) {
    unsigned char t[256];
    for (auto _ : state) {
        XSundryUtil_MCreateBrightColorsTable(75, t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_BrightColorsTable);

void BM_GradientMapTable(benchmark::State& state) {
    const uint64_t colours[] = {0xD0BCA4, 0xCDD369};
    // One position per colour, matched by index: the first colour sits at 0 and the second at 255.
    // The count of 2 in the call covers both arrays.
    const unsigned char positions[] = {0, 255};
    unsigned char t[768];
    for (auto _ : state) {
        XSundryUtil_MCreateGradientMapTable(colours, positions, 2, t);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_GradientMapTable);

}  // namespace
