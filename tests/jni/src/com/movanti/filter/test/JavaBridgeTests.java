package com.movanti.filter.test;

import static com.movanti.filter.test.TestSupport.check;
import static com.movanti.filter.test.TestSupport.compareImages;
import static com.movanti.filter.test.TestSupport.eq;
import static com.movanti.filter.test.TestSupport.test;

import com.movanti.filter.VyrFilterEngine;
import com.movanti.filter.VyrRect;

import java.nio.ByteBuffer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.IntSupplier;

/**
 * End-to-end tests of the Java bridge: the real libVyrFilter.so in a real JVM (run with
 * -Xcheck:jni), driven exactly as an app drives it, on a thread named "GL" that holds a headless
 * EGL context. Pixels are read back and compared with pictures computed here on the CPU.
 */
public final class JavaBridgeTests {
    static final float[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static final int W = 64;
    static final int H = 48;
    // A colour filter that exists in the effect list.
    static final int SOME_EFFECT = 0x10000002;

    /** One engine drawing into its own framebuffer of w x h, surface created and sized. */
    static final class Session implements AutoCloseable {
        final RecordingEngine engine = new RecordingEngine();
        final long handle;
        final int fbo;
        final int w;
        final int h;

        Session(int w, int h) {
            this.w = w;
            this.h = h;
            handle = engine.native_InitEngine();
            check(handle != 0, "native_InitEngine answered 0");
            fbo = GlRig.makeFbo(w, h);
            check(fbo != 0, "no framebuffer");
            eq("onSurfaceCreated", 0, engine.native_onSurfaceCreated(handle));
            eq("onSurfaceChanged", 0, engine.native_onSurfaceChanged(handle, w, h));
            eq("SetOutputFbo", 0, setOutput(new VyrRect(0, 0, w, h)));
            engine.take();
        }

        int setOutput(Object rect) {
            return engine.native_SetOutputFbo(handle, fbo, rect, w, h, 0, VyrFilterEngine.LEVEL_FULL,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0f, 0f, 0f, 0f, 0f, 0f);
        }

        int pushTexture(int tex, boolean oes) {
            return engine.native_PreviewProcessWithTexture(handle, tex, oes, IDENTITY, null, w, h, 0, 0);
        }

        int draw() {
            return engine.native_onDrawFrame(handle);
        }

        byte[] read() {
            return GlRig.readPixels(fbo, 0, 0, w, h);
        }

        /**
         * Asks for a capture, draws once and checks the events (1,4), (2,w,h,byte[w*h*4]),
         * (1,2) on "GL"; answers the captured bytes.
         */
        byte[] capture() {
            engine.take();
            eq("CaptureProcess", 0, engine.native_CaptureProcess(handle, null));
            eq("draw", 0, draw());
            List<RecordingEngine.Event> ev = engine.take();
            eq("capture events", "(1,0,0,4)(2," + w + "," + h + ",byte[" + (w * h * 4) + "])(1,0,0,2)",
                    RecordingEngine.text(ev));
            for (RecordingEngine.Event e : ev) {
                eq("event thread", "GL", e.thread);
            }
            return (byte[]) ev.get(1).obj;
        }

        @Override
        public void close() {
            if (handle != 0) {
                eq("UninitEngine", 0, engine.native_UninitEngine(handle));
            }
            GlRig.freeFbo(fbo);
        }
    }

    // ------------------------------------------------------------------ cases

    static void handleZero() {
        VyrFilterEngine e = new VyrFilterEngine();
        byte[] b = new byte[16];
        Object[][] table = {
            {"UninitEngine", (IntSupplier) () -> e.native_UninitEngine(0)},
            {"PreviewProcessWithTexture", (IntSupplier) () -> e.native_PreviewProcessWithTexture(0, 1, false,
                    IDENTITY, new VyrRect(), 4, 4, 0, 0)},
            {"PreviewProcess", (IntSupplier) () -> e.native_PreviewProcess(0, b, VyrFilterEngine.FORMAT_NV21, 4, 2,
                    0, 0)},
            {"PreviewProcessEx", (IntSupplier) () -> e.native_PreviewProcessEx(0,
                    new ByteBuffer[] {ByteBuffer.allocateDirect(16)}, VyrFilterEngine.FORMAT_NV21, 4, 2, 0, 0)},
            {"SetOutputFbo", (IntSupplier) () -> e.native_SetOutputFbo(0, 0, new VyrRect(0, 0, 4, 4), 4, 4, 0, 100,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0f, 0f, 0f, 0f, 0f, 0f)},
            {"SetFaceRect", (IntSupplier) () -> e.native_SetFaceRect(0, new VyrRect(), 4, 4, 0)},
            {"SetEffect", (IntSupplier) () -> e.native_SetEffect(0, 0, "x")},
            {"EnableFaceBeauty", (IntSupplier) () -> e.native_EnableFaceBeauty(0, true)},
            {"CaptureProcess", (IntSupplier) () -> e.native_CaptureProcess(0, b)},
            {"GpuCaptureProcess", (IntSupplier) () -> e.native_GpuCaptureProcess(0, b, VyrFilterEngine.FORMAT_NV21,
                    4, 2, 0, 0, 4, 2)},
            {"GetMaxGpuSize", (IntSupplier) () -> e.native_GetMaxGpuSize(0)},
            {"onSurfaceCreated", (IntSupplier) () -> e.native_onSurfaceCreated(0)},
            {"onSurfaceChanged", (IntSupplier) () -> e.native_onSurfaceChanged(0, 4, 4)},
            {"onDrawFrame", (IntSupplier) () -> e.native_onDrawFrame(0)},
            {"onVideoRecord", (IntSupplier) () -> e.native_onVideoRecord(0)},
        };
        eq("methods in the table", 15, table.length);
        for (Object[] row : table) {
            eq((String) row[0] + "(0, ...)", VyrFilterEngine.ERR_BAD_STATE, ((IntSupplier) row[1]).getAsInt());
        }
        eq("EnableDebuglogOutput(false)", 0, e.native_EnableDebuglogOutput(false));
        eq("EnableDebuglogOutput(true)", 0, e.native_EnableDebuglogOutput(true));
        eq("EnableDebuglogOutput(false)", 0, e.native_EnableDebuglogOutput(false));
    }

    static void lifecycle() {
        RecordingEngine e = new RecordingEngine();
        long h = e.native_InitEngine();
        check(h != 0, "native_InitEngine answered 0");
        int fbo = GlRig.makeFbo(W, H);
        try {
            eq("events before the surface", "", e.takeText());
            eq("onSurfaceCreated", 0, e.native_onSurfaceCreated(h));
            eq("surface created", "(1,0,0,1)@GL(1,0,0,2)@GL", e.takeText());
            eq("onSurfaceChanged", 0, e.native_onSurfaceChanged(h, W, H));
            eq("first size while running", "", e.takeText());
        } finally {
            eq("UninitEngine", 0, e.native_UninitEngine(h));
            GlRig.freeFbo(fbo);
        }
    }

    /** The capture holds exactly what the app's framebuffer holds. */
    static void captureEqualsFramebuffer() {
        try (Session s = new Session(W, H)) {
            int tex = GlRig.makeTexture2D(W, H, TestSupport.gradientRgba(W, H));
            try {
                eq("push", 0, s.pushTexture(tex, false));
                eq("draw", 0, s.draw());
                byte[] captured = s.capture();
                byte[] fb = s.read();
                check(Arrays.equals(captured, fb), "captured bytes differ from a read-back of the framebuffer");
            } finally {
                GlRig.freeTexture(tex);
            }
        }
    }

    /**
     * A capture before the first frame: with no output size it still completes, (2,0,0,null) and
     * the listener's onCaptureDone(0, 0, null); once the output is set, before any frame is drawn,
     * it holds what the app's framebuffer holds.
     */
    static void captureBeforeFirstFrame() {
        RecordingEngine e = new RecordingEngine();
        List<String> done = new ArrayList<>();
        e.setListener(new VyrFilterEngine.Listener() {
            @Override
            public void onStatusChanged(int status) {
            }

            @Override
            public void onCaptureDone(int width, int height, byte[] rgba) {
                done.add(width + "x" + height + (rgba == null ? ":null" : ":" + rgba.length));
            }
        });
        long h = e.native_InitEngine();
        check(h != 0, "native_InitEngine answered 0");
        int fbo = GlRig.makeFbo(W, H);
        try {
            eq("onSurfaceCreated", 0, e.native_onSurfaceCreated(h));
            e.take();
            eq("capture", 0, e.native_CaptureProcess(h, null));
            eq("draw", 0, e.native_onDrawFrame(h));
            eq("capture without an output size", "(1,0,0,4)(2,0,0,null)(1,0,0,2)", RecordingEngine.text(e.take()));
            eq("listener", "[0x0:null]", done.toString());

            GlRig.clearFbo(fbo, 0.25f, 0.5f, 1.0f, 1.0f);
            eq("SetOutputFbo", 0, e.native_SetOutputFbo(h, fbo, new VyrRect(0, 0, W, H), W, H, 0, 100,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0f, 0f, 0f, 0f, 0f, 0f));
            eq("capture", 0, e.native_CaptureProcess(h, null));
            eq("draw", 0, e.native_onDrawFrame(h));
            List<RecordingEngine.Event> ev = e.take();
            eq("capture before any frame", "(1,0,0,4)(2," + W + "," + H + ",byte[" + (W * H * 4) + "])(1,0,0,2)",
                    RecordingEngine.text(ev));
            check(Arrays.equals((byte[]) ev.get(1).obj, GlRig.readPixels(fbo, 0, 0, W, H)),
                    "captured bytes differ from a read-back of the framebuffer");
            eq("listener", "[0x0:null, " + W + "x" + H + ":" + (W * H * 4) + "]", done.toString());
        } finally {
            eq("UninitEngine", 0, e.native_UninitEngine(h));
            GlRig.freeFbo(fbo);
        }
    }

    /** Texture frames, 2-D and external, through effect 0 give the picture unchanged. */
    static void textureFrames() {
        byte[] picture = TestSupport.gradientRgba(W, H);
        for (boolean oes : new boolean[] {false, true}) {
            try (Session s = new Session(W, H)) {
                int tex = oes ? GlRig.makeExternalTexture(W, H, picture) : GlRig.makeTexture2D(W, H, picture);
                check(tex != 0, "no texture");
                try {
                    eq("push", 0, s.pushTexture(tex, oes));
                    eq("draw", 0, s.draw());
                    compareImages(oes ? "texture_oes" : "texture_2d", s.read(), picture, W, H, 1, null);
                } finally {
                    if (oes) {
                        GlRig.freeExternalTexture(tex);
                    } else {
                        GlRig.freeTexture(tex);
                    }
                }
            }
        }
    }

    enum Delivery { ARRAY, ONE_DIRECT, ONE_HEAP, TWO_DIRECT }

    static ByteBuffer direct(byte[] bytes, int from, int count) {
        ByteBuffer b = ByteBuffer.allocateDirect(count);
        b.put(bytes, from, count);
        b.rewind();
        return b;
    }

    static int push(Session s, byte[] frame, int format, Delivery d) {
        VyrFilterEngine e = s.engine;
        int luma = s.w * s.h;
        switch (d) {
            case ARRAY:
                return e.native_PreviewProcess(s.handle, frame, format, s.w, s.h, 0, 0);
            case ONE_DIRECT:
                return e.native_PreviewProcessEx(s.handle, new ByteBuffer[] {direct(frame, 0, frame.length)}, format,
                        s.w, s.h, 0, 0);
            case ONE_HEAP:
                return e.native_PreviewProcessEx(s.handle, new ByteBuffer[] {ByteBuffer.wrap(frame)}, format, s.w,
                        s.h, 0, 0);
            default:
                return e.native_PreviewProcessEx(s.handle, new ByteBuffer[] {direct(frame, 0, luma),
                    direct(frame, luma, frame.length - luma)}, format, s.w, s.h, 0, 0);
        }
    }

    /** NV21, NV12 and BGRA frames, from arrays and buffers, give the expected pixels. */
    static void memoryFrames() {
        final int nv21 = VyrFilterEngine.FORMAT_NV21;
        final int nv12 = VyrFilterEngine.FORMAT_NV12;
        final int bgra = VyrFilterEngine.FORMAT_BGRA;
        byte[] rgba = TestSupport.gradientRgba(W, H);
        boolean[] inside = TestSupport.awayFromQuadrantEdges(W, H);
        // name, format, delivery, frame, expected, mask, tolerance (and why)
        Object[][] table = {
            // The shader converts in single precision: up to 3 steps from the double-precision CPU value.
            {"nv21_array", nv21, Delivery.ARRAY, TestSupport.yuvFrame(W, H, true), TestSupport.expectedYuv(W, H, true), inside, 3},
            {"nv12_array", nv12, Delivery.ARRAY, TestSupport.yuvFrame(W, H, false), TestSupport.expectedYuv(W, H, false), inside, 3},
            {"nv21_one_direct", nv21, Delivery.ONE_DIRECT, TestSupport.yuvFrame(W, H, true), TestSupport.expectedYuv(W, H, true), inside, 3},
            {"nv21_one_heap", nv21, Delivery.ONE_HEAP, TestSupport.yuvFrame(W, H, true), TestSupport.expectedYuv(W, H, true), inside, 3},
            {"nv21_two_direct", nv21, Delivery.TWO_DIRECT, TestSupport.yuvFrame(W, H, true), TestSupport.expectedYuv(W, H, true), inside, 3},
            {"nv12_two_direct", nv12, Delivery.TWO_DIRECT, TestSupport.yuvFrame(W, H, false), TestSupport.expectedYuv(W, H, false), inside, 3},
            // B,G,R,A is a swizzle: exact up to the 8-bit round trip.
            {"bgra_array", bgra, Delivery.ARRAY, TestSupport.toBgra(rgba), rgba, null, 1},
            {"bgra_one_direct", bgra, Delivery.ONE_DIRECT, TestSupport.toBgra(rgba), rgba, null, 1},
        };
        for (Object[] row : table) {
            String name = (String) row[0];
            try (Session s = new Session(W, H)) {
                eq(name + " push", 0, push(s, (byte[]) row[3], (Integer) row[1], (Delivery) row[2]));
                eq(name + " draw", 0, s.draw());
                compareImages(name, s.read(), (byte[]) row[4], W, H, (Integer) row[6], (boolean[]) row[5]);
            }
        }
    }

    /** 1280 x 720 NV21 in two direct buffers of 921600 and 460800 bytes: the chroma is all used. */
    static void twoBuffers1280x720() {
        int w = 1280;
        int h = 720;
        byte[] frame = TestSupport.yuvFrame(w, h, true);
        ByteBuffer luma = direct(frame, 0, 921600);
        ByteBuffer chroma = direct(frame, 921600, 460800);
        try (Session s = new Session(w, h)) {
            eq("push", 0, s.engine.native_PreviewProcessEx(s.handle, new ByteBuffer[] {luma, chroma},
                    VyrFilterEngine.FORMAT_NV21, w, h, 0, 0));
            eq("draw", 0, s.draw());
            compareImages("nv21_1280x720_two_direct", s.read(), TestSupport.expectedYuv(w, h, true), w, h, 3,
                    TestSupport.awayFromQuadrantEdges(w, h));
            // Three buffers: the third is not used.
            eq("three buffers", 0, s.engine.native_PreviewProcessEx(s.handle,
                    new ByteBuffer[] {luma, chroma, ByteBuffer.allocate(1)}, VyrFilterEngine.FORMAT_NV21, w, h, 0, 0));
        }
    }

    /** Every bad input answers 2, throws nothing and leaves the engine drawing correctly. */
    static void badInput() {
        final int nv21 = VyrFilterEngine.FORMAT_NV21;
        final int bgra = VyrFilterEngine.FORMAT_BGRA;
        try (Session s = new Session(W, H)) {
            RecordingEngine e = s.engine;
            long h = s.handle;
            byte[] good = TestSupport.yuvFrame(W, H, true);
            ByteBuffer readOnly = ByteBuffer.wrap(good).asReadOnlyBuffer();
            ByteBuffer lumaDirect = direct(good, 0, W * H);
            ByteBuffer chromaDirect = direct(good, W * H, W * H / 2);
            Object[][] table = {
                {"null matrix", (IntSupplier) () -> e.native_PreviewProcessWithTexture(h, 1, false, null, null, W, H, 0, 0)},
                {"15-float matrix", (IntSupplier) () -> e.native_PreviewProcessWithTexture(h, 1, false, new float[15], null, W, H, 0, 0)},
                {"texture of width 0", (IntSupplier) () -> e.native_PreviewProcessWithTexture(h, 1, false, IDENTITY, null, 0, H, 0, 0)},
                {"null byte array", (IntSupplier) () -> e.native_PreviewProcess(h, null, nv21, W, H, 0, 0)},
                {"NV21 array shorter than its luma", (IntSupplier) () -> e.native_PreviewProcess(h, new byte[W * H - 1], nv21, W, H, 0, 0)},
                {"BGRA array one byte short", (IntSupplier) () -> e.native_PreviewProcess(h, new byte[W * H * 4 - 1], bgra, W, H, 0, 0)},
                {"null buffer array", (IntSupplier) () -> e.native_PreviewProcessEx(h, null, nv21, W, H, 0, 0)},
                {"empty buffer array", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[0], nv21, W, H, 0, 0)},
                {"null buffer", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[1], nv21, W, H, 0, 0)},
                {"null second buffer", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[] {lumaDirect, null}, nv21, W, H, 0, 0)},
                {"read-only heap buffer", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[] {readOnly}, nv21, W, H, 0, 0)},
                {"second buffer not direct", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[] {lumaDirect, ByteBuffer.allocate(W * H / 2)}, nv21, W, H, 0, 0)},
                {"first buffer not direct", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[] {ByteBuffer.allocate(W * H), chromaDirect}, nv21, W, H, 0, 0)},
                {"luma buffer short", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[] {ByteBuffer.allocateDirect(W * H - 1), chromaDirect}, nv21, W, H, 0, 0)},
                {"two buffers, width 0", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[] {lumaDirect, chromaDirect}, nv21, 0, H, 0, 0)},
                {"BGRA first buffer short", (IntSupplier) () -> e.native_PreviewProcessEx(h, new ByteBuffer[] {lumaDirect, chromaDirect}, bgra, W, H, 0, 0)},
                {"capture width 0", (IntSupplier) () -> e.native_GpuCaptureProcess(h, good, nv21, W, H, 0, 0, 0, 10)},
                {"capture height -1", (IntSupplier) () -> e.native_GpuCaptureProcess(h, good, nv21, W, H, 0, 0, 10, -1)},
            };
            for (Object[] row : table) {
                eq((String) row[0], VyrFilterEngine.ERR_INVALID_PARAM, ((IntSupplier) row[1]).getAsInt());
            }
            eq("events after bad input", "", e.takeText());
            // Nothing was corrupted: a good frame still draws right, and a capture works.
            eq("good push", 0, e.native_PreviewProcess(h, good, nv21, W, H, 0, 0));
            eq("draw", 0, s.draw());
            compareImages("after_bad_input", s.read(), TestSupport.expectedYuv(W, H, true), W, H, 3,
                    TestSupport.awayFromQuadrantEdges(W, H));
            s.capture();
        }
    }

    /** A null rectangle reads as (0,0,0,0): the whole texture; face rectangles of any class. */
    static void rectangles() {
        byte[] picture = TestSupport.gradientRgba(W, H);
        try (Session s = new Session(W, H)) {
            RecordingEngine e = s.engine;
            int tex = GlRig.makeTexture2D(W, H, picture);
            try {
                eq("null valid rect", 0, e.native_PreviewProcessWithTexture(s.handle, tex, false, IDENTITY, null, W, H, 0, 0));
                eq("draw", 0, s.draw());
                compareImages("null_valid_rect", s.read(), picture, W, H, 1, null);
                eq("valid rect of another class", 0, e.native_PreviewProcessWithTexture(s.handle, tex, false, IDENTITY,
                        new PlainRect(0, 0, W, H), W, H, 0, 0));
                eq("valid rect lacking bottom", 0, e.native_PreviewProcessWithTexture(s.handle, tex, false, IDENTITY,
                        new RectNoBottom(0, 0, W), W, H, 0, 0));
                eq("face rect", 0, e.native_SetFaceRect(s.handle, new VyrRect(1, 2, 3, 4), W, H, 90));
                eq("face rect null", 0, e.native_SetFaceRect(s.handle, null, W, H, 0));
                eq("face rect lacking bottom", 0, e.native_SetFaceRect(s.handle, new RectNoBottom(1, 2, 3), W, H, 0));
                eq("face rect of no rect class", 0, e.native_SetFaceRect(s.handle, "not a rect", W, H, 0));
                eq("output rect null", 0, s.setOutput(null));
                eq("draw with no render size", 0, s.draw());
                eq("output rect back", 0, s.setOutput(new VyrRect(0, 0, W, H)));
                eq("draw", 0, s.draw());
                compareImages("output_rect_back", s.read(), picture, W, H, 1, null);
                s.capture();
            } finally {
                GlRig.freeTexture(tex);
            }
        }
    }

    /** A 300-character resource path selects the effect (with an empty path); null is fine too. */
    static void longResourcePath() {
        char[] c = new char[300];
        Arrays.fill(c, 'p');
        try (Session s = new Session(W, H)) {
            RecordingEngine e = s.engine;
            int tex = GlRig.makeTexture2D(W, H, TestSupport.gradientRgba(W, H));
            try {
                eq("push", 0, s.pushTexture(tex, false));
                eq("SetEffect(300 characters)", 0, e.native_SetEffect(s.handle, SOME_EFFECT, new String(c)));
                eq("draw (selects)", 0, s.draw());
                eq("draw", 0, s.draw());
                eq("SetEffect(null path)", 0, e.native_SetEffect(s.handle, VyrFilterEngine.EFFECT_NONE, null));
                eq("draw (selects)", 0, s.draw());
                eq("SetEffect(non-ASCII path)", 0, e.native_SetEffect(s.handle, SOME_EFFECT, "/sdcard/filtres/été"));
                eq("draw (selects)", 0, s.draw());
                eq("EnableFaceBeauty", 0, e.native_EnableFaceBeauty(s.handle, true));
                check(e.native_GetMaxGpuSize(s.handle) >= 1024, "largest framebuffer side below 1024");
                s.capture();
            } finally {
                GlRig.freeTexture(tex);
            }
        }
    }

    /** A listener that throws does not take the bridge down, and nothing escapes into the app. */
    static void throwingListener() {
        RecordingEngine e = new RecordingEngine();
        e.throwOnStatus = new IllegalStateException("listener failure (expected in this test)");
        long h = e.native_InitEngine();
        check(h != 0, "native_InitEngine answered 0");
        int fbo = GlRig.makeFbo(W, H);
        try {
            eq("onSurfaceCreated", 0, e.native_onSurfaceCreated(h));
            eq("both status events still sent", "(1,0,0,1)@GL(1,0,0,2)@GL", e.takeText());
            e.native_SetOutputFbo(h, fbo, new VyrRect(0, 0, W, H), W, H, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    0f, 0f, 0f, 0f, 0f, 0f);
            eq("push", 0, e.native_PreviewProcess(h, TestSupport.yuvFrame(W, H, true), VyrFilterEngine.FORMAT_NV21,
                    W, H, 0, 0));
            eq("draw", 0, e.native_onDrawFrame(h));
            eq("capture", 0, e.native_CaptureProcess(h, new byte[4]));
            eq("draw", 0, e.native_onDrawFrame(h));
            eq("capture events", "(1,0,0,4)(2," + W + "," + H + ",byte[" + (W * H * 4) + "])(1,0,0,2)",
                    RecordingEngine.text(e.take()));
        } finally {
            eq("UninitEngine", 0, e.native_UninitEngine(h));
            GlRig.freeFbo(fbo);
        }
    }

    /** Each engine's captures reach its own object; uninitialising one leaves the other working. */
    static void twoEngines() {
        int wa = 32;
        int ha = 24;
        int wb = 40;
        int hb = 36;
        Session a = new Session(wa, ha);
        Session b = new Session(wb, hb);
        int texA = GlRig.makeTexture2D(wa, ha, TestSupport.solidRgba(wa, ha, 250, 10, 10));
        int texB = GlRig.makeTexture2D(wb, hb, TestSupport.solidRgba(wb, hb, 10, 10, 250));
        try {
            eq("push A", 0, a.pushTexture(texA, false));
            eq("push B", 0, b.pushTexture(texB, false));
            eq("draw A", 0, a.draw());
            eq("draw B", 0, b.draw());
            byte[] capA = a.capture();
            eq("B saw nothing of A's capture", "", b.engine.takeText());
            byte[] capB = b.capture();
            eq("A saw nothing of B's capture", "", a.engine.takeText());
            compareImages("engine_a", capA, TestSupport.solidRgba(wa, ha, 250, 10, 10), wa, ha, 1, null);
            compareImages("engine_b", capB, TestSupport.solidRgba(wb, hb, 10, 10, 250), wb, hb, 1, null);

            a.close();
            eq("A silent after its end", "", a.engine.takeText());
            eq("draw B", 0, b.draw());
            byte[] again = b.capture();
            compareImages("engine_b_after_a", again, TestSupport.solidRgba(wb, hb, 10, 10, 250), wb, hb, 1, null);
            eq("A still silent", "", a.engine.takeText());
        } finally {
            GlRig.freeTexture(texA);
            GlRig.freeTexture(texB);
            b.close();
        }
    }

    /** Full-size capture requests: with data (no full-size effect selected) and without. */
    static void gpuCapture() {
        try (Session s = new Session(W, H)) {
            RecordingEngine e = s.engine;
            byte[] frame = TestSupport.yuvFrame(W, H, true);
            eq("push", 0, e.native_PreviewProcess(s.handle, frame, VyrFilterEngine.FORMAT_NV21, W, H, 0, 0));
            eq("draw", 0, s.draw());
            byte[] fb = s.read();
            for (boolean withData : new boolean[] {true, false}) {
                eq("GpuCaptureProcess", 0, e.native_GpuCaptureProcess(s.handle, withData ? frame : null,
                        VyrFilterEngine.FORMAT_NV21, W, H, 0, 0, W * 2, H * 2));
                eq("draw", 0, s.draw());
                List<RecordingEngine.Event> ev = e.take();
                eq("events", "(1,0,0,4)(2," + W + "," + H + ",byte[" + (W * H * 4) + "])(1,0,0,2)",
                        RecordingEngine.text(ev));
                check(Arrays.equals((byte[]) ev.get(1).obj, fb), "capture differs from the framebuffer");
            }
            eq("capture while capturing", 0, e.native_CaptureProcess(s.handle, null));
            eq("second request while capturing", VyrFilterEngine.ERR_BAD_STATE,
                    e.native_CaptureProcess(s.handle, null));
            eq("draw", 0, s.draw());
        }
    }

    /**
     * A camera thread pushes NV21 frames while "GL" draws 300 frames and asks for a capture
     * every 30th: no deadlock, each accepted capture delivered exactly once.
     */
    static void cameraThread() throws Exception {
        try (Session s = new Session(W, H)) {
            RecordingEngine e = s.engine;
            byte[] frame = TestSupport.yuvFrame(W, H, true);
            AtomicBoolean stop = new AtomicBoolean();
            AtomicInteger pushed = new AtomicInteger();
            AtomicInteger pushErrors = new AtomicInteger();
            Thread camera = new Thread(() -> {
                while (!stop.get()) {
                    if (e.native_PreviewProcess(s.handle, frame, VyrFilterEngine.FORMAT_NV21, W, H, 0, 0) == 0) {
                        pushed.incrementAndGet();
                    } else {
                        pushErrors.incrementAndGet();
                    }
                    Thread.yield();
                }
            }, "camera");
            // One frame drawn first: the engine has a picture to capture from the first request on.
            eq("first push", 0, e.native_PreviewProcess(s.handle, frame, VyrFilterEngine.FORMAT_NV21, W, H, 0, 0));
            eq("first draw", 0, s.draw());
            camera.start();
            int accepted = 0;
            List<RecordingEngine.Event> events = new ArrayList<>();
            try {
                for (int i = 0; i < 300; i++) {
                    if (i % 30 == 0 && e.native_CaptureProcess(s.handle, null) == 0) {
                        accepted++;
                    }
                    eq("draw " + i, 0, s.draw());
                    events.addAll(e.take());
                }
            } finally {
                stop.set(true);
                camera.join(30000);
            }
            check(!camera.isAlive(), "camera thread did not stop");
            eq("push errors", 0, pushErrors.get());
            check(pushed.get() > 0, "no frame pushed");
            eq("captures accepted", 10, accepted);
            int delivered = 0;
            for (RecordingEngine.Event ev : events) {
                if (ev.what == 2) {
                    delivered++;
                    eq("capture size", (long) W * H * 4, ((byte[]) ev.obj).length);
                }
                eq("event thread", "GL", ev.thread);
            }
            eq("captures delivered", accepted, delivered);
            eq("status events", 2L * accepted, events.size() - delivered);
            compareImages("camera_thread_last", s.read(), TestSupport.expectedYuv(W, H, true), W, H, 3,
                    TestSupport.awayFromQuadrantEdges(W, H));
        }
    }

    /**
     * The listener releases the engine from inside the capture event: the release answers 0, the
     * engine lives until the draw that delivered the event returns, no event comes after the
     * release, and every later call with the handle (a second release included) answers 2.
     */
    static void releaseInsideTheListener() {
        RecordingEngine e = new RecordingEngine();
        long h = e.native_InitEngine();
        check(h != 0, "native_InitEngine answered 0");
        int fbo = GlRig.makeFbo(W, H);
        int tex = GlRig.makeTexture2D(W, H, new byte[W * H * 4]);
        try {
            eq("onSurfaceCreated", 0, e.native_onSurfaceCreated(h));
            eq("SetOutputFbo", 0, e.native_SetOutputFbo(h, fbo, new VyrRect(0, 0, W, H), W, H, 0, 100,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0f, 0f, 0f, 0f, 0f, 0f));
            eq("push", 0, e.native_PreviewProcessWithTexture(h, tex, false, IDENTITY, null, W, H, 0, 0));
            eq("draw", 0, e.native_onDrawFrame(h));
            e.take();
            e.releaseOnCapture = h;
            eq("CaptureProcess", 0, e.native_CaptureProcess(h, null));
            eq("draw delivering the capture", 0, e.native_onDrawFrame(h));
            eq("release inside the listener", 0, e.releaseAnswer);
            eq("events", "(1,0,0,4)(2," + W + "," + H + ",byte[" + (W * H * 4) + "])", RecordingEngine.text(e.take()));
            eq("draw after the release", VyrFilterEngine.ERR_INVALID_PARAM, e.native_onDrawFrame(h));
            eq("capture after the release", VyrFilterEngine.ERR_INVALID_PARAM, e.native_CaptureProcess(h, null));
            eq("second release", VyrFilterEngine.ERR_INVALID_PARAM, e.native_UninitEngine(h));
            eq("no more events", "", e.takeText());
        } finally {
            GlRig.freeTexture(tex);
            GlRig.freeFbo(fbo);
        }
    }

    /**
     * A released engine's handle value comes back as the handle of a later engine of another
     * object (the allocator hands out the freed address again). The stale handle, called on its
     * own object from several threads at once (a second release included), answers 2 every time
     * and never reaches the newer engine, which goes on working.
     */
    static void staleHandleOfAnotherObject() throws InterruptedException {
        RecordingEngine newer = null;
        long stale = 0;
        VyrFilterEngine older = null;
        List<RecordingEngine> released = new ArrayList<>();
        List<Long> releasedHandles = new ArrayList<>();
        for (int i = 0; i < 64 && newer == null; ++i) {
            RecordingEngine e = new RecordingEngine();
            long h = e.native_InitEngine();
            check(h != 0, "native_InitEngine answered 0");
            int at = releasedHandles.indexOf(h);
            if (at >= 0) {
                newer = e;
                stale = h;
                older = released.get(at);
            } else {
                eq("release", 0, e.native_UninitEngine(h));
                released.add(e);
                releasedHandles.add(h);
            }
        }
        check(newer != null, "no handle value came back within 64 engines: the case cannot be made here");
        final VyrFilterEngine old = older;
        final long h = stale;
        final AtomicInteger wrong = new AtomicInteger();
        Thread[] threads = new Thread[4];
        for (int t = 0; t < threads.length; ++t) {
            final int which = t;
            threads[t] = new Thread(() -> {
                for (int k = 0; k < 200; ++k) {
                    int r;
                    switch ((which + k) % 4) {
                        case 0: r = old.native_UninitEngine(h); break;
                        case 1: r = old.native_SetEffect(h, SOME_EFFECT, null); break;
                        case 2: r = old.native_CaptureProcess(h, null); break;
                        default: r = old.native_PreviewProcess(h, new byte[4 * 2 * 3 / 2], VyrFilterEngine.FORMAT_NV21,
                                4, 2, 0, 0); break;
                    }
                    if (r != VyrFilterEngine.ERR_INVALID_PARAM) wrong.incrementAndGet();
                }
            }, "stale-" + t);
            threads[t].start();
        }
        for (Thread t : threads) t.join();
        eq("stale calls that did not answer 2", 0, wrong.get());
        eq("the newer engine still selects", 0, newer.native_SetEffect(h, SOME_EFFECT, null));
        eq("the newer engine's release", 0, newer.native_UninitEngine(h));
        eq("and only once", VyrFilterEngine.ERR_INVALID_PARAM, newer.native_UninitEngine(h));
    }

    public static void main(String[] args) throws Exception {
        List<TestSupport.Case> cases = new ArrayList<>();
        cases.add(test("handle 0 answers 5 everywhere", JavaBridgeTests::handleZero));
        cases.add(test("surface created: status events on GL", JavaBridgeTests::lifecycle));
        cases.add(test("capture equals the app framebuffer", JavaBridgeTests::captureEqualsFramebuffer));
        cases.add(test("a capture before the first frame always completes", JavaBridgeTests::captureBeforeFirstFrame));
        cases.add(test("texture frames, 2-D and external", JavaBridgeTests::textureFrames));
        cases.add(test("NV21, NV12 and BGRA frames from arrays and buffers", JavaBridgeTests::memoryFrames));
        cases.add(test("1280x720 NV21 in two direct buffers", JavaBridgeTests::twoBuffers1280x720));
        cases.add(test("bad input answers 2 and throws nothing", JavaBridgeTests::badInput));
        cases.add(test("rectangles: null, other classes, lacking bottom", JavaBridgeTests::rectangles));
        cases.add(test("300-character resource path", JavaBridgeTests::longResourcePath));
        cases.add(test("a throwing listener stays inside the bridge", JavaBridgeTests::throwingListener));
        cases.add(test("two engines, own callbacks", JavaBridgeTests::twoEngines));
        cases.add(test("full-size capture requests", JavaBridgeTests::gpuCapture));
        cases.add(test("camera thread pushes while GL draws 300 frames", JavaBridgeTests::cameraThread));
        cases.add(test("release from inside the listener", JavaBridgeTests::releaseInsideTheListener));
        cases.add(test("a stale handle never reaches a later engine with its value", JavaBridgeTests::staleHandleOfAnotherObject));
        System.exit(TestSupport.runOnGlThread(cases, 240000));
    }
}
