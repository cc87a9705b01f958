package com.movanti.filter;

/**
 * A rectangle in pixels, as the engine reads one: the library looks up the int fields
 * {@code left}, {@code top}, {@code right} and {@code bottom} by name, so an
 * {@code android.graphics.Rect} works just as well wherever a rectangle is taken.
 * A null rectangle is read as (0, 0, 0, 0).
 */
public final class VyrRect {
    public int left;
    public int top;
    public int right;
    public int bottom;

    public VyrRect() {
    }

    public VyrRect(int left, int top, int right, int bottom) {
        this.left = left;
        this.top = top;
        this.right = right;
        this.bottom = bottom;
    }

    public int width() {
        return right - left;
    }

    public int height() {
        return bottom - top;
    }

    @Override
    public String toString() {
        return "VyrRect(" + left + ", " + top + ", " + right + ", " + bottom + ")";
    }
}
