package com.movanti.filter.test;

import com.movanti.filter.VyrFilterEngine;

import java.util.ArrayList;
import java.util.List;

/** An engine object that records every raw event, with the name of the thread it came on. */
public class RecordingEngine extends VyrFilterEngine {
    public static final class Event {
        public final int what;
        public final long arg1;
        public final long arg2;
        public final Object obj;
        public final String thread;

        Event(int what, long arg1, long arg2, Object obj, String thread) {
            this.what = what;
            this.arg1 = arg1;
            this.arg2 = arg2;
            this.obj = obj;
            this.thread = thread;
        }

        /** "(what,arg1,arg2,status)" for a status change, "(2,w,h,byte[n])" for a capture. */
        @Override
        public String toString() {
            String o = obj instanceof byte[] ? "byte[" + ((byte[]) obj).length + "]" : String.valueOf(obj);
            return "(" + what + "," + arg1 + "," + arg2 + "," + o + ")";
        }
    }

    private final List<Event> mEvents = new ArrayList<>();
    /** The pixels of the last capture event (read by the C++ test). */
    public volatile byte[] lastCapturePixels;
    /** When set, every status event throws this (to show the bridge swallows it). */
    public volatile RuntimeException throwOnStatus;
    /** When not 0, the capture event releases this handle from inside the listener. */
    public volatile long releaseOnCapture;
    /** What that release answered. */
    public volatile int releaseAnswer = -1;

    @Override
    protected void postEventFromNative(int what, long arg1, long arg2, Object obj) {
        synchronized (mEvents) {
            mEvents.add(new Event(what, arg1, arg2, obj, Thread.currentThread().getName()));
        }
        if (what == EVENT_CAPTURE_DONE && obj instanceof byte[]) {
            lastCapturePixels = (byte[]) obj;
        }
        super.postEventFromNative(what, arg1, arg2, obj);
        long release = releaseOnCapture;
        if (release != 0 && what == EVENT_CAPTURE_DONE) {
            releaseOnCapture = 0;
            releaseAnswer = native_UninitEngine(release);
        }
        RuntimeException t = throwOnStatus;
        if (t != null && what == EVENT_STATUS_CHANGED) {
            throw t;
        }
    }

    /** The events so far, and forgets them. */
    public List<Event> take() {
        synchronized (mEvents) {
            List<Event> out = new ArrayList<>(mEvents);
            mEvents.clear();
            return out;
        }
    }

    /** The events so far as "(..)(..)" text, each followed by "@thread", and forgets them. */
    public String takeText() {
        StringBuilder sb = new StringBuilder();
        for (Event e : take()) {
            sb.append(e).append('@').append(e.thread);
        }
        return sb.toString();
    }

    public static String text(List<Event> events) {
        StringBuilder sb = new StringBuilder();
        for (Event e : events) {
            sb.append(e);
        }
        return sb.toString();
    }
}
