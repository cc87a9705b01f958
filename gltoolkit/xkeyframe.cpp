/*
 * Evaluates keyframe records at a given time and computes a few polynomial and motion formulas.
 * The record readers check pointers and count first, settle short records and times at or beyond
 * the ends, then let FindSegment pick the pair of keyframes around the time and Interpolate blend
 * it. Two of them refuse a time outside the stamps, while XSundryUtil_GetGradualValByTimestamp1
 * holds the end values. Reading a record with random entries also writes to it, so callers sharing
 * one must not read it at the same time.
 */
#include "gltoolkit/xkeyframe.h"

#include <math.h>

#include "gltoolkit/xmaths.h"

namespace {

// v0 + trunc(float(v1 - v0) * (float(t - t0) / float(t1 - t0))), equal stamps giving v0.
// Differences are taken in double so that far-apart values cannot overflow, and the step is
// kept between 0 and v1 - v0 so that the sum stays between the two keyframe values.
long Interpolate(long v0, long v1, long t0, long t1, long t) {
    if (t1 == t0) return v0;
    const float fValueDiff = float(double(v1) - double(v0));
    // Going from 10 to 20 over stamps 0 to 100, t = 35 gives a step of 3.5, cut to 3, so 13; going
    // from 20 to 10 gives -3, so 17.
    const float fFraction = float(double(t) - double(t0)) / float(double(t1) - double(t0));
    const double dStep = trunc(double(fValueDiff * fFraction));
    // One bound is 0 and the other the full change; 128 bits hold the difference of any two longs.
    const __int128 lo = v1 < v0 ? __int128(v1) - v0 : 0;
    const __int128 hi = v1 < v0 ? 0 : __int128(v1) - v0;
    __int128 step;
    // Float rounding can push the step past the real change, so the bounds are tested before the
    // cast.
    if (dStep <= double(lo))
        step = lo;
    else if (dStep >= double(hi))
        step = hi;
    else
        step = __int128(dStep);
    return long(__int128(v0) + step);
}

// k: the last keyframe (from count - 2 down to 0) whose stamp is at or before t.
template <typename Item>
long FindSegment(const Item* items, long lCount, long t) {
    // Needs at least two entries, so that k + 1 is valid. With stamps 0, 100, 100, 200 and t = 100
    // the result is 2, the later of the twins.
    long k = lCount - 2;
    while (k > 0 && t < items[k].lTimeStamp) --k;
    return k;
}

void DrawRandom(_tag_XGradualCertainValueItem& item) {
    // The draw is stored in the record, which is why its pointer is not const.
    if (item.bIsRandom) item.lValue = XMATH_randomrgn(item.lMinValue, item.lMaxValue);
}

}  // namespace

long XSundryUtil_GetGradualValByTimestamp(_tag_XGradualCertainValue* pRecord, long lTime, long* plValue) {
    if (!pRecord || !plValue) return XERR_INVALID_PARAM;
    const long n = pRecord->lCount;
    if (n < 0 || n > XKEYFRAME_MAX) return XERR_INVALID_PARAM;
    _tag_XGradualCertainValueItem* items = pRecord->items;
    // A count of 0 still reads entry 0, which exists because the array has a fixed size.
    if (n < 2) {
        DrawRandom(items[0]);
        *plValue = items[0].lValue;
        return XERR_NONE;
    }
    if (lTime < items[0].lTimeStamp || lTime > items[n - 1].lTimeStamp) return XERR_INVALID_PARAM;
    const long k = FindSegment(items, n, lTime);
    // Both ends are redrawn on each call, so repeated calls with the same time can differ.
    DrawRandom(items[k]);
    DrawRandom(items[k + 1]);
    *plValue = Interpolate(items[k].lValue, items[k + 1].lValue, items[k].lTimeStamp, items[k + 1].lTimeStamp, lTime);
    return XERR_NONE;
}

long XSundryUtil_GetGradualValByTimestamp1(const _tag_XCertainGradualValue* pRecord, long lTime, long* plValue) {
    if (!pRecord || !plValue) return XERR_INVALID_PARAM;
    const long n = pRecord->lCount;
    if (n < 0 || n > XKEYFRAME_MAX) return XERR_INVALID_PARAM;
    const _tag_XCertainGradualValueItem* items = pRecord->items;
    // Handling both ends here leaves only times strictly between the first and last stamps for the
    // search.
    if (n < 2 || lTime <= items[0].lTimeStamp) {
        *plValue = items[0].lValue;
        return XERR_NONE;
    }
    if (lTime >= items[n - 1].lTimeStamp) {
        *plValue = items[n - 1].lValue;
        return XERR_NONE;
    }
    const long k = FindSegment(items, n, lTime);
    *plValue = Interpolate(items[k].lValue, items[k + 1].lValue, items[k].lTimeStamp, items[k + 1].lTimeStamp, lTime);
    return XERR_NONE;
}

long XSundryUtil_GetColorGradualValByTimestamp(const _tag_XGradualColorValue* pRecord, long lTime, long* plR,
                                               long* plG, long* plB, long* plA) {
    if (!pRecord || !plR || !plG || !plB || !plA) return XERR_INVALID_PARAM;
    const long n = pRecord->lCount;
    if (n < 0 || n > XKEYFRAME_MAX) return XERR_INVALID_PARAM;
    const _tag_XGradualColorValueItem* items = pRecord->items;
    if (n < 2) {
        *plR = items[0].lR;
        *plG = items[0].lG;
        *plB = items[0].lB;
        *plA = items[0].lA;
        return XERR_NONE;
    }
    if (lTime < items[0].lTimeStamp || lTime > items[n - 1].lTimeStamp) return XERR_INVALID_PARAM;
    const long k = FindSegment(items, n, lTime);
    const _tag_XGradualColorValueItem& a = items[k];
    const _tag_XGradualColorValueItem& b = items[k + 1];
    *plR = Interpolate(a.lR, b.lR, a.lTimeStamp, b.lTimeStamp, lTime);
    *plG = Interpolate(a.lG, b.lG, a.lTimeStamp, b.lTimeStamp, lTime);
    *plB = Interpolate(a.lB, b.lB, a.lTimeStamp, b.lTimeStamp, lTime);
    *plA = Interpolate(a.lA, b.lA, a.lTimeStamp, b.lTimeStamp, lTime);
    return XERR_NONE;
}

double XSundryUtil_CurveByX(double A, double B, double C, double D, double x) {
    const double dEps = double(1e-7f);
    double r = fma(B, x, A);
    if (fabs(C) > dEps) r = fma(C, x * x, r);
    if (fabs(D) > dEps) r = fma(D, x * x * x, r);
    return r;
}

float XSundryUtil_GetAccelerator(float fDistance, float fSpeed, float fTime) {
    // Solves distance = speed * t + a * t^2 / 2 for a, so fTime must not be 0. Distance 10, speed
    // 2 and time 2 leave 6, giving 12 / 4 = 3; XSundryUtil_GetDistance(2, 3, 2) leads back to 10.
    const float fRest = fmaf(-fSpeed, fTime, fDistance);
    return float(double(2.0f * fRest) / pow(double(fTime), 2.0));
}

float XSundryUtil_GetAccelerator2(float fSpeedChange, float fTime) { return fSpeedChange / fTime; }

float XSundryUtil_GetDistance(float fSpeed, float fAccel, float fTime) {
    return float(fma(double(fAccel) * 0.5, pow(double(fTime), 2.0), double(fSpeed) * double(fTime)));
}
