// Test-only native library of the Java end-to-end tests (libvyr_javatestrig.so): the GL rig of
// tests/support offered to Java as the static natives of com.movanti.filter.test.GlRig. The
// Java thread that calls init() holds the headless EGL context from then on.
#include <jni.h>

#include <map>
#include <mutex>
#include <string>

#include "support/glrig.h"

namespace {

std::mutex g_lock;
std::map<GLuint, glrig::ExternalTexture> g_external;  // by external texture name
std::map<GLuint, glrig::Fbo> g_fbos;                 // by framebuffer name

// The bytes of a Java array as a vector (empty for null or a length other than `expected`).
std::vector<uint8_t> TakeBytes(JNIEnv* env, jbyteArray a, size_t expected) {
    std::vector<uint8_t> v;
    if (!a || (size_t)env->GetArrayLength(a) != expected) return v;
    v.resize(expected);
    env->GetByteArrayRegion(a, 0, (jsize)expected, reinterpret_cast<jbyte*>(v.data()));
    return v;
}

}  // namespace

#define RIG(ret, name) extern "C" JNIEXPORT ret JNICALL Java_com_movanti_filter_test_GlRig_##name

RIG(jboolean, init)(JNIEnv*, jclass) { return glrig::Init() ? JNI_TRUE : JNI_FALSE; }

RIG(jstring, unavailableReason)(JNIEnv* env, jclass) {
    return env->NewStringUTF(glrig::UnavailableReason().c_str());
}

RIG(jboolean, makeCurrent)(JNIEnv*, jclass) { return glrig::MakeCurrent() ? JNI_TRUE : JNI_FALSE; }

RIG(jboolean, releaseCurrent)(JNIEnv*, jclass) { return glrig::ReleaseCurrent() ? JNI_TRUE : JNI_FALSE; }

RIG(jint, takeGlError)(JNIEnv*, jclass) { return (jint)glrig::TakeGLError(); }

// A cleared RGBA8 framebuffer; answers its name (0 on failure).
RIG(jint, makeFbo)(JNIEnv*, jclass, jint w, jint h) {
    glrig::Fbo f = glrig::MakeFbo(w, h);
    if (!f.fbo) return 0;
    std::lock_guard<std::mutex> g(g_lock);
    g_fbos[f.fbo] = f;
    return (jint)f.fbo;
}

RIG(void, freeFbo)(JNIEnv*, jclass, jint fbo) {
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_fbos.find((GLuint)fbo);
    if (it == g_fbos.end()) return;
    glrig::FreeFbo(it->second);
    g_fbos.erase(it);
}

RIG(void, clearFbo)(JNIEnv*, jclass, jint fbo, jfloat r, jfloat g, jfloat b, jfloat a) {
    GLint old = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &old);
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)fbo);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)old);
}

// A 2-D texture from w x h RGBA bytes (row 0 at t = 0); 0 on failure.
RIG(jint, makeTexture2D)(JNIEnv* env, jclass, jint w, jint h, jbyteArray rgba) {
    if (w < 1 || h < 1) return 0;
    std::vector<uint8_t> px = TakeBytes(env, rgba, (size_t)w * h * 4);
    if (px.empty()) return 0;
    return (jint)glrig::MakeTexture2D(w, h, px.data(), GL_NEAREST);
}

RIG(void, freeTexture)(JNIEnv*, jclass, jint tex) {
    GLuint t = (GLuint)tex;
    glrig::FreeTexture(t);
}

// An external (OES) texture from w x h RGBA bytes; 0 on failure.
RIG(jint, makeExternalTexture)(JNIEnv* env, jclass, jint w, jint h, jbyteArray rgba) {
    if (w < 1 || h < 1) return 0;
    std::vector<uint8_t> px = TakeBytes(env, rgba, (size_t)w * h * 4);
    if (px.empty()) return 0;
    glrig::ExternalTexture e = glrig::MakeExternalTexture(w, h, px.data(), GL_NEAREST);
    if (!e.tex) return 0;
    std::lock_guard<std::mutex> g(g_lock);
    g_external[e.tex] = e;
    return (jint)e.tex;
}

RIG(void, freeExternalTexture)(JNIEnv*, jclass, jint tex) {
    std::lock_guard<std::mutex> g(g_lock);
    auto it = g_external.find((GLuint)tex);
    if (it == g_external.end()) return;
    glrig::FreeExternalTexture(it->second);
    g_external.erase(it);
}

// RGBA read-back of (x, y, w, h) of a framebuffer, GL row order (row 0 = bottom).
RIG(jbyteArray, readPixels)(JNIEnv* env, jclass, jint fbo, jint x, jint y, jint w, jint h) {
    if (w < 1 || h < 1) return nullptr;
    glrig::Image img = glrig::ReadPixels((GLuint)fbo, x, y, w, h);
    jbyteArray out = env->NewByteArray((jsize)img.rgba.size());
    if (!out) return nullptr;  // OutOfMemoryError pending: Java sees it
    env->SetByteArrayRegion(out, 0, (jsize)img.rgba.size(), reinterpret_cast<const jbyte*>(img.rgba.data()));
    return out;
}
