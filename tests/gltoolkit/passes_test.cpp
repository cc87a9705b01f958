// The draw passes on the headless context: pixels read back and compared with pictures built
// on the CPU, for 2-D and external sources, every turn code and angle, the uniform groups, the
// tables, the view matrix and an application that leaves its own GL state behind.
#include <string.h>

#include <string>
#include <vector>

#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xgltexture.h"
#include "gltoolkit/xglutility.h"
#include "platform/xbitmap.h"
#include "support/glrig.h"
#include "support/tracecapture.h"

namespace {

// The shared copy program's shape: both source samplers, chosen by the flag.
const char* kVsTex =
    "attribute vec4 vPosition; attribute vec2 vTexcoord0; uniform mat4 uTexMatrix; varying vec2 t;\n"
    "void main() { gl_Position = vPosition; t = (uTexMatrix * vec4(vTexcoord0, 0.0, 1.0)).xy; }\n";
// The position goes through matrixView, so a pass that leaves this uniform at its initial zeros
// puts every vertex at one point and draws nothing.
const char* kVsView =
    "attribute vec4 vPosition; attribute vec2 vTexcoord0; uniform mat4 matrixView; uniform mat4 uTexMatrix;\n"
    "varying vec2 t;\n"
    "void main() { gl_Position = matrixView * vPosition; t = (uTexMatrix * vec4(vTexcoord0, 0.0, 1.0)).xy; }\n";
// GL refuses to draw when samplers of different types in one program point at the same texture
// unit. A pass must therefore place both samplers, even though the flag reads only one of them.
const char* kFsBoth =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision mediump float; varying vec2 t; uniform int bIsOESFragTxrImage;\n"
    "uniform sampler2D vFragTxrImage; uniform samplerExternalOES vFragTxrImageOES;\n"
    "void main() {\n"
    "  if (bIsOESFragTxrImage == 1) gl_FragColor = texture2D(vFragTxrImageOES, t);\n"
    "  else gl_FragColor = texture2D(vFragTxrImage, t);\n"
    "}\n";
// Tables: red from table 0, green from table 1, blue from the source.
const char* kFsTables =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision mediump float; varying vec2 t; uniform int bIsOESFragTxrImage;\n"
    "uniform sampler2D vFragTxrImage; uniform samplerExternalOES vFragTxrImageOES;\n"
    "uniform sampler2D sampler2DEffectTable; uniform sampler2D sampler2DEffectTable1;\n"
    "void main() {\n"
    "  vec4 src = bIsOESFragTxrImage == 1 ? texture2D(vFragTxrImageOES, t) : texture2D(vFragTxrImage, t);\n"
    "  gl_FragColor = vec4(texture2D(sampler2DEffectTable, vec2(0.5)).r,\n"
    "                      texture2D(sampler2DEffectTable1, vec2(0.5)).g, src.b, 1.0);\n"
    "}\n";

// Each test builds its programs through Program(), and the fixture holds them until TearDown, so
// the returned GL names stay usable for the whole test body.
class Passes : public glrig::GLTest {
protected:
    void SetUp() override {
        glrig::GLTest::SetUp();
        // The base class may have skipped the test or failed. The early return keeps this set-up
        // from going on after either.
        if (IsSkipped() || HasFatalFailure()) return;
        XMATRIX_Identify(&identity_);
    }
    GLuint Program(const char* vs, const char* fs) {
        programs_.emplace_back(new CXGLProgram());
        // The function returns a value, so a stopping ASSERT can't be used here. After a failed
        // Init the handle is still returned, and some tests check it against 0 themselves.
        EXPECT_EQ(programs_.back()->Init(vs, fs), 0);
        return programs_.back()->GetProgramHandler();
    }
    void TearDown() override {
        // Programs are released before the base class tears down, the reverse of the order in
        // SetUp.
        for (auto& p : programs_) p->Deinit(1);
        programs_.clear();
        glrig::GLTest::TearDown();
    }
    _tag_XMatrix identity_;
    std::vector<std::unique_ptr<CXGLProgram>> programs_;
};

// ---------------------------------------------------------------- the four-colour picture

const int kTex = 8;   // source side
const int kOut = 16;  // destination side
// The index is 2 for the upper half plus 1 for the right half. Four different colours make each of
// the quarter turns and mirrors visible.
const uint8_t kQuadrant[4][4] = {
    {230, 20, 20, 255},    // bottom-left (row 0 side): red
    {20, 200, 40, 255},    // bottom-right: green
    {30, 40, 220, 255},    // top-left: blue
    {250, 250, 250, 255},  // top-right: white
};

std::vector<uint8_t> FourColourTexels() {
    std::vector<uint8_t> px(kTex * kTex * 4);
    // Row 0 is the bottom one, as GL takes its texels. The texel x = 5, y = 2 is in the right,
    // lower half and gets entry 1, green.
    for (int y = 0; y < kTex; ++y)
        for (int x = 0; x < kTex; ++x) memcpy(&px[(y * kTex + x) * 4], kQuadrant[(y >= kTex / 2) * 2 + (x >= kTex / 2)], 4);
    return px;
}

// Texture coordinates at a point of the destination square (X to the right, Y up, both 0..1)
// for a turn code and an angle, as maps of the unit square: a 90-degree step of the corner list
// takes (u, v) to (v, 1 - u), the mirror to (1 - u, v).
struct UV {
    double u, v;
};
// Two steps give (1 - u, 1 - v), a half turn, and four give the point back.
UV R90(UV p) { return {p.v, 1 - p.u}; }
UV MirrorLR(UV p) { return {1 - p.u, p.v}; }
UV MirrorTB(UV p) { return {p.u, 1 - p.v}; }

// Gives the source coordinate that a destination point shows. For code 2, the point (0.1, 0.1)
// maps to (0.1, 0.9), so the bottom-left of the output shows blue, the top-left quarter of the
// source.
UV TurnedUV(long code, long angle, UV p, bool mirrorLR = false, bool mirrorTB = false) {
    // The list operations in the order they are applied; the point goes through them backwards.
    std::vector<UV (*)(UV)> ops;
    if (mirrorLR) ops.push_back(MirrorLR);
    if (mirrorTB) ops.push_back(MirrorTB);
    // Each code is a number of quarter steps, with or without a mirror after them. Codes outside 1
    // to 4 leave both at their defaults and so don't turn the picture.
    int q = 0;
    bool mirror = false;
    switch (code) {
        case 1: q = 3, mirror = true; break;
        case 2: q = 1; break;
        case 3: q = 3; break;
        case 4: q = 1, mirror = true; break;
        default: break;
    }
    for (int i = 0; i < q; ++i) ops.push_back(R90);
    if (mirror) ops.push_back(MirrorLR);
    if (angle == 90 || angle == 180 || angle == 270)
        for (int i = 0; i < angle / 90; ++i) ops.push_back(R90);
    // The order matters. Code 1 lists three quarter steps and then a mirror; backwards, (0.1, 0.2)
    // goes to (0.9, 0.2), (0.2, 0.1), (0.1, 0.8) and (0.8, 0.9). Run forwards it would end at
    // (0.2, 0.1).
    for (auto it = ops.rbegin(); it != ops.rend(); ++it) p = (*it)(p);
    return p;
}

glrig::Image ExpectedTurned(long code, long angle, bool lr = false, bool tb = false) {
    glrig::Image img(kOut, kOut);
    for (int y = 0; y < kOut; ++y)
        for (int x = 0; x < kOut; ++x) {
            // Sampling at pixel centres keeps both coordinates strictly between 0 and 1, also
            // after 1 - u. For x = 15 the column is 15.5 / 16 * 8 = 7.75, cut to 7, so the index
            // never reaches kTex.
            UV t = TurnedUV(code, angle, UV{(x + 0.5) / kOut, (y + 0.5) / kOut}, lr, tb);
            int tx = (int)(t.u * kTex), ty = (int)(t.v * kTex);
            memcpy(img.at(x, y), kQuadrant[(ty >= kTex / 2) * 2 + (tx >= kTex / 2)], 4);
        }
    return img;
}

// Lets one test body run on either kind of texture. The flag is fixed at construction, Make must
// come before Name, and Free is an explicit call because there is no destructor.
struct Source {
    explicit Source(bool e) : external(e) {}
    bool external;
    GLuint tex = 0;
    glrig::ExternalTexture ext;
    void Make(const std::vector<uint8_t>& px, int w, int h) {
        if (external)
            ext = glrig::MakeExternalTexture(w, h, px.data());
        else
            tex = glrig::MakeTexture2D(w, h, px.data());
    }
    // Gives 0 until Make has run, which is also how a caller notices that no texture was created.
    GLuint Name() const { return external ? ext.tex : tex; }
    // Both members are handed over whichever kind was made; the other one still has its initial
    // value.
    void Free() {
        glrig::FreeExternalTexture(ext);
        glrig::FreeTexture(tex);
    }
};

// Code 5 and the angles 360 and 45 are values that TurnedUV treats as no turn, so the passes must
// ignore them as well.
const long kTurnCodes[] = {0, 1, 2, 3, 4, 5};
const long kAngles[] = {0, 90, 180, 270, 360, 45};

// Looks at one pixel near each corner, two in from the edges: 2 on one side and 16 - 3 = 13 on the
// other. A wrong turn is then reported by corner, next to the full picture comparison.
void CheckCorners(const glrig::Image& got, const glrig::Image& want) {
    const int at[4][2] = {{2, 2}, {kOut - 3, 2}, {2, kOut - 3}, {kOut - 3, kOut - 3}};
    for (const auto& p : at)
        EXPECT_EQ(memcmp(got.at(p[0], p[1]), want.at(p[0], p[1]), 4), 0) << "corner near (" << p[0] << ", " << p[1] << ")";
}

// Every turn code and angle, from a 2-D and from an external texture. Both source samplers are
// declared: a pass that left the unused one on unit 0 would draw nothing at all.
TEST_F(Passes, FilterPassTurnsBothKindsOfSource) {
    GLuint prog = Program(kVsTex, kFsBoth);
    ASSERT_NE(prog, 0u);
    const std::vector<uint8_t> px = FourColourTexels();
    for (bool external : {false, true}) {
        Source src{external};
        src.Make(px, kTex, kTex);
        ASSERT_NE(src.Name(), 0u);
        glrig::Fbo fbo = glrig::MakeFbo(kOut, kOut);
        for (long code : kTurnCodes)
            for (long angle : kAngles) {
                std::string name = std::string("filterpass_") + (external ? "oes" : "2d") + "_turn" +
                                   std::to_string(code) + "_angle" + std::to_string(angle);
                SCOPED_TRACE(name);
                __tag_XSize size = {kOut, kOut}, srcSize = {kTex, kTex};
                // No tables, constants, rectangles or view matrix are handed in, so what changes
                // between the runs is the source kind, the code and the angle. That makes 2 * 6 *
                // 6 = 72 draws per test.
                ASSERT_EQ(CXGLUtility::RenderFilterToFbo(prog, nullptr, nullptr, 0, src.Name(), external ? 1 : 0,
                                                         nullptr, srcSize, 1.0f, nullptr, &identity_, code, angle,
                                                         fbo.fbo, nullptr, size),
                          0);
                glrig::Image got = glrig::ReadFbo(fbo);
                glrig::Image want = ExpectedTurned(code, angle);
                CheckCorners(got, want);
                EXPECT_IMAGES_NEAR(name, got, want, 0) << "nearest sampling, exact texels";
                // Checking after every draw ties a GL error to the turn named in the trace, since
                // GL keeps an error flag until it is read.
                EXPECT_NO_GL_ERROR();
            }
        glrig::FreeFbo(fbo);
        src.Free();
    }
}

// The copy pass: the same turns, the program's texture matrix set to the identity by the pass.
TEST_F(Passes, CopyPassTurnsBothKindsOfSource) {
    GLuint prog = Program(kVsTex, kFsBoth);
    const std::vector<uint8_t> px = FourColourTexels();
    // A smaller choice than in the filter test: no turn, three quarter steps with a mirror, and
    // one quarter step with a mirror.
    const long codes[] = {0, 1, 4}, angles[] = {0, 90, 270};
    for (bool external : {false, true}) {
        Source src{external};
        src.Make(px, kTex, kTex);
        glrig::Fbo fbo = glrig::MakeFbo(kOut, kOut);
        for (long code : codes)
            for (long angle : angles) {
                std::string name = std::string("copypass_") + (external ? "oes" : "2d") + "_turn" +
                                   std::to_string(code) + "_angle" + std::to_string(angle);
                SCOPED_TRACE(name);
                // A texture matrix of zeros left in the program would sample one texel only.
                glUseProgram(prog);
                const float zero[16] = {0};
                // The uniform belongs to the program and survives between draws, so it has to be
                // zeroed again before every call. Otherwise the identity set by the previous pass
                // would hide a missing upload.
                glUniformMatrix4fv(glGetUniformLocation(prog, "uTexMatrix"), 1, GL_FALSE, zero);
                // Unbinding leaves it to the pass to make the program current before it sets its
                // uniforms.
                glUseProgram(0);
                __tag_XSize size = {kOut, kOut}, srcSize = {kTex, kTex};
                ASSERT_EQ(CXGLUtility::CopyTextureToFbo(prog, 0, src.Name(), external ? 1 : 0, nullptr, srcSize, code,
                                                        angle, fbo.fbo, nullptr, size),
                          0);
                EXPECT_IMAGES_NEAR(name, glrig::ReadFbo(fbo), ExpectedTurned(code, angle), 0);
            }
        // The short form: no flip, no turn, 2-D only.
        if (!external) {
            __tag_XSize size = {kOut, kOut}, srcSize = {kTex, kTex};
            // This overload has no parameters for flip, source kind, code or angle, so the
            // expected picture is the unturned one.
            ASSERT_EQ(CXGLUtility::CopyTextureToFbo(prog, src.Name(), nullptr, srcSize, fbo.fbo, nullptr, size), 0);
            EXPECT_IMAGES_NEAR("copypass_short", glrig::ReadFbo(fbo), ExpectedTurned(0, 0), 0);
        }
        glrig::FreeFbo(fbo);
        src.Free();
    }
    __tag_XSize size = {kOut, kOut};
    // Program 0 is refused with 2, although the texture name handed in isn't 0.
    EXPECT_EQ(CXGLUtility::CopyTextureToFbo(0, 0, 1, 0, nullptr, size, 0, 0, 0, nullptr, size), 2);
}

// Each constant group reaches its own uniform: one program per name writes it to the colour.
TEST_F(Passes, UniformGroupsReachTheirNames) {
    _tag_XEffect_DefaultConstant k;
    // No two groups are alike, so a group uploaded under another group's name gives a different
    // colour. The sums of 255ths they stand for are worked out further down.
    const float groups[5][4] = {
        {0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.6f, 0.7f, 0.8f}, {0.9f, 0.15f, 0.25f, 0.35f},
        {0.45f, 0.55f, 0.65f, 0.75f}, {0.85f, 0.95f, 0.05f, 0.6f}};
    // Each copy is 16 bytes, four floats, the size of one vec4.
    memcpy(k.fEffectParam, groups[0], 16);
    memcpy(k.fAssistEffParam, groups[1], 16);
    memcpy(k.fAssistEffParam2, groups[2], 16);
    memcpy(k.fAssistEffParam3, groups[3], 16);
    memcpy(k.fAssistEffParam4, groups[4], 16);
    k.fImgSize[0] = 0.2f;
    k.fImgSize[1] = 0.7f;
    // Opacity travels as an argument of the pass and not in the constant block.
    const float opacity = 0.4f;
    struct Case {
        // The name labels the trace and the picture, decl is pasted into the shader as its only
        // uniform, and colour is the expression written out. Uniforms with fewer than four
        // components are filled up to a vec4 there.
        const char* uniform;
        const char* decl;
        const char* colour;
        float want[4];
    } cases[] = {
        {"u_effectParam", "uniform vec4 u_effectParam;", "u_effectParam", {0.1f, 0.2f, 0.3f, 0.4f}},
        {"u_assistEffParam", "uniform vec4 u_assistEffParam;", "u_assistEffParam", {0.5f, 0.6f, 0.7f, 0.8f}},
        {"u_assistEffParam2", "uniform vec4 u_assistEffParam2;", "u_assistEffParam2", {0.9f, 0.15f, 0.25f, 0.35f}},
        {"u_assistEffParam3", "uniform vec4 u_assistEffParam3;", "u_assistEffParam3", {0.45f, 0.55f, 0.65f, 0.75f}},
        {"u_assistEffParam4", "uniform vec4 u_assistEffParam4;", "u_assistEffParam4", {0.85f, 0.95f, 0.05f, 0.6f}},
        {"u_imgSize", "uniform vec2 u_imgSize;", "vec4(u_imgSize, 0.0, 1.0)", {0.2f, 0.7f, 0.0f, 1.0f}},
        {"fCoverOpacity", "uniform float fCoverOpacity;", "vec4(fCoverOpacity, 0.0, 1.0, 1.0)", {0.4f, 0.0f, 1.0f, 1.0f}},
    };
    glrig::Fbo fbo = glrig::MakeFbo(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uniform);
        // The program has just the one uniform under test. The locations of the other groups are
        // then -1, and GL silently ignores uploads to -1, so the pass must cope with absent names.
        std::string fs = std::string("precision mediump float; ") + c.decl + " void main() { gl_FragColor = " +
                         c.colour + "; }";
        GLuint prog = Program("attribute vec4 vPosition; void main() { gl_Position = vPosition; }", fs.c_str());
        ASSERT_NE(prog, 0u);
        __tag_XSize size = {4, 4};
        // Both forms run on the same program and must give the same colour. The source texture is
        // 0 because these shaders don't sample anything.
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(form ? "RenderFilterToFboEx" : "RenderFilterToFbo");
            if (form == 0)
                ASSERT_EQ(CXGLUtility::RenderFilterToFbo(prog, nullptr, &k, 0, 0, 0, nullptr, size, opacity, nullptr,
                                                         nullptr, 0, 0, fbo.fbo, nullptr, size),
                          0);
            else
                ASSERT_EQ(CXGLUtility::RenderFilterToFboEx(prog, nullptr, &k, 0, 0, 0, nullptr, size, opacity, nullptr,
                                                           nullptr, 0, 0, fbo.fbo, nullptr, size),
                          0);
            glrig::Image want(4, 4);
            // Adding 0.5 before the cast rounds to the nearest step. A value such as 0.1 * 255 =
            // 25.5 lies between two steps, and GL may store either 25 or 26, which is why the
            // comparison allows a difference of 1.
            want.Fill((uint8_t)(c.want[0] * 255 + 0.5f), (uint8_t)(c.want[1] * 255 + 0.5f),
                      (uint8_t)(c.want[2] * 255 + 0.5f), (uint8_t)(c.want[3] * 255 + 0.5f));
            EXPECT_IMAGES_NEAR(std::string("uniform_") + c.uniform + (form ? "_ex" : ""), glrig::ReadFbo(fbo), want, 1)
                << "one step of rounding";
        }
    }
    glrig::FreeFbo(fbo);
}

// Table samplers: bound on units 1 and 2 when handed, pointed at a spare unit when not, for
// both sources; the units of tables not handed are left as the application had them.
TEST_F(Passes, TablesOnTheirUnits) {
    GLuint prog = Program(kVsTex, kFsTables);
    ASSERT_NE(prog, 0u);
    // The source has no red or green, so these channels can only come from the tables, while blue
    // = 50 shows that the source was sampled too.
    const std::vector<uint8_t> srcPx = {0, 0, 50, 255};
    __tag_XBITMAP* t0 = XBmpAlloc(XBMP_FMT_RGBA32, 1, 1);
    __tag_XBITMAP* t1 = XBmpAlloc(XBMP_FMT_RGBA32, 1, 1);
    const uint8_t c0[4] = {200, 0, 0, 255}, c1[4] = {0, 100, 0, 255};
    memcpy(t0->plane[0], c0, 4);
    memcpy(t1->plane[0], c1, 4);
    CXGLTexture tables[2];
    ASSERT_EQ(tables[0].Init(t0, 5), 0);
    ASSERT_EQ(tables[1].Init(t1, 5), 0);
    // The raw-name form gets these plain GL names. The table objects still own the textures, so
    // they must live until the last draw.
    unsigned int ids[2] = {tables[0].GetTextureId(), tables[1].GetTextureId()};
    // The bitmaps are released before the first draw, so the passes depend on the textures alone.
    XBmpFree(t0);
    XBmpFree(t1);

    // What the application keeps on unit 1: a pass without tables must leave it there.
    GLuint appTex = glrig::MakeTexture2D(1, 1, srcPx.data());

    enum Form { kFbo, kEx };
    struct Case {
        Form form;
        bool external;
        bool tables;
        // With one name handed, the pass gets the pair (ids[0], 0). In a row where tables is false
        // the count has no effect, because a null pointer is passed instead.
        long count;  // for the raw-name form: names handed, the others 0
        uint8_t r, g;
        const char* why;
    } cases[] = {
        {kFbo, false, true, 2, 200, 100, "two table objects, 2-D source"},
        {kFbo, true, true, 2, 200, 100, "two table objects, external source"},
        {kFbo, false, false, 0, 0, 0, "no tables: samplers on the spare unit"},
        {kFbo, true, false, 0, 0, 0, "no tables, external source"},
        {kEx, false, true, 2, 200, 100, "two raw names"},
        {kEx, true, true, 1, 200, 0, "one raw name and 0: the second sampler reads no table"},
        {kEx, false, false, 2, 0, 0, "raw form without names"},
    };
    glrig::Fbo fbo = glrig::MakeFbo(4, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Source src{c.external};
        src.Make(srcPx, 1, 1);
        // This is repeated for each case because a pass that gets tables leaves unit 1 empty.
        // Without it, a later case without tables would have nothing left to preserve.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, appTex);
        glActiveTexture(GL_TEXTURE0);
        __tag_XSize size = {4, 4}, one = {1, 1};
        unsigned int names[2] = {c.count > 0 ? ids[0] : 0u, c.count > 1 ? ids[1] : 0u};
        long res = c.form == kFbo
                       ? CXGLUtility::RenderFilterToFbo(prog, c.tables ? tables : nullptr, nullptr, 0, src.Name(),
                                                        c.external, nullptr, one, 1.0f, nullptr, &identity_, 0, 0,
                                                        fbo.fbo, nullptr, size)
                       : CXGLUtility::RenderFilterToFboEx(prog, c.tables ? names : nullptr, nullptr, 0, src.Name(),
                                                          c.external, nullptr, one, 1.0f, nullptr, &identity_, 0, 0,
                                                          fbo.fbo, nullptr, size);
        ASSERT_EQ(res, 0);
        glrig::Image want(4, 4);
        // A sampler on a unit without a texture reads black in GL ES, so a table that isn't handed
        // in gives 0 in its channel. With one raw name that means red 200 and green 0.
        want.Fill(c.r, c.g, 50, 255);
        // The loop variable is a reference into the array, so the pointer difference is the index
        // of the case. Taking it by value would break this.
        EXPECT_IMAGES_NEAR(std::string("tables_") + std::to_string(&c - cases), glrig::ReadFbo(fbo), want, 0);
        GLint onUnit1 = 0;
        // The binding query answers for the active unit, so unit 1 must be selected first. Unit 0
        // is made active again before the next draw.
        glActiveTexture(GL_TEXTURE1);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &onUnit1);
        glActiveTexture(GL_TEXTURE0);
        if (c.tables)
            EXPECT_EQ(onUnit1, 0) << "the pass unbinds the tables it bound";
        else
            EXPECT_EQ((GLuint)onUnit1, appTex) << "units of tables not handed are not touched";
        EXPECT_NO_GL_ERROR();
        src.Free();
    }
    // The last case hands in no tables and so leaves the application's texture on unit 1; it is
    // unbound here before it is freed.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glrig::FreeTexture(appTex);
    glrig::FreeFbo(fbo);
    // The tables are locals of this test, so their textures are released here, while the fixture
    // has yet to run its TearDown.
    tables[0].Deinit(1);
    tables[1].Deinit(1);
}

// A vertex text that multiplies by "matrixView" draws in both filter-pass forms when a view
// matrix is handed (here a left-right mirror).
TEST_F(Passes, ViewMatrixInBothForms) {
    GLuint prog = Program(kVsView, kFsBoth);
    const std::vector<uint8_t> px = FourColourTexels();
    Source src{true};
    src.Make(px, kTex, kTex);
    _tag_XMatrix mirror;
    // Negating x in clip space swaps left and right and also reverses the winding of the quad.
    // Such a view matrix can only draw reliably while culling is off.
    XMATRIX_Scale(&mirror, -1, 1, 1);
    glrig::Fbo fbo = glrig::MakeFbo(kOut, kOut);
    __tag_XSize size = {kOut, kOut}, srcSize = {kTex, kTex};
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form ? "RenderFilterToFboEx" : "RenderFilterToFbo");
        long res = form ? CXGLUtility::RenderFilterToFboEx(prog, nullptr, nullptr, 0, src.Name(), 1, nullptr, srcSize,
                                                           1.0f, &mirror, &identity_, 0, 0, fbo.fbo, nullptr, size)
                        : CXGLUtility::RenderFilterToFbo(prog, nullptr, nullptr, 0, src.Name(), 1, nullptr, srcSize,
                                                         1.0f, &mirror, &identity_, 0, 0, fbo.fbo, nullptr, size);
        ASSERT_EQ(res, 0);
        // The mirror is applied to positions here, but the expected picture mirrors the texture
        // coordinate. Without a turn the two give the same result.
        EXPECT_IMAGES_NEAR(std::string("viewmatrix_") + (form ? "ex" : "fbo"), glrig::ReadFbo(fbo),
                           ExpectedTurned(0, 0, true), 0);
    }
    // The kaleidoscope form mirrors by the pattern type: bit 0 left-right, bit 1 top-bottom.
    for (long type : {0L, 1L, 2L, 3L}) {
        SCOPED_TRACE(type);
        // The block is zeroed first, so the pattern type is the only field with a value that
        // differs between the four runs.
        XEFFECT_KALEIDOSCOPE_PARAM k = {};
        k.lType = type;
        // The mirrors come before the turn in the corner list. For type 1 with code 2, the point
        // (0.1, 0.2) goes to (0.2, 0.9) by the turn and then to (0.8, 0.9) by the mirror. With the
        // two swapped it would end at (0.2, 0.1).
        ASSERT_EQ(CXGLUtility::RenderFilterToFboEx2(prog, nullptr, nullptr, 0, src.Name(), 1, nullptr, srcSize, 1.0f,
                                                    &identity_, &identity_, 2, 0, fbo.fbo, nullptr, size, k, 0),
                  0);
        EXPECT_IMAGES_NEAR("ex2_type" + std::to_string(type), glrig::ReadFbo(fbo),
                           ExpectedTurned(2, 0, type & 1, type & 2), 0);
    }
    glrig::FreeFbo(fbo);
    src.Free();
}

// The application left a buffer bound, culling, depth, stencil and scissor tests on: the pass
// still draws the whole picture, and leaves the state it documents.
TEST_F(Passes, ApplicationStateDoesNotStopThePass) {
    GLuint prog = Program(kVsTex, kFsBoth);
    const std::vector<uint8_t> px = FourColourTexels();
    GLuint tex = glrig::MakeTexture2D(kTex, kTex, px.data());
    glrig::Fbo fbo = glrig::MakeFbo(kOut, kOut);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)();
    } cases[] = {
        {"stray VBO", [] {
             // The name is kept between runs, and glIsBuffer tells whether the current context
             // still knows it. If not, a new buffer is made.
             static GLuint vbo = 0;
             if (!glIsBuffer(vbo)) glGenBuffers(1, &vbo);
             // While a buffer is bound, GL reads a vertex pointer as an offset into it. Every
             // float here is 7, so vertices fetched from it would all coincide and the quad would
             // cover no pixels.
             std::vector<float> junk(64, 7.0f);
             glBindBuffer(GL_ARRAY_BUFFER, vbo);
             glBufferData(GL_ARRAY_BUFFER, junk.size() * 4, junk.data(), GL_STATIC_DRAW);
         }},
        {"stray index buffer", [] {
             static GLuint ibo = 0;
             if (!glIsBuffer(ibo)) glGenBuffers(1, &ibo);
             // Six equal indices give two triangles without area, so a draw that took its indices
             // from this buffer would leave the target black.
             const GLushort junk[6] = {0, 0, 0, 0, 0, 0};
             glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
             glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(junk), junk, GL_STATIC_DRAW);
         }},
        {"back faces culled", [] {
             glEnable(GL_CULL_FACE);
             glCullFace(GL_BACK);
         }},
        {"front faces culled, clockwise front", [] {
             glEnable(GL_CULL_FACE);
             glFrontFace(GL_CW);
             glCullFace(GL_FRONT);
         }},
        {"scissor box of one pixel", [] {
             glEnable(GL_SCISSOR_TEST);
             // Only the pixel at the bottom-left corner could be written if the pass left this
             // test on.
             glScissor(0, 0, 1, 1);
         }},
        {"depth and stencil tests that pass nothing", [] {
             glEnable(GL_DEPTH_TEST);
             glDepthFunc(GL_NEVER);
             glEnable(GL_STENCIL_TEST);
             glStencilFunc(GL_NEVER, 0, 0xFF);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo.fbo);
        // The scissor box limits glClear as well. It is switched off so that the clear reaches
        // every pixel.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        // Every case expects the same picture, so the result of the previous one has to be wiped
        // first. Otherwise a pass that drew nothing would still compare equal.
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The state is set last, after the clear and the unbinding, so that the pass meets exactly
        // what the case describes.
        c.set();
        __tag_XSize size = {kOut, kOut}, srcSize = {kTex, kTex};
        ASSERT_EQ(CXGLUtility::RenderFilterToFbo(prog, nullptr, nullptr, 0, tex, 0, nullptr, srcSize, 1.0f, nullptr,
                                                 &identity_, 0, 0, fbo.fbo, nullptr, size),
                  0);
        EXPECT_IMAGES_NEAR(std::string("appstate_") + std::to_string(&c - cases), glrig::ReadFbo(fbo),
                           ExpectedTurned(0, 0), 0);
        // What the pass leaves, as its header says.
        GLint v = -1;
        // One variable serves all the queries. It starts at -1, which is not a value these
        // bindings can have, so a query that wrote nothing would fail the first check.
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &v);
        EXPECT_EQ(v, 0);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &v);
        EXPECT_EQ(v, 0);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &v);
        EXPECT_EQ(v, 0);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &v);
        EXPECT_EQ(v, GL_TEXTURE0);
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending stays the application's";
        // Front face, cull face, depth and stencil functions aren't among the states checked
        // above. They go back to the GL defaults here, so that one case doesn't leak into the
        // next.
        glFrontFace(GL_CCW);
        glCullFace(GL_BACK);
        glDepthFunc(GL_LESS);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        EXPECT_NO_GL_ERROR();
    }
    glrig::FreeTexture(tex);
    glrig::FreeFbo(fbo);
}

// Destination rectangles: exactly the pixels of the rectangle are drawn (rows counted from the
// top), also on odd sizes; the rest keeps what it had. Source rows select part of the picture.
TEST_F(Passes, DestinationAndSourceRectangles) {
    GLuint prog = Program(kVsTex, kFsBoth);
    // With a single white texel every texture coordinate gives the same colour, so the comparison
    // is about which pixels are covered and nothing else.
    const uint8_t white[4] = {255, 255, 255, 255};
    GLuint tex = glrig::MakeTexture2D(1, 1, white);
    struct Case {
        int w, h;
        // The order is left, top, right, bottom, with right and bottom not included: {3, 0, 7, 1}
        // covers four pixels of the top row.
        __tag_XRect rc;
        const char* why;
    } cases[] = {
        {16, 16, {0, 0, 8, 8}, "top-left quarter"},
        {5, 5, {0, 0, 2, 5}, "two columns of an odd width"},
        {5, 5, {1, 1, 4, 3}, "inner block of an odd square"},
        {7, 3, {3, 0, 7, 1}, "top row, right part"},
        {6, 4, {0, 0, 0, 0}, "empty rectangle: the whole destination"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        glrig::Fbo fbo = glrig::MakeFbo(c.w, c.h);
        __tag_XRect rc = c.rc;
        __tag_XSize size = {c.w, c.h}, one = {1, 1};
        ASSERT_EQ(CXGLUtility::RenderFilterToFbo(prog, nullptr, nullptr, 0, tex, 0, nullptr, one, 1.0f, nullptr,
                                                 &identity_, 0, 0, fbo.fbo, &rc, size),
                  0);
        glrig::Image want(c.w, c.h);
        // A rectangle without width counts as none, and the whole destination is expected to be
        // filled.
        bool whole = c.rc.right <= c.rc.left;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                // Images are stored from the bottom row up while rectangles count from the top. In
                // the 5 x 5 case, rows 1 and 2 of {1, 1, 4, 3} are y = 3 and y = 2.
                int row = c.h - 1 - y;  // from the top
                bool in = whole || (x >= c.rc.left && x < c.rc.right && row >= c.rc.top && row < c.rc.bottom);
                if (in) memcpy(want.at(x, y), white, 4);
            }
        EXPECT_IMAGES_NEAR(std::string("dstrect_") + std::to_string(&c - cases), glrig::ReadFbo(fbo), want, 0);
        glrig::FreeFbo(fbo);
    }
    glrig::FreeTexture(tex);

    // An odd destination filled texel for texel by a linear-filtered picture of its own size:
    // quad edges a half pixel off would blend every pixel with its neighbour.
    for (int side : {5, 7}) {
        SCOPED_TRACE(side);
        std::vector<uint8_t> px(side * side * 4);
        // The factors make neighbouring pixels differ clearly, so blending shows. At most i = 48,
        // which gives 255 - 240 = 15 for blue, so no channel goes negative.
        for (int i = 0; i < side * side; ++i) {
            px[i * 4] = (uint8_t)(i * 37 % 251);
            px[i * 4 + 1] = (uint8_t)(i * 91 % 241);
            px[i * 4 + 2] = (uint8_t)(255 - i * 5);
            px[i * 4 + 3] = 255;
        }
        // Linear filtering is asked for explicitly. It returns the exact texel only when each
        // pixel centre falls on a texel centre.
        GLuint pic = glrig::MakeTexture2D(side, side, px.data(), GL_LINEAR);
        glrig::Fbo fbo = glrig::MakeFbo(side, side);
        __tag_XRect all = {0, 0, side, side};
        __tag_XSize size = {side, side};
        ASSERT_EQ(CXGLUtility::RenderFilterToFbo(prog, nullptr, nullptr, 0, pic, 0, &all, size, 1.0f, nullptr,
                                                 &identity_, 0, 0, fbo.fbo, &all, size),
                  0);
        glrig::Image want(side, side);
        // Without a turn or a flip the texels and the pixels read back have the same row order, so
        // the source bytes are the expected picture as they stand.
        want.rgba = px;
        EXPECT_IMAGES_NEAR("odd_exact_" + std::to_string(side), glrig::ReadFbo(fbo), want, 1);
        glrig::FreeTexture(pic);
        glrig::FreeFbo(fbo);
    }

    // Source rows 0..3 of an 8-row picture (the top half; v = 1 is the top) fill the target.
    const std::vector<uint8_t> px = FourColourTexels();
    GLuint four = glrig::MakeTexture2D(kTex, kTex, px.data());
    glrig::Fbo fbo = glrig::MakeFbo(kOut, kOut);
    // Source rectangles count rows from the top as well, so rows 0 to 3 are the texture rows 4 to
    // 7.
    __tag_XRect top = {0, 0, kTex, kTex / 2};
    __tag_XSize size = {kOut, kOut}, srcSize = {kTex, kTex};
    for (long flip : {0L, 1L}) {
        ASSERT_EQ(CXGLUtility::RenderFilterToFbo(prog, nullptr, nullptr, flip, four, 0, &top, srcSize, 1.0f, nullptr,
                                                 &identity_, 0, 0, fbo.fbo, nullptr, size),
                  0);
        glrig::Image got = glrig::ReadFbo(fbo);
        // Texture rows 4..7 (GL order) are the top of the picture: blue and white; flipped, the
        // rows come from 1 - v: the bottom half, red and green, upside down (uniform here).
        const uint8_t* left = kQuadrant[flip ? 0 : 2];
        const uint8_t* right = kQuadrant[flip ? 1 : 3];
        // The selected half is one colour on the left and another on the right over its full
        // height, so a pixel in two opposite corners is enough to tell the halves and the sides
        // apart.
        EXPECT_EQ(memcmp(got.at(1, 1), left, 4), 0) << "flip " << flip;
        EXPECT_EQ(memcmp(got.at(kOut - 2, kOut - 2), right, 4), 0) << "flip " << flip;
    }
    glrig::FreeTexture(four);
    glrig::FreeFbo(fbo);
}

TEST_F(Passes, ProgramZeroDrawsNothingAndTraceLine) {
    glrig::Fbo fbo = glrig::MakeFbo(2, 2);
    __tag_XSize size = {2, 2};
    // Both forms report a missing program with 2 and must leave the target as it was made.
    EXPECT_EQ(CXGLUtility::RenderFilterToFbo(0, nullptr, nullptr, 0, 0, 0, nullptr, size, 1, nullptr, nullptr, 0, 0,
                                             fbo.fbo, nullptr, size),
              2);
    EXPECT_EQ(CXGLUtility::RenderFilterToFboEx(0, nullptr, nullptr, 0, 0, 0, nullptr, size, 1, nullptr, nullptr, 0, 0,
                                               fbo.fbo, nullptr, size),
              2);
    glrig::Image zero(2, 2);
    EXPECT_IMAGES_NEAR("program_zero", glrig::ReadFbo(fbo), zero, 0);

    // The capture starts after the refused calls and before the two draws whose trace lines are
    // looked up below.
    TraceCapture trace;
    GLuint prog = Program(kVsTex, kFsBoth);
    const uint8_t white[4] = {255, 255, 255, 255};
    GLuint tex = glrig::MakeTexture2D(1, 1, white);
    ASSERT_EQ(CXGLUtility::RenderFilterToFbo(prog, nullptr, nullptr, 0, tex, 0, nullptr, size, 1, nullptr, &identity_,
                                             0, 0, fbo.fbo, nullptr, size),
              0);
    // The sampler's slot is left open, since GL chooses location numbers. The effect parameter
    // must show -1, the location GL gives for a name the program doesn't have; kFsBoth declares no
    // such uniform.
    EXPECT_TRUE(trace.Contains("==>CXGLUtility::RenderFilterToFbo, bIsOESTexture = 0, hbIsOESImgTextureSlot = ",
                               "hEffectParamSlot = -1"))
        << trace.All();
    // The external flag is set here with the 2-D texture from above. Only the return value and the
    // traced flag are checked, not the pixels.
    ASSERT_EQ(CXGLUtility::RenderFilterToFboEx(prog, nullptr, nullptr, 0, tex, 1, nullptr, size, 1, nullptr,
                                               &identity_, 0, 0, fbo.fbo, nullptr, size),
              0);
    EXPECT_TRUE(trace.Contains("==>CXGLUtility::RenderFilterToFboEx, bIsOESTexture = 1")) << trace.All();
    glrig::FreeTexture(tex);
    glrig::FreeFbo(fbo);
}

}  // namespace
