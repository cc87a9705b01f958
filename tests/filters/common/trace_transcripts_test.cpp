// Trace transcripts: every filter driven through the same steps (create, first frame, a frame,
// a parameter change, a lost context, destroy), each step's trace lines compared line by line
// with the transcript table (trace_transcripts.txt, its "@filters" sections), times and
// addresses masked.
#include <stdlib.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/filter_list.h"
#include "support/tracecapture.h"
#include "support/transcripts.h"

namespace {

using vyrtest::FilterHarness;

// One row per filter and the parameter of each test: id goes to Create, while name is the key of
// the filter's section in the transcript table.
struct FilterRow {
    unsigned long id;
    const char* name;
};

// Takes the first two fields of a list entry and drops the rest. #Name makes the string from the
// listed name itself, so renaming an entry also changes the section that is looked up.
#define VYR_TRANSCRIPT_ROW(id, Name, ...) {id, #Name},
const FilterRow kFilters[] = {VYR_FILTER_LIST(VYR_TRANSCRIPT_ROW)};
#undef VYR_TRANSCRIPT_ROW

using transcripts::Expected;
using transcripts::kSteps;
using transcripts::Table;
using transcripts::TheTable;

class TraceTranscripts : public vyrtest::TextureFrameTest, public ::testing::WithParamInterface<FilterRow> {
protected:
    void SetUp() override { SetUpShowing(64, 64, vyrtest::ProbeXY()); }
};

// Checks the table both ways: a filter or step with no entry fails here by name, and so does a
// section that belongs to no filter.
TEST(TraceTranscriptTable, CoversEveryFilterAndEveryStep) {
    const Table& t = TheTable();
    ASSERT_EQ(t.error, "");
    for (const FilterRow& f : kFilters) {
        auto s = t.steps.find(f.name);
        ASSERT_NE(s, t.steps.end()) << f.name << " has no transcript";
        for (const char* step : kSteps) EXPECT_FALSE(s->second.count(step) == 0) << f.name << ": no step " << step;
    }
    for (const auto& s : t.steps) {
        // These five sections belong to no filter, so they are accepted before the filter names
        // are compared.
        bool known = s.first == "lifecycle" || s.first == "switch" || s.first == "capture" || s.first == "bigcapture" ||
                     s.first == "record";
        for (const FilterRow& f : kFilters) known = known || s.first == f.name;
        EXPECT_TRUE(known) << "a transcript of no filter or path: " << s.first;
    }
}

// Each filter through the six steps, every step's lines compared with the table's.
TEST_P(TraceTranscripts, StepsTraceTheirLines) {
    const FilterRow& f = GetParam();
    const Table& t = TheTable();
    ASSERT_EQ(t.error, "");
    auto rows = t.steps.find(f.name);
    ASSERT_NE(rows, t.steps.end());
    std::map<std::string, std::vector<std::string>> got;
    {
        // The capture ends with this block while got lives on for the printing and comparing
        // below. Clearing before each step leaves All with that step's lines alone.
        TraceCapture tr;
        tr.Clear();
        h.Create(f.id);
        got["create"] = transcripts::Lines(tr.All());
        tr.Clear();
        h.Draw(100);
        got["first"] = transcripts::Lines(tr.All());
        tr.Clear();
        h.Draw(100);
        got["frame"] = transcripts::Lines(tr.All());
        tr.Clear();
        // Parameter, filter id and level (100 to 60) all change before one draw, so this step's
        // lines cover the three together.
        h.out.nEffectParam[0] = 20;
        h.out.dwFilterID = 0x10000062;
        h.Draw(60);
        got["param"] = transcripts::Lines(tr.All());
        ASSERT_TRUE(h.LoseContext());
        h.out.nEffectParam[0] = 20;  // the new output description keeps the settings
        h.out.dwFilterID = 0x10000062;
        tex = vyrtest::UploadImage(src);  // the old name went with the context
        h.frames.SetTexture(tex, false, src.width, src.height);
        // Cleared after the context loss and the new upload, which keeps their lines out of this
        // step.
        tr.Clear();
        h.Draw(60);
        got["lost"] = transcripts::Lines(tr.All());
        tr.Clear();
        h.Destroy(1);
        got["destroy"] = transcripts::Lines(tr.All());
    }
    // Printed before the comparison, so a step that differs still shows its lines.
    if (getenv("VYR_TRANSCRIPT_DUMP") != nullptr) {
        printf("[%s]\n", f.name);
        for (const char* s : kSteps)
            for (const std::string& l : got[s]) printf("%s\t%s\n", s, l.c_str());
    }
    for (const char* step : kSteps) {
        std::vector<Expected> exp;
        std::string error;
        // at() throws for a step the section lacks; the table test above reports that case by
        // name.
        transcripts::Expand(t, rows->second.at(step), f.name, &exp, &error);
        EXPECT_EQ(error, "") << f.name << " " << step;
        const std::string diff = transcripts::CompareStep(exp, got[step]);
        EXPECT_EQ(diff, "") << f.name << ", step " << step << ":\n" << diff;
    }
}

// GoogleTest needs unique test names, so no two rows may share a name.
INSTANTIATE_TEST_SUITE_P(All, TraceTranscripts, ::testing::ValuesIn(kFilters),
                         [](const ::testing::TestParamInfo<FilterRow>& i) { return std::string("f") + i.param.name; });

}  // namespace
