// Filter benchmarks on the headless GL context, measured in one process:
//   frame     one frame of a 1080x1920 texture frame through the filter (BeginRender, the
//             filter pass into the output, EndRender), closed with glFinish, as a ratio to the
//             same frame through the pass-through effect (identifier 0);
//   creation  Create and CreateGlResource of the effect (program, tables, textures), with
//             glFinish; and the first frame after it, which is where Mesa finishes compiling
//             the program.
// Medians; the table is printed sorted by the frame ratio. Run through ./vyr bench (which pins
// LP_NUM_THREADS=8). Options: --frames N (default 30), --creations N (default 5).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/support/xbenchsupport.h"
#include "engine/xeffectmgr.h"
#include "engine/xrecords.h"
#include "engine/xrenderresource.h"
#include "filters/filter_list.h"
#include "support/glrig.h"

namespace {

using vyrbench::kH;
using vyrbench::kW;

struct Bench {
    CXRenderResource res;
    CXEffectMgr mgr;
    glrig::Fbo out;
    _tag_Ombrix_OutputFbo desc{};
    _tag_Ombrix_ImgData frame{};
    _tag_XEffect_InitParam init{};
    GLuint tex = 0;
    glrig::ExternalTexture ext;

    bool Init() {
        if (!glrig::Init()) return false;
        if (res.CreateGlResource(__tag_XSize{kW, kH}) != 0) return false;
        out = glrig::MakeFbo(kW, kH);
        std::vector<uint8_t> rgba((size_t)kW * kH * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (uint8_t)((i * 7) ^ (i >> 11));
        // Camera frames are external textures: use one where the GL has them.
        ext = glrig::MakeExternalTexture(kW, kH, rgba.data());
        bool oes = ext.tex != 0;
        tex = oes ? ext.tex : glrig::MakeTexture2D(kW, kH, rgba.data());
        desc = vyrbench::WholeOutput(out.fbo, kW, kH);
        frame = vyrbench::TextureFrame(tex, oes, kW, kH);
        init.pRenderResource = &res;
        init.szResPath = "";
        init.lSurfaceWidth = kW;
        init.lSurfaceHeight = kH;
        init.lShortSide = kW;
        init.lLongSide = kH;
        init.pOutputFbo = &desc;
        init.fnLockCameraImgData = vyrbench::LockRecord;
        init.fnUnlockCameraImgData = vyrbench::UnlockRecord;
        init.pUserData = &frame;
        return out.fbo != 0 && tex != 0;
    }

    bool Create(unsigned long id) {
        init.lEffectID = (long)id;
        if (mgr.Effect_Create(&init) != 0) return false;
        mgr.Effect_CreateGlResource();
        glFinish();
        return true;
    }
    void Destroy() {
        mgr.Effect_Destroy(1);
        glFinish();
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Median frame time of the live effect.
double FrameMs(Bench& b, int frames) {
    for (int i = 0; i < 3; i++) b.mgr.Effect_Render();  // warm-up
    glFinish();
    std::vector<double> t;
    for (int i = 0; i < frames; i++) {
        auto t0 = std::chrono::steady_clock::now();
        b.mgr.Effect_Render();
        glFinish();
        t.push_back(Ms(t0, std::chrono::steady_clock::now()));
    }
    return Median(t);
}

struct Row {
    unsigned long id;
    const char* name;
    double frame = 0, ratio = 0, create = 0, first = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 30, creations = 5;
    for (int i = 1; i + 1 < argc; i++) {
        if (!strcmp(argv[i], "--frames")) frames = std::max(1, atoi(argv[++i]));
        else if (!strcmp(argv[i], "--creations")) creations = std::max(1, atoi(argv[++i]));
    }
    Bench b;
    if (!b.Init()) {
        fprintf(stderr, "filters bench: no GL context, nothing measured\n");
        return 0;
    }
    const char* threads = getenv("LP_NUM_THREADS");
    printf("filters bench: %d x %d %s texture frame, LP_NUM_THREADS=%s, %d frames, %d creations\n", kW, kH,
           b.frame.bOESTexture ? "external" : "2-D", threads ? threads : "(not set)", frames, creations);

    // The pass-through copy: identifier 0 selects the default effect.
    if (!b.Create(0)) {
        fprintf(stderr, "filters bench: the pass-through effect cannot be created\n");
        return 1;
    }
    const double copyMs = FrameMs(b, frames);
    b.Destroy();

    std::vector<Row> rows;
    long n = 0;
    const _tag_XEffect_IdEntry* ids = XEffectMgr_GetBuiltinIdTable(&n);
#define VYR_BENCH_ROW_(id, Name, ...) rows.push_back(Row{(unsigned long)(id), #Name});
    VYR_FILTER_LIST(VYR_BENCH_ROW_)
#undef VYR_BENCH_ROW_
    std::vector<Row> measured;
    for (Row& r : rows) {
        if (XEffectMgr_LookupTable(ids, n, r.id, &g_sXBaseEffect_FuncTable) == &g_sXBaseEffect_FuncTable) continue;
        std::vector<double> c, f;
        bool ok = true;
        for (int i = 0; i < creations && ok; i++) {
            auto t0 = std::chrono::steady_clock::now();
            ok = b.Create(r.id);
            auto t1 = std::chrono::steady_clock::now();
            c.push_back(Ms(t0, t1));
            if (!ok) break;
            b.mgr.Effect_Render();
            glFinish();
            f.push_back(Ms(t1, std::chrono::steady_clock::now()));
            if (i + 1 < creations) b.Destroy();
        }
        if (!ok) {
            printf("%-24s creation failed\n", r.name);
            continue;
        }
        r.create = Median(c);
        r.first = Median(f);
        r.frame = FrameMs(b, frames);
        r.ratio = copyMs > 0 ? r.frame / copyMs : 0;
        b.Destroy();
        measured.push_back(r);
    }
    std::sort(measured.begin(), measured.end(), [](const Row& a, const Row& c) { return a.ratio < c.ratio; });
    printf("\n%-24s %-10s %12s %10s %14s %16s\n", "filter (median)", "id", "frame ms", "ratio", "creation ms",
           "first frame ms");
    printf("%-24s %-10s %12.3f %10.3f %14s %16s\n", "pass-through copy", "0", copyMs, 1.0, "-", "-");
    for (const Row& r : measured)
        printf("%-24s 0x%08lx %12.3f %10.3f %14.3f %16.3f\n", r.name, r.id, r.frame, r.ratio, r.create, r.first);
    glrig::FreeFbo(b.out);
    return 0;
}
