package com.movanti.filter.test;

/** A rectangle with long fields, the kind JNI_XRect_Cpp2Java writes. */
public final class LongRect {
    public long left;
    public long top;
    public long right;
    public long bottom;
}
