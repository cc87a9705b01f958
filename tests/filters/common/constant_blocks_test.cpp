// The constant block each filter hands its program, for a reference frame: a 256 x 256 2-D
// texture frame on a 64 x 64 output at level 100, every setting of the output description 0
// unless a case names an output size or settings of its own.
// The values are read back from every program the renderer draws with after a frame
// (glGetUniformfv) and, for a renderer of the program-and-table template, also from the block
// it keeps (which holds the fields its shader does not declare). The direct-drawing filters'
// own uniforms ("u_effectParam", "vWindowSize", "fSaturationParam") are read from their program.
#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/xtempfborender.h"
#include "filters/spatial/xspatialfilters.h"
#include "gltoolkit/xgl.h"

namespace {

using vyrtest::FilterHarness;

// Where a value is held: the kept block and the program (the usual case), only the kept block
// (a block the renderer computes but a later pass overwrites, or hands none), or only the
// program (a block the renderer does not keep, a direct-drawing filter's own uniform). A field
// held in the program only must be declared by one of the renderer's programs.
enum Where { BOTH, KEPT, PROGRAM };

// One uniform and its value for the reference frame.
struct Field {
    const char* uniform;  // "u_effectParam", "u_assistEffParam2", ... "u_imgSize", or an own uniform
    float v[4];
    Where where = BOTH;
    float tol = 0.0f;  // 0: exact; else the absolute difference allowed, with its reason at the case
};

// What a case changes in the reference frame.
struct Setting {
    int outW = 64, outH = 64;  // output (render) size
    int inW = 256, inH = 256;  // the frame's size as its record gives it (the picture stays 256 x 256)
    long aux1 = 0;             // lAuxParam1
    long filterID = 0;         // dwFilterID
    int32_t p[10] = {};        // nEffectParam
};

struct BlockCase {
    const char* name;
    unsigned long id;
    std::vector<Field> fields;
    bool restZero;  // every field of the kept block not listed is 0, and so is every declared one
    Setting set = Setting();
};

// The block's uniforms, their offsets in _tag_XEffect_DefaultConstant and sizes.
const struct {
    const char* uniform;
    int at, count;
} kBlock[] = {{"u_effectParam", 0, 4},      {"u_assistEffParam", 4, 4},  {"u_assistEffParam2", 8, 4},
              {"u_assistEffParam3", 12, 4}, {"u_assistEffParam4", 16, 4}, {"u_imgSize", 20, 2}};

// Offset of a block field (-1 for an own uniform) and its number of floats.
int FieldOffset(const std::string& u, int* count) {
    for (const auto& b : kBlock)
        if (u == b.uniform) {
            *count = b.count;
            return b.at;
        }
    *count = u == "vWindowSize" ? 2 : u == "fSaturationParam" ? 1 : 4;
    return -1;
}

// The Gaussian blur block for radius r on a w x h source: level n from v = float(20 r^2) * 96000 /
// float(w h) and n = trunc(v^0.33333298563957214) (1 below 1, at most 5), K = 8 for n below 1 or
// 2 (n + 1)^2, the blur framebuffer (n w / r) x (n h / r), [0], [1] = 1 / its sides, and weight
// w_k = (n + 1 - k) / K for k <= n; w0..w3 go to four (first index), w4 and w5 to two.
std::vector<Field> BlurBlock(long r, long w, long h, const char* four, const char* two) {
    const float v = (float)(20 * r * r) * 96000.0f / (float)(w * h);
    long n = (long)pow((double)v, 0.33333298563957214);
    long k;
    if (n < 1) {
        n = 1;
        k = 8;
    } else {
        n = n > 5 ? 5 : n;
        k = 2 * (n + 1) * (n + 1);
    }
    float wt[6];
    for (long i = 0; i < 6; i++) wt[i] = i <= n ? (float)(n + 1 - i) / (float)k : 0.0f;
    const float bw = (float)(n * w / r), bh = (float)(n * h / r);
    return {{"u_effectParam", {1.0f / bw, 1.0f / bh, 0, 0}},
            {four, {wt[0], wt[1], wt[2], wt[3]}},
            {two, {wt[4], wt[5], 0, 0}}};
}

// Miniature's block for the settings p on a W x H output (single precision unless said):
// sx = max(W/H, 1), sy = max(H/W, 1), m = min(W, H); [0], [1] = 3/W, 3/H (double, stored as
// float); [2] the shape; band: theta = ((angle + 90) mod 360) - 90 degrees (radians with
// 0.017453292), normal (-cos, -sin) in [6], [7], [3] = -(nx sx cx/W + ny sy cy/H); spot: [6], [7]
// = (sx cx/W, sy cy/H), [3] = 0; [4] = half-size / m, [5] = m / transition (m for 0); the
// weights for n = 5 taps (the blur radius 5 gives n = 5 on any ordinary aspect): tapering
// (6 - k)/36 in [8..13] and [16] = 1, box [8] = 1/11 and [16] = 0; [20], [21] = (sx, sy).
std::vector<Field> MiniatureBlock(const int32_t* p, float W, float H, float tol) {
    const float a = W / H, sx = a > 1.0f ? a : 1.0f, sy = 1.0f / a > 1.0f ? 1.0f / a : 1.0f;
    const float m = W < H ? W : H;
    const float ncx = (float)p[0] / W, ncy = (float)p[1] / H;
    float k3, k6, k7;
    if (p[6] != 0) {
        k6 = sx * ncx;
        k7 = sy * ncy;
        k3 = 0.0f;
    } else {
        const float theta = (float)((long)(((unsigned long)(long)p[2] + 90UL) % 360UL) - 90L) * 0.017453292f;
        k6 = -cosf(theta);
        k7 = -sinf(theta);
        k3 = -(k6 * sx * ncx + k7 * sy * ncy);
    }
    const float k5 = p[5] == 0 ? m : m / (float)p[5];
    std::vector<Field> f = {
        {"u_effectParam", {(float)(3.0 / W), (float)(3.0 / H), (float)p[6], k3}, BOTH, p[6] != 0 ? 0.0f : tol},
        {"u_assistEffParam", {(float)p[4] / m, k5, k6, k7}, BOTH, p[6] != 0 ? 0.0f : tol},
        {"u_imgSize", {sx, sy}}};
    if (p[3] != 0) {
        f.push_back({"u_assistEffParam2", {6.0f / 36, 5.0f / 36, 4.0f / 36, 3.0f / 36}});
        f.push_back({"u_assistEffParam3", {2.0f / 36, 1.0f / 36, 0, 0}});
        f.push_back({"u_assistEffParam4", {1.0f, 0, 0, 0}});
    } else {
        f.push_back({"u_assistEffParam2", {1.0f / 11, 0, 0, 0}});
    }
    return f;
}

const float kSoft[4] = {0.0f, 0.0f, 0.0f, 0.6f};

std::vector<BlockCase> Cases() {
    const float zorav = (float)(256.0 / pow(512.0 / 3.3, 2.0));
    const float lomo = (float)(256.0 / pow(512.0 / 5.3, 2.0));
    const float darkS = 0.2f * (64.0f + 64.0f);
    const float dark = (float)(1.0 / pow((double)(darkS / 64.0f), 2.0));
    std::vector<BlockCase> c = {
        // The previous frame's size (the reference frame drawn twice).
        {"Zorav2", 0x1000016d, {{"u_effectParam", {256, 256, zorav, 0}}}, true},
        {"ReverseLomo", 0x1000016f, {{"u_effectParam", {256, 256, lomo, 0}}}, true},
        // The brightness-contrast exponents for brightness -5, 0.0009 and -409; the input size.
        {"Classicalnostalgic",
         0x10000043,
         {{"u_effectParam", {1.0f / 1.076f, 1.0f / 1.012f, 0.0009f, -409.0f}},
          {"u_assistEffParam", {256, 256, 0, 0}},
          {"u_imgSize", {256, 256}}},
         true},
        {"Cartoon", 0x10000015, {{"u_effectParam", {121.0f, 11.0f / 255.0f, 5.0f, 3.0f}}}, false},
        {"Sketch", 0x10000013, {{"u_effectParam", {5.0f / 256, 5.0f / 256, 2.0f / 256, 2.0f / 256}}, {"u_imgSize", {256, 256}}},
         true},
        {"Mosaic", 0x10000014, {{"u_effectParam", {32, 32, 8.0f / 256, 8.0f / 256}}, {"u_imgSize", {256, 256}}}, true},
        {"Fisheye", 0x10000006, {{"u_effectParam", {1.0f, 0.5f, 2.0f, 0.0f}}, {"u_assistEffParam2", {1, 1, 0, 0}}}, true},
        {"Mirror", 0x10000003, {{"u_effectParam", {0.5f, 1.0f, 0.0f, 0.0f}}, {"u_imgSize", {256, 256}}}, true},
        {"ColdLomo", 0x10000050, {{"u_effectParam", {0.6f, 0.5f, 0, 0}}}, true},
        // Orientation 0 at the render size.
        {"JapanBackLight",
         0x10000054,
         {{"u_effectParam", {1, 0, 0, 0}}, {"u_assistEffParam2", {1, 0, 0, 1}}, {"u_assistEffParam3", {0, 0, 0, 0}},
          {"u_imgSize", {64, 64}}},
         true},
        // The working size is the input turned (height, width); type 0's contrast pair.
        {"Kaleidoscope",
         0x1000000e,
         {{"u_effectParam", {1.0f / 256, 1.0f / 256, 0.078431375f, 1.0851064f}}, {"u_imgSize", {256, 256}}},
         true},
        // Blocks that stay zero.
        {"N3vscocam", 0x10000179, {}, true},
        {"Fleeting", 0x10000044, {}, true},
        {"Lomography58", 0x10000197, {}, true},
        {"Riseinstagram", 0x100001a3, {}, true},
        {"RiseinstagramModified", 0x1000017a, {}, true},
    };
    {
        // The vignette for the output size (64 x 64): s = 0.2 (w + h) in single precision, the
        // powers in double; on a frame of 240 x 200, so that the input's size would show.
        BlockCase b = {"Pravo13ModifiedDark", 0x100001ad, {{"u_assistEffParam2", {0.5f, 0.5f, dark, dark}}}, true};
        b.set.inW = 240;
        b.set.inH = 200;
        c.push_back(b);
    }
    // SoftLight hands its overlays the picture's extent, the render size (the choice its
    // description leaves open), with 0.6.
    c.push_back({"SoftLight", 0x10000099, {{"u_effectParam", {64, 64, 0, 0.6f}}}, false});
    // The own-GL filters that upload (0, 0, 0, 0.6).
    const struct {
        const char* name;
        unsigned long id;
    } soft[] = {{"ChalkBoard", 0x10000067}, {"Lomomagic", 0x10000001},
                {"RedGelb", 0x1000010d},   {"T1VSCocam", 0x10000103},  {"TIce", 0x10000072},
                {"VintageB", 0x1000010a},  {"VintageC", 0x10000115},   {"Lomo2", 0x10000083}};
    for (const auto& s : soft)
        c.push_back({s.name, s.id, {{"u_effectParam", {kSoft[0], kSoft[1], kSoft[2], kSoft[3]}}}, false});

    // The Gaussian blurs. GaussianBlur, for a frame of 240 x 200: radius 200, n = 5, K = 72, a
    // 6 x 5 blur framebuffer (whole quotients: any other radius above 200 changes them); w0..w3
    // in u_assistEffParam3, w4, w5 in u_assistEffParam2.
    {
        BlockCase b = {"GaussianBlur", 0x10000eeb, BlurBlock(200, 240, 200, "u_assistEffParam3", "u_assistEffParam2"), true};
        b.set.inW = 240;
        b.set.inH = 200;
        c.push_back(b);
    }
    // The rest for the 256 x 256 frame.
    // GaussianBlur2: w0..w3 in u_assistEffParam2, w4, w5 in u_assistEffParam3. A setting of 0 is
    // radius 20 (n = 5, 64 x 64); radius 2 gives n = 4, K = 50, 512 x 512 and w5 = 0.
    c.push_back({"GaussianBlur2 radius 0 (20)", 0x10000184, BlurBlock(20, 256, 256, "u_assistEffParam2", "u_assistEffParam3"),
                 true});
    {
        BlockCase b = {"GaussianBlur2 radius 2", 0x10000184,
                       BlurBlock(2, 256, 256, "u_assistEffParam2", "u_assistEffParam3"), true};
        b.set.aux1 = 2;
        c.push_back(b);
    }
    {
        // GaussianBlur3, step setting 40 on an 80 x 64 render size: s = 0.5 + 40 * 3.5 / 100 in
        // single precision; block 1 = (s * (2 / 80), 0), block 2 = (0, s * (4 / 64)), the quotients
        // in double. Its one program draws block 1, then block 2, which it holds after the frame;
        // the renderer keeps block 1.
        const float s3 = 0.5f + (float)40UL * 3.5f / 100.0f;
        BlockCase b = {"GaussianBlur3 step 40",
                       0x10000185,
                       {{"u_effectParam", {(float)((double)s3 * (2.0 / 80.0)), 0, 0, 0}, KEPT},
                        {"u_effectParam", {0, (float)((double)s3 * (4.0 / 64.0)), 0, 0}, PROGRAM}},
                       true};
        b.set.outW = 80;
        b.set.aux1 = 40;
        c.push_back(b);
    }
    // Miniature, from nEffectParam on outputs that are not square. The band's normal and offset
    // come from single-precision cosine and sine: 1e-6 covers the library's and this file's
    // rounding of them; every other value is exact.
    {
        // The defaults (all ten settings 0) on 64 x 96: centre (32, 48), the middle of the picture
        // as shown (the frame is not turned here, so not half its height and width), angle 0, box
        // kernel, half-size 60, transition 20, band.
        BlockCase b = {"Miniature defaults", 0x1000000f, {}, true};
        b.set.outH = 96;
        const int32_t d[10] = {32, 48, 0, 0, 60, 20, 0, 20, 50, 20};
        b.fields = MiniatureBlock(d, 64, 96, 0.0f);
        c.push_back(b);
    }
    {
        // A round spot at (40, 16) of an 80 x 64 output, tapering kernel, half-size 10, transition 8.
        BlockCase b = {"Miniature spot", 0x1000000f, {}, true};
        b.set.outW = 80;
        const int32_t p[10] = {40, 16, 0, 1, 10, 8, 1, 20, 50, 20};
        for (int i = 0; i < 10; i++) b.set.p[i] = p[i];
        b.fields = MiniatureBlock(p, 80, 64, 0.0f);
        c.push_back(b);
    }
    {
        // A band at 420 degrees (acts as 60), tapering kernel, transition 0 (acts as 1).
        BlockCase b = {"Miniature band 420", 0x1000000f, {}, true};
        b.set.outW = 80;
        const int32_t p[10] = {40, 16, 420, 1, 10, 0, 0, 20, 50, 20};
        for (int i = 0; i < 10; i++) b.set.p[i] = p[i];
        b.fields = MiniatureBlock(p, 80, 64, 1e-6f);
        c.push_back(b);
    }
    // Lomo3, style mode 0: (1, 0, 0, 0); the dark corner for the 256 x 256 frame: centre (128, 128),
    // radii (256 + 256) / 5 = 102, the quotients 256 / 102 in single precision squared in double.
    {
        const float q = 256.0f / 102.0f;
        const float q2 = (float)((double)q * (double)q);
        c.push_back({"Lomo3",
                     0x10000186,
                     {{"u_effectParam", {1, 0, 0, 0}},
                      {"u_assistEffParam2", {128.0f / 256.0f, 128.0f / 256.0f, q2, q2}},
                      {"u_imgSize", {256, 256}}},
                     true});
    }
    // Coolchildren computes (w, h, 0, 0) and the image size for its frame but hands its pass no
    // block: the program keeps the zeros it was linked with.
    c.push_back({"Coolchildren",
                 0x10000198,
                 {{"u_effectParam", {256, 256, 0, 0}, KEPT},
                  {"u_imgSize", {256, 256}, KEPT},
                  {"u_effectParam", {0, 0, 0, 0}, PROGRAM}},
                 true});
    // The direct-drawing filters' own uniforms. WeddingWarm: (1/384, 1/216, 0, 0.6) as written.
    c.push_back({"WeddingWarm", 0x10000081, {{"u_effectParam", {0.0026041667f, 0.0046296297f, 0.0f, 0.6f}, PROGRAM}},
                 false});
    {
        // Fresh: the render size, width first.
        BlockCase b = {"Fresh", 0x10000042, {{"vWindowSize", {80, 64}, PROGRAM}}, false};
        b.set.outW = 80;
        c.push_back(b);
    }
    // Saturation: the layer's 70 times 0.01 in single precision.
    c.push_back({"Saturation", 0x10000035, {{"fSaturationParam", {(float)70 * 0.01f}, PROGRAM}}, false});
    {
        // The composite's blur part (radius 0, so 20) for the 256 x 256 frame, in both of the
        // part's programs; the composite keeps no block of its own.
        BlockCase b = {"9Filters GaussianBlur2 part", 0x10000ff0, BlurBlock(20, 256, 256, "u_assistEffParam2", "u_assistEffParam3"),
                       true};
        for (Field& f : b.fields) f.where = PROGRAM;
        b.set.filterID = 0x10000184;
        c.push_back(b);
    }
    {
        // The composite's Pravo13ModifiedDark part: the vignette for the input texture's size
        // (a frame of 240 x 200, not the 64 x 64 output): s = 0.2 (240 + 200) in single precision.
        const float s = 0.2f * (240.0f + 200.0f);
        const float vx = (float)(1.0 / pow((double)(s / 240.0f), 2.0));
        const float vy = (float)(1.0 / pow((double)(s / 200.0f), 2.0));
        BlockCase b = {"9Filters Pravo13ModifiedDark part", 0x10000ff0,
                       {{"u_assistEffParam2", {0.5f, 0.5f, vx, vy}, PROGRAM}}, true};
        b.set.filterID = 0x100001ad;
        b.set.inW = 240;
        b.set.inH = 200;
        c.push_back(b);
    }
    return c;
}

class ConstantBlocks : public vyrtest::TextureFrameTest {
protected:
    void SetUp() override { SetUpShowing(64, 64, vyrtest::ProbeXY()); }
    // The output of the case's size with its settings.
    void Apply(const Setting& s) {
        if (h.width != s.outW || h.height != s.outH) {
            h.End();
            ASSERT_TRUE(h.Begin(s.outW, s.outH));
        }
        h.frames.SetTexture(tex, false, s.inW, s.inH);
        h.out.lAuxParam1 = s.aux1;
        h.out.dwFilterID = s.filterID;
        for (int i = 0; i < 10; i++) h.out.nEffectParam[i] = s.p[i];
    }
    // Every program the renderer draws with: the template's one, the second pass's of the two-
    // program renderers, the composite's programs of the part its dwFilterID names.
    std::vector<GLuint> Programs() {
        std::vector<GLuint> v;
        COmbrixEffect* e = h.Effect();
        CXRender* r = e ? e->GetRender() : nullptr;
        auto add = [&v](const CXGLProgram* p) {
            if (p != nullptr && p->GetProgramHandler() != 0) v.push_back(p->GetProgramHandler());
        };
        if (auto* nine = dynamic_cast<CX9FiltersRender*>(r)) {
            const _tag_X9FiltersEntry* en = nine->GetEntry(CX9FiltersRender::FindEntry((long)h.out.dwFilterID));
            if (en != nullptr)
                for (const CXGLProgram& p : en->sProgram) add(&p);
        } else if (auto* t = dynamic_cast<CXProgramTableRender*>(r)) {
            add(t->GetProgram());
            if (auto* g = dynamic_cast<CXGaussianBlurRender*>(r)) add(g->GetVerProgram());
            if (auto* g2 = dynamic_cast<CXGaussianBlur2Render*>(r)) add(g2->GetVerProgram());
            if (auto* mn = dynamic_cast<CXMiniatureRender*>(r)) add(mn->GetVerProgram());
        } else if (auto* d = dynamic_cast<CXTempFboRender*>(r)) {
            add(d->GetProgram());
        }
        return v;
    }
};

// Exact values: each is computed once on the CPU in the precision the filter states, stored as
// float, and uploaded as it is.
TEST_F(ConstantBlocks, EachFilterHandsItsProgramTheStatedBlock) {
    for (const BlockCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Apply(c.set);
        ASSERT_EQ(h.Create(c.id), 0);
        h.Draw(100);
        h.Draw(100);
        const std::vector<GLuint> programs = Programs();
        ASSERT_FALSE(programs.empty());
        CXProgramTableRender* tr = h.TableRender();
        const float* kept = tr ? reinterpret_cast<const float*>(tr->GetConstants()) : nullptr;
        // Per program, the block floats a field names.
        std::vector<std::vector<bool>> named(programs.size(), std::vector<bool>(22, false));
        std::vector<bool> listed(22, false);
        for (const Field& f : c.fields) {
            int n = 0;
            const int at = FieldOffset(f.uniform, &n);
            auto expectNear = [&f](float got, float want, const char* where, int i) {
                if (f.tol == 0.0f)
                    EXPECT_EQ(got, want) << f.uniform << "[" << i << "] " << where;
                else
                    EXPECT_NEAR(got, want, f.tol) << f.uniform << "[" << i << "] " << where;
            };
            if (at >= 0 && f.where != PROGRAM) {
                for (int i = 0; i < n; i++) listed[at + i] = true;
                if (kept != nullptr)
                    for (int i = 0; i < n; i++) expectNear(kept[at + i], f.v[i], "kept", i);
            }
            if (f.where == KEPT) continue;
            bool declared = false;
            for (size_t k = 0; k < programs.size(); k++) {
                const GLint loc = glGetUniformLocation(programs[k], f.uniform);
                if (loc < 0) continue;  // not declared by this shader: the kept block says it
                declared = true;
                if (at >= 0)
                    for (int i = 0; i < n; i++) named[k][at + i] = true;
                float got[4] = {0, 0, 0, 0};
                glGetUniformfv(programs[k], loc, got);
                for (int i = 0; i < n; i++) expectNear(got[i], f.v[i], "in the program", i);
            }
            if (f.where == PROGRAM) {
                EXPECT_TRUE(declared) << f.uniform << " is declared by a program of the renderer";
            }
        }
        if (c.restZero) {
            if (kept != nullptr) {
                for (int i = 0; i < 22; i++) {
                    if (listed[i]) continue;
                    EXPECT_EQ(kept[i], 0.0f) << "block float " << i << " stays 0";
                }
            }
            // What a program declares of the block and no field names holds 0.
            for (size_t k = 0; k < programs.size(); k++) {
                for (const auto& b : kBlock) {
                    const GLint loc = glGetUniformLocation(programs[k], b.uniform);
                    if (loc < 0) continue;
                    float got[4] = {0, 0, 0, 0};
                    glGetUniformfv(programs[k], loc, got);
                    for (int i = 0; i < b.count; i++) {
                        if (named[k][b.at + i]) continue;
                        EXPECT_EQ(got[i], 0.0f) << b.uniform << "[" << i << "] stays 0 in program " << k;
                    }
                }
            }
        }
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        h.Destroy(1);
    }
}

}  // namespace
