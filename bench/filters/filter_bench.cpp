// The side-by-side benchmark: every figure is a ratio of two (or three) contenders measured in
// one process, their frames interleaved in turning order (A, B, C, B, C, A, ...), each closed
// with glFinish, over several repetitions; each repetition gives one ratio of the contenders'
// mean times, and the table shows the median and the smallest of those ratios with the median
// times.
//
// The input is what a camera gives: an external texture (GL_OES_EGL_image_external), sampled
// linearly, at 1080 x 1920; the resource filters read the sample resources (tools/chart).
//
//   filters    every one of the ninety filters against
//                - the pass-through effect (identifier 0) on a stand of its own, frames
//                  interleaved with the filter's: how much the filter costs;
//                - a bare-GL replay of the filter's own frame: the GL calls of one library frame,
//                  recorded by the GL call layer (tests/support/glcalls.h) and issued again by a
//                  loop without the engine (same programs, uniforms, tables and framebuffers, no
//                  queries, no state change that sets a value already in force): how much the
//                  framework adds (aim 1.00 - 1.03);
//              with the GL calls of one frame (draws, uploads, read-backs, queries), the GL
//              texture memory the filter holds, and its switch latency (select to the first
//              filtered frame, first time in the process with an empty shader cache, and again).
//   paths      the NV21 frame against upload + conversion + output written by hand; a frame push
//              against memcpy; the preview capture against a bare glReadPixels.
//   missing    the resource filters with no resource directory: what each frame then costs.
//   scaling    640 x 480 to 4000 x 3000, the pass-through and three heavy filters against their
//              replays.
// Output: the tables on the terminal, a CSV file and a self-contained HTML page with a bar chart
// of the per-filter ratios (default: next to this executable, in the build folder). A previous
// CSV in that place is compared with: the largest change of a median ratio is printed.
//
// Options: --quick (fewer repetitions, no scaling), --filters NAME,NAME (a subset by name),
//          --reps N, --batch N (frames per contender per repetition), --out DIR,
//          --no-scaling, --no-paths.
// Threads: Mesa's default unless LP_NUM_THREADS is set (./vyr bench passes VYR_BENCH_THREADS).
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/ombrixeffect.h"
#include "engine/ombrixeng_api.h"
#include "engine/xrender.h"
#include "filters/filter_list.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"
#include "support/filterstand.h"
#include "support/glcalls.h"
#include "support/glrig.h"
#include "tools/chart/xsampleresources.h"

namespace {

// The main stand, the path measurements and the printed frame line take this size, while the path
// labels and the HTML heading spell it out as text, so a change here must be carried into those
// strings. Both numbers have to stay even, because the hand-written NV21 path uploads its chroma
// at w / 2 by h / 2.
constexpr int kW = 1080, kH = 1920;

struct Options {
    int reps = 25;  // two runs on a quiet machine agree within 3 % on the ratios to the replay
    // Frames per contender in one repetition; their mean is one sample. Interleave divides by it,
    // so it must be at least 1, which main ensures for --batch.
    int batch = 3;
    bool scaling = true;
    bool paths = true;
    // Empty selects the whole filter list; otherwise main keeps the filters whose names match
    // exactly.
    std::vector<std::string> filters;
    // Empty until main replaces it with the folder of the executable; it also holds the shader
    // cache folder.
    std::string out;
};

// The steady clock cannot jump when the system time is set, so differences of two readings are
// valid. The absolute value has no meaning here.
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling (GL) thread: the library's own work and the driver's work on this
// thread, without the rasteriser threads and without the time other processes take.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}
double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// The contenders' mean times (ms) per repetition, frames interleaved in turning order, each
// closed with glFinish (or not, for CPU-only work).
struct Interleaved {
    // The contender index is the position in the function list given to Interleave, so a caller
    // that reorders its list must change the indices it reads. Both tables are filled together and
    // have the same shape.
    std::vector<std::vector<double>> ms;   // [contender][repetition], wall time
    std::vector<std::vector<double>> cpu;  // the same, CPU time of the GL thread
    double MedianMs(size_t i) const { return Median(ms[i]); }
    double MedianCpuMs(size_t i) const { return Median(cpu[i]); }
    // Per-repetition ratio of contender a to contender b.
    static std::vector<double> RatiosOf(const std::vector<std::vector<double>>& t, size_t a, size_t b) {
        // Dividing within a repetition lets a slow spell of the machine hit both sides and mostly
        // cancel. The median of these ratios can differ from the ratio of the medians: times 10,
        // 30 against 5, 10 give ratios 2 and 3, median 2.5, whereas the medians give 20 / 7.5 =
        // 2.67. A repetition where b took no measurable time is left out, so the result may be
        // shorter than the input.
        std::vector<double> r;
        for (size_t k = 0; k < t[a].size(); ++k)
            if (t[b][k] > 0) r.push_back(t[a][k] / t[b][k]);
        return r;
    }
    std::vector<double> Ratios(size_t a, size_t b) const { return RatiosOf(ms, a, b); }
    std::vector<double> CpuRatios(size_t a, size_t b) const { return RatiosOf(cpu, a, b); }
};

// Runs the contenders in turn and returns one mean per contender and repetition. With finish true
// a GL context must be current; false suits work that issues no GL. The functions are called
// inside this call, so lambdas that capture the caller's locals by reference are fine.
Interleaved Interleave(const std::vector<std::function<void()>>& fns, int reps, int batch, bool finish = true) {
    Interleaved out;
    out.ms.assign(fns.size(), {});
    out.cpu.assign(fns.size(), {});
    for (const auto& f : fns) {  // warm-up
        // One untimed call each, so that work done on a contender's first call, such as lazy
        // set-up, stays out of the samples.
        f();
        if (finish) glFinish();
    }
    for (int r = 0; r < reps; ++r) {
        std::vector<double> sum(fns.size(), 0.0), sumCpu(fns.size(), 0.0);
        // The round number r * batch + b runs on across repetitions, so the turning does not
        // restart with each one. With three contenders and a batch of 2, repetition 1 begins at
        // round 2 and its order is 2, 0, 1.
        for (int b = 0; b < batch; ++b)
            for (size_t j = 0; j < fns.size(); ++j) {
                // The order turns from round to round, so that each contender follows each other
                // one as often (the one before leaves caches and the rasteriser in its state).
                const size_t i = (j + (size_t)(r * batch + b)) % fns.size();
                const double t0 = NowMs(), c0 = ThreadCpuMs();
                fns[i]();
                // GL calls may return before the work is done. Waiting inside the timed span
                // charges the rendering to the contender that issued it instead of to the one that
                // runs next.
                if (finish) glFinish();
                sum[i] += NowMs() - t0;
                sumCpu[i] += ThreadCpuMs() - c0;
            }
        for (size_t i = 0; i < fns.size(); ++i) {
            // Stored as time per frame, so results of runs with different batch sizes can be
            // compared.
            out.ms[i].push_back(sum[i] / batch);
            out.cpu[i].push_back(sumCpu[i] / batch);
        }
    }
    return out;
}

struct FilterRow {
    unsigned long id;
    std::string name;
};

std::vector<FilterRow> AllFilters() {
    std::vector<FilterRow> rows;
// Each entry of the filter list expands to one push_back. The name is turned into text by the
// preprocessor, so it is spelled exactly as in the list, and that spelling is what --filters, the
// CSV and the resource lookup compare with. Further columns of an entry fall into the variadic
// part and are ignored.
#define VYR_BENCH_ROW_(id, Name, ...) rows.push_back(FilterRow{(unsigned long)(id), #Name});
    VYR_FILTER_LIST(VYR_BENCH_ROW_)
#undef VYR_BENCH_ROW_
    return rows;
}

// Filters that read files from the resource directory (the sample resource list names them).
bool ReadsResources(const std::string& name) {
    size_t n = 0;
    const vyrchart::SampleResource* r = vyrchart::SampleResources(&n);
    for (size_t i = 0; i < n; ++i) {
        // An entry without a filter list counts as an empty one, which matches no name.
        const std::string list = r[i].szFilters ? r[i].szFilters : "";
        size_t pos = 0;
        // Looks for the name as a whole word, where a character that is neither letter nor digit,
        // or an end of the list, is a boundary. Searching Blur in \"GaussianBlur,Blur\" first hits
        // position 8, which is refused because an n precedes it; the search resumes at 12, hits 13
        // behind the comma and ends at the end of the text, so it matches.
        while ((pos = list.find(name, pos)) != std::string::npos) {
            const bool startOk = pos == 0 || !isalnum((unsigned char)list[pos - 1]);
            const size_t end = pos + name.size();
            const bool endOk = end >= list.size() || !isalnum((unsigned char)list[end]);
            if (startOk && endOk) return true;
            pos = end;
        }
    }
    return false;
}

// One filter's figures: filled by MeasureFilter, printed by main and written to both output files.
// Times are milliseconds per frame, and the ratios are library time over the other contender's
// time.
struct Result {
    std::string name;
    unsigned long id = 0;
    bool ok = false;
    double libMs = 0, passMs = 0, replayMs = 0;
    double passRatio = 0, passRatioMin = 0, replayRatio = 0, replayRatioMin = 0;
    double cpuMs = 0, replayCpuMs = 0, cpuRatio = 0;  // GL-thread CPU time: library frame, replay
    // GL calls of a single frame after the first one, so set-up work done at selection is not in
    // it.
    glcalls::Counts counts;
    long replayCalls = 0;
    // In units of 1048576 bytes, as growth over the level before the filter was selected.
    double memMB = 0;
    double coldMs = 0, warmMs = 0;
    // -1 means not compared yet, 0 the same picture, and 255 is also the answer for pictures of
    // different size.
    int replayDiff = -1;  // largest channel difference between the library's and the replay's picture
};

// A size mismatch returns 255, the largest difference two 8-bit channels can have, so it cannot
// pass for a near match. The channels are widened to int before subtracting: 3 against 250 gives
// -247 and so 247, not a wrapped byte.
int MaxDiff(const glrig::Image& a, const glrig::Image& b) {
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return 255;
    int m = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) m = std::max(m, std::abs((int)a.rgba[i] - (int)b.rgba[i]));
    return m;
}

// One library frame recorded into rec (after warm-up frames).
void RecordFrame(vyrstand::Stand& s, glcalls::Recording* rec) {
    // These frames let work that happens once after a selection finish first, so the recording
    // holds a steady frame and a replay does not repeat set-up.
    for (int i = 0; i < 2; ++i) s.Frame();
    // Both glFinish calls stand outside the recorded span, because Interleave adds its own after
    // each replay and a recorded one would make the replay wait twice.
    glFinish();
    glcalls::BeginRecording(rec);
    s.Frame();
    glcalls::EndRecording();
    glFinish();
}

// The old effect is destroyed and the queue drained before the clock starts, so tearing it down is
// not charged to the new one. The first frame and a glFinish lie inside the span, because set-up
// may be put off until drawing. The filter is left selected, and MeasureFilter goes on working
// with it.
double SwitchMs(vyrstand::Stand& s, unsigned long id, const char* resDir) {
    s.Destroy();
    glFinish();
    const double t0 = NowMs();
    s.Create(id, resDir);
    s.Frame();
    glFinish();
    return NowMs() - t0;
}

// Expects a stand that has begun and has its pass-through effect. The steps depend on each other:
// the memory baseline comes before the first selection, the cold switch before the warm ones, and
// the recording before the comparison and timing that replay it. The effect is destroyed at the
// end, so the next filter starts from the same state.
Result MeasureFilter(vyrstand::Stand& s, const FilterRow& f, const char* resDir, const Options& o) {
    Result r;
    r.name = f.name;
    r.id = f.id;
    s.Show(vyrstand::kExternalTexture);
    // Switch latency: the first selection of this filter in the process (shader cache empty at
    // start), then a selection again (median of three).
    s.Destroy();
    glFinish();
    // Taken with no filter selected and the queue drained. The difference is read after the four
    // selections below, each of which destroys the one before it, so it reflects the one filter
    // still selected.
    const long bytesBefore = glcalls::LiveTextureBytes();
    r.coldMs = SwitchMs(s, f.id, resDir);
    // These selections can draw on what the cold one left in the shader cache; the median of three
    // keeps a single disturbed switch from deciding the figure.
    std::vector<double> warm;
    for (int i = 0; i < 3; ++i) warm.push_back(SwitchMs(s, f.id, resDir));
    r.warmMs = Median(warm);
    r.memMB = (glcalls::LiveTextureBytes() - bytesBefore) / 1048576.0;

    // The last SwitchMs has already drawn the first frame, so exactly one later frame is counted
    // here.
    glcalls::Reset();
    s.Frame();
    glFinish();
    r.counts = glcalls::Take();

    // The recording refers to the live GL objects of the selected effect. It can therefore be
    // replayed only until s.Destroy() at the end of this function.
    glcalls::Recording rec;
    RecordFrame(s, &rec);
    r.replayCalls = (long)rec.calls.size();
    // The replay must draw the library's picture.
    s.Frame();
    glFinish();
    // Read back into memory before the replay draws into the same target; afterwards the library's
    // picture would be overwritten.
    const glrig::Image libImage = glrig::ReadFbo(s.target);
    glcalls::Replay(rec);
    glFinish();
    r.replayDiff = MaxDiff(libImage, glrig::ReadFbo(s.target));

    // Contender 0 is the library frame, 1 the pass-through and 2 the replay. The indices below
    // rely on this order.
    const Interleaved m =
        Interleave({[&] { s.Frame(); }, [&] { s.PassFrame(); }, [&] { glcalls::Replay(rec); }}, o.reps, o.batch);
    r.libMs = m.MedianMs(0);
    r.passMs = m.MedianMs(1);
    r.replayMs = m.MedianMs(2);
    r.passRatio = Median(m.Ratios(0, 1));
    r.passRatioMin = Min(m.Ratios(0, 1));
    r.replayRatio = Median(m.Ratios(0, 2));
    r.replayRatioMin = Min(m.Ratios(0, 2));
    r.cpuMs = m.MedianCpuMs(0);
    r.replayCpuMs = m.MedianCpuMs(2);
    r.cpuRatio = Median(m.CpuRatios(0, 2));
    r.ok = true;
    s.Destroy();
    return r;
}

// ---------------------------------------------------------------- the other paths

struct PathRow {
    std::string what, lib, limit;
    double libMs = 0, limitMs = 0, ratio = 0, ratioMin = 0;
};

// Reads contenders 0 and 1, the library and its limit, and ignores further ones. A caller that
// wants another limit has to move it to index 1 first. Wall time alone is used.
PathRow MakePath(const std::string& what, const std::string& lib, const std::string& limit, const Interleaved& m) {
    PathRow p{what, lib, limit};
    p.libMs = m.MedianMs(0);
    p.limitMs = m.MedianMs(1);
    p.ratio = Median(m.Ratios(0, 1));
    p.ratioMin = Min(m.Ratios(0, 1));
    return p;
}

// GL written by hand: the least that turns an NV21 frame into the output.
struct HandGL {
    GLuint quadProgram = 0, nv21Program = 0, yTex = 0, uvTex = 0;
    glrig::Fbo bg;
    GLint quadPos = -1, quadTc = -1, quadTexMatrix = -1, nvPos = -1, nvTc = -1;

    // Needs a current GL context. Whatever can be prepared once is done here, namely programs,
    // locations, constant uniforms and texture parameters, so that NV21Frame times little beyond
    // upload and drawing. Returns false if a program or the framebuffer could not be made.
    bool Init(int w, int h) {
        static const char* kQuadVS =
            "attribute vec4 vPosition; attribute vec4 vTexcoord0; uniform mat4 uTexMatrix; varying vec2 t;\n"
            "void main() { gl_Position = vPosition; t = (uTexMatrix * vTexcoord0).xy; }\n";
        quadProgram = glrig::BuildProgram(kQuadVS,
                                          "precision mediump float; uniform sampler2D s; varying vec2 t;\n"
                                          "void main() { gl_FragColor = texture2D(s, t); }\n");
        // NV21 stores V before U in each chroma pair. Uploaded as luminance-alpha, V is read from
        // r and U from a, both centred by subtracting 0.5. For y = 0.5, r = 0.7 and a = 0.5 this
        // gives v = 0.2 and u = 0, so red is 0.774, green 0.360 and blue 0.5. The clamp catches
        // sums outside 0 to 1.
        nv21Program = glrig::BuildProgram(
            "attribute vec4 vPosition; attribute vec2 vTexcoord0; varying vec2 t;\n"
            "void main() { gl_Position = vPosition; t = vTexcoord0; }\n",
            "precision mediump float; uniform sampler2D ty; uniform sampler2D tuv; varying vec2 t;\n"
            "void main() { float y = texture2D(ty, t).r; vec4 c = texture2D(tuv, t);\n"
            "  float u = c.a - 0.5, v = c.r - 0.5;\n"
            "  gl_FragColor = vec4(clamp(vec3(y + 1.370705 * v, y - 0.337633 * u - 0.698001 * v, y + 1.732446 * u), "
            "0.0, 1.0), 1.0); }\n");
        if (!quadProgram || !nv21Program) return false;
        quadPos = glGetAttribLocation(quadProgram, "vPosition");
        quadTc = glGetAttribLocation(quadProgram, "vTexcoord0");
        quadTexMatrix = glGetUniformLocation(quadProgram, "uTexMatrix");
        nvPos = glGetAttribLocation(nv21Program, "vPosition");
        nvTc = glGetAttribLocation(nv21Program, "vTexcoord0");
        // glUniform acts on the program in use, so each program is bound before its values are
        // set; they then stay with the program. Units 0 and 1 must match the bindings in
        // NV21Frame. The sampler of the quad program keeps its initial value 0, the unit where bg
        // is bound.
        glUseProgram(nv21Program);
        glUniform1i(glGetUniformLocation(nv21Program, "ty"), 0);
        glUniform1i(glGetUniformLocation(nv21Program, "tuv"), 1);
        static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUseProgram(quadProgram);
        glUniformMatrix4fv(quadTexMatrix, 1, GL_FALSE, identity);
        glUseProgram(0);
        glGenTextures(1, &yTex);
        glGenTextures(1, &uvTex);
        // The initial minifying filter expects mipmaps, and only level 0 is uploaded, so without
        // these settings the textures would be incomplete and sample as black. OpenGL ES 2 also
        // asks for clamping to the edge when a size such as 1080 is not a power of two.
        for (GLuint t : {yTex, uvTex}) {
            glBindTexture(GL_TEXTURE_2D, t);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        bg = glrig::MakeFbo(w, h);
        return bg.fbo != 0;
    }
    // Must run while the context is still there, which is why MeasurePaths calls it before ending
    // the stand.
    void Free() {
        glDeleteProgram(quadProgram);
        glDeleteProgram(nv21Program);
        glDeleteTextures(1, &yTex);
        glDeleteTextures(1, &uvTex);
        glrig::FreeFbo(bg);
    }
    // Draws two triangles over the whole viewport. A vertex is five floats, three of position and
    // two of texture coordinate, hence the stride of 20 bytes and the offset of 3 floats. The
    // pointers are client memory, which holds only while no array buffer is bound. Texture
    // coordinate 0, 0 lies at the bottom left, so row 0 of a texture is drawn at the bottom.
    static void Quad(GLint pos, GLint tc) {
        static const float quad[] = {-1, 1,  0, 0, 1, 1,  1, 0, 1, 1, 1, -1, 0, 1, 0,
                                     -1, -1, 0, 0, 0, -1, 1, 0, 0, 1, 1, -1, 0, 1, 0};
        glVertexAttribPointer(pos, 3, GL_FLOAT, GL_FALSE, 20, quad);
        glVertexAttribPointer(tc, 2, GL_FLOAT, GL_FALSE, 20, quad + 3);
        glEnableVertexAttribArray(pos);
        glEnableVertexAttribArray(tc);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    // Upload both planes, convert into bg, copy bg into the output.
    void NV21Frame(const uint8_t* nv21, int w, int h, GLuint outFbo) {
        // Rows are packed without padding. With the initial alignment of 4, a row of 1082 bytes
        // would be read as 1084 and the picture would shear. The value is put back to 4 after the
        // uploads because other code draws in the same context between these frames.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, yTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nv21);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, uvTex);
        // The chroma is taken from directly behind the luma, so the frame must be one block with a
        // pitch equal to its width. At 1080 x 1920 it starts at byte 2073600 and holds 540 x 960
        // pairs, 1036800 bytes.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, w / 2, h / 2, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                     nv21 + (size_t)w * h);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glUseProgram(nv21Program);
        glBindFramebuffer(GL_FRAMEBUFFER, bg.fbo);
        glViewport(0, 0, w, h);
        Quad(nvPos, nvTc);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        // bg now turns from render target into source. The framebuffer binding moves to outFbo
        // before the next draw, since sampling a texture attached to the current framebuffer is
        // undefined. The viewport carries over, so the output must be as large as bg.
        glBindTexture(GL_TEXTURE_2D, bg.tex);
        glUseProgram(quadProgram);
        glBindFramebuffer(GL_FRAMEBUFFER, outFbo);
        Quad(quadPos, quadTc);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// Uses a stand of its own for the GL paths and none for the frame push. If that stand or the
// hand-written GL cannot be set up, it returns no rows.
std::vector<PathRow> MeasurePaths(const Options& o) {
    std::vector<PathRow> rows;
    // NV21 frame: the pass-through effect against the same by hand, and against its own replay.
    {
        vyrstand::Stand s;
        HandGL hand;
        if (!s.Begin(kW, kH) || !hand.Init(kW, kH)) return rows;
        s.Show(vyrstand::kNV21);
        s.Create(0, "");
        glcalls::Recording rec;
        RecordFrame(s, &rec);
        // The hand-written path reads the very bytes the stand feeds to the library, so both
        // convert the same picture. The pointer belongs to the stand and is used only before
        // s.End().
        const uint8_t* nv21 = static_cast<const uint8_t*>(s.frame.sBitmap.plane[0]);
        glrig::Fbo handOut = glrig::MakeFbo(kW, kH);
        // One run with three contenders serves two rows of the table, so both comparisons share
        // the same library times. Twice the repetitions are taken: 50 with the default of 25.
        const Interleaved m = Interleave(
            {[&] { s.Frame(); }, [&] { hand.NV21Frame(nv21, kW, kH, handOut.fbo); }, [&] { glcalls::Replay(rec); }},
            o.reps * 2, o.batch);
        rows.push_back(
            MakePath("NV21 1080x1920 frame, pass-through", "library frame", "upload + conversion + output by hand", m));
        // MakePath compares with index 1, so removing the hand-written contender from a copy moves
        // the replay there. Only the wall times are shifted; the CPU times of the copy keep their
        // old indices and must not be read by contender.
        Interleaved mr = m;
        mr.ms.erase(mr.ms.begin() + 1);
        rows.push_back(MakePath("NV21 1080x1920 frame, pass-through", "library frame", "replay of its GL calls", mr));

        // Preview capture: the renderer's read-back into a new bitmap against glReadPixels.
        CXRender* render = nullptr;
        // The capture row is measured only when an effect and its renderer exist; otherwise it is
        // left out of the table.
        if (COmbrixEffect* e = static_cast<COmbrixEffect*>(s.mgr.GetEffectHandle())) render = e->GetRender();
        if (render) {
            // Allocated once outside the timed work, so the limit is the read-back alone. The
            // library side receives its bitmap through a pointer on each call and has to free it,
            // and both fall within its time.
            std::vector<uint8_t> buf((size_t)kW * kH * 4);
            const Interleaved c = Interleave({[&] {
                                                  __tag_XBITMAP* bmp = nullptr;
                                                  render->RenderToOutput(&bmp);
                                                  XBmpFree(bmp);
                                              },
                                              [&] {
                                                  glBindFramebuffer(GL_FRAMEBUFFER, s.target.fbo);
                                                  glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
                                                  glBindFramebuffer(GL_FRAMEBUFFER, 0);
                                              }},
                                             o.reps * 2, o.batch);
            rows.push_back(MakePath("preview capture 1080x1920", "RenderToOutput", "bare glReadPixels", c));
        }
        // GL objects go before the stand that provides their context.
        glrig::FreeFbo(handOut);
        hand.Free();
        s.End();
    }
    // Frame push: the engine's copy of a pushed NV21 frame against a plain memcpy of it.
    {
        _tag_OmbrixEng_InitParam ip{};
        void* engine = nullptr;
        if (OmbrixEng_Create(&ip, &engine) == 0) {
            // An NV21 frame is a full luma plane plus half as many chroma bytes: 1080 x 1920 x 3 /
            // 2 = 3110400. The image descriptor below points into this vector, so it has to
            // outlive the pushes.
            std::vector<uint8_t> nv21((size_t)kW * kH * 3 / 2), dst(nv21.size());
            // The cast keeps the low eight bits, so index 20 gives 260 and is stored as 4. The
            // data thus varies along a row.
            for (size_t i = 0; i < nv21.size(); ++i) nv21[i] = (uint8_t)(i * 13);
            _tag_Ombrix_ImgData f{};
            f.lDataType = OMBRIX_DATATYPE_MEMORY;
            f.sBitmap.format = XBMP_FMT_NV21;
            f.sBitmap.width = kW;
            f.sBitmap.height = kH;
            f.sBitmap.pitch[0] = kW;
            f.sBitmap.plane[0] = nv21.data();
            f.lDataSize = (long)nv21.size();
            f.rcValid = __tag_XRect{0, 0, kW, kH};
            volatile uint8_t sink = 0;
            // A push issues no work that needs glFinish here, so it is switched off. Such short
            // calls are repeated more often: by default 100 repetitions of 12 calls.
            const Interleaved m = Interleave({[&] { OmbrixEng_PushCameraImgData(engine, &f); },
                                              [&] {
                                                  memcpy(dst.data(), nv21.data(), nv21.size());
                                                  // Reading a copied byte into a volatile makes the
                                                  // copy's result observable, so the compiler cannot
                                                  // drop the memcpy.
                                                  sink = sink + dst[(size_t)(sink)*4099 % dst.size()];
                                              }},
                                             o.reps * 4, o.batch * 4, false);
            rows.push_back(MakePath("NV21 1080x1920 frame push", "OmbrixEng_PushCameraImgData", "memcpy", m));
            OmbrixEng_Destroy(engine);
        }
    }
    return rows;
}

// ---------------------------------------------------------------- resource filters, files missing

struct MissingRow {
    std::string name;
    glcalls::Counts counts;
    double ratio = 0;
};

// Expects the stand to be begun with its pass-through ready. Filters that read no files are
// skipped, so the result can be empty, and main then prints no table.
std::vector<MissingRow> MeasureMissing(const std::vector<FilterRow>& filters, vyrstand::Stand& s, const Options& o) {
    std::vector<MissingRow> rows;
    for (const FilterRow& f : filters) {
        if (!ReadsResources(f.name)) continue;
        s.Show(vyrstand::kExternalTexture);
        // The empty directory name is what makes the filter run without its files.
        s.Create(f.id, "");
        // Two frames pass before counting, so compiles, links or uploads in the counts recur after
        // the start rather than belonging to the first attempt.
        for (int i = 0; i < 2; ++i) s.Frame();
        glFinish();
        glcalls::Reset();
        s.Frame();
        glFinish();
        MissingRow r{f.name, glcalls::Take()};
        // About half the repetitions are enough for this coarser figure, but at least 3: the
        // default 25 gives 12, and the 5 of --quick would give 2 and is raised to 3.
        const Interleaved m =
            Interleave({[&] { s.Frame(); }, [&] { s.PassFrame(); }}, std::max(3, o.reps / 2), o.batch);
        r.ratio = Median(m.Ratios(0, 1));
        rows.push_back(r);
        s.Destroy();
    }
    return rows;
}

// ---------------------------------------------------------------- scaling

struct ScaleRow {
    std::string name;
    int w = 0, h = 0;
    double libMs = 0, replayMs = 0, ratio = 0, nsPerPixel = 0;
};

// Receives the full filter list, so --filters does not narrow this table. Each filter is recorded
// afresh at each size, because a recording holds the calls of one size and of one selected effect.
std::vector<ScaleRow> MeasureScaling(const std::vector<FilterRow>& all, const char* resDir, const Options& o) {
    std::vector<ScaleRow> rows;
    const int sizes[][2] = {{640, 480}, {1280, 720}, {1920, 1080}, {1080, 1920}, {2560, 1440}, {4000, 3000}};
    // Identifier 0 is added by hand as the baseline. The others are looked up by name, and a name
    // absent from the list simply yields no row.
    std::vector<FilterRow> chosen = {{0, "pass-through"}};
    for (const char* n : {"GaussianBlur", "Miniature", "Gourmet"})
        for (const FilterRow& f : all)
            if (f.name == n) chosen.push_back(f);
    for (const auto& sz : sizes) {
        // The stand takes its size in Begin, so each size needs a new one. A size that cannot be
        // set up is skipped and the rest still run.
        vyrstand::Stand s;
        if (!s.Begin(sz[0], sz[1])) continue;
        s.Show(vyrstand::kExternalTexture);
        for (const FilterRow& f : chosen) {
            s.Create(f.id, resDir);
            glcalls::Recording rec;
            RecordFrame(s, &rec);
            const Interleaved m = Interleave({[&] { s.Frame(); }, [&] { glcalls::Replay(rec); }}, o.reps, o.batch);
            ScaleRow r{f.name, sz[0], sz[1], m.MedianMs(0), m.MedianMs(1), Median(m.Ratios(0, 1))};
            // A million nanoseconds per millisecond: 2 ms at 1920 x 1080, or 2073600 pixels, is
            // about 0.96 ns per pixel. A filter whose cost grows with the pixel count keeps this
            // figure steady over the sizes. The product is formed in double.
            r.nsPerPixel = r.libMs * 1e6 / ((double)sz[0] * sz[1]);
            rows.push_back(r);
            s.Destroy();
        }
        s.End();
    }
    return rows;
}

// ---------------------------------------------------------------- output

std::string Machine() {
    std::string model = "unknown CPU";
    // Takes the first processor's model name and stops there. Without the file, or without such a
    // line, the text stays \"unknown CPU\".
    if (FILE* f = fopen("/proc/cpuinfo", "r")) {
        char line[512];
        while (fgets(line, sizeof(line), f)) {
            if (!strncmp(line, "model name", 10)) {
                const char* c = strchr(line, ':');
                if (c) {
                    // Skips the colon and the blank behind it.
                    model = c + 2;
                    while (!model.empty() && (model.back() == '\n' || model.back() == ' ')) model.pop_back();
                }
                break;
            }
        }
        fclose(f);
    }
    return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " CPUs";
}

std::string Threads() {
    // Only reports the setting for the output; an empty variable is treated like an unset one.
    const char* t = getenv("LP_NUM_THREADS");
    if (t && *t) return std::string("LP_NUM_THREADS=") + t;
    return "Mesa's default (one rasteriser thread per CPU: " + std::to_string(std::thread::hardware_concurrency()) +
           ")";
}

std::string ExeDir() {
    char buf[4096];
    // readlink does not terminate the text, so one byte of the buffer is held back for the zero
    // written below. On failure the current directory is used.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    buf[n] = 0;
    std::string p(buf);
    const size_t s = p.rfind('/');
    return s == std::string::npos ? "." : p.substr(0, s);
}

// name -> (ratio to the pass-through, ratio to the replay) from an earlier CSV.
std::map<std::string, std::pair<double, double>> ReadPreviousCsv(const std::string& path) {
    // Stays empty when there is no earlier file, which main takes as nothing to compare with.
    std::map<std::string, std::pair<double, double>> m;
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return m;
    char line[1024];
    while (fgets(line, sizeof(line), f)) {
        // Selects the per-filter rows; comment lines, headers and the other sections begin
        // differently.
        if (strncmp(line, "filter,", 7)) continue;
        char name[128];
        // The scan counts columns, so it must follow the filter rows of WriteCsv. From
        // \"filter,Gourmet,0x1,8,4,7.9,2,1.9,1.013,\" it keeps Gourmet, 2 and 1.013 and skips the
        // rest. The width 127 leaves room for the terminator in name. A row that does not yield
        // three values is ignored.
        double pass = 0, replay = 0;
        // filter,<name>,<id>,<lib ms>,<pass ms>,<replay ms>,<ratio pass>,<min>,<ratio replay>,...
        if (sscanf(line, "filter,%127[^,],%*[^,],%*[^,],%*[^,],%*[^,],%lf,%*[^,],%lf", name, &pass, &replay) == 3)
            m[name] = {pass, replay};
    }
    fclose(f);
    return m;
}

void WriteCsv(const std::string& path, const std::string& machine, const std::string& threads,
              const std::vector<Result>& res, const std::vector<PathRow>& paths, const std::vector<MissingRow>& missing,
              const std::vector<ScaleRow>& scale) {
    // Opening for writing discards the previous results, so main reads them first. After a run on
    // a subset of filters, only that subset is there for the next comparison.
    FILE* f = fopen(path.c_str(), "w");
    if (!f) {
        fprintf(stderr, "filters bench: cannot write %s\n", path.c_str());
        return;
    }
    fprintf(f, "# machine,%s\n# threads,%s\n", machine.c_str(), threads.c_str());
    // The file holds four tables, each with its own header, told apart by the first column. A
    // column added here needs the same place in the row below, and one added before
    // ratio_replay_median also changes what ReadPreviousCsv must skip.
    fprintf(f,
            "kind,name,id,lib_ms,pass_ms,replay_ms,ratio_pass_median,ratio_pass_min,ratio_replay_median,"
            "ratio_replay_min,calls,draws,clears,uploads,readbacks,queries,replay_calls,replay_maxdiff,gl_mb,"
            "switch_cold_ms,switch_warm_ms,cpu_ms,replay_cpu_ms,ratio_cpu_replay_median\n");
    for (const Result& r : res)
        fprintf(f,
                "filter,%s,0x%08lx,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%d,%.2f,%.2f,%.2f,%."
                "4f,%.4f,%.4f\n",
                r.name.c_str(), r.id, r.libMs, r.passMs, r.replayMs, r.passRatio, r.passRatioMin, r.replayRatio,
                r.replayRatioMin, r.counts.calls, r.counts.draws, r.counts.clears, r.counts.uploads, r.counts.readbacks,
                r.counts.queries, r.replayCalls, r.replayDiff, r.memMB, r.coldMs, r.warmMs, r.cpuMs, r.replayCpuMs,
                r.cpuRatio);
    fprintf(f, "kind,what,library,limit,lib_ms,limit_ms,ratio_median,ratio_min\n");
    for (const PathRow& p : paths)
        fprintf(f, "path,%s,%s,%s,%.4f,%.4f,%.4f,%.4f\n", p.what.c_str(), p.lib.c_str(), p.limit.c_str(), p.libMs,
                p.limitMs, p.ratio, p.ratioMin);
    fprintf(f, "kind,filter,compiles,links,uploads,upload_bytes,draws,ratio_pass_median\n");
    for (const MissingRow& m : missing)
        fprintf(f, "missing,%s,%ld,%ld,%ld,%ld,%ld,%.4f\n", m.name.c_str(), m.counts.compiles, m.counts.links,
                m.counts.uploads, m.counts.uploadBytes, m.counts.draws, m.ratio);
    fprintf(f, "kind,name,width,height,lib_ms,replay_ms,ratio_replay_median,ns_per_pixel\n");
    for (const ScaleRow& s : scale)
        fprintf(f, "scaling,%s,%d,%d,%.4f,%.4f,%.4f,%.3f\n", s.name.c_str(), s.w, s.h, s.libMs, s.replayMs, s.ratio,
                s.nsPerPixel);
    fclose(f);
}

void WriteHtml(const std::string& path, const std::string& machine, const std::string& threads, std::vector<Result> res,
               const std::vector<PathRow>& paths) {
    FILE* f = fopen(path.c_str(), "w");
    if (!f) {
        fprintf(stderr, "filters bench: cannot write %s\n", path.c_str());
        return;
    }
    // The results arrive by value so that sorting by cost here leaves the caller's list, and with
    // it the later comparison, in filter order.
    std::sort(res.begin(), res.end(), [](const Result& a, const Result& b) { return a.passRatio > b.passRatio; });
    // Starting at 1 keeps the bar widths from dividing by zero and lets the chart reach at least
    // the height of parity.
    double maxRatio = 1;
    for (const Result& r : res) maxRatio = std::max(maxRatio, std::max(r.passRatio, r.replayRatio));
    fprintf(f,
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>libVyrFilter benchmark</title><style>"
            "body{font:13px sans-serif;margin:20px}table{border-collapse:collapse}td,th{padding:1px 6px;"
            "text-align:right}td.n{text-align:left}.bar{height:9px;display:block}.p{background:#3a7bd5}"
            ".r{background:#e07b39}.lim{color:#888}</style></head><body>\n");
    fprintf(f, "<h1>libVyrFilter: every filter against its limits</h1>\n");
    fprintf(f,
            "<p>%s; %s; 1080 x 1920 external texture frame, linear sampling; medians of interleaved "
            "repetitions.</p>\n",
            machine.c_str(), threads.c_str());
    fprintf(f,
            "<p><span class=\"bar p\" style=\"display:inline-block;width:30px\"></span> frame time / pass-through "
            "frame (what the filter costs) &nbsp; <span class=\"bar r\" style=\"display:inline-block;width:30px\">"
            "</span> frame time / bare-GL replay of the same passes (what the framework adds; aim 1.00 - 1.03)</p>\n");
    fprintf(f,
            "<table><tr><th class=\"n\">filter</th><th>ms</th><th>/ pass-through</th><th>/ replay</th>"
            "<th style=\"text-align:left\">chart (scale 0 - %.1f)</th></tr>\n",
            maxRatio);
    // The largest ratio gets 500 pixels, which fits the 520-pixel cell, and the rest are in
    // proportion: with a maximum of 4, a ratio of 2 is 250 pixels wide. Both bars of a row share
    // that scale.
    for (const Result& r : res) {
        fprintf(f,
                "<tr><td class=\"n\">%s</td><td>%.2f</td><td>%.2f</td><td>%.3f</td><td style=\"width:520px;"
                "text-align:left\"><span class=\"bar p\" style=\"width:%.0fpx\"></span><span class=\"bar r\" "
                "style=\"width:%.0fpx\"></span></td></tr>\n",
                r.name.c_str(), r.libMs, r.passRatio, r.replayRatio, 500 * r.passRatio / maxRatio,
                500 * r.replayRatio / maxRatio);
    }
    fprintf(f,
            "</table>\n<h2>Other paths</h2><table><tr><th class=\"n\">path</th><th class=\"n\">library</th>"
            "<th class=\"n\">limit</th><th>library ms</th><th>limit ms</th><th>ratio</th></tr>\n");
    for (const PathRow& p : paths)
        fprintf(f,
                "<tr><td class=\"n\">%s</td><td class=\"n\">%s</td><td class=\"n\">%s</td><td>%.3f</td><td>%.3f</td>"
                "<td>%.3f</td></tr>\n",
                p.what.c_str(), p.lib.c_str(), p.limit.c_str(), p.libMs, p.limitMs, p.ratio);
    fprintf(f, "</table></body></html>\n");
    fclose(f);
}

// Empty parts are dropped, so \"a,,b\" gives a and b. The loop also runs with start equal to the
// length, as after the comma of \"Gourmet,\"; substr is still valid there and gives an empty part,
// and the missing comma then ends the loop.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t comma = s.find(',', start);
        const std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

// Exit codes: 2 for a wrong option or no matching filter, 1 when the sample resources cannot be
// made, and 0 otherwise, including when there is no GL context, so a machine without GL does not
// count as a failure.
int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but stands last fails its test and ends at the usage text.
        const bool more = i + 1 < argc;
        if (a == "--quick") {
            // Options act from left to right, so --quick sets values that a later option can still
            // change: \"--quick --reps 9\" runs 9 repetitions, \"--reps 9 --quick\" runs 5.
            o.reps = 5;
            o.batch = 2;
            o.scaling = false;
        } else if (a == "--filters" && more) {
            o.filters = Split(argv[++i]);
        } else if (a == "--reps" && more) {
            // atoi gives 0 for text that is not a number, and the lower bound turns that into 1.
            o.reps = std::max(1, atoi(argv[++i]));
        } else if (a == "--batch" && more) {
            o.batch = std::max(1, atoi(argv[++i]));
        } else if (a == "--out" && more) {
            o.out = argv[++i];
        } else if (a == "--no-scaling") {
            o.scaling = false;
        } else if (a == "--no-paths") {
            o.paths = false;
        } else {
            fprintf(stderr,
                    "usage: %s [--quick] [--filters NAME,...] [--reps N] [--batch N] [--out DIR] [--no-scaling] "
                    "[--no-paths]\n",
                    argv[0]);
            return 2;
        }
    }
    if (o.out.empty()) o.out = ExeDir();
    // Switch latency "cold" is the first selection in this process with an empty shader cache.
    const std::string cacheDir = o.out + "/shader-cache";
    if (system(("rm -rf '" + cacheDir + "'").c_str()) != 0)
        fprintf(stderr, "filters bench: cannot empty %s\n", cacheDir.c_str());
    mkdir(cacheDir.c_str(), 0755);
    // Set before the stand opens GL, because Mesa takes the cache location from the environment
    // when the driver starts.
    setenv("MESA_SHADER_CACHE_DIR", cacheDir.c_str(), 1);
    XOS_SetDebugOutput(0);  // traces off, as in an app's release build

    // The chosen filters keep the order of the list, not that of the option. An unknown name is
    // passed over as long as another one matches.
    std::vector<FilterRow> all = AllFilters(), chosen;
    for (const FilterRow& f : all)
        if (o.filters.empty() || std::find(o.filters.begin(), o.filters.end(), f.name) != o.filters.end())
            chosen.push_back(f);
    if (chosen.empty()) {
        fprintf(stderr, "filters bench: no filter of that name\n");
        return 2;
    }

    // Lives until main returns, because its directory is handed to the filter measurements and
    // again to the scaling ones at the end.
    vyrchart::SampleDir samples;
    std::string why;
    if (!samples.Make("/tmp/vyr-bench-resources-XXXXXX", &why)) {
        fprintf(stderr, "filters bench: no sample resources: %s\n", why.c_str());
        return 1;
    }
    vyrstand::Stand stand;
    if (!stand.Begin(kW, kH) || stand.CreatePassThrough() != 0) {
        fprintf(stderr, "filters bench: no GL context, nothing measured\n");
        return 0;
    }
    if (!stand.HasExternal()) fprintf(stderr, "filters bench: no external textures here: 2-D texture frames instead\n");
    const std::string machine = Machine(), threads = Threads();
    printf("libVyrFilter side-by-side benchmark\n  machine: %s\n  GL: %s\n  threads: %s\n", machine.c_str(),
           (const char*)glGetString(GL_RENDERER), threads.c_str());
    printf("  frame: %d x %d %s texture, linear; %d repetitions x %d frames per contender, interleaved\n\n", kW, kH,
           stand.HasExternal() ? "external" : "2-D", o.reps, o.batch);

    const double t0 = NowMs();
    std::vector<Result> results;
    printf("%-22s %8s %8s %8s | %6s %6s | %6s %6s | %11s | %5s %4s %4s %4s %5s | %6s | %7s %7s | %s\n", "filter", "ms",
           "pass", "replay", "/pass", "min", "/repl", "min", "cpu ms/repl", "calls", "draw", "upl", "read", "query",
           "GL MB", "cold ms", "warm ms", "replay");
    for (const FilterRow& f : chosen) {
        Result r = MeasureFilter(stand, f, samples.dir.c_str(), o);
        // The draw count is tested first: a filter that issues no draws leaves nothing to compare,
        // and its difference of 0 would read as a matching picture.
        const std::string verdict = r.counts.draws == 0 ? "draws nothing"
                                    : r.replayDiff == 0 ? "same picture"
                                                        : "max diff " + std::to_string(r.replayDiff);
        printf(
            "%-22s %8.2f %8.2f %8.2f | %6.2f %6.2f | %6.3f %6.3f | %5.2f %5.2f | %5ld %4ld %4ld %4ld %5ld | %6.2f | "
            "%7.1f "
            "%7.1f | %s\n",
            r.name.c_str(), r.libMs, r.passMs, r.replayMs, r.passRatio, r.passRatioMin, r.replayRatio, r.replayRatioMin,
            r.cpuMs, r.cpuRatio, r.counts.calls, r.counts.draws, r.counts.uploads, r.counts.readbacks, r.counts.queries,
            r.memMB, r.coldMs, r.warmMs, verdict.c_str());
        // Shows each row as soon as it is measured, even when the output goes to a pipe or a file
        // and would be buffered.
        fflush(stdout);
        results.push_back(r);
    }
    {
        // Filters that draw nothing are left out, since their ratios would say nothing about
        // drawing.
        std::vector<Result> byReplay;
        for (const Result& r : results)
            if (r.counts.draws > 0) byReplay.push_back(r);
        std::sort(byReplay.begin(), byReplay.end(),
                  [](const Result& a, const Result& b) { return a.replayRatio > b.replayRatio; });
        printf("\nfurthest from their replay:");
        for (size_t i = 0; i < byReplay.size() && i < 5; ++i)
            printf(" %s %.3f%s", byReplay[i].name.c_str(), byReplay[i].replayRatio, i + 1 < 5 ? "," : "");
        // The same list is sorted again, now by the CPU milliseconds added over the replay. The
        // difference ranks by absolute cost, so a cheap filter with a large ratio does not lead.
        // The median below does not depend on the order.
        std::sort(byReplay.begin(), byReplay.end(),
                  [](const Result& a, const Result& b) { return a.cpuMs - a.replayCpuMs > b.cpuMs - b.replayCpuMs; });
        printf("\nmost GL-thread CPU time beyond their replay:");
        for (size_t i = 0; i < byReplay.size() && i < 5; ++i)
            printf(" %s +%.2f ms (x%.2f)%s", byReplay[i].name.c_str(), byReplay[i].cpuMs - byReplay[i].replayCpuMs,
                   byReplay[i].cpuRatio, i + 1 < 5 ? "," : "");
        std::vector<double> rr;
        for (const Result& r : byReplay) rr.push_back(r.replayRatio);
        printf("\nmedian ratio to the replay over the %zu filters that draw: %.3f\n", byReplay.size(), Median(rr));
    }
    // Read while the main stand is still open; it is ended before the scaling part. An identifier
    // of 0 is taken as no storage.
    printf("shared resources at %d x %d: TempFBO0 %s\n", kW, kH,
           stand.res.GetTempFBO0()->GetFboId() ? "has storage" : "holds no storage");

    std::vector<PathRow> paths;
    std::vector<MissingRow> missing;
    if (o.paths) {
        printf("\n%-38s %-28s %-38s %9s %9s %7s %7s\n", "path", "library", "limit", "lib ms", "limit ms", "ratio",
               "min");
        paths = MeasurePaths(o);
        for (const PathRow& p : paths)
            printf("%-38s %-28s %-38s %9.3f %9.3f %7.3f %7.3f\n", p.what.c_str(), p.lib.c_str(), p.limit.c_str(),
                   p.libMs, p.limitMs, p.ratio, p.ratioMin);
        // Uses the main stand, so it has to come before stand.End() below.
        missing = MeasureMissing(chosen, stand, o);
        if (!missing.empty()) {
            printf("\nresource filters without their files (no resource directory), per frame:\n");
            printf("%-22s %8s %6s %8s %12s %6s %8s\n", "filter", "compiles", "links", "uploads", "upload bytes",
                   "draws", "/pass");
            for (const MissingRow& m : missing)
                printf("%-22s %8ld %6ld %8ld %12ld %6ld %8.2f\n", m.name.c_str(), m.counts.compiles, m.counts.links,
                       m.counts.uploads, m.counts.uploadBytes, m.counts.draws, m.ratio);
        }
    }
    std::vector<ScaleRow> scale;
    if (o.scaling) {
        // The main stand is finished with, and MeasureScaling opens one of its own for each size,
        // so this one is ended first. Nothing after this point may use it.
        stand.End();
        scale = MeasureScaling(all, samples.dir.c_str(), o);
        printf("\nscaling (external texture frame = output size):\n%-14s %11s %10s %10s %8s %9s\n", "filter", "size",
               "lib ms", "replay ms", "/replay", "ns/pixel");
        for (const ScaleRow& s : scale)
            printf("%-14s %5dx%-5d %10.2f %10.2f %8.3f %9.3f\n", s.name.c_str(), s.w, s.h, s.libMs, s.replayMs, s.ratio,
                   s.nsPerPixel);
    }

    const std::string csv = o.out + "/vyr_bench.csv", html = o.out + "/vyr_bench.html";
    // Must stay ahead of WriteCsv, which overwrites the same path; afterwards the run would be
    // compared with itself.
    const auto previous = ReadPreviousCsv(csv);
    WriteCsv(csv, machine, threads, results, paths, missing, scale);
    WriteHtml(html, machine, threads, results, paths);
    if (!previous.empty()) {
        std::vector<double> dp, dr;
        std::string worst;
        double worstD = 0;
        for (const Result& r : results) {
            auto it = previous.find(r.name);
            if (r.counts.draws == 0) continue;  // a filter that draws nothing has no ratio to compare
            // New filters have no earlier figures, and an earlier ratio of 0 or less cannot serve
            // as a divisor.
            if (it == previous.end() || it->second.first <= 0 || it->second.second <= 0) continue;
            // Relative change regardless of direction: a ratio of 2.1 against an earlier 2.0 is
            // 0.05, printed as 5 %. The two lists gain one value each per filter and so stay
            // equally long.
            const double a = std::abs(r.passRatio / it->second.first - 1),
                         b = std::abs(r.replayRatio / it->second.second - 1);
            dp.push_back(a);
            dr.push_back(b);
            // Holds the larger of the two changes over the filters seen so far, with its filter.
            // If no ratio changed, the name stays empty and the change 0.
            if (std::max(a, b) > worstD) {
                worstD = std::max(a, b);
                worst = r.name;
            }
        }
        // Counts the changes of at most 3 %, bound included.
        auto within = [](const std::vector<double>& d) {
            return (long)std::count_if(d.begin(), d.end(), [](double x) { return x <= 0.03; });
        };
        if (!dp.empty())
            printf(
                "\nagainst the previous run (%zu filters that draw): ratio to pass-through differs by median %.1f %% "
                "(%ld within 3 %%), ratio to replay by median %.1f %% (%ld within 3 %%); largest %.1f %% (%s)\n",
                dp.size(), 100 * Median(dp), within(dp), 100 * Median(dr), within(dr), 100 * worstD, worst.c_str());
    }
    printf("\nwritten: %s\n         %s\n(%.0f s)\n", csv.c_str(), html.c_str(), (NowMs() - t0) / 1000);
    return 0;
}
