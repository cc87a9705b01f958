package com.movanti.filter;

/**
 * A stand-in for the real class that lacks postEventFromNative: the bridge finds no callback,
 * sends nothing and must still work. Only the natives the test calls are declared.
 */
public class VyrFilterEngine {
    static {
        System.loadLibrary("VyrFilter");
    }

    public native long native_InitEngine();

    public native int native_UninitEngine(long handle);

    public native int native_onSurfaceCreated(long handle);

    public native int native_onSurfaceChanged(long handle, int width, int height);

    public native int native_onDrawFrame(long handle);

    public native int native_PreviewProcessWithTexture(long handle, int textureId, boolean isOES,
            float[] matrix, Object validRect, int width, int height, int sensorAngle, int deviceAngle);

    public native int native_SetOutputFbo(long handle, int fboId, Object outputRect, int width, int height,
            int filterId, int level,
            int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8, int p9,
            float f0, float f1, float f2, float f3, float f4, float f5);

    public native int native_CaptureProcess(long handle, byte[] buffer);
}
