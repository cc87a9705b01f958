// A small graph read from a configuration file and drawn through a real renderer on the GL rig:
// the renderer loads the graph's PNG images (in parallel) as textures, a static layer shows the
// camera frame, and two dynamic layers draw their moving quads over it with their textures and
// opacity. Pixels read back are compared with a CPU model of the same drawing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/xrender.h"
#include "engine/xrenderresource.h"
#include "gltoolkit/xgltexture.h"
#include "layergraph/lg_support.h"
#include "layergraph/xeffectcfgparser.h"
#include "layergraph/xlayer.h"
#include "layergraph/xlayergraph.h"
#include "support/glrig.h"
#include "support/tracecapture.h"
#include "tools/common/xpngwriter.h"

using namespace lgtest;

namespace {

constexpr int kOut = 64;   // square output: quad y runs over -1..1 like x
constexpr int kImg = 8;

struct Rgba {
    uint8_t r, g, b, a;
};

// An image: left half one colour, right half another (equal halves: one colour).
struct TestImage {
    const char* file;
    Rgba left, right;
};
const TestImage kImages[] = {
    {"a.png", {220, 30, 40, 255}, {220, 30, 40, 255}},
    {"n1.png", {0, 255, 0, 255}, {0, 255, 0, 255}},
    {"n2.png", {255, 0, 255, 255}, {255, 0, 255, 255}},
    {"n3.png", {0, 255, 255, 255}, {0, 255, 255, 255}},
    {"b.png", {30, 60, 230, 255}, {250, 250, 40, 128}},
    {"n4.png", {255, 255, 255, 255}, {255, 255, 255, 255}},
};
const Rgba kCamera = {70, 80, 90, 255};

// The camera frame as the engine hands it over: a 2-D texture under the frame lock.
struct Camera {
    _tag_Ombrix_ImgData frame{};
    static long Lock(void* user, _tag_Ombrix_ImgData* out) {
        *out = static_cast<Camera*>(user)->frame;
        return 0;
    }
    static long Unlock(void*, _tag_Ombrix_ImgData*) { return 0; }
};

// A renderer that draws each layer's quads with the layer's texture image at the layer's opacity
// (alpha blending), and a layer without vertex list (a static layer) as the camera frame through
// the base renderer.
class SpriteRender : public CXRender {
public:
    ~SpriteRender() override { ReleaseProgram(); }
    // The GL name of image i's texture (0 while it has none).
    unsigned int TextureName(long i) const {
        return i >= 0 && i < m_lTextureCount && m_pTextures[i] ? m_pTextures[i]->GetTextureId() : 0u;
    }
    void ReleaseProgram() {
        if (program_) glDeleteProgram(program_);
        program_ = 0;
    }
    XRESULT RenderLayer(_tag_XIRender_LayerInfo* layer) override {
        if (!layer) return XERR_INVALID_PARAM;
        ++layers;
        if (!layer->pVertexList) return CXRender::RenderLayer(layer);
        if (layer->lVertexCount < 1) return XERR_NONE;
        if (layer->lTextureIndex < 0 || layer->lTextureIndex >= m_lTextureCount || !m_pTextures[layer->lTextureIndex])
            return XERR_INVALID_PARAM;
        if (!program_) {
            std::string log;
            program_ = glrig::BuildProgram(kVs, kFs, &log);
            if (!program_) {
                ADD_FAILURE() << log;
                return XERR_FAILED;
            }
        }
        glUseProgram(program_);
        glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)m_pOutputFbo->lFboId);
        glViewport(0, 0, (GLsizei)m_pOutputFbo->lWidth, (GLsizei)m_pOutputFbo->lHeight);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const GLint pos = glGetAttribLocation(program_, "vPosition");
        const GLint tex = glGetAttribLocation(program_, "vTexcoord0");
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer((GLuint)pos, 3, GL_FLOAT, GL_FALSE, sizeof(_tag_XGL_VertexInfo), &layer->pVertexList[0].x);
        glVertexAttribPointer((GLuint)tex, 2, GL_FLOAT, GL_FALSE, sizeof(_tag_XGL_VertexInfo), &layer->pVertexList[0].u);
        glEnableVertexAttribArray((GLuint)pos);
        glEnableVertexAttribArray((GLuint)tex);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_pTextures[layer->lTextureIndex]->GetTextureId());
        glUniform1i(glGetUniformLocation(program_, "uImage"), 0);
        glUniform1f(glGetUniformLocation(program_, "uOpacity"), (float)layer->lOpacity / 100.0f);
        glUniform1f(glGetUniformLocation(program_, "uYScale"),
                    (float)m_sizeRender.lWidth / (float)m_sizeRender.lHeight);
        glDrawArrays(GL_TRIANGLES, 0, (GLsizei)layer->lVertexCount);
        glDisableVertexAttribArray((GLuint)pos);
        glDisableVertexAttribArray((GLuint)tex);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_BLEND);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return XERR_NONE;
    }
    long TextureCount() const { return m_lTextureCount; }
    int layers = 0;

private:
    static constexpr const char* kVs =
        "attribute vec3 vPosition;\n"
        "attribute vec2 vTexcoord0;\n"
        "uniform float uYScale;\n"
        "varying vec2 vTex;\n"
        "void main() { vTex = vTexcoord0; gl_Position = vec4(vPosition.x, vPosition.y * uYScale, 0.0, 1.0); }\n";
    static constexpr const char* kFs =
        "precision mediump float;\n"
        "uniform sampler2D uImage;\n"
        "uniform float uOpacity;\n"
        "varying vec2 vTex;\n"
        "void main() { vec4 c = texture2D(uImage, vTex); gl_FragColor = vec4(c.rgb, c.a * uOpacity); }\n";
    GLuint program_ = 0;
};

// The expected picture: the camera colour, then for each sprite layer (drawing order) its quad
// corners (top-left, top-right, bottom-right, bottom-left), image and opacity. Pixels too near
// a quad edge or the middle of a two-colour image are taken from the actual picture.
struct Sprite {
    Corner c[4];
    const TestImage* image;
    long opacity;
};

glrig::Image Expected(const std::vector<Sprite>& sprites, const glrig::Image& actual) {
    glrig::Image out(kOut, kOut);
    const double margin = 1.5 / (kOut / 2.0);  // 1.5 pixels in quad coordinates
    for (int j = 0; j < kOut; ++j)
        for (int i = 0; i < kOut; ++i) {
            double col[4] = {(double)kCamera.r, (double)kCamera.g, (double)kCamera.b, (double)kCamera.a};
            bool decided = true;
            const double px = (i + 0.5) / (kOut / 2.0) - 1.0, py = (j + 0.5) / (kOut / 2.0) - 1.0;
            for (const Sprite& s : sprites) {
                // p = BL + u (BR - BL) + v (TL - BL)
                const double ex = s.c[2].x - s.c[3].x, ey = s.c[2].y - s.c[3].y;
                const double fx = s.c[0].x - s.c[3].x, fy = s.c[0].y - s.c[3].y;
                const double qx = px - s.c[3].x, qy = py - s.c[3].y;
                const double det = ex * fy - ey * fx;
                const double u = (qx * fy - qy * fx) / det, v = (ex * qy - ey * qx) / det;
                const double mu = margin / std::hypot(ex, ey), mv = margin / std::hypot(fx, fy);
                const bool nearQuad = u > -mu && u < 1 + mu && v > -mv && v < 1 + mv;
                if (nearQuad && (std::fabs(u) < mu || std::fabs(u - 1) < mu || std::fabs(v) < mv || std::fabs(v - 1) < mv))
                    decided = false;
                if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                // Linear filtering mixes the two halves within half a texel of the split.
                if (s.image->left.r != s.image->right.r && std::fabs(u - 0.5) < 0.5 / kImg + mu) decided = false;
                const Rgba t = u < 0.5 ? s.image->left : s.image->right;
                const double a = t.a / 255.0 * (double)s.opacity / 100.0;
                const double src[4] = {(double)t.r, (double)t.g, (double)t.b, 255.0};
                for (int k = 0; k < 3; ++k) col[k] = src[k] * a + col[k] * (1 - a);
                col[3] = 255.0 * a + col[3] * (1 - a);
            }
            uint8_t* o = out.at(i, j);
            if (!decided) {
                std::copy(actual.at(i, j), actual.at(i, j) + 4, o);
                continue;
            }
            for (int k = 0; k < 4; ++k) o[k] = (uint8_t)std::lround(std::min(255.0, std::max(0.0, col[k])));
        }
    return out;
}

std::string ElementXml(double bx, double by, double ex, double ey, double w, double h, const std::string& extra) {
    return Tag("DynamicElement", Tag("BeginTime", 0L) + Tag("EndTime", 1000L) + Pos("BeginCenter", bx, by) +
                                     Pos("EndCenter", ex, ey) + TagF("Width", w) + TagF("Height", h) +
                                     Tag("FittingParam", Tag("XYIndependent", 1L) + TagF("A", 0) + TagF("B", 0) +
                                                             TagF("C", 0)) +
                                     extra);
}

class LayerGraphRenderTest : public glrig::GLTest {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        if (IsSkipped()) return;
        res_.reset(new CXRenderResource);
        ASSERT_EQ(0, res_->CreateGlResource(__tag_XSize{0, 0}));
        render_.reset(new SpriteRender);
        out_ = glrig::MakeFbo(kOut, kOut);
        outDesc_ = _tag_Ombrix_OutputFbo{};
        outDesc_.lFboId = out_.fbo;
        outDesc_.lWidth = kOut;
        outDesc_.lHeight = kOut;
        outDesc_.rcOutput = __tag_XRect{0, 0, kOut, kOut};
        outDesc_.lOpacity = 100;

        std::vector<uint8_t> cam(16 * 16 * 4);
        for (size_t k = 0; k < cam.size(); k += 4) {
            cam[k] = kCamera.r, cam[k + 1] = kCamera.g, cam[k + 2] = kCamera.b, cam[k + 3] = kCamera.a;
        }
        cameraTex_ = glrig::MakeTexture2D(16, 16, cam.data());
        camera_.frame.lDataType = OMBRIX_DATATYPE_TEXTURE;
        camera_.frame.sBitmap.width = 16;
        camera_.frame.sBitmap.height = 16;
        camera_.frame.lTextureId = (long)cameraTex_;
        for (int k = 0; k < 16; ++k) camera_.frame.fTexMatrix[k] = (k % 5 == 0) ? 1.0f : 0.0f;

        for (const TestImage& im : kImages) {
            std::vector<uint8_t> px(kImg * kImg * 4);
            for (int y = 0; y < kImg; ++y)
                for (int x = 0; x < kImg; ++x) {
                    const Rgba& c = x < kImg / 2 ? im.left : im.right;
                    uint8_t* p = &px[(size_t)(y * kImg + x) * 4];
                    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
                }
            ASSERT_TRUE(XPngWriter_SaveRGBA8(dir_.File(im.file).c_str(), px.data(), kImg, kImg, kImg * 4));
        }
    }
    void TearDown() override {
        if (render_) {
            render_->ReleaseProgram();
            render_->DestroyGlResource();
        }
        render_.reset();
        if (res_) res_->DestroyGlResource();
        res_.reset();
        glrig::FreeTexture(cameraTex_);
        glrig::FreeFbo(out_);
        glrig::GLTest::TearDown();
    }
    _tag_XIRender_Param Param() {
        _tag_XIRender_Param p{};
        p.lShortSide = kOut;
        p.lLongSide = kOut;
        p.pRenderResource = res_.get();
        p.pOutputFbo = &outDesc_;
        p.fnLockCameraImgData = &Camera::Lock;
        p.fnUnlockCameraImgData = &Camera::Unlock;
        p.pUserData = &camera_;
        return p;
    }
    // Every layer stepped at loop time t (the graph's own step, at a chosen time).
    static void StepAt(CXLayerGraph& g, long t) {
        for (XPOSITION pos = g.GetHeadHandle(); pos;) ((CXLayer*)g.GetNext(pos))->AnimationDoStep(t);
    }

    ScratchDir dir_;
    std::unique_ptr<CXRenderResource> res_;
    std::unique_ptr<SpriteRender> render_;
    glrig::Fbo out_;
    _tag_Ombrix_OutputFbo outDesc_{};
    GLuint cameraTex_ = 0;
    Camera camera_;
};

}  // namespace

TEST_F(LayerGraphRenderTest, MovingTurningFadingQuadsOverTheCameraFrame) {
    std::string images;
    for (const TestImage& im : kImages) images += Tag("Image", im.file);
    // File order: front, middle, background; drawn from the last: background, middle, front.
    const std::string cfg = Effect(
        Tag("Name", "GlTest") + Tag("Duration", 1000L) + images +
        Layer(1, "front", Tag("id", 1L) + Tag("Texture", 0L) + GradualList("OpacityTransition", {{0, 0}, {1000, 100}}) +
                              ElementXml(-0.5, -0.5, 0.5, 0.5, 0.5, 0.5, "")) +
        Layer(1, "middle", Tag("id", 2L) + Tag("Texture", 4L) + GradualList("RotAngleTransition", {{0, 0}, {1000, 90}}) +
                               ElementXml(0.25, 0.0, 0.25, 0.0, 0.75, 0.375, Tag("RotAngle", 0L) + Tag("SelfCentralPoint", 1L))) +
        Layer(0, "background", Tag("id", 3L)));

    CXLayerGraph graph(nullptr);
    graph.SetRender(render_.get());
    CXEffectCfgParser parser;
    ASSERT_EQ(0, parser.Parse(dir_.Write("fx.xml", cfg).c_str(), __tag_XSize{kOut, kOut}, __tag_XSize{kOut, kOut}, &graph));
    ASSERT_EQ(3, graph.GetCount());
    ASSERT_EQ((long)(sizeof(kImages) / sizeof(kImages[0])), graph.GetImageCount());
    ASSERT_EQ(0, graph.BeginAnimation());
    _tag_XIRender_Param param = Param();

    struct Frame {
        long t;
        const char* why;
    };
    const Frame frames[] = {{500, "half way: centred front quad at opacity 50 over the quad turned by 45"},
                            {250, "a quarter: front quad low left at opacity 25, middle turned by 22"},
                            {999, "the last millisecond of both windows"}};
    for (const Frame& f : frames) {
        StepAt(graph, f.t);
        render_->layers = 0;
        ASSERT_EQ(0, graph.Render(&param)) << f.why;
        // The first frame created the renderer's GL resources and with them the image textures.
        EXPECT_EQ(3, render_->layers);
        EXPECT_NO_GL_ERROR();
        const glrig::Image actual = glrig::ReadFbo(out_);

        const double p = f.t / 1000.0;
        Sprite middle{}, front{};
        QuadCorners(0.25, 0.0, 0.75, 0.375, (double)KeyStep(0, 90, 0, 1000, f.t), true, middle.c);
        middle.image = &kImages[4];
        middle.opacity = 100;
        const double c = -0.5 + (float)p;
        QuadCorners(c, c, 0.5, 0.5, 0.0, true, front.c);
        front.image = &kImages[0];
        front.opacity = KeyStep(0, 100, 0, 1000, f.t);
        const glrig::Image expected = Expected({middle, front}, actual);
        EXPECT_IMAGES_NEAR(std::string("layergraph_") + std::to_string(f.t), actual, expected, 2) << f.why;
    }

    // Past the windows the dynamic layers draw nothing: the camera frame alone.
    StepAt(graph, 1000);
    ASSERT_EQ(0, graph.Render(&param));
    const glrig::Image actual = glrig::ReadFbo(out_);
    EXPECT_IMAGES_NEAR("layergraph_end", actual, Expected({}, actual), 2) << "camera frame alone";
    EXPECT_EQ(0, graph.EndAnimation());
}

TEST_F(LayerGraphRenderTest, MissingImageLeavesTheRendererWithoutResourcesAndTheGraphRunning) {
    const std::string cfg = Effect(Tag("Name", "broken") + Tag("Duration", 1000L) + Tag("Image", "a.png") +
                                   Tag("Image", "nowhere.png") +
                                   Layer(1, "l", Tag("id", 1L) + Tag("Texture", 1L) + ElementXml(0, 0, 0, 0, 0.5, 0.5, "")));
    CXLayerGraph graph(nullptr);
    graph.SetRender(render_.get());
    CXEffectCfgParser parser;
    ASSERT_EQ(0, parser.Parse(dir_.Write("fx.xml", cfg).c_str(), __tag_XSize{kOut, kOut}, __tag_XSize{kOut, kOut}, &graph));
    EXPECT_EQ(2, graph.GetImageCount());
    ASSERT_EQ(0, graph.BeginAnimation());
    ASSERT_EQ(0, graph.AnimationDoStep());
    _tag_XIRender_Param param = Param();
    // The renderer cannot load its images: every draw step fails, the graph still answers 0.
    EXPECT_EQ(0, graph.Render(&param));
    EXPECT_EQ(0, graph.Render(&param));
    EXPECT_NO_GL_ERROR();
}

// One missing image of three: the frames after the failure read no image at all (neither the two
// that loaded nor the missing one); a second later only the missing one is read, and once it is
// there the renderer has all three and is not asked to load again.
TEST_F(LayerGraphRenderTest, AMissingImageIsNotReadAgainWithTheOthersEveryFrame) {
    const std::string cfg = Effect(Tag("Name", "late") + Tag("Duration", 1000L) + Tag("Image", "a.png") +
                                   Tag("Image", "b.png") + Tag("Image", "late.png") +
                                   Layer(1, "l", Tag("id", 1L) + Tag("Texture", 0L) + ElementXml(0, 0, 0, 0, 0.5, 0.5, "")));
    CXLayerGraph graph(nullptr);
    graph.SetRender(render_.get());
    CXEffectCfgParser parser;
    ASSERT_EQ(0, parser.Parse(dir_.Write("fx.xml", cfg).c_str(), __tag_XSize{kOut, kOut}, __tag_XSize{kOut, kOut}, &graph));
    ASSERT_EQ(3, graph.GetImageCount());
    ASSERT_EQ(0, graph.BeginAnimation());
    ASSERT_EQ(0, graph.AnimationDoStep());
    _tag_XIRender_Param param = Param();
    TraceCapture traces;
    EXPECT_EQ(0, graph.Render(&param));  // the first attempt: a.png and b.png load, late.png fails
    EXPECT_TRUE(traces.Contains("fail to open file", "late.png")) << traces.All();
    const unsigned int a = render_->TextureName(0), b = render_->TextureName(1);
    EXPECT_NE(0u, a);
    EXPECT_NE(0u, b);
    EXPECT_EQ(0u, render_->TextureName(2));
    traces.Clear();
    for (int frame = 0; frame < 5; frame++) EXPECT_EQ(0, graph.Render(&param));
    EXPECT_FALSE(traces.Contains("XPngDecoder_DecFile")) << "no image read on every frame\n" << traces.All();
    EXPECT_FALSE(traces.Contains("CXRender::CreateGlResource(): sizeSurface")) << traces.All();

    // The missing image appears; a second after the failure it alone is read.
    std::vector<uint8_t> px(kImg * kImg * 4, 200);
    ASSERT_TRUE(XPngWriter_SaveRGBA8(dir_.File("late.png").c_str(), px.data(), kImg, kImg, kImg * 4));
    usleep((XRENDER_CREATE_RETRY_MS + 50) * 1000);
    traces.Clear();
    EXPECT_EQ(0, graph.Render(&param));
    EXPECT_TRUE(traces.Contains("==>CXRender::EnsureGlResource(): successful on a retry")) << traces.All();
    EXPECT_EQ(a, render_->TextureName(0)) << "the images that loaded are kept, not read again";
    EXPECT_EQ(b, render_->TextureName(1));
    EXPECT_NE(0u, render_->TextureName(2));
    traces.Clear();
    EXPECT_EQ(0, graph.Render(&param));
    EXPECT_FALSE(traces.Contains("CreateTexture")) << traces.All();
    EXPECT_NO_GL_ERROR();
}
