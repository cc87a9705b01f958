package com.movanti.filter.test;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * Small test kit of the Java end-to-end tests: a table of named cases run on one platform thread
 * named "GL" that holds the EGL context, assertions, test pictures, the CPU conversions of camera
 * frames and image comparison with failure images.
 */
public final class TestSupport {
    private TestSupport() {
    }

    public interface Body {
        void run() throws Exception;
    }

    public static final class Case {
        final String name;
        final Body body;

        Case(String name, Body body) {
            this.name = name;
            this.body = body;
        }
    }

    public static Case test(String name, Body body) {
        return new Case(name, body);
    }

    /**
     * Runs the cases in order on a new platform thread named "GL" (after making the GL rig's
     * context current there), prints one line per case and "N passed, N failed". Answers the
     * process exit code: 0 when every case passed.
     */
    public static int runOnGlThread(List<Case> cases, long timeoutMs) throws InterruptedException {
        final int[] counts = new int[3];  // passed, failed, skipped
        Thread gl = new Thread(() -> {
            if (!GlRig.init()) {
                System.out.println("no EGL/GLES2 context: " + GlRig.unavailableReason());
                counts[2] = cases.size();
                return;
            }
            for (Case c : cases) {
                try {
                    c.body.run();
                    counts[0]++;
                    System.out.println("[ OK ] " + c.name);
                } catch (Throwable t) {
                    counts[1]++;
                    System.out.println("[FAIL] " + c.name + ": " + t);
                    for (StackTraceElement e : t.getStackTrace()) {
                        if (e.getClassName().startsWith("com.movanti")) {
                            System.out.println("         at " + e);
                        }
                    }
                }
                int err = GlRig.takeGlError();
                if (err != 0) {
                    counts[1]++;
                    System.out.println("[FAIL] " + c.name + ": GL error 0x" + Integer.toHexString(err) + " left pending");
                }
            }
        }, "GL");
        gl.start();
        gl.join(timeoutMs);
        if (gl.isAlive()) {
            System.out.println("[FAIL] the GL thread did not finish within " + timeoutMs + " ms (deadlock?)");
            System.out.println(counts[0] + " passed, " + (counts[1] + 1) + " failed");
            System.out.flush();
            Runtime.getRuntime().halt(1);
        }
        if (counts[2] > 0) {
            System.out.println(counts[0] + " passed, " + counts[1] + " failed, " + counts[2] + " skipped");
        } else {
            System.out.println(counts[0] + " passed, " + counts[1] + " failed");
        }
        return counts[1] == 0 ? 0 : 1;
    }

    // ------------------------------------------------------------------ assertions

    public static void check(boolean condition, String message) {
        if (!condition) {
            throw new AssertionError(message);
        }
    }

    public static void eq(String what, long expected, long actual) {
        if (expected != actual) {
            throw new AssertionError(what + ": expected " + expected + ", got " + actual);
        }
    }

    public static void eq(String what, String expected, String actual) {
        if (!expected.equals(actual)) {
            throw new AssertionError(what + ":\n  expected " + expected + "\n  got      " + actual);
        }
    }

    // ------------------------------------------------------------------ pictures

    /** RGBA, row 0 first; every pixel different, so a flip or a turn shows. */
    public static byte[] gradientRgba(int w, int h) {
        byte[] px = new byte[w * h * 4];
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                int i = (y * w + x) * 4;
                px[i] = (byte) (x * 255 / (w - 1));
                px[i + 1] = (byte) (y * 255 / (h - 1));
                px[i + 2] = (byte) ((((x >> 3) + (y >> 3)) & 1) == 0 ? 40 : 220);
                px[i + 3] = (byte) 255;
            }
        }
        return px;
    }

    /** RGBA of one colour. */
    public static byte[] solidRgba(int w, int h, int r, int g, int b) {
        byte[] px = new byte[w * h * 4];
        for (int i = 0; i < px.length; i += 4) {
            px[i] = (byte) r;
            px[i + 1] = (byte) g;
            px[i + 2] = (byte) b;
            px[i + 3] = (byte) 255;
        }
        return px;
    }

    // Chroma (U, V) of the four quadrants of a YUV test frame: bottom-left, bottom-right,
    // top-left, top-right in memory rows (row 0 first).
    static final int[][] QUADRANT_UV = {{90, 170}, {200, 100}, {60, 60}, {128, 128}};

    static int quadrant(int x, int y, int w, int h) {
        return (x < w / 2 ? 0 : 1) + (y < h / 2 ? 0 : 2);
    }

    /** Luma of pixel (x, y): a gradient (wrapping past 255), so a flip or a turn shows. */
    static int lumaAt(int x, int y) {
        return (20 + 2 * x + y) & 0xff;
    }

    /** An NV21 (vFirst) or NV12 frame: luma gradient, chroma constant in each quadrant. */
    public static byte[] yuvFrame(int w, int h, boolean vFirst) {
        byte[] f = new byte[w * h * 3 / 2];
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                f[y * w + x] = (byte) lumaAt(x, y);
            }
        }
        for (int y = 0; y < h / 2; y++) {
            for (int x = 0; x < w / 2; x++) {
                int[] uv = QUADRANT_UV[quadrant(x * 2, y * 2, w, h)];
                int i = w * h + y * w + x * 2;
                f[i] = (byte) (vFirst ? uv[1] : uv[0]);
                f[i + 1] = (byte) (vFirst ? uv[0] : uv[1]);
            }
        }
        return f;
    }

    static int clampByte(double v) {
        double s = Math.round(v * 255.0);
        return (int) Math.max(0, Math.min(255, s));
    }

    /**
     * The RGBA picture of a yuvFrame, computed with the engine's conversion formulas (NV21:
     * full-range luma, r = y + 1.370705 v, g = y - 0.337633 u - 0.698001 v, b = y + 1.732446 u,
     * chroma centred on 0.5; NV12: y = (Y/255 - 0.0627) * 1.164, r = y + 1.596 v,
     * g = y - 0.392 u - 0.813 v, b = y + 2.017 u, chroma centred on 0.5017). Row 0 first.
     */
    public static byte[] expectedYuv(int w, int h, boolean nv21) {
        byte[] px = new byte[w * h * 4];
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                int[] uvb = QUADRANT_UV[quadrant(x, y, w, h)];
                double yy, u, v, r, g, b;
                if (nv21) {
                    yy = lumaAt(x, y) / 255.0;
                    u = uvb[0] / 255.0 - 0.5;
                    v = uvb[1] / 255.0 - 0.5;
                    r = yy + 1.370705 * v;
                    g = yy - 0.337633 * u - 0.698001 * v;
                    b = yy + 1.732446 * u;
                } else {
                    yy = (lumaAt(x, y) / 255.0 - 0.0627) * 1.164;
                    u = uvb[0] / 255.0 - 0.5017;
                    v = uvb[1] / 255.0 - 0.5017;
                    r = yy + 1.596 * v;
                    g = yy - 0.392 * u - 0.813 * v;
                    b = yy + 2.017 * u;
                }
                int i = (y * w + x) * 4;
                px[i] = (byte) clampByte(r);
                px[i + 1] = (byte) clampByte(g);
                px[i + 2] = (byte) clampByte(b);
                px[i + 3] = (byte) 255;
            }
        }
        return px;
    }

    /** Pixels two or more away from the quadrant edges (where chroma is constant). */
    public static boolean[] awayFromQuadrantEdges(int w, int h) {
        boolean[] m = new boolean[w * h];
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                m[y * w + x] = Math.abs(x - w / 2 + 0.5) > 2.5 && Math.abs(y - h / 2 + 0.5) > 2.5;
            }
        }
        return m;
    }

    /** B,G,R,A bytes of an RGBA picture. */
    public static byte[] toBgra(byte[] rgba) {
        byte[] f = rgba.clone();
        for (int i = 0; i < f.length; i += 4) {
            f[i] = rgba[i + 2];
            f[i + 2] = rgba[i];
        }
        return f;
    }

    // ------------------------------------------------------------------ comparison

    /**
     * Compares RGBA pictures (GL row order) channel by channel within the tolerance, where the
     * mask (or everywhere, for null) says. On failure writes name_actual.ppm, name_expected.ppm
     * and name_diff.ppm into $VYR_TEST_OUTPUT and throws.
     */
    public static void compareImages(String name, byte[] actual, byte[] expected, int w, int h, int tolerance,
            boolean[] mask) {
        check(actual != null, name + ": no picture");
        eq(name + ": byte count", (long) w * h * 4, actual.length);
        int bad = 0;
        int worst = -1;
        int worstDiff = 0;
        byte[] diff = new byte[w * h * 4];
        for (int p = 0; p < w * h; p++) {
            if (mask != null && !mask[p]) {
                continue;
            }
            int d = 0;
            for (int c = 0; c < 4; c++) {
                int dc = Math.abs((actual[p * 4 + c] & 255) - (expected[p * 4 + c] & 255));
                d = Math.max(d, dc);
                diff[p * 4 + c] = (byte) Math.min(255, dc * 16);
            }
            if (d > tolerance) {
                bad++;
                if (d > worstDiff) {
                    worstDiff = d;
                    worst = p;
                }
            }
        }
        if (bad == 0) {
            return;
        }
        savePpm(name + "_actual", actual, w, h);
        savePpm(name + "_expected", expected, w, h);
        savePpm(name + "_diff", diff, w, h);
        int x = worst % w;
        int y = worst / w;
        throw new AssertionError(name + ": " + bad + " pixels differ by more than " + tolerance + "; worst at (" + x
                + ", " + y + ") actual " + pixel(actual, worst) + " expected " + pixel(expected, worst)
                + " (images in " + outputDir() + ")");
    }

    static String pixel(byte[] px, int p) {
        return "(" + (px[p * 4] & 255) + "," + (px[p * 4 + 1] & 255) + "," + (px[p * 4 + 2] & 255) + ","
                + (px[p * 4 + 3] & 255) + ")";
    }

    static Path outputDir() {
        String dir = System.getenv("VYR_TEST_OUTPUT");
        return Paths.get(dir == null || dir.isEmpty() ? "." : dir);
    }

    /** Writes the RGB of a GL-order picture as a PPM, upright. */
    static void savePpm(String name, byte[] rgba, int w, int h) {
        try {
            Files.createDirectories(outputDir());
            try (OutputStream out = new FileOutputStream(outputDir().resolve("java_" + name + ".ppm").toFile())) {
                out.write(("P6\n" + w + " " + h + "\n255\n").getBytes("US-ASCII"));
                byte[] row = new byte[w * 3];
                for (int y = h - 1; y >= 0; y--) {
                    for (int x = 0; x < w; x++) {
                        System.arraycopy(rgba, (y * w + x) * 4, row, x * 3, 3);
                    }
                    out.write(row);
                }
            }
        } catch (IOException e) {
            System.out.println("cannot write " + name + ": " + e);
        }
    }

    public static <T> List<T> listOf(T[] items) {
        List<T> l = new ArrayList<>();
        for (T t : items) {
            l.add(t);
        }
        return l;
    }
}
