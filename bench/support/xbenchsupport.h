// What the benchmarks share: the camera frame size, the frame and output records as an app
// fills them, frame-lock callbacks over a record the benchmark holds, and the table of medians
// that sets each library path against the least GL (or memory work) doing the same.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/xrecords.h"
#include "platform/xbitmap.h"

namespace vyrbench {

// A 1080p portrait camera frame.
constexpr int kW = 1080, kH = 1920;

// Mesa's rasteriser threads, pinned to 8 unless the caller chose (before the context exists).
inline void PinRasteriserThreads() {
    if (!getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", "8", 1);
}

// The output description of a whole w x h framebuffer, full level.
inline _tag_Ombrix_OutputFbo WholeOutput(unsigned int fbo, int w, int h) {
    _tag_Ombrix_OutputFbo o{};
    o.lFboId = (long)fbo;
    o.lWidth = w;
    o.lHeight = h;
    o.rcOutput = __tag_XRect{0, 0, w, h};
    o.lOpacity = 100;
    return o;
}

// A texture frame (external or 2-D), identity matrix, whole picture valid.
inline _tag_Ombrix_ImgData TextureFrame(unsigned int tex, bool oes, int w, int h) {
    _tag_Ombrix_ImgData f{};
    f.lDataType = OMBRIX_DATATYPE_TEXTURE;
    f.sBitmap.width = w;
    f.sBitmap.height = h;
    f.rcValid = __tag_XRect{0, 0, w, h};
    f.bOESTexture = oes ? 1 : 0;
    f.lTextureId = (long)tex;
    for (int i = 0; i < 16; ++i) f.fTexMatrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    return f;
}

// An NV21 memory frame over caller bytes (packed rows), whole picture valid.
inline _tag_Ombrix_ImgData NV21Frame(uint8_t* data, size_t size, int w, int h) {
    _tag_Ombrix_ImgData f{};
    f.lDataType = OMBRIX_DATATYPE_MEMORY;
    f.sBitmap.format = XBMP_FMT_NV21;
    f.sBitmap.width = w;
    f.sBitmap.height = h;
    f.sBitmap.pitch[0] = w;
    f.sBitmap.plane[0] = data;
    f.lDataSize = (long)size;
    f.rcValid = __tag_XRect{0, 0, w, h};
    return f;
}

// Frame-lock callbacks whose user pointer is the _tag_Ombrix_ImgData to hand out (no lock:
// the benchmarks push no frames from other threads).
inline long LockRecord(void* user, _tag_Ombrix_ImgData* out) {
    *out = *static_cast<const _tag_Ombrix_ImgData*>(user);
    return 0;
}
inline long UnlockRecord(void*, _tag_Ombrix_ImgData*) { return 0; }

// Milliseconds, five repetitions, medians and the like only, wall-clock time.
#define VYR_BENCH_MS(fn) \
    BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()

// Keeps the medians for the ratio table while the console shows everything.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianMs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medianMs[r.run_name.function_name] = r.GetAdjustedRealTime();  // in the unit set: ms
        ConsoleReporter::ReportRuns(runs);
    }
};

// One row of the ratio table: the library path against its limit, with the ratio aimed at.
struct RatioRow {
    const char* what;
    const char* lib;
    const char* limit;
    const char* aim;
};

// Prints the rows whose two medians were measured.
template <size_t N>
void PrintRatios(const MedianReporter& reporter, const RatioRow (&rows)[N]) {
    printf("\n%-40s %12s %12s %8s %s\n", "path (median, ms)", "library", "limit", "ratio", "aim");
    for (const RatioRow& p : rows) {
        auto a = reporter.medianMs.find(p.lib), b = reporter.medianMs.find(p.limit);
        if (a == reporter.medianMs.end() || b == reporter.medianMs.end() || b->second <= 0) continue;
        printf("%-40s %12.3f %12.3f %8.3f %s\n", p.what, a->second, b->second, a->second / b->second, p.aim);
    }
}

}  // namespace vyrbench
