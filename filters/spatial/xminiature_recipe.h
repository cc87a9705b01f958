// Miniature's settings, constant block and curve table: pure functions (no GL).
//
// The record holds twelve values: the ten settings of the output description (focus centre x
// and y in pixels, band angle in degrees, kernel (0 box, else tapering), focus half-size,
// transition width (0 acts as 1), shape (0 band, else round spot), an eighth value that is only
// compared, S-curve strength and contrast (0..50; larger values and, compared unsigned,
// negative ones act as 50)) and the working image's width W and height H.
//
// Distances are measured in units of the short side m = min(W, H): the texture coordinate t is
// scaled by (sx, sy) = (max(W / H, 1), max(H / W, 1)). A band is the line through the centre at
// the band angle (normal (-cos a, -sin a), offset d); a spot is the centre itself. A pixel at
// distance dist is sharp up to half-size / m and fully blurred from (half-size + transition) / m:
// f = clamp((dist - half-size / m) * m / transition, 0, 1).
//
// The curve table: 256 texels of R, G, B, A bytes; texel i holds V(i) = 128 + the curved level
// of i as R * 256 + G (B = A = 0): the S-curve fixed at 128 of strength s, then the contrast
// about 128 of factor 1024 / (1025 - c), in 32-bit integer arithmetic.
#pragma once

#include "gltoolkit/xglutility.h"
#include "platform/xtypes.h"

typedef struct XEFFECT_MINIATURE_PARAM {
    long lCenterX;        // focus centre x, pixels
    long lCenterY;        // focus centre y, pixels
    long lAngle;          // band angle, degrees
    long lKernel;         // 0 box, otherwise tapering weights
    long lFocusHalfSize;  // pixels
    long lTransition;     // pixels (0 acts as 1)
    long lShape;          // 0 band, otherwise round spot
    long lEighth;         // compared only
    long lCurveStrength;  // 0..50
    long lContrast;       // 0..50
    long lWidth;          // W of the working image
    long lHeight;         // H
} XEFFECT_MINIATURE_PARAM;

static_assert(sizeof(XEFFECT_MINIATURE_PARAM) == 12 * sizeof(long), "XEFFECT_MINIATURE_PARAM layout");

#define XMINIATURE_DEFAULT_ANGLE 0
#define XMINIATURE_DEFAULT_KERNEL 0
#define XMINIATURE_DEFAULT_HALF_SIZE 60
#define XMINIATURE_DEFAULT_TRANSITION 20
#define XMINIATURE_DEFAULT_SHAPE 0
#define XMINIATURE_DEFAULT_EIGHTH 20
#define XMINIATURE_DEFAULT_STRENGTH 50
#define XMINIATURE_DEFAULT_CONTRAST 20
#define XMINIATURE_MAX_STRENGTH 50UL
#define XMINIATURE_BLUR_RADIUS 5L
#define XMINIATURE_MAX_TAPS 5L
#define XMINIATURE_TABLE_WIDTH 256L

// The record of a frame: the ten settings (pEffectParam, may be null: all 0), the input's size
// for the default centre and the working image's size. When all ten settings are 0 the defaults
// replace them: centre (input height / 2, input width / 2), angle 0, box kernel, half-size 60,
// transition 20, band, eighth value 20, strength 50, contrast 20.
void XMiniature_MakeParam(const int32_t* pEffectParam, long lInputWidth, long lInputHeight, long lWidth,
                          long lHeight, XEFFECT_MINIATURE_PARAM* pOut);
// 1 when any of the twelve values differs.
long XMiniature_ParamDiffers(const XEFFECT_MINIATURE_PARAM* a, const XEFFECT_MINIATURE_PARAM* b);

// The band angle in degrees, brought into -90..269 (((angle + 90) mod 360) - 90, the remainder
// taken as the non-negative one).
long XMiniature_BandAngle(long lAngle);
// Taps per side for the blur radius and the aspect factors: trunc(cbrt-like power of
// 20 R^2 96000 / (sx sy)), held to 1..5.
long XMiniature_TapCount(long lRadius, float sx, float sy);
// The tapering weights of n taps per side: [8 + k] = (n + 1 - k) / (n + 1)^2 for k = 0..min(n, 7);
// a negative n writes nothing. Answers 0 (2 for a null block).
XRESULT XMiniature_GaussConvolution(int n, _tag_XEffect_DefaultConstant* pBlock);
// The constant block of the record (the block is cleared first): tap steps 3 / W and 3 / H,
// shape, band offset or 0, half-size / m, m / transition, band normal or spot centre, tap weights,
// kernel flag, (sx, sy). 2 for a null argument or a side below 1 (the block is left cleared).
XRESULT XMiniature_FillConstants(const XEFFECT_MINIATURE_PARAM* p, long lRadius, _tag_XEffect_DefaultConstant* pBlock);

// V(0..255) of the record's strength and contrast. 2 for a null argument.
XRESULT XMiniature_CurveValues(const XEFFECT_MINIATURE_PARAM* p, long* pValues256);
// The curve table's 256 texels (1024 bytes: R = V >> 8, G = V & 255, B = A = 0). 2 for null.
XRESULT XMiniature_FillCurveTexels(const XEFFECT_MINIATURE_PARAM* p, uint8_t* pTexels);
