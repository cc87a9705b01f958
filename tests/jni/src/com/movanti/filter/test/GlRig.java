package com.movanti.filter.test;

/**
 * The headless GL rig of the tests, for Java: the thread that calls {@link #init()} holds the EGL
 * context. Textures take RGBA bytes with row 0 at t = 0; read-backs answer GL row order (row 0 =
 * bottom row).
 */
public final class GlRig {
    static {
        System.loadLibrary("vyr_javatestrig");
    }

    private GlRig() {
    }

    public static native boolean init();

    public static native String unavailableReason();

    public static native boolean makeCurrent();

    public static native boolean releaseCurrent();

    public static native int takeGlError();

    public static native int makeFbo(int width, int height);

    public static native void freeFbo(int fbo);

    public static native void clearFbo(int fbo, float r, float g, float b, float a);

    public static native int makeTexture2D(int width, int height, byte[] rgba);

    public static native void freeTexture(int tex);

    public static native int makeExternalTexture(int width, int height, byte[] rgba);

    public static native void freeExternalTexture(int tex);

    public static native byte[] readPixels(int fbo, int x, int y, int width, int height);
}
