package com.movanti.filter.test;

/** Any class with the four int fields serves as a rectangle. */
public final class PlainRect {
    public int left;
    public int top;
    public int right;
    public int bottom;

    public PlainRect(int left, int top, int right, int bottom) {
        this.left = left;
        this.top = top;
        this.right = right;
        this.bottom = bottom;
    }
}
