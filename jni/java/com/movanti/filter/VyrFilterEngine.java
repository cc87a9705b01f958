package com.movanti.filter;

import java.nio.ByteBuffer;

/**
 * The camera filter engine of libVyrFilter.
 *
 * <p>One object drives one native engine. {@link #native_InitEngine()} creates the engine and
 * answers its handle (0 when it could not be created); every other method but
 * {@link #native_EnableDebuglogOutput(boolean)} takes that handle and answers a result code:
 * {@link #OK}, or one of the {@code ERR_*} values ({@link #ERR_BAD_STATE} for a handle of 0,
 * {@link #ERR_INVALID_PARAM} for a handle that is no live engine of this object: never made,
 * released, or answered to another object).
 * {@link #native_UninitEngine(long)} destroys the engine; calls with its handle afterwards,
 * a second release included, answer {@link #ERR_INVALID_PARAM} and do nothing, even when a
 * later engine of another object got the same handle value.
 *
 * <p>Threads: {@code native_onSurfaceCreated}, {@code native_onSurfaceChanged},
 * {@code native_onDrawFrame}, {@code native_onVideoRecord} and {@code native_GetMaxGpuSize}
 * run on the thread that holds the GL context (the {@code GLSurfaceView.Renderer} thread).
 * Frames, the output framebuffer, effect selection, captures and the face rectangle may be handed
 * in from any thread. Events reach the {@link Listener} on the GL thread, from inside
 * {@code native_onSurfaceCreated}, {@code native_onSurfaceChanged} and {@code native_onDrawFrame}.
 *
 * <p>Rectangles are taken as {@code Object}: any object with the int fields {@code left},
 * {@code top}, {@code right} and {@code bottom} ({@link VyrRect}, {@code android.graphics.Rect});
 * null, or an object lacking one of the fields, is read as (0, 0, 0, 0).
 */
public class VyrFilterEngine {
    static {
        System.loadLibrary("VyrFilter");
    }

    // Result codes.
    public static final int OK = 0;
    public static final int ERR_FAILED = 1;
    public static final int ERR_INVALID_PARAM = 2;
    public static final int ERR_UNSUPPORTED = 3;
    public static final int ERR_NO_MEMORY = 4;
    public static final int ERR_BAD_STATE = 5;

    // Engine status, as reported to Listener.onStatusChanged.
    public static final int STATUS_IDLE = 0;
    public static final int STATUS_PREPARING = 1;
    public static final int STATUS_RUNNING = 2;
    public static final int STATUS_EFFECTSELECTING = 3;
    public static final int STATUS_CAPTURING = 4;
    public static final int STATUS_DESTROYING = 5;
    public static final int STATUS_VIDEORECORDING = 6;

    // The "what" of postEventFromNative.
    public static final int EVENT_STATUS_CHANGED = 1;
    public static final int EVENT_CAPTURE_DONE = 2;

    // Memory frame formats.
    public static final int FORMAT_BGRA = 0x4001;
    public static final int FORMAT_NV21 = 0x5002;
    public static final int FORMAT_NV12 = 0x5003;

    // Sensor turn codes (the sensorAngle argument of the frame methods). The device angle that
    // follows it is in degrees: 0, 90, 180, 270.
    public static final int TURN_NONE = 0;
    public static final int TURN_270_MIRRORED = 1;
    public static final int TURN_90 = 2;
    public static final int TURN_270 = 3;
    public static final int TURN_90_MIRRORED = 4;

    /** Effect 0: the picture passed through unchanged. */
    public static final int EFFECT_NONE = 0;
    /** Effect level at full strength. */
    public static final int LEVEL_FULL = 100;

    /** Receives the engine's events, on the GL thread. */
    public interface Listener {
        /** The engine status changed to {@code status} (one of the {@code STATUS_*} values). */
        void onStatusChanged(int status);

        /**
         * A capture finished: {@code rgba} holds width x height RGBA pixels, 4 bytes each,
         * bottom row first (as glReadPixels gives them). The array belongs to the listener.
         * Every accepted capture request ends in exactly one call; when no picture could be
         * read back (no output framebuffer size yet) {@code rgba} is null and both sizes are 0.
         */
        void onCaptureDone(int width, int height, byte[] rgba);
    }

    private volatile Listener mListener;

    public VyrFilterEngine() {
    }

    public VyrFilterEngine(Listener listener) {
        mListener = listener;
    }

    public void setListener(Listener listener) {
        mListener = listener;
    }

    public Listener getListener() {
        return mListener;
    }

    /**
     * Called by the library on the GL thread: what 1 = status change (arg1 = arg2 = 0, obj an
     * Integer holding the status), what 2 = capture done (arg1 width, arg2 height, obj the
     * byte[] of RGBA pixels). Dispatches to the listener; a subclass may override it to see the
     * raw events (and call super to keep the dispatch).
     */
    protected void postEventFromNative(int what, long arg1, long arg2, Object obj) {
        Listener l = mListener;
        if (l == null) {
            return;
        }
        if (what == EVENT_STATUS_CHANGED && obj instanceof Integer) {
            l.onStatusChanged((Integer) obj);
        } else if (what == EVENT_CAPTURE_DONE) {
            if (obj instanceof byte[]) {
                l.onCaptureDone((int) arg1, (int) arg2, (byte[]) obj);
            } else {
                l.onCaptureDone(0, 0, null);
            }
        }
    }

    // ------------------------------------------------------------------ lifecycle

    /** Creates the engine (status preparing, effect 0); answers its handle, 0 on failure. */
    public native long native_InitEngine();

    /**
     * Destroys the engine; after 0 the handle is gone and no event arrives any more. On the GL
     * thread, with the context of the last {@code native_onSurfaceCreated} current, the engine's
     * GL objects are deleted (calls of other threads still running with the handle, such as a frame
     * push, are waited for first); anywhere else they are left to that context's destruction.
     */
    public native int native_UninitEngine(long handle);

    /** Turns the library's debug log on or off (process-wide). Answers 0. */
    public native int native_EnableDebuglogOutput(boolean enable);

    // ------------------------------------------------------------------ GL thread

    /** The GL surface was created (also again after a lost context). GL thread. */
    public native int native_onSurfaceCreated(long handle);

    /** The GL surface has a new size. GL thread. */
    public native int native_onSurfaceChanged(long handle, int width, int height);

    /** One step of the engine: draws the newest frame, or carries out a pending request. */
    public native int native_onDrawFrame(long handle);

    /**
     * Draws the newest frame through the current filter again into the output framebuffer set
     * last (set the recorder's target first): the picture the preview shows for that frame.
     * {@link #ERR_BAD_STATE} before the current filter has drawn a frame, {@link #ERR_FAILED} when
     * the framebuffer is no complete framebuffer; nothing is drawn then. GL thread.
     */
    public native int native_onVideoRecord(long handle);

    /** The largest framebuffer (and capture) side the GL driver supports. GL thread. */
    public native int native_GetMaxGpuSize(long handle);

    // ------------------------------------------------------------------ frames (any thread)

    /**
     * A camera frame as a GL texture. {@code matrix} is the 4x4 texture transform in OpenGL order
     * (16 floats at least, as SurfaceTexture.getTransformMatrix gives it); {@code isOES} true for
     * a GL_TEXTURE_EXTERNAL_OES texture. The texture must stay valid until the next draw.
     */
    public native int native_PreviewProcessWithTexture(long handle, int textureId, boolean isOES,
            float[] matrix, Object validRect, int width, int height, int sensorAngle, int deviceAngle);

    /**
     * A camera frame in memory: NV21 or NV12 (width x height luma bytes followed by the
     * interleaved chroma) or BGRA (width x height x 4 bytes). The engine copies the bytes.
     */
    public native int native_PreviewProcess(long handle, byte[] data, int format, int width, int height,
            int sensorAngle, int deviceAngle);

    /**
     * A camera frame in buffers: one buffer holding the whole frame (direct, or backed by an
     * array), or two direct buffers, luma (at least width x height bytes) and chroma.
     */
    public native int native_PreviewProcessEx(long handle, ByteBuffer[] planes, int format, int width,
            int height, int sensorAngle, int deviceAngle);

    // ------------------------------------------------------------------ requests (any thread)

    /**
     * Names the framebuffer the engine draws into: {@code fboId} of {@code width} x
     * {@code height}, drawing into {@code outputRect} (whose size is the render size),
     * sub-filter {@code filterId}, effect {@code level} 0..100, then the ten integer filter
     * settings p0..p9 and, last, the six float filter settings f0..f5. Call it before the first
     * draw and whenever any of it changes.
     */
    public native int native_SetOutputFbo(long handle, int fboId, Object outputRect, int width, int height,
            int filterId, int level,
            int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8, int p9,
            float f0, float f1, float f2, float f3, float f4, float f5);

    /** Hands a face rectangle (in frame pixels) to the current effect. */
    public native int native_SetFaceRect(long handle, Object face, int frameWidth, int frameHeight, int angle);

    /**
     * Selects an effect; {@code resPath} names the folder of its image files (may be null;
     * a path of more than 259 bytes is dropped). The new effect is made at the next draw.
     */
    public native int native_SetEffect(long handle, int effectId, String resPath);

    /** Accepted and ignored. */
    public native int native_EnableFaceBeauty(long handle, boolean enable);

    /**
     * Asks for a capture of the output framebuffer at the next draw; the pixels arrive through
     * {@link Listener#onCaptureDone}. {@code buffer} is not used and may be null.
     */
    public native int native_CaptureProcess(long handle, byte[] buffer);

    /**
     * With {@code data}: a full-size capture of that picture (format and angles as for
     * {@link #native_PreviewProcess}) at captureWidth x captureHeight; with null data: an
     * ordinary capture.
     */
    public native int native_GpuCaptureProcess(long handle, byte[] data, int format, int width, int height,
            int sensorAngle, int deviceAngle, int captureWidth, int captureHeight);
}
