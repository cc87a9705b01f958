package com.movanti.filter.test;

import static com.movanti.filter.test.TestSupport.check;
import static com.movanti.filter.test.TestSupport.compareImages;
import static com.movanti.filter.test.TestSupport.eq;
import static com.movanti.filter.test.TestSupport.test;

import com.movanti.filter.VyrFilterEngine;

import java.util.ArrayList;
import java.util.List;

/**
 * Run with a VyrFilterEngine class that lacks postEventFromNative (its own JVM): a capture
 * sends nothing, nothing is thrown, and the engine is back to running after it.
 */
public final class NoPostMain {
    static final float[] IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static void captureWithoutCallback() {
        final int w = 32;
        final int h = 24;
        VyrFilterEngine e = new VyrFilterEngine();
        long handle = e.native_InitEngine();
        check(handle != 0, "native_InitEngine answered 0");
        int fbo = GlRig.makeFbo(w, h);
        byte[] picture = TestSupport.gradientRgba(w, h);
        int tex = GlRig.makeTexture2D(w, h, picture);
        try {
            eq("onSurfaceCreated", 0, e.native_onSurfaceCreated(handle));
            eq("onSurfaceChanged", 0, e.native_onSurfaceChanged(handle, w, h));
            eq("SetOutputFbo", 0, e.native_SetOutputFbo(handle, fbo, new PlainRect(0, 0, w, h), w, h, 0, 100,
                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0f, 0f, 0f, 0f, 0f, 0f));
            eq("push", 0, e.native_PreviewProcessWithTexture(handle, tex, false, IDENTITY, null, w, h, 0, 0));
            eq("draw", 0, e.native_onDrawFrame(handle));
            for (int i = 0; i < 3; i++) {
                // Accepted only while running: each one proves the last capture step finished.
                eq("capture " + i, 0, e.native_CaptureProcess(handle, null));
                eq("draw (capture) " + i, 0, e.native_onDrawFrame(handle));
            }
            eq("draw", 0, e.native_onDrawFrame(handle));
            compareImages("nopost_draw", GlRig.readPixels(fbo, 0, 0, w, h), picture, w, h, 1, null);
        } finally {
            GlRig.freeTexture(tex);
            GlRig.freeFbo(fbo);
            eq("UninitEngine", 0, e.native_UninitEngine(handle));
        }
    }

    public static void main(String[] args) throws Exception {
        check(!hasPostEvent(), "this run needs the VyrFilterEngine class without postEventFromNative");
        List<TestSupport.Case> cases = new ArrayList<>();
        cases.add(test("capture without postEventFromNative", NoPostMain::captureWithoutCallback));
        System.exit(TestSupport.runOnGlThread(cases, 120000));
    }

    static boolean hasPostEvent() {
        for (java.lang.reflect.Method m : VyrFilterEngine.class.getDeclaredMethods()) {
            if (m.getName().equals("postEventFromNative")) {
                return true;
            }
        }
        return false;
    }
}
