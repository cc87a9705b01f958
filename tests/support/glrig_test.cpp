// The rig itself: the context, framebuffer 0, both kinds of texture, read-back, lost context and
// the failure images.
#include <stdio.h>

#include <string>

#include "support/glrig.h"

namespace {

// Tests on this fixture start with the rig's context current and fail if they leave a GL error
// pending. The image comparison test below uses plain TEST instead, so it also runs on a machine
// without a display.
class GLRigTest : public glrig::GLTest {};

// Positions pass straight through as clip coordinates. Both fragment shaders use this vertex
// shader, so the two kinds of texture are drawn with the same geometry.
const char* kVs =
    "attribute vec4 vPosition; attribute vec2 vTexcoord0; varying vec2 t;\n"
    "void main() { gl_Position = vPosition; t = vTexcoord0; }\n";
const char* kFs2D =
    "precision mediump float; varying vec2 t; uniform sampler2D s;\n"
    "void main() { gl_FragColor = texture2D(s, t); }\n";
// An external texture can be read only through samplerExternalOES, which the extension line
// enables; it has to come before any other shader code.
const char* kFsOES =
    "#extension GL_OES_EGL_image_external : require\n"
    "precision mediump float; varying vec2 t; uniform samplerExternalOES s;\n"
    "void main() { gl_FragColor = texture2D(s, t); }\n";

// A 2 x 2 picture: red, green (row 0), blue, white (row 1).
const uint8_t kQuad[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

// Draws the whole texture over the whole framebuffer with the rig's own program.
void DrawFull(GLuint program, GLenum target, GLuint tex, const glrig::Fbo& fbo) {
    // Two triangles, each vertex holding x, y, z, u, v: five floats, hence the stride of 20 bytes.
    // Corner (-1, -1) gets texture coordinate (0, 0), so texture row 0 lands on the bottom row of
    // the framebuffer.
    static const float v[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1,
                              -1, -1, 0, 0, 0, 1, 1, 0, 1, 1, -1, 1, 0, 0, 1};
    glBindFramebuffer(GL_FRAMEBUFFER, fbo.fbo);
    glViewport(0, 0, fbo.width, fbo.height);
    glUseProgram(program);
    GLint p = glGetAttribLocation(program, "vPosition"), t = glGetAttribLocation(program, "vTexcoord0");
    // The pointers are plain memory addresses, which holds only while no buffer is bound to
    // GL_ARRAY_BUFFER. v + 3 skips the position to reach u, v.
    glVertexAttribPointer(p, 3, GL_FLOAT, GL_FALSE, 20, v);
    glVertexAttribPointer(t, 2, GL_FLOAT, GL_FALSE, 20, v + 3);
    glEnableVertexAttribArray(p);
    glEnableVertexAttribArray(t);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, tex);
    glUniform1i(glGetUniformLocation(program, "s"), 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // The fixture's TearDown does not reset vertex arrays, so they are switched off here.
    glDisableVertexAttribArray(p);
    glDisableVertexAttribArray(t);
    glBindTexture(target, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Works out by integer division what nearest filtering should give. For 8 x 6, pixel (5, 4) has
// row 4 * 2 / 6 = 1 and column 5 * 2 / 8 = 1, so the byte offset is (1 * 2 + 1) * 4 = 12, the
// white texel.
glrig::Image Expected2x2Scaled(int w, int h) {
    glrig::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = &kQuad[((y * 2 / h) * 2 + x * 2 / w) * 4];
            uint8_t* d = img.at(x, y);
            for (int c = 0; c < 4; ++c) d[c] = s[c];
        }
    return img;
}

TEST_F(GLRigTest, ContextIsGLES2WithDefaultFramebuffer) {
    const char* version = (const char*)glGetString(GL_VERSION);
    // Stops the test here, as a std::string must not be built from a null pointer.
    ASSERT_NE(version, nullptr);
    // With start position 0, rfind can match only at the beginning, so this is a prefix check.
    EXPECT_EQ(std::string(version).rfind("OpenGL ES", 0), 0u) << version;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE)
        << "framebuffer 0 needs the pbuffer";
    EXPECT_TRUE(glrig::HasExtension("GL_OES_EGL_image_external"));
}

// Both kinds of texture come out the same, row 0 at the bottom of the read-back.
TEST_F(GLRigTest, TexturesDrawInGLRowOrder) {
    struct Case {
        const char* name;
        bool external;
    } cases[] = {{"rig_2d", false}, {"rig_external", true}};
    for (const Case& c : cases) {
        // Adds the case's name to any failure below, as both cases run the same lines.
        SCOPED_TRACE(c.name);
        std::string log;
        GLuint prog = glrig::BuildProgram(kVs, c.external ? kFsOES : kFs2D, &log);
        ASSERT_NE(prog, 0u) << log;
        glrig::Fbo fbo = glrig::MakeFbo(8, 6);
        ASSERT_NE(fbo.fbo, 0u);
        glrig::ExternalTexture ext;
        GLuint tex2d = 0;
        if (c.external) {
            ext = glrig::MakeExternalTexture(2, 2, kQuad);
            ASSERT_NE(ext.tex, 0u) << "eglCreateImageKHR / glEGLImageTargetTexture2DOES";
        } else {
            tex2d = glrig::MakeTexture2D(2, 2, kQuad);
        }
        DrawFull(prog, c.external ? GL_TEXTURE_EXTERNAL_OES : GL_TEXTURE_2D, c.external ? ext.tex : tex2d, fbo);
        // Zero tolerance works because nearest filtering blends nothing and the channels are all 0
        // or 255, which RGBA8 stores exactly.
        EXPECT_IMAGES_NEAR(c.name, glrig::ReadFbo(fbo), Expected2x2Scaled(8, 6), 0);
        // A region read-back is the same part of the whole.
        glrig::Image part = glrig::ReadPixels(fbo.fbo, 4, 3, 4, 3);
        // The region starts at (4, 3), where 4 * 2 / 8 and 3 * 2 / 6 are both 1, so all of its 4 x
        // 3 pixels are white. The two checks look at opposite corners.
        EXPECT_EQ(part.at(0, 0)[0], 255);  // white quarter
        EXPECT_EQ(part.at(3, 2)[2], 255);
        EXPECT_NO_GL_ERROR();
        // Only one of ext and tex2d was filled in; the free functions skip names that are 0.
        glrig::FreeExternalTexture(ext);
        glrig::FreeTexture(tex2d);
        glrig::FreeFbo(fbo);
        glDeleteProgram(prog);
    }
}

TEST_F(GLRigTest, LoseContextDropsEveryName) {
    GLuint tex = glrig::MakeTexture2D(2, 2, kQuad);
    // glIsTexture is true only once a name has been bound, which MakeTexture2D has done.
    ASSERT_TRUE(glIsTexture(tex));
    ASSERT_TRUE(glrig::LoseContext());
    // The name belonged to the destroyed context, so it is not freed afterwards.
    EXPECT_FALSE(glIsTexture(tex));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), (GLenum)GL_FRAMEBUFFER_COMPLETE);
    glrig::Fbo fbo = glrig::MakeFbo(4, 4);
    EXPECT_NE(fbo.fbo, 0u) << "the new context works";
    glrig::FreeFbo(fbo);
}

TEST_F(GLRigTest, ErrorCheckDrains) {
    glBindTexture(0x1234, 0);  // GL_INVALID_ENUM
    EXPECT_EQ(glrig::TakeGLError(), (GLenum)GL_INVALID_ENUM);
    // The second read shows that the first left nothing behind, which TearDown also relies on.
    EXPECT_EQ(glrig::TakeGLError(), (GLenum)GL_NO_ERROR);
}

TEST(ImageCompare, FailureWritesThreeImages) {
    glrig::Image a(3, 2), b(3, 2);
    a.Fill(10, 20, 30, 255);
    b.Fill(10, 20, 30, 255);
    std::string msg;
    EXPECT_TRUE(glrig::CompareImages("rig_same", a, b, 0, &msg));
    // Green is now 30 against 20 in one of the 3 x 2 pixels. The difference of 10 passes at
    // tolerance 10, since the limit is inclusive, and fails at 9 as "1 of 6 pixels".
    b.at(2, 1)[1] = 30;
    EXPECT_TRUE(glrig::CompareImages("rig_within", a, b, 10, &msg));
    EXPECT_FALSE(glrig::CompareImages("rig_selftest_differs", a, b, 9, &msg));
    EXPECT_NE(msg.find("1 of 6 pixels"), std::string::npos) << msg;
    for (const char* kind : {"actual", "expected", "diff"}) {
        std::string path = glrig::TestOutputDir() + "/rig_selftest_differs_" + kind + ".ppm";
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        // The third byte stays zero and ends the string for the comparison.
        char magic[3] = {0};
        EXPECT_EQ(fread(magic, 1, 2, f), 2u);
        EXPECT_STREQ(magic, "P6");
        fclose(f);
        remove(path.c_str());
        // The comparison writes an alpha file beside each picture; it is removed too, so the
        // deliberate failure leaves no files behind.
        remove((glrig::TestOutputDir() + "/rig_selftest_differs_" + kind + "_alpha.pgm").c_str());
    }
}

}  // namespace
