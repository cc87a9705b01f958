// The colour-cube lookup on the GPU: the identity cube gives the picture back through every
// base text the cube filters use; the Part-style anchors (black, white, grey); ReverseLomo's
// tint and lookup against its CPU model at two frame sizes, levels and alpha, and after a lost
// context; the cube traces and failures; the composite's entry with objects of its own.
#include <math.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/colour/cube_model.h"
#include "filters/colour/xcolourfilters.h"
#include "filters/common/filter_harness.h"
#include "filters/common/xshadertexts.h"
#include "support/tracecapture.h"
#include "tools/assetgen/xcubelooks.h"
#include "tools/common/xpngwriter.h"

namespace {

using vyrtest::FilterHarness;

std::vector<uint8_t> IdentityCubePng() {
    std::vector<uint8_t> rgb(XCUBE_BYTES);
    XCube_Fill(XCubeLook_Identity, rgb.data());
    XPngWriteImage img;
    img.width = XCUBE_SIZE;
    img.height = XCUBE_SIZE;
    img.colorType = XPNGW_RGB;
    img.samples.assign(rgb.begin(), rgb.end());
    std::vector<uint8_t> png;
    XPngWriter_ToMemory(img, png);
    return png;
}

const std::vector<uint8_t>& IdentityPng() {
    static const std::vector<uint8_t> s_png = IdentityCubePng();
    return s_png;
}

// The cube lookup alone, in each base text a cube filter uses.
const char* g_szVS = VYR_VS_COMMON;
const char* g_szVS3 = VYR_VS_THREE_COMPONENT;
const char* g_szBaseHigh = VYR_FS_BASE_COMMON;
const char* g_szBaseMedium = VYR_FS_BASE_MEDIUMP;
const char* g_szBaseLow = VYR_FS_BASE_LOWP;
const char* g_szBaseNoParam = VYR_FS_BASE_NO_PARAM;
const char* g_szBaseTwo = VYR_FS_BASE_TWO_TABLES;
const char* g_szBaseTwoNoPose = VYR_FS_BASE_TWO_TABLES_NO_POSE;
const char* g_szLookup0 = VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable) VYR_FS_MAIN(func);
const char* g_szLookup1 = VYR_GLSL_COLOR_CUBE(func, sampler2DEffectTable1) VYR_FS_MAIN(func);

class CubeGL : public glrig::GLTest {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(h.Begin(256, 256));
    }
    void TearDown() override {
        h.End();
        glrig::FreeTexture(tex);
        glrig::GLTest::TearDown();
    }
    void Show(const glrig::Image& src) {
        glrig::FreeTexture(tex);
        tex = vyrtest::UploadImage(src);
        ASSERT_NE(tex, 0u);
        h.frames.SetTexture(tex, false, src.width, src.height);
    }
    _tag_XIRender_Param Param() {
        _tag_XIRender_Param p{};
        p.lShortSide = h.width;
        p.lLongSide = h.height;
        p.pRenderResource = &h.res;
        p.pOutputFbo = &h.out;
        p.fnLockCameraImgData = vyrtest::FrameStore::Lock;
        p.fnUnlockCameraImgData = vyrtest::FrameStore::Unlock;
        p.pUserData = &h.frames;
        return p;
    }
    // One frame of a renderer of the template at full level.
    glrig::Image DrawWith(CXProgramTableRender& r, XRESULT* pBegin = nullptr) {
        _tag_XIRender_Param p = Param();
        XRESULT res = r.BeginRender(&p);
        if (pBegin) *pBegin = res;
        _tag_XIRender_LayerInfo layer{};
        layer.lOpacity = 100;
        if (res == 0) r.RenderLayer(&layer);
        r.EndRender();
        return glrig::ReadFbo(h.target);
    }
    FilterHarness h;
    unsigned int tex = 0;
};

// Where a lowp source value lands near a texel edge: the rig's GPU hands lowp source colours in
// half precision, truncated (up to 2^-11 of the value low, 0.12 of a level at the top), which
// moves the position inside a tile by up to 63/256 of that, 0.03 of a texel.
bool NearTexelEdge(int v) {
    double t = 63.0 * v / 256.0 + 0.5;
    double f = t - floor(t);
    return f < 0.03 || f > 0.97;
}

// ------------------------------------------------------------------ the identity cube

struct IdentityCase {
    const char* name;
    const char* const* vs;
    const char* const* base;
    const char* const* own;
    int cubeIndex;
};

const IdentityCase kIdentityCases[] = {
    {"highp", &g_szVS, &g_szBaseHigh, &g_szLookup0, 0},            // Costal, InstasizeTokyo, Pravo03
    {"mediump", &g_szVS3, &g_szBaseMedium, &g_szLookup0, 0},       // ReverseLomo's texts
    {"lowp", &g_szVS, &g_szBaseLow, &g_szLookup0, 0},              // Pravo05Modified
    {"mediump_no_param", &g_szVS3, &g_szBaseNoParam, &g_szLookup0, 0},  // VSCof2Modified
    {"two_tables", &g_szVS, &g_szBaseTwo, &g_szLookup0, 0},         // Pravo15Modified
    {"two_tables_no_pose", &g_szVS, &g_szBaseTwoNoPose, &g_szLookup1, 1},  // HoneyPomelo, SnowBaby
};

// The identity cube through the lookup gives the picture back. Tolerances, per channel:
//   blue 1: mixed between the two nearest levels, only the mix's 8-bit rounding remains;
//   red, green 3: picked at the nearest of 64 levels (half a step of 256 / 63) plus rounding;
//   red, green 7 where the source value lies within 0.03 of a texel edge (NearTexelEdge): the
//     truncated lowp source colour may pick the neighbouring level, one step (4.06) further.
TEST_F(CubeGL, IdentityCubeGivesThePictureBack) {
    glrig::Image src = vyrtest::ProbeXY();
    Show(src);
    for (const IdentityCase& c : kIdentityCases) {
        SCOPED_TRACE(c.name);
        _tag_XProgramTableDesc desc = {"CXIdentityCubeRender", c.vs, c.base, c.own, 2,
                                       {VYR_CUBE_NO_TABLE, VYR_CUBE_NO_TABLE}, XCONSTANTS_NONE, nullptr, 0};
        desc.sTable[c.cubeIndex].lKind = XTABLE_KIND_IMAGE;
        desc.sTable[c.cubeIndex].pImage = IdentityPng().data();
        desc.sTable[c.cubeIndex].lImageBytes = IdentityPng().size();
        desc.sTable[c.cubeIndex].lFilterMode = XGLTEXTURE_FILTER_NEAREST;
        CXProgramTableRender r(&desc);
        XRESULT begin = 1;
        glrig::Image out = DrawWith(r, &begin);
        ASSERT_EQ(begin, 0);
        int worst[3] = {0, 0, 0}, worstEdge = 0, edgeNeighbours = 0;
        for (int y = 0; y < 256; y++)
            for (int x = 0; x < 256; x++) {
                const uint8_t* s = src.at(x, y);
                const uint8_t* o = out.at(x, y);
                for (int ch = 0; ch < 3; ch++) {
                    int d = abs((int)o[ch] - (int)s[ch]);
                    if (ch < 2 && NearTexelEdge(s[ch])) {
                        worstEdge = d > worstEdge ? d : worstEdge;
                        edgeNeighbours += d > 3;
                    } else {
                        worst[ch] = d > worst[ch] ? d : worst[ch];
                    }
                }
                EXPECT_EQ(o[3], 255) << "opaque in, opaque out";
            }
        EXPECT_LE(worst[0], 3) << "red: the nearest of 64 levels";
        EXPECT_LE(worst[1], 3) << "green: the nearest of 64 levels";
        EXPECT_LE(worst[2], 1) << "blue: mixed between two levels";
        EXPECT_LE(worstEdge, 7) << "near a texel edge: at most the neighbouring level";
        r.DestroyGlResource();
    }
}

// The anchors of the lookup, through the identity cube: what each input reads, and the colour
// that comes out. A row with two values for red and green accepts either: its source value
// lies on a texel edge, where the truncated lowp source colour takes the lower texel.
TEST_F(CubeGL, LookupAnchors) {
    struct Anchor {
        uint8_t in[3];
        uint8_t out[3];
        int alt;  // an accepted red and green value, -1 for none
        const char* why;
    } anchors[] = {
        {{0, 0, 0}, {0, 0, 0}, -1, "black reads the top-left texel of tile 0 twice"},
        {{255, 255, 255}, {255, 255, 254}, -1,
         "white: tiles 62 and 63 mixed by 0.754, each at its last column and row (blue 252..255)"},
        {{128, 128, 128}, {130, 130, 128}, 126,
         "grey 128: tiles 31 and 32 half and half (blue 126..130), column and row 32 (31 for the "
         "truncated lowp source)"},
        {{255, 0, 0}, {255, 0, 0}, -1, "red: last column of tile 0"},
        {{0, 255, 0}, {0, 255, 0}, -1, "green: last row of tile 0"},
        {{0, 0, 255}, {0, 0, 254}, -1, "blue: tiles 62 and 63"},
    };
    const int n = (int)(sizeof(anchors) / sizeof(anchors[0]));
    glrig::Image src(n, 1);
    for (int i = 0; i < n; i++) {
        std::copy(anchors[i].in, anchors[i].in + 3, src.at(i, 0));
        src.at(i, 0)[3] = 255;
    }
    h.End();
    ASSERT_TRUE(h.Begin(n, 1));
    Show(src);
    _tag_XProgramTableDesc desc = {"CXIdentityCubeRender", &g_szVS, &g_szBaseHigh, &g_szLookup0, 1,
                                   {VYR_CUBE_NO_TABLE}, XCONSTANTS_NONE, nullptr, 0};
    desc.sTable[0].lKind = XTABLE_KIND_IMAGE;
    desc.sTable[0].pImage = IdentityPng().data();
    desc.sTable[0].lImageBytes = IdentityPng().size();
    desc.sTable[0].lFilterMode = XGLTEXTURE_FILTER_NEAREST;
    CXProgramTableRender r(&desc);
    glrig::Image out = DrawWith(r);
    for (int i = 0; i < n; i++) {
        const Anchor& a = anchors[i];
        const uint8_t* o = out.at(i, 0);
        for (int ch = 0; ch < 2; ch++)
            EXPECT_TRUE(o[ch] == a.out[ch] || (a.alt >= 0 && o[ch] == a.alt))
                << a.why << ": channel " << ch << " is " << (int)o[ch];
        EXPECT_NEAR(o[2], a.out[2], 1) << a.why << ": blue (the mix rounds either way)";
    }
    r.DestroyGlResource();
}

// ------------------------------------------------------------------ ReverseLomo

const vyrtest::CubeImage& ReverseLomoCube() {
    static const vyrtest::CubeImage s_cube = vyrtest::DecodeRenderCube<CXReverseLomoRender>(0);
    return s_cube;
}

// What ReverseLomo draws for src at the level (texture frame, source texel (x, y) at output
// pixel (x, y)).
glrig::Image ReverseLomoModel(const glrig::Image& src, float opacity) {
    float w = (float)src.width, hgt = (float)src.height;
    float R = XReverseLomo_TintRate(w, hgt);
    glrig::Image img(src.width, src.height);
    for (int y = 0; y < src.height; y++)
        for (int x = 0; x < src.width; x++) {
            const uint8_t* s = src.at(x, y);
            glsl::vec4 colour = glsl::texel_lowp(s);
            glsl::vec2 uv((x + 0.5f) / w, (y + 0.5f) / hgt);
            glsl::vec4 ret = vyrtest::CubeLookup(ReverseLomoCube(), vyrtest::ReverseLomoTint(colour, uv, w, hgt, R), true);
            glsl::store_at_opacity(ret, opacity, img.at(x, y));
        }
    return img;
}

glrig::Image Blocks(int w, int hgt, uint8_t alpha) {
    glrig::Image img(w, hgt);
    for (int y = 0; y < hgt; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(x * 255 / (w - 1));
            p[1] = (uint8_t)(y * 255 / (hgt - 1));
            p[2] = (uint8_t)((x / 8 + y / 8) % 2 ? 200 : 60);
            p[3] = alpha;
        }
    return img;
}

struct LomoCase {
    const char* name;
    glrig::Image (*picture)();
    long level;
};

glrig::Image LomoSquare() { return vyrtest::ProbeXY(); }
glrig::Image LomoWide() { return Blocks(320, 96, 255); }
glrig::Image LomoHalfAlpha() { return vyrtest::ProbeXY(128); }

const LomoCase kLomoCases[] = {
    {"square", LomoSquare, 100},
    {"wide", LomoWide, 100},
    {"level40", LomoSquare, 40},
    {"alpha_half", LomoHalfAlpha, 100},
};

// ReverseLomo against its CPU model. Tolerance: 1 for most pixels (the blue mix rounds to 8 bits
// either way). Its text computes in mediump, half precision on the rig's GPU, and the tinted
// colour is continuous: where it lies within a half float's rounding of a texel edge, the GPU
// (whose order of rounding inside an expression the model cannot know) and the model may pick
// neighbouring red or green levels: up to 3 % of the pixels within 12 (one level step of the
// steepest curve of the cube).
TEST_F(CubeGL, ReverseLomoAgainstItsModel) {
    ASSERT_TRUE(ReverseLomoCube().Valid());
    for (const LomoCase& c : kLomoCases) {
        SCOPED_TRACE(c.name);
        glrig::Image src = c.picture();
        h.End();
        ASSERT_TRUE(h.Begin(src.width, src.height));
        ASSERT_EQ(h.Create(0x1000016f), 0);
        Show(src);
        h.Draw(c.level);  // the tint's constants come from the frame before
        glrig::Image actual = h.Draw(c.level);
        glrig::Image expected = ReverseLomoModel(src, (float)c.level / 100.0f);
        vyrtest::Diff d = vyrtest::CompareStats(actual, expected, 1);
        bool ok = d.max <= 12 && d.over <= (long)(0.03 * d.pixels) && d.mean <= 0.1;
        std::string msg;
        if (!ok) glrig::CompareImages(std::string("ReverseLomo_") + c.name, actual, expected, 1, &msg);
        EXPECT_TRUE(ok) << vyrtest::Describe(d) << " " << msg;
        h.Destroy();
    }
}

// The constants (w, h, R, 0) are filled before the frame is recorded, from the size of the frame
// before: none on the first frame (R = 0, never infinite), and a new size one frame late.
TEST_F(CubeGL, ReverseLomoConstantsFollowThePreviousFrame) {
    h.End();
    ASSERT_TRUE(h.Begin(64, 64));
    ASSERT_EQ(h.Create(0x1000016f), 0);
    const _tag_XEffect_DefaultConstant* k = h.TableRender()->GetConstants();
    Show(vyrtest::ProbeXY());
    h.frames.SetTexture(tex, false, 1280, 720);
    h.Draw(100);
    for (int i = 0; i < 4; i++) EXPECT_EQ(k->fEffectParam[i], 0.0f) << "first frame: R = 0";
    h.Draw(100);
    EXPECT_EQ(k->fEffectParam[0], 1280.0f);
    EXPECT_EQ(k->fEffectParam[1], 720.0f);
    EXPECT_EQ(k->fEffectParam[2], XReverseLomo_TintRate(1280.0f, 720.0f));
    EXPECT_EQ(k->fEffectParam[3], 0.0f);
    h.frames.SetTexture(tex, false, 256, 256);
    h.Draw(100);
    EXPECT_EQ(k->fEffectParam[0], 1280.0f) << "the new size arrives one frame late";
    h.Draw(100);
    EXPECT_EQ(k->fEffectParam[0], 256.0f);
    EXPECT_EQ(k->fEffectParam[2], XReverseLomo_TintRate(256.0f, 256.0f));
}

// The tint grows from the centre outwards, smoothly: a grey 1280 x 720 frame keeps the cube's
// grey at the centre and turns, pixel by pixel along the middle row, towards the dark blue
// (22, 18, 89) in the corners, with no step anywhere (the squared distance reaches 409,600 at
// the ends of the row, beyond what a half float holds) and symmetric about the centre.
TEST_F(CubeGL, ReverseLomoTintGrowsOutwards) {
    const int W = 1280, H = 720;
    glrig::Image grey(W, H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            uint8_t* p = grey.at(x, y);
            p[0] = p[1] = p[2] = 200;
            p[3] = 255;
        }
    h.End();
    ASSERT_TRUE(h.Begin(W, H));
    ASSERT_EQ(h.Create(0x1000016f), 0);
    Show(grey);
    h.Draw(100);  // the tint's constants come from the frame before
    glrig::Image out = h.Draw(100);
    const uint8_t* centre = out.at(W / 2, H / 2);
    const uint8_t* corner = out.at(0, 0);
    EXPECT_GT((int)centre[0] - (int)corner[0], 20) << "red falls towards the corner";
    EXPECT_GT((int)corner[2] - (int)corner[0], (int)centre[2] - (int)centre[0]) << "bluer in the corner";
    int worstStep = 0, rises = 0;
    for (int x = W / 2 + 1; x < W; x++) {
        int a = out.at(x - 1, H / 2)[0], b = out.at(x, H / 2)[0];
        worstStep = abs(a - b) > worstStep ? abs(a - b) : worstStep;
        rises += b > a + 1;
    }
    EXPECT_LE(worstStep, 12) << "no step along the row (at most one level of the cube between neighbours)";
    EXPECT_EQ(rises, 0) << "red only falls from the centre outwards";
    for (int i = 0; i < 3; i++) EXPECT_NEAR(out.at(10, 10)[i], out.at(W - 11, H - 11)[i], 1);
}

// After a lost context ReverseLomo re-creates its cube and draws the same picture.
TEST_F(CubeGL, ReverseLomoAfterLostContext) {
    glrig::Image src = vyrtest::ProbeXY();
    ASSERT_EQ(h.Create(0x1000016f), 0);
    Show(src);
    h.Draw(100);
    glrig::Image before = h.Draw(100);
    ASSERT_TRUE(h.LoseContext());
    tex = 0;  // gone with the context
    Show(src);
    h.Draw(100);  // the constants come from the frame before
    glrig::Image after = h.Draw(100);
    EXPECT_IMAGES_NEAR("ReverseLomo_lost_context", after, before, 0);
}

// ------------------------------------------------------------------ traces and failures

// A cube that decodes traces the table step's finished line (HoneyPomelo's cube, its second
// table, too); one that does not answers 3 with "fail to load png table" (from the layer step
// when it is the second table), and the creation fails.
TEST_F(CubeGL, CubeTracesAndFailures) {
    Show(vyrtest::ProbeXY());
    {
        TraceCapture tr;
        CXCostalRender costal;
        XRESULT begin = 1;
        DrawWith(costal, &begin);
        EXPECT_EQ(begin, 0);
        EXPECT_TRUE(tr.Contains("==>CXCostalRender::CreateTableTexture(): finished, calculate=", "ms, textureTime="))
            << tr.All();
        costal.DestroyGlResource();
        CXHoneyPomeloRender honey;
        DrawWith(honey, &begin);
        EXPECT_EQ(begin, 0);
        EXPECT_TRUE(tr.Contains("==>CXHoneyPomeloRender::CreateTableTexture(): finished, calculate=")) << tr.All();
        EXPECT_NE(honey.GetTables()[1].GetTextureId(), 0u) << "the cube in the second table";
        EXPECT_EQ(honey.GetTables()[0].GetTextureId(), 0u) << "the first table stays empty";
        honey.DestroyGlResource();
    }
    static const unsigned char kNotPng[64] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
    struct Bad {
        int index;
        const char* trace;
    } bads[] = {
        {0, "==>CXBadCubeRender::CreateTableTexture(): [ERROR] fail to load png table"},
        {1, "==>CXBadCubeRender::CreateLayerTexture(): [ERROR] fail to load png table"},
    };
    for (const Bad& b : bads) {
        TraceCapture tr;
        _tag_XProgramTableDesc desc = {"CXBadCubeRender", &g_szVS, &g_szBaseTwoNoPose, &g_szLookup1, 2,
                                       {VYR_CUBE_NO_TABLE, VYR_CUBE_NO_TABLE}, XCONSTANTS_NONE, nullptr, 0};
        desc.sTable[b.index].lKind = XTABLE_KIND_IMAGE;
        desc.sTable[b.index].pImage = kNotPng;
        desc.sTable[b.index].lImageBytes = sizeof(kNotPng);
        desc.sTable[b.index].lFilterMode = XGLTEXTURE_FILTER_NEAREST;
        CXProgramTableRender r(&desc);
        XRESULT begin = 0;
        DrawWith(r, &begin);
        EXPECT_EQ(begin, 3) << "a cube that does not decode";
        EXPECT_TRUE(tr.Contains(b.trace)) << tr.All();
        EXPECT_TRUE(tr.Contains("==>CXBadCubeRender::CreateProgramAndTable(): [ERROR] fail to create table texture!"));
        EXPECT_TRUE(tr.Contains("==>CXBadCubeRender::CreateGlResource(): [ERROR] fail to CreateProgramAndTable!"));
        EXPECT_EQ(r.GetProgram()->GetProgramHandler(), 0u) << "nothing left behind";
        EXPECT_EQ(r.GetTables()[0].GetTextureId(), 0u);
        EXPECT_EQ(r.GetTables()[1].GetTextureId(), 0u);
    }
}

// The composite builds a part's program and tables into objects of its own: Pravo15Modified's
// cube goes into the first of the pair handed, the second stays empty; releasing deletes them.
TEST_F(CubeGL, PartBuiltIntoForeignObjects) {
    CXPravo15ModifiedRender part;
    CXGLProgram program;
    CXGLTexture tables[2];
    ASSERT_EQ(part.CreateProgramAndTable(&program, tables), 0);
    EXPECT_NE(program.GetProgramHandler(), 0u);
    EXPECT_NE(tables[0].GetTextureId(), 0u);
    EXPECT_EQ(tables[1].GetTextureId(), 0u);
    EXPECT_EQ(part.GetTables()[0].GetTextureId(), 0u) << "the part's own objects are untouched";
    EXPECT_EQ(part.DestroyProgramAndTable(&program, tables, 1), 0);
    EXPECT_EQ(program.GetProgramHandler(), 0u);
    EXPECT_EQ(tables[0].GetTextureId(), 0u);
    EXPECT_EQ(part.DestroyProgramAndTable(nullptr, tables, 1), 2);
}

}  // namespace
