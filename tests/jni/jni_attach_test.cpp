// The bridge seen from C++ with a JVM embedded through JNI_CreateJavaVM (-Xcheck:jni, its
// output captured): the engine notifying from a native thread that the VM does not know (the
// callback attaches it and detaches it again), the traces of what the bridge hands the engine
// (an over-long resource path, a rectangle class lacking "bottom") and the exported helpers.
#include <jni.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ombrixeng.h"
#include "engine/ombrixeng_api.h"
#include "engine/recording_effect.h"
#include "jni/vyrfilter_jni.h"
#include "platform/xlog.h"
#include "support/glrig.h"

namespace {

// The bridge's handle is the engine's address.
void* ToEngineForTest(jlong handle) { return reinterpret_cast<void*>(static_cast<intptr_t>(handle)); }

// Written once by SetUp before a test runs, then read by the threads the tests start, which use it
// to ask for, attach and detach their own JNIEnv. A JNIEnv is valid only on its own thread, so
// those threads cannot borrow g_env.
JavaVM* g_jvm = nullptr;
JNIEnv* g_env = nullptr;  // the main thread's (it created the VM)
// Guards g_jvmOutput, because the VM may print from threads of its own while a test searches the
// text.
std::mutex g_outLock;
std::string g_jvmOutput;  // everything the VM printed

// The VM calls this in place of vfprintf. The text is formatted into a fixed buffer, kept for
// VmOutput and echoed to the stream the VM chose. A message of 4096 bytes or more is cut in both
// places, while the return value is still the full length, as with vfprintf.
jint JNICALL CaptureVmOutput(FILE* fp, const char* fmt, va_list args) {
    char buf[4096];
    va_list copy;
    // Formatting consumes a va_list, so it works on a copy and leaves the one received from the VM
    // unread.
    va_copy(copy, args);
    const int n = vsnprintf(buf, sizeof(buf), fmt, copy);
    va_end(copy);
    {
        // The lock covers the append alone, so the write to the stream below does not hold up a
        // test reading the output.
        std::lock_guard<std::mutex> g(g_outLock);
        g_jvmOutput += buf;
    }
    fputs(buf, fp);
    return n;
}

// Hands out a copy made under the lock, so the caller can search it while the VM goes on printing.
// The text is cumulative: a JNI warning raised in one test also fails the same check in later
// tests of the process.
std::string VmOutput() {
    std::lock_guard<std::mutex> g(g_outLock);
    return g_jvmOutput;
}

// googletest runs SetUp once, ahead of the tests, and they all share this VM. A process cannot
// create a second one, so it is not made per test.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The option records hold bare pointers into these strings. Static storage keeps the
        // characters alive after SetUp returns.
        static std::string classPath = std::string("-Djava.class.path=") + VYR_TEST_CLASSPATH;
        static std::string libPath = std::string("-Djava.library.path=") + VYR_TEST_LIBPATH;
        JavaVMOption options[4];
        options[0].optionString = const_cast<char*>(classPath.c_str());
        options[1].optionString = const_cast<char*>(libPath.c_str());
        options[2].optionString = const_cast<char*>("-Xcheck:jni");
        // This option is a name plus a function pointer: the string selects the hook and extraInfo
        // carries the function that replaces it.
        options[3].optionString = const_cast<char*>("vfprintf");
        options[3].extraInfo = reinterpret_cast<void*>(&CaptureVmOutput);
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_8;
        args.nOptions = 4;
        args.options = options;
        // With JNI_FALSE an option the VM does not know makes its creation fail, rather than
        // letting the tests run without it.
        args.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        // A failed creation returns from SetUp with g_env still null, which is what the first
        // assertion of each test looks at.
        ASSERT_EQ(JNI_CreateJavaVM(&g_jvm, &env, &args), JNI_OK) << "cannot create the Java VM";
        g_env = static_cast<JNIEnv*>(env);
    }
    // The VM is left to the process exit: DestroyJavaVM would wait for every thread.
};

// The initializer does the work: it registers the environment during static initialization, before
// the tests are run. googletest owns the object from then on, so it is not deleted here.
const ::testing::Environment* const g_jvmEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

// No Java exception pending (cleared and reported if one is).
void ExpectNoException(JNIEnv* env, const char* where) {
    // Few JNI functions may be called with an exception pending. Clearing it here lets the rest of
    // the test go on, and the failure is still recorded under the name passed in.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "Java exception pending after " << where;
    }
}

// JNI calls of the test itself, each followed by an exception check (as -Xcheck:jni requires).
jclass FindCls(JNIEnv* env, const char* name) {
    jclass c = env->FindClass(name);
    ExpectNoException(env, name);
    return c;
}
jmethodID Mid(JNIEnv* env, jclass c, const char* name, const char* sig) {
    // The signature is in JNI form, for example "(J)I" for a method taking a long and returning an
    // int. A name or signature that does not match gives null and a pending NoSuchMethodError,
    // which the next line turns into a test failure.
    jmethodID m = env->GetMethodID(c, name, sig);
    ExpectNoException(env, name);
    return m;
}
jfieldID Fid(JNIEnv* env, jclass c, const char* name, const char* sig) {
    jfieldID f = env->GetFieldID(c, name, sig);
    ExpectNoException(env, name);
    return f;
}
// The arguments after ctorSig travel as C varargs and are read by the VM according to the
// signature, so "(III)V" must be followed by exactly three ints. The result is a local reference
// that the caller has to delete.
jobject NewObj(JNIEnv* env, jclass c, const char* ctorSig, ...) {
    jmethodID ctor = Mid(env, c, "<init>", ctorSig);
    va_list args;
    va_start(args, ctorSig);
    jobject o = env->NewObjectV(c, ctor, args);
    va_end(args);
    ExpectNoException(env, "NewObject");
    return o;
}
// The VM decodes the varargs by the method's signature, so each argument must have the matching
// width: a jlong for J, a typed null for an object. C promotes small types on the way, which is
// why callers pass a float parameter as a jdouble.
jint CallInt(JNIEnv* env, jobject o, jmethodID m, ...) {
    va_list args;
    va_start(args, m);
    const jint r = env->CallIntMethodV(o, m, args);
    va_end(args);
    ExpectNoException(env, "CallIntMethod");
    return r;
}
// NewStringUTF stops at the first zero byte, so text with an embedded NUL would be shortened.
jstring NewStr(JNIEnv* env, const std::string& s) {
    jstring j = env->NewStringUTF(s.c_str());
    ExpectNoException(env, "NewStringUTF");
    return j;
}

// A RecordingEngine object (tests jar) with its engine created through native_InitEngine.
struct JavaEngine {
    // The methods and the destructor use this env, so a JavaEngine must be used and destroyed on
    // the thread that created it. Other threads may take obj and handle, with an env of their own.
    JNIEnv* env = nullptr;
    jclass cls = nullptr;
    jobject obj = nullptr;
    jlong handle = 0;

    // If the class is missing the constructor returns early with handle 0. It cannot fail a test
    // by assertion, so each user checks the handle before going on.
    explicit JavaEngine(JNIEnv* e, const char* className = "com/movanti/filter/test/RecordingEngine") : env(e) {
        jclass local = env->FindClass(className);
        ExpectNoException(env, "FindClass");
        if (!local) return;
        // Global references are needed because a local one is valid only on its own thread, and
        // some tests call obj from a second thread.
        cls = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        jobject o = NewObj(env, cls, "()V");
        obj = env->NewGlobalRef(o);
        env->DeleteLocalRef(o);
        jmethodID init = Method("native_InitEngine", "()J");
        handle = env->CallLongMethod(obj, init);
        ExpectNoException(env, "native_InitEngine");
    }
    ~JavaEngine() {
        // A test that has released the engine itself sets handle to 0 first. Otherwise this would
        // be a second release, answered with 2 instead of 0.
        if (handle) {
            EXPECT_EQ(CallInt(env, obj, Method("native_UninitEngine", "(J)I"), handle), 0);
        }
        // The references go last, since the release above still calls through obj and cls.
        if (obj) env->DeleteGlobalRef(obj);
        if (cls) env->DeleteGlobalRef(cls);
    }
    jmethodID Method(const char* name, const char* sig) {
        jmethodID m = Mid(env, cls, name, sig);
        ExpectNoException(env, name);
        return m;
    }
    int Call(const char* name) {  // a (J)I method
        return CallInt(env, obj, Method(name, "(J)I"), handle);
    }
    // RecordingEngine.takeText(): "(what,arg1,arg2,obj)@thread..." and forgets the events.
    std::string TakeText() {
        // Taking the text also empties the recorder, so two calls in a row do not return the same
        // events twice.
        jmethodID take = Method("takeText", "()Ljava/lang/String;");
        jstring s = static_cast<jstring>(env->CallObjectMethod(obj, take));
        ExpectNoException(env, "takeText");
        const char* chars = env->GetStringUTFChars(s, nullptr);
        // The characters are copied before they are given back to the VM, because the pointer is
        // invalid after the release.
        std::string out = chars ? chars : "";
        env->ReleaseStringUTFChars(s, chars);
        env->DeleteLocalRef(s);
        return out;
    }
    std::vector<uint8_t> LastCapture() {
        jfieldID f = Fid(env, cls, "lastCapturePixels", "[B");
        // The field may still be null when no capture was delivered; the result is then an empty
        // vector.
        jbyteArray a = static_cast<jbyteArray>(env->GetObjectField(obj, f));
        std::vector<uint8_t> v;
        if (a) {
            v.resize(env->GetArrayLength(a));
            env->GetByteArrayRegion(a, 0, (jsize)v.size(), reinterpret_cast<jbyte*>(v.data()));
            env->DeleteLocalRef(a);
        }
        return v;
    }
};

// Splits "(..)@name(..)@name" into the events text "(..)(..)" and the thread names.
std::string SplitThreads(const std::string& text, std::vector<std::string>* threads) {
    // Example: "(1,0,0,1)@T0(1,0,0,2)@T1". The first ')' is at 8 and the next '(' at 12, so the
    // first event is characters 0 to 8 and the name is 12 - 8 - 2 = 2 characters from 10, "T0".
    // The loop then goes on from 12.
    std::string events;
    size_t i = 0;
    while (i < text.size()) {
        const size_t close = text.find(')', i);
        // Text after the last complete event is dropped.
        if (close == std::string::npos) break;
        events += text.substr(i, close + 1 - i);
        size_t next = text.find('(', close);
        // The last event has no '(' after it, so its thread name runs to the end of the text.
        if (next == std::string::npos) next = text.size();
        // An event without '@' adds no name, so the name list can be shorter than the event list.
        // A caller has to check the number of names separately.
        if (close + 1 < text.size() && text[close + 1] == '@') threads->push_back(text.substr(close + 2, next - close - 2));
        i = next;
    }
    return events;
}

// The identity reads the same by rows and by columns, so it does not matter which order the
// receiver expects.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Captured log lines (trace sink).
std::mutex g_logLock;
// Grows for as long as the sink is installed and is not emptied between checks. A search therefore
// also sees earlier lines, and each check needs values that no earlier call produced.
std::vector<std::string> g_log;
// Takes the lock because lines may be logged from a different thread than the one searching.
void LogSink(int, const char*, const char* text, void*) {
    std::lock_guard<std::mutex> g(g_logLock);
    g_log.push_back(text ? text : "");
}
bool LogContains(const std::string& needle) {
    std::lock_guard<std::mutex> g(g_logLock);
    for (const std::string& line : g_log)
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

// The engine is driven from a std::thread that was never attached, while the Java object was made
// on the main thread. The lambda only stores its results in locals; the main thread joins it and
// then does the checking.
TEST(JniEmbedded, NativeThreadNotifiesAttachedThenDetached) {
    ASSERT_NE(g_env, nullptr);
    JavaEngine je(g_env);
    ASSERT_NE(je.handle, 0);
    void* engine = reinterpret_cast<void*>(static_cast<intptr_t>(je.handle));
    const int w = 32, h = 24;
    int envBefore = 0, envAfter = 0;
    bool glOk = false;
    std::string why;
    glrig::Image framebuffer;

    std::thread native([&] {
        JNIEnv* e = nullptr;
        // For a thread unknown to the VM this answers JNI_EDETACHED and attaches nothing, so the
        // probe does not change what is being tested.
        envBefore = g_jvm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
        // An EGL context is current per thread, so it has to be made current here, where the
        // drawing happens.
        glOk = glrig::Init(&why) && glrig::MakeCurrent();
        // Leaves envAfter at 0, which does no harm because the main thread skips the test on glOk
        // before looking at it.
        if (!glOk) return;
        glrig::Fbo fbo = glrig::MakeFbo(w, h);
        std::vector<uint8_t> px((size_t)w * h * 4);
        // The value wraps modulo 256, for example 40 * 7 = 280 gives 24. Neighbouring bytes
        // differ, so a shifted or reordered capture would not compare equal.
        for (size_t i = 0; i < px.size(); ++i) px[i] = (uint8_t)(i * 7);
        // Byte 3 of each pixel is alpha; forcing it to 255 makes the picture opaque.
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        GLuint tex = glrig::MakeTexture2D(w, h, px.data());

        OmbrixEng_OnSurfaceCreated(engine);
        OmbrixEng_OnSurfaceChanged(engine, w, h);
        _tag_Ombrix_OutputFbo out = {};
        out.lFboId = fbo.fbo;
        out.lWidth = w;
        out.lHeight = h;
        // The rectangle covers the whole 32 x 24 target.
        out.rcOutput = {0, 0, w, h};
        out.lOpacity = 100;
        OmbrixEng_PushOutputFbo(engine, &out);
        _tag_Ombrix_ImgData frame = {};
        frame.lDataType = OMBRIX_DATATYPE_TEXTURE;
        frame.sBitmap.width = w;
        frame.sBitmap.height = h;
        frame.lTextureId = tex;
        memcpy(frame.fTexMatrix, kIdentity, sizeof(kIdentity));
        OmbrixEng_PushCameraImgData(engine, &frame);
        OmbrixEng_OnSurfaceDrawFrame(engine);
        // The capture is requested without a buffer, between two draws. Its bytes come to Java
        // inside an event, which is where LastCapture finds them.
        OmbrixEng_CaptureToBuffer(engine, nullptr, 0);
        OmbrixEng_OnSurfaceDrawFrame(engine);
        // Read after the second draw and before the framebuffer is freed. No new frame was pushed
        // since the capture was asked for, so the picture should match the captured one.
        framebuffer = glrig::ReadFbo(fbo);
        glrig::FreeTexture(tex);
        glrig::FreeFbo(fbo);
        // A context can be current on only one thread at a time, so it is given up before this
        // thread ends; later tests take it on the main thread.
        glrig::ReleaseCurrent();
        // Asked after the last engine call, so it sees the state the callbacks left the thread in.
        envAfter = g_jvm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
    });
    // The join also orders memory: after it the locals written by the thread can be read without a
    // lock.
    native.join();
    // The skip has to be issued here, because inside the lambda it would return from the lambda
    // alone and the test would go on.
    if (!glOk) GTEST_SKIP() << "no EGL/GLES2 context: " << why;

    EXPECT_EQ(envBefore, JNI_EDETACHED) << "the native thread was attached before";
    EXPECT_EQ(envAfter, JNI_EDETACHED) << "the callback left the native thread attached";
    std::vector<std::string> threads;
    const std::string events = SplitThreads(je.TakeText(), &threads);
    // The byte array holds 32 * 24 * 4 = 3072 bytes, one RGBA value for each pixel of the
    // framebuffer.
    EXPECT_EQ(events, "(1,0,0,1)(1,0,0,2)(1,0,0,4)(2,32,24,byte[3072])(1,0,0,2)");
    // Stops the test if an event came without a thread name, so the loop below cannot pass on too
    // few names.
    ASSERT_EQ(threads.size(), 5u);
    for (const std::string& t : threads) {
        EXPECT_NE(t, "main") << "event delivered on the VM's main thread";
        EXPECT_FALSE(t.empty());
    }
    EXPECT_EQ(je.LastCapture(), framebuffer.rgba) << "captured bytes differ from the framebuffer";
    // With -Xcheck:jni the VM reports misuse of JNI as printed text and not through a return
    // value, so the captured output has to be searched.
    EXPECT_EQ(VmOutput().find("WARNING in native method"), std::string::npos) << VmOutput();
}

TEST(JniEmbedded, TracesShowWhatTheBridgeHandsTheEngine) {
    ASSERT_NE(g_env, nullptr);
    std::string why;
    if (!glrig::Init(&why) || !glrig::MakeCurrent()) GTEST_SKIP() << "no EGL/GLES2 context: " << why;
    // Installed before the engine is made and removed after it is gone, so its whole life is
    // captured.
    XLog_SetCaptureSink(&LogSink, nullptr);
    JNIEnv* env = g_env;
    {
        // The inner scope destroys the engine while the GL context is still current and the sink
        // still in place.
        JavaEngine je(env);
        ASSERT_NE(je.handle, 0);
        EXPECT_EQ(je.Call("native_onSurfaceCreated"), 0);
        jmethodID setEffect = je.Method("native_SetEffect", "(JILjava/lang/String;)I");

        // 300 characters: the effect is selected with an empty path.
        jstring longPath = NewStr(env, std::string(300, 'p'));
        // The call still answers 0: a path that does not fit is no reason to refuse the effect.
        EXPECT_EQ(CallInt(env, je.obj, setEffect, je.handle, (jint)0x10000002, longPath), 0);
        env->DeleteLocalRef(longPath);
        EXPECT_EQ(je.Call("native_onDrawFrame"), 0);
        // With an empty path the comma follows the label directly, so this text cannot match a
        // path of even one character.
        EXPECT_TRUE(LogContains("res path = , debug path")) << "over-long path not left empty";
        // Rules out a shortened copy, which would begin with the same letters.
        EXPECT_FALSE(LogContains("res path = ppp"));

        // 259 characters fit.
        const std::string fits(259, 'q');
        jstring fitPath = NewStr(env, fits);
        EXPECT_EQ(CallInt(env, je.obj, setEffect, je.handle, (jint)0, fitPath), 0);
        env->DeleteLocalRef(fitPath);
        EXPECT_EQ(je.Call("native_onDrawFrame"), 0);
        EXPECT_TRUE(LogContains("res path = " + fits + ", debug path"));

        // A rectangle class lacking "bottom" reads as all zero; a full one as it is.
        jmethodID setFace = je.Method("native_SetFaceRect", "(JLjava/lang/Object;III)I");
        jclass noBottom = FindCls(env, "com/movanti/filter/test/RectNoBottom");
        jobject nb = NewObj(env, noBottom, "(III)V", 5, 6, 7);
        EXPECT_EQ(CallInt(env, je.obj, setFace, je.handle, nb, 640, 480, 90), 0);
        // None of the values 5, 6 and 7 may show up: one missing field discards the whole
        // rectangle and not just that side. The call itself still succeeds.
        EXPECT_TRUE(LogContains("pFaceRect(0, 0, 0, 0), sizeNV21(640, 480), lRotAngle(90)"));
        jclass plain = FindCls(env, "com/movanti/filter/test/PlainRect");
        jobject pr = NewObj(env, plain, "(IIII)V", 1, 2, 3, 4);
        EXPECT_EQ(CallInt(env, je.obj, setFace, je.handle, pr, 320, 240, 270), 0);
        EXPECT_TRUE(LogContains("pFaceRect(1, 2, 3, 4), sizeNV21(320, 240), lRotAngle(270)"));
        EXPECT_EQ(CallInt(env, je.obj, setFace, je.handle, (jobject) nullptr, 16, 8, 0), 0);
        // A null rectangle gives the same zeros as the incomplete one. The size 16 x 8 keeps this
        // search from matching the earlier line.
        EXPECT_TRUE(LogContains("pFaceRect(0, 0, 0, 0), sizeNV21(16, 8), lRotAngle(0)"));
        ExpectNoException(env, "SetFaceRect");
        // This thread created the VM and has no Java caller whose return would free its local
        // references, so they are deleted by hand.
        for (jobject o : {nb, pr}) env->DeleteLocalRef(o);
        for (jclass c : {noBottom, plain}) env->DeleteLocalRef(c);

        // The status as the unbindable exported function reads it.
        EXPECT_EQ(Java_com_movanti_camera_sunwhirl_native_1GetStatus(env, je.obj, 0), 5);
        EXPECT_EQ(Java_com_movanti_camera_sunwhirl_native_1GetStatus(env, je.obj, (long long)je.handle),
                  (jint)OMBRENG_STATUS_RUNNING);
    }
    XLog_SetCaptureSink(nullptr, nullptr);
    glrig::ReleaseCurrent();
    EXPECT_EQ(VmOutput().find("WARNING in native method"), std::string::npos) << VmOutput();
}

// native_SetOutputFbo called on the Java object with a distinct non-zero value in every argument:
// the effect then renders with the description the bridge made of them, read back from the
// recording effect's Render on the native side. lAuxParam0 and lAuxParam1 both get p0; the ten
// integers and six floats keep their order.
TEST(JniEmbedded, OutputDescriptionMappingFromJava) {
    ASSERT_NE(g_env, nullptr);
    std::string why;
    if (!glrig::Init(&why) || !glrig::MakeCurrent()) GTEST_SKIP() << "no EGL/GLES2 context: " << why;
    JNIEnv* env = g_env;
    // The recorder is shared by the whole process. Resetting it before and after keeps this test's
    // counts and last output apart from those of others.
    rec::Ctl().Reset();
    {
        JavaEngine je(env);
        ASSERT_NE(je.handle, 0);
        // The Java handle is the engine: every effect it creates comes from the recording table.
        rec::Install(static_cast<COmbrixEng*>(ToEngineForTest(je.handle))->GetEffectMgr());
        EXPECT_EQ(je.Call("native_onSurfaceCreated"), 0);

        jclass plain = FindCls(env, "com/movanti/filter/test/PlainRect");
        jobject rect = NewObj(env, plain, "(IIII)V", 3, 5, 643, 485);
        // The pieces follow the argument groups: 3 leading values, 4 integers, 10 effect integers
        // and 6 floats, 23 in all, which is the size of the array below.
        jmethodID set = je.Method("native_SetOutputFbo", "(JILjava/lang/Object;IIII" "IIIIIIIIII" "FFFFFF)I");
        const jint ints[10] = {101, 202, 303, 404, 505, 606, 707, 808, 909, 1010};
        // These values are exact in binary, so they can be compared with plain equality after the
        // trip through Java.
        const jfloat floats[6] = {0.5f, -1.25f, 2.75f, 3.0625f, -4.5f, 1000.0f};
        // The array form takes one jvalue per parameter, and the union member written must be the
        // one the signature names. Floats stay floats here, with no promotion as in a varargs
        // call.
        std::vector<jvalue> a(23);
        a[0].j = je.handle;
        a[1].i = 37;           // fboId
        a[2].l = rect;         // outputRect
        a[3].i = 640;          // width
        a[4].i = 480;          // height
        a[5].i = 0x10000abc;   // filterId
        a[6].i = 63;           // level
        // The integers fill slots 7 to 16 and the floats slots 17 to 22, which completes the 23.
        for (int i = 0; i < 10; ++i) a[7 + i].i = ints[i];
        for (int i = 0; i < 6; ++i) a[17 + i].f = floats[i];
        EXPECT_EQ(env->CallIntMethodA(je.obj, set, a.data()), 0);
        ExpectNoException(env, "native_SetOutputFbo");
        EXPECT_EQ(je.Call("native_onDrawFrame"), 0);
        // Without a render the recorded output would not be from this test, so the comparisons
        // below would mean nothing.
        ASSERT_GE(rec::Ctl().calls[rec::kRender].load(), 1);

        // A reference into the shared recorder, so the fields have to be read before the Reset at
        // the end.
        const _tag_Ombrix_OutputFbo& o = rec::Ctl().lastOutput;
        EXPECT_EQ(o.lFboId, 37);
        EXPECT_EQ(o.lWidth, 640);
        EXPECT_EQ(o.lHeight, 480);
        EXPECT_EQ(o.rcOutput.left, 3);
        EXPECT_EQ(o.rcOutput.top, 5);
        EXPECT_EQ(o.rcOutput.right, 643);
        EXPECT_EQ(o.rcOutput.bottom, 485);
        EXPECT_EQ(o.dwFilterID, 0x10000abc);
        EXPECT_EQ(o.lOpacity, 63) << "the level";
        EXPECT_EQ(o.lAuxParam0, 101) << "p0";
        // p0 ends up in three places: both of these fields and nEffectParam[0]. A value of 202
        // here would mean that p1 was used.
        EXPECT_EQ(o.lAuxParam1, 101) << "p0 again, not p1";
        for (int i = 0; i < 10; ++i) EXPECT_EQ(o.nEffectParam[i], ints[i]) << "nEffectParam[" << i << "]";
        for (int i = 0; i < 6; ++i) EXPECT_EQ(o.fAuxParam[i], floats[i]) << "fAuxParam[" << i << "]";
        env->DeleteLocalRef(rect);
        env->DeleteLocalRef(plain);
    }
    glrig::ReleaseCurrent();
    rec::Ctl().Reset();
    EXPECT_EQ(VmOutput().find("WARNING in native method"), std::string::npos) << VmOutput();
}

// A released handle (also released twice) and a handle that was never made are refused with 2
// by every native method before anything touches the engine; another live engine is not
// disturbed. The calls carry arguments a live engine would accept.
TEST(JniEmbedded, ReleasedAndUnknownHandlesAreRefused) {
    ASSERT_NE(g_env, nullptr);
    JNIEnv* env = g_env;
    JavaEngine live(env);
    JavaEngine gone(env);
    ASSERT_NE(live.handle, 0);
    ASSERT_NE(gone.handle, 0);
    // Kept apart because gone.handle is zeroed below, while the loop still needs the old value.
    const jlong released = gone.handle;
    EXPECT_EQ(gone.Call("native_UninitEngine"), 0);
    gone.handle = 0;  // nothing more to release at the end
    EXPECT_EQ(CallInt(env, gone.obj, gone.Method("native_UninitEngine", "(J)I"), released), 2) << "second release";

    // 32 bytes, more than the 4 * 2 * 3 / 2 = 12 that a 4 x 2 NV21 picture needs, so the size
    // gives no cause for a refusal.
    jbyteArray bytes = env->NewByteArray(4 * 2 * 4);
    jfloatArray matrix = env->NewFloatArray(16);
    env->SetFloatArrayRegion(matrix, 0, 16, kIdentity);
    jstring path = NewStr(env, "/sdcard/res");
    jclass bufferClass = FindCls(env, "java/nio/ByteBuffer");
    jmethodID allocateDirect = env->GetStaticMethodID(bufferClass, "allocateDirect", "(I)Ljava/nio/ByteBuffer;");
    ExpectNoException(env, "allocateDirect");
    jobject direct = env->CallStaticObjectMethod(bufferClass, allocateDirect, (jint)(4 * 2 * 4));
    ExpectNoException(env, "ByteBuffer.allocateDirect");
    // One plane, with the direct buffer as the initial element of the array.
    jobjectArray planes = env->NewObjectArray(1, bufferClass, direct);
    ExpectNoException(env, "NewObjectArray");

    const jint nv21 = 0x5002;
    const jlong unknown = static_cast<jlong>(0x5a5a5a50);  // never a handle of this bridge
    for (jlong handle : {released, unknown}) {
        SCOPED_TRACE(handle == released ? "released handle" : "unknown handle");
        // The Java object stays usable after its engine is released. It only supplies the methods;
        // which engine is meant depends on the handle passed.
        JavaEngine& e = gone;
        struct Row {
            const char* name;
            jint result;
        };
        // Building the table makes the calls, in the order written, and the results are checked
        // afterwards, so one wrong answer does not stop the rest. The float parameters are given
        // as jdouble because CallInt is variadic.
        const Row rows[] = {
            {"native_UninitEngine", CallInt(env, e.obj, e.Method("native_UninitEngine", "(J)I"), handle)},
            {"native_onSurfaceCreated", CallInt(env, e.obj, e.Method("native_onSurfaceCreated", "(J)I"), handle)},
            {"native_onSurfaceChanged",
             CallInt(env, e.obj, e.Method("native_onSurfaceChanged", "(JII)I"), handle, (jint)64, (jint)48)},
            {"native_onDrawFrame", CallInt(env, e.obj, e.Method("native_onDrawFrame", "(J)I"), handle)},
            {"native_onVideoRecord", CallInt(env, e.obj, e.Method("native_onVideoRecord", "(J)I"), handle)},
            {"native_GetMaxGpuSize", CallInt(env, e.obj, e.Method("native_GetMaxGpuSize", "(J)I"), handle)},
            {"native_PreviewProcessWithTexture",
             CallInt(env, e.obj, e.Method("native_PreviewProcessWithTexture", "(JIZ[FLjava/lang/Object;IIII)I"),
                     handle, (jint)1, (jboolean)JNI_FALSE, matrix, (jobject) nullptr, (jint)4, (jint)4, (jint)0,
                     (jint)0)},
            {"native_PreviewProcess",
             CallInt(env, e.obj, e.Method("native_PreviewProcess", "(J[BIIIII)I"), handle, bytes, nv21, (jint)4,
                     (jint)2, (jint)0, (jint)0)},
            {"native_PreviewProcessEx",
             CallInt(env, e.obj, e.Method("native_PreviewProcessEx", "(J[Ljava/nio/ByteBuffer;IIIII)I"), handle,
                     planes, nv21, (jint)4, (jint)2, (jint)0, (jint)0)},
            {"native_SetOutputFbo",
             CallInt(env, e.obj, e.Method("native_SetOutputFbo", "(JILjava/lang/Object;IIIIIIIIIIIIIIFFFFFF)I"),
                     handle, (jint)0, (jobject) nullptr, (jint)4, (jint)4, (jint)0, (jint)100, (jint)0, (jint)0,
                     (jint)0, (jint)0, (jint)0, (jint)0, (jint)0, (jint)0, (jint)0, (jint)0, (jdouble)0, (jdouble)0,
                     (jdouble)0, (jdouble)0, (jdouble)0, (jdouble)0)},
            {"native_SetFaceRect",
             CallInt(env, e.obj, e.Method("native_SetFaceRect", "(JLjava/lang/Object;III)I"), handle,
                     (jobject) nullptr, (jint)4, (jint)4, (jint)0)},
            {"native_SetEffect",
             CallInt(env, e.obj, e.Method("native_SetEffect", "(JILjava/lang/String;)I"), handle, (jint)0x10000002,
                     path)},
            {"native_EnableFaceBeauty",
             CallInt(env, e.obj, e.Method("native_EnableFaceBeauty", "(JZ)I"), handle, (jboolean)JNI_TRUE)},
            {"native_CaptureProcess",
             CallInt(env, e.obj, e.Method("native_CaptureProcess", "(J[B)I"), handle, (jbyteArray) nullptr)},
            {"native_GpuCaptureProcess",
             CallInt(env, e.obj, e.Method("native_GpuCaptureProcess", "(J[BIIIIIII)I"), handle, bytes, nv21, (jint)4,
                     (jint)2, (jint)0, (jint)0, (jint)4, (jint)2)},
            {"native_GetStatus (unbindable export)",
             Java_com_movanti_camera_sunwhirl_native_1GetStatus(env, e.obj, (long long)handle)},
        };
        for (const Row& r : rows) EXPECT_EQ(r.result, 2) << r.name;
    }
    // The live engine was not disturbed: it takes a selection and a frame.
    EXPECT_EQ(CallInt(env, live.obj, live.Method("native_SetEffect", "(JILjava/lang/String;)I"), live.handle,
                      (jint)0x10000002, path),
              0);
    // Uses the same arrays that were refused above, which shows that the handle was the reason for
    // the refusal and not the arguments.
    EXPECT_EQ(CallInt(env, live.obj, live.Method("native_PreviewProcess", "(J[BIIIII)I"), live.handle, bytes, nv21,
                      (jint)4, (jint)2, (jint)0, (jint)0),
              0);
    // Nothing is drawn in this test, and taking a selection and a frame alone produces no event.
    EXPECT_EQ(live.TakeText(), "") << "no event reached the live engine";
    env->DeleteLocalRef(planes);
    env->DeleteLocalRef(direct);
    env->DeleteLocalRef(bufferClass);
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(matrix);
    env->DeleteLocalRef(bytes);
    EXPECT_EQ(VmOutput().find("WARNING in native method"), std::string::npos) << VmOutput();
}

// A release while another thread keeps calling with the handle: the calls answer 0 until the
// release, then 2; the engine is destroyed once, by whichever side ends last.
TEST(JniEmbedded, ReleaseWhileAnotherThreadCalls) {
    ASSERT_NE(g_env, nullptr);
    JNIEnv* env = g_env;
    // How the two threads interleave differs from run to run, so the race is repeated with a fresh
    // engine each time.
    for (int round = 0; round < 20; ++round) {
        JavaEngine je(env);
        ASSERT_NE(je.handle, 0);
        const jlong handle = je.handle;
        jobject obj = je.obj;
        // Looked up before the thread starts; method IDs, like global references, can be used on
        // any thread.
        jmethodID setEffect = je.Method("native_SetEffect", "(JILjava/lang/String;)I");
        std::atomic<long> calls(0), refused(0), others(0);
        std::thread caller([&] {
            JNIEnv* te = nullptr;
            ASSERT_EQ(g_jvm->AttachCurrentThread(reinterpret_cast<void**>(&te), nullptr), JNI_OK);
            // The limit ends the thread even if a refusal never comes; refused then stays 0 and
            // the check below fails.
            for (int i = 0; i < 100000; ++i) {
                // Alternates between two effect ids, so successive calls do not select the same
                // effect.
                const jint r = te->CallIntMethod(obj, setEffect, handle, (jint)(i & 1 ? 0x10000002 : 0), nullptr);
                if (te->ExceptionCheck()) te->ExceptionClear();
                calls++;
                if (r == 2) {
                    refused++;
                    // Stops at the first refusal, which is why the expected count below is exactly
                    // 1.
                    break;
                }
                if (r != 0) others++;
            }
            // An attached native thread has to detach before it ends.
            g_jvm->DetachCurrentThread();
        });
        while (calls.load() < 50) std::this_thread::yield();
        // At least 50 calls have been answered by now, so the release meets a caller already in
        // its loop.
        EXPECT_EQ(je.Call("native_UninitEngine"), 0);
        je.handle = 0;
        // Comes before je leaves scope, because its destructor deletes the global reference the
        // caller is still using.
        caller.join();
        EXPECT_EQ(refused.load(), 1) << "the calls after the release are refused";
        EXPECT_EQ(others.load(), 0);
    }
    EXPECT_EQ(VmOutput().find("WARNING in native method"), std::string::npos) << VmOutput();
}

// Live GL names of every kind, probed over a range well above what the test makes.
long LiveGlNames() {
    // Needs a current context, since the glIs functions ask that context. Name spaces are separate
    // per kind, so a number used for both a texture and a buffer counts twice. The result is
    // useful only as a difference between two moments.
    long n = 0;
    for (GLuint i = 1; i <= 4096; ++i)
        n += (glIsTexture(i) ? 1 : 0) + (glIsFramebuffer(i) ? 1 : 0) + (glIsRenderbuffer(i) ? 1 : 0) +
             (glIsBuffer(i) ? 1 : 0) + (glIsProgram(i) ? 1 : 0) + (glIsShader(i) ? 1 : 0);
    return n;
}

// Released on the GL thread (its context current) while a camera thread is inside a frame push:
// the release waits for that push and destroys the engine itself, deleting every GL object it
// made, instead of leaving the destruction to the camera thread, which has no context and could
// only forget them. The push is held inside the engine (its frame lock taken by a third thread)
// long enough for the release to come while it runs.
TEST(JniEmbedded, ReleaseOnTheGlThreadWaitsForAPushAndDeletesTheGlObjects) {
    ASSERT_NE(g_env, nullptr);
    JNIEnv* env = g_env;
    std::string why;
    if (!glrig::Init(&why) || !glrig::MakeCurrent()) GTEST_SKIP() << "no EGL/GLES2 context: " << why;
    const int w = 32, h = 24;
    glrig::Fbo fbo = glrig::MakeFbo(w, h);
    // Taken after the test's own framebuffer is made, so that object is in both counts and only
    // the engine's objects make a difference.
    const long before = LiveGlNames();
    {
        JavaEngine je(env);
        ASSERT_NE(je.handle, 0);
        void* engine = reinterpret_cast<void*>(static_cast<intptr_t>(je.handle));
        EXPECT_EQ(je.Call("native_onSurfaceCreated"), 0);
        _tag_Ombrix_OutputFbo out = {};
        out.lFboId = fbo.fbo;
        out.lWidth = w;
        out.lHeight = h;
        out.rcOutput = {0, 0, w, h};
        out.lOpacity = 100;
        ASSERT_EQ(OmbrixEng_PushOutputFbo(engine, &out), 0);
        // NV21 has 32 * 24 = 768 luma bytes and half as many chroma bytes, 1152 in all.
        std::vector<uint8_t> nv21((size_t)w * h * 3 / 2, 128);
        _tag_Ombrix_ImgData frame = {};
        frame.sBitmap.format = XBMP_FMT_NV21;
        frame.sBitmap.width = w;
        frame.sBitmap.height = h;
        frame.sBitmap.plane[0] = nv21.data();
        frame.lDataSize = (long)nv21.size();
        // This first push runs before the lock is held, so the draw below has a frame to work on.
        ASSERT_EQ(OmbrixEng_PushCameraImgData(engine, &frame), 0);
        EXPECT_EQ(je.Call("native_onDrawFrame"), 0);
        // If the engine had made nothing, the final comparison would hold without proving that
        // anything was deleted.
        ASSERT_GT(LiveGlNames(), before) << "the engine made its GL objects";

        std::atomic<int> stage(0);  // 1: frame lock held, 2: release begun
        std::thread holder([&] {
            _tag_Ombrix_ImgData rec;
            // The same record is passed to the unlock, so it has to live until then on this
            // thread's stack.
            COmbrixEng::LockCameraImgData(engine, &rec);
            stage = 1;
            while (stage.load() < 2) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the release is waiting now
            COmbrixEng::UnlockCameraImgData(engine, &rec);
        });
        while (stage.load() < 1) std::this_thread::yield();
        // Neither an acceptance (0) nor a refusal (2), so a thread that never got as far as the
        // call can be told apart.
        jint pushed = -1;
        jobject obj = je.obj;
        // A copy, because je.handle is zeroed below while the camera thread may still be running.
        const jlong handle = je.handle;
        jmethodID preview = je.Method("native_PreviewProcess", "(J[BIIIII)I");
        std::thread camera([&] {
            JNIEnv* te = nullptr;
            ASSERT_EQ(g_jvm->AttachCurrentThread(reinterpret_cast<void**>(&te), nullptr), JNI_OK);
            // Made with the camera thread's own env, as a local reference belongs to one thread.
            // The contents do not matter here, only the length.
            jbyteArray bytes = te->NewByteArray((jsize)nv21.size());
            pushed = te->CallIntMethod(obj, preview, handle, bytes, (jint)XBMP_FMT_NV21, (jint)w, (jint)h, (jint)0,
                                       (jint)0);
            if (te->ExceptionCheck()) te->ExceptionClear();
            te->DeleteLocalRef(bytes);
            g_jvm->DetachCurrentThread();
        });
        // A pause and not a proof: a push that starts later than this meets a released handle, and
        // the assertion on pushed reports it.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the push is held inside now
        // Must come before the release. The release waits for the push, the push for the frame
        // lock, and the holder for this stage, so setting it afterwards would leave all three
        // waiting.
        stage = 2;
        EXPECT_EQ(je.Call("native_UninitEngine"), 0);
        je.handle = 0;
        // The camera thread writes pushed and reads nv21, so it has to end before the result is
        // checked and the vector goes away.
        camera.join();
        holder.join();
        ASSERT_EQ(pushed, 0) << "the push did not get inside the engine before the release";
        // Counted with the context still current, after both helper threads have ended.
        EXPECT_EQ(LiveGlNames(), before) << "the engine's GL objects were left behind";
    }
    glrig::FreeFbo(fbo);
    glrig::TakeGLError();
    glrig::ReleaseCurrent();
    EXPECT_EQ(VmOutput().find("WARNING in native method"), std::string::npos) << VmOutput();
}

TEST(JniEmbedded, Helpers) {
    ASSERT_NE(g_env, nullptr);
    JNIEnv* env = g_env;

    // Strings: bytes + terminator must fit; a longer one leaves the buffer untouched.
    struct {
        std::string text;
        int size;
        // 0 when the text fits, 2 when it does not. 259 bytes and the terminator fill 260 exactly,
        // while 260 bytes would need 261. The accented text counts in bytes, so its three letters
        // need 6.
        long expected;
    } strings[] = {
        {std::string(259, 'a'), 260, 0}, {std::string(260, 'a'), 260, 2}, {"", 1, 0},
        {"\xc3\xa9t\xc3\xa9", 6, 0},  // "été": five UTF-8 bytes
        {"\xc3\xa9t\xc3\xa9", 5, 2},
    };
    for (const auto& c : strings) {
        jstring s = NewStr(env, c.text);
        // One byte more than the helper is told about, filled with a marker so that an untouched
        // buffer can be recognised.
        std::vector<char> buf((size_t)c.size + 1, 'x');
        EXPECT_EQ(ConvertStringForJavaCpp(env, s, buf.data(), c.size, true), c.expected) << c.text.size();
        if (c.expected == 0) {
            EXPECT_EQ(std::string(buf.data()), c.text);
        } else {
            EXPECT_EQ(buf[0], 'x') << "buffer touched";
        }
        env->DeleteLocalRef(s);
    }
    char buf[8] = "abc";
    // The last argument decides what a null string means: with true it is refused with 2, with
    // false it is accepted with 0.
    EXPECT_EQ(ConvertStringForJavaCpp(env, nullptr, buf, 8, true), 2);
    EXPECT_EQ(ConvertStringForJavaCpp(env, nullptr, buf, 8, false), 0);

    // Rectangles.
    __tag_XRect r = {9, 9, 9, 9};
    EXPECT_EQ(JNI_XRect_Java2Cpp(env, nullptr, &r), 2);
    jclass noBottom = FindCls(env, "com/movanti/filter/test/RectNoBottom");
    jobject nb = NewObj(env, noBottom, "(III)V", 1, 2, 3);
    // The three fields that do exist must not leak into the output, which still has to hold its
    // 9s.
    EXPECT_EQ(JNI_XRect_Java2Cpp(env, nb, &r), 2);
    EXPECT_EQ(r.left, 9) << "out touched";
    jclass plain = FindCls(env, "com/movanti/filter/test/PlainRect");
    // The negative side shows that the sign survives the step from a Java int to the wider C++
    // field.
    jobject pr = NewObj(env, plain, "(IIII)V", -1, 2, 3, 4);
    EXPECT_EQ(JNI_XRect_Java2Cpp(env, pr, &r), 0);
    EXPECT_EQ(r.left, -1);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.right, 3);
    EXPECT_EQ(r.bottom, 4);
    jclass longRect = FindCls(env, "com/movanti/filter/test/LongRect");
    jobject lr = NewObj(env, longRect, "()V");
    // 2 to the power of 40 does not fit in 32 bits; passing through an int on the way would turn
    // it into 0.
    __tag_XRect big = {1L << 40, 2, 3, -4};
    EXPECT_EQ(JNI_XRect_Cpp2Java(env, &big, lr), 0);
    EXPECT_EQ(env->GetLongField(lr, Fid(env, longRect, "left", "J")), 1LL << 40);
    EXPECT_EQ(env->GetLongField(lr, Fid(env, longRect, "bottom", "J")), -4);
    // The two directions differ: reading takes int fields, writing needs long ones. The failed
    // lookup raises a Java exception, and the check that follows shows the helper does not leave
    // it pending.
    EXPECT_EQ(JNI_XRect_Cpp2Java(env, &big, pr), 2) << "int fields are not long fields";
    ExpectNoException(env, "rectangles");

    // Integer.
    jobject i = JNI_NewInteger(env, -77);
    ASSERT_NE(i, nullptr);
    jclass integer = FindCls(env, "java/lang/Integer");
    EXPECT_EQ(CallInt(env, i, Mid(env, integer, "intValue", "()I")), -77);
    for (jobject o : {nb, pr, lr, i}) env->DeleteLocalRef(o);
    for (jclass c : {noBottom, plain, longRect, integer}) env->DeleteLocalRef(c);

    // Attach: present on the main thread; a new thread is attached (detach owed).
    JNIEnv* got = nullptr;
    // With nowhere to store the env the call is refused.
    EXPECT_EQ(AttachCurrentThread(nullptr), 2);
    EXPECT_EQ(AttachCurrentThread(&got), VYRJNI_ENV_PRESENT);
    EXPECT_EQ(got, env);
    // Start values that are not results of the helper, so a thread that did not run would be
    // noticed.
    long onNew = -9, again = -9;
    std::thread t([&] {
        JNIEnv* e = nullptr;
        onNew = AttachCurrentThread(&e);
        // The second call finds the thread attached by the first and owes no detach of its own, so
        // one detach below balances both.
        again = AttachCurrentThread(&e);
        if (onNew == VYRJNI_ENV_ATTACHED) g_jvm->DetachCurrentThread();
    });
    t.join();
    EXPECT_EQ(onNew, VYRJNI_ENV_ATTACHED);
    EXPECT_EQ(again, VYRJNI_ENV_PRESENT);
    EXPECT_EQ(VmOutput().find("WARNING in native method"), std::string::npos) << VmOutput();
}

}  // namespace
