// Helpers shared by the direct-filter suites: the renderer behind the harness's effect, the
// picture left in TempFBO1, and the comparison with a model within a case's tolerance.
#pragma once

#include <string.h>

#include <string>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/xtempfborender.h"
#include "filters/direct/direct_models.h"
#include "gltoolkit/xglfbo.h"

namespace vyrdirect {

inline CXTempFboRender* DirectRender(const vyrtest::FilterHarness& h) {
    COmbrixEffect* e = h.Effect();
    return e ? dynamic_cast<CXTempFboRender*>(e->GetRender()) : nullptr;
}

// TempFBO1 as the last frame left it (the render size is the harness's output size).
inline glrig::Image ReadTempFbo(vyrtest::FilterHarness& h) {
    return glrig::ReadPixels(h.res.GetTempFBO1()->GetFboId(), 0, 0, h.width, h.height);
}

// actual against expected within the case's tolerance; on failure the images are saved.
inline ::testing::AssertionResult MatchesModel(const DirectCase& c, const std::string& what, const glrig::Image& actual,
                                               const glrig::Image& expected, int extra = 0) {
    const int maxDiff = c.nMaxDiff + extra;
    vyrtest::Diff d = vyrtest::CompareStats(actual, expected, maxDiff);
    const long allowedOver = (long)(c.dOutlierShare * (double)d.pixels);
    const int hardMax = (c.nOutlierDiff + extra > maxDiff) ? c.nOutlierDiff + extra : maxDiff;
    if (d.max <= hardMax && d.over <= allowedOver && d.mean <= c.dMeanDiff + extra * 0.25) return ::testing::AssertionSuccess();
    std::string msg;
    glrig::CompareImages(std::string(c.szName) + "_" + what, actual, expected, maxDiff, &msg);
    return ::testing::AssertionFailure() << c.szName << " " << what << ": " << vyrtest::Describe(d) << " (allowed: max "
                                         << maxDiff << ", " << allowedOver << " pixels within " << hardMax << "; "
                                         << c.szTolerance << ") " << msg;
}

// A direct filter (the case's identifier) drawn on a 2-D texture frame; the harness and the
// texture are released after each case.
class DirectFixture : public glrig::GLTest, public ::testing::WithParamInterface<DirectCase> {
protected:
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    // The filter on a 2-D texture frame of src, the output of src's size.
    void Start(const glrig::Image& src) {
        ASSERT_TRUE(h.Begin(src.width, src.height));
        ASSERT_EQ(h.Create(GetParam().dwId), 0);
        ASSERT_NE(DirectRender(h), nullptr) << "not an own-GL renderer";
        tex = vyrtest::UploadImage(src);
        ASSERT_NE(tex, 0u);
        h.frames.SetTexture(tex, false, src.width, src.height);
    }
    vyrtest::FilterHarness h;
    unsigned int tex = 0;
};

// A renderer driven by hand: the harness's shared resources, output and frames with a 2-D
// texture frame of a 64 x 64 picture, and a 2 x 2 quad that fills the 64 x 64 render size in
// the layer record (filter 70, opacity 100).
class HandDrivenRendererTest : public vyrtest::TextureFrameTest {
protected:
    void SetUpRenderer(const glrig::Image& picture) {
        SetUpShowing(64, 64, picture);
        if (IsSkipped() || HasFatalFailure()) return;
        param = vyrtest::HarnessRenderParam(h, 64, 64);
        static const _tag_XGL_VertexInfo q[6] = {{-1, 1, 0, 0, 1}, {1, 1, 0, 1, 1}, {1, -1, 0, 1, 0},
                                                 {-1, -1, 0, 0, 0}, {-1, 1, 0, 0, 1}, {1, -1, 0, 1, 0}};
        memcpy(quad, q, sizeof(q));
        layer.pVertexList = quad;
        layer.lVertexCount = 6;
        layer.lOpacity = 100;
        layer.dwFilterID = 70;
    }
    _tag_XIRender_Param param{};
    _tag_XGL_VertexInfo quad[6];
    _tag_XIRender_LayerInfo layer{};
};

inline std::string CaseName(const ::testing::TestParamInfo<DirectCase>& info) { return info.param.szName; }

}  // namespace vyrdirect
