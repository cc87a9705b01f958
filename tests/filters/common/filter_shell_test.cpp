// The filter shell: selection by identifier, the answers of the sixteen table functions, the
// table's slot 16, and the exported names.
#include <dlfcn.h>
#include <malloc.h>
#include <string.h>

#include <cmath>

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/xeffectmgr.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_harness.h"
#include "filters/common/filters_case_table.h"
#include "platform/xlog.h"

namespace {

using vyrtest::FilterCase;

// The filter table the library serves for an identifier (null: the default table serves it).
const _tag_XEffect_FuncTable* ServedTable(unsigned long id) {
    long n = 0;
    const _tag_XEffect_IdEntry* rows = XEffectMgr_GetBuiltinIdTable(&n);
    const _tag_XEffect_FuncTable* t = XEffectMgr_LookupTable(rows, n, id, &g_sXBaseEffect_FuncTable);
    return t == &g_sXBaseEffect_FuncTable ? nullptr : t;
}

std::vector<FilterCase> ServedCases() {
    std::vector<FilterCase> out;
    for (const FilterCase& c : vyrtest::Cases())
        if (ServedTable(c.dwId) != nullptr) out.push_back(c);
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<FilterCase>& info) { return info.param.szName; }

// Collects the trace lines.
struct TraceSink {
    std::mutex mu;
    std::vector<std::string> lines;
    static void Sink(int, const char*, const char* text, void* user) {
        TraceSink* s = static_cast<TraceSink*>(user);
        std::lock_guard<std::mutex> g(s->mu);
        s->lines.push_back(text ? text : "");
    }
    TraceSink() { XLog_SetCaptureSink(Sink, this); }
    ~TraceSink() { XLog_SetCaptureSink(nullptr, nullptr); }
    int Count(const std::string& what) {
        std::lock_guard<std::mutex> g(mu);
        int n = 0;
        for (const std::string& l : lines) n += l.find(what) != std::string::npos;
        return n;
    }
    std::vector<std::string> Matching(const std::string& what) {
        std::lock_guard<std::mutex> g(mu);
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.find(what) != std::string::npos) out.push_back(l);
        return out;
    }
};

// The modelled filters are served by the library: each has its own table.
TEST(FilterShellList, ModelledFiltersAreServed) {
    for (const FilterCase& c : vyrtest::ModelledCases())
        EXPECT_NE(ServedTable(c.dwId), nullptr) << c.szName << " is not switched on in the filter list";
}

class FilterShell : public ::testing::TestWithParam<FilterCase> {};

// Slot answers with a null handle, slot 16, and the exported names.
TEST_P(FilterShell, TableSlots) {
    const FilterCase& c = GetParam();
    const _tag_XEffect_FuncTable* t = ServedTable(c.dwId);
    ASSERT_NE(t, nullptr);
    __tag_XRect rc{};
    __tag_XSize sz{};
    long angle = 0;
    _tag_XEffect_AnimDoStep_Param step{};
    __tag_XBITMAP* bmp = nullptr;
    EXPECT_EQ(t->fnGetInfo(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(t->fnDestroy(nullptr, nullptr, 1), 0);
    EXPECT_EQ(t->fnSetParam(nullptr, nullptr, nullptr, 0), 2);
    EXPECT_EQ(t->fnGetParam(nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(t->fnIsNeedFaceTracking(nullptr, nullptr), 0);
    EXPECT_EQ(t->fnSetFaceRect(nullptr, nullptr, &rc, sz, 0), 2);
    EXPECT_EQ(t->fnGetFaceRect(nullptr, nullptr, &rc, &sz, &angle), 2);
    EXPECT_EQ(t->fnBeginAnimation(nullptr, nullptr), 2);
    EXPECT_EQ(t->fnEndAnimation(nullptr, nullptr), 2);
    EXPECT_EQ(t->fnAnimationDoStep(nullptr, nullptr, &step), 2);
    EXPECT_EQ(t->fnCreateGlResource(nullptr, nullptr), 0);
    EXPECT_EQ(t->fnResetGlResource(nullptr, nullptr), 0);
    EXPECT_EQ(t->fnRender(nullptr, nullptr), 0);
    EXPECT_EQ(t->fnVideoRecord(nullptr, nullptr), 0);
    EXPECT_EQ(t->fnCaptureToBuffer(nullptr, nullptr, nullptr, 0, &bmp), 0);
    EXPECT_EQ(t->fnCaptureToBigBuffer, nullptr) << "slot 16 is null in every filter table";

    static const char* kSlots[16] = {"GetInfo", "Create", "Destroy", "SetParam", "GetParam",
                                     "isNeedFaceTracking", "SetFaceRect", "GetFaceRect", "BeginAnimation",
                                     "EndAnimation", "AnimationDoStep", "CreateGlResource", "ResetGlResource",
                                     "Render", "VideoRecord", "CaptureToBuffer"};
    const void* const* slots = reinterpret_cast<const void* const*>(t);
    for (int i = 0; i < 16; i++) {
        std::string sym = std::string("X") + c.szName + "Filter_" + kSlots[i];
        void* p = dlsym(RTLD_DEFAULT, sym.c_str());
        EXPECT_NE(p, nullptr) << sym << " is not in the dynamic symbol table";
        EXPECT_EQ(p, slots[i]) << sym << " is not in slot " << i;
    }
}

// Create with a null place answers 2 and allocates nothing; null init parameters answer 2.
TEST_P(FilterShell, CreateRefusesNullArguments) {
    const _tag_XEffect_FuncTable* t = ServedTable(GetParam().dwId);
    ASSERT_NE(t, nullptr);
    _tag_XEffect_InitParam init{};
    init.szResPath = "";
    TraceSink traces;
    struct mallinfo2 before = mallinfo2();
    XRESULT r = t->fnCreate(nullptr, &init, nullptr);
    struct mallinfo2 after = mallinfo2();
    EXPECT_EQ(r, 2);
    EXPECT_EQ(after.uordblks, before.uordblks) << "Create with a null place allocated memory";
    void* h = nullptr;
    EXPECT_EQ(t->fnCreate(nullptr, nullptr, &h), 2);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(traces.Count("Filter_Create(): successful"), 0);
}

INSTANTIATE_TEST_SUITE_P(Served, FilterShell, ::testing::ValuesIn(ServedCases()), CaseName);

class FilterSelection : public glrig::GLTest, public ::testing::WithParamInterface<FilterCase> {};

// Each identifier creates its own filter, with every resource file at hand (the sample resource
// directory): its own creation trace and no other filter's, the GL resources made (or the
// answer the case table gives with its reason), and the effect answers the shell's fixed values.
TEST_P(FilterSelection, IdentifierCreatesItsFilter) {
    const FilterCase& c = GetParam();
    ASSERT_STRNE(vyrtest::SampleResourceDir(), "") << "no sample resource directory";
    vyrtest::FilterHarness h;
    ASSERT_TRUE(h.Begin(32, 32));
    TraceSink traces;
    ASSERT_EQ(h.Create(c.dwId, vyrtest::SampleResourceDir()), c.lCreateResult)
        << c.szName << (c.lCreateResult != 0 ? std::string(": ") + c.szCreateReason : std::string());
    // Every image a filter reads is found and decoded (the filters that load theirs when the
    // effect is initialised ignore a failure, so only their traces tell).
    if (c.lCreateResult == 0) {
        std::vector<std::string> errors = traces.Matching("[ERROR]");
        EXPECT_TRUE(errors.empty()) << c.szName << ": " << errors.size() << " error traces, first: " << errors[0];
    }
    std::string own = std::string("==>X") + c.szName + "Filter_Create(): successful";
    EXPECT_EQ(traces.Count(own), 1) << "no \"" << own << "\"";
    std::vector<std::string> all = traces.Matching("Filter_Create(): successful");
    EXPECT_EQ(all.size(), 1u) << "another filter was created too: " << (all.empty() ? "" : all.back());

    COmbrixEffect* e = h.Effect();
    ASSERT_NE(e, nullptr);
    __tag_XRect rc{};
    __tag_XSize sz{};
    long angle = 0;
    EXPECT_EQ(h.mgr.Effect_GetFaceRect(&rc, &sz, &angle), 3);
    EXPECT_EQ(h.mgr.Effect_SetFaceRect(&rc, sz, 0), 0);
    EXPECT_EQ(h.mgr.SetParam(nullptr, 0), 3);
    EXPECT_EQ(h.mgr.GetParam(nullptr, nullptr), 3);
    EXPECT_EQ(h.mgr.Effect_isNeedFaceTracking(), 0);

    h.Destroy(1);
    std::string gone = std::string("==>X") + c.szName + "Filter_Destroy(): successful";
    EXPECT_EQ(traces.Count(gone), 1) << "no \"" << gone << "\"";
    h.End();
}

INSTANTIATE_TEST_SUITE_P(Served, FilterSelection, ::testing::ValuesIn(ServedCases()), CaseName);

// The quad of every frame: width 2 and height 2 * long / short side, or 2 while the surface had
// no size when the effect was created.
TEST(FilterShellQuad, HeightFollowsTheSidesOrStaysTwo) {
    VYR_REQUIRE_GL();
    struct {
        int w, h;
        float height;
    } cases[] = {{32, 64, 4.0f}, {64, 32, 4.0f}, {32, 32, 2.0f}, {0, 0, 2.0f}, {0, 64, 2.0f}};
    for (auto& q : cases) {
        vyrtest::FilterHarness h;
        ASSERT_TRUE(h.Begin(32, 32));
        h.surfaceW = q.w;
        h.surfaceH = q.h;
        ASSERT_EQ(h.Create(vyrtest::FindCase("Deepquite")->dwId), 0);
        h.Draw(100);
        CXDeepquiteFilter* f = dynamic_cast<CXDeepquiteFilter*>(h.Effect());
        ASSERT_NE(f, nullptr);
        const _tag_XGL_VertexInfo* quad = f->GetQuad();
        EXPECT_FLOAT_EQ(quad[0].y - quad[3].y, q.height) << "surface " << q.w << " x " << q.h;
        EXPECT_FLOAT_EQ(quad[1].x - quad[0].x, 2.0f);
        EXPECT_TRUE(std::isfinite(quad[0].y));
        h.End();
    }
}

}  // namespace
