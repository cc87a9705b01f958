// Engine benchmarks on the headless GL context, printed as ratios with absolute medians:
//   1080p NV21 frame push                    vs  a plain memcpy of the same bytes (aim ~1.0)
//   the same push while the GL thread draws  vs  the same memcpy while the GL thread draws
//   a full draw step of the pass-through, tracing on  vs  tracing off
// Run through ./vyr bench (which pins LP_NUM_THREADS=8).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/xbenchsupport.h"
#include "engine/ombrixeng_api.h"
#include "platform/xplatform.h"
#include "support/glrig.h"

namespace {

using vyrbench::kH;
using vyrbench::kW;

// Rig holds the engine, the output framebuffer and the two input frames that the benchmarks share.
// main runs Init once, then publishes the object through g_rig, and the registered functions time
// frame pushes or draw steps on that single engine. GL work stays on the main thread except while
// a DrawingThread lives, which borrows the context and hands it back. Because state carries over
// between benchmarks, each leaves the memory frame as the engine's latest input.
struct Rig {
    bool ok = false;
    void* engine = nullptr;
    glrig::Fbo out;
    GLuint tex = 0;
    std::vector<uint8_t> nv21;
    std::vector<uint8_t> copyDst;
    _tag_Ombrix_ImgData memFrame{};
    _tag_Ombrix_ImgData texFrame{};

    bool Init() {
        if (!glrig::Init()) return false;
        _tag_OmbrixEng_InitParam ip{};
        if (OmbrixEng_Create(&ip, &engine) != 0) return false;
        out = glrig::MakeFbo(kW, kH);
        std::vector<uint8_t> rgba((size_t)kW * kH * 4);
        // The cast keeps the low eight bits, so the pattern wraps: byte 36 is 252 and byte 37,
        // from 259, is 3.
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (uint8_t)(i * 7);
        tex = glrig::MakeTexture2D(kW, kH, rgba.data(), GL_LINEAR);
        // NV21 takes one luma byte per pixel plus half as many chroma bytes: 1080 x 1920 x 3 / 2 =
        // 3110400 bytes.
        nv21.resize((size_t)kW * kH * 3 / 2);
        for (size_t i = 0; i < nv21.size(); ++i) nv21[i] = (uint8_t)(i * 13);
        // Sizing the destination here keeps allocation out of the timed copies and gives memcpy
        // the same byte count as the push.
        copyDst.resize(nv21.size());

        _tag_Ombrix_OutputFbo o = vyrbench::WholeOutput(out.fbo, kW, kH);
        OmbrixEng_PushOutputFbo(engine, &o);
        OmbrixEng_OnSurfaceCreated(engine);
        OmbrixEng_OnSurfaceChanged(engine, kW, kH);

        // The frame record points into nv21, so the vector must not be resized while the record is
        // in use.
        memFrame = vyrbench::NV21Frame(nv21.data(), nv21.size(), kW, kH);
        texFrame = vyrbench::TextureFrame(tex, false, kW, kH);
        return OmbrixEng_PushCameraImgData(engine, &memFrame) == 0;
    }
};

Rig* g_rig = nullptr;

// SkipWithError only marks the run, so a caller must still return on false before it touches
// g_rig.
bool Ready(benchmark::State& state) {
    if (g_rig) return true;
    state.SkipWithError("no GL context");
    return false;
}

// A GL thread drawing memory frames (upload, conversion, output pass) while the benchmark runs.
class DrawingThread {
public:
    // A GL context can be current on only one thread at a time, so the creating thread lets go of
    // it before the worker starts. The caller must issue no GL calls until the destructor has run.
    explicit DrawingThread(Rig* rig) : m_rig(rig) {
        glrig::ReleaseCurrent();
        m_thread = std::thread([this] {
            glrig::MakeCurrent();
            while (!m_stop.load()) {
                OmbrixEng_OnSurfaceDrawFrame(m_rig->engine);
                // Waiting here completes each frame before the next, so commands do not pile up
                // behind the loop.
                glFinish();
            }
            glrig::ReleaseCurrent();
        });
    }
    // The order matters: the flag ends the loop, join waits until the worker has released the
    // context, and only then can this thread take it back. Destroying a thread that is still
    // joinable would terminate the program.
    ~DrawingThread() {
        m_stop = true;
        m_thread.join();
        glrig::MakeCurrent();
    }

private:
    Rig* m_rig;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void BM_PushNV21(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(OmbrixEng_PushCameraImgData(g_rig->engine, &g_rig->memFrame));
}

void BM_MemcpyNV21(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        memcpy(g_rig->copyDst.data(), g_rig->nv21.data(), g_rig->nv21.size());
        // Tells the compiler that memory may be read here, so the copy's writes cannot be dropped
        // as unused.
        benchmark::ClobberMemory();
    }
}

void BM_PushNV21WhileDrawing(benchmark::State& state) {
    if (!Ready(state)) return;
    // Built before the loop and destroyed after it, so starting and joining the thread fall
    // outside the timed iterations.
    DrawingThread gl(g_rig);
    for (auto _ : state) benchmark::DoNotOptimize(OmbrixEng_PushCameraImgData(g_rig->engine, &g_rig->memFrame));
}

void BM_MemcpyNV21WhileDrawing(benchmark::State& state) {
    if (!Ready(state)) return;
    DrawingThread gl(g_rig);
    for (auto _ : state) {
        memcpy(g_rig->copyDst.data(), g_rig->nv21.data(), g_rig->nv21.size());
        benchmark::ClobberMemory();
    }
}

void DrawStep(benchmark::State& state, unsigned char trace) {
    if (!Ready(state)) return;
    // Pushed once, before tracing is switched and before timing starts, so the loop measures
    // drawing alone.
    OmbrixEng_PushCameraImgData(g_rig->engine, &g_rig->texFrame);
    OmbrixEng_EnableDebuglogOutput(trace);
    for (auto _ : state) {
        OmbrixEng_OnSurfaceDrawFrame(g_rig->engine);
        glFinish();
    }
    OmbrixEng_EnableDebuglogOutput(0);
    // Restores the memory frame, since DrawingThread draws whatever was pushed last.
    OmbrixEng_PushCameraImgData(g_rig->engine, &g_rig->memFrame);
}

void BM_DrawStepTraceOn(benchmark::State& state) { DrawStep(state, 1); }
void BM_DrawStepTraceOff(benchmark::State& state) { DrawStep(state, 0); }

VYR_BENCH_MS(BM_PushNV21);
VYR_BENCH_MS(BM_MemcpyNV21);
VYR_BENCH_MS(BM_PushNV21WhileDrawing);
VYR_BENCH_MS(BM_MemcpyNV21WhileDrawing);
VYR_BENCH_MS(BM_DrawStepTraceOn);
VYR_BENCH_MS(BM_DrawStepTraceOff);

}  // namespace

int main(int argc, char** argv) {
    vyrbench::PinRasteriserThreads();
    OmbrixEng_EnableDebuglogOutput(0);
    benchmark::Initialize(&argc, argv);
    Rig rig;
    // On failure g_rig stays null and Ready skips every benchmark.
    if (rig.Init()) g_rig = &rig;
    else fprintf(stderr, "engine bench: no GL context, nothing measured\n");
    vyrbench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The second and third strings must equal the benchmark function names, because PrintRatios
    // looks the medians up by them and leaves out a row when either is absent.
    const vyrbench::RatioRow pairs[] = {
        {"1080p NV21 push vs memcpy", "BM_PushNV21", "BM_MemcpyNV21", "~1.0"},
        {"1080p NV21 push vs memcpy, GL drawing", "BM_PushNV21WhileDrawing", "BM_MemcpyNV21WhileDrawing", "~1.0"},
        {"draw step, tracing on vs off", "BM_DrawStepTraceOn", "BM_DrawStepTraceOff", ""},
    };
    vyrbench::PrintRatios(reporter, pairs);
    // Tests the engine and not g_rig, because Init can fail after the engine was created.
    if (rig.engine) OmbrixEng_Destroy(rig.engine);
    benchmark::Shutdown();
    return 0;
}
