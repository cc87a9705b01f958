// Records of the animated layer graph beside the toolkit's keyframe records (gltoolkit/xkeyframe.h):
// position, bar-colour, bar-opacity and bubble-colour keyframes and the fitting parameters of a
// moving element's path. Each keyframe record is a fixed array of XKEYFRAME_MAX entries and a
// signed 64-bit count.
#pragma once

#include "platform/xtypes.h"
#include "gltoolkit/xkeyframe.h"

// Records one layer keeps of each kind of transition.
#define XLAYER_MAX_TRANSITIONS 256

XEXTERN_C_BEGIN

typedef struct _tag_XPositionValueItem {
    long lTimeStamp;
    float fX;
    float fY;
    long bXValid;
    long bYValid;
} _tag_XPositionValueItem;

typedef struct _tag_XPositionValue {
    _tag_XPositionValueItem items[XKEYFRAME_MAX];
    long lCount;
} _tag_XPositionValue;

typedef struct _tag_XBarColorValueItem {
    long lPosition;
    long lR;
    long lG;
    long lB;
} _tag_XBarColorValueItem;

typedef struct _tag_XBarColorValue {
    _tag_XBarColorValueItem items[XKEYFRAME_MAX];
    long lCount;
} _tag_XBarColorValue;

typedef struct _tag_XBarOpacityValueItem {
    long lPosition;
    long lValue;
} _tag_XBarOpacityValueItem;

typedef struct _tag_XBarOpacityValue {
    _tag_XBarOpacityValueItem items[XKEYFRAME_MAX];
    long lCount;
} _tag_XBarOpacityValue;

typedef struct _tag_XBubbleColorValueItem {
    long lR;
    long lG;
    long lB;
    long lA;
} _tag_XBubbleColorValueItem;

typedef struct _tag_XBubbleColorValue {
    _tag_XBubbleColorValueItem items[XKEYFRAME_MAX];
    long lCount;
} _tag_XBubbleColorValue;

// The path of a moving element: straight when bXYIndependent is 1, else y = A + B x + C x^2
// (a resting element when all three are within 1e-7 of 0).
typedef struct _tag_XFittingFuncParam {
    long bXYIndependent;
    double A;
    double B;
    double C;
} _tag_XFittingFuncParam;

XEXTERN_C_END

static_assert(sizeof(_tag_XPositionValue) == 32 * 32 + 8, "_tag_XPositionValue layout");
static_assert(sizeof(_tag_XBarColorValue) == 32 * 32 + 8, "_tag_XBarColorValue layout");
static_assert(sizeof(_tag_XBarOpacityValue) == 32 * 16 + 8, "_tag_XBarOpacityValue layout");
static_assert(sizeof(_tag_XBubbleColorValue) == 32 * 32 + 8, "_tag_XBubbleColorValue layout");
static_assert(sizeof(_tag_XFittingFuncParam) == 32, "_tag_XFittingFuncParam layout");
