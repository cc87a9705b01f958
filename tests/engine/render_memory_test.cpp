// Memory frames (NV21, NV12, B,G,R,A): upload, conversion into the frame framebuffer at the
// frame's own size, the turn into the temporary framebuffers and the pass-through, against the
// CPU conversions.
#include "engine/render_fixture.h"

namespace rendertest {
namespace {

enum Pattern {
    kFlat,          // one luma value and one chroma pair everywhere
    kLumaRamp,      // luma different in every pixel, chroma flat
    kChromaBlocks,  // luma ramp, chroma constant over 16x16 blocks, extremes included
    kBgraBytes,     // B,G,R,A bytes different in every pixel, alpha varied
};

struct MemCase {
    const char* name;
    unsigned long format;
    int w, h;
    Pattern pattern;
    uint8_t y, c0, c1;  // kFlat / flat chroma: luma and the two chroma bytes in memory order
    int tolerance;
    const char* why;
};

// Chroma pairs of the blocks, in memory order; 0 and 255 make a U/V swap show at once.
const uint8_t kBlockChroma[][2] = {{0, 255}, {255, 0}, {0, 0}, {255, 255}, {128, 128}, {64, 192}, {192, 64}, {30, 220}};

std::vector<uint8_t> MakeFrame(const MemCase& c) {
    const int w = c.w, h = c.h;
    if (c.pattern == kBgraBytes) {
        std::vector<uint8_t> v((size_t)w * h * 4);
        for (size_t i = 0; i < v.size(); ++i) v[i] = (uint8_t)(i * 37 + (i >> 2) * 11);
        return v;
    }
    std::vector<uint8_t> v((size_t)w * h + 2 * (size_t)(w / 2) * (h / 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) v[(size_t)y * w + x] = c.pattern == kFlat ? c.y : (uint8_t)(x * 4 + y * 3);
    uint8_t* chroma = v.data() + (size_t)w * h;
    for (int cy = 0; cy < h / 2; ++cy)
        for (int cx = 0; cx < w / 2; ++cx) {
            uint8_t* pair = chroma + 2 * ((size_t)cy * (w / 2) + cx);
            if (c.pattern == kChromaBlocks) {
                const uint8_t* bc = kBlockChroma[((cy / 8) * (w / 16) + cx / 8) % 8];
                pair[0] = bc[0];
                pair[1] = bc[1];
            } else {
                pair[0] = c.c0;
                pair[1] = c.c1;
            }
        }
    return v;
}

glrig::Image CpuConvert(unsigned long format, const std::vector<uint8_t>& frame, int w, int h) {
    glrig::Image img(w, h);
    if (format == XBMP_FMT_NV21) vyrref::ConvertNV21(frame.data(), w, h, img.rgba.data());
    else if (format == XBMP_FMT_NV12) vyrref::ConvertNV12(frame.data(), w, h, img.rgba.data());
    else vyrref::ConvertBGRA(frame.data(), w, h, img.rgba.data());
    return img;
}

const MemCase kCases[] = {
    {"nv21_luma_ramp", XBMP_FMT_NV21, 64, 32, kLumaRamp, 0, 128, 128, 1, "texel centres: luma exact up to rounding"},
    {"nv12_luma_ramp", XBMP_FMT_NV12, 64, 32, kLumaRamp, 0, 128, 128, 1, "texel centres: luma exact up to rounding"},
    {"nv21_chroma_blocks", XBMP_FMT_NV21, 64, 32, kChromaBlocks, 0, 0, 0, 2, "compared inside the 16x16 blocks"},
    {"nv12_chroma_blocks", XBMP_FMT_NV12, 64, 32, kChromaBlocks, 0, 0, 0, 2, "compared inside the 16x16 blocks"},
    {"bgra_bytes", XBMP_FMT_BGRA32, 64, 32, kBgraBytes, 0, 0, 0, 1, "red and blue swapped, exact"},
    {"nv12_video_black", XBMP_FMT_NV12, 16, 16, kFlat, 16, 128, 128, 2, "video range: Y 16 with neutral chroma is black"},
    {"nv21_full_range_16", XBMP_FMT_NV21, 16, 16, kFlat, 16, 128, 128, 2, "full range: Y 16 stays grey 16"},
    {"nv21_odd_6x4", XBMP_FMT_NV21, 6, 4, kLumaRamp, 0, 100, 150, 1, "rows of 6 bytes: no shear, no over-read"},
    {"bgra_odd_3x2", XBMP_FMT_BGRA32, 3, 2, kBgraBytes, 0, 0, 0, 1, "3 pixels a row: no shear, no over-read"},
    // One row or one column: no chroma pair at all, so the picture is its luma, chroma neutral.
    {"nv21_one_pixel", XBMP_FMT_NV21, 1, 1, kLumaRamp, 0, 0, 0, 1, "no chroma pair: neutral chroma"},
    {"nv12_one_pixel", XBMP_FMT_NV12, 1, 1, kLumaRamp, 0, 0, 0, 1, "no chroma pair: neutral chroma"},
    {"nv21_one_row", XBMP_FMT_NV21, 7, 1, kLumaRamp, 0, 0, 0, 1, "no chroma pair: neutral chroma"},
    {"nv12_one_row", XBMP_FMT_NV12, 8, 1, kLumaRamp, 0, 0, 0, 1, "no chroma pair: neutral chroma"},
    {"nv21_one_column", XBMP_FMT_NV21, 1, 6, kLumaRamp, 0, 0, 0, 1, "no chroma pair: neutral chroma"},
    {"nv12_one_column", XBMP_FMT_NV12, 1, 5, kLumaRamp, 0, 0, 0, 1, "no chroma pair: neutral chroma"},
};

void PrintTo(const MemCase& c, std::ostream* os) { *os << c.name; }

class MemoryFrameTest : public RenderTest, public ::testing::WithParamInterface<MemCase> {};

TEST_P(MemoryFrameTest, ConvertsLikeTheCpu) {
    const MemCase& c = GetParam();
    UseOutput(c.w, c.h);
    const std::vector<uint8_t> frame = MakeFrame(c);
    engine_.SetMemory(c.format, c.w, c.h, frame, 0, 0);
    ASSERT_EQ(0, Frame());
    EXPECT_EQ(engine_.locks, engine_.unlocks);
    EXPECT_EQ(XRENDER_FRAMEKIND_MEMORY, render_->GetFrameKind());

    const glrig::Image actual = Output();
    // Alpha as a texture frame of the converted picture keeps it: 1 from the NV conversions,
    // the frame's own from B,G,R,A.
    glrig::Image expected = CpuConvert(c.format, frame, c.w, c.h);
    if (c.pattern == kChromaBlocks) {
        // Chroma is filtered linearly between samples: only block interiors are constant.
        MaskOut(expected, actual, [](int x, int y) { return x % 16 >= 2 && x % 16 <= 13 && y % 16 >= 2 && y % 16 <= 13; });
    }
    EXPECT_IMAGES_NEAR(c.name, actual, expected, c.tolerance) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Formats, MemoryFrameTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MemCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the frame's own geometry

// A renderer that shows the frame source it draws.
class SourceProbe : public CXRender {
public:
    long Source(_tag_Ombrix_InputTexture* t) const { return GetFrameSource(t); }
};

// A picture whose every pixel differs: any resampling, squeeze or turn shows.
glrig::Image Gradient(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = (uint8_t)(x * 255 / (w - 1));
            p[1] = (uint8_t)(y * 255 / (h - 1));
            p[2] = (uint8_t)((x * 7 + y * 13) & 255);
            p[3] = 255;
        }
    return img;
}

struct GeometryCase {
    const char* name;
    int frameW, frameH, outW, outH;
    long turn, angle;
    __tag_XRect valid;  // all 0: the whole frame
};

const GeometryCase kGeometryCases[] = {
    {"same_size", 24, 16, 24, 16, 0, 0, {0, 0, 0, 0}},
    {"landscape_turn2_portrait", 24, 16, 16, 24, 2, 0, {0, 0, 24, 16}},
    {"landscape_turn3_portrait", 24, 16, 16, 24, 3, 0, {0, 0, 24, 16}},
    {"turn1_angle90", 24, 16, 16, 24, 1, 90, {0, 0, 24, 16}},
    {"twice_the_size", 24, 16, 48, 32, 0, 0, {0, 0, 24, 16}},
    {"other_aspect", 24, 16, 20, 36, 0, 180, {0, 0, 24, 16}},
    {"valid_rows", 24, 16, 24, 16, 2, 0, {0, 4, 24, 12}},
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class MemoryGeometryTest : public RenderTest, public ::testing::WithParamInterface<GeometryCase> {};

// A B,G,R,A memory frame draws exactly what a 2-D texture of the same picture, size, turn code,
// device angle and valid rectangle draws (both sampled linearly, as a camera texture is), at
// any output size; and the texture frame drawn after it is not stale. Tolerance 0: the
// conversion swaps bytes only, and both passes sample the same texel positions.
TEST_P(MemoryGeometryTest, SameAsTextureFrame) {
    const GeometryCase& c = GetParam();
    const glrig::Image pic = Gradient(c.frameW, c.frameH);
    std::vector<uint8_t> bgra(pic.rgba.size());
    vyrref::ConvertBGRA(pic.rgba.data(), c.frameW, c.frameH, bgra.data());  // the swap is its own inverse
    GLuint tex = glrig::MakeTexture2D(c.frameW, c.frameH, pic.rgba.data(), GL_LINEAR);
    UseOutput(c.outW, c.outH);

    engine_.SetTexture(tex, false, c.frameW, c.frameH, nullptr, c.valid, c.turn, c.angle);
    ASSERT_EQ(0, Frame());
    const glrig::Image texture = Output();
    engine_.SetMemory(XBMP_FMT_BGRA32, c.frameW, c.frameH, bgra, c.turn, c.angle, c.valid);
    ASSERT_EQ(0, Frame());
    const glrig::Image memory = Output();
    engine_.SetTexture(tex, false, c.frameW, c.frameH, nullptr, c.valid, c.turn, c.angle);
    ASSERT_EQ(0, Frame());
    const glrig::Image textureAgain = Output();

    EXPECT_IMAGES_NEAR(std::string("geometry_memory_") + c.name, memory, texture, 0);
    EXPECT_IMAGES_NEAR(std::string("geometry_texture_again_") + c.name, textureAgain, texture, 0);
    glrig::FreeTexture(tex);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryGeometryTest, ::testing::ValuesIn(kGeometryCases),
                         [](const ::testing::TestParamInfo<GeometryCase>& i) { return std::string(i.param.name); });

class MemoryFrameMiscTest : public RenderTest {};

// The source a renderer draws for a memory frame: the frame framebuffer at the frame's own
// size, 2-D, identity matrix, the frame's valid rectangle. Its storage is made once per frame
// size, not per frame, and survives effect changes (it belongs to the shared resources).
TEST_F(MemoryFrameMiscTest, FrameFramebufferAtFrameSize) {
    UseOutput(20, 40);
    SourceProbe r;
    std::vector<uint8_t> bgra(48 * 32 * 4, 90);
    engine_.SetMemory(XBMP_FMT_BGRA32, 48, 32, bgra, 2, 0, __tag_XRect{0, 2, 48, 30});
    ASSERT_EQ(0, Frame(&r));
    _tag_Ombrix_InputTexture src{};
    ASSERT_EQ(0, r.Source(&src));
    const CXGLFbo* frame = res_->GetFrameFBO();
    ASSERT_NE(0u, frame->GetFboId());
    EXPECT_EQ((long)frame->GetTextureId(), src.lTextureId);
    EXPECT_EQ(0, src.bOESTexture);
    EXPECT_EQ(48, src.lWidth);
    EXPECT_EQ(32, src.lHeight);
    EXPECT_EQ(2, src.rcValid.top);
    EXPECT_EQ(30, src.rcValid.bottom);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, src.fTexMatrix[i]) << i;
    EXPECT_EQ(20, res_->GetBGFBO()->GetWidth()) << "the shared framebuffers keep the render size";

    const GLuint name = frame->GetFboId(), texName = frame->GetTextureId();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, Frame(&r));
    ASSERT_EQ(0, Frame());  // another renderer, the same storage
    EXPECT_EQ(name, frame->GetFboId()) << "kept while the frame size stays";
    EXPECT_EQ(texName, frame->GetTextureId());

    std::vector<uint8_t> nv21(32 * 48 * 3 / 2, 128);
    engine_.SetMemory(XBMP_FMT_NV21, 32, 48, nv21, 2, 0);
    ASSERT_EQ(0, Frame(&r));
    ASSERT_EQ(0, r.Source(&src));
    EXPECT_EQ(32, src.lWidth);
    EXPECT_EQ(48, src.lHeight);
    EXPECT_EQ(32, frame->GetWidth());
    r.DestroyGlResource();

    // Released with the shared resources, and made again after them.
    res_->DestroyGlResource();
    EXPECT_EQ(0u, frame->GetFboId());
    ASSERT_EQ(0, res_->CreateGlResource(__tag_XSize{0, 0}));
    render_->DestroyGlResource();
    ASSERT_EQ(0, Frame());
    EXPECT_NE(0u, frame->GetFboId());
}

// A frame larger than any framebuffer may be is refused before its upload, the lock released.
TEST_F(MemoryFrameMiscTest, FrameLargerThanAnyFramebufferIsRefused) {
    UseOutput(16, 16);
    const long side = res_->GetMaxFboSide() + 1;
    std::vector<uint8_t> nv21((size_t)side * 2 * 3 / 2, 128);
    engine_.SetMemory(XBMP_FMT_NV21, (int)side, 2, nv21, 0, 0);
    _tag_XIRender_Param p = Param();
    ASSERT_EQ(0, render_->BeginRender(&p));
    EXPECT_EQ(XERR_BAD_STATE, render_->RenderCameraDataToBgFbo(&p));
    EXPECT_EQ(engine_.locks, engine_.unlocks);
    EXPECT_EQ(XRENDER_FRAMEKIND_NONE, render_->GetFrameKind());
    EXPECT_EQ(0u, res_->GetFrameFBO()->GetFboId());
}

// Memory frames are turned exactly once, like texture frames: turn code in the copy to the
// temporary framebuffers, device angle in the pass-through.
TEST_F(MemoryFrameMiscTest, TurnedOnceLikeTextureFrames) {
    const int s = 32;
    const glrig::Image quads = Quadrants(s);
    std::vector<uint8_t> bgra(quads.rgba.size());
    vyrref::ConvertBGRA(quads.rgba.data(), s, s, bgra.data());  // the swap is its own inverse
    UseOutput(s, s);
    for (long turn : {0L, 1L, 2L, 3L, 4L})
        for (long angle : {0L, 90L, 180L, 270L}) {
            engine_.SetMemory(XBMP_FMT_BGRA32, s, s, bgra, turn, angle);
            ASSERT_EQ(0, Frame());
            EXPECT_IMAGES_NEAR("mem_turn" + std::to_string(turn) + "_angle" + std::to_string(angle), Output(),
                               ExpectedPass(quads, turn, angle, nullptr, 1.0, 0.0, s, s), 0);
        }
}

// The valid width scales u: u runs from 0 to r = (right - left) / width, the left edge counted
// in the width only (right 60 of 64: 0.9375; left 4 and right 60: 0.875).
TEST_F(MemoryFrameMiscTest, ValidWidthScalesU) {
    const int w = 64, h = 8;
    std::vector<uint8_t> frame((size_t)w * h * 3 / 2, 128);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) frame[(size_t)y * w + x] = (uint8_t)(x * 4);
    UseOutput(w, h);
    struct Case { long left, right; double r; } cases[] = {{0, 60, 0.9375}, {4, 60, 0.875}, {16, 64, 0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE("valid " + std::to_string(c.left) + ".." + std::to_string(c.right));
        engine_.SetMemory(XBMP_FMT_NV21, w, h, frame, 0, 0, __tag_XRect{c.left, 0, c.right, h});
        ASSERT_EQ(0, Frame());
        glrig::Image expected(w, h);
        for (int x = 0; x < w; ++x) {
            // Linear filtering of the luma ramp at s = u * 64 - 0.5.
            const double s = (x + 0.5) / w * c.r * w - 0.5;
            const int s0 = std::max(0, (int)std::floor(s)), s1 = std::min(w - 1, s0 + 1);
            const double f = std::max(0.0, s - s0);
            const double luma = (s0 * 4) * (1 - f) + (s1 * 4) * f;
            uint8_t rgb[3];
            vyrref::NV21Pixel((uint8_t)std::lround(luma), 128, 128, rgb);
            for (int y = 0; y < h; ++y) {
                uint8_t* p = expected.at(x, y);
                p[0] = rgb[0];
                p[1] = rgb[1];
                p[2] = rgb[2];
                p[3] = 255;
            }
        }
        // 2 levels: linear filtering of the ramp between texels, and the conversion's rounding.
        EXPECT_IMAGES_NEAR("valid_width_" + std::to_string(c.left), Output(), expected, 2);
    }
}

// Frames whose data cannot be what their size says are refused before any upload; the lock
// is always released.
TEST_F(MemoryFrameMiscTest, ShortOrEmptyDataIsRefused) {
    UseOutput(16, 16);
    struct Bad {
        const char* name;
        unsigned long format;
        size_t bytes;
    } const bad[] = {
        {"nv21_chroma_missing", XBMP_FMT_NV21, 16 * 16},
        {"bgra_one_row_short", XBMP_FMT_BGRA32, 16 * 15 * 4},
        {"empty", XBMP_FMT_NV12, 0},
    };
    for (const Bad& b : bad) {
        std::vector<uint8_t> bytes(b.bytes, 77);
        engine_.SetMemory(b.format, 16, 16, bytes, 0, 0);
        if (b.bytes == 0) engine_.frame.sBitmap.plane[0] = nullptr;
        _tag_XIRender_Param p = Param();
        EXPECT_EQ(XERR_BAD_STATE, render_->RenderCameraDataToBgFbo(&p)) << b.name;
        EXPECT_EQ(engine_.locks, engine_.unlocks) << b.name;
        EXPECT_EQ(XRENDER_FRAMEKIND_NONE, render_->GetFrameKind()) << b.name;
    }
}

// The upload leaves the app's unpack alignment as it was.
TEST_F(MemoryFrameMiscTest, UnpackAlignmentRestored) {
    UseOutput(6, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    std::vector<uint8_t> frame(6 * 4 + 2 * 3 * 2, 90);
    engine_.SetMemory(XBMP_FMT_NV21, 6, 4, frame, 0, 0);
    ASSERT_EQ(0, Frame());
    GLint a = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &a);
    EXPECT_EQ(8, a);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace
}  // namespace rendertest
