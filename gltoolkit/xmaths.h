// Vector, matrix and quaternion maths, scalar wrappers, fitting curves, random numbers and a
// two-dimensional value-noise generator. Single precision unless a function says double.
//
// Matrices are sixteen floats in OpenGL element order (column-major): element [col * 4 + row];
// a translation sits in elements 12, 13, 14 and vectors are transformed as column vectors.
// Angles of the XMATRIX_* family are degrees; those of XMATH_* and XQUATERNION_* radians.
#pragma once

#include "platform/xtypes.h"

typedef struct _tag_XMatrix {
    float m[16];
} _tag_XMatrix;

// A vector of four floats; the XVECTOR_* functions work on x, y, z and keep the first operand's w.
// The quad builders read one as a colour (r, g, b, a).
typedef struct _tag_XVector {
    float x, y, z, w;
} _tag_XVector;

// A quaternion w + xi + yj + zk; the identity is (1, 0, 0, 0).
typedef struct _tag_XQuaternion {
    float w, x, y, z;
} _tag_XQuaternion;

static_assert(sizeof(_tag_XMatrix) == 64, "_tag_XMatrix layout");
static_assert(sizeof(_tag_XVector) == 16, "_tag_XVector layout");
static_assert(sizeof(_tag_XQuaternion) == 16, "_tag_XQuaternion layout");

XEXTERN_C_BEGIN

// ---------------------------------------------------------------- scalars
XEXPORT float XMATH_sin(float a);
XEXPORT float XMATH_cos(float a);
XEXPORT float XMATH_tan(float a);
XEXPORT float XMATH_asin(float a);
XEXPORT float XMATH_acos(float a);
XEXPORT float XMATH_atan(float a);
XEXPORT float XMATH_atan2(float y, float x);
XEXPORT float XMATH_sqrt(float a);
XEXPORT double XMATH_exp(double a);
XEXPORT double XMATH_pow(double a, double b);
XEXPORT float XMATH_abs(float a);
// -1.0 for a negative argument, else 1.0 (0 gives 1.0).
XEXPORT float XMATH_sign(float a);
// x limited to [min(a, b), max(a, b)]; the bounds may come in either order.
XEXPORT float XMATH_clamp(float x, float a, float b);
// rand() of the system library.
XEXPORT long XMATH_random(void);
// lo when lo == hi, else lo + rand() % (hi - lo): in [lo, hi) for hi > lo.
XEXPORT long XMATH_randomrgn(long lo, long hi);
// lo + (rand() % n) / 10000 with n = trunc((hi - lo) * 10000); lo when n < 1 (range under 0.0001).
XEXPORT float XMATH_randomrgnF(float lo, float hi);
// 0 when |c| or |e| is below 1e-7, else a + b exp(-x / c) + d exp(-x / e).
XEXPORT double XMATH_FirstCurve(double a, double b, double c, double d, double e, double x);
// a + b x + c x x, with fused multiply-adds.
XEXPORT double XMATH_SecondCurve(double a, double b, double c, double x);

// ---------------------------------------------------------------- matrices
// Each writes a whole matrix into its first argument and returns it (null gives null).
XEXPORT _tag_XMatrix* XMATRIX_Identify(_tag_XMatrix* m);
XEXPORT _tag_XMatrix* XMATRIX_Translate(_tag_XMatrix* m, float tx, float ty, float tz);
XEXPORT _tag_XMatrix* XMATRIX_Scale(_tag_XMatrix* m, float sx, float sy, float sz);
XEXPORT _tag_XMatrix* XMATRIX_RotateX(_tag_XMatrix* m, float degrees);
XEXPORT _tag_XMatrix* XMATRIX_RotateY(_tag_XMatrix* m, float degrees);
// Counter-clockwise for positive angles with y up.
XEXPORT _tag_XMatrix* XMATRIX_RotateZ(_tag_XMatrix* m, float degrees);
// The usual right-handed projection: f = 1 / tan(fovy / 2); elements 0 = f / aspect, 5 = f,
// 10 = (far + near) / (near - far), 11 = -1, 14 = 2 far near / (near - far); others 0.
XEXPORT _tag_XMatrix* XMATRIX_Perspective(_tag_XMatrix* m, float fovyDegrees, float aspect, float zNear, float zFar);
// A right-handed viewing matrix looking from the eye at the centre: rows s, u, f with
// f = normalise(eye - centre), s = normalise(up x f), u = f x s, translation -(s, u, f) . eye.
XEXPORT _tag_XMatrix* XMATRIX_LookAt(_tag_XMatrix* m, float eyeX, float eyeY, float eyeZ,
                                     float centreX, float centreY, float centreZ, _tag_XVector up);
// out[i * 4 + j] = sum over k of a[i * 4 + k] * b[k * 4 + j]: in column-major terms out = b * a,
// the transform that applies a first and then b. out may be a or b. Returns out.
XEXPORT _tag_XMatrix* XMATRIX_Mul(const _tag_XMatrix* a, const _tag_XMatrix* b, _tag_XMatrix* out);
// m * v for a column vector (all four components). A null m returns v.
XEXPORT _tag_XVector XMATRIX_MulVector(const _tag_XMatrix* m, _tag_XVector v);
// Inverse by cofactors: 2 (dst unchanged) when |determinant| < 1e-7 or an argument is null,
// else 0. dst may be src.
XEXPORT long XMATRIX_Inverse(const _tag_XMatrix* src, _tag_XMatrix* dst);
// dst = transpose(src); dst may be src. 2 for a null argument, else 0.
XEXPORT long XMATRIX_Transposition(const _tag_XMatrix* src, _tag_XMatrix* dst);

// ---------------------------------------------------------------- vectors (x, y, z)
XEXPORT float XVECTOR_GetLength(_tag_XVector v);
XEXPORT _tag_XVector XVECTOR_MulScalar(_tag_XVector v, float s);
XEXPORT long XVECTOR_SelfMulScalar(_tag_XVector* v, float s);
// (x, y, z) / length with w kept; (0, 0, 0, w) when the length is not above 1e-7.
XEXPORT _tag_XVector XVECTOR_Normalize(_tag_XVector v);
XEXPORT long XVECTOR_SelfNormalize(_tag_XVector* v);
XEXPORT _tag_XVector XVECTOR_Add(_tag_XVector a, _tag_XVector b);
XEXPORT _tag_XVector XVECTOR_Sub(_tag_XVector a, _tag_XVector b);
XEXPORT long XVECTOR_SelfAdd(_tag_XVector* a, _tag_XVector b);
XEXPORT long XVECTOR_SelfSub(_tag_XVector* a, _tag_XVector b);
XEXPORT float XVECTOR_GetDistance(_tag_XVector a, _tag_XVector b);
XEXPORT float XVECTOR_DotMul(_tag_XVector a, _tag_XVector b);
// acos of the dot product (clamped to [-1, 1]) in radians; the vectors are expected to be unit length.
XEXPORT float XVECTOR_GetAngle(_tag_XVector a, _tag_XVector b);
// a x b with w = 0.
XEXPORT _tag_XVector XVECTOR_CrossMul(_tag_XVector a, _tag_XVector b);

// ---------------------------------------------------------------- quaternions
XEXPORT long XQUATERNION_Identify(_tag_XQuaternion* q);
XEXPORT float XQUATERNION_GetLength(_tag_XQuaternion q);
XEXPORT _tag_XQuaternion XQUATERNION_Conjugate(_tag_XQuaternion q);
XEXPORT long XQUATERNION_ConjugateSelf(_tag_XQuaternion* q);
// conjugate(q) / |q|^2, so that q * inverse(q) is the identity; a zero quaternion stays zero.
XEXPORT _tag_XQuaternion XQUATERNION_Inverse(_tag_XQuaternion q);
XEXPORT long XQUATERNION_InverseSelf(_tag_XQuaternion* q);
// The Hamilton product a b.
XEXPORT _tag_XQuaternion XQUATERNION_CrossMul(_tag_XQuaternion a, _tag_XQuaternion b);
XEXPORT float XQUATERNION_DotMul(_tag_XQuaternion a, _tag_XQuaternion b);
// inverse(a) b: the rotation that leads from a to b.
XEXPORT _tag_XQuaternion XQUATERNION_Sub(_tag_XQuaternion a, _tag_XQuaternion b);
// The rotation matrix of a unit quaternion (column-major). Returns m.
XEXPORT _tag_XMatrix* XQUATERNION_to_Matrix(_tag_XMatrix* m, _tag_XQuaternion q);
// (cos(a / 2), sin(a / 2) axis): a turn by a radians about a unit axis.
XEXPORT _tag_XQuaternion XQUATERNION_CalcByVectorAndAngle(_tag_XVector axis, float radians);
// The shortest rotation that turns the direction of u into the direction of v: about the
// normalised u x v by the angle between them (identity for parallel or zero vectors, a half
// turn about a perpendicular axis for opposite ones).
XEXPORT _tag_XQuaternion XQUATERNION_CalcByTwoVectors(_tag_XVector u, _tag_XVector v);

XEXTERN_C_END

// Two-dimensional value noise; the methods keep no state.
class XEXPORT CXPerlinRandomGenerator {
public:
    CXPerlinRandomGenerator();
    virtual ~CXPerlinRandomGenerator();

    // Hash noise of an integer lattice point, in (-1, 1].
    float Noise1(int x, int y);
    // The lattice noise smoothed over the eight neighbours (corners 1/16, sides 1/8, centre 1/4).
    float SmoothNoise_1(int x, int y);
    // Cosine interpolation between a and b at t in [0, 1].
    float Cosine_XINTerpolate(float a, float b, float t);
    float XINTerpolatedNoise_1(float x, float y);
    // Three octaves: frequencies 1, 2, 4 and amplitudes 1, 0.68, 0.68^2.
    float PerlinNoise_2D(float x, float y);
};
