// Shared pieces of the renderer suites: a stand-in for the engine's frame record and its lock
// callbacks, a fixture with real shared GL resources and a pass-through renderer drawing into a
// framebuffer of the rig, test pictures and the CPU oracle of a drawing pass.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/cpu_convert.h"
#include "engine/xrecords.h"
#include "engine/xrender.h"
#include "engine/xrenderresource.h"
#include "gltoolkit/xglfbo.h"
#include "platform/xbitmap.h"
#include "support/glrig.h"

namespace rendertest {

// The engine's frame record as the renderer sees it through the two callbacks.
struct FakeEngine {
    std::mutex mu;
    _tag_Ombrix_ImgData frame{};
    std::vector<uint8_t> pixels;  // a memory frame's bytes, exactly lDataSize of them
    int locks = 0;
    int unlocks = 0;

    static long Lock(void* user, _tag_Ombrix_ImgData* out) {
        FakeEngine* e = static_cast<FakeEngine*>(user);
        if (!out) return 2;
        e->mu.lock();
        ++e->locks;
        *out = e->frame;
        return 0;
    }
    static long Unlock(void* user, _tag_Ombrix_ImgData*) {
        FakeEngine* e = static_cast<FakeEngine*>(user);
        ++e->unlocks;
        e->mu.unlock();
        return 0;
    }

    void SetTexture(GLuint tex, bool oes, int w, int h, const float* matrix, __tag_XRect valid, long turn,
                    long angle) {
        std::lock_guard<std::mutex> g(mu);
        frame = _tag_Ombrix_ImgData{};
        frame.lDataType = OMBRIX_DATATYPE_TEXTURE;
        frame.sBitmap.width = w;
        frame.sBitmap.height = h;
        frame.rcValid = valid;
        frame.bOESTexture = oes ? 1 : 0;
        frame.lTextureId = (long)tex;
        for (int i = 0; i < 16; ++i) frame.fTexMatrix[i] = matrix ? matrix[i] : (i % 5 == 0 ? 1.0f : 0.0f);
        frame.lSensorInstallRotAngle = turn;
        frame.lDeviceRotAngle = angle;
    }

    // A memory frame as the engine holds it: packed rows, the matrix all zero.
    void SetMemory(unsigned long format, int w, int h, const std::vector<uint8_t>& bytes, long turn, long angle,
                   __tag_XRect valid = __tag_XRect{0, 0, 0, 0}) {
        std::lock_guard<std::mutex> g(mu);
        pixels = bytes;
        pixels.shrink_to_fit();
        frame = _tag_Ombrix_ImgData{};
        frame.lDataType = OMBRIX_DATATYPE_MEMORY;
        frame.sBitmap.format = format;
        frame.sBitmap.width = w;
        frame.sBitmap.height = h;
        const bool nv = format == XBMP_FMT_NV21 || format == XBMP_FMT_NV12;
        frame.sBitmap.pitch[0] = nv ? w : w * 4;
        frame.sBitmap.plane[0] = pixels.data();
        if (nv) {
            frame.sBitmap.pitch[1] = frame.sBitmap.pitch[2] = w;
            frame.sBitmap.plane[1] = pixels.data() + (size_t)w * h;
            frame.sBitmap.plane[2] = frame.sBitmap.plane[1] + 1;
        }
        frame.lDataSize = (long)pixels.size();
        frame.rcValid = valid;
        frame.lSensorInstallRotAngle = turn;
        frame.lDeviceRotAngle = angle;
    }
};

// A memory picture record for the full-size capture (the pixels stay the caller's).
inline _tag_Ombrix_ImgData MemoryPicture(unsigned long format, int w, int h, std::vector<uint8_t>& bytes,
                                         long turn = 0, long angle = 0) {
    _tag_Ombrix_ImgData p{};
    p.lDataType = OMBRIX_DATATYPE_MEMORY;
    p.sBitmap.format = format;
    p.sBitmap.width = w;
    p.sBitmap.height = h;
    p.sBitmap.pitch[0] = format == XBMP_FMT_BGRA32 ? w * 4 : w;
    p.sBitmap.plane[0] = bytes.data();
    p.lDataSize = (long)bytes.size();
    p.lSensorInstallRotAngle = turn;
    p.lDeviceRotAngle = angle;
    return p;
}

// Four quadrants of distinct colours: every turn and mirror of the square is told apart.
// Row 0 is the bottom row.
inline glrig::Image Quadrants(int size) {
    glrig::Image img(size, size);
    static const uint8_t colours[4][4] = {
        {255, 0, 0, 255},     // bottom-left
        {0, 255, 0, 255},     // bottom-right
        {0, 0, 255, 255},     // top-left
        {255, 255, 0, 255},   // top-right
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t* c = colours[(y >= size / 2 ? 2 : 0) + (x >= size / 2 ? 1 : 0)];
            std::copy(c, c + 4, img.at(x, y));
        }
    return img;
}

// Where a pass samples its source for output pixel (i, j) of outW x outH: the corner
// coordinates of the source rows vTop..vBottom, turned, then the texture matrix; nearest texel.
inline glrig::Image ExpectedPass(const glrig::Image& src, long turn, long angle, const float* matrix, double vTop,
                                 double vBottom, int outW, int outH) {
    glrig::Image out(outW, outH);
    for (int j = 0; j < outH; ++j)
        for (int i = 0; i < outW; ++i) {
            double u, v;
            vyrref::TurnedCoord(turn, angle, (i + 0.5) / outW, (j + 0.5) / outH, &u, &v);
            v = vBottom + v * (vTop - vBottom);
            if (matrix) {
                const double mu = matrix[0] * u + matrix[4] * v + matrix[12];
                const double mv = matrix[1] * u + matrix[5] * v + matrix[13];
                u = mu;
                v = mv;
            }
            int sx = (int)std::floor(u * src.width), sy = (int)std::floor(v * src.height);
            sx = std::min(src.width - 1, std::max(0, sx));
            sy = std::min(src.height - 1, std::max(0, sy));
            std::copy(src.at(sx, sy), src.at(sx, sy) + 4, out.at(i, j));
        }
    return out;
}

// Copies the actual pixels into expected wherever keep(x, y) is false, so that only the pixels
// the oracle can speak for are compared.
template <class Keep>
void MaskOut(glrig::Image& expected, const glrig::Image& actual, Keep keep) {
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (!keep(x, y)) std::copy(actual.at(x, y), actual.at(x, y) + 4, expected.at(x, y));
}

class RenderTest : public glrig::GLTest {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        res_ = new CXRenderResource;
        ASSERT_EQ(0, res_->CreateGlResource(__tag_XSize{0, 0}));
        render_ = new CXRender;
    }
    void TearDown() override {
        if (render_) {
            render_->DestroyGlResource();
            delete render_;
        }
        if (res_) {
            res_->DestroyGlResource();
            delete res_;
        }
        glrig::FreeFbo(out_);
        glrig::GLTest::TearDown();
    }

    // The output framebuffer the app names, and the output rectangle inside it.
    void UseOutput(int w, int h, __tag_XRect rc) {
        glrig::FreeFbo(out_);
        out_ = glrig::MakeFbo(w, h);
        outDesc_ = _tag_Ombrix_OutputFbo{};
        outDesc_.lFboId = out_.fbo;
        outDesc_.lWidth = w;
        outDesc_.lHeight = h;
        outDesc_.rcOutput = rc;
        outDesc_.lOpacity = 100;
    }
    void UseOutput(int w, int h) { UseOutput(w, h, __tag_XRect{0, 0, w, h}); }

    _tag_XIRender_Param Param() {
        _tag_XIRender_Param p{};
        p.lShortSide = std::min(outDesc_.lWidth, outDesc_.lHeight);
        p.lLongSide = std::max(outDesc_.lWidth, outDesc_.lHeight);
        p.pRenderResource = res_;
        p.pOutputFbo = &outDesc_;
        p.fnLockCameraImgData = &FakeEngine::Lock;
        p.fnUnlockCameraImgData = &FakeEngine::Unlock;
        p.pUserData = &engine_;
        return p;
    }

    // One frame as the default effect draws it; the first failure.
    long Frame(CXRender* r = nullptr) {
        if (!r) r = render_;
        _tag_XIRender_Param p = Param();
        _tag_XIRender_LayerInfo layer{};
        layer.lOpacity = outDesc_.lOpacity;
        long a = r->BeginRender(&p);
        long b = r->RenderLayer(&layer);
        long c = r->EndRender();
        return a ? a : (b ? b : c);
    }

    glrig::Image Output() { return glrig::ReadFbo(out_); }

    CXRenderResource* res_ = nullptr;
    CXRender* render_ = nullptr;
    FakeEngine engine_;
    glrig::Fbo out_;
    _tag_Ombrix_OutputFbo outDesc_{};
};

}  // namespace rendertest
