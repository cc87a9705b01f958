// CXGLProgram, CXGLTexture and CXGLFbo on the headless context: names, texels, failures.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "gltoolkit/xglfbo.h"
#include "gltoolkit/xglprogram.h"
#include "gltoolkit/xgltexture.h"
#include "platform/xbitmap.h"
#include "support/glrig.h"
#include "support/tracecapture.h"

namespace {

class GLObjects : public glrig::GLTest {};

// The position passes through without a matrix, so the corners in ShowTexture are clip
// coordinates. The tests also look up the names vPosition, vTexcoord0 and s, so they have to stay
// in step with these texts.
const char* kVs =
    "attribute vec4 vPosition; attribute vec2 vTexcoord0; varying vec2 t;\n"
    "void main() { gl_Position = vPosition; t = vTexcoord0; }\n";
const char* kFs =
    "precision mediump float; varying vec2 t; uniform sampler2D s;\n"
    "void main() { gl_FragColor = texture2D(s, t); }\n";

// Draws a 2-D texture over the whole framebuffer with the rig's own program.
void ShowTexture(GLuint tex, const glrig::Fbo& fbo) {
    // The program is kept between calls but is valid only in the context that built it. The handle
    // alone does not settle that, since a new context may get the address of a destroyed one;
    // glIsProgram catches that case.
    static GLuint prog = 0;
    static EGLContext progCtx = EGL_NO_CONTEXT;
    if (!prog || progCtx != eglGetCurrentContext() || !glIsProgram(prog)) {
        prog = glrig::BuildProgram(kVs, kFs);
        progCtx = eglGetCurrentContext();
    }
    // Two triangles, five floats a vertex: x, y, z, then u, v, hence the stride of 20 bytes and
    // the offset of 3 floats. Corner (-1, -1) has texture coordinate (0, 0), so texel row 0 is
    // drawn into framebuffer row 0 and nothing is flipped.
    static const float v[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1,
                              -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, -1, 1, 0, 0, 1};
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.fbo);
    glViewport(0, 0, fbo.width, fbo.height);
    glUseProgram(prog);
    GLint p = glGetAttribLocation(prog, "vPosition"), t = glGetAttribLocation(prog, "vTexcoord0");
    // These are pointers to client memory, which GL reads as such only while no buffer is bound to
    // GL_ARRAY_BUFFER.
    glVertexAttribPointer(p, 3, GL_FLOAT, GL_FALSE, 20, v);
    glVertexAttribPointer(t, 2, GL_FLOAT, GL_FALSE, 20, v + 3);
    glEnableVertexAttribArray(p);
    glEnableVertexAttribArray(t);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glUniform1i(glGetUniformLocation(prog, "s"), 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // Arrays, texture, framebuffer and program go back to their defaults, so the objects under
    // test do not inherit the rig's state.
    glDisableVertexAttribArray(p);
    glDisableVertexAttribArray(t);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glUseProgram(0);
}

// A bitmap of the format with distinct values in every channel of every pixel; the padding
// bytes at the end of each row hold 0xEE so that a wrong row step shows.
__tag_XBITMAP* PatternBitmap(unsigned long format, int w, int h) {
    __tag_XBITMAP* b = XBmpAlloc(format, w, h);
    if (!b) return nullptr;
    long bpp = XBmpGetPxlBytes(format);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b->plane[0] + (long)y * b->pitch[0];
        // The fill comes before the pixels, which then overwrite all but the padding. Channel 2 of
        // pixel (2, 1) gets 17 + 40 + 22 + 6 = 85.
        memset(row, 0xEE, b->pitch[0]);
        for (int x = 0; x < w; ++x)
            for (long c = 0; c < bpp; ++c) row[x * bpp + c] = (uint8_t)(17 + 40 * y + 11 * x + 3 * c);
    }
    return b;
}

// What drawing the bitmap's texture gives: luminance L -> (L, L, L, 1), RGB -> (R, G, B, 1).
glrig::Image ExpectedTexels(const __tag_XBITMAP* b) {
    // Row y of the bitmap is row y of the image, which matches the unflipped drawing in
    // ShowTexture.
    glrig::Image img(b->width, b->height);
    long bpp = XBmpGetPxlBytes(b->format);
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x) {
            const uint8_t* s = b->plane[0] + (long)y * b->pitch[0] + x * bpp;
            uint8_t* d = img.at(x, y);
            // With one byte a pixel, 46 becomes (46, 46, 46, 255); with three, only the alpha is
            // filled in.
            d[0] = s[0];
            d[1] = bpp >= 3 ? s[1] : s[0];
            d[2] = bpp >= 3 ? s[2] : s[0];
            d[3] = bpp == 4 ? s[3] : 255;
        }
    return img;
}

// ---------------------------------------------------------------- CXGLProgram

TEST_F(GLObjects, ProgramLinksAndAnswersLocations) {
    CXGLProgram p;
    ASSERT_EQ(p.Init(kVs, kFs), 0);
    EXPECT_NE(p.GetProgramHandler(), 0u);
    EXPECT_NE(p.GetVertexShaderHandler(), 0u);
    EXPECT_NE(p.GetFragmentShaderHandler(), 0u);
    EXPECT_GE(p.GetAttribLocation("vPosition"), 0);
    EXPECT_GE(p.GetUniformLocation("s"), 0);
    EXPECT_EQ(p.GetUniformLocation("noSuchName"), -1);
    // 0 is a real location: a null name must not answer it.
    EXPECT_EQ(p.GetUniformLocation(nullptr), -1);
    EXPECT_EQ(p.GetAttribLocation(nullptr), -1);
    EXPECT_EQ(p.Use(), 0);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ((GLuint)current, p.GetProgramHandler());
    // Kept aside because Deinit sets the object's own copy to 0.
    GLuint name = p.GetProgramHandler();
    EXPECT_EQ(p.Deinit(1), 0);
    // GL only flags a program for deletion while it is current, and glIsProgram goes on answering
    // true. After the Use() above, this therefore also requires that Deinit(1) leaves the program
    // no longer current.
    EXPECT_FALSE(glIsProgram(name));
    EXPECT_EQ(p.GetProgramHandler(), 0u);
    // A missing text answers 2, apart from the 3 that texts GL rejects give in the next test.
    EXPECT_EQ(p.Init(nullptr, kFs), 2);
    EXPECT_EQ(p.Init(kVs, nullptr), 2);
}

TEST_F(GLObjects, ProgramFailuresAnswer3WithNamesZeroAndLogTraced) {
    // trace1 is the text in front of the GL log and trace2 the message that names the failed
    // stage; the result is 3 for all the cases, so only the trace tells them apart.
    struct Case {
        const char* name;
        const char* vs;
        const char* fs;
        const char* trace1;
        const char* trace2;
    } cases[] = {
        {"fragment compile error", kVs, "precision mediump float; void main() { gl_FragColor = vec4(1.0) }",
         "Compilation error in shader: ", "fail to create fragment shader"},
        {"vertex compile error", "void main() { gl_Position = undeclared; }", kFs, "Compilation error in shader: ",
         "[ERROR] fail to create vertex shader"},
        // The fragment text reads a varying the vertex text never declares: a link error.
        {"link error", "attribute vec4 vPosition; void main() { gl_Position = vPosition; }",
         "precision mediump float; varying vec2 missing; void main() { gl_FragColor = vec4(missing, 0.0, 1.0); }",
         "fail to link program, ", "fail to link program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One capture and one program for each case, so that the messages of one case cannot
        // satisfy the checks of the next.
        TraceCapture trace;
        CXGLProgram p;
        EXPECT_EQ(p.Init(c.vs, c.fs), 3);
        EXPECT_EQ(p.GetProgramHandler(), 0u);
        EXPECT_EQ(p.GetVertexShaderHandler(), 0u);
        EXPECT_EQ(p.GetFragmentShaderHandler(), 0u);
        EXPECT_TRUE(trace.Contains(c.trace1)) << trace.All();
        EXPECT_TRUE(trace.Contains(c.trace2)) << trace.All();
        EXPECT_TRUE(trace.Contains("OMBRIX_ENG_XGLPROG")) << trace.All();
        // These checks look into the driver's own log: the link log has to name the varying
        // "missing", and a compile log has to contain the word "error".
        if (std::string(c.name) == "link error") {
            // The GL log follows the text.
            EXPECT_TRUE(trace.Contains("fail to link program, ", "missing")) << trace.All();
        } else {
            EXPECT_TRUE(trace.Contains("Compilation error in shader: ", "error")) << trace.All();
        }
        EXPECT_NO_GL_ERROR();
    }
}

TEST_F(GLObjects, ProgramDeinitZeroForgetsOnly) {
    CXGLProgram p;
    ASSERT_EQ(p.Init(kVs, kFs), 0);
    // Both names are read before Deinit(0), after which the object can no longer give them.
    GLuint prog = p.GetProgramHandler(), vs = p.GetVertexShaderHandler();
    EXPECT_EQ(p.Deinit(0), 0);
    EXPECT_EQ(p.GetProgramHandler(), 0u);
    EXPECT_TRUE(glIsProgram(prog)) << "a forgetting Deinit makes no GL call";
    EXPECT_TRUE(glIsShader(vs));
    // The object has given up the name, so the test has to delete the program itself.
    glDeleteProgram(prog);
}

// ---------------------------------------------------------------- CXGLTexture

TEST_F(GLObjects, TextureTexelsExactWithPaddedRows) {
    struct Case {
        unsigned long format;
        int w, h;
        GLint appAlignment;  // what the "application" left in GL_UNPACK_ALIGNMENT
        const char* why;
    } cases[] = {
        {XBMP_FMT_GRAY8, 3, 4, 4, "luminance, rows of 3 padded to 4"},
        {XBMP_FMT_RGB24, 3, 4, 4, "RGB, rows of 9 padded to 12"},
        {XBMP_FMT_RGBA32, 3, 4, 4, "RGBA, no padding"},
        {XBMP_FMT_GRAY8, 5, 3, 1, "luminance after the app set alignment 1"},
        {XBMP_FMT_RGB24, 5, 3, 1, "RGB (rows of 15 padded to 16) after the app set alignment 1"},
        {XBMP_FMT_RGBA32, 5, 3, 8, "RGBA after the app set alignment 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        __tag_XBITMAP* b = PatternBitmap(c.format, c.w, c.h);
        ASSERT_NE(b, nullptr);
        // Init has to unpack by the bitmap's row pitch whatever is set here. With RGB 5 wide,
        // alignment 1 would step 15 bytes where the rows are 16 apart, and the second row would
        // start on a padding byte; with RGBA 5 wide, alignment 8 would step 24 instead of 20.
        glPixelStorei(GL_UNPACK_ALIGNMENT, c.appAlignment);
        CXGLTexture t;
        ASSERT_EQ(t.Init(b, XGLTEXTURE_FILTER_NEAREST), 0);
        GLint after = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &after);
        EXPECT_EQ(after, c.appAlignment) << "the application's alignment is put back";
        EXPECT_EQ(t.GetWidth(), c.w);
        EXPECT_EQ(t.GetHeight(), c.h);
        EXPECT_EQ(t.GetSize().lWidth, c.w);
        glrig::Fbo fbo = glrig::MakeFbo(c.w, c.h);
        // The drawing comes after Init's alignment was checked, and the framebuffer has the
        // texture's size, so each pixel samples one texel at its centre and a tolerance of 0 is
        // possible.
        ShowTexture(t.GetTextureId(), fbo);
        std::string name = "texture_" + std::to_string(c.format) + "_" + std::to_string(c.w) + "x" +
                           std::to_string(c.h) + "_align" + std::to_string(c.appAlignment);
        EXPECT_IMAGES_NEAR(name, glrig::ReadFbo(fbo), ExpectedTexels(b), 0) << "texel for texel";
        // UpdateContent with the same kind of picture, other size, also exact.
        if (c.format != XBMP_FMT_GRAY8) {
            __tag_XBITMAP* b2 = PatternBitmap(c.format, c.w + 2, c.h + 1);
            // PatternBitmap depends on position only, so both pictures agree where they overlap.
            // Changing the first byte from 17 to 68 makes a texel kept from the old picture show.
            b2->plane[0][0] ^= 0x55;
            ASSERT_EQ(t.UpdateContent(b2), 0);
            EXPECT_EQ(t.GetWidth(), c.w + 2);
            EXPECT_EQ(t.GetHeight(), c.h + 1);
            glrig::Fbo fbo2 = glrig::MakeFbo(c.w + 2, c.h + 1);
            ShowTexture(t.GetTextureId(), fbo2);
            EXPECT_IMAGES_NEAR(name + "_update", glrig::ReadFbo(fbo2), ExpectedTexels(b2), 0);
            glrig::FreeFbo(fbo2);
            XBmpFree(b2);
        }
        t.Deinit(1);
        glrig::FreeFbo(fbo);
        XBmpFree(b);
        // 4 is GL's initial value; the next case and the next test start from it again.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        EXPECT_NO_GL_ERROR();
    }
}

TEST_F(GLObjects, TextureRefusals) {
    TraceCapture trace;
    CXGLTexture t;
    EXPECT_EQ(t.Init(nullptr, 0), 2);
    // Each refusal has to leave the texture name at 0, so one object can serve for all three
    // formats and still count as having no name further down.
    for (unsigned long f : {XBMP_FMT_BGR24, XBMP_FMT_BGRA32, XBMP_FMT_16BIT}) {
        __tag_XBITMAP* b = XBmpAlloc(f, 4, 4);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(t.Init(b, 0), 3) << std::hex << f;
        EXPECT_EQ(t.GetTextureId(), 0u);
        XBmpFree(b);
    }
    EXPECT_TRUE(trace.Contains("==>CXGLTexture::Init(): [ERROR] init with bitmap, unspported format, 0x3001"))
        << trace.All();

    // UpdateContent: null 2, luminance 3 (although Init takes it), no name yet 5.
    __tag_XBITMAP* gray = PatternBitmap(XBMP_FMT_GRAY8, 4, 4);
    __tag_XBITMAP* rgb = PatternBitmap(XBMP_FMT_RGB24, 4, 4);
    EXPECT_EQ(t.UpdateContent(nullptr), 2);
    // The format is checked before the name: this object has no texture yet, and luminance still
    // answers 3 rather than 5.
    EXPECT_EQ(t.UpdateContent(gray), 3);
    EXPECT_EQ(t.UpdateContent(rgb), 5) << "no texture name to update";
    ASSERT_EQ(t.Init(gray, 0), 0);
    EXPECT_EQ(t.UpdateContent(gray), 3);

    // A row pitch shorter than a row would make GL read past the pixels.
    __tag_XBITMAP* bad = PatternBitmap(XBMP_FMT_RGB24, 4, 4);
    // A row of 4 RGB pixels takes 12 bytes, so 8 is too short.
    bad->pitch[0] = 8;
    CXGLTexture t2;
    EXPECT_EQ(t2.Init(bad, 0), 2);
    // The pitch is made right again first, so that the zero width alone is the reason for the
    // refusal.
    bad->pitch[0] = 12;
    bad->width = 0;
    EXPECT_EQ(t2.Init(bad, 0), 2);
    t.Deinit(1);
    XBmpFree(gray);
    XBmpFree(rgb);
    XBmpFree(bad);

    // A picture above the size limit: 3 and no name, not an empty texture.
    GLint maxTex = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
    // One texel over the limit on one side only, which keeps the bitmap small while GL cannot take
    // it.
    __tag_XBITMAP* wide = XBmpAlloc(XBMP_FMT_RGBA32, maxTex + 1, 1);
    ASSERT_NE(wide, nullptr);
    CXGLTexture t3;
    EXPECT_EQ(t3.Init(wide, 0), 3);
    EXPECT_EQ(t3.GetTextureId(), 0u);
    // The factory answers null rather than an object without a texture.
    EXPECT_EQ(CXGLTexture::CreateXGLTexture(wide, 0), nullptr);
    __tag_XBITMAP* small = PatternBitmap(XBMP_FMT_RGBA32, 2, 2);
    ASSERT_EQ(t3.Init(small, 0), 0);
    GLuint before = t3.GetTextureId();
    // A failed update does not keep the old picture: the texture that was there is deleted and the
    // name becomes 0. A caller has to run Init again before drawing with it.
    EXPECT_EQ(t3.UpdateContent(wide), 3);
    EXPECT_EQ(t3.GetTextureId(), 0u);
    EXPECT_FALSE(glIsTexture(before)) << "the refused texture's name is deleted";
    XBmpFree(wide);
    XBmpFree(small);
    EXPECT_NO_GL_ERROR();
}

TEST_F(GLObjects, TextureFilterModes) {
    // Black and white side by side, drawn 4 wide: nearest keeps the halves, linear blends.
    const uint8_t px[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    __tag_XBITMAP* b = XBmpAlloc(XBMP_FMT_RGBA32, 2, 1);
    memcpy(b->plane[0], px, 8);
    // The pixel centres lie at u = 0.125, 0.375, 0.625 and 0.875, the two texel centres at 0.25
    // and 0.75. Pixel 1 is thus a quarter of the way between them, 255 / 4 = 64, and pixel 2 three
    // quarters, 191. Nearest takes the texel whose half the centre falls in, giving 0 and 255.
    struct Case {
        long mode;
        bool nearest;
    } cases[] = {{5, true}, {0, false}, {1, false}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CXGLTexture t;
        ASSERT_EQ(t.Init(b, c.mode), 0);
        glrig::Fbo fbo = glrig::MakeFbo(4, 1);
        ShowTexture(t.GetTextureId(), fbo);
        glrig::Image img = glrig::ReadFbo(fbo);
        // Only the two middle pixels tell the modes apart; the outer ones lie beyond the texel
        // centres, where the result also depends on wrapping.
        if (c.nearest) {
            EXPECT_EQ(img.at(1, 0)[0], 0);
            EXPECT_EQ(img.at(2, 0)[0], 255);
        } else {
            EXPECT_NEAR(img.at(1, 0)[0], 64, 2);  // a quarter of the way to white
            EXPECT_NEAR(img.at(2, 0)[0], 191, 2);
        }
        t.Deinit(1);
        glrig::FreeFbo(fbo);
    }
    XBmpFree(b);
    // The empty texture of a size keeps its mode and size, and has a name.
    CXGLTexture e;
    ASSERT_EQ(e.Init(16, 8, 5), 0);
    EXPECT_NE(e.GetTextureId(), 0u);
    EXPECT_EQ(e.GetWidth(), 16);
    GLint align = 0;
    // No pixels are handed over for an empty texture, and the alignment still has to be at GL's
    // default afterwards.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
    EXPECT_EQ(align, 4);
    e.Deinit(1);
}

TEST_F(GLObjects, TextureDeinitDeletesOrForgets) {
    __tag_XBITMAP* b = PatternBitmap(XBMP_FMT_RGBA32, 2, 2);
    CXGLTexture* t = CXGLTexture::CreateXGLTexture(b, 0);
    ASSERT_NE(t, nullptr);
    GLuint name = t->GetTextureId();
    EXPECT_TRUE(glIsTexture(name));
    EXPECT_EQ(t->Deinit(0), 0);
    EXPECT_EQ(t->GetTextureId(), 0u);
    EXPECT_TRUE(glIsTexture(name)) << "Deinit(0) leaves the GL object alone";
    // Destroying frees the C++ object in any case; its name is already 0, so the GL texture
    // outlives it and the test deletes it two lines on.
    EXPECT_EQ(CXGLTexture::DestroyXGLTexture(t, 1), 0);
    EXPECT_TRUE(glIsTexture(name)) << "nothing left to delete after the name was forgotten";
    glDeleteTextures(1, &name);

    // The same again without the Deinit(0) in between: now the object still knows its name, and
    // destroying with 1 deletes the texture.
    t = CXGLTexture::CreateXGLTexture(b, 0);
    ASSERT_NE(t, nullptr);
    name = t->GetTextureId();
    EXPECT_EQ(CXGLTexture::DestroyXGLTexture(t, 1), 0);
    EXPECT_FALSE(glIsTexture(name));
    // A null pointer is accepted and counts as success.
    EXPECT_EQ(CXGLTexture::DestroyXGLTexture(nullptr, 1), 0);

    CXGLTexture* e = CXGLTexture::CreateXGLTexture(8, 8, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(CXGLTexture::DestroyXGLTexture(e, 1), 0);
    XBmpFree(b);
}

// ---------------------------------------------------------------- CXGLFbo

TEST_F(GLObjects, FboSizes) {
    struct Case {
        long w, h;
        long result;
        const char* why;
    } cases[] = {
        {0, 480, 2, "zero width"}, {480, 0, 2, "zero height"}, {-4, 4, 2, "negative width"}, {4, 4, 0, "small"},
        {7, 3, 0, "odd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CXGLFbo f;
        EXPECT_EQ(f.Init(__tag_XSize{c.w, c.h}), c.result);
        if (c.result != 0) {
            EXPECT_EQ(f.GetFboId(), 0u);
            EXPECT_EQ(f.GetTextureId(), 0u);
            // A refused framebuffer has no names, so there is nothing to read back or delete.
            continue;
        }
        EXPECT_EQ(f.GetWidth(), c.w);
        EXPECT_EQ(f.GetHeight(), c.h);
        // Init binds its own framebuffer while it works; 0 has to be bound again afterwards, or
        // the caller's next draw would land in the new one.
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
        glrig::Image img = glrig::ReadPixels(f.GetFboId(), 0, 0, (int)c.w, (int)c.h);
        glrig::Image black((int)c.w, (int)c.h);
        black.Fill(0, 0, 0, 255);
        EXPECT_IMAGES_NEAR(std::string("fbo_blank_") + c.why, img, black, 0) << "opaque black before any draw";
        f.Deinit(1);
    }

    // Over the GPU's limit (texture or renderbuffer side): 4 before anything is made, whichever
    // side is too long, framebuffer 0 still bound, no GL error left.
    GLint maxRb = 0, maxTex = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRb);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTex);
    // This answers the renderbuffer limit alone, while Init also minds the texture limit. The
    // sizes below are therefore built from the smaller of the two.
    EXPECT_EQ(CXGLFbo::GetSupportMaxFboSize(), maxRb);
    const long limit = maxRb < maxTex ? maxRb : maxTex;
    // The last width is 2147483649, which turns negative when cut to 32 bits, so the comparison
    // with the limit has to be made on the long value to answer 4.
    const __tag_XSize over[] = {{limit + 1, 1}, {1, limit + 1}, {20000, 20000}, {0x7FFFFFFFL + 2, 4}};
    for (const __tag_XSize& size : over) {
        TraceCapture trace;
        CXGLFbo big;
        EXPECT_EQ(big.Init(size), 4) << size.lWidth << "x" << size.lHeight;
        EXPECT_TRUE(trace.Contains("==>CXGLFbo::Init(): [ERROR] size", "above the GPU limit")) << trace.All();
        EXPECT_EQ(big.GetFboId(), 0u);
        EXPECT_EQ(big.GetTextureId(), 0u);
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
        EXPECT_NO_GL_ERROR();
    }
    // At the limit on one side the framebuffer is made.
    CXGLFbo edge;
    EXPECT_EQ(edge.Init(__tag_XSize{limit, 1}), 0);
    edge.Deinit(1);
    EXPECT_NO_GL_ERROR();
}

// The blank texture is cleared by GL, not uploaded: opaque black whatever clear colour, colour
// mask and scissor test the caller left, and those are left as they were.
TEST_F(GLObjects, FboStartsOpaqueBlackAndKeepsTheCallersClearState) {
    // These fractions are exact in binary, so the values read back can be compared with EXPECT_EQ.
    glClearColor(0.25f, 0.5f, 0.75f, 0.5f);
    // With green and alpha masked and the scissor at one pixel, a clear that ignored this state
    // would touch a single pixel and leave its green and alpha unwritten.
    glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    CXGLFbo f;
    ASSERT_EQ(f.Init(__tag_XSize{5, 3}), 0);
    GLfloat colour[4] = {0, 0, 0, 0};
    GLboolean mask[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_EQ(colour[0], 0.25f);
    EXPECT_EQ(colour[1], 0.5f);
    EXPECT_EQ(colour[2], 0.75f);
    EXPECT_EQ(colour[3], 0.5f);
    EXPECT_TRUE(mask[0] && !mask[1] && mask[2] && !mask[3]);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // Mask and scissor are undone only after they were checked, and before later tests draw or
    // clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glrig::Image black(5, 3);
    black.Fill(0, 0, 0, 255);
    EXPECT_IMAGES_NEAR("fbo_blank_with_caller_state", glrig::ReadPixels(f.GetFboId(), 0, 0, 5, 3), black, 0);
    f.Deinit(1);
    // Transparent black is GL's initial clear colour.
    glClearColor(0, 0, 0, 0);
    EXPECT_NO_GL_ERROR();
}

TEST_F(GLObjects, FboDeinitClearSetBitmapDump) {
    CXGLFbo f;
    ASSERT_EQ(f.Init(__tag_XSize{4, 2}), 0);
    GLuint fboName = f.GetFboId(), texName = f.GetTextureId();
    // Clear: the clear colour in force, then opaque black from then on.
    glClearColor(1, 0, 0, 1);
    EXPECT_EQ(f.Clear(), 0);
    glrig::Image red(4, 2), black(4, 2);
    red.Fill(255, 0, 0, 255);
    black.Fill(0, 0, 0, 255);
    EXPECT_IMAGES_NEAR("fbo_clear_first", glrig::ReadPixels(fboName, 0, 0, 4, 2), red, 0);
    // Nothing sets the clear colour between the two calls, so the black shows that the first
    // Clear() changed it. A caller with a clear colour of its own has to set it again after
    // Clear().
    EXPECT_EQ(f.Clear(), 0);
    EXPECT_IMAGES_NEAR("fbo_clear_second", glrig::ReadPixels(fboName, 0, 0, 4, 2), black, 0);

    // SetBitmap: only RGBA of exactly the framebuffer's size.
    __tag_XBITMAP* b = PatternBitmap(XBMP_FMT_RGBA32, 4, 2);
    // One bitmap is a row too tall and the other has the right size but three channels, so each
    // refusal has a single cause.
    __tag_XBITMAP* wrong = PatternBitmap(XBMP_FMT_RGBA32, 4, 3);
    __tag_XBITMAP* rgb = PatternBitmap(XBMP_FMT_RGB24, 4, 2);
    EXPECT_EQ(f.SetBitmap(nullptr), 2);
    EXPECT_EQ(f.SetBitmap(wrong), 2);
    EXPECT_EQ(f.SetBitmap(rgb), 2);
    ASSERT_EQ(f.SetBitmap(b), 0);
    // SetBitmap does not flip: bitmap row 0 becomes framebuffer row 0, unlike in Dump below.
    EXPECT_IMAGES_NEAR("fbo_setbitmap", glrig::ReadPixels(fboName, 0, 0, 4, 2), ExpectedTexels(b), 0);

    // Dump: a BMP whose first row is the top row (GL's last).
    std::string path = glrig::TestOutputDir() + "/gltoolkit_fbo_dump.bmp";
    // Dump takes a writable char pointer, hence the address of the first character instead of
    // c_str().
    ASSERT_EQ(f.Dump(&path[0]), 0);
    __tag_XBITMAP* back = nullptr;
    ASSERT_EQ(XBmpLoad(path.c_str(), &back), 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 4);
    EXPECT_EQ(back->height, 2);
    remove(path.c_str());
    XBmpFree(back);

    // Deinit(0) forgets, the size stays; Deinit(1) deletes.
    EXPECT_EQ(f.Deinit(0), 0);
    EXPECT_EQ(f.GetFboId(), 0u);
    EXPECT_EQ(f.GetTextureId(), 0u);
    EXPECT_EQ(f.GetWidth(), 4);
    EXPECT_TRUE(glIsFramebuffer(fboName));
    EXPECT_TRUE(glIsTexture(texName));
    // Deinit(0) dropped the names without deleting anything, so the copies taken at the start are
    // what is left to delete them with.
    glDeleteFramebuffers(1, &fboName);
    glDeleteTextures(1, &texName);
    CXGLFbo g;
    ASSERT_EQ(g.Init(__tag_XSize{2, 2}), 0);
    fboName = g.GetFboId();
    texName = g.GetTextureId();
    EXPECT_EQ(g.Deinit(1), 0);
    EXPECT_FALSE(glIsFramebuffer(fboName));
    EXPECT_FALSE(glIsTexture(texName));
    // The size outlives Deinit(1) as well, so a width above 0 does not mean that a framebuffer
    // exists.
    EXPECT_EQ(g.GetWidth(), 2);
    XBmpFree(b);
    XBmpFree(wrong);
    XBmpFree(rgb);
}

// After a lost context the objects forget their names and are made again.
TEST_F(GLObjects, ForgetAfterLostContextThenRebuild) {
    CXGLProgram p;
    CXGLFbo f;
    ASSERT_EQ(p.Init(kVs, kFs), 0);
    ASSERT_EQ(f.Init(__tag_XSize{2, 2}), 0);
    ASSERT_TRUE(glrig::LoseContext());
    // The 0 is essential here. The old names mean nothing in the new context, where the same
    // numbers may already belong to other objects, and deleting by them would hit those.
    EXPECT_EQ(p.Deinit(0), 0);
    EXPECT_EQ(f.Deinit(0), 0);
    EXPECT_NO_GL_ERROR();
    // The same C++ objects are initialised a second time: after Deinit(0) they are as good as new
    // and need not be constructed again.
    ASSERT_EQ(p.Init(kVs, kFs), 0);
    ASSERT_EQ(f.Init(__tag_XSize{2, 2}), 0);
    p.Deinit(1);
    f.Deinit(1);
}

}  // namespace
