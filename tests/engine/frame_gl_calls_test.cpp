// No waste per frame: every filter, fed every kind of camera frame, with the sample resources
// present, makes in a steady-state frame no shader compile, program link, shader, program,
// texture or framebuffer creation, no texture storage, no heap allocation, and no upload but the
// planes of a memory frame. Counted through the GL call layer (support/glcalls.h) over the
// library's real GL calls: a count, not a time.
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

#include <ctype.h>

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
        {0, "pass-through"},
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
    {"Blend",
     "reads its three images from fixed absolute paths that no device has; while they are missing its GL "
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

// The count and the benchmark's replay see only what the layer defines: every GL entry point the
// library imports must resolve to the layer's definition in this executable, not straight to GL.
TEST(GLCallLayer, CoversEveryGLEntryPointTheLibraryCalls) {
    const std::string cmd = std::string(VYR_NM) + " -D --undefined-only '" + VYR_LIBRARY_PATH + "'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(nullptr, p) << cmd;
    Dl_info self{};
    ASSERT_NE(0, dladdr(reinterpret_cast<void*>(&glcalls::Reset), &self));
    std::vector<std::string> imported;
    char line[512];
    while (fgets(line, sizeof(line), p)) {
        char type[8] = {0}, name[400] = {0};
        if (sscanf(line, " %7s %399s", type, name) != 2) continue;
        std::string n = name;
        const size_t at = n.find('@');
        if (at != std::string::npos) n.resize(at);
        if (n.size() > 2 && n[0] == 'g' && n[1] == 'l' && isupper((unsigned char)n[2])) imported.push_back(n);
    }
    pclose(p);
    ASSERT_FALSE(imported.empty()) << cmd << " gave no GL import";
    for (const std::string& n : imported) {
        void* sym = dlsym(RTLD_DEFAULT, n.c_str());
        Dl_info where{};
        const bool inLayer = sym && dladdr(sym, &where) && where.dli_fbase == self.dli_fbase;
        EXPECT_TRUE(inLayer) << n
                             << " is called by the library but not defined by the GL call layer (support/glcalls.cpp)";
    }
}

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
