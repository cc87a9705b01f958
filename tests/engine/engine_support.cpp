/*
 * Gives the GL tests an engine driven through the flat calls, a mutex-guarded log of its
 * notifications, and frames whose pixels can be computed. Engine passes its own Recorder to
 * OmbrixEng_Create as the user pointer, so notifications land in that log and tests read it with
 * Take or Count. The frame builders store the caller's pointer or texture id without copying
 * pixels, so the source must stay valid through the push.
 */
#include "engine/engine_support.h"

#include <string.h>

#include <string>

namespace enginetest {

// The note is built before the mutex is taken, so a large bitmap copy does not hold up a thread in
// Take or Count.
long Recorder::Callback(void* user, unsigned long code, unsigned long p1, long p2, long) {
    Recorder* r = static_cast<Recorder*>(user);
    Note n{code, p1, p2, {}};
    if (code == OMBRENG_NOTIFY_CAPTURE_DONE && p2 != 0) {
        const __tag_XBITMAP* b = reinterpret_cast<const __tag_XBITMAP*>(p2);
        n.bmp = glrig::Image(b->width, b->height);
        // Rows are copied one by one because the source pitch may exceed width * 4, the bytes
        // taken from each row.
        for (int y = 0; y < b->height; ++y)
            memcpy(n.bmp.at(0, y), b->plane[0] + (size_t)y * b->pitch[0], (size_t)b->width * 4);
        // Overwrites the pointer value, so Count(code, 1) finds the captures that brought a bitmap
        // and Count(code, 0) those that brought none.
        n.p2 = 1;  // "a bitmap came"
    }
    std::lock_guard<std::mutex> lock(r->m_mtx);
    r->m_notes.push_back(std::move(n));
    return 0;
}

std::vector<Note> Recorder::Take() {
    std::lock_guard<std::mutex> lock(m_mtx);
    std::vector<Note> out;
    out.swap(m_notes);
    return out;
}

// A negative p2 matches any value, so notes whose own p2 is negative cannot be counted by value.
size_t Recorder::Count(unsigned long code, long p2) {
    std::lock_guard<std::mutex> lock(m_mtx);
    size_t n = 0;
    for (const Note& e : m_notes)
        if (e.code == code && (p2 < 0 || e.p2 == p2)) ++n;
    return n;
}

Engine::Engine(bool withCallback) {
    _tag_OmbrixEng_InitParam ip = {};
    if (withCallback) {
        ip.fnNotifyCallbk = &Recorder::Callback;
        ip.pUserData = &rec;
    }
    EXPECT_EQ(OmbrixEng_Create(&ip, &h), 0);
}

Engine::~Engine() {
    // This body runs before rec is destroyed, so a notification sent during Destroy still finds a
    // live recorder.
    EXPECT_EQ(OmbrixEng_Destroy(h), 0);
}

unsigned long Engine::Status() const {
    unsigned long s = 99;
    EXPECT_EQ(OmbrixEng_GetStatus(h, &s), 0);
    return s;
}

void Engine::PushOutput(const glrig::Fbo& fbo, long level) {
    _tag_Ombrix_OutputFbo o = {};
    o.lFboId = fbo.fbo;
    o.lWidth = fbo.width;
    o.lHeight = fbo.height;
    o.rcOutput = {0, 0, fbo.width, fbo.height};
    o.lOpacity = level;
    EXPECT_EQ(OmbrixEng_PushOutputFbo(h, &o), 0);
}

_tag_Ombrix_ImgData TextureFrame(GLuint tex, int w, int h, bool oes, long turn, long angle) {
    _tag_Ombrix_ImgData f = {};
    f.lDataType = OMBRIX_DATATYPE_TEXTURE;
    f.sBitmap.width = w;
    f.sBitmap.height = h;
    f.bOESTexture = oes ? 1 : 0;
    f.lTextureId = tex;
    f.rcValid = {0, 0, w, h};
    // i * 5 visits 0, 5, 10 and 15, the diagonal of the 4 x 4 matrix.
    for (int i = 0; i < 4; ++i) f.fTexMatrix[i * 5] = 1.0f;
    f.lSensorInstallRotAngle = turn;
    f.lDeviceRotAngle = angle;
    return f;
}

_tag_Ombrix_ImgData MemoryFrame(unsigned long fmt, int w, int h, uint8_t* data, long size, long turn, long angle) {
    _tag_Ombrix_ImgData f = {};
    f.lDataType = OMBRIX_DATATYPE_MEMORY;
    f.sBitmap.format = fmt;
    f.sBitmap.width = w;
    f.sBitmap.height = h;
    f.sBitmap.plane[0] = data;
    f.lDataSize = size;
    f.rcValid = {0, 0, w, h};
    f.lSensorInstallRotAngle = turn;
    f.lDeviceRotAngle = angle;
    return f;
}

std::vector<uint8_t> MakeNV21(int w, int h) {
    // Halves round down: 4 x 4 gives 16 + 8 = 24 bytes, 5 x 3 gives 15 + 4 = 19.
    std::vector<uint8_t> f((size_t)w * h + 2 * (w / 2) * (h / 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f[(size_t)y * w + x] = (uint8_t)(16 + ((x * 3 + y * 5) % 224));
    const uint8_t chroma[4][2] = {{0, 255}, {255, 0}, {128, 128}, {60, 200}};  // (V, U) per block
    uint8_t* c = f.data() + (size_t)w * h;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            // A chroma sample covers 2 x 2 pixels, so 8 samples span 16 pixels.
            int block = ((y / 8) + (x / 8)) % 4;
            c[(size_t)y * (w / 2) * 2 + x * 2 + 0] = chroma[block][0];
            c[(size_t)y * (w / 2) * 2 + x * 2 + 1] = chroma[block][1];
        }
    return f;
}

bool InsideChromaBlock(int x, int y, int w, int h) {
    int bx = x % 16, by = y % 16;
    // Around the first border x = 14 to 17 is excluded; x = 0 and 1 stay in, because no other
    // block lies beyond the picture's edge.
    bool edgeX = (bx < 2 || bx > 13) && x > 1 && x < w - 2;
    bool edgeY = (by < 2 || by > 13) && y > 1 && y < h - 2;
    return !edgeX && !edgeY;
}

void ExpectNearMasked(const char* name, const glrig::Image& actual, const glrig::Image& expected, int tol) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    glrig::Image a = actual, e = expected;
    // Pixels near block borders take the expected value, so their difference is zero and cannot
    // fail the comparison.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (!InsideChromaBlock(x, y, a.width, a.height)) memcpy(a.at(x, y), e.at(x, y), 4);
    EXPECT_IMAGES_NEAR(name, a, e, tol);
}

std::vector<uint8_t> MakePattern(int w, int h) {
    std::vector<uint8_t> p((size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p[((size_t)y * w + x) * 4];
            bool right = x >= w / 2, top = y >= h / 2;
            q[0] = right ? 230 : 20;
            q[1] = top ? 210 : 40;
            // Reaches 255 at x = w - 1; the division needs w to be at least 2.
            q[2] = (uint8_t)(x * 255 / (w - 1));
            q[3] = 255;
        }
    return p;
}

GLuint PushPatternTexture(const Engine& e, int w, int h) {
    std::vector<uint8_t> pattern = MakePattern(w, h);
    GLuint tex = glrig::MakeTexture2D(w, h, pattern.data());
    EXPECT_NE(tex, 0u) << "no texture";
    _tag_Ombrix_ImgData f = TextureFrame(tex, w, h);
    const XRESULT res = OmbrixEng_PushCameraImgData(e.h, &f);
    EXPECT_EQ(res, 0) << "texture frame push";
    if (tex == 0 || res != 0) {
        glrig::FreeTexture(tex);
        return 0;
    }
    return tex;
}

}  // namespace enginetest
