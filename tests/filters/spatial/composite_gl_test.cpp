// The composite filter 9Filters on the GL rig. Each of the fourteen sub-filter identifiers must
// draw exactly what the part filter draws when it is selected on its own (same programs, same
// tables, same passes: tolerance 0); the part filters' own suites check those pictures against
// CPU models. Identifiers that name no part copy the frame, checked against the source picture
// (and its turn) on the CPU. Switching the sub-filter frame by frame builds nothing; parts that
// cannot be built draw nothing while the others work; a lost context and a destroy leave no GL
// object of the composite behind, and the composite draws as before once it is made again.
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/source_frame.h"
#include "filters/spatial/xspatialfilters.h"
#include "gltoolkit/xglfbo.h"
#include "support/tracecapture.h"

namespace {

using vyrtest::FilterHarness;

const unsigned long kComposite = 0x10000ff0;

// The sub-filter identifiers, each the part filter's own effect identifier.
struct Sub {
    const char* name;
    unsigned long id;
};
const Sub kSubs[] = {
    {"BlackWhite", 0x10000062},      {"Suny", 0x10000008},           {"W02", 0x10000189},
    {"InstasizeTokyo", 0x100001a9},  {"ChromeYellow", 0x100001a8},   {"Pravo05Modified", 0x100001a5},
    {"Pravo15Modified", 0x100001a6}, {"Mono", 0x100001a7},           {"VSCof2Modified", 0x100001aa},
    {"Costal", 0x100001ab},          {"Pravo13Modified", 0x100001ac}, {"Pravo03", 0x100001ae},
    {"GaussianBlur2", 0x10000184},   {"Pravo13ModifiedDark", 0x100001ad},
};
const unsigned long kGaussianBlur2 = 0x10000184, kPravo13Modified = 0x100001ac, kPravo13ModifiedDark = 0x100001ad,
                    kBlackWhite = 0x10000062, kMono = 0x100001a7;

// Identifiers that name no part: zero, small values, the composite itself, a real filter that
// is not a part (GaussianBlur), the largest and a negative value.
const long kUnknownIds[] = {0, 1, 70, (long)kComposite, 0x10000eeb, 0x7fffffff, -5};

// The sentinel colour FilterHarness::Draw fills the target with before each frame.
const uint8_t kSentinel[4] = {51, 102, 153, 204};

// ------------------------------------------------------------------------------ pictures, frames

// Every texel different from its neighbours in all channels, so that a wrong texel or a turn
// shows; alpha varies too.
glrig::Image Probe(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(x * 255 / (w - 1));
            p[1] = (uint8_t)(y * 255 / (h - 1));
            p[2] = (uint8_t)((7 * x + 3 * y) & 255);
            p[3] = (uint8_t)(200 + ((x + y) % 56));
        }
    return img;
}

glrig::Image Filled(int w, int h, const uint8_t c[4]) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) memcpy(img.at(x, y), c, 4);
    return img;
}

using namespace vyrtest::feed;

CX9FiltersRender* CompositeOf(FilterHarness& h) {
    COmbrixEffect* e = h.Effect();
    return e ? dynamic_cast<CX9FiltersRender*>(e->GetRender()) : nullptr;
}

// What every sub-filter draws when selected on its own, in the harness's geometry.
std::map<unsigned long, glrig::Image> DirectPictures(FilterHarness& h, Source source, const glrig::Image& pic,
                                                     long turn, long level) {
    std::map<unsigned long, glrig::Image> out;
    for (const Sub& s : kSubs) {
        if (h.Create(s.id) != 0) {
            ADD_FAILURE() << s.name << " cannot be created on its own";
            continue;
        }
        Frame frame;
        if (!frame.Set(h, source, pic, turn)) {
            ADD_FAILURE() << "no frame";
            return out;
        }
        out[s.id] = h.Draw(level);
        h.Destroy(1);
    }
    return out;
}

// ------------------------------------------------------------------------------ the identifier list

// The composite's list against the identifiers of its fourteen parts, and nothing else.
TEST(CompositeEntries, EveryPartIdentifierHasItsEntryAndNoOtherDoes) {
    std::vector<bool> used(X9FILTERS_PART_COUNT, false);
    for (const Sub& s : kSubs) {
        long e = CX9FiltersRender::FindEntry((long)s.id);
        ASSERT_GE(e, 0) << s.name;
        ASSERT_LT(e, X9FILTERS_PART_COUNT) << s.name;
        EXPECT_FALSE(used[e]) << s.name << " shares an entry";
        used[e] = true;
        long passes = CX9FiltersRender::EntryPasses(e);
        long want = s.id == kGaussianBlur2 ? X9FILTERS_PASSES_BLUR
                    : s.id == kPravo13ModifiedDark ? X9FILTERS_PASSES_DARK
                                                   : X9FILTERS_PASSES_ONE;
        EXPECT_EQ(passes, want) << s.name;
    }
    EXPECT_EQ(CX9FiltersRender::FindEntry((long)kGaussianBlur2), X9FILTERS_ENTRY_GAUSSIANBLUR2);
    EXPECT_EQ(CX9FiltersRender::FindEntry((long)kPravo13ModifiedDark), X9FILTERS_ENTRY_PRAVO13MODIFIEDDARK);
    for (long id : kUnknownIds) EXPECT_EQ(CX9FiltersRender::FindEntry(id), -1) << id;
    EXPECT_EQ(CX9FiltersRender::EntryPasses(-1), -1);
    EXPECT_EQ(CX9FiltersRender::EntryPasses(X9FILTERS_PART_COUNT), -1);
}

// ------------------------------------------------------------------------------ same pixels as the parts

struct Geometry {
    const char* name;
    int inW, inH, outW, outH;
    Source source;
    long turn;
    long level;
};

void PrintTo(const Geometry& g, std::ostream* os) { *os << g.name; }

// Every case expects the part's own picture exactly: the composite runs the same programs with
// the same tables and the same passes.
const Geometry kGeometries[] = {
    {"square_2d", 128, 128, 128, 128, k2D, 0, 100},
    {"external_level60", 128, 128, 128, 128, kOES, 0, 60},
    // A landscape frame turned into a portrait output: the framebuffers of the multi-pass parts
    // and the vignette follow their own sizes (Pravo13ModifiedDark's, the input's, is not compared).
    {"turned_portrait", 120, 80, 80, 120, k2D, 2, 100},
    {"memory_level35", 96, 64, 96, 64, kMemory, 0, 35},
};

class CompositeSameAsParts : public glrig::GLTest, public ::testing::WithParamInterface<Geometry> {};

TEST_P(CompositeSameAsParts, EveryIdentifierFrameByFrame) {
    const Geometry& g = GetParam();
    FilterHarness h;
    ASSERT_TRUE(h.Begin(g.outW, g.outH));
    const glrig::Image pic = Probe(g.inW, g.inH);
    std::map<unsigned long, glrig::Image> direct = DirectPictures(h, g.source, pic, g.turn, g.level);
    ASSERT_EQ(direct.size(), sizeof(kSubs) / sizeof(kSubs[0]));

    ASSERT_EQ(h.Create(kComposite), 0);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, g.source, pic, g.turn));
    CX9FiltersRender* r = CompositeOf(h);
    ASSERT_NE(r, nullptr);
    const glrig::Image sentinel = Filled(g.outW, g.outH, kSentinel);

    // Forward, then backward: a different sub-filter every frame, each drawn as its part draws.
    std::vector<unsigned long> order;
    for (const Sub& s : kSubs) order.push_back(s.id);
    for (size_t i = sizeof(kSubs) / sizeof(kSubs[0]); i-- > 0;) order.push_back(kSubs[i].id);
    for (size_t i = 0; i < order.size(); i++) {
        const unsigned long id = order[i];
        const char* name = "?";
        for (const Sub& s : kSubs)
            if (s.id == id) name = s.name;
        h.out.dwFilterID = (long)id;
        glrig::Image actual = h.Draw(g.level);
        // The composite keeps its Pravo13ModifiedDark framebuffer at the input texture's size,
        // the filter on its own at the output size: the two draw alike only where they agree
        // (DarkPartFramebufferFollowsTheInputTexture holds the composite's size).
        if (id == kPravo13ModifiedDark && (g.inW != g.outW || g.inH != g.outH)) continue;
        const glrig::Image& expected = direct[id];
        // The part drew something (its own suites say what).
        EXPECT_GT(vyrtest::CompareStats(expected, sentinel).max, 0) << name << " drew nothing on its own";
        EXPECT_IMAGES_NEAR(std::string("composite_") + g.name + "_" + name + (i < order.size() / 2 ? "" : "_back"),
                           actual, expected, 0)
            << "the part's own programs, tables and passes";
    }
    EXPECT_NO_GL_ERROR();
    h.End();
}

INSTANTIATE_TEST_SUITE_P(Geometries, CompositeSameAsParts, ::testing::ValuesIn(kGeometries),
                         [](const ::testing::TestParamInfo<Geometry>& i) { return std::string(i.param.name); });

// ------------------------------------------------------------------------------ switching builds nothing

struct Names {
    std::vector<unsigned int> programs, textures, fbos;
};

Names NamesOf(CX9FiltersRender* r) {
    Names n;
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++) {
        const _tag_X9FiltersEntry* e = r->GetEntry(i);
        for (long k = 0; k < X9FILTERS_PART_PROGRAMS; k++) n.programs.push_back(e->sProgram[k].GetProgramHandler());
        for (long k = 0; k < X9FILTERS_PART_TABLES; k++) n.textures.push_back(e->sTable[k].GetTextureId());
    }
    auto* blur = static_cast<CXGaussianBlur2Render*>(r->GetPart(X9FILTERS_ENTRY_GAUSSIANBLUR2));
    auto* dark = static_cast<CXPravo13ModifiedDarkRender*>(r->GetPart(X9FILTERS_ENTRY_PRAVO13MODIFIEDDARK));
    if (blur != nullptr) {
        n.fbos.push_back(blur->GetBlurFbo()->GetFboId());
        n.fbos.push_back(blur->GetCopyFbo()->GetFboId());
        n.textures.push_back(blur->GetBlurFbo()->GetTextureId());
        n.textures.push_back(blur->GetCopyFbo()->GetTextureId());
    }
    if (dark != nullptr) {
        n.fbos.push_back(dark->GetFbo()->GetFboId());
        n.textures.push_back(dark->GetFbo()->GetTextureId());
    }
    return n;
}

class CompositeSwitching : public glrig::GLTest {};

// Every entry is built when the GL resources are created; frames that switch the sub-filter
// (and an unknown one) compile nothing, build no table and keep every GL name.
TEST_F(CompositeSwitching, BuildsEverythingOnceAndNothingPerFrame) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(64, 64));
    TraceCapture traces;
    ASSERT_EQ(h.Create(kComposite), 0);
    EXPECT_TRUE(traces.Contains("==>CX9FiltersRender::CreateGlResource(): successful, renderFBOSize=(64, 64)",
                                "costTime="));
    CX9FiltersRender* r = CompositeOf(h);
    ASSERT_NE(r, nullptr);
    for (long i = 0; i < X9FILTERS_PART_COUNT; i++) {
        ASSERT_NE(r->GetPart(i), nullptr) << i;
        EXPECT_NE(r->GetEntry(i)->sProgram[0].GetProgramHandler(), 0u) << "entry " << i << " not built";
    }
    EXPECT_NE(r->GetEntry(X9FILTERS_ENTRY_GAUSSIANBLUR2)->sProgram[1].GetProgramHandler(), 0u);

    Frame frame;
    ASSERT_TRUE(frame.Set(h, k2D, Probe(64, 64), 0));
    // One frame of each multi-pass part makes its framebuffers; from then on nothing changes.
    h.out.dwFilterID = (long)kGaussianBlur2;
    h.Draw(100);
    h.out.dwFilterID = (long)kPravo13ModifiedDark;
    h.Draw(100);
    const Names before = NamesOf(r);
    traces.Clear();
    for (int round = 0; round < 3; round++) {
        for (const Sub& s : kSubs) {
            h.out.dwFilterID = (long)s.id;
            h.Draw(80);
        }
        h.out.dwFilterID = 0;
        h.Draw(80);
    }
    const Names after = NamesOf(r);
    EXPECT_EQ(before.programs, after.programs);
    EXPECT_EQ(before.textures, after.textures);
    EXPECT_EQ(before.fbos, after.fbos);
    EXPECT_FALSE(traces.Contains("CreateProgramAndTable")) << traces.All();
    EXPECT_FALSE(traces.Contains("CreateTableTexture")) << traces.All();
    EXPECT_FALSE(traces.Contains("CX9FiltersRender::CreateGlResource"));
    // The frame traces name the sub-filter and the frame.
    EXPECT_TRUE(traces.Contains("==>CX9FiltersRender::RenderFilter(): start, dwFilterID=268435554"));
    EXPECT_TRUE(traces.Contains("==>CX9FiltersRender::RenderFilter(): bOESTexture = 0, fOpacity = 0.80, "
                                "matTexture = 1(1.0, 0.0, 0.0, 0.0), 2(0.0, 1.0, 0.0, 0.0),\t\t3(0.0, 0.0, 1.0, "
                                "0.0), 4(0.0, 0.0, 0.0, 1.0)"));
    EXPECT_TRUE(traces.Contains("==>CX9FiltersRender::RenderFilter(): finished, costTime="));
    EXPECT_TRUE(traces.Contains("tmpFbo[0] size = ("));
    EXPECT_NO_GL_ERROR();
    h.End();
}

// The composite's Pravo13ModifiedDark part keeps its framebuffer at the input texture's size
// (the filter on its own keeps it at the output size).
TEST_F(CompositeSwitching, DarkPartFramebufferFollowsTheInputTexture) {
    FilterHarness h;
    ASSERT_TRUE(h.Begin(64, 48));
    ASSERT_EQ(h.Create(kComposite), 0);
    CX9FiltersRender* r = CompositeOf(h);
    ASSERT_NE(r, nullptr);
    auto* dark = static_cast<CXPravo13ModifiedDarkRender*>(r->GetPart(X9FILTERS_ENTRY_PRAVO13MODIFIEDDARK));
    ASSERT_NE(dark, nullptr);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, k2D, Probe(40, 72), 0));
    h.out.dwFilterID = (long)kPravo13ModifiedDark;
    h.Draw(100);
    EXPECT_EQ(dark->GetFbo()->GetSize().lWidth, 40);
    EXPECT_EQ(dark->GetFbo()->GetSize().lHeight, 72);
    ASSERT_TRUE(frame.Set(h, k2D, Probe(56, 24), 0));
    h.Draw(100);
    EXPECT_EQ(dark->GetFbo()->GetSize().lWidth, 56);
    EXPECT_EQ(dark->GetFbo()->GetSize().lHeight, 24);
    h.End();
}

// ------------------------------------------------------------------------------ unknown identifiers

// The source picture as the copy pass shows it: turn code 0 leaves it, turn code 2 (90 degrees)
// shows at output pixel (x, y) of an n x n output the source texel (y, n - 1 - x): the quad's
// top-left corner reads the source's top-right corner (texture coordinates t1, t2, t3, t0).
glrig::Image Turned(const glrig::Image& src, long turn) {
    if (turn == 0) return src;
    glrig::Image out(src.height, src.width);
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++) memcpy(out.at(x, y), src.at(y, out.width - 1 - x), 4);
    return out;
}

class CompositeUnknown : public glrig::GLTest {};

// Any identifier that names no part copies the frame unchanged (turned by its angles), at every
// level, and alpha included.
TEST_F(CompositeUnknown, CopiesTheFrameWhateverTheLevel) {
    struct Case {
        const char* name;
        Source source;
        long turn;
    };
    const Case cases[] = {{"2d", k2D, 0}, {"external", kOES, 0}, {"turned", k2D, 2}};
    const int n = 64;
    const glrig::Image pic = Probe(n, n);
    for (const Case& c : cases) {
        FilterHarness h;
        ASSERT_TRUE(h.Begin(n, n));
        ASSERT_EQ(h.Create(kComposite), 0);
        Frame frame;
        ASSERT_TRUE(frame.Set(h, c.source, pic, c.turn));
        const glrig::Image expected = Turned(pic, c.turn);
        for (long id : kUnknownIds)
            for (long level : {100L, 37L, 0L}) {
                h.out.dwFilterID = id;
                glrig::Image actual = h.Draw(level);
                EXPECT_IMAGES_NEAR(std::string("unknown_") + c.name + "_" + std::to_string(id) + "_" +
                                       std::to_string(level),
                                   actual, expected, 0)
                    << "nearest texels at the same size: the copy is exact";
            }
        // Between known ones too: a part's frame, then an unknown identifier copies again.
        h.out.dwFilterID = (long)kMono;
        h.Draw(100);
        h.out.dwFilterID = 12345;
        EXPECT_IMAGES_NEAR(std::string("unknown_after_part_") + c.name, h.Draw(100), expected, 0);
        EXPECT_NO_GL_ERROR();
        h.End();
    }
}

// ------------------------------------------------------------------------------ the blur radius

class CompositeBlur : public glrig::GLTest {};

// lAuxParam1 0 blurs with radius 20; a change between frames resizes the part's blur
// framebuffer at the next frame; every radius draws what GaussianBlur2 draws on its own.
TEST_F(CompositeBlur, RadiusFollowsTheOutputDescription) {
    const int w = 120, hgt = 90;
    FilterHarness h;
    ASSERT_TRUE(h.Begin(w, hgt));
    const glrig::Image pic = Probe(w, hgt);
    const long radii[] = {0, 20, 3, 9, 0};
    std::map<long, glrig::Image> direct;
    for (long aux : radii) {
        if (direct.count(aux)) continue;
        h.out.lAuxParam1 = aux;
        ASSERT_EQ(h.Create(kGaussianBlur2), 0);
        Frame frame;
        ASSERT_TRUE(frame.Set(h, k2D, pic, 0));
        direct[aux] = h.Draw(100);
        h.Destroy(1);
    }
    EXPECT_IMAGES_NEAR("blur_direct_0_is_20", direct[0], direct[20], 0);

    ASSERT_EQ(h.Create(kComposite), 0);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, k2D, pic, 0));
    CX9FiltersRender* r = CompositeOf(h);
    ASSERT_NE(r, nullptr);
    auto* part = static_cast<CXGaussianBlur2Render*>(r->GetPart(X9FILTERS_ENTRY_GAUSSIANBLUR2));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetBlurFbo()->GetFboId(), 0u) << "made at the first frame that selects the blur";
    h.out.dwFilterID = (long)kGaussianBlur2;
    for (long aux : radii) {
        h.out.lAuxParam1 = aux;
        glrig::Image actual = h.Draw(100);
        EXPECT_IMAGES_NEAR("blur_composite_" + std::to_string(aux), actual, direct[aux], 0);
        _tag_XGaussianBlurParam bp;
        ASSERT_EQ(XGaussianBlur_CalcParam(aux < 1 ? 20 : aux, w, hgt, &bp), 0);
        EXPECT_EQ(part->GetBlurFbo()->GetWidth(), bp.lBlurWidth) << aux;
        EXPECT_EQ(part->GetBlurFbo()->GetHeight(), bp.lBlurHeight) << aux;
        EXPECT_EQ(part->GetCopyFbo()->GetWidth(), w);
        EXPECT_EQ(part->GetCopyFbo()->GetHeight(), hgt);
    }
    EXPECT_NO_GL_ERROR();
    h.End();
}

// ------------------------------------------------------------------------------ parts that cannot be built

class CompositeFailedParts : public glrig::GLTest {};

// Without a resource directory Pravo13Modified and Pravo13ModifiedDark cannot read their layer
// image: their entries keep no program and their frames draw nothing (the target keeps what it
// held); every other entry still draws as its part.
TEST_F(CompositeFailedParts, MissingLayerImageLeavesOnlyThoseEntriesEmpty) {
    const int n = 64;
    FilterHarness h;
    ASSERT_TRUE(h.Begin(n, n));
    const glrig::Image pic = Probe(n, n);
    std::map<unsigned long, glrig::Image> direct = DirectPictures(h, k2D, pic, 0, 100);

    ASSERT_EQ(h.Create(kComposite, ""), 0) << "the composite itself is created";
    Frame frame;
    ASSERT_TRUE(frame.Set(h, k2D, pic, 0));
    CX9FiltersRender* r = CompositeOf(h);
    ASSERT_NE(r, nullptr);
    const glrig::Image sentinel = Filled(n, n, kSentinel);
    for (const Sub& s : kSubs) {
        const bool needsImage = s.id == kPravo13Modified || s.id == kPravo13ModifiedDark;
        const long e = CX9FiltersRender::FindEntry((long)s.id);
        EXPECT_EQ(r->GetEntry(e)->sProgram[0].GetProgramHandler() == 0, needsImage) << s.name;
        if (needsImage) {
            EXPECT_EQ(r->GetEntry(e)->sTable[0].GetTextureId(), 0u) << s.name << ": no half-built table";
            EXPECT_EQ(r->GetEntry(e)->sTable[1].GetTextureId(), 0u) << s.name;
        }
        h.out.dwFilterID = (long)s.id;
        glrig::Image actual = h.Draw(100);
        EXPECT_IMAGES_NEAR(std::string("failed_part_") + s.name, actual, needsImage ? sentinel : direct[s.id], 0);
    }
    h.out.dwFilterID = 0;
    EXPECT_IMAGES_NEAR("failed_part_copy", h.Draw(100), pic, 0);
    EXPECT_NO_GL_ERROR();
    h.End();
}

// ------------------------------------------------------------------------------ lost context and destroy

class CompositeLifecycle : public glrig::GLTest {};

// A lost context forgets every name of the composite and its parts and deletes the parts; the
// next frame makes them again and every entry draws as before.
TEST_F(CompositeLifecycle, LostContextRebuildsEveryPart) {
    const int n = 64;
    FilterHarness h;
    ASSERT_TRUE(h.Begin(n, n));
    const glrig::Image pic = Probe(n, n);
    ASSERT_EQ(h.Create(kComposite), 0);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, k2D, pic, 0));
    std::map<unsigned long, glrig::Image> before;
    for (const Sub& s : kSubs) {
        h.out.dwFilterID = (long)s.id;
        before[s.id] = h.Draw(90);
    }
    CX9FiltersRender* r = CompositeOf(h);
    ASSERT_NE(r, nullptr);

    for (int loss = 0; loss < 2; loss++) {
        ASSERT_TRUE(h.LoseContext());
        frame.Forget();
        EXPECT_FALSE(r->IsReady());
        for (long i = 0; i < X9FILTERS_PART_COUNT; i++) {
            EXPECT_EQ(r->GetPart(i), nullptr) << "part " << i << " kept after the loss";
            const _tag_X9FiltersEntry* e = r->GetEntry(i);
            for (long k = 0; k < X9FILTERS_PART_PROGRAMS; k++)
                EXPECT_EQ(e->sProgram[k].GetProgramHandler(), 0u) << "entry " << i << " keeps a lost name";
            for (long k = 0; k < X9FILTERS_PART_TABLES; k++)
                EXPECT_EQ(e->sTable[k].GetTextureId(), 0u) << "entry " << i << " keeps a lost name";
        }
        ASSERT_TRUE(frame.Set(h, k2D, pic, 0));
        for (const Sub& s : kSubs) {
            h.out.dwFilterID = (long)s.id;
            EXPECT_IMAGES_NEAR(std::string("lost_context_") + s.name, h.Draw(90), before[s.id], 0);
        }
        for (long i = 0; i < X9FILTERS_PART_COUNT; i++) EXPECT_NE(r->GetPart(i), nullptr);
        EXPECT_NO_GL_ERROR();
    }
    h.End();
}

// Destroying the effect deletes every program, table and framebuffer the composite made, once,
// and nothing of the shared resources.
TEST_F(CompositeLifecycle, DestroyDeletesEveryObjectOnce) {
    const int n = 48;
    FilterHarness h;
    ASSERT_TRUE(h.Begin(n, n));
    ASSERT_EQ(h.Create(kComposite), 0);
    Frame frame;
    ASSERT_TRUE(frame.Set(h, k2D, Probe(n, n), 0));
    for (const Sub& s : kSubs) {
        h.out.dwFilterID = (long)s.id;
        h.Draw(100);
    }
    CX9FiltersRender* r = CompositeOf(h);
    ASSERT_NE(r, nullptr);
    const Names names = NamesOf(r);
    long programs = 0, textures = 0;
    for (unsigned int p : names.programs)
        if (p != 0) {
            programs++;
            EXPECT_TRUE(glIsProgram(p));
        }
    for (unsigned int t : names.textures)
        if (t != 0) {
            textures++;
            EXPECT_TRUE(glIsTexture(t));
        }
    EXPECT_EQ(programs, 15) << "fourteen parts, GaussianBlur2 with two programs";
    EXPECT_GE(textures, 12 + 3 + 3) << "a table for each table filter, three two-texture parts, three framebuffers";
    ASSERT_EQ(names.fbos.size(), 3u);
    for (unsigned int f : names.fbos) EXPECT_TRUE(glIsFramebuffer(f));
    const unsigned int shared = h.res.GetQuadProgramExt()->GetProgramHandler();

    h.Destroy(1);
    for (unsigned int p : names.programs)
        if (p != 0) {
            EXPECT_FALSE(glIsProgram(p)) << p;
        }
    for (unsigned int t : names.textures)
        if (t != 0) {
            EXPECT_FALSE(glIsTexture(t)) << t;
        }
    for (unsigned int f : names.fbos) EXPECT_FALSE(glIsFramebuffer(f)) << f;
    EXPECT_TRUE(glIsProgram(shared)) << "the shared copy program is not the composite's";
    EXPECT_NO_GL_ERROR();

    // Created and destroyed again at once, and created and destroyed without a frame.
    ASSERT_EQ(h.Create(kComposite), 0);
    h.Destroy(1);
    ASSERT_EQ(h.Create(kComposite), 0);
    h.Destroy(0);
    EXPECT_NO_GL_ERROR();
    h.End();
}

}  // namespace
