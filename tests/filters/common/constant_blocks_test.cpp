// The constant block each filter hands its program, for a reference frame: a 256 x 256 2-D
// texture frame on a 64 x 64 output at level 100, every setting of the output description 0.
// The values are read back from the program after a draw (glGetUniformfv) and, for a renderer
// of the program-and-table template, also from the block it keeps (which holds the fields its
// shader does not declare).
#include <math.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filters/common/filter_harness.h"
#include "filters/common/xtempfborender.h"
#include "gltoolkit/xgl.h"

namespace {

using vyrtest::FilterHarness;

// One uniform of the block and its value for the reference frame.
struct Field {
    const char* uniform;  // "u_effectParam", "u_assistEffParam2", ... "u_imgSize"
    float v[4];
};

struct BlockCase {
    const char* name;
    unsigned long id;
    std::vector<Field> fields;
    bool restZero;  // every field of the kept block not listed is 0
};

// Offsets of the fields in _tag_XEffect_DefaultConstant.
int FieldOffset(const std::string& u, int* count) {
    *count = 4;
    if (u == "u_effectParam") return 0;
    if (u == "u_assistEffParam") return 4;
    if (u == "u_assistEffParam2") return 8;
    if (u == "u_assistEffParam3") return 12;
    if (u == "u_assistEffParam4") return 16;
    *count = 2;
    return 20;  // u_imgSize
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
        // The vignette for the output size (64 x 64): s = 0.2 (w + h) in single precision, the
        // powers in double.
        {"Pravo13ModifiedDark", 0x100001ad, {{"u_assistEffParam2", {0.5f, 0.5f, dark, dark}}}, true},
        // Blocks that stay zero.
        {"N3vscocam", 0x10000179, {}, true},
        {"Fleeting", 0x10000044, {}, true},
        {"Lomography58", 0x10000197, {}, true},
        {"Riseinstagram", 0x100001a3, {}, true},
        {"RiseinstagramModified", 0x1000017a, {}, true},
    };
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
    return c;
}

class ConstantBlocks : public vyrtest::TextureFrameTest {
protected:
    void SetUp() override { SetUpShowing(64, 64, vyrtest::ProbeXY()); }
    GLuint Program() {
        if (h.TableRender() != nullptr) return h.TableRender()->GetProgram()->GetProgramHandler();
        COmbrixEffect* e = h.Effect();
        CXTempFboRender* t = e ? dynamic_cast<CXTempFboRender*>(e->GetRender()) : nullptr;
        return t ? t->GetProgram()->GetProgramHandler() : 0;
    }
};

// Exact values: each is computed once on the CPU in the precision the filter states, stored as
// float, and uploaded as it is.
TEST_F(ConstantBlocks, EachFilterHandsItsProgramTheStatedBlock) {
    for (const BlockCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(h.Create(c.id), 0);
        h.Draw(100);
        h.Draw(100);
        const GLuint program = Program();
        ASSERT_NE(program, 0u);
        const CXProgramTableRender* tr = h.TableRender();
        const float* kept = tr ? reinterpret_cast<const float*>(const_cast<CXProgramTableRender*>(tr)->GetConstants())
                               : nullptr;
        std::vector<bool> listed(22, false);
        for (const Field& f : c.fields) {
            int n = 0;
            const int at = FieldOffset(f.uniform, &n);
            for (int i = 0; i < n; i++) listed[at + i] = true;
            if (kept != nullptr) {
                for (int i = 0; i < n; i++) EXPECT_EQ(kept[at + i], f.v[i]) << f.uniform << "[" << i << "] kept";
            }
            const GLint loc = glGetUniformLocation(program, f.uniform);
            if (loc < 0) continue;  // not declared by the shader: the kept block says it
            float got[4] = {0, 0, 0, 0};
            glGetUniformfv(program, loc, got);
            for (int i = 0; i < n; i++) EXPECT_EQ(got[i], f.v[i]) << f.uniform << "[" << i << "] in the program";
        }
        if (kept != nullptr && c.restZero) {
            for (int i = 0; i < 22; i++) {
                if (listed[i]) continue;
                EXPECT_EQ(kept[i], 0.0f) << "block float " << i << " stays 0";
            }
        }
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        h.Destroy(1);
    }
}

}  // namespace
