// The flat C interface as a script of calls on a fresh headless GL context per input: surface
// calls, output descriptions, memory and texture frames of any declared size, effect selection
// (every listed filter, with the sample resource folder or a bad one), draws, captures, video
// records and lost contexts, in whatever order the input says. Checked: nothing crashes, leaks or
// stalls (libFuzzer's time and memory limits), every capture picture handed back is readable in
// full, and at most one capture completes per accepted request.
#include <string.h>

#include <string>
#include <vector>

#include "engine/ombrixeng_api.h"
#include "filters/filter_list.h"
#include "fuzz_support.h"
#include "platform/xbitmap.h"
#include "tools/chart/xsampleresources.h"
#include "tools/common/xheadlessegl.h"

namespace {

// The macro keeps the first field of each VYR_FILTER_LIST entry, so a filter added there is tried
// here without an edit. Pick takes one byte modulo the entry count, so a longer list can also
// change which effect a saved input selects.
const long kEffects[] = {
#define VYR_FUZZ_EFFECT(id, ...) (long)(id),
    VYR_FILTER_LIST(VYR_FUZZ_EFFECT)
#undef VYR_FUZZ_EFFECT
    0L, 0x1001L, 0x7FFFFFFFL, -1L, 0x10000FF1L,
};

// Sides the script may name: small ones, odd ones, none, negative, and far above any GPU.
const long kSides[] = {0, 1, 2, 3, 4, 7, 16, 33, 64, 100, 257, -1, 20000, 0x40000000L, 0x7FFFFFFFL + 1};

struct Gl {
    vyrgl::HeadlessContext base;  // the display and config, opened once
    bool ok = false;
    std::string sampleDir;
    vyrchart::SampleDir samples;
};

Gl& World() {
    // Held through a static pointer and not deleted: it stays reachable, so a leak checker does
    // not report it, and the sample folder lies under ScratchDir(), which is removed with its
    // contents at exit.
    static Gl* g = [] {
        Gl* w = new Gl;
        std::string why;
        w->ok = vyrgl::OpenHeadlessContext(16, &w->base, &why);
        if (!w->ok) fprintf(stderr, "flatapi fuzzing: no GL context: %s\n", why.c_str());
        // A failure here leaves sampleDir empty and the run goes on without sample resources.
        if (w->samples.Make((vyrfuzz::ScratchDir() + "/res_XXXXXX").c_str(), &why)) w->sampleDir = w->samples.dir;
        return w;
    }();
    return *g;
}

// The engine gets a pointer to this through pUserData, so it has to outlive the engine.
struct Notified {
    long captures = 0;
};

long OnNotify(void* user, unsigned long code, unsigned long, long p2, long) {
    Notified* n = (Notified*)user;
    if (code == OMBRENG_NOTIFY_CAPTURE_DONE) {
        // Counted before p2 is looked at, so a completion that brings no picture counts too.
        ++n->captures;
        const __tag_XBITMAP* b = (const __tag_XBITMAP*)p2;
        if (b) {
            FUZZ_CHECK(b->width >= 1 && b->height >= 1 && b->plane[0] && b->pitch[0] >= b->width * 4,
                       "capture %dx%d pitch %d", b->width, b->height, b->pitch[0]);
            // Reads the width * 4 bytes of each row from y * pitch on and leaves the padding
            // alone, so a buffer smaller than its description claims shows up under a memory
            // checker.
            unsigned sum = 0;
            for (long y = 0; y < b->height; ++y)
                for (long x = 0; x < (long)b->width * 4; ++x) sum += b->plane[0][y * (long)b->pitch[0] + x];
            // The volatile store makes the sum observable; without it the compiler could drop the
            // loop and its reads.
            volatile unsigned sink = sum;
            (void)sink;
        }
    }
    return 0;
}

// The GL objects of one context that the script hands to the engine.
struct Objects {
    // The names belong to the context that is current when Make() runs. Nothing deletes them one
    // by one; they go when that context is destroyed.
    GLuint tex = 0, fbo = 0, fboTex = 0;
    void Make() {
        uint8_t rgba[16 * 16 * 4];
        for (int i = 0; i < (int)sizeof(rgba); ++i) rgba[i] = (uint8_t)(i * 37);
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        vyrgl::SetTextureSampling(GL_TEXTURE_2D, GL_LINEAR);
        vyrgl::UploadRGBA(GL_TEXTURE_2D, 16, 16, rgba);
        glGenTextures(1, &fboTex);
        glBindTexture(GL_TEXTURE_2D, fboTex);
        vyrgl::SetTextureSampling(GL_TEXTURE_2D, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboTex, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// A memory frame of the script's choosing; the bytes live in `store` (never more than it holds
// is declared as the data size).
_tag_Ombrix_ImgData MemoryFrame(vyrfuzz::Reader& in, std::vector<uint8_t>& store) {
    static const unsigned long kFormats[] = {XBMP_FMT_BGRA32, XBMP_FMT_NV21, XBMP_FMT_NV12, XBMP_FMT_RGBA32, 0};
    _tag_Ombrix_ImgData f{};
    f.lDataType = OMBRIX_DATATYPE_MEMORY;
    f.sBitmap.format = in.Pick(kFormats);
    const long w = in.Pick(kSides), h = in.Pick(kSides);
    // The bitmap's fields are 32 bits wide while w and h stay long: the last entry of kSides,
    // 2147483648, arrives here as -2147483648 but keeps its value in rcValid and in the size sums
    // below.
    f.sBitmap.width = (int32_t)w;
    f.sBitmap.height = (int32_t)h;
    const long bpp = f.sBitmap.format == XBMP_FMT_BGRA32 || f.sBitmap.format == XBMP_FMT_RGBA32 ? 4 : 1;
    // Tight rows, 4 bytes of padding, no pitch, one byte short, and 1. A 4-byte format 33 wide
    // gives 132, 136, 0, 131 and 1.
    const long pitches[] = {w * bpp, w * bpp + 4, 0, w * bpp - 1, 1};
    const long pitch = in.Pick(pitches);
    f.sBitmap.pitch[0] = (int32_t)pitch;
    // What the frame would take (luma and chroma for the 1-byte formats); never more than a few
    // MiB are at hand.
    const long lMaxBytes = 4L << 20;
    // Without a positive pitch the rows are taken as tight.
    const long rowPitch = pitch > 0 ? pitch : w * bpp;
    long need = 1024;
    // Bounding both factors before multiplying keeps the product far inside a 64-bit long. A 64 x
    // 64 frame with tight rows needs 256 * 64 * 2 / 2 = 16384 bytes at 4 bytes a pixel and 64 * 64
    // * 3 / 2 = 6144 in the 1-byte case; empty, negative or huge frames fall back to 1024.
    if (rowPitch > 0 && rowPitch <= lMaxBytes && h > 0 && h <= lMaxBytes) {
        need = rowPitch * h * (bpp == 1 ? 3 : 2) / 2;
        if (need > lMaxBytes) need = 1024;
    }
    const long sizes[] = {need, need - 1, 0, need + 16, 1};
    long size = in.Pick(sizes);
    if (size < 0) size = 0;
    // The extra byte keeps the vector non-empty, so plane[0] is a real pointer even when the
    // declared size is 0.
    store.assign((size_t)size + 1, (uint8_t)in.Byte());
    f.sBitmap.plane[0] = store.data();
    f.lDataSize = size;
    f.rcValid = __tag_XRect{0, 0, w, h};
    f.lSensorInstallRotAngle = in.Byte() % 6;
    f.lDeviceRotAngle = 90 * (in.Byte() % 5);
    return f;
}

// The real texture is 16 x 16 whatever size is declared here, so the declared size and the texture
// often disagree.
_tag_Ombrix_ImgData TextureFrame(vyrfuzz::Reader& in, const Objects& o) {
    _tag_Ombrix_ImgData f{};
    f.lDataType = OMBRIX_DATATYPE_TEXTURE;
    f.sBitmap.width = (int32_t)in.Pick(kSides);
    f.sBitmap.height = (int32_t)in.Pick(kSides);
    const long names[] = {(long)o.tex, 0, -1, 99999};
    f.lTextureId = in.Pick(names);
    f.bOESTexture = 0;
    // Indices 0, 5, 10 and 15 are the diagonal: the identity matrix.
    for (int i = 0; i < 16; ++i) f.fTexMatrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // The remainder keeps the sign of the side, so left and top lie between -1 and 7.
    const long l = in.Pick(kSides), t = in.Pick(kSides);
    // The braces matter: an initializer list is evaluated left to right, whereas function
    // arguments could take their input bytes in any order.
    f.rcValid = __tag_XRect{l % 8, t % 8, in.Pick(kSides), in.Pick(kSides)};
    f.lSensorInstallRotAngle = in.Byte() % 6;
    f.lDeviceRotAngle = 90 * (in.Byte() % 5);
    return f;
}

_tag_Ombrix_OutputFbo OutputFbo(vyrfuzz::Reader& in, const Objects& o) {
    _tag_Ombrix_OutputFbo out{};
    const long fbos[] = {0, (long)o.fbo, 12345};
    out.lFboId = in.Pick(fbos);
    out.lWidth = in.Pick(kSides);
    out.lHeight = in.Pick(kSides);
    const long l = in.Byte() % 4, t = in.Byte() % 4;
    // A side of 0 or -1 gives an empty or reversed rectangle: l = 2 with -1 puts the right edge at
    // 1.
    out.rcOutput = __tag_XRect{l, t, l + in.Pick(kSides), t + in.Pick(kSides)};
    out.dwFilterID = (long)in.U32() % 20;
    // A statement of its own, so that the four bytes of the U32 above are taken before this one.
    out.dwFilterID += 0x10000000L * (in.Byte() & 1);
    const long levels[] = {100, 0, 50, -5, 101, 255};
    out.lOpacity = in.Pick(levels);
    out.lAuxParam0 = (long)(int32_t)in.U32();
    out.lAuxParam1 = (long)(int32_t)in.U32();
    for (int i = 0; i < 10; ++i) out.nEffectParam[i] = (int32_t)in.U16() - 32768;
    // Bytes 0 to 255 become -8.0 to 7.9375 in steps of 1/16.
    for (int i = 0; i < 6; ++i) out.fAuxParam[i] = (float)((int)in.Byte() - 128) / 16.0f;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Gl& gl = World();
    if (!gl.ok) return 0;
    // A context for this input alone keeps GL state from leaking between inputs, so a failing
    // input fails the same way when it is run by itself.
    EGLContext ctx = vyrgl::NewHeadlessContext(gl.base);
    FUZZ_CHECK(ctx != EGL_NO_CONTEXT, "no fresh context");
    FUZZ_CHECK(eglMakeCurrent(gl.base.dpy, gl.base.surf, gl.base.surf, ctx), "context not current");
    Objects objects;
    objects.Make();

    Notified notified;
    _tag_OmbrixEng_InitParam init{};
    init.fnNotifyCallbk = OnNotify;
    init.pUserData = &notified;
    void* h = nullptr;
    FUZZ_CHECK(OmbrixEng_Create(&init, &h) == 0 && h, "no engine");

    vyrfuzz::Reader in(data, size);
    // The planes of memory frames point into these, so they live until the engine is destroyed.
    // The big capture picture has its own store because MemoryFrame reassigns the one it is given,
    // and a later camera frame would replace the picture's bytes.
    std::vector<uint8_t> frameStore, bigStore;
    long accepted = 0, draws = 0;
    // The caps of 48 steps and 12 draws bound the time one input can take. Input that ends in the
    // middle of a step reads as zeros, so the step still completes with first entries.
    for (int step = 0; step < 48 && !in.Done(); ++step) {
        switch (in.Byte() % 14) {
        case 0: OmbrixEng_OnSurfaceCreated(h); break;
        case 1: {
            const long w = in.Pick(kSides), ht = in.Pick(kSides);
            OmbrixEng_OnSurfaceChanged(h, w, ht);
            break;
        }
        case 2: {
            _tag_Ombrix_OutputFbo out = OutputFbo(in, objects);
            OmbrixEng_PushOutputFbo(h, &out);
            break;
        }
        case 3: {
            _tag_Ombrix_ImgData f = MemoryFrame(in, frameStore);
            OmbrixEng_PushCameraImgData(h, &f);
            break;
        }
        case 4: {
            _tag_Ombrix_ImgData f = TextureFrame(in, objects);
            OmbrixEng_PushCameraImgData(h, &f);
            break;
        }
        case 5: {
            _tag_Ombrix_EffectParam e{};
            e.lEffectID = in.Pick(kEffects);
            const std::string paths[] = {gl.sampleDir, "", ".", "/nonexistent/res", gl.sampleDir + "/",
                                         gl.sampleDir + "/blackboard1024.png"};
            const std::string p = in.Pick(paths);
            snprintf(e.szResPath, sizeof(e.szResPath), "%s", p.c_str());
            OmbrixEng_SelectEffect(h, &e);
            break;
        }
        case 6:
        case 7:
            if (draws < 12) {
                ++draws;
                OmbrixEng_OnSurfaceDrawFrame(h);
            }
            break;
        case 8: {
            const long sizes[] = {0, 4, 64 * 64 * 4, 1 << 20, -1};
            const long n = in.Pick(sizes);
            // The buffer is exactly as long as the n declared, so a write past n leaves the
            // allocation; 0 and -1 are passed on unchanged with a null pointer.
            std::vector<uint8_t> buf((size_t)(n > 0 ? n : 1));
            if (OmbrixEng_CaptureToBuffer(h, n > 0 ? buf.data() : nullptr, n) == 0) ++accepted;
            break;
        }
        case 9: {
            _tag_Ombrix_ImgData pic = MemoryFrame(in, bigStore);
            const __tag_XSize sz = {in.Pick(kSides), in.Pick(kSides)};
            if (OmbrixEng_CaptureToBigBmp(h, &pic, sz) == 0) ++accepted;
            break;
        }
        case 10: OmbrixEng_OnVideoRecord(h); break;
        case 11: {
            unsigned long st = 0;
            OmbrixEng_GetStatus(h, &st);
            __tag_XRect face = {in.Pick(kSides), 0, in.Pick(kSides), 5};
            const __tag_XSize frame = {in.Pick(kSides), in.Pick(kSides)};
            const long angle = in.Byte();
            OmbrixEng_PushFaceRect(h, &face, frame, angle);
            OmbrixEng_EnableFaceBeauty(h, in.Byte() & 1);
            (void)OmbrixEng_GetMaxSupportedGpuSize(h);
            break;
        }
        case 12: {
            // A lost context: a new one current, the old one and all its names gone.
            EGLContext fresh = vyrgl::NewHeadlessContext(gl.base);
            FUZZ_CHECK(fresh != EGL_NO_CONTEXT, "no fresh context");
            // The new context has to be current before the old one is destroyed, because EGL puts
            // off destroying a context that is still current. The engine is not told here; whether
            // OnSurfaceCreated follows is up to the script.
            FUZZ_CHECK(eglMakeCurrent(gl.base.dpy, gl.base.surf, gl.base.surf, fresh), "context not current");
            eglDestroyContext(gl.base.dpy, ctx);
            ctx = fresh;
            objects = Objects();
            objects.Make();
            break;
        }
        // Only remainder 13 lands here, which gives memory frames two of the 14 choices, as draws
        // have.
        default: {
            _tag_Ombrix_ImgData f = MemoryFrame(in, frameStore);
            OmbrixEng_PushCameraImgData(h, &f);
            break;
        }
        }
        // Compared after the step, not in the callback: a completion reported from inside the
        // capture call arrives before accepted is raised.
        FUZZ_CHECK(notified.captures <= accepted, "%ld captures completed, %ld asked for", notified.captures,
                   accepted);
    }
    // The engine goes while its context is still current, so that its GL calls reach the right
    // objects; only then is the base context made current and this one destroyed.
    FUZZ_CHECK(OmbrixEng_Destroy(h) == 0, "engine not destroyed");
    eglMakeCurrent(gl.base.dpy, gl.base.surf, gl.base.surf, gl.base.ctx);
    eglDestroyContext(gl.base.dpy, ctx);
    return 0;
}
