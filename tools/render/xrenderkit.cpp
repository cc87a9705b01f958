/*
 * Runs one RGBA picture through the engine and hands back what the engine captured, with helpers
 * to decode a PNG and to translate frame-kind names. RenderPicture wraps the pixels as either a GL
 * texture or a packed memory frame, then creates an engine and leads it through surface setup,
 * output, effect, frame, draw and capture, in that order. The captured pixels don't come back as a
 * return value: the engine calls OnNotify, which fills a local Capture that RenderPicture inspects
 * after the last draw. Failures travel as a non-zero code plus a line of text.
 */
#include "tools/render/xrenderkit.h"

#include <stdio.h>
#include <string.h>

#include "engine/ombrixeng_api.h"
#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "tools/chart/xframepack.h"
#include "tools/render/xheadlessgl.h"

namespace vyrrender {

namespace {

// One table serves both directions of lookup, so a new frame kind needs a row here to be parsed
// and printed.
struct FrameKindName_ {
    FrameKind kind;
    const char* name;
};
const FrameKindName_ kFrameKinds[] = {
    {FrameKind::Texture, "texture"}, {FrameKind::OES, "oes"}, {FrameKind::NV21, "nv21"},
    {FrameKind::NV12, "nv12"},       {FrameKind::BGRA, "bgra"},
};

// What the notify callback gathers.
struct Capture {
    // Set as soon as the notification arrives, even if its bitmap is unusable, so that "no
    // callback" and "callback without pixels" can be told apart.
    bool done = false;
    long result = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // bottom row first, as the engine hands it
};

// The second parameter carries the result code and the third a pointer to the bitmap. The pixels
// are copied out here, so nothing keeps pointing into the engine's bitmap afterwards.
long OnNotify(void* user, unsigned long code, unsigned long p1, long p2, long) {
    Capture* c = static_cast<Capture*>(user);
    if (code != OMBRENG_NOTIFY_CAPTURE_DONE || !c) return 0;
    const __tag_XBITMAP* bmp = reinterpret_cast<const __tag_XBITMAP*>(p2);
    c->done = true;
    c->result = (long)p1;
    // A pitch below width * 4 would make the row copy read past the row. On any of these failures
    // rgba stays empty, which RenderPicture treats as an error.
    if (!bmp || !bmp->plane[0] || bmp->width < 1 || bmp->height < 1 || bmp->pitch[0] < bmp->width * 4) return 0;
    c->width = bmp->width;
    c->height = bmp->height;
    c->rgba.resize((size_t)bmp->width * bmp->height * 4);
    // Copying row by row drops padding: with width 3 and pitch 16, 12 bytes of each row are kept
    // and rows end up packed.
    for (int y = 0; y < bmp->height; ++y)
        memcpy(&c->rgba[(size_t)y * bmp->width * 4], bmp->plane[0] + (size_t)y * bmp->pitch[0], (size_t)bmp->width * 4);
    return 0;
}

std::string Step(const char* what, long code) {
    char buf[128];
    snprintf(buf, sizeof(buf), "%s failed with engine code %ld", what, code);
    return buf;
}

// Returns the code it was given, so a caller can write the message and leave in one statement.
long Fail(std::string* err, const char* what, long code) {
    *err = Step(what, code);
    return code;
}

// The engine, destroyed on every path.
struct Engine {
    void* h = nullptr;
    ~Engine() { OmbrixEng_Destroy(h); }
};

}  // namespace

// Matches the exact, case-sensitive name. A null or unknown name returns false and leaves *out
// untouched.
bool ParseFrameKind(const char* name, FrameKind* out) {
    for (const FrameKindName_& k : kFrameKinds)
        if (name && strcmp(name, k.name) == 0) {
            *out = k.kind;
            return true;
        }
    return false;
}

const char* FrameKindName(FrameKind kind) {
    for (const FrameKindName_& k : kFrameKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

// Codes 1 and 2 set here are the function's own: 2 for a request that cannot be met (odd size,
// overlong path), 1 for a step that failed. Other values come from the engine. *out is written
// only on success.
long RenderPicture(HeadlessGL& gl, const uint8_t* rgba, int width, int height, const RenderRequest& req,
                   RenderResult* out, std::string* err) {
    // Each side falls back separately: a 640x480 picture with outWidth 320 and outHeight 0 renders
    // at 320x480, without keeping the proportions.
    const int outW = req.outWidth > 0 ? req.outWidth : width;
    const int outH = req.outHeight > 0 ? req.outHeight : height;

    // The camera frame, prepared before the engine exists.
    _tag_Ombrix_ImgData frame;
    memset(&frame, 0, sizeof(frame));
    frame.lSensorInstallRotAngle = req.turn;
    frame.lDeviceRotAngle = req.angle;
    std::vector<uint8_t> packed;
    if (req.frame == FrameKind::Texture || req.frame == FrameKind::OES) {
        const bool oes = req.frame == FrameKind::OES;
        const GLuint tex = oes ? gl.MakeExternalTexture(width, height, rgba) : gl.MakeTexture2D(width, height, rgba);
        if (!tex) {
            *err = oes ? "cannot make an external texture (EGL image extensions missing?)" : "cannot make a texture";
            return 1;
        }
        frame.lDataType = OMBRIX_DATATYPE_TEXTURE;
        frame.sBitmap.width = width;
        frame.sBitmap.height = height;
        frame.bOESTexture = oes ? 1 : 0;
        frame.lTextureId = tex;
        static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        memcpy(frame.fTexMatrix, kIdentity, sizeof(kIdentity));
    } else {
        const vyrchart::FrameFormat f = req.frame == FrameKind::NV21   ? vyrchart::FrameFormat::NV21
                                        : req.frame == FrameKind::NV12 ? vyrchart::FrameFormat::NV12
                                                                       : vyrchart::FrameFormat::BGRA;
        // NV21 and NV12 store one chroma pair per 2x2 block, so both sides must be even. The OR
        // has its lowest bit set if either side is odd, as with 640x481.
        if (f != vyrchart::FrameFormat::BGRA && ((width | height) & 1)) {
            char buf[128];
            snprintf(buf, sizeof(buf), "--frame %s needs an even picture width and height (got %dx%d)",
                     FrameKindName(req.frame), width, height);
            *err = buf;
            return 2;
        }
        if (!vyrchart::PackFrame(f, rgba, width, height, &packed)) {
            *err = "cannot pack the picture as a camera frame";
            return 1;
        }
        frame.lDataType = OMBRIX_DATATYPE_MEMORY;
        frame.sBitmap.format = req.frame == FrameKind::NV21   ? XBMP_FMT_NV21
                               : req.frame == FrameKind::NV12 ? XBMP_FMT_NV12
                                                              : XBMP_FMT_BGRA32;
        frame.sBitmap.width = width;
        frame.sBitmap.height = height;
        frame.sBitmap.pitch[0] = req.frame == FrameKind::BGRA ? width * 4 : width;
        frame.sBitmap.plane[0] = packed.data();
        // The interleaved chroma follows width * height luma bytes, and the third plane points one
        // byte further, at the other component. For a 4x2 picture the offsets are 8 and 9.
        if (req.frame != FrameKind::BGRA) {
            frame.sBitmap.plane[1] = packed.data() + (size_t)width * height;
            frame.sBitmap.plane[2] = frame.sBitmap.plane[1] + 1;
        }
        frame.lDataSize = (long)packed.size();
    }
    const GLuint fbo = gl.MakeFbo(outW, outH);
    if (!fbo) {
        *err = "cannot make the output framebuffer";
        return 1;
    }

    // Declared before the engine, as packed is, because locals are destroyed in reverse order: the
    // callback target and the frame memory both outlive the engine on every return.
    Capture capture;
    _tag_OmbrixEng_InitParam init;
    memset(&init, 0, sizeof(init));
    init.fnNotifyCallbk = OnNotify;
    init.pUserData = &capture;
    Engine engine;
    long res = OmbrixEng_Create(&init, &engine.h);
    if (res != 0) return Fail(err, "OmbrixEng_Create", res);

    // Surface created and sized, output named before the first draw.
    if ((res = OmbrixEng_OnSurfaceCreated(engine.h)) != 0) return Fail(err, "OmbrixEng_OnSurfaceCreated", res);
    if ((res = OmbrixEng_OnSurfaceChanged(engine.h, outW, outH)) != 0)
        return Fail(err, "OmbrixEng_OnSurfaceChanged", res);
    _tag_Ombrix_OutputFbo output;
    memset(&output, 0, sizeof(output));
    output.lFboId = fbo;
    output.lWidth = outW;
    output.lHeight = outH;
    output.rcOutput = {0, 0, outW, outH};
    output.lOpacity = req.level;
    if ((res = OmbrixEng_PushOutputFbo(engine.h, &output)) != 0) return Fail(err, "OmbrixEng_PushOutputFbo", res);

    // Effect 0 means no effect: both the selection and its extra draw are skipped.
    if (req.effectId != 0) {
        _tag_Ombrix_EffectParam effect;
        memset(&effect, 0, sizeof(effect));
        effect.lEffectID = req.effectId;
        // Rejecting a size equal to the array keeps room for the terminating zero, which the
        // memset has already put there.
        if (req.resPath.size() >= sizeof(effect.szResPath)) {
            *err = "the resource directory path is longer than 259 bytes";
            return 2;
        }
        memcpy(effect.szResPath, req.resPath.c_str(), req.resPath.size());
        if ((res = OmbrixEng_SelectEffect(engine.h, &effect)) != 0) return Fail(err, "OmbrixEng_SelectEffect", res);
        OmbrixEng_OnSurfaceDrawFrame(engine.h);  // the selection is carried out by the next draw
    }

    if ((res = OmbrixEng_PushCameraImgData(engine.h, &frame)) != 0)
        return Fail(err, "OmbrixEng_PushCameraImgData", res);
    OmbrixEng_OnSurfaceDrawFrame(engine.h);

    // No destination buffer is passed; the pixels arrive through OnNotify. The draw that follows
    // must come before capture is checked.
    if ((res = OmbrixEng_CaptureToBuffer(engine.h, nullptr, 0)) != 0) return Fail(err, "OmbrixEng_CaptureToBuffer", res);
    OmbrixEng_OnSurfaceDrawFrame(engine.h);
    if (!capture.done || capture.rgba.empty()) {
        *err = capture.done ? Step("the capture", capture.result) : "the engine sent no capture";
        // Falls back to 1 when the reported result is 0, so a capture without pixels never looks
        // like success.
        return capture.result ? capture.result : 1;
    }
    if (capture.result != 0) return Fail(err, "the capture", capture.result);

    // The picture went in top row first at t = 0, so the first captured row is its top row.
    out->width = capture.width;
    out->height = capture.height;
    out->rgba.swap(capture.rgba);
    return 0;
}

// On any failure the outputs are left as they were. Once decoding has succeeded, the bitmap is
// freed on both the supported and unsupported path.
long LoadPicture(const char* path, std::vector<uint8_t>* rgba, int* width, int* height) {
    __tag_XBITMAP* bmp = nullptr;
    const long res = CXImgUtility::LoadPngImg(path, &bmp, 0);
    if (res != 0) return res;
    long out = 0;
    const long px = XBmpGetPxlBytes(bmp->format);
    if (bmp->format != XBMP_FMT_GRAY8 && bmp->format != XBMP_FMT_RGB24 && bmp->format != XBMP_FMT_RGBA32) {
        out = XERR_UNSUPPORTED;
    } else {
        *width = bmp->width;
        *height = bmp->height;
        rgba->resize((size_t)bmp->width * bmp->height * 4);
        for (int y = 0; y < bmp->height; ++y) {
            const uint8_t* row = bmp->plane[0] + (size_t)y * bmp->pitch[0];
            for (int x = 0; x < bmp->width; ++x) {
                uint8_t* d = &(*rgba)[((size_t)y * bmp->width + x) * 4];
                // px is the source pixel size, 1, 3 or 4 bytes. A grey value of 100 becomes 100,
                // 100, 100, 255, and only a 4-byte source supplies its own alpha.
                const uint8_t* s = row + x * px;
                d[0] = s[0];
                d[1] = px >= 3 ? s[1] : s[0];
                d[2] = px >= 3 ? s[2] : s[0];
                d[3] = px == 4 ? s[3] : 255;
            }
        }
    }
    XBmpFree(bmp);
    return out;
}

// Any code not listed, 0 included, gets the default text, so call it only after a failure.
const char* PictureErrorText(long code) {
    switch (code) {
        case XERR_FILE_OPEN: return "file cannot be opened";
        case XERR_FILE_EMPTY: return "file is empty";
        case XERR_NO_MEMORY: return "out of memory";
        case XERR_UNSUPPORTED: return "unsupported pixel format";
        default: return "not a readable PNG";
    }
}

}  // namespace vyrrender
