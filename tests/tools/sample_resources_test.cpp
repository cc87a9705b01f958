// The sample resource directory: every file decodes with the library's own decoder at the size
// its name states, rewriting a folder leaves it complete, removal takes only the sample files;
// and the command-line renderer's --res sample gives the filters that read image files a
// picture to draw.
#include <ctype.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gltoolkit/xpngdecoder.h"
#include "platform/xbitmap.h"
#include "tools/chart/xsampleresources.h"
#include "tools/chart/xtestchart.h"
#include "tools/render_cli.h"

namespace {

using vyrtools::CliRun;
using vyrtools::ReadPng;
using vyrtools::RunRender;

std::string OutDir() {
    const char* d = getenv("VYR_TEST_OUTPUT");
    std::string dir = d && *d ? d : ".";
    mkdir(dir.c_str(), 0755);
    return dir;
}

// A fresh folder of this suite's own under the test output.
std::string FreshDir(const char* name) {
    const std::string dir = OutDir() + "/" + name;
    vyrchart::RemoveSampleResources(dir.c_str());
    DIR* d = opendir(dir.c_str());
    if (d) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) remove((dir + "/" + e->d_name).c_str());
        closedir(d);
        rmdir(dir.c_str());
    }
    return dir;
}

std::set<std::string> Listing(const std::string& dir) {
    std::set<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.insert(e->d_name);
    closedir(d);
    return names;
}

// The size a file name states: "_WxH." gives both sides, a number just before the extension
// ("backlight_256", "blackboard1024") the width. False when the name states none.
bool StatedSize(const std::string& name, int* w, int* h) {
    const size_t dot = name.rfind('.');
    size_t end = dot == std::string::npos ? name.size() : dot, begin = end;
    while (begin > 0 && isdigit((unsigned char)name[begin - 1])) --begin;
    if (begin == end) return false;
    const int last = atoi(name.substr(begin, end - begin).c_str());
    if (begin > 1 && name[begin - 1] == 'x') {
        size_t b2 = begin - 1;
        while (b2 > 0 && isdigit((unsigned char)name[b2 - 1])) --b2;
        if (b2 < begin - 1) {
            *w = atoi(name.substr(b2, begin - 1 - b2).c_str());
            *h = last;
            return true;
        }
    }
    *w = last;
    *h = -1;
    return true;
}

// Every filter's file decodes with the library's decoder, as the filter reads it: the stated
// size, the format of its channels, and the generated pixels bit for bit.
TEST(SampleResources, EveryFileDecodesAtItsStatedSize) {
    const std::string dir = FreshDir("sample_resources_decode");
    std::string why;
    ASSERT_TRUE(vyrchart::WriteSampleResources(dir.c_str(), &why)) << why;
    size_t n = 0;
    const vyrchart::SampleResource* rows = vyrchart::SampleResources(&n);
    ASSERT_EQ(n, 17u) << "the files of ColdLomo (2), Golden and the Pravo13 pair (1), JapanBackLight (2), "
                         "Lomography58, Riseinstagram, RiseinstagramModified, Zorav (3), EarlyBird (5) and Lomo2";
    for (size_t i = 0; i < n; ++i) {
        const vyrchart::SampleResource& r = rows[i];
        SCOPED_TRACE(r.szFile);
        EXPECT_EQ(vyrchart::FindSampleResource(r.szFile), &r);
        int sw = 0, sh = 0;
        if (StatedSize(r.szFile, &sw, &sh)) {
            EXPECT_EQ(r.width, sw) << "the width the name states";
            if (sh > 0) {
                EXPECT_EQ(r.height, sh) << "the height the name states";
            }
        }
        __tag_XBITMAP* bmp = nullptr;
        ASSERT_EQ(CXImgUtility::LoadPngImg((dir + "/" + r.szFile).c_str(), &bmp, 0), 0);
        ASSERT_NE(bmp, nullptr);
        EXPECT_EQ(bmp->width, r.width);
        EXPECT_EQ(bmp->height, r.height);
        const unsigned long format =
            r.channels == 1 ? XBMP_FMT_GRAY8 : (r.channels == 3 ? XBMP_FMT_RGB24 : XBMP_FMT_RGBA32);
        EXPECT_EQ(bmp->format, format);
        const std::vector<uint8_t> px = vyrchart::MakeSampleImage(r);
        long differ = 0;
        if (bmp->format == format && bmp->width == r.width && bmp->height == r.height)
            for (int y = 0; y < r.height; ++y)
                differ += memcmp(bmp->plane[0] + (size_t)y * bmp->pitch[0], &px[(size_t)y * r.width * r.channels],
                                 (size_t)r.width * r.channels) != 0;
        EXPECT_EQ(differ, 0) << "rows that differ from the generated pixels";
        XBmpFree(bmp);
    }
    EXPECT_EQ(vyrchart::FindSampleResource("F:/Ombrix/blend/bg.png"), nullptr);
    vyrchart::RemoveSampleResources(dir.c_str());
}

// Filling a folder that already holds the files (another test process did it first) leaves the
// same complete set and no temporary files; removal takes the sample files and nothing else.
TEST(SampleResources, RewriteKeepsTheSetAndRemovalTakesOnlyItsFiles) {
    const std::string dir = FreshDir("sample_resources_rewrite");
    std::string why;
    ASSERT_TRUE(vyrchart::WriteSampleResources(dir.c_str(), &why)) << why;
    ASSERT_TRUE(vyrchart::WriteSampleResources(dir.c_str(), &why)) << why;
    size_t n = 0;
    const vyrchart::SampleResource* rows = vyrchart::SampleResources(&n);
    std::set<std::string> expected;
    for (size_t i = 0; i < n; ++i) expected.insert(rows[i].szFile);
    EXPECT_EQ(Listing(dir), expected);

    FILE* f = fopen((dir + "/app_own.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    vyrchart::RemoveSampleResources(dir.c_str());
    EXPECT_EQ(Listing(dir), std::set<std::string>{"app_own.png"}) << "an app's own file stays, and its folder";
    remove((dir + "/app_own.png").c_str());
    vyrchart::RemoveSampleResources(dir.c_str());
    struct stat st;
    EXPECT_NE(stat(dir.c_str(), &st), 0) << "the emptied folder is removed";

    EXPECT_FALSE(vyrchart::WriteSampleResources("/nonexistent-parent/sample", &why));
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
    EXPECT_FALSE(vyrchart::WriteSampleResources("", &why));
}

// ---------------------------------------------------------------- vyr render --res sample

// Mean luminance of a column band of the chart's grey ramp (0.55..0.63 of the height).
double RampLuma(const std::vector<uint8_t>& rgba, int w, int h, double u) {
    double sum = 0;
    int n = 0;
    for (int y = (int)(h * 0.57); y < (int)(h * 0.61); ++y)
        for (int x = (int)(w * (u - 0.02)); x < (int)(w * (u + 0.02)); ++x, ++n) {
            const uint8_t* p = &rgba[((size_t)y * w + x) * 4];
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        }
    return n ? sum / n : 0.0;
}

// Each filter that reads image files draws the chart with --res sample: its grey ramp keeps its
// order at two places mirrored about the centre (a vignette or a centred glow touches both
// alike). Without a resource directory these filters draw nothing (or black).
TEST(RenderCliSampleResources, ResourceFiltersDrawTheChart) {
    const struct {
        const char* id;
        const char* name;
    } filters[] = {
        {"0x10000050", "ColdLomo"},        {"0x10000074", "Golden"},        {"0x10000054", "JapanBackLight"},
        {"0x10000197", "Lomography58"},    {"0x100001a3", "Riseinstagram"}, {"0x1000017a", "RiseinstagramModified"},
        {"0x100001ac", "Pravo13Modified"}, {"0x100001ad", "Pravo13ModifiedDark"},
        {"0x10000eee", "Zorav"},           {"0x10000eec", "EarlyBird"},     {"0x10000083", "Lomo2"},
    };
    for (const auto& f : filters) {
        SCOPED_TRACE(f.name);
        const std::string out = OutDir() + "/render_cli_sample_res_" + f.name + ".png";
        remove(out.c_str());
        const CliRun r = RunRender(std::string("--effect ") + f.id + " --res sample --output '" + out + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(ReadPng(out, &rgba, &w, &h));
        ASSERT_EQ(w, vyrchart::kDefaultChartWidth);
        ASSERT_EQ(h, vyrchart::kDefaultChartHeight);
        const double dark = RampLuma(rgba, w, h, 0.3), light = RampLuma(rgba, w, h, 0.7);
        EXPECT_GT(light, dark + 20.0) << "grey ramp at 30 % " << dark << ", at 70 % " << light;
    }
}

TEST(RenderCliSampleResources, HelpNamesTheSampleDirectory) {
    const CliRun r = RunRender("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("--res sample"), std::string::npos) << r.output;
}

}  // namespace
