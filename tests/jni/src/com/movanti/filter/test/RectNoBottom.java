package com.movanti.filter.test;

/** A rectangle class lacking "bottom": the bridge reads it as all zero. */
public final class RectNoBottom {
    public int left;
    public int top;
    public int right;

    public RectNoBottom(int left, int top, int right) {
        this.left = left;
        this.top = top;
        this.right = right;
    }
}
