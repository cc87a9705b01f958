// Keyframe records and their interpolation; the layer graph's transitions are built on them.
// Each record is a fixed array of 32 entries in rising time-stamp order (ms) and a count.
#pragma once

#include "platform/xtypes.h"

#define XKEYFRAME_MAX 32

XEXTERN_C_BEGIN

typedef struct _tag_XGradualCertainValueItem {
    long lTimeStamp;
    long lValue;
    long bIsRandom;   // non-zero: a new value in [lMinValue, lMaxValue) is drawn on every use
    long lMinValue;
    long lMaxValue;
} _tag_XGradualCertainValueItem;

typedef struct _tag_XGradualCertainValue {
    _tag_XGradualCertainValueItem items[XKEYFRAME_MAX];
    long lCount;
} _tag_XGradualCertainValue;

typedef struct _tag_XCertainGradualValueItem {
    long lTimeStamp;
    long lValue;
} _tag_XCertainGradualValueItem;

typedef struct _tag_XCertainGradualValue {
    _tag_XCertainGradualValueItem items[XKEYFRAME_MAX];
    long lCount;
} _tag_XCertainGradualValue;

typedef struct _tag_XGradualColorValueItem {
    long lTimeStamp;
    long lR;
    long lG;
    long lB;
    long lA;
} _tag_XGradualColorValueItem;

typedef struct _tag_XGradualColorValue {
    _tag_XGradualColorValueItem items[XKEYFRAME_MAX];
    long lCount;
} _tag_XGradualColorValue;

// All three: 2 for a null record or out pointer or a count outside 0..32; else 0.
// Between keyframes k and k+1: v_k + trunc(float(v_k+1 - v_k) * (float(t - t_k) / float(t_k+1 - t_k)));
// equal stamps give v_k.
// Fewer than 2 entries: entry 0 (a random one draws first); outside the stamps: 2.
XEXPORT long XSundryUtil_GetGradualValByTimestamp(_tag_XGradualCertainValue* pRecord, long lTime,
                                                  long* plValue);
// Fewer than 2 entries or at/before the first stamp: entry 0; at/after the last: the last value.
XEXPORT long XSundryUtil_GetGradualValByTimestamp1(const _tag_XCertainGradualValue* pRecord, long lTime,
                                                   long* plValue);
// Fewer than 2 entries: entry 0; outside the stamps: 2; each channel interpolated on its own.
XEXPORT long XSundryUtil_GetColorGradualValByTimestamp(const _tag_XGradualColorValue* pRecord, long lTime,
                                                       long* plR, long* plG, long* plB, long* plA);

// A + B x + C x^2 + D x^3, leaving out the x^2 / x^3 terms whose factor is within 1e-7 of 0.
XEXPORT double XSundryUtil_CurveByX(double A, double B, double C, double D, double x);

// Motion formulas (single precision).
XEXPORT float XSundryUtil_GetAccelerator(float fDistance, float fSpeed, float fTime);
XEXPORT float XSundryUtil_GetAccelerator2(float fSpeedChange, float fTime);
XEXPORT float XSundryUtil_GetDistance(float fSpeed, float fAccel, float fTime);

XEXTERN_C_END

static_assert(sizeof(_tag_XGradualCertainValue) == 32 * 40 + 8, "_tag_XGradualCertainValue layout");
static_assert(sizeof(_tag_XCertainGradualValue) == 32 * 16 + 8, "_tag_XCertainGradualValue layout");
static_assert(sizeof(_tag_XGradualColorValue) == 32 * 40 + 8, "_tag_XGradualColorValue layout");
