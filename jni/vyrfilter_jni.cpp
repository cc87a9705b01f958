// The native methods of com.movanti.filter.VyrFilterEngine: each converts its Java arguments
// into the engine's records, calls one flat OmbrixEng_* function and answers its result code as
// a Java int. A handle of 0 answers 5 everywhere but native_InitEngine and
// native_EnableDebuglogOutput; a handle that is no live engine of the object it is called on
// (never made, released already, or made for another object) answers 2 and touches nothing.
// See vyrfilter_jni.h for the bridge context and the events.
#include "jni/vyrfilter_jni.h"

#include <pthread.h>
#include <string.h>

#include <atomic>
#include <new>

#include "engine/ombrixeng_api.h"
#include "platform/xglcontext.h"
#include "platform/xlog.h"
#include "platform/xplatform.h"

namespace {

const char* const kTag = "VyrFilterJNI";
const char* const kPostEventName = "postEventFromNative";
// One int, two longs and an Object, returning void. CallVoidMethod takes its arguments as C
// varargs, which are not converted to the Java types, so BridgeNotify casts each number to jint or
// jlong to match this signature.
const char* const kPostEventSig = "(IJJLjava/lang/Object;)V";
// The size of a 4 x 4 matrix: native_PreviewProcessWithTexture refuses a shorter float array and
// reads only the first 16 values of a longer one.
const long kMatrixFloats = 16;

// One Java engine object: what its notify callback needs.
struct BridgeContext {
    JavaVM* vm = nullptr;
    jobject object = nullptr;    // global reference to the Java engine object
    jclass clazz = nullptr;      // global reference to its class
    jmethodID postEvent = nullptr;  // null when the class lacks postEventFromNative
    void* engine = nullptr;
    BridgeContext* next = nullptr;
    int users = 0;          // native calls running with this handle (under g_contextLock)
    std::atomic<bool> released{false};  // native_UninitEngine ran: the last user destroys the engine
    bool releaserWaits = false;  // the releasing thread waits for the users and destroys it itself
};

// The live contexts: every native call finds its handle here before it touches the engine, so
// an unknown or released handle is refused. A context is only freed when no call uses it.
pthread_mutex_t g_contextLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_contextIdle = PTHREAD_COND_INITIALIZER;  // a waited-for context lost its last user
// Head of a singly linked list through BridgeContext::next. The head and the links are followed
// and changed only under g_contextLock.
BridgeContext* g_contexts = nullptr;

// The contexts the calling thread's native calls are using right now, innermost first (a
// listener may call into the bridge from inside a call).
struct ThreadUse {
    const BridgeContext* ctx;
    const ThreadUse* outer;
};
thread_local const ThreadUse* tl_uses = nullptr;

bool ThisThreadUses(const BridgeContext* ctx) {
    for (const ThreadUse* u = tl_uses; u; u = u->outer)
        if (u->ctx == ctx) return true;
    return false;
}

// The process's Java VM (one per process), for the exported AttachCurrentThread.
JavaVM* g_vm = nullptr;

// The acquire load pairs with the release store in native_InitEngine, so a thread that sees the
// pointer also sees what was written before it.
JavaVM* LoadVm() { return __atomic_load_n(&g_vm, __ATOMIC_ACQUIRE); }

// True (and the exception cleared) when an exception is pending.
bool ClearException(JNIEnv* env, bool describe = false) {
    // While an exception is pending JNI allows only a few calls, such as releasing references, so
    // callers run this after a call that can throw and before the next ordinary one.
    if (!env->ExceptionCheck()) return false;
    // Describing has to come first: it prints the pending exception, and after ExceptionClear
    // there is none to print.
    if (describe) env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Reverses the cast at the end of native_InitEngine. Going through intptr_t matches the integer to
// the pointer's width, which is 32 bits on some Android ABIs while a jlong has 64.
void* ToEngine(jlong handle) { return reinterpret_cast<void*>(static_cast<intptr_t>(handle)); }

// Finds the JNIEnv of the calling thread and attaches the thread only when it has none. The answer
// tells who owns the attachment: after VYRJNI_ENV_PRESENT the thread must be left as it is, after
// VYRJNI_ENV_ATTACHED the caller has to detach it when done. On failure *out is null.
long AttachWithVm(JavaVM* vm, JNIEnv** out) {
    if (!out) return XERR_INVALID_PARAM;
    *out = nullptr;
    if (!vm) return VYRJNI_ENV_FAILED;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK && env) {
        *out = env;
        return VYRJNI_ENV_PRESENT;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK && env) {
        *out = env;
        return VYRJNI_ENV_ATTACHED;
    }
    return VYRJNI_ENV_FAILED;
}

void RegisterContext(BridgeContext* ctx) {
    pthread_mutex_lock(&g_contextLock);
    ctx->next = g_contexts;
    g_contexts = ctx;
    pthread_mutex_unlock(&g_contextLock);
}

// The context must not be on the list, which would otherwise keep a dangling pointer, and env must
// belong to the calling thread. References that were not made are null and skipped, so
// native_InitEngine can use this for a half-built context too.
void FreeContext(JNIEnv* env, BridgeContext* ctx) {
    if (!ctx) return;
    if (ctx->object) env->DeleteGlobalRef(ctx->object);
    if (ctx->clazz) env->DeleteGlobalRef(ctx->clazz);
    // The context was built by placement new in memory from XMemAlloc, so its destructor is called
    // by hand and the block goes back through XMemFree; delete would not match the allocation.
    ctx->~BridgeContext();
    XMemFree(ctx);
}

// The engine of a released context is destroyed, then its references are dropped.
void DestroyContext(JNIEnv* env, BridgeContext* ctx) {
    OmbrixEng_Destroy(ctx->engine);
    FreeContext(env, ctx);
}

// A handle belongs to the Java object whose native_InitEngine answered it. The engine's address
// may be handed out again to a later engine once a released one is freed: a stale handle
// called on its own (older) object must not reach that newer engine of another object.
bool IsContextOf(JNIEnv* env, const BridgeContext* ctx, jobject thiz, void* engine) {
    return ctx->engine == engine && (!thiz || env->IsSameObject(ctx->object, thiz));
}

// The live context of a handle called on thiz, marked in use; null for a handle that is
// unknown, released or another object's.
BridgeContext* AcquireContext(JNIEnv* env, jobject thiz, jlong handle) {
    void* engine = ToEngine(handle);
    pthread_mutex_lock(&g_contextLock);
    BridgeContext* found = nullptr;
    for (BridgeContext* p = g_contexts; p; p = p->next) {
        if (IsContextOf(env, p, thiz, engine)) {
            found = p;
            ++found->users;
            break;
        }
    }
    pthread_mutex_unlock(&g_contextLock);
    return found;
}

// The end of a call's use; the last user of a released context destroys it.
void ReleaseContext(JNIEnv* env, BridgeContext* ctx) {
    pthread_mutex_lock(&g_contextLock);
    bool last = --ctx->users == 0 && ctx->released;
    if (last && ctx->releaserWaits) {
        pthread_cond_broadcast(&g_contextIdle);  // the releasing thread destroys it
        last = false;
    }
    pthread_mutex_unlock(&g_contextLock);
    if (last) DestroyContext(env, ctx);
}

// Takes the handle's context out of the registry: later calls with it are refused. True when
// no call uses it any more (the caller destroys it); otherwise the last user will. With
// waitForUsers, calls running on other threads are waited for (true), unless this thread is
// inside one of them itself (a release from inside a notification): then its own call destroys
// the engine when it returns.
bool UnregisterContext(JNIEnv* env, jobject thiz, jlong handle, bool waitForUsers, BridgeContext** out) {
    void* engine = ToEngine(handle);
    pthread_mutex_lock(&g_contextLock);
    BridgeContext* found = nullptr;
    for (BridgeContext** p = &g_contexts; *p; p = &(*p)->next) {
        if (IsContextOf(env, *p, thiz, engine)) {
            found = *p;
            *p = found->next;
            found->next = nullptr;
            found->released.store(true);
            break;
        }
    }
    if (found && found->users > 0 && waitForUsers && !ThisThreadUses(found)) {
        found->releaserWaits = true;
        while (found->users > 0) pthread_cond_wait(&g_contextIdle, &g_contextLock);
    }
    const bool idle = found && found->users == 0;
    pthread_mutex_unlock(&g_contextLock);
    *out = found;
    return idle;
}

// One native call's use of its handle (see AcquireContext).
class HandleUse {
public:
    HandleUse(JNIEnv* env, jobject thiz, jlong handle)
        : m_env(env), m_ctx(AcquireContext(env, thiz, handle)), m_use{m_ctx, tl_uses} {
        if (m_ctx) tl_uses = &m_use;
    }
    ~HandleUse() {
        if (!m_ctx) return;
        tl_uses = m_use.outer;
        ReleaseContext(m_env, m_ctx);
    }
    bool ok() const { return m_ctx != nullptr; }
    void* engine() const { return m_ctx->engine; }

private:
    HandleUse(const HandleUse&) = delete;
    HandleUse& operator=(const HandleUse&) = delete;
    JNIEnv* m_env;
    BridgeContext* m_ctx;
    ThreadUse m_use;
};

// The engine's notify callback: (user = the bridge context, code, p1, p2, p3).
long BridgeNotify(void* pUserData, unsigned long dwCode, unsigned long p1, long p2, long p3) {
    (void)p1;
    (void)p3;
    BridgeContext* ctx = static_cast<BridgeContext*>(pUserData);
    if (!ctx) return XERR_FAILED;
    // Released from inside an earlier event of this step: the app hears nothing more.
    if (ctx->released.load()) return XERR_NONE;
    JNIEnv* env = nullptr;
    const long attach = AttachWithVm(ctx->vm, &env);
    if (attach != VYRJNI_ENV_PRESENT && attach != VYRJNI_ENV_ATTACHED) {
        XLog_Print(XLOG_PRIO_ERROR, kTag, "notify 0x%lx: cannot attach the thread to the Java VM", dwCode);
        return XERR_FAILED;
    }
    long res = XERR_NONE;
    if (!ctx->postEvent) {
        res = XERR_FAILED;
    } else if (dwCode == OMBRENG_NOTIFY_STATUS_CHANGED) {
        jobject status = JNI_NewInteger(env, (int)p2);
        if (status) {
            env->CallVoidMethod(ctx->object, ctx->postEvent, (jint)1, (jlong)0, (jlong)0, status);
            if (ClearException(env, true)) XLog_Print(XLOG_PRIO_WARN, kTag, "postEventFromNative(1) threw");
            env->DeleteLocalRef(status);
        } else {
            res = XERR_NO_MEMORY;
        }
    } else if (dwCode == OMBRENG_NOTIFY_CAPTURE_DONE) {
        const __tag_XBITMAP* bmp = reinterpret_cast<const __tag_XBITMAP*>(p2);
        const long bytes = bmp ? (long)bmp->height * bmp->pitch[0] : 0;
        if (!bmp || !bmp->plane[0] || bmp->height < 1 || bmp->pitch[0] < 1 || bytes > 0x7fffffffL) {
            // A capture without a picture still completes: (2, 0, 0, null).
            env->CallVoidMethod(ctx->object, ctx->postEvent, (jint)2, (jlong)0, (jlong)0, (jobject) nullptr);
            if (ClearException(env, true)) XLog_Print(XLOG_PRIO_WARN, kTag, "postEventFromNative(2) threw");
            res = bmp ? XERR_INVALID_PARAM : XERR_NONE;
        } else {
            jbyteArray pixels = env->NewByteArray((jsize)bytes);
            if (ClearException(env) || !pixels) {
                XLog_Print(XLOG_PRIO_ERROR, kTag, "capture of %ld bytes: no memory for the Java array", bytes);
                res = XERR_NO_MEMORY;
            } else {
                env->SetByteArrayRegion(pixels, 0, (jsize)bytes, reinterpret_cast<const jbyte*>(bmp->plane[0]));
                env->CallVoidMethod(ctx->object, ctx->postEvent, (jint)2, (jlong)bmp->width, (jlong)bmp->height,
                                    pixels);
                if (ClearException(env, true)) XLog_Print(XLOG_PRIO_WARN, kTag, "postEventFromNative(2) threw");
                env->DeleteLocalRef(pixels);
            }
        }
    }
    if (attach == VYRJNI_ENV_ATTACHED) ctx->vm->DetachCurrentThread();
    return res;
}

// The rectangle of a Java object, all 0 for null or an object lacking one of the fields.
__tag_XRect ReadRect(JNIEnv* env, jobject rect) {
    __tag_XRect r = {0, 0, 0, 0};
    if (rect && JNI_XRect_Java2Cpp(env, rect, &r) != XERR_NONE) r = __tag_XRect{0, 0, 0, 0};
    return r;
}

// A memory frame of `size` bytes at `base`: first plane the base, second plane width x height
// bytes further (only when that lies inside the data), third plane one byte after the second.
// Rows are packed: the first pitch is the width for NV21/NV12 (luma bytes) and width x 4 for
// B,G,R,A (whose 4-byte pixels would not fit a pitch of the width).
void FillMemoryFrame(_tag_Ombrix_ImgData* f, jint format, jint width, jint height, uint8_t* base, long size,
                     jint sensorAngle, jint deviceAngle) {
    // Fields not set below, such as the texture id and the valid rectangle, stay 0, and planes 1
    // and 2 stay null when the chroma offset fails the size test.
    memset(f, 0, sizeof(*f));
    f->lDataType = OMBRIX_DATATYPE_MEMORY;
    f->sBitmap.format = (unsigned long)(long)format;
    f->sBitmap.width = width;
    f->sBitmap.height = height;
    // The bound keeps width * 4 inside an int: 0x1fffffff * 4 is 0x7ffffffc, while a width one
    // larger would give 0x80000000 and overflow.
    f->sBitmap.pitch[0] =
        ((unsigned long)(long)format == XBMP_FMT_BGRA32 && width <= 0x1fffffff) ? width * 4 : width;
    f->sBitmap.plane[0] = base;
    // Multiplied in long, as the product of two ints can exceed an int. For NV21 at 640 x 480 luma
    // is 307200 and size 460800, so plane 1 starts at base + 307200 and plane 2 at base + 307201,
    // the two chroma channels alternating byte by byte.
    const long luma = (long)width * height;
    if (base && width > 0 && height > 0 && luma <= size) {
        f->sBitmap.plane[1] = base + luma;
        f->sBitmap.plane[2] = f->sBitmap.plane[1] + 1;
    }
    f->lDataSize = size;
    f->lSensorInstallRotAngle = sensorAngle;
    f->lDeviceRotAngle = deviceAngle;
}

// Pushes a frame held in a Java byte array (elements released without copy-back).
jint PushByteArrayFrame(JNIEnv* env, void* engine, jbyteArray data, jint format, jint width, jint height,
                        jint sensorAngle, jint deviceAngle) {
    if (!data) return (jint)XERR_INVALID_PARAM;
    const jsize length = env->GetArrayLength(data);
    jbyte* elems = env->GetByteArrayElements(data, nullptr);
    if (!elems) {
        ClearException(env);
        return (jint)XERR_NO_MEMORY;
    }
    _tag_Ombrix_ImgData frame;
    FillMemoryFrame(&frame, format, width, height, reinterpret_cast<uint8_t*>(elems), length, sensorAngle,
                    deviceAngle);
    // The frame's planes point into elems, which the release below makes invalid, so the push has
    // to come between getting the elements and releasing them.
    const XRESULT res = OmbrixEng_PushCameraImgData(engine, &frame);
    env->ReleaseByteArrayElements(data, elems, JNI_ABORT);
    return (jint)res;
}

}  // namespace

// ---------------------------------------------------------------- helpers

long ConvertStringForJavaCpp(JNIEnv* env, jstring str, char* buffer, int size, bool toCpp) {
    if (!env || !buffer || size < 1) return XERR_INVALID_PARAM;
    if (!toCpp) {
        jbyteArray bytes = env->NewByteArray(size);
        if (ClearException(env) || !bytes) return XERR_NO_MEMORY;
        env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(buffer));
        jclass stringClass = env->FindClass("java/lang/String");
        jmethodID ctor = stringClass ? env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V") : nullptr;
        long res = XERR_FAILED;
        if (!ClearException(env) && ctor) {
            jstring charset = env->NewStringUTF("utf-8");
            if (!ClearException(env) && charset) {
                jobject made = env->NewObject(stringClass, ctor, bytes, charset);
                if (!ClearException(env) && made) res = XERR_NONE;
                if (made) env->DeleteLocalRef(made);
                env->DeleteLocalRef(charset);
            }
        }
        if (stringClass) env->DeleteLocalRef(stringClass);
        env->DeleteLocalRef(bytes);
        return res;
    }
    if (!str) return XERR_INVALID_PARAM;
    jclass stringClass = env->GetObjectClass(str);
    // getBytes gives standard UTF-8. GetStringUTFChars would give JNI's modified form, which
    // spells a character above U+FFFF in six bytes instead of four and so may not match a name
    // encoded the standard way.
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    env->DeleteLocalRef(stringClass);
    if (ClearException(env) || !getBytes) return XERR_FAILED;
    jstring charset = env->NewStringUTF("utf-8");
    if (ClearException(env) || !charset) return XERR_NO_MEMORY;
    jbyteArray bytes = static_cast<jbyteArray>(env->CallObjectMethod(str, getBytes, charset));
    env->DeleteLocalRef(charset);
    if (ClearException(env) || !bytes) return XERR_FAILED;
    const jsize length = env->GetArrayLength(bytes);
    long res = XERR_INVALID_PARAM;
    // Strictly less, so that at least one zero from the memset remains as the terminator. The
    // count is in bytes: a name of four characters, one of them a two-byte letter, takes 5 and
    // needs a buffer of 6. A longer string is refused whole, not cut, and the buffer keeps its
    // contents.
    if (length < size) {
        memset(buffer, 0, (size_t)size);
        env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(buffer));
        res = XERR_NONE;
    }
    env->DeleteLocalRef(bytes);
    return res;
}

long JNI_XRect_Java2Cpp(JNIEnv* env, jobject rect, __tag_XRect* out) {
    if (!env || !rect || !out) return XERR_INVALID_PARAM;
    jclass clazz = env->GetObjectClass(rect);
    // The class of the object is not checked, only that it has these four int fields. The order
    // here fixes the indexes used below: ids[1] is right and ids[2] is top.
    static const char* const kNames[4] = {"left", "right", "top", "bottom"};
    jfieldID ids[4];
    for (int i = 0; i < 4; ++i) {
        // GetFieldID throws NoSuchFieldError for a missing field. All four ids are found before
        // the first value is read, so a refused object leaves *out untouched.
        ids[i] = env->GetFieldID(clazz, kNames[i], "I");
        if (ClearException(env) || !ids[i]) {
            env->DeleteLocalRef(clazz);
            return XERR_INVALID_PARAM;
        }
    }
    env->DeleteLocalRef(clazz);
    out->left = env->GetIntField(rect, ids[0]);
    out->right = env->GetIntField(rect, ids[1]);
    out->top = env->GetIntField(rect, ids[2]);
    out->bottom = env->GetIntField(rect, ids[3]);
    return XERR_NONE;
}

// The four fields must be Java longs (signature J), unlike the ints JNI_XRect_Java2Cpp reads. All
// ids are found before the first field is written, so a refused object is not left half filled.
long JNI_XRect_Cpp2Java(JNIEnv* env, __tag_XRect* rect, jobject obj) {
    if (!env || !rect || !obj) return XERR_INVALID_PARAM;
    jclass clazz = env->GetObjectClass(obj);
    static const char* const kNames[4] = {"left", "right", "top", "bottom"};
    const jlong values[4] = {rect->left, rect->right, rect->top, rect->bottom};
    jfieldID ids[4];
    for (int i = 0; i < 4; ++i) {
        ids[i] = env->GetFieldID(clazz, kNames[i], "J");
        if (ClearException(env) || !ids[i]) {
            env->DeleteLocalRef(clazz);
            return XERR_INVALID_PARAM;
        }
    }
    env->DeleteLocalRef(clazz);
    for (int i = 0; i < 4; ++i) env->SetLongField(obj, ids[i], values[i]);
    return XERR_NONE;
}

// Answers a new local reference, which the caller deletes as BridgeNotify does, or null with no
// exception left pending.
jobject JNI_NewInteger(JNIEnv* env, int value) {
    if (!env) return nullptr;
    jclass integerClass = env->FindClass("java/lang/Integer");
    if (ClearException(env) || !integerClass) return nullptr;
    jmethodID ctor = env->GetMethodID(integerClass, "<init>", "(I)V");
    jobject made = nullptr;
    if (!ClearException(env) && ctor) {
        made = env->NewObject(integerClass, ctor, (jint)value);
        if (ClearException(env)) made = nullptr;
    }
    env->DeleteLocalRef(integerClass);
    return made;
}

// Answers VYRJNI_ENV_FAILED until native_InitEngine has stored the VM. A caller that gets
// VYRJNI_ENV_ATTACHED has to detach the thread itself.
long AttachCurrentThread(JNIEnv** out) { return AttachWithVm(LoadVm(), out); }

jint Java_com_movanti_camera_sunwhirl_native_1GetStatus(JNIEnv* env, jobject thiz, long long handle) {
    if (handle == 0) return (jint)XERR_BAD_STATE;
    HandleUse use(env, thiz, (jlong)handle);
    if (!use.ok()) return (jint)XERR_INVALID_PARAM;  // unknown or released: never touched
    unsigned long status = 0;
    if (OmbrixEng_GetStatus(use.engine(), &status) != XERR_NONE) return 0;
    return (jint)status;
}

// ---------------------------------------------------------------- native methods

#define VYR_JNI(ret, name) XEXTERN_C XEXPORT ret JNICALL Java_com_movanti_filter_VyrFilterEngine_##name
// A handle of 0 answers 5; a handle that is not a live engine of this bridge (never made, or
// released, or another object's) answers 2 before anything touches it. `use` keeps the engine
// alive for the call.
#define VYR_USE_HANDLE(env, h)                    \
    if ((h) == 0) return (jint)XERR_BAD_STATE;    \
    HandleUse use((env), thiz, (h));              \
    if (!use.ok()) return (jint)XERR_INVALID_PARAM

// In JNI names _1 stands for an underscore, so this binds to the Java method native_InitEngine. It
// builds a bridge context, creates the engine with that context as callback data and answers the
// engine's address as the handle. A failure at any step frees what was built so far and answers 0.
VYR_JNI(jlong, native_1InitEngine)(JNIEnv* env, jobject thiz) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK || !vm) return 0;
    __atomic_store_n(&g_vm, vm, __ATOMIC_RELEASE);

    void* mem = XMemAlloc((long)sizeof(BridgeContext));
    if (!mem) return 0;
    BridgeContext* ctx = new (mem) BridgeContext();
    ctx->vm = vm;
    jclass clazz = env->GetObjectClass(thiz);
    // thiz and clazz are local references that end with this call, while BridgeNotify needs the
    // object later and possibly on another thread. The global reference also keeps the Java object
    // from being collected until the context is freed.
    ctx->clazz = static_cast<jclass>(env->NewGlobalRef(clazz));
    ctx->object = env->NewGlobalRef(thiz);
    if (ClearException(env) || !ctx->clazz || !ctx->object) {
        env->DeleteLocalRef(clazz);
        FreeContext(env, ctx);
        return 0;
    }
    ctx->postEvent = env->GetMethodID(clazz, kPostEventName, kPostEventSig);
    // A missing method throws NoSuchMethodError. It is cleared and the engine is still created,
    // only without events.
    if (ClearException(env)) ctx->postEvent = nullptr;
    env->DeleteLocalRef(clazz);
    if (!ctx->postEvent)
        XLog_Print(XLOG_PRIO_WARN, kTag, "the Java class has no %s%s: no events will be sent", kPostEventName,
                   kPostEventSig);

    _tag_OmbrixEng_InitParam init;
    memset(&init, 0, sizeof(init));
    init.fnNotifyCallbk = BridgeNotify;
    init.pUserData = ctx;
    void* engine = nullptr;
    if (OmbrixEng_Create(&init, &engine) != XERR_NONE || !engine) {
        FreeContext(env, ctx);
        return 0;
    }
    ctx->engine = engine;
    RegisterContext(ctx);
    return (jlong)(intptr_t)engine;
}

VYR_JNI(jint, native_1UninitEngine)(JNIEnv* env, jobject thiz, jlong handle) {
    if (handle == 0) return (jint)XERR_BAD_STATE;
    BridgeContext* ctx = nullptr;
    // On a thread with a GL context current (the GL thread) the engine is destroyed here, where
    // its GL objects can be deleted: calls of other threads still running with the handle (frame
    // pushes, requests: none of them waits for this thread) are waited for. Elsewhere a call still
    // running with the handle destroys it when it returns (the draw that delivered a notification
    // from whose listener the release came, say).
    const bool idle = UnregisterContext(env, thiz, handle, XOS_GetCurrentGLContext() != nullptr, &ctx);
    if (!ctx) return (jint)XERR_INVALID_PARAM;  // unknown, or released already
    if (idle) DestroyContext(env, ctx);
    return (jint)XERR_NONE;
}

VYR_JNI(jint, native_1EnableDebuglogOutput)(JNIEnv*, jobject, jboolean enable) {
    OmbrixEng_EnableDebuglogOutput(enable ? 1 : 0);
    return (jint)XERR_NONE;
}

VYR_JNI(jint, native_1PreviewProcessWithTexture)(JNIEnv* env, jobject thiz, jlong handle, jint textureId,
                                                  jboolean isOES, jfloatArray matrix, jobject validRect,
                                                  jint width, jint height, jint sensorAngle, jint deviceAngle) {
    VYR_USE_HANDLE(env, handle);
    if (!matrix || env->GetArrayLength(matrix) < kMatrixFloats) return (jint)XERR_INVALID_PARAM;
    _tag_Ombrix_ImgData frame;
    memset(&frame, 0, sizeof(frame));
    env->GetFloatArrayRegion(matrix, 0, (jsize)kMatrixFloats, frame.fTexMatrix);
    if (ClearException(env)) return (jint)XERR_INVALID_PARAM;
    frame.lDataType = OMBRIX_DATATYPE_TEXTURE;
    frame.sBitmap.width = width;
    frame.sBitmap.height = height;
    frame.rcValid = ReadRect(env, validRect);
    frame.bOESTexture = isOES ? 1 : 0;
    frame.lTextureId = textureId;
    frame.lSensorInstallRotAngle = sensorAngle;
    frame.lDeviceRotAngle = deviceAngle;
    return (jint)OmbrixEng_PushCameraImgData(use.engine(), &frame);
}

VYR_JNI(jint, native_1PreviewProcess)(JNIEnv* env, jobject thiz, jlong handle, jbyteArray data, jint format, jint width,
                                       jint height, jint sensorAngle, jint deviceAngle) {
    VYR_USE_HANDLE(env, handle);
    return PushByteArrayFrame(env, use.engine(), data, format, width, height, sensorAngle, deviceAngle);
}

VYR_JNI(jint, native_1PreviewProcessEx)(JNIEnv* env, jobject thiz, jlong handle, jobjectArray planes, jint format,
                                         jint width, jint height, jint sensorAngle, jint deviceAngle) {
    VYR_USE_HANDLE(env, handle);
    if (!planes) return (jint)XERR_INVALID_PARAM;
    const jsize count = env->GetArrayLength(planes);
    if (count < 1) return (jint)XERR_INVALID_PARAM;
    jobject first = env->GetObjectArrayElement(planes, 0);
    if (ClearException(env) || !first) return (jint)XERR_INVALID_PARAM;

    jint res = (jint)XERR_INVALID_PARAM;
    if (count == 1) {
        // One buffer: a direct one through its address and capacity, else its backing array.
        void* address = env->GetDirectBufferAddress(first);
        if (address) {
            const jlong capacity = env->GetDirectBufferCapacity(first);
            if (capacity >= 0) {
                _tag_Ombrix_ImgData frame;
                FillMemoryFrame(&frame, format, width, height, static_cast<uint8_t*>(address), (long)capacity,
                                sensorAngle, deviceAngle);
                res = (jint)OmbrixEng_PushCameraImgData(use.engine(), &frame);
            }
        } else {
            ClearException(env);
            jclass clazz = env->GetObjectClass(first);
            jmethodID arrayMethod = env->GetMethodID(clazz, "array", "()[B");
            env->DeleteLocalRef(clazz);
            if (!ClearException(env) && arrayMethod) {
                // array() throws for a read-only buffer or one without an accessible array.
                jbyteArray bytes = static_cast<jbyteArray>(env->CallObjectMethod(first, arrayMethod));
                if (!ClearException(env) && bytes)
                    res = PushByteArrayFrame(env, use.engine(), bytes, format, width, height, sensorAngle,
                                             deviceAngle);
                if (bytes) env->DeleteLocalRef(bytes);
            }
        }
        env->DeleteLocalRef(first);
        return res;
    }

    // Two (or more) direct buffers: luma plane and chroma plane; further buffers are not used.
    jobject second = env->GetObjectArrayElement(planes, 1);
    if (ClearException(env)) second = nullptr;
    void* address0 = env->GetDirectBufferAddress(first);
    void* address1 = second ? env->GetDirectBufferAddress(second) : nullptr;
    ClearException(env);
    const jlong capacity0 = address0 ? env->GetDirectBufferCapacity(first) : -1;
    const jlong capacity1 = address1 ? env->GetDirectBufferCapacity(second) : -1;
    const long luma = (long)width * height;
    if (address0 && address1 && capacity0 >= 0 && capacity1 >= 0 && width > 0 && height > 0) {
        _tag_Ombrix_ImgData frame;
        if ((unsigned long)(long)format == XBMP_FMT_BGRA32) {
            // B,G,R,A has one plane: all of it must be in the first buffer.
            FillMemoryFrame(&frame, format, width, height, static_cast<uint8_t*>(address0), (long)capacity0,
                            sensorAngle, deviceAngle);
            frame.sBitmap.plane[1] = frame.sBitmap.plane[2] = nullptr;
            res = (jint)OmbrixEng_PushCameraImgData(use.engine(), &frame);
        } else if (capacity0 >= luma) {
            // The luma plane from the first buffer, the chroma (all of the second) after it.
            FillMemoryFrame(&frame, format, width, height, static_cast<uint8_t*>(address0), luma + (long)capacity1,
                            sensorAngle, deviceAngle);
            frame.sBitmap.plane[1] = static_cast<uint8_t*>(address1);
            frame.sBitmap.plane[2] = frame.sBitmap.plane[1] + 1;
            res = (jint)OmbrixEng_PushCameraImgData(use.engine(), &frame);
        }
    }
    if (second) env->DeleteLocalRef(second);
    env->DeleteLocalRef(first);
    return res;
}

VYR_JNI(jint, native_1SetOutputFbo)(JNIEnv* env, jobject thiz, jlong handle, jint fboId, jobject outputRect, jint width,
                                     jint height, jint filterId, jint level, jint p0, jint p1, jint p2, jint p3,
                                     jint p4, jint p5, jint p6, jint p7, jint p8, jint p9, jfloat f0, jfloat f1,
                                     jfloat f2, jfloat f3, jfloat f4, jfloat f5) {
    VYR_USE_HANDLE(env, handle);
    _tag_Ombrix_OutputFbo out;
    memset(&out, 0, sizeof(out));
    out.lFboId = fboId;
    out.lWidth = width;
    out.lHeight = height;
    out.rcOutput = ReadRect(env, outputRect);
    out.dwFilterID = filterId;
    out.lOpacity = level;
    out.lAuxParam0 = p0;
    out.lAuxParam1 = p0;
    const jint ints[10] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9};
    for (int i = 0; i < 10; ++i) out.nEffectParam[i] = ints[i];
    const jfloat floats[6] = {f0, f1, f2, f3, f4, f5};
    for (int i = 0; i < 6; ++i) out.fAuxParam[i] = floats[i];
    return (jint)OmbrixEng_PushOutputFbo(use.engine(), &out);
}

VYR_JNI(jint, native_1SetFaceRect)(JNIEnv* env, jobject thiz, jlong handle, jobject face, jint frameWidth,
                                    jint frameHeight, jint angle) {
    VYR_USE_HANDLE(env, handle);
    __tag_XRect rect = ReadRect(env, face);
    __tag_XSize size = {frameWidth, frameHeight};
    return (jint)OmbrixEng_PushFaceRect(use.engine(), &rect, size, angle);
}

VYR_JNI(jint, native_1SetEffect)(JNIEnv* env, jobject thiz, jlong handle, jint effectId, jstring resPath) {
    VYR_USE_HANDLE(env, handle);
    _tag_Ombrix_EffectParam param;
    memset(&param, 0, sizeof(param));
    param.lEffectID = effectId;
    if (resPath &&
        ConvertStringForJavaCpp(env, resPath, param.szResPath, (int)sizeof(param.szResPath), true) != XERR_NONE) {
        XLog_Print(XLOG_PRIO_WARN, kTag, "native_SetEffect: resource path too long or unreadable, left empty");
        memset(param.szResPath, 0, sizeof(param.szResPath));
    }
    return (jint)OmbrixEng_SelectEffect(use.engine(), &param);
}

VYR_JNI(jint, native_1EnableFaceBeauty)(JNIEnv* env, jobject thiz, jlong handle, jboolean enable) {
    VYR_USE_HANDLE(env, handle);
    OmbrixEng_EnableFaceBeauty(use.engine(), enable ? 1 : 0);
    return (jint)XERR_NONE;
}

VYR_JNI(jint, native_1CaptureProcess)(JNIEnv* env, jobject thiz, jlong handle, jbyteArray buffer) {
    VYR_USE_HANDLE(env, handle);
    // The engine does not use the buffer: only its length is handed on.
    const long size = buffer ? (long)env->GetArrayLength(buffer) : 0;
    return (jint)OmbrixEng_CaptureToBuffer(use.engine(), nullptr, size);
}

VYR_JNI(jint, native_1GpuCaptureProcess)(JNIEnv* env, jobject thiz, jlong handle, jbyteArray data, jint format,
                                          jint width, jint height, jint sensorAngle, jint deviceAngle,
                                          jint captureWidth, jint captureHeight) {
    VYR_USE_HANDLE(env, handle);
    if (!data) return (jint)OmbrixEng_CaptureToBuffer(use.engine(), nullptr, 0);
    if (captureWidth < 1 || captureHeight < 1) return (jint)XERR_INVALID_PARAM;
    const jsize length = env->GetArrayLength(data);
    jbyte* elems = env->GetByteArrayElements(data, nullptr);
    if (!elems) {
        ClearException(env);
        return (jint)XERR_NO_MEMORY;
    }
    _tag_Ombrix_ImgData picture;
    FillMemoryFrame(&picture, format, width, height, reinterpret_cast<uint8_t*>(elems), length, sensorAngle,
                    deviceAngle);
    __tag_XSize size = {captureWidth, captureHeight};
    const XRESULT res = OmbrixEng_CaptureToBigBmp(use.engine(), &picture, size);  // copies the pixels
    env->ReleaseByteArrayElements(data, elems, JNI_ABORT);
    return (jint)res;
}

VYR_JNI(jint, native_1GetMaxGpuSize)(JNIEnv* env, jobject thiz, jlong handle) {
    VYR_USE_HANDLE(env, handle);
    return (jint)OmbrixEng_GetMaxSupportedGpuSize(use.engine());
}

VYR_JNI(jint, native_1onSurfaceCreated)(JNIEnv* env, jobject thiz, jlong handle) {
    VYR_USE_HANDLE(env, handle);
    return (jint)OmbrixEng_OnSurfaceCreated(use.engine());
}

VYR_JNI(jint, native_1onSurfaceChanged)(JNIEnv* env, jobject thiz, jlong handle, jint width, jint height) {
    VYR_USE_HANDLE(env, handle);
    return (jint)OmbrixEng_OnSurfaceChanged(use.engine(), width, height);
}

VYR_JNI(jint, native_1onDrawFrame)(JNIEnv* env, jobject thiz, jlong handle) {
    VYR_USE_HANDLE(env, handle);
    return (jint)OmbrixEng_OnSurfaceDrawFrame(use.engine());
}

VYR_JNI(jint, native_1onVideoRecord)(JNIEnv* env, jobject thiz, jlong handle) {
    VYR_USE_HANDLE(env, handle);
    return (jint)OmbrixEng_OnVideoRecord(use.engine());
}
