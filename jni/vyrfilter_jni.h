// The Java bridge of libVyrFilter: the native methods of com.movanti.filter.VyrFilterEngine
// (exported under their JNI names, see vyrfilter_jni.cpp) and the helpers they are made of.
//
// Every Java engine object gets its own bridge context: the Java VM and global references to
// the object and its class, handed to the engine as the user pointer of its notify callback and
// freed by native_UninitEngine. The live contexts are kept in a registry: every native method
// finds its handle there first and answers 2 for one that is unknown, released or another
// object's (a released engine's address may come back as a later engine's handle), touching
// nothing; a call in progress keeps its context alive, so a release while calls run (or from
// inside an event) destroys the engine when the last of them returns, and no event reaches Java
// after the release. Events reach the object's postEventFromNative
// "(IJJLjava/lang/Object;)V": (1, 0, 0, Integer status) for a status change and
// (2, width, height, byte[] RGBA pixels, bottom row first) for a capture.
//
// No Java exception is ever left pending by the bridge: every look-up or call that may throw is
// checked and the exception cleared (a listener's exception is printed first).
#pragma once

#include <jni.h>

#include "platform/xtypes.h"

// Answers of AttachCurrentThread.
#define VYRJNI_ENV_PRESENT 0L    // the thread already had an environment: no detach owed
#define VYRJNI_ENV_ATTACHED 1L   // the thread was attached: detach it when done
#define VYRJNI_ENV_FAILED (-1L)  // no Java VM, or the attach failed: *out is null

// toCpp true: the String's UTF-8 bytes (String.getBytes("utf-8")) into buffer, zero-filled
// first; 2 when they fill size bytes or more (buffer untouched), or for bad arguments; 0.
// toCpp false: makes a String from size bytes of the buffer and drops it (nothing uses it); 0.
XEXPORT long ConvertStringForJavaCpp(JNIEnv* env, jstring str, char* buffer, int size, bool toCpp);

// Reads the int fields "left", "top", "right", "bottom" of any object into *out (widened).
// 2 for a null out or object, or when a field is missing (*out is then untouched); 0.
XEXPORT long JNI_XRect_Java2Cpp(JNIEnv* env, jobject rect, __tag_XRect* out);

// The reverse, into long fields "left", "top", "right", "bottom" (signature "J"). 2 for null
// arguments or a missing field; 0.
XEXPORT long JNI_XRect_Cpp2Java(JNIEnv* env, __tag_XRect* rect, jobject obj);

// A new java.lang.Integer holding value (a local reference), or null (exception cleared).
XEXPORT jobject JNI_NewInteger(JNIEnv* env, int value);

// An environment for the calling thread from the process's Java VM (taken at the first
// native_InitEngine): VYRJNI_ENV_PRESENT, VYRJNI_ENV_ATTACHED or VYRJNI_ENV_FAILED; 2 for a
// null out.
XEXPORT long AttachCurrentThread(JNIEnv** out);

// Exported under a name carrying argument types, so the Java VM cannot bind it: 5 for a handle
// of 0, 2 for a handle that is no live engine (as every native method), else the engine status,
// or 0 when it cannot be read.
XEXPORT jint Java_com_movanti_camera_sunwhirl_native_1GetStatus(JNIEnv* env, jobject thiz, long long handle);
