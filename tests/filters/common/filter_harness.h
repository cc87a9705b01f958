// A small stand-in for the engine around one filter: real shared GL resources, the effect
// manager reaching the filter by its identifier, an output framebuffer of the rig, and a frame
// record handed through the lock callbacks. Plus the probe pictures and the comparison with a
// CPU model.
#pragma once

#include <stdint.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/ombrixeffect.h"
#include "engine/xeffectmgr.h"
#include "engine/xrecords.h"
#include "engine/xrenderresource.h"
#include "filters/common/filters_case_table.h"
#include "filters/common/xprogramtablerender.h"
#include "support/glrig.h"

namespace vyrtest {

// The engine's newest frame as the renderer sees it through the lock callbacks.
struct FrameStore {
    std::mutex mu;
    _tag_Ombrix_ImgData frame{};
    std::vector<uint8_t> pixels;

    static long Lock(void* user, _tag_Ombrix_ImgData* out);
    static long Unlock(void* user, _tag_Ombrix_ImgData* out);

    void SetTexture(unsigned int tex, bool oes, int w, int h);
    // Packed rows of an NV21, NV12 or B,G,R,A frame.
    void SetMemory(unsigned long format, int w, int h, const std::vector<uint8_t>& bytes);
};

class FilterHarness {
public:
    FilterHarness() = default;
    ~FilterHarness() { End(); }

    // Shared resources and an output framebuffer of w x h (the render size).
    bool Begin(int w, int h);
    void End();

    // Effect_Create with the identifier, then CreateGlResource and BeginAnimation, as the
    // engine does. Answers Effect_Create's result (or CreateGlResource's). Without a resource
    // path the filter gets the sample resource directory (SampleResourceDir); "" names none.
    XRESULT Create(unsigned long id, const char* szResPath = nullptr);
    void Destroy(long bDestroy = 1);

    // One frame at the level: the target is first filled with a sentinel colour.
    glrig::Image Draw(long level);

    COmbrixEffect* Effect() const;
    CXProgramTableRender* TableRender() const;

    // The lost context of a phone: the rig makes a fresh context (every GL name is gone), the
    // shared resources and the effect forget their names, the shared resources are built again
    // and a new output framebuffer is made. The effect re-creates its GL objects at the next Draw.
    bool LoseContext();

    CXEffectMgr mgr;
    CXRenderResource res;
    _tag_Ombrix_OutputFbo out{};
    FrameStore frames;
    glrig::Fbo target;
    int width = 0, height = 0;
    // The surface size recorded at creation (the output size unless set; the engine creates its
    // first effect while the surface is still 0 x 0).
    int surfaceW = -1, surfaceH = -1;

private:
    bool MakeTarget();
    _tag_XEffect_InitParam init{};
    bool begun = false;
};

// The sample resource directory of this test run: every image file that filters read by name,
// written by the chart library's generator once per process into
// $VYR_TEST_OUTPUT/sample-resources (or a temporary folder removed at exit). "" when it cannot be
// made (the reason goes to stderr).
const char* SampleResourceDir();

// Probe pictures, RGBA, row 0 first (= bottom row, GL order).
// 256 x 256: r = x, g = y, b = (3x + 5y) mod 256, alpha a.
glrig::Image ProbeXY(uint8_t alpha = 255);
// 256 x 8: grey, red, green, blue, cyan, magenta, yellow ramps and a grey ramp with alpha 128.
glrig::Image ProbeRamps();

// The tables of a case as its recipe builds them (empty for a filter without tables).
std::vector<uint8_t> CaseTables(const FilterCase& c);
// What the filter should draw for src (source texel (x, y) at output pixel (x, y)) at opacity.
glrig::Image ModelImage(const FilterCase& c, const glrig::Image& src, float opacity);

struct Diff {
    int max = 0;
    long over = 0;      // pixels with a channel beyond the threshold handed to CompareStats
    long pixels = 0;
    double mean = 0.0;
    int x = -1, y = -1, channel = -1;  // the worst pixel
    int actual = 0, expected = 0;
};
Diff CompareStats(const glrig::Image& actual, const glrig::Image& expected, int threshold = 0);
std::string Describe(const Diff& d);

// A texture of the rig from an Image (nearest, clamped); 0 on failure.
unsigned int UploadImage(const glrig::Image& img);

// The render description of a renderer driven by hand: the harness's shared resources, output
// and frame callbacks, for a render size of w x hgt.
inline _tag_XIRender_Param HarnessRenderParam(FilterHarness& h, long w, long hgt) {
    _tag_XIRender_Param p{};
    p.lShortSide = w < hgt ? w : hgt;
    p.lLongSide = w < hgt ? hgt : w;
    p.pRenderResource = &h.res;
    p.pOutputFbo = &h.out;
    p.fnLockCameraImgData = FrameStore::Lock;
    p.fnUnlockCameraImgData = FrameStore::Unlock;
    p.pUserData = &h.frames;
    return p;
}

// A GL test whose harness shows a 2-D texture frame of one picture; both are released after
// each case.
class TextureFrameTest : public glrig::GLTest {
protected:
    // From the fixture's SetUp: the GL test's set-up, then the harness on an output of
    // w x hgt with a 2-D texture frame of picture (at the picture's own size).
    void SetUpShowing(int w, int hgt, const glrig::Image& picture) {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(h.Begin(w, hgt));
        src = picture;
        tex = UploadImage(src);
        h.frames.SetTexture(tex, false, src.width, src.height);
    }
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    FilterHarness h;
    glrig::Image src;
    unsigned int tex = 0;
};

}  // namespace vyrtest
