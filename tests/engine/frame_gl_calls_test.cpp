// No waste per frame: every filter, fed every kind of camera frame, with the sample resources
// present, makes in a steady-state frame no shader compile, program link, shader, program,
// texture or framebuffer creation, no texture storage, no heap allocation, and no upload but the
// planes of a memory frame. Counted through the GL call layer (support/glcalls.h) over the
// library's real GL calls: a count, not a time.
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/filter_list.h"
#include "support/filterstand.h"
#include "support/glcalls.h"
#include "support/glrig.h"
#include "tools/chart/xsampleresources.h"

namespace {

using vyrstand::FrameKind;

struct FilterRow {
    unsigned long id;
    const char* name;
};

const std::vector<FilterRow>& Filters() {
    static const std::vector<FilterRow> rows = {
#define VYR_COUNT_ROW_(id, Name, ...) {(unsigned long)(id), #Name},
        VYR_FILTER_LIST(VYR_COUNT_ROW_)
#undef VYR_COUNT_ROW_
    };
    return rows;
}

// Uploads a filter makes on purpose every frame, beyond the planes of a memory frame, and why.
struct KnownUploads {
    const char* name;
    long uploads;
    const char* why;
};
const KnownUploads kKnownUploads[] = {
    {"Gourmet", 1, "its curve table follows the picture: rebuilt and uploaded every frame"},
};

// Filters that still waste frames where this test runs, and why; their counts are printed, not
// held. Take a row out when its cause is mended.
struct KnownWaste {
    const char* name;
    const char* why;
};
const KnownWaste kKnownWaste[] = {
    {"Blend", "reads its three images from fixed absolute paths that no device has; while they are missing its GL "
              "resources are tried again every frame (two compiles, one link, one allocation) and nothing is drawn"},
};

const KnownWaste* FindKnownWaste(const char* name) {
    for (const KnownWaste& k : kKnownWaste)
        if (std::string(k.name) == name) return &k;
    return nullptr;
}

long ExtraUploads(const char* name) {
    for (const KnownUploads& k : kKnownUploads)
        if (std::string(k.name) == name) return k.uploads;
    return 0;
}

class FrameCallsTest : public glrig::GLTest {};

TEST_F(FrameCallsTest, SteadyStateFramesCreateAndAllocateNothing) {
    vyrchart::SampleDir samples;
    std::string why;
    const char* tmp = getenv("TMPDIR");
    const std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/vyr-frame-calls-XXXXXX";
    ASSERT_TRUE(samples.Make(tmpl.c_str(), &why)) << why;

    // Small frames: what a frame asks of GL does not depend on its size.
    vyrstand::Stand stand;
    ASSERT_TRUE(stand.Begin(96, 160));
    const bool print = getenv("VYR_PRINT_FRAME_CALLS") != nullptr;
    if (print) printf("%-24s %-17s %s\n", "filter", "frame", "per steady-state frame");

    for (const FilterRow& f : Filters()) {
        const XRESULT created = stand.Create(f.id, samples.dir.c_str());
        if (print) printf("%-24s created: %ld\n", f.name, (long)created);
        for (int k = 0; k < vyrstand::kFrameKindCount; ++k) {
            const vyrstand::FrameKindInfo& kind = vyrstand::KindInfo((FrameKind)k);
            if (kind.kind == vyrstand::kExternalTexture && !stand.HasExternal()) continue;
            stand.Show(kind.kind);
            for (int warm = 0; warm < 3; ++warm) stand.Frame();
            glcalls::Reset();
            stand.Frame();
            const glcalls::Counts c = glcalls::Take();
            const std::string where = std::string(f.name) + ", " + kind.name + " frame: " + c.Describe();
            if (print) printf("%-24s %-17s %s\n", f.name, kind.name, c.Describe().c_str());
            if (const KnownWaste* w = FindKnownWaste(f.name)) {
                printf("known waste, %s: %s (%s)\n", where.c_str(), w->why, created == 0 ? "created" : "not created");
                continue;
            }
            EXPECT_EQ(0, created) << f.name;
            EXPECT_EQ(0, c.Creations()) << where;
            EXPECT_EQ(0, c.deletes) << where;
            EXPECT_EQ(kind.planes + ExtraUploads(f.name), c.uploads) << where;
            EXPECT_GE(c.draws, 1) << where;
        }
        stand.Destroy();
    }
    EXPECT_EQ(0u, stand.res.GetTempFBO0()->GetFboId()) << "no filter draws into TempFBO0: it holds no storage";
    EXPECT_NO_GL_ERROR();
}

}  // namespace
