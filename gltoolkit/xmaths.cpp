// Vector, matrix and quaternion maths, scalar wrappers, fitting curves, random numbers and the
// value-noise generator.
#include "gltoolkit/xmaths.h"

#include <math.h>
#include <stdlib.h>

#include "platform/xplatform.h"

namespace {

const float kPi = 3.1415927f;

inline float DegreesToRadians(float degrees) { return degrees * kPi / 180.0f; }

void SetIdentity(float* m) {
    // Indices 0, 5, 10 and 15 are the diagonal, which is the same in row and column order.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------- scalars

float XMATH_sin(float a) { return sinf(a); }
float XMATH_cos(float a) { return cosf(a); }
float XMATH_tan(float a) { return tanf(a); }
float XMATH_asin(float a) { return asinf(a); }
float XMATH_acos(float a) { return acosf(a); }
float XMATH_atan(float a) { return atanf(a); }
float XMATH_atan2(float y, float x) { return atan2f(y, x); }
float XMATH_sqrt(float a) { return sqrtf(a); }
double XMATH_exp(double a) { return exp(a); }
double XMATH_pow(double a, double b) { return pow(a, b); }
float XMATH_abs(float a) { return fabsf(a); }
// Zero counts as positive and gives 1, so the result is never 0.
float XMATH_sign(float a) { return a < 0.0f ? -1.0f : 1.0f; }

float XMATH_clamp(float x, float a, float b) {
    // The bounds may come in either order. A NaN x fails both comparisons below and is returned
    // unchanged.
    float lo = a < b ? a : b;
    float hi = a < b ? b : a;
    if (x < lo) return lo;
    if (x > hi) return hi;
    return x;
}

long XMATH_random(void) { return (long)rand(); }

long XMATH_randomrgn(long lo, long hi) {
    // Equal bounds would make the remainder below divide by 0. Otherwise, with lo below hi, hi
    // itself is not drawn: 5 and 8 give 5, 6 or 7.
    if (lo == hi) return lo;
    return lo + (long)rand() % (hi - lo);
}

float XMATH_randomrgnF(float lo, float hi) {
    // n = trunc((hi - lo) * 10000); a range below 0.0001 has no step to draw from.
    float span = (hi - lo) * 10000.0f;
    // Written as a negated test so that a NaN span also returns lo, as does a reversed range. For
    // 0 to 0.5 the span is 5000, and the draws run from 0 to 0.4999 in steps of 0.0001.
    if (!(span >= 1.0f) || span > 2147483647.0f) return lo;
    long n = (long)span;
    return lo + (float)((long)rand() % n) / 10000.0f;
}

double XMATH_FirstCurve(double a, double b, double c, double d, double e, double x) {
    // Both c and e are divisors in the exponents; when either is practically 0 the whole curve
    // yields 0, without even the constant term a.
    if (fabs(c) < (double)1e-7f || fabs(e) < (double)1e-7f) return 0.0;
    return a + b * exp(-x / c) + d * exp(-x / e);
}

double XMATH_SecondCurve(double a, double b, double c, double x) {
    // Evaluates a + b x + c x^2 with fused steps, each rounded once. With a = 1, b = 2, c = 3 and
    // x = 2 the inner step gives 5 and the outer one 6 * 2 + 5 = 17.
    return fma(c * x, x, fma(b, x, a));
}

// ---------------------------------------------------------------- matrices

_tag_XMatrix* XMATRIX_Identify(_tag_XMatrix* m) {
    if (!m) return nullptr;
    SetIdentity(m->m);
    return m;
}

_tag_XMatrix* XMATRIX_Translate(_tag_XMatrix* m, float tx, float ty, float tz) {
    if (!m) return nullptr;
    SetIdentity(m->m);
    // Matrices are stored column by column, so elements 12 to 14 are the fourth column, the one
    // XMATRIX_MulVector multiplies by w.
    m->m[12] = tx;
    m->m[13] = ty;
    m->m[14] = tz;
    return m;
}

_tag_XMatrix* XMATRIX_Scale(_tag_XMatrix* m, float sx, float sy, float sz) {
    if (!m) return nullptr;
    SetIdentity(m->m);
    m->m[0] = sx;
    m->m[5] = sy;
    m->m[10] = sz;
    return m;
}

// A rotation in the plane of the two axes i, j (element indices of the diagonal).
static _tag_XMatrix* Rotate(_tag_XMatrix* m, float degrees, int i, int j) {
    if (!m) return nullptr;
    float r = DegreesToRadians(degrees);
    float c = cosf(r), s = sinf(r);
    SetIdentity(m->m);
    // Column i receives (c, s) and column j (-s, c) in the i, j plane, so a positive angle turns
    // axis i towards axis j. XMATRIX_RotateZ with 90 degrees takes (1, 0, 0) to (0, 1, 0).
    m->m[i * 4 + i] = c;
    m->m[i * 4 + j] = s;
    m->m[j * 4 + i] = -s;
    m->m[j * 4 + j] = c;
    return m;
}

_tag_XMatrix* XMATRIX_RotateX(_tag_XMatrix* m, float degrees) { return Rotate(m, degrees, 1, 2); }
// The axes are passed as z, x rather than x, z to keep the same sense of rotation as the other
// two; swapping them would reverse the angle.
_tag_XMatrix* XMATRIX_RotateY(_tag_XMatrix* m, float degrees) { return Rotate(m, degrees, 2, 0); }
_tag_XMatrix* XMATRIX_RotateZ(_tag_XMatrix* m, float degrees) { return Rotate(m, degrees, 0, 1); }

_tag_XMatrix* XMATRIX_Perspective(_tag_XMatrix* m, float fovyDegrees, float aspect, float zNear, float zFar) {
    if (!m) return nullptr;
    // Dividing by 360 instead of 180 converts to radians and halves the angle in one step, as the
    // tangent needs half the field of view.
    double half = (double)fovyDegrees * 3.14159265358979323846 / 360.0;
    double f = 1.0 / tan(half);
    for (int i = 0; i < 16; ++i) m->m[i] = 0.0f;
    m->m[0] = (float)(f / (double)aspect);
    m->m[5] = (float)f;
    m->m[10] = (float)(((double)zFar + zNear) / ((double)zNear - zFar));
    // Copies -z into w, so the later division by w shrinks distant points. With near 1 and far 3,
    // elements 10 and 14 are -2 and -3: z = -1 gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1. Near
    // and far must differ, and aspect must not be 0.
    m->m[11] = -1.0f;
    m->m[14] = (float)(2.0 * zFar * zNear / ((double)zNear - zFar));
    return m;
}

_tag_XMatrix* XMATRIX_LookAt(_tag_XMatrix* m, float eyeX, float eyeY, float eyeZ, float centreX, float centreY,
                             float centreZ, _tag_XVector up) {
    if (!m) return nullptr;
    _tag_XVector eye = {eyeX, eyeY, eyeZ, 0.0f};
    // Points from the target back to the eye, so the camera looks along its own negative z axis.
    _tag_XVector f = {eyeX - centreX, eyeY - centreY, eyeZ - centreZ, 0.0f};
    XVECTOR_SelfNormalize(&f);
    // Order matters: s is perpendicular to up and f, and u is then rebuilt from f and s, so up
    // need not be perpendicular to the view direction. If up is parallel to it, or the eye lies on
    // the target, the normalising step leaves zero axes instead of dividing by 0.
    _tag_XVector s = XVECTOR_CrossMul(up, f);
    XVECTOR_SelfNormalize(&s);
    _tag_XVector u = XVECTOR_CrossMul(f, s);
    float* e = m->m;
    e[0] = s.x; e[4] = s.y; e[8] = s.z;
    e[1] = u.x; e[5] = u.y; e[9] = u.z;
    e[2] = f.x; e[6] = f.y; e[10] = f.z;
    e[3] = 0.0f; e[7] = 0.0f; e[11] = 0.0f;
    // The translation is the eye position expressed in the new axes and negated, which moves the
    // eye to the origin. An eye at (0, 0, 5) looking at the origin with up (0, 1, 0) gives 0, 0,
    // -5.
    e[12] = -XVECTOR_DotMul(s, eye);
    e[13] = -XVECTOR_DotMul(u, eye);
    e[14] = -XVECTOR_DotMul(f, eye);
    e[15] = 1.0f;
    return m;
}

_tag_XMatrix* XMATRIX_Mul(const _tag_XMatrix* a, const _tag_XMatrix* b, _tag_XMatrix* out) {
    if (!a || !b || !out) return nullptr;
    _tag_XMatrix t;  // out may be a or b
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            // With column storage this is the product b times a, so the result applies a first and
            // b second. A scale by 2 as a and a shift by 1 as b take x = 3 to 7, not 8.
            for (int k = 0; k < 4; ++k) sum += a->m[i * 4 + k] * b->m[k * 4 + j];
            t.m[i * 4 + j] = sum;
        }
    }
    *out = t;
    return out;
}

_tag_XVector XMATRIX_MulVector(const _tag_XMatrix* m, _tag_XVector v) {
    // Without a matrix the vector comes back unchanged, as if by the identity.
    if (!m) return v;
    const float* e = m->m;
    _tag_XVector r;
    // The caller's w decides whether the translation counts: 1 for a point, 0 for a direction.
    r.x = e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12] * v.w;
    r.y = e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13] * v.w;
    r.z = e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14] * v.w;
    r.w = e[3] * v.x + e[7] * v.y + e[11] * v.z + e[15] * v.w;
    return r;
}

long XMATRIX_Inverse(const _tag_XMatrix* src, _tag_XMatrix* dst) {
    if (!src || !dst) return XERR_INVALID_PARAM;
    const float* m = src->m;
    float inv[16];
    // The sixteen entries are the cofactors of the source, already transposed; dividing them by
    // the determinant gives the inverse. All are computed before dst is written.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expands the determinant with the cofactors found above, so no further 3 by 3 products are
    // needed.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The limit is absolute, so very small scales are refused as well: 0.004 on three axes has
    // determinant 6.4e-8. NaN passes the first comparison and needs the second. On refusal dst
    // keeps its old contents.
    if (fabsf(det) < 1e-7f || det != det) return XERR_INVALID_PARAM;
    float r = 1.0f / det;
    for (int i = 0; i < 16; ++i) dst->m[i] = inv[i] * r;  // dst may be src: inv holds everything
    return XERR_NONE;
}

long XMATRIX_Transposition(const _tag_XMatrix* src, _tag_XMatrix* dst) {
    if (!src || !dst) return XERR_INVALID_PARAM;
    // Collecting the result in a local lets src and dst be the same matrix.
    _tag_XMatrix t;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) t.m[r * 4 + c] = src->m[c * 4 + r];
    *dst = t;
    return XERR_NONE;
}

// ---------------------------------------------------------------- vectors

float XVECTOR_GetLength(_tag_XVector v) { return sqrtf(v.x * v.x + v.y * v.y + v.z * v.z); }

_tag_XVector XVECTOR_MulScalar(_tag_XVector v, float s) {
    // Only x, y and z are scaled; w is carried over, as in the other vector helpers that take one
    // vector.
    _tag_XVector r = {s * v.x, s * v.y, s * v.z, v.w};
    return r;
}

long XVECTOR_SelfMulScalar(_tag_XVector* v, float s) {
    if (!v) return XERR_INVALID_PARAM;
    *v = XVECTOR_MulScalar(*v, s);
    return XERR_NONE;
}

_tag_XVector XVECTOR_Normalize(_tag_XVector v) {
    float len = XVECTOR_GetLength(v);
    _tag_XVector r = {0.0f, 0.0f, 0.0f, v.w};
    // Vectors too short to have a reliable direction become zero instead of being divided by a
    // tiny length. Callers can detect this by a length of exactly 0, as
    // XQUATERNION_CalcByTwoVectors does.
    if (len > 1e-7f) {
        r.x = v.x / len;
        r.y = v.y / len;
        r.z = v.z / len;
    }
    return r;
}

long XVECTOR_SelfNormalize(_tag_XVector* v) {
    if (!v) return XERR_INVALID_PARAM;
    float len = XVECTOR_GetLength(*v);
    if (len > 1e-7f) {
        // Multiplies by the reciprocal where XVECTOR_Normalize divides, so the last bits of the
        // two results can differ.
        float r = 1.0f / len;
        v->x *= r;
        v->y *= r;
        v->z *= r;
    } else {
        v->x = v->y = v->z = 0.0f;
    }
    return XERR_NONE;
}

_tag_XVector XVECTOR_Add(_tag_XVector a, _tag_XVector b) {
    // The w of a is kept and that of b ignored, so swapping the operands can change w.
    _tag_XVector r = {a.x + b.x, a.y + b.y, a.z + b.z, a.w};
    return r;
}

_tag_XVector XVECTOR_Sub(_tag_XVector a, _tag_XVector b) {
    _tag_XVector r = {a.x - b.x, a.y - b.y, a.z - b.z, a.w};
    return r;
}

long XVECTOR_SelfAdd(_tag_XVector* a, _tag_XVector b) {
    if (!a) return XERR_INVALID_PARAM;
    *a = XVECTOR_Add(*a, b);
    return XERR_NONE;
}

long XVECTOR_SelfSub(_tag_XVector* a, _tag_XVector b) {
    if (!a) return XERR_INVALID_PARAM;
    *a = XVECTOR_Sub(*a, b);
    return XERR_NONE;
}

// The w components play no part, since the length uses x, y and z only.
float XVECTOR_GetDistance(_tag_XVector a, _tag_XVector b) { return XVECTOR_GetLength(XVECTOR_Sub(a, b)); }

float XVECTOR_DotMul(_tag_XVector a, _tag_XVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float XVECTOR_GetAngle(_tag_XVector a, _tag_XVector b) {
    // Rounding can carry the dot product of unit vectors just past 1, where acos has no value.
    return acosf(XMATH_clamp(XVECTOR_DotMul(a, b), -1.0f, 1.0f));
}

_tag_XVector XVECTOR_CrossMul(_tag_XVector a, _tag_XVector b) {
    // Swapping a and b flips the sign of the result; x cross y gives +z. The w of 0 marks a
    // direction, which XMATRIX_MulVector does not translate.
    _tag_XVector r = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
    return r;
}

// ---------------------------------------------------------------- quaternions

long XQUATERNION_Identify(_tag_XQuaternion* q) {
    if (!q) return XERR_INVALID_PARAM;
    q->w = 1.0f;
    q->x = q->y = q->z = 0.0f;
    return XERR_NONE;
}

float XQUATERNION_GetLength(_tag_XQuaternion q) { return sqrtf(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z); }

_tag_XQuaternion XQUATERNION_Conjugate(_tag_XQuaternion q) {
    // The initialiser relies on the member order w, x, y, z.
    _tag_XQuaternion r = {q.w, -q.x, -q.y, -q.z};
    return r;
}

long XQUATERNION_ConjugateSelf(_tag_XQuaternion* q) {
    if (!q) return XERR_INVALID_PARAM;
    *q = XQUATERNION_Conjugate(*q);
    return XERR_NONE;
}

_tag_XQuaternion XQUATERNION_Inverse(_tag_XQuaternion q) {
    // This is the squared length: the inverse is the conjugate divided by it, which for a unit
    // quaternion is just the conjugate. A zero quaternion has no inverse and yields all zeros, not
    // the identity.
    float n = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    _tag_XQuaternion r = {0.0f, 0.0f, 0.0f, 0.0f};
    if (n > 0.0f) {
        r.w = q.w / n;
        r.x = -q.x / n;
        r.y = -q.y / n;
        r.z = -q.z / n;
    }
    return r;
}

long XQUATERNION_InverseSelf(_tag_XQuaternion* q) {
    if (!q) return XERR_INVALID_PARAM;
    *q = XQUATERNION_Inverse(*q);
    return XERR_NONE;
}

_tag_XQuaternion XQUATERNION_CrossMul(_tag_XQuaternion a, _tag_XQuaternion b) {
    _tag_XQuaternion r;
    // The product does not commute: as rotations, b acts first and then a. For unit quaternions,
    // converting the product to a matrix therefore matches XMATRIX_Mul with the matrix of b as its
    // first argument and that of a as its second.
    r.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    r.x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    r.y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
    r.z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
    return r;
}

float XQUATERNION_DotMul(_tag_XQuaternion a, _tag_XQuaternion b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

_tag_XQuaternion XQUATERNION_Sub(_tag_XQuaternion a, _tag_XQuaternion b) {
    // Yields the rotation that leads from a to b: a multiplied by the result gives b again,
    // provided a is not zero.
    return XQUATERNION_CrossMul(XQUATERNION_Inverse(a), b);
}

_tag_XMatrix* XQUATERNION_to_Matrix(_tag_XMatrix* m, _tag_XQuaternion q) {
    if (!m) return nullptr;
    float* e = m->m;
    for (int i = 0; i < 16; ++i) e[i] = 0.0f;
    // Holds for unit quaternions only; nothing is normalised here. A quarter turn about z has w
    // and z near 0.7071, making elements 0, 1 and 4 about 0, 1 and -1, the same as XMATRIX_RotateZ
    // with 90.
    e[0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    e[1] = 2.0f * q.x * q.y + 2.0f * q.w * q.z;
    e[2] = 2.0f * q.x * q.z - 2.0f * q.w * q.y;
    e[4] = 2.0f * q.x * q.y - 2.0f * q.w * q.z;
    e[5] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    e[6] = 2.0f * q.y * q.z + 2.0f * q.w * q.x;
    e[8] = 2.0f * q.x * q.z + 2.0f * q.w * q.y;
    e[9] = 2.0f * q.y * q.z - 2.0f * q.w * q.x;
    e[10] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    e[15] = 1.0f;
    return m;
}

_tag_XQuaternion XQUATERNION_CalcByVectorAndAngle(_tag_XVector axis, float radians) {
    // A quaternion stores half the rotation angle. The axis must have unit length for a unit
    // result, and the angle is in radians, unlike the degrees of the matrix rotations.
    float h = radians / 2.0f;
    float s = sinf(h);
    _tag_XQuaternion r = {cosf(h), s * axis.x, s * axis.y, s * axis.z};
    return r;
}

_tag_XQuaternion XQUATERNION_CalcByTwoVectors(_tag_XVector u, _tag_XVector v) {
    _tag_XQuaternion id = {1.0f, 0.0f, 0.0f, 0.0f};
    _tag_XVector a = XVECTOR_Normalize(u), b = XVECTOR_Normalize(v);
    // A zero input has no direction to turn from or to, so no rotation is returned.
    if (XVECTOR_GetLength(a) == 0.0f || XVECTOR_GetLength(b) == 0.0f) return id;
    _tag_XVector axis = XVECTOR_CrossMul(a, b);
    float angle = XVECTOR_GetAngle(a, b);
    // For unit vectors the length of the cross product is the sine of the angle. Near 0 its
    // direction is mostly rounding noise, so parallel and opposite vectors are told apart below by
    // the sign of the dot product.
    if (XVECTOR_GetLength(axis) > 1e-6f) return XQUATERNION_CalcByVectorAndAngle(XVECTOR_Normalize(axis), angle);
    if (XVECTOR_DotMul(a, b) > 0.0f) return id;
    // Opposite directions: a half turn about any axis perpendicular to a.
    _tag_XVector other = fabsf(a.x) < 0.9f ? _tag_XVector{1.0f, 0.0f, 0.0f, 0.0f} : _tag_XVector{0.0f, 1.0f, 0.0f, 0.0f};
    // The helper axis is x unless a lies close to x, then y, so the cross product cannot vanish.
    // For a = (1, 0, 0) the axis becomes z, and half a turn about it gives (-1, 0, 0).
    axis = XVECTOR_Normalize(XVECTOR_CrossMul(a, other));
    return XQUATERNION_CalcByVectorAndAngle(axis, kPi);
}

// ---------------------------------------------------------------- value noise

CXPerlinRandomGenerator::CXPerlinRandomGenerator() {}
CXPerlinRandomGenerator::~CXPerlinRandomGenerator() {}

float CXPerlinRandomGenerator::Noise1(int x, int y) {
    // 32-bit wrapping arithmetic, done unsigned (signed overflow has no defined result).
    uint32_t n = (uint32_t)x + 57u * (uint32_t)y;
    // Hashes the lattice point without any stored state, so the same x and y give the same value
    // on each call.
    n = (n << 13) ^ n;
    uint32_t v = (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
    // The factor is about 2 / 2^31, mapping the 31-bit value onto 1 down to -1: 0 gives 1 and 2^30
    // gives about 0.
    return fmaf(-(float)v, 9.313226e-10f, 1.0f);
}

// x + d with 32-bit wrapping, for the neighbours of the lattice edge.
static inline int Wrap(int x, int d) { return (int)((uint32_t)x + (uint32_t)d); }

float CXPerlinRandomGenerator::SmoothNoise_1(int x, int y) {
    float corners = Noise1(Wrap(x, -1), Wrap(y, -1)) + Noise1(Wrap(x, 1), Wrap(y, -1)) +
                    Noise1(Wrap(x, -1), Wrap(y, 1)) + Noise1(Wrap(x, 1), Wrap(y, 1));
    float sides = Noise1(Wrap(x, -1), y) + Noise1(Wrap(x, 1), y) + Noise1(x, Wrap(y, -1));
    sides = sides + Noise1(x, Wrap(y, 1));
    float centre = Noise1(x, y);
    // The weights are 1/4 for the centre, 1/8 for each of four sides and 1/16 for each of four
    // corners. They add up to 1, so smoothing keeps the range of Noise1.
    return fmaf(centre, 0.25f, fmaf(corners, 0.0625f, sides * 0.125f));
}

float CXPerlinRandomGenerator::Cosine_XINTerpolate(float a, float b, float t) {
    // The weight of b eases in and out: 0 at t = 0, about 0.146 at 0.25, 0.5 at 0.5 and 1 at t =
    // 1.
    double f = (1.0 - cos((double)t * 3.1415927)) * 0.5;
    return (float)((double)a * (1.0 - f) + (double)b * f);
}

float CXPerlinRandomGenerator::XINTerpolatedNoise_1(float x, float y) {
    double cx = floor((double)x + 0.5), cy = floor((double)y + 0.5);
    // Cells beyond the 32-bit lattice are pinned to its edge; no number gives cell 0.
    if (cx != cx) cx = 0.0;
    if (cy != cy) cy = 0.0;
    // The upper limit is one below the largest int because ix + 1 and iy + 1 are formed below.
    // Pinning has to come before the casts, as converting an out-of-range double to int is
    // undefined.
    if (cx > 2147483646.0) cx = 2147483646.0;
    if (cx < -2147483647.0) cx = -2147483647.0;
    if (cy > 2147483646.0) cy = 2147483646.0;
    if (cy < -2147483647.0) cy = -2147483647.0;
    int ix = (int)cx, iy = (int)cy;
    float fx = x - (float)ix, fy = y - (float)iy;
    // Blends along x in two neighbouring rows, then blends the two results along y.
    float i1 = Cosine_XINTerpolate(SmoothNoise_1(ix, iy), SmoothNoise_1(ix + 1, iy), fx);
    float i2 = Cosine_XINTerpolate(SmoothNoise_1(ix, iy + 1), SmoothNoise_1(ix + 1, iy + 1), fx);
    return Cosine_XINTerpolate(i1, i2, fy);
}

float CXPerlinRandomGenerator::PerlinNoise_2D(float x, float y) {
    float total = 0.0f;
    // Sums three layers with frequencies 1, 2 and 4 and amplitudes 1, 0.68 and 0.4624. The sum is
    // not rescaled, so it can reach about 2.14 either side of 0 rather than 1.
    for (int i = 0; i < 3; ++i) {
        float frequency = (float)pow(2.0, (double)i);
        float amplitude = (float)pow((double)0.68f, (double)i);
        total = fmaf(amplitude, XINTerpolatedNoise_1(x * frequency, y * frequency), total);
    }
    return total;
}
