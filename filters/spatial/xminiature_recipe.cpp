// Miniature's settings, constant block and curve table.
#include "filters/spatial/xminiature_recipe.h"

#include <math.h>
#include <string.h>

// x >> n rounding toward minus infinity, whatever the sign.
static inline long FloorShift(long v, int n) {
    // Plain division rounds toward zero, so the negative side is rounded up in magnitude first: -5
    // with n = 1 gives -((5 + 1) / 2) = -3, where -5 / 2 would give -2.
    const long d = 1L << n;
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}

void XMiniature_MakeParam(const int32_t* pEffectParam, long lInputWidth, long lInputHeight, long lWidth,
                          long lHeight, XEFFECT_MINIATURE_PARAM* pOut) {
    if (pOut == nullptr) return;
    long v[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The defaults come in all together or not at all. With a null pointer the loop never runs and
    // they apply; with a single non-zero setting the other nine are taken literally as 0.
    bool allZero = true;
    for (int i = 0; i < 10 && pEffectParam != nullptr; i++) {
        v[i] = (long)pEffectParam[i];
        if (v[i] != 0) allZero = false;
    }
    if (allZero) {
        // The halves are crossed: an input of 1920 x 1080 gives the centre (540, 960), the middle
        // of a 1080 x 1920 working image.
        v[0] = lInputHeight / 2;
        v[1] = lInputWidth / 2;
        v[2] = XMINIATURE_DEFAULT_ANGLE;
        v[3] = XMINIATURE_DEFAULT_KERNEL;
        v[4] = XMINIATURE_DEFAULT_HALF_SIZE;
        v[5] = XMINIATURE_DEFAULT_TRANSITION;
        v[6] = XMINIATURE_DEFAULT_SHAPE;
        v[7] = XMINIATURE_DEFAULT_EIGHTH;
        v[8] = XMINIATURE_DEFAULT_STRENGTH;
        v[9] = XMINIATURE_DEFAULT_CONTRAST;
    }
    pOut->lCenterX = v[0];
    pOut->lCenterY = v[1];
    pOut->lAngle = v[2];
    pOut->lKernel = v[3];
    pOut->lFocusHalfSize = v[4];
    pOut->lTransition = v[5];
    pOut->lShape = v[6];
    pOut->lEighth = v[7];
    pOut->lCurveStrength = v[8];
    pOut->lContrast = v[9];
    pOut->lWidth = lWidth;
    pOut->lHeight = lHeight;
}

long XMiniature_ParamDiffers(const XEFFECT_MINIATURE_PARAM* a, const XEFFECT_MINIATURE_PARAM* b) {
    if (a == nullptr || b == nullptr) return a != b ? 1 : 0;
    // Comparing bytes is valid because the record is twelve longs without padding, which the
    // static_assert in the header holds.
    return memcmp(a, b, sizeof(*a)) != 0 ? 1 : 0;
}

long XMiniature_BandAngle(long lAngle) {
    long r = (lAngle + 90) % 360;
    // The remainder takes the sign of the dividend: -100 gives -10, then 350, and the result is
    // 260, the same direction.
    if (r < 0) r += 360;
    return r - 90;
}

long XMiniature_TapCount(long lRadius, float sx, float sy) {
    const float R = (float)lRadius;
    // With radius 5 and a square image v is 48,000,000 and its cube root about 363, which is held
    // to 5.
    const float v = 20.0f * R * R * 96000.0f / (sx * sy);
    const double p = pow((double)v, 0.3333333432674408);
    // The range is tested before the cast, since converting a value too large for long is
    // undefined.
    long n = (p >= 0.0 && p < 1e9) ? (long)p : (p >= 1e9 ? XMINIATURE_MAX_TAPS : 1);  // NaN gives 1
    if (n < 1) n = 1;
    if (n > XMINIATURE_MAX_TAPS) n = XMINIATURE_MAX_TAPS;
    return n;
}

XRESULT XMiniature_GaussConvolution(int n, _tag_XEffect_DefaultConstant* pBlock) {
    if (pBlock == nullptr) return XERR_INVALID_PARAM;
    if (n < 0) return XERR_NONE;
    float* f = reinterpret_cast<float*>(pBlock);
    // K is (n + 1)^2, the sum of the centre and both sides, so brightness is kept: n = 5 gives
    // 6/36 for the centre and 5/36 down to 1/36 per side, and 6 + 2 * 15 = 36.
    const long K = (long)(n + 2) * n + 1;
    // Weights may fill slots 8 to 15 only; slot 16 is the kernel flag.
    const int last = n < 7 ? n : 7;
    for (int k = 0; k <= last; k++) f[8 + k] = (float)(n + 1 - k) / (float)K;
    return XERR_NONE;
}

XRESULT XMiniature_FillConstants(const XEFFECT_MINIATURE_PARAM* p, long lRadius, _tag_XEffect_DefaultConstant* pBlock) {
    if (pBlock == nullptr) return XERR_INVALID_PARAM;
    memset(pBlock, 0, sizeof(*pBlock));
    if (p == nullptr || p->lWidth < 1 || p->lHeight < 1) return XERR_INVALID_PARAM;
    // The block is addressed as floats, four to each shader vector: 0 is u_effectParam, 4
    // u_assistEffParam, 8, 12 and 16 its numbered followers, 20 u_imgSize.
    float* f = reinterpret_cast<float*>(pBlock);
    const float W = (float)p->lWidth, H = (float)p->lHeight;

    // 1. The aspect factors.
    f[20] = W;
    // Slots 20 and 21 hold W and H only for the moment; the aspect factors replace them at the
    // end.
    f[21] = H;
    const float a = f[20] / f[21];
    const float sx = a > 1.0f ? a : 1.0f;
    const float inv = 1.0f / a;
    const float sy = inv > 1.0f ? inv : 1.0f;
    // 2. The normalised centre.
    const float ncx = (float)p->lCenterX / W, ncy = (float)p->lCenterY / H;
    // 3. Half-size and transition in units of the short side.
    const float m = W < H ? W : H;
    // Half-size 60 and transition 20 on 1920 x 1080 give 60 / 1080 = 0.056 and 1080 / 20 = 54, so
    // the blur is full at 80 / 1080.
    f[4] = (float)p->lFocusHalfSize / m;
    f[5] = p->lTransition != 0 ? m / (float)p->lTransition : m;
    // 4. The spot centre, or the band's normal and offset.
    if (p->lShape != 0) {
        f[6] = sx * ncx;
        f[7] = sy * ncy;
        f[3] = 0.0f;
    } else {
        const float theta = (float)XMiniature_BandAngle(p->lAngle) * 0.017453292f;
        const float nx = -cosf(theta), ny = -sinf(theta);
        f[6] = nx;
        f[7] = ny;
        // The offset makes the distance 0 at the centre. Angle 0 has the normal (-1, 0), so the
        // offset is sx * ncx and the band runs vertically.
        f[3] = -(nx * sx * ncx + ny * sy * ncy);
    }
    // 5. The tap steps (three pixels) and the shape.
    f[0] = (float)(3.0 / (double)p->lWidth);
    f[1] = (float)(3.0 / (double)p->lHeight);
    f[2] = (float)p->lShape;
    // 6., 7. Taps per side and their weights.
    const long n = XMiniature_TapCount(lRadius, sx, sy);
    if (p->lKernel != 0) {
        XMiniature_GaussConvolution((int)n, pBlock);
        f[16] = 1.0f;
    } else {
        f[16] = 0.0f;
        // Five taps per side give 1 / 11, the share of the centre and its ten neighbours.
        f[8] = 1.0f / (float)(2 * n + 1);
    }
    f[20] = sx;
    f[21] = sy;
    return XERR_NONE;
}

XRESULT XMiniature_CurveValues(const XEFFECT_MINIATURE_PARAM* p, long* pValues256) {
    if (p == nullptr || pValues256 == nullptr) return XERR_INVALID_PARAM;
    // Compared unsigned: a negative setting is a huge one and acts as 50.
    const unsigned long u8 = (unsigned long)p->lCurveStrength, u9 = (unsigned long)p->lContrast;
    const long s8 = (long)(u8 < XMINIATURE_MAX_STRENGTH ? u8 : XMINIATURE_MAX_STRENGTH);
    const long s9 = (long)(u9 < XMINIATURE_MAX_STRENGTH ? u9 : XMINIATURE_MAX_STRENGTH);
    // c is at most 512, so the divisor below stays at 513 or more. The default contrast 20 gives c
    // = 204 and k = 253; strength 50 gives s = 5242.
    const int32_t c = (int32_t)(s9 * 1024 / 100);
    const int32_t k = (int32_t)((1L << 20) / (1025 - c)) - 1024;
    const int32_t s = (int32_t)((double)s8 * 1048576.0 * 0.01 / 100);
    // With the default settings, i = 64 gets -21 from the S-curve, so y = 43; the contrast adds
    // -22, and V = 43 - 22 + 128 = 149.
    for (int32_t i = 0; i < 256; i++) {
        const int32_t y = i <= 128 ? i + (int32_t)FloorShift((long)((i - 128) * i * s), 20)
                                   : i + (int32_t)FloorShift((long)((i - 128) * (255 - i) * s), 20);
        pValues256[i] = (long)y + FloorShift((long)((y - 128) * k), 10) + 128;
    }
    return XERR_NONE;
}

XRESULT XMiniature_FillCurveTexels(const XEFFECT_MINIATURE_PARAM* p, uint8_t* pTexels) {
    if (p == nullptr || pTexels == nullptr) return XERR_INVALID_PARAM;
    long V[256];
    XRESULT res = XMiniature_CurveValues(p, V);
    if (res != XERR_NONE) return res;
    for (int i = 0; i < 256; i++) {
        const long v = V[i] < 0 ? 0 : (V[i] > 65535 ? 65535 : V[i]);  // within 0..509 for any setting
        // V = 300 is stored as R = 1, G = 44; the shader reads it back as 300 / 255 - 0.5, which
        // takes the offset off again.
        pTexels[i * 4 + 0] = (uint8_t)(v >> 8);
        pTexels[i * 4 + 1] = (uint8_t)(v & 255);
        pTexels[i * 4 + 2] = 0;
        pTexels[i * 4 + 3] = 0;
    }
    return XERR_NONE;
}
