// The program-and-table template's own trace texts and answers, on a renderer driven by hand
// (FreshNew's): creation, creation when ready, refused null arguments, the finished draw; and the
// filter shell's Create answering Init's code with its error trace.
#include <string>

#include <gtest/gtest.h>

#include "engine/xeffectmgr.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_harness.h"
#include "support/tracecapture.h"

namespace {

class TemplateTraces : public vyrtest::TextureFrameTest {
protected:
    void SetUp() override {
        SetUpShowing(48, 32, vyrtest::ProbeXY());
        if (IsSkipped() || HasFatalFailure()) return;
        param = vyrtest::HarnessRenderParam(h, 48, 32);
    }
    _tag_XIRender_Param param{};
};

// Each line in full as the template writes it (tag "OMBRIX_ENG"), the figures masked where they
// are times.
TEST_F(TemplateTraces, CreationDrawAndRefusals) {
    TraceCapture trace;
    CXFreshNewRender r;
    ASSERT_EQ(r.CreateGlResource(&param), 0);
    EXPECT_TRUE(trace.Contains(
        "] [OMBRIX_ENG] : ==>CXFreshNewRender::CreateGlResource(): successful, renderFBOSize=(48, 32), costTime="))
        << trace.All();
    EXPECT_TRUE(trace.Contains("==>CXFreshNewRender::CreateTableTexture(): finished, calculate=", "ms, textureTime="))
        << trace.All();
    EXPECT_FALSE(trace.Contains("[WARNING]")) << trace.All();

    ASSERT_EQ(r.CreateGlResource(&param), 0);
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>CXFreshNewRender::CreateGlResource(): [WARNING] GL resource is ready!\n"))
        << trace.All();

    trace.Clear();
    EXPECT_EQ(r.CreateProgramAndTable(nullptr, r.GetTables()), XERR_INVALID_PARAM);
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>CXFreshNewRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!\n"))
        << trace.All();
    trace.Clear();
    EXPECT_EQ(r.CreateProgramAndTable(r.GetProgram(), nullptr), XERR_INVALID_PARAM);
    EXPECT_TRUE(trace.Contains("==>CXFreshNewRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!\n"));
    trace.Clear();
    EXPECT_EQ(r.DestroyProgramAndTable(nullptr, r.GetTables(), 1), XERR_INVALID_PARAM);
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>CXFreshNewRender::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!\n"))
        << trace.All();
    EXPECT_NE(r.GetProgram()->GetProgramHandler(), 0u) << "a refused release releases nothing";

    trace.Clear();
    _tag_XIRender_LayerInfo layer{};
    layer.lOpacity = 100;
    ASSERT_EQ(r.BeginRender(&param), 0);
    ASSERT_EQ(r.RenderLayer(&layer), 0);
    ASSERT_EQ(r.EndRender(), 0);
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>CXFreshNewRender::RenderFilter(): finished, costTime=", "ms\n"))
        << trace.All();
    EXPECT_EQ(r.RenderFilter(nullptr, nullptr, nullptr, nullptr), XERR_INVALID_PARAM);
    EXPECT_EQ(r.DestroyGlResource(), 0);
    EXPECT_NO_GL_ERROR();
}

// Create answers what Init answers, after the error trace, and leaves the place as it was: 2
// for a record without a resource path; on success the object is stored with its own trace.
TEST_F(TemplateTraces, ShellCreateAnswersInitsCode) {
    long n = 0;
    const _tag_XEffect_IdEntry* rows = XEffectMgr_GetBuiltinIdTable(&n);
    const _tag_XEffect_FuncTable* t = XEffectMgr_LookupTable(rows, n, 0x100001a1, &g_sXBaseEffect_FuncTable);
    ASSERT_NE(t, &g_sXBaseEffect_FuncTable);
    TraceCapture trace;
    _tag_XEffect_InitParam init{};
    init.lEffectID = 0x100001a1;
    init.pRenderResource = &h.res;
    init.pOutputFbo = &h.out;
    init.szResPath = nullptr;
    void* place = reinterpret_cast<void*>(0x5A5A);
    EXPECT_EQ(t->fnCreate(&h.mgr, &init, &place), XERR_INVALID_PARAM);
    EXPECT_EQ(place, reinterpret_cast<void*>(0x5A5A));
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>XFreshNewFilter_Create(): [ERROR] fail to initialize effect\n"))
        << trace.All();
    EXPECT_FALSE(trace.Contains("XFreshNewFilter_Create(): successful"));

    init.szResPath = "";
    place = nullptr;
    ASSERT_EQ(t->fnCreate(&h.mgr, &init, &place), 0);
    EXPECT_NE(place, nullptr);
    EXPECT_TRUE(trace.Contains("] [OMBRIX_ENG] : ==>XFreshNewFilter_Create(): successful\n")) << trace.All();
    EXPECT_EQ(t->fnDestroy(&h.mgr, place, 1), 0);
}

}  // namespace
