// Renderer base benchmarks on the headless GL context: each library path against the least GL
// that does the same work, measured in one process, printed as ratios with absolute medians.
//   pass-through of a 1080x1920 texture frame  vs  a hand-written textured quad draw
//   NV21 memory frame end to end               vs  upload + one conversion + one output pass
//   RenderToOutput read-back                   vs  a bare glReadPixels
// The texture frame is an external texture where the GL has them (as a camera's), else 2-D.
// Every iteration ends with glFinish. Run through ./vyr bench (which pins LP_NUM_THREADS=8).
#include <stdio.h>
#include <stdlib.h>

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/xbenchsupport.h"
#include "engine/xrecords.h"
#include "engine/xrender.h"
#include "engine/xrenderresource.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"
#include "support/glrig.h"

namespace {

using vyrbench::kH;
using vyrbench::kW;

// A camera record together with the bytes it may point to. The benchmarks select a texture or NV21
// record here, and the library path fetches it through the lock callback while the hand-written
// path uses the same texture or bytes directly. Both draw into the same output framebuffer at the
// same size, which is what makes their medians comparable. The shared Rig is built once by main,
// and each benchmark that renders through the library chooses its frame first.
struct Frame {
    _tag_Ombrix_ImgData img{};
    std::vector<uint8_t> nv21;
};

// Everything the benchmarks share, made once.
struct Rig {
    bool ok = false;
    glrig::Fbo out;
    GLuint tex = 0;
    bool oes = false;
    glrig::ExternalTexture ext;
    Frame frame;
    CXRenderResource res;
    CXRender render;
    _tag_Ombrix_OutputFbo desc{};
    _tag_XIRender_Param param{};
    // Hand-written GL for the limits.
    GLuint quadProgram = 0, oesProgram = 0, nv21Program = 0, yTex = 0, uvTex = 0;
    glrig::Fbo bg;
    std::vector<uint8_t> readBuf;

    bool Init() {
        if (!glrig::Init()) return false;
        std::vector<uint8_t> rgba((size_t)kW * kH * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (uint8_t)(i * 7);
        // Camera frames are external textures: use one where the GL has them.
        ext = glrig::MakeExternalTexture(kW, kH, rgba.data(), GL_LINEAR);
        // A zero texture name means no external texture could be made, and the 2-D texture then
        // takes its place.
        oes = ext.tex != 0;
        tex = oes ? ext.tex : glrig::MakeTexture2D(kW, kH, rgba.data(), GL_LINEAR);
        out = glrig::MakeFbo(kW, kH);
        bg = glrig::MakeFbo(kW, kH);
        // Luma fills the first 1080 x 1920 = 2073600 bytes and interleaved chroma the remaining
        // 1036800.
        frame.nv21.resize((size_t)kW * kH * 3 / 2);
        for (size_t i = 0; i < frame.nv21.size(); ++i) frame.nv21[i] = (uint8_t)(i * 13);
        if (res.CreateGlResource(__tag_XSize{0, 0}) != 0) return false;
        desc = vyrbench::WholeOutput(out.fbo, kW, kH);
        param.lShortSide = kW;
        param.lLongSide = kH;
        // From here param points at members of this same object, so the Rig must not be copied or
        // moved after Init.
        param.pRenderResource = &res;
        param.pOutputFbo = &desc;
        param.fnLockCameraImgData = vyrbench::LockRecord;
        param.fnUnlockCameraImgData = vyrbench::UnlockRecord;
        // The lock callback copies this record on each call, so overwriting frame.img switches the
        // input without touching param.
        param.pUserData = &frame.img;

        // vTexcoord0 is a vec4 fed with two floats. GL fills in z = 0 and w = 1, and that w is
        // what lets a translation in uTexMatrix take effect.
        static const char* kQuadVS =
            "attribute vec4 vPosition; attribute vec4 vTexcoord0; uniform mat4 uTexMatrix; varying vec2 t;\n"
            "void main() { gl_Position = vPosition; t = (uTexMatrix * vTexcoord0).xy; }\n";
        quadProgram = glrig::BuildProgram(kQuadVS,
            "precision mediump float; uniform sampler2D s; varying vec2 t;\n"
            "void main() { gl_FragColor = texture2D(s, t); }\n");
        // An external texture needs samplerExternalOES and its extension directive. Without
        // external textures this is the plain 2-D program, so callers can use oesProgram in both
        // cases.
        oesProgram = oes ? glrig::BuildProgram(kQuadVS,
            "#extension GL_OES_EGL_image_external : require\n"
            "precision mediump float; uniform samplerExternalOES s; varying vec2 t;\n"
            "void main() { gl_FragColor = texture2D(s, t); }\n") : quadProgram;
        // The chroma plane is uploaded as luminance-alpha, so the first byte of each pair, V,
        // arrives in r and the second, U, in a. Subtracting 0.5 centres them: a V byte of 255
        // gives v = 0.5 and adds about 0.685 to red before the clamp.
        nv21Program = glrig::BuildProgram(
            "attribute vec4 vPosition; attribute vec2 vTexcoord0; varying vec2 t;\n"
            "void main() { gl_Position = vPosition; t = vTexcoord0; }\n",
            "precision mediump float; uniform sampler2D ty; uniform sampler2D tuv; varying vec2 t;\n"
            "void main() { float y = texture2D(ty, t).r; vec4 c = texture2D(tuv, t);\n"
            "  float u = c.a - 0.5, v = c.r - 0.5;\n"
            "  gl_FragColor = vec4(clamp(vec3(y + 1.370705 * v, y - 0.337633 * u - 0.698001 * v, y + 1.732446 * u), 0.0, 1.0), 1.0); }\n");
        glGenTextures(1, &yTex);
        glGenTextures(1, &uvTex);
        // Four bytes per RGBA pixel, 8294400 in all, allocated once so that the bare read-back
        // times no allocation.
        readBuf.resize((size_t)kW * kH * 4);
        ok = quadProgram && nv21Program;
        return ok;
    }

    void UseTextureFrame() { frame.img = vyrbench::TextureFrame(tex, oes, kW, kH); }
    void UseNV21Frame() { frame.img = vyrbench::NV21Frame(frame.nv21.data(), frame.nv21.size(), kW, kH); }
    // Draws one frame of the current record as a single full-opacity layer. The three calls must
    // run in this order, and glFinish is left to the caller so that warm-up and timed frames are
    // closed alike.
    void LibraryFrame() {
        _tag_XIRender_LayerInfo layer{};
        layer.lOpacity = 100;
        render.BeginRender(&param);
        render.RenderLayer(&layer);
        render.EndRender();
    }

    // One full-screen quad of a 2-D texture with a program of the bench's own.
    void HandQuad(GLuint program, GLuint fbo, GLuint src, bool texMatrix, GLenum target = GL_TEXTURE_2D) {
        // Two triangles of five floats per vertex, x y z then u v, which gives the stride of 20
        // bytes and the offset of three floats below. v is 1 at the top edge, so the source keeps
        // its GL orientation.
        static const float quad[] = {-1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, -1, 0, 1, 0,
                                     -1, -1, 0, 0, 0, -1, 1, 0, 0, 1, 1, -1, 0, 1, 0};
        static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUseProgram(program);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kW, kH);
        // Locations are looked up on every draw, so their cost is part of the hand-written path's
        // time.
        const GLint pos = glGetAttribLocation(program, "vPosition");
        const GLint tc = glGetAttribLocation(program, "vTexcoord0");
        // The pointers are client memory, which GL accepts only while no buffer is bound to
        // GL_ARRAY_BUFFER. With one bound they would be read as offsets into it.
        glVertexAttribPointer(pos, 3, GL_FLOAT, GL_FALSE, 20, quad);
        glVertexAttribPointer(tc, 2, GL_FLOAT, GL_FALSE, 20, quad + 3);
        glEnableVertexAttribArray(pos);
        glEnableVertexAttribArray(tc);
        // An unset matrix uniform is all zeros and would collapse every coordinate to one texel.
        // Pass false for nv21Program, which has no such uniform.
        if (texMatrix) glUniformMatrix4fv(glGetUniformLocation(program, "uTexMatrix"), 1, GL_FALSE, identity);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(target, src);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        // Clears texture unit 0 only. A caller that used other units must unbind them itself.
        glBindTexture(target, 0);
        glDisableVertexAttribArray(pos);
        glDisableVertexAttribArray(tc);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

Rig* g_rig = nullptr;

bool Ready(benchmark::State& state) {
    if (g_rig && g_rig->ok) return true;
    state.SkipWithError("no GL context");
    return false;
}

void BM_PassThroughTexture(benchmark::State& state) {
    if (!Ready(state)) return;
    g_rig->UseTextureFrame();
    // An untimed frame takes the first-use costs, and the glFinish after it keeps that work from
    // running into the first timed iteration.
    g_rig->LibraryFrame();
    glFinish();
    for (auto _ : state) {
        g_rig->LibraryFrame();
        glFinish();
    }
}

void BM_HandTexturedQuad(benchmark::State& state) {
    if (!Ready(state)) return;
    Rig& r = *g_rig;
    // The bind target has to match the sampler type of oesProgram, so both follow the same oes
    // flag.
    const GLenum target = r.oes ? GL_TEXTURE_EXTERNAL_OES : GL_TEXTURE_2D;
    r.HandQuad(r.oesProgram, r.out.fbo, r.tex, true, target);
    glFinish();
    for (auto _ : state) {
        r.HandQuad(r.oesProgram, r.out.fbo, r.tex, true, target);
        glFinish();
    }
}

void BM_NV21FrameEndToEnd(benchmark::State& state) {
    if (!Ready(state)) return;
    // Points the record at the memory bytes, so each LibraryFrame has to upload and convert before
    // it can draw the output.
    g_rig->UseNV21Frame();
    g_rig->LibraryFrame();
    glFinish();
    for (auto _ : state) {
        g_rig->LibraryFrame();
        glFinish();
    }
}

void BM_HandNV21UploadConvertOutput(benchmark::State& state) {
    if (!Ready(state)) return;
    Rig& r = *g_rig;
    // One complete frame by hand: upload both planes, convert into bg, then draw bg into the
    // output. The lambda is shared by the warm-up and the timed loop so that both do identical
    // work.
    auto once = [&r] {
        // Rows are tightly packed. At a width of 1080 the default alignment of 4 would also fit,
        // but 1 keeps the upload right for widths that are not multiples of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, r.yTex);
        // The default minification filter expects mipmaps. With only level 0 uploaded, the texture
        // would be incomplete and would not sample the picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // OpenGL ES 2.0 requires clamping for sizes that are not powers of two, such as 1080 x
        // 1920, unless an extension lifts that limit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, kW, kH, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, r.frame.nv21.data());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, r.uvTex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Chroma has half the resolution in both directions, 540 x 960 pairs of two bytes, and
        // starts right after the luma plane at byte 2073600.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, kW / 2, kH / 2, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                     r.frame.nv21.data() + (size_t)kW * kH);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glUseProgram(r.nv21Program);
        // glUniform1i acts on the program in use, so these must follow glUseProgram. The numbers
        // are texture units, not texture names.
        glUniform1i(glGetUniformLocation(r.nv21Program, "ty"), 0);
        glUniform1i(glGetUniformLocation(r.nv21Program, "tuv"), 1);
        r.HandQuad(r.nv21Program, r.bg.fbo, r.yTex, false);  // Y on unit 0 again, UV stays on 1
        // HandQuad leaves unit 0 active and unbinds only that one, so the chroma texture is
        // released here.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Samples the picture the previous draw left in bg, so the two draws cannot be swapped.
        r.HandQuad(r.quadProgram, r.out.fbo, r.bg.tex, true);
    };
    once();
    glFinish();
    for (auto _ : state) {
        once();
        glFinish();
    }
}

void BM_RenderToOutput(benchmark::State& state) {
    if (!Ready(state)) return;
    g_rig->UseTextureFrame();
    // Renders one frame before timing so that the read-back has a finished picture to work on.
    g_rig->LibraryFrame();
    glFinish();
    for (auto _ : state) {
        __tag_XBITMAP* bmp = nullptr;
        g_rig->render.RenderToOutput(&bmp);
        glFinish();
        // RenderToOutput hands back a new bitmap each time, so it is freed within the iteration.
        // That free is part of the measured time.
        XBmpFree(bmp);
    }
}

void BM_BareReadPixels(benchmark::State& state) {
    if (!Ready(state)) return;
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, g_rig->out.fbo);
        // Reads into a buffer that already exists, so this limit holds the transfer without the
        // allocation and free of the library path.
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, g_rig->readBuf.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    }
}

VYR_BENCH_MS(BM_PassThroughTexture);
VYR_BENCH_MS(BM_HandTexturedQuad);
VYR_BENCH_MS(BM_NV21FrameEndToEnd);
VYR_BENCH_MS(BM_HandNV21UploadConvertOutput);
VYR_BENCH_MS(BM_RenderToOutput);
VYR_BENCH_MS(BM_BareReadPixels);

}  // namespace

int main(int argc, char** argv) {
    vyrbench::PinRasteriserThreads();
    XOS_SetDebugOutput(0);  // traces would dominate the timings
    benchmark::Initialize(&argc, argv);
    Rig rig;
    // g_rig is set only after a complete Init. The object lives in main and therefore outlasts
    // every benchmark run.
    if (rig.Init()) g_rig = &rig;
    else fprintf(stderr, "render bench: no GL context, nothing measured\n");
    vyrbench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Each row pairs a library benchmark with its hand-written limit by function name. Renaming a
    // function without changing its string here silently drops the row from the table.
    const vyrbench::RatioRow pairs[] = {
        {"pass-through 1080x1920 texture frame", "BM_PassThroughTexture", "BM_HandTexturedQuad", "<= 1.10"},
        {"NV21 1080x1920 memory frame", "BM_NV21FrameEndToEnd", "BM_HandNV21UploadConvertOutput", ""},
        {"read-back 1080x1920", "BM_RenderToOutput", "BM_BareReadPixels", ""},
    };
    vyrbench::PrintRatios(reporter, pairs);
    benchmark::Shutdown();
    return 0;
}
