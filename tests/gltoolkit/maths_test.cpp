// Vector, matrix and quaternion maths, checked against independent double-precision forms.
#include <gtest/gtest.h>
#include <limits.h>
#include <math.h>
#include <stdint.h>

#include "gltoolkit/xmaths.h"

namespace {

// ---------------------------------------------------------------- independent references

struct Mat {  // column-major, double
    // The element in column c and row r sits at e[c * 4 + r], so a translation fills e[12], e[13]
    // and e[14].
    double e[16];
};

// Copies element for element without transposing, so the comparisons hold only while the toolkit
// matrix is column-major as well.
Mat FromX(const _tag_XMatrix& m) {
    Mat r;
    for (int i = 0; i < 16; ++i) r.e[i] = m.m[i];
    return r;
}

// (A B) for column-major matrices.
Mat MulRef(const Mat& A, const Mat& B) {
    Mat r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            // The sum runs in double, so any difference a test finds comes almost entirely from
            // the toolkit's float arithmetic and not from this reference.
            double s = 0;
            for (int k = 0; k < 4; ++k) s += A.e[k * 4 + row] * B.e[c * 4 + k];
            r.e[c * 4 + row] = s;
        }
    return r;
}

// Rodrigues: the rotation by angle (radians) about the unit axis k, column-major.
Mat Rodrigues(double kx, double ky, double kz, double angle) {
    // The axis is brought to unit length here, so callers may hand in one such as (1, 1, 0). A
    // zero axis would divide by zero.
    double n = sqrt(kx * kx + ky * ky + kz * kz);
    kx /= n, ky /= n, kz /= n;
    double c = cos(angle), s = sin(angle), t = 1 - c;
    // R is written as [row][column] and turned into column-major order by the loop below. For the
    // z axis and a quarter turn, c = 0 and s = 1, so column 0 becomes (0, 1, 0): x turns into y.
    double R[3][3] = {{c + kx * kx * t, kx * ky * t - kz * s, kx * kz * t + ky * s},
                      {ky * kx * t + kz * s, c + ky * ky * t, ky * kz * t - kx * s},
                      {kz * kx * t - ky * s, kz * ky * t + kx * s, c + kz * kz * t}};
    Mat m = {};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) m.e[col * 4 + row] = R[row][col];
    m.e[15] = 1;
    return m;
}

// A tolerance of 0 demands equal values. The checks don't stop the test, so one run reports every
// element that differs.
void ExpectMatNear(const _tag_XMatrix& a, const Mat& b, double tol, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.e[i], tol) << what << " element " << i;
}

void ExpectVecNear(_tag_XVector v, double x, double y, double z, double w, double tol, const char* what) {
    EXPECT_NEAR(v.x, x, tol) << what;
    EXPECT_NEAR(v.y, y, tol) << what;
    EXPECT_NEAR(v.z, z, tol) << what;
    EXPECT_NEAR(v.w, w, tol) << what;
}

// With the default w = 1 the vector is a point and picks up translations. Directions pass w = 0,
// which a translation leaves alone.
_tag_XVector V(float x, float y, float z, float w = 1.0f) { return _tag_XVector{x, y, z, w}; }

// ---------------------------------------------------------------- matrices

// Mul(a, b) applies a first and then b, in both orders of a translation and a scale.
TEST(XMatrix, MulAppliesFirstArgumentFirst) {
    _tag_XMatrix t, s, m;
    XMATRIX_Translate(&t, 1, 0, 0);
    XMATRIX_Scale(&s, 2, 2, 2);
    struct Case {
        const _tag_XMatrix* a;
        const _tag_XMatrix* b;
        float x;
        const char* why;
    } cases[] = {
        {&t, &s, 2.0f, "translate by 1, then scale by 2"},
        {&s, &t, 1.0f, "scale (the origin stays), then translate"},
    };
    for (const Case& c : cases) {
        XMATRIX_Mul(c.a, c.b, &m);
        // The origin moves to 1 and doubles to 2 in the first case; in the second it stays 0 and
        // then moves to 1. These small integers are exact in float, so the tolerance can be 0.
        ExpectVecNear(XMATRIX_MulVector(&m, V(0, 0, 0)), c.x, 0, 0, 1, 0, c.why);
        // The same as the column-major product b * a.
        ExpectMatNear(m, MulRef(FromX(*c.b), FromX(*c.a)), 1e-6, c.why);
    }
}

TEST(XMatrix, MulMayWriteIntoEitherInput) {
    _tag_XMatrix a, b, expect;
    // The entries of a are multiples of 0.5 and those of b multiples of 0.25, all small; i = 1
    // gives 0.5 and 0.25. Products and sums are then exact in float, so the equality checks below
    // can't fail through rounding.
    for (int i = 0; i < 16; ++i) {
        a.m[i] = (float)(i * 3 % 7) - 2.5f;
        b.m[i] = (float)(i * 5 % 11) * 0.25f - 1.0f;
    }
    XMATRIX_Mul(&a, &b, &expect);
    // Each call overwrites one of these copies, so a and b stay intact for the other call. A
    // product written straight into its output would go on to read elements it had already
    // replaced.
    _tag_XMatrix a1 = a, b1 = b;
    XMATRIX_Mul(&a1, &b, &a1);
    XMATRIX_Mul(&a, &b1, &b1);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a1.m[i], expect.m[i]) << "out = a, element " << i;
        EXPECT_EQ(b1.m[i], expect.m[i]) << "out = b, element " << i;
    }
}

// The axis rotations against Rodrigues' formula, and the one the quads rely on: RotateZ(90).
TEST(XMatrix, AxisRotationsMatchRodrigues) {
    struct Case {
        _tag_XMatrix* (*fn)(_tag_XMatrix*, float);
        double kx, ky, kz;
        const char* name;
    } axes[] = {{XMATRIX_RotateX, 1, 0, 0, "X"}, {XMATRIX_RotateY, 0, 1, 0, "Y"}, {XMATRIX_RotateZ, 0, 0, 1, "Z"}};
    // The list takes in no turn, a negative angle and one past a full turn: 400 degrees must give
    // the same matrix as 40.
    const float degrees[] = {0, 30, 90, -45, 180, 270, 400};
    for (const Case& c : axes)
        for (float d : degrees) {
            _tag_XMatrix m;
            ASSERT_EQ(c.fn(&m, d), &m);
            // The functions under test take degrees while the reference takes radians, hence the
            // conversion.
            ExpectMatNear(m, Rodrigues(c.kx, c.ky, c.kz, d * M_PI / 180.0), 2e-6, c.name);
        }
    _tag_XMatrix rz;
    XMATRIX_RotateZ(&rz, 90);
    ExpectVecNear(XMATRIX_MulVector(&rz, V(1, 0, 0)), 0, 1, 0, 1, 1e-6, "RotateZ(90) turns x into y");
}

TEST(XMatrix, InverseOfSingularFailsAndLeavesDst) {
    _tag_XMatrix m, dst;
    XMATRIX_Scale(&m, 2, 3, 4);
    // A row of zeros makes the determinant 0, although the other scale factors, 2 and 4, are still
    // in place.
    m.m[1] = m.m[5] = m.m[9] = m.m[13] = 0.0f;  // row 1 all zero
    // The values 42 to 57 are exact in float and serve as markers: a partial result written before
    // the failure was noticed would replace some of them.
    for (int i = 0; i < 16; ++i) dst.m[i] = 42.0f + i;
    EXPECT_EQ(XMATRIX_Inverse(&m, &dst), 2);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(dst.m[i], 42.0f + i);
    EXPECT_EQ(XMATRIX_Inverse(nullptr, &dst), 2);
    EXPECT_EQ(XMATRIX_Inverse(&m, nullptr), 2);
}

TEST(XMatrix, InverseTimesMatrixIsIdentity) {
    _tag_XMatrix t, inv;
    XMATRIX_Translate(&t, 1, 2, 3);
    ASSERT_EQ(XMATRIX_Inverse(&t, &inv), 0);
    _tag_XMatrix expect;
    XMATRIX_Translate(&expect, -1, -2, -3);
    ExpectMatNear(inv, FromX(expect), 1e-6, "translation inverse");

    // Composite transforms, inverted also in place (dst = src).
    _tag_XMatrix r, s, a, b;
    XMATRIX_RotateY(&r, 37);
    XMATRIX_Scale(&s, 0.5f, 2, 3);
    // Both products build up in a, first the rotation, then the scale, then the translation. This
    // relies on Mul accepting its first input as its output.
    XMATRIX_Mul(&r, &s, &a);
    XMATRIX_Mul(&a, &t, &a);
    // m[3] is row 3 of column 0, which is 0 in rotations, scales and translations. With 0.1 there,
    // an inverse that took the last row to be (0, 0, 0, 1) would miss the identity.
    a.m[3] = 0.1f;  // a projective term too
    b = a;
    ASSERT_EQ(XMATRIX_Inverse(&b, &b), 0);
    // The product is formed in double from the untouched a and the inverted b, so the check
    // doesn't depend on XMATRIX_Mul a second time.
    Mat I = MulRef(FromX(a), FromX(b));
    Mat id = {};
    id.e[0] = id.e[5] = id.e[10] = id.e[15] = 1;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(I.e[i], id.e[i], 1e-5) << i;
}

TEST(XMatrix, TranspositionAndPerspectiveAndLookAt) {
    _tag_XMatrix a, t;
    for (int i = 0; i < 16; ++i) a.m[i] = (float)i;
    ASSERT_EQ(XMATRIX_Transposition(&a, &t), 0);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(t.m[r * 4 + c], a.m[c * 4 + r]);
    // In place, an element must be saved before its mirror image is written over it. The separate
    // result t, checked just above, is the reference.
    ASSERT_EQ(XMATRIX_Transposition(&a, &a), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], t.m[i]);

    // Perspective: the near plane maps to depth -1, the far plane to +1, the top of the view
    // cone at the near plane to y = 1 and its right side to x = 1.
    const double fovy = 60, aspect = 1.5, n = 0.5, f = 20;
    _tag_XMatrix p;
    XMATRIX_Perspective(&p, (float)fovy, (float)aspect, (float)n, (float)f);
    // The half angle is fovy / 2, hence the division by 360. Here it is 30 degrees, so top = 0.5 *
    // tan(30) = 0.2887 and right = 0.4330.
    const double top = n * tan(fovy * M_PI / 360.0), right = top * aspect;
    struct Probe {
        double x, y, z;
        double nx, ny, nz;
    } probes[] = {{0, 0, -n, 0, 0, -1}, {0, 0, -f, 0, 0, 1}, {0, top, -n, 0, 1, -1}, {right, 0, -n, 1, 0, -1}};
    for (const Probe& q : probes) {
        // The view looks along -z, so the probes lie at z = -n and z = -f. The product is in clip
        // space, and only the division by w below gives the -1 to 1 range.
        _tag_XVector c = XMATRIX_MulVector(&p, V((float)q.x, (float)q.y, (float)q.z));
        EXPECT_NEAR(c.x / c.w, q.nx, 1e-5);
        EXPECT_NEAR(c.y / c.w, q.ny, 1e-5);
        EXPECT_NEAR(c.z / c.w, q.nz, 1e-5);
    }

    // LookAt: the eye goes to the origin and the centre straight ahead (-z), up stays up.
    _tag_XMatrix v;
    // The up argument is a direction and so has w = 0. Eye and centre are 5 apart along z, which
    // is why the centre must land at z = -5.
    XMATRIX_LookAt(&v, 3, 4, 5, 3, 4, 0, V(0, 1, 0, 0));
    ExpectVecNear(XMATRIX_MulVector(&v, V(3, 4, 5)), 0, 0, 0, 1, 1e-5, "eye");
    ExpectVecNear(XMATRIX_MulVector(&v, V(3, 4, 0)), 0, 0, -5, 1, 1e-5, "centre");
    ExpectVecNear(XMATRIX_MulVector(&v, V(3, 5, 5)), 0, 1, 0, 1, 1e-5, "up");
}

// ---------------------------------------------------------------- vectors

TEST(XVector, NormaliseAngleCross) {
    ExpectVecNear(XVECTOR_Normalize(V(0, 0, 0, 5)), 0, 0, 0, 5, 0, "zero vector keeps w");
    ExpectVecNear(XVECTOR_Normalize(V(3, 0, 4, 7)), 0.6, 0, 0.8, 7, 1e-7, "3-4-5");
    // A length of 1e-9 counts as zero: the components become exactly 0 instead of being scaled up
    // to a unit vector. The call still returns 0 and w stays 2.
    _tag_XVector z = V(1e-9f, 0, 0, 2);
    ASSERT_EQ(XVECTOR_SelfNormalize(&z), 0);
    ExpectVecNear(z, 0, 0, 0, 2, 0, "tiny vector");
    EXPECT_EQ(XVECTOR_SelfNormalize(nullptr), 2);

    // Unit vectors whose rounded dot product with themselves exceeds 1: the angle is 0, not NaN.
    for (int i = 1; i < 200; ++i) {
        // Each i gives another direction, so the rounding of the squared length varies; i = 1
        // starts from (1, 7.1, 0.3). The length is never zero.
        _tag_XVector u = XVECTOR_Normalize(V((float)i, (float)(i * 7 % 13) + 0.1f, 0.3f * i));
        float same = XVECTOR_GetAngle(u, u);
        float opposite = XVECTOR_GetAngle(u, XVECTOR_MulScalar(u, -1));
        ASSERT_FALSE(isnan(same)) << i;
        ASSERT_FALSE(isnan(opposite)) << i;
        // The arc cosine is very steep near 1 and -1: an error of 6e-8 in the dot product already
        // moves the angle by about 3.5e-4. A much tighter bound than 1e-3 would fail on correct
        // results.
        EXPECT_NEAR(same, 0.0, 1e-3);
        EXPECT_NEAR(opposite, M_PI, 1e-3);
    }
    // The w of the result is 0 whatever the inputs carry, here 9 and 1.
    ExpectVecNear(XVECTOR_CrossMul(V(1, 0, 0, 9), V(0, 1, 0)), 0, 0, 1, 0, 0, "x cross y");
    // The differences are 3, 4 and 0, so the distance is 5. Taking w into account would add 9 * 9
    // under the root.
    EXPECT_FLOAT_EQ(XVECTOR_GetDistance(V(1, 2, 3, 0), V(4, 6, 3, 9)), 5.0f);
    ExpectVecNear(XVECTOR_Sub(V(1, 2, 3, 4), V(1, 1, 1, 1)), 0, 1, 2, 4, 0, "sub keeps a's w");
}

// ---------------------------------------------------------------- quaternions

// Rotate v by q as q v q*.
_tag_XVector RotateByQuaternion(_tag_XQuaternion q, _tag_XVector v) {
    // The vector becomes a quaternion with scalar part 0. The conjugate stands in for the inverse
    // below, which holds only for a q of length 1.
    _tag_XQuaternion p = {0, v.x, v.y, v.z};
    _tag_XQuaternion r = XQUATERNION_CrossMul(XQUATERNION_CrossMul(q, p), XQUATERNION_Conjugate(q));
    return V(r.x, r.y, r.z, 0);
}

TEST(XQuaternion, MatrixMatchesRodrigues) {
    struct Case {
        float x, y, z, angle;
    } cases[] = {{0, 0, 1, 1.5707964f}, {1, 1, 0, 0.7f}, {0.3f, -0.5f, 0.8f, 2.5f}, {1, 0, 0, 3.1415927f}};
    for (const Case& c : cases) {
        // The axis is normalised for the toolkit call, while Rodrigues does this itself and gets
        // the raw numbers. Angles are in radians here, unlike in the matrix rotations.
        _tag_XVector axis = XVECTOR_Normalize(V(c.x, c.y, c.z, 0));
        _tag_XQuaternion q = XQUATERNION_CalcByVectorAndAngle(axis, c.angle);
        EXPECT_NEAR(XQUATERNION_GetLength(q), 1.0, 1e-6);
        _tag_XMatrix m;
        ASSERT_EQ(XQUATERNION_to_Matrix(&m, q), &m);
        ExpectMatNear(m, Rodrigues(c.x, c.y, c.z, c.angle), 2e-6, "quaternion matrix");
    }
    _tag_XQuaternion id;
    ASSERT_EQ(XQUATERNION_Identify(&id), 0);
    _tag_XMatrix m;
    XQUATERNION_to_Matrix(&m, id);
    // At angle 0 the reference has c = 1, s = 0 and t = 0, which gives the identity without
    // rounding, so the tolerance is 0.
    ExpectMatNear(m, Rodrigues(0, 0, 1, 0), 0, "identity");
}

TEST(XQuaternion, InverseUndoesProduct) {
    const _tag_XQuaternion qs[] = {{2, 0, 0, 0}, {1, 2, 3, 4}, {0.5f, -1, 0.25f, 3}};
    for (const _tag_XQuaternion& q : qs) {
        // None of these quaternions has length 1. For (1, 2, 3, 4) the squared length is 30, so
        // the conjugate alone would give w = 30; the inverse has to divide by that.
        _tag_XQuaternion p = XQUATERNION_CrossMul(q, XQUATERNION_Inverse(q));
        EXPECT_NEAR(p.w, 1, 1e-6);
        EXPECT_NEAR(p.x, 0, 1e-6);
        EXPECT_NEAR(p.y, 0, 1e-6);
        EXPECT_NEAR(p.z, 0, 1e-6);
        // Sub(a, b) = inverse(a) b, so a Sub(a, b) = b.
        _tag_XQuaternion b = {0.3f, 0.1f, -0.7f, 0.2f};
        _tag_XQuaternion back = XQUATERNION_CrossMul(q, XQUATERNION_Sub(q, b));
        EXPECT_NEAR(back.w, b.w, 1e-5);
        EXPECT_NEAR(back.x, b.x, 1e-5);
        EXPECT_NEAR(back.y, b.y, 1e-5);
        EXPECT_NEAR(back.z, b.z, 1e-5);
    }
    // A zero quaternion has no inverse. The only demand is that dividing by its zero length
    // doesn't let a NaN out.
    _tag_XQuaternion zero = {0, 0, 0, 0};
    _tag_XQuaternion zi = XQUATERNION_Inverse(zero);
    EXPECT_FALSE(isnan(zi.w) || isnan(zi.x));
}

// The rotation from two vectors carries the first direction onto the second.
TEST(XQuaternion, TwoVectorsTurnFirstOntoSecond) {
    struct Case {
        _tag_XVector u, v;
        const char* why;
    } cases[] = {
        {V(1, 0, 0, 0), V(0, 1, 0, 0), "quarter turn"},
        {V(2, 0, 0, 0), V(0, 0, 5, 0), "lengths do not matter"},
        {V(1, 2, 3, 0), V(-2, 0.5f, 1, 0), "general"},
        {V(0, 1, 0, 0), V(0, 3, 0, 0), "parallel"},
        {V(1, 1, 0, 0), V(-1, -1, 0, 0), "opposite"},
    };
    for (const Case& c : cases) {
        // For opposite vectors the cross product is zero and gives no axis. Any axis perpendicular
        // to u is accepted, since only the place where u lands is compared.
        _tag_XQuaternion q = XQUATERNION_CalcByTwoVectors(c.u, c.v);
        EXPECT_NEAR(XQUATERNION_GetLength(q), 1.0, 1e-5) << c.why;
        _tag_XVector got = RotateByQuaternion(q, XVECTOR_Normalize(c.u));
        _tag_XVector want = XVECTOR_Normalize(c.v);
        ExpectVecNear(got, want.x, want.y, want.z, 0, 1e-5, c.why);
    }
}

// ---------------------------------------------------------------- scalars

TEST(XMath, ScalarsAndRandom) {
    EXPECT_EQ(XMATH_sign(0.0f), 1.0f);
    EXPECT_EQ(XMATH_sign(-0.5f), -1.0f);
    EXPECT_EQ(XMATH_clamp(5, 3, 1), 3.0f) << "bounds in either order";
    EXPECT_EQ(XMATH_clamp(-5, 3, 1), 1.0f);
    // An empty range gives its lower bound. In the loop below the upper bound is never returned.
    EXPECT_EQ(XMATH_randomrgn(3, 3), 3);
    for (int i = 0; i < 1000; ++i) {
        long r = XMATH_randomrgn(-5, 7);
        ASSERT_GE(r, -5);
        ASSERT_LT(r, 7);
        float f = XMATH_randomrgnF(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LT(f, 0.75f);
    }
    // A range without a single 1/10000 step gives lo rather than a division by zero.
    EXPECT_EQ(XMATH_randomrgnF(1.0f, 1.00001f), 1.0f);
    EXPECT_EQ(XMATH_randomrgnF(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(XMATH_randomrgnF(2.0f, 1.0f), 2.0f);
    // The third and fifth arguments are divisors of the last one, as the exponents -6 / 3 and -6 /
    // 5 below show. A divisor as small as 5e-8 makes the whole result 0.
    EXPECT_EQ(XMATH_FirstCurve(1, 2, 5e-8, 4, 5, 6), 0.0);
    EXPECT_EQ(XMATH_FirstCurve(1, 2, 3, 4, 5e-8, 6), 0.0);
    EXPECT_NEAR(XMATH_FirstCurve(1, 2, 3, 4, 5, 6), 1 + 2 * exp(-2.0) + 4 * exp(-1.2), 1e-12);
    // The polynomial is 1 + 2 * 0.5 + 3 * 0.25 = 2.75.
    EXPECT_NEAR(XMATH_SecondCurve(1, 2, 3, 0.5), 1 + 1 + 0.75, 1e-15);
}

// ---------------------------------------------------------------- value noise

// The lattice hash in 64-bit arithmetic reduced to 32 bits at each step.
double NoiseRef(long long x, long long y) {
    const unsigned long long M = 0xFFFFFFFFull;
    // The sum is formed in 64 bits, so INT_MAX + 57 * INT_MAX doesn't overflow. The mask then
    // keeps the low 32 bits, also for negative sums.
    unsigned long long n = (unsigned long long)(x + 57 * y) & M;
    n = ((n << 13) ^ n) & M;
    // n * n * 15731 may wrap at 64 bits, which leaves its low 32 bits correct. The last mask drops
    // bit 31, so v lies between 0 and 2^31 - 1.
    unsigned long long v = (n * ((n * n * 15731ull + 789221ull) & M) + 1376312589ull) & 0x7FFFFFFFull;
    return 1.0 - (double)(float)v * 9.313226e-10;
}

float SmoothRef(int x, int y);

TEST(XPerlin, NoiseValues) {
    CXPerlinRandomGenerator g;
    EXPECT_NEAR(g.Noise1(0, 0), -0.28179, 1e-5);
    const int pts[][2] = {{0, 0}, {1, 0}, {0, 1}, {-3, 7}, {12345, -678}, {INT_MAX, INT_MAX}, {INT_MIN, -1}};
    for (const auto& p : pts) {
        float n = g.Noise1(p[0], p[1]);
        EXPECT_NEAR(n, NoiseRef(p[0], p[1]), 1e-6) << p[0] << "," << p[1];
        EXPECT_GT(n, -1.0f);
        EXPECT_LE(n, 1.0f);
    }
    // The smoothing weights sum to 1 over a lattice of one value: check against the sum.
    double s = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            // Four corners, four sides and the centre give 4/16 + 4/8 + 1/4 = 1.
            double w = (dx && dy) ? 1.0 / 16 : (dx || dy) ? 1.0 / 8 : 1.0 / 4;
            s += w * NoiseRef(5 + dx, 9 + dy);
        }
    EXPECT_NEAR(g.SmoothNoise_1(5, 9), s, 1e-6);
    EXPECT_EQ(g.SmoothNoise_1(INT_MAX, INT_MIN), SmoothRef(INT_MAX, INT_MIN)) << "edge of the lattice: neighbours wrap";

    EXPECT_NEAR(g.Cosine_XINTerpolate(2, 6, 0), 2, 1e-6);
    EXPECT_NEAR(g.Cosine_XINTerpolate(2, 6, 1), 6, 1e-6);
    EXPECT_NEAR(g.Cosine_XINTerpolate(2, 6, 0.5f), 4, 1e-6);
    // At a lattice point the interpolated noise is the smoothed noise there.
    EXPECT_NEAR(g.XINTerpolatedNoise_1(3, 4), g.SmoothNoise_1(3, 4), 1e-6);

    float a = g.PerlinNoise_2D(1.25f, -3.5f), b = g.PerlinNoise_2D(1.25f, -3.5f);
    EXPECT_EQ(a, b);
    // The octave amplitudes are 1, 0.68 and 0.68 * 0.68 = 0.4624, so the sum stays within 2.1424
    // when each octave stays within 1.
    EXPECT_LE(fabsf(a), 1.0f + 0.68f + 0.4624f);
    EXPECT_FALSE(isnan(g.PerlinNoise_2D(1e30f, -1e30f)));
}

// The noise chain written out from its definition, single precision and fused where defined so:
// the values must come out bit for bit.
float Noise1Ref(int x, int y) {
    // Unsigned arithmetic wraps modulo 2^32 by definition, where the same sum in int would
    // overflow at the lattice edges.
    uint32_t n = (uint32_t)x + 57u * (uint32_t)y;
    n = (n << 13) ^ n;
    const uint32_t v = (n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
    // The fused form rounds once. A separate product and subtraction would round twice and could
    // differ in the last bit.
    return fmaf(-(float)v, 9.313226e-10f, 1.0f);
}

// Going through unsigned keeps the low 32 bits: INT_MAX + 1 becomes INT_MIN.
int Wrap(long long v) { return (int)(uint32_t)(uint64_t)v; }

float SmoothRef(int x, int y) {
    auto N = [](long long a, long long b) { return Noise1Ref(Wrap(a), Wrap(b)); };
    // Widening before the steps of one keeps X + 1 and Y - 1 from overflowing. Wrap brings the
    // neighbours back to int.
    const long long X = x, Y = y;
    // Float addition isn't associative, so the order of these terms is part of the expected value.
    const float corners = N(X - 1, Y - 1) + N(X + 1, Y - 1) + N(X - 1, Y + 1) + N(X + 1, Y + 1);
    const float sides = N(X - 1, Y) + N(X + 1, Y) + N(X, Y - 1) + N(X, Y + 1);
    const float centre = N(X, Y);
    return fmaf(centre, 0.25f, fmaf(corners, 0.0625f, sides * 0.125f));
}

float CosineRef(float a, float b, float t) {
    // The constant is kept as 3.1415927 instead of M_PI, and the blend stays in double until the
    // final cast. Either change could alter the last bit.
    const double f = (1.0 - cos((double)t * 3.1415927)) * 0.5;
    return (float)((double)a * (1.0 - f) + (double)b * f);
}

float InterpolatedRef(float x, float y) {
    // This rounds to the nearest lattice point, so the offsets run from -0.5 to 0.5: 0.49 gives 0
    // and 0.49, while 0.51 gives 1 and -0.49. The cosine is even, so both offsets weigh the
    // neighbour at ix + 1 alike.
    const int ix = (int)floor((double)x + 0.5), iy = (int)floor((double)y + 0.5);
    const float fx = x - (float)ix, fy = y - (float)iy;
    const float i1 = CosineRef(SmoothRef(ix, iy), SmoothRef(ix + 1, iy), fx);
    const float i2 = CosineRef(SmoothRef(ix, iy + 1), SmoothRef(ix + 1, iy + 1), fx);
    return CosineRef(i1, i2, fy);
}

float PerlinRef(float x, float y) {
    float total = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float frequency = (float)pow(2.0, i);
        // Widening 0.68f gives a slightly different number from the double literal 0.68, and the
        // powers are rounded to float only afterwards.
        const float amplitude = (float)pow((double)0.68f, i);
        total = fmaf(amplitude, InterpolatedRef(x * frequency, y * frequency), total);
    }
    return total;
}

TEST(XPerlin, PerlinNoiseAgainstItsDefinition) {
    CXPerlinRandomGenerator g;
    // Held by hand: the hash at the origin, 1 - 1376312589 * 9.313226e-10.
    EXPECT_NEAR(Noise1Ref(0, 0), -0.28179, 1e-5);
    const float pts[][2] = {{0.0f, 0.0f},  {1.25f, -3.5f}, {0.49f, 0.51f}, {-7.3f, 2.2f},
                            {100.75f, 33.1f}, {-0.5f, -0.5f}, {3.0f, 4.0f}, {12345.6f, -987.25f}};
    for (const auto& p : pts) {
        SCOPED_TRACE(std::to_string(p[0]) + "," + std::to_string(p[1]));
        EXPECT_EQ(g.XINTerpolatedNoise_1(p[0], p[1]), InterpolatedRef(p[0], p[1]));
        EXPECT_EQ(g.PerlinNoise_2D(p[0], p[1]), PerlinRef(p[0], p[1]));
    }
    for (int x : {-3, 0, 5, 1000, INT_MAX, INT_MIN})
        for (int y : {-1, 0, 9, INT_MIN, INT_MAX}) EXPECT_EQ(g.SmoothNoise_1(x, y), SmoothRef(x, y)) << x << "," << y;
    for (float t : {0.1f, 0.25f, 0.7f})
        EXPECT_EQ(g.Cosine_XINTerpolate(-0.3f, 0.9f, t), CosineRef(-0.3f, 0.9f, t)) << t;
    // The octaves differ: dropping one or changing an amplitude moves the value.
    const float v = PerlinRef(1.25f, -3.5f);
    // The first octave has frequency and amplitude 1, so it equals the interpolated noise itself.
    // A difference shows that the later octaves contribute at this point.
    EXPECT_NE(v, InterpolatedRef(1.25f, -3.5f));
}

}  // namespace
