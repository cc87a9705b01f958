// Kaleidoscope: fills the picture with mirrored copies of one equilateral triangle of the
// input, inscribed in a circle whose radius, centre and angle come from the output description
// (nEffectParam: radius, centre x, centre y, type, angle, keep-size flag, a seventh value; all
// of radius, centre and angle 0 selects radius 150 around the middle at 15 degrees). The
// geometry lives in a coordinate table (its recipe, below) rebuilt, into
// the same texture, only when the settings that shape it change. Each frame runs three passes:
// the input copied (turned as the frame's angles say) into framebuffer A of the working size,
// A drawn through the table into framebuffer B, B copied to the output.
//
// Kaleidoscope's settings, constant block and coordinate table: pure functions (no GL).
//
// The picture is filled with mirrored copies of one equilateral triangle of the working image,
// inscribed in the circle of the record's radius around its centre and turned by its angle.
// The coordinate table holds, for every texel of the working image, the position to sample:
//   texel (x, y) stands for the point (x, y) of the working image (pixels, row 0 first); its
//   source point S is stored as two 15-bit numbers X = round(5 S.x) and
//   Y = round(5 S.y) (fifths of a pixel, held to 0..32767): R = bits 14..7 of X, G = bits 6..0
//   of X plus 128 when the texel is drawn with raised contrast, B = bits 14..7 of Y, A = bits
//   6..0 of Y.
//
// Geometry: the plane is cut into cells of A = trunc(1.5 r) rows (the triangle's height) by
// B = trunc(sqrt(3) A) columns (one and a half sides), measured along the triangle's side
// P0 -> P1 (u, from the foot of P2) and away from it (v). A cell holds a left half-triangle, an
// upright triangle, an inverted triangle and a right half-triangle, each mapped onto the image
// triangle by reflection, so that the copies meet edge to edge; the cells of odd u + v parity
// are mirrored top to bottom. The cell u = 0..B, v = 0..A holds the triangle itself in its right
// half, the cell left of it in its left half.
//
// The table is built through a tile: one cell's A x B whole-pixel entries (source points by
// Cramer's rule in fixed point; type 1 keeps two tiles, type 2 three, flagged entries with Y
// negated). Each texel finds its cell with 20-bit reciprocals of B and A and reads the tile,
// interpolated with 8-bit fractions inside it, the nearest entry on its outer rows and columns.
// In the inverted triangle the source point keeps the distance -L2 from side 3 and the row
// from side 1 (the other way round the copy would not meet its neighbours).
#include "filters/spatial/xspatialfilters.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "engine/xrenderresource.h"
#include "filters/common/xprogramtablerender.h"
#include "filters/common/xrgbatable.h"
#include "filters/common/xshadertexts.h"
#include "filters/filter_list.h"
#include "gltoolkit/xglprogram.h"
#include "platform/xplatform.h"

// Kaleidoscope's settings, constant block and coordinate table.
void XKaleidoscope_MakeParam(const int32_t* pEffectParam, long lFrameWidth, long lFrameHeight,
                             XEFFECT_KALEIDOSCOPE_PARAM* pOut) {
    if (pOut == nullptr) return;
    int32_t p[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (pEffectParam != nullptr) memcpy(p, pEffectParam, sizeof(p));
    memset(pOut, 0, sizeof(*pOut));
    pOut->lRadius = p[0];
    pOut->lCenterX = p[1];
    pOut->lCenterY = p[2];
    pOut->lType = p[3];
    pOut->lAngle = p[4];
    pOut->bKeepSize = (uint32_t)p[5];
    pOut->dwReserved = (uint32_t)p[6];
    pOut->lWidth = lFrameHeight;
    pOut->lHeight = lFrameWidth;
    if (p[0] == 0 && p[1] == 0 && p[2] == 0 && p[4] == 0) {
        pOut->lRadius = XKALEIDOSCOPE_DEFAULT_RADIUS;
        pOut->lCenterX = pOut->lWidth / 2;
        pOut->lCenterY = pOut->lHeight / 2;
        pOut->lType = 0;
        pOut->lAngle = XKALEIDOSCOPE_DEFAULT_ANGLE;
    }
}

long XKaleidoscope_TableDiffers(const XEFFECT_KALEIDOSCOPE_PARAM* a, const XEFFECT_KALEIDOSCOPE_PARAM* b) {
    if (a == nullptr || b == nullptr) return 1;
    return (a->lRadius != b->lRadius || a->lCenterX != b->lCenterX || a->lCenterY != b->lCenterY ||
            a->lType != b->lType || a->lAngle != b->lAngle || a->lWidth != b->lWidth || a->lHeight != b->lHeight)
               ? 1
               : 0;
}

void XKaleidoscope_FillConstants(const XEFFECT_KALEIDOSCOPE_PARAM* p, _tag_XEffect_DefaultConstant* pOut) {
    if (p == nullptr || pOut == nullptr) return;
    const float w = (float)p->lWidth, h = (float)p->lHeight;
    pOut->fEffectParam[0] = XProgramTable_Ratio(1.0f, w, 0.0f);
    pOut->fEffectParam[1] = XProgramTable_Ratio(1.0f, h, 0.0f);
    if (p->lType == 2) {
        pOut->fEffectParam[2] = 50.0f / 255.0f;
        pOut->fEffectParam[3] = 255.0f / 205.0f;
    } else {
        pOut->fEffectParam[2] = 20.0f / 255.0f;
        pOut->fEffectParam[3] = 255.0f / 235.0f;
    }
    pOut->fImgSize[0] = w;
    pOut->fImgSize[1] = h;
}

// ------------------------------------------------------------------------------- geometry

namespace {

long HoldTo(long v, long lo, long hi) { return v < lo ? lo : (v > hi ? hi : v); }
long TypeOf(const XEFFECT_KALEIDOSCOPE_PARAM* p) { return (p->lType == 1 || p->lType == 2) ? p->lType : 0; }

// Whether a texel of the given part of cell (qu, qv) is drawn with raised contrast.
long Flagged(long type, long region, int64_t qu, int64_t qv) {
    if (type == 1) {
        if (((qu + qv) & 1) == 0) return (region == XKALEIDOSCOPE_REGION_LEFT || region == XKALEIDOSCOPE_REGION_INVERTED);
        return (region == XKALEIDOSCOPE_REGION_UPRIGHT || region == XKALEIDOSCOPE_REGION_RIGHT);
    }
    if (type == 2) {
        if (qu == 0 && qv == 0) return region != XKALEIDOSCOPE_REGION_RIGHT;
        if (qu == -1 && qv == 0) return region != XKALEIDOSCOPE_REGION_LEFT;
        return 1;
    }
    return 0;
}

long CodeOf(double s) {
    double c = floor(5.0 * s + 0.5);
    if (!(c > 0.0)) return 0;
    return c > (double)XKALEIDOSCOPE_MAX_CODE ? XKALEIDOSCOPE_MAX_CODE : (long)c;
}

// The sides of the triangle as the builder sets them up, single precision.
struct SingleSetup {
    long A, B;
    float P[3][2];
    float n[4][2];   // normals of lines 1..3 (index 0 unused), unit, towards the centre
    float c[4];      // offsets: n . X + c is the distance from the side, positive inside
    float t[2];      // unit direction P0 -> P1
    float u0;        // -(t . P2)
    float g, h[4];   // the cell's lines: normal direction (g, h[k]) of T1..T3
    long b3, b23;
    long angle;
};

void SideLine(const float* pa, const float* pb, const float* pOffsetAt, float cx, float cy, float* n, float* c) {
    float dx = pb[0] - pa[0], dy = pb[1] - pa[1];
    float len = sqrtf(dx * dx + dy * dy);
    float nx = len > 0.0f ? -dy / len : 0.0f, ny = len > 0.0f ? dx / len : 0.0f;
    float mx = 0.5f * (pa[0] + pb[0]), my = 0.5f * (pa[1] + pb[1]);
    if (nx * (cx - mx) + ny * (cy - my) < 0.0f) {
        nx = -nx;
        ny = -ny;
    }
    n[0] = nx;
    n[1] = ny;
    *c = -(nx * pOffsetAt[0] + ny * pOffsetAt[1]);
}

void MakeSingleSetup(const XEFFECT_KALEIDOSCOPE_PARAM* p, SingleSetup* s) {
    memset(s, 0, sizeof(*s));
    const float r = (float)HoldTo(p->lRadius, -XKALEIDOSCOPE_MAX_RADIUS, XKALEIDOSCOPE_MAX_RADIUS);
    const float cx = (float)HoldTo(p->lCenterX, -XKALEIDOSCOPE_MAX_CENTRE, XKALEIDOSCOPE_MAX_CENTRE);
    const float cy = (float)HoldTo(p->lCenterY, -XKALEIDOSCOPE_MAX_CENTRE, XKALEIDOSCOPE_MAX_CENTRE);
    s->A = (long)(r * 3.0f * 0.5f);
    s->B = (long)(3.0f * (float)s->A / sqrtf(3.0f));
    s->angle = (long)(((p->lAngle % 120) + 120) % 120);
    for (int k = 0; k < 3; k++) {
        const float rad = (float)(s->angle + 120 * k) * 6.2831855f / 360.0f;
        s->P[k][0] = cx + r * cosf(rad);
        s->P[k][1] = cy + r * sinf(rad);
    }
    SideLine(s->P[0], s->P[2], s->P[2], cx, cy, s->n[1], &s->c[1]);
    SideLine(s->P[1], s->P[2], s->P[2], cx, cy, s->n[2], &s->c[2]);
    SideLine(s->P[0], s->P[1], s->P[1], cx, cy, s->n[3], &s->c[3]);
    float dx = s->P[1][0] - s->P[0][0], dy = s->P[1][1] - s->P[0][1];
    float len = sqrtf(dx * dx + dy * dy);
    s->t[0] = len > 0.0f ? dx / len : 1.0f;
    s->t[1] = len > 0.0f ? dy / len : 0.0f;
    s->u0 = -(s->t[0] * s->P[2][0] + s->t[1] * s->P[2][1]);
    s->b3 = s->B / 3;
    s->b23 = (2 * s->B) / 3;
    s->g = r - (float)s->A / 2.0f;
    s->h[1] = (float)s->b3 / 2.0f;
    s->h[2] = (float)s->b3 - (float)(s->b3 + s->b23) / 2.0f;
    s->h[3] = (float)s->B - (float)(s->b23 + s->B) / 2.0f;
}

// The two sides whose distances place the source point of each part: part k takes its first
// distance from side kPair[k][0] and its second from side kPair[k][1].
const int kPair[4][2] = {
    {1, 3},  // left half: -L1 from side 1, the row from side 3
    {1, 2},  // upright: L1 from side 1, A - row from side 2
    {3, 1},  // inverted: -L2 from side 3, the row from side 1
    {2, 3},  // right half: L3 from side 2, A - row from side 3
};

const int64_t kOne = 1 << 15;  // fixed point: 15 fractional bits

int64_t Fix15(double v) { return (int64_t)(v * (double)kOne); }  // truncated


}  // namespace

void XKaleidoscope_GetGeometry(const XEFFECT_KALEIDOSCOPE_PARAM* p, XKaleidoscopeGeometry* pOut) {
    if (p == nullptr || pOut == nullptr) return;
    SingleSetup s;
    MakeSingleSetup(p, &s);
    memset(pOut, 0, sizeof(*pOut));
    pOut->lCellRows = s.A;
    pOut->lCellCols = s.B;
    pOut->lAngle = s.angle;
    memcpy(pOut->fCorner, s.P, sizeof(s.P));
    pOut->bDegenerate = (s.A < 1 || s.B < 1) ? 1 : 0;
}

long XKaleidoscope_TableBytes(const XEFFECT_KALEIDOSCOPE_PARAM* p) {
    if (p == nullptr || p->lWidth < 1 || p->lHeight < 1) return 0;
    const long kMaxSide = 1L << 15;  // beyond any framebuffer
    if (p->lWidth > kMaxSide || p->lHeight > kMaxSide) return 0;
    return p->lWidth * p->lHeight * 4;
}

void XKaleidoscope_EncodeTexel(long lX, long lY, long bFlag, uint8_t* pTexel) {
    lX = HoldTo(lX, 0, XKALEIDOSCOPE_MAX_CODE);
    lY = HoldTo(lY, 0, XKALEIDOSCOPE_MAX_CODE);
    pTexel[0] = (uint8_t)(lX >> 7);
    pTexel[1] = (uint8_t)((lX & 127) | (bFlag ? 128 : 0));
    pTexel[2] = (uint8_t)(lY >> 7);
    pTexel[3] = (uint8_t)(lY & 127);
}

void XKaleidoscope_DecodeTexel(const uint8_t* pTexel, long* plX, long* plY, long* pbFlag) {
    if (plX) *plX = ((long)pTexel[0] << 7) | (pTexel[1] & 127);
    if (plY) *plY = ((long)pTexel[2] << 7) | (pTexel[3] & 127);
    if (pbFlag) *pbFlag = (pTexel[1] & 128) ? 1 : 0;
}

XRESULT XKaleidoscope_BuildTable(const XEFFECT_KALEIDOSCOPE_PARAM* p, uint8_t* pTable) {
    if (p == nullptr || pTable == nullptr || XKaleidoscope_TableBytes(p) == 0) return XERR_INVALID_PARAM;
    const long W = p->lWidth, H = p->lHeight;
    SingleSetup s;
    MakeSingleSetup(p, &s);
    if (s.A < 1 || s.B < 1) {
        // No cell to mirror: every texel samples itself.
        for (long y = 0; y < H; y++)
            for (long x = 0; x < W; x++)
                XKaleidoscope_EncodeTexel(CodeOf(x + 0.5), CodeOf(y + 0.5), 0, pTable + (y * W + x) * 4);
        return XERR_NONE;
    }
    const long type = TypeOf(p);
    const int64_t A = s.A, B = s.B;

    // The sides, the direction along side 3 and the tile's lines in units of 1/32768 (truncated).
    int64_t nx[4] = {0, 0, 0, 0}, ny[4] = {0, 0, 0, 0}, c[4] = {0, 0, 0, 0}, li[4] = {0, 0, 0, 0}, lj[4] = {0, 0, 0, 0};
    for (int k = 1; k <= 3; k++) {
        nx[k] = Fix15(s.n[k][0]);
        ny[k] = Fix15(s.n[k][1]);
        c[k] = Fix15(s.c[k]);
        const double len = sqrt((double)s.g * s.g + (double)s.h[k] * s.h[k]);
        li[k] = Fix15(len > 0.0 ? s.g / len : 0.0);
        lj[k] = Fix15(len > 0.0 ? s.h[k] / len : 0.0);
    }
    const int64_t tx = Fix15(s.t[0]), ty = Fix15(s.t[1]), u0 = Fix15(s.u0);
    const int64_t L0[4] = {0, -A * li[1], -(A * li[2] + lj[2] * s.b23), -lj[3] * B};

    // The reciprocal determinants of each part's pair of sides (units of 1/32768).
    int64_t rdet[4];
    for (int r = 0; r < 4; r++) {
        const int a = kPair[r][0], b = kPair[r][1];
        const int64_t det = nx[a] * ny[b] - ny[a] * nx[b];  // units of 2^-30
        rdet[r] = det != 0 ? ((int64_t)1 << 45) / det : 0;
    }
    // Tile entry (i, j) of tile k: the source point (X, Y) in fifths of a pixel, Y negated where
    // the entry is drawn with raised contrast (type 1 keeps two tiles, type 2 three).
    const long tiles = type == 2 ? 3 : (type == 1 ? 2 : 1);
    auto entry = [&](int64_t i, int64_t j, long k, int16_t* e) {
        const int64_t L1 = L0[1] + i * li[1] + j * lj[1];
        const int64_t L2 = L0[2] + i * li[2] + j * lj[2];
        const int64_t L3 = L0[3] + i * li[3] + j * lj[3];
        long region;
        int64_t da, db;
        if (L1 < 0) {
            region = XKALEIDOSCOPE_REGION_LEFT, da = -L1, db = i << 15;
        } else if (L2 >= 0) {
            region = XKALEIDOSCOPE_REGION_UPRIGHT, da = L1, db = (A - i) << 15;
        } else if (L3 < 0) {
            region = XKALEIDOSCOPE_REGION_INVERTED, da = -L2, db = i << 15;
        } else {
            region = XKALEIDOSCOPE_REGION_RIGHT, da = L3, db = (A - i) << 15;
        }
        // n_a . S + c_a = da and n_b . S + c_b = db by Cramer's rule; S in 1/1024 pixel.
        const int a = kPair[region][0], b = kPair[region][1];
        const int64_t ea = da - c[a], eb = db - c[b];
        const int64_t sx = (((ea * ny[b] - eb * ny[a]) >> 15) * rdet[region]) >> 20;
        const int64_t sy = (((eb * nx[a] - ea * nx[b]) >> 15) * rdet[region]) >> 20;
        int64_t X = (5 * sx + 512) >> 10, Y = (5 * sy + 512) >> 10;
        X = X < 0 ? 0 : (X > XKALEIDOSCOPE_MAX_CODE ? XKALEIDOSCOPE_MAX_CODE : X);
        Y = Y < 0 ? 0 : (Y > XKALEIDOSCOPE_MAX_CODE ? XKALEIDOSCOPE_MAX_CODE : Y);
        long flag = 0;
        if (type == 1)
            flag = k == 0 ? (region == XKALEIDOSCOPE_REGION_LEFT || region == XKALEIDOSCOPE_REGION_INVERTED)
                          : (region == XKALEIDOSCOPE_REGION_UPRIGHT || region == XKALEIDOSCOPE_REGION_RIGHT);
        else if (type == 2)
            flag = k == 0 ? 1 : (k == 1 ? region != XKALEIDOSCOPE_REGION_LEFT : region != XKALEIDOSCOPE_REGION_RIGHT);
        e[0] = (int16_t)X;
        e[1] = (int16_t)(flag ? -Y : Y);
    };
    // The tiles are filled beforehand while they are no larger than the table itself; a cell
    // larger than the picture has its entries computed where the texels read them (the same
    // values, without a buffer beyond what any picture needs).
    int16_t* tile = nullptr;
    if ((double)tiles * (double)A * (double)B <= (double)W * (double)H) {
        tile = (int16_t*)XMemAlloc(tiles * A * B * 2 * (long)sizeof(int16_t));
        if (tile == nullptr) return XERR_NO_MEMORY;
        for (long k = 0; k < tiles; k++)
            for (int64_t i = 0; i < A; i++)
                for (int64_t j = 0; j < B; j++) entry(i, j, k, tile + ((k * A + i) * B + j) * 2);
    }
    auto at = [&](int64_t i, int64_t j, long k, int16_t* scratch) -> const int16_t* {
        if (tile != nullptr) return tile + ((k * A + i) * B + j) * 2;
        entry(i, j, k, scratch);
        return scratch;
    };

    // Every texel (x, y) through its cell: u along side 3, v away from it, in 1/32768 pixel; the
    // cell numbers with 20-bit reciprocals of B and A; the tile position, interpolated with 8-bit
    // fractions inside the tile.
    const int64_t rB = ((int64_t)1 << 20) / B, rA = ((int64_t)1 << 20) / A;
    const int64_t Af = A << 15, Bf = B << 15;
    for (long y = 0; y < H; y++) {
        int64_t u = u0 + (int64_t)y * ty;
        int64_t v = c[3] + (int64_t)y * ny[3];
        uint8_t* row = pTable + y * W * 4;
        for (long x = 0; x < W; x++, u += tx, v += nx[3]) {
            const int64_t qu = (u * rB) >> 35, qv = (v * rA) >> 35;
            const int64_t um = u - qu * Bf, vm = v - qv * Af;
            const int64_t tj = Bf - um;
            const int64_t ti = (((qu + qv) & 1) == 0) ? Af - vm : vm;
            long k = 0;
            if (type == 1)
                k = ((qu + qv) & 1) == 0 ? 0 : 1;
            else if (type == 2)
                k = (qu == 0 && qv == 0) ? 2 : ((qu == -1 && qv == 0) ? 1 : 0);
            const int64_t ii = ti >> 15, jj = tj >> 15;
            const int64_t ci = ii < 0 ? 0 : (ii > A - 1 ? A - 1 : ii), cj = jj < 0 ? 0 : (jj > B - 1 ? B - 1 : jj);
            int16_t s00[2], s01[2], s10[2], s11[2];
            const int16_t* e00 = at(ci, cj, k, s00);
            const long flag = e00[1] < 0 ? 1 : 0;
            long X, Y;
            if (jj > 0 && jj < B - 1 && ii > 0 && ii < A - 1) {
                const int64_t fi = (ti >> 7) & 255, fj = (tj >> 7) & 255;
                const int16_t* e01 = at(ci, cj + 1, k, s01);
                const int16_t* e10 = at(ci + 1, cj, k, s10);
                const int16_t* e11 = at(ci + 1, cj + 1, k, s11);
                const int64_t x0 = e00[0] * (256 - fj) + e01[0] * fj, x1 = e10[0] * (256 - fj) + e11[0] * fj;
                const int64_t y0 = abs((int)e00[1]) * (256 - fj) + abs((int)e01[1]) * fj;
                const int64_t y1 = abs((int)e10[1]) * (256 - fj) + abs((int)e11[1]) * fj;
                X = (long)((x0 * (256 - fi) + x1 * fi) >> 16);
                Y = (long)((y0 * (256 - fi) + y1 * fi) >> 16);
            } else {
                X = e00[0];
                Y = abs((int)e00[1]);
            }
            XKaleidoscope_EncodeTexel(X, Y, flag, row + x * 4);
        }
    }
    XMemFree(tile);
    return XERR_NONE;
}

// ------------------------------------------------------------------------------- reference

void XKaleidoscope_ReferenceSource(const XEFFECT_KALEIDOSCOPE_PARAM* p, double px, double py, double* pSx,
                                   double* pSy, long* pbFlag, long* plRegion) {
    double sx = px, sy = py;
    long flag = 0, region = -1;
    if (p != nullptr) {
        const double r = (double)HoldTo(p->lRadius, -XKALEIDOSCOPE_MAX_RADIUS, XKALEIDOSCOPE_MAX_RADIUS);
        const double cx = (double)HoldTo(p->lCenterX, -XKALEIDOSCOPE_MAX_CENTRE, XKALEIDOSCOPE_MAX_CENTRE);
        const double cy = (double)HoldTo(p->lCenterY, -XKALEIDOSCOPE_MAX_CENTRE, XKALEIDOSCOPE_MAX_CENTRE);
        const long A = (long)(1.5 * r);
        const long B = (long)(sqrt(3.0) * (double)A);
        if (A >= 1 && B >= 1) {
            const double kPi = 3.14159265358979323846;
            const long deg = ((p->lAngle % 120) + 120) % 120;
            double P[3][2];
            for (int k = 0; k < 3; k++) {
                P[k][0] = cx + r * cos((deg + 120.0 * k) * kPi / 180.0);
                P[k][1] = cy + r * sin((deg + 120.0 * k) * kPi / 180.0);
            }
            // Side k through corners (a, b), its unit normal towards the centre.
            const int ends[4][2] = {{0, 0}, {0, 2}, {1, 2}, {0, 1}};
            double n[4][2] = {}, c[4] = {};
            for (int k = 1; k <= 3; k++) {
                const double* a = P[ends[k][0]];
                const double* b = P[ends[k][1]];
                double nx = -(b[1] - a[1]), ny = b[0] - a[0];
                const double len = sqrt(nx * nx + ny * ny);
                nx /= len;
                ny /= len;
                if (nx * (cx - a[0]) + ny * (cy - a[1]) < 0) {
                    nx = -nx;
                    ny = -ny;
                }
                n[k][0] = nx;
                n[k][1] = ny;
                c[k] = -(nx * a[0] + ny * a[1]);
            }
            const double tl = sqrt((P[1][0] - P[0][0]) * (P[1][0] - P[0][0]) + (P[1][1] - P[0][1]) * (P[1][1] - P[0][1]));
            const double t[2] = {(P[1][0] - P[0][0]) / tl, (P[1][1] - P[0][1]) / tl};
            const double u = t[0] * (px - P[2][0]) + t[1] * (py - P[2][1]);
            const double v = n[3][0] * px + n[3][1] * py + c[3];
            const double qu = floor(u / (double)B), qv = floor(v / (double)A);
            const double um = u - qu * B, vm = v - qv * A;
            const bool even = fmod(fabs(qu + qv), 2.0) == 0.0;
            const double tj = B - um, ti = even ? A - vm : vm;
            // The cell's lines.
            const long b3 = B / 3, b23 = (2 * B) / 3;
            const double g = r - A / 2.0;
            const double h1 = b3 / 2.0, h2 = b3 - (b3 + b23) / 2.0, h3 = B - (b23 + B) / 2.0;
            const double L1 = ((ti - A) * g + tj * h1) / sqrt(g * g + h1 * h1);
            const double L2 = ((ti - A) * g + (tj - b23) * h2) / sqrt(g * g + h2 * h2);
            const double L3 = (ti * g + (tj - B) * h3) / sqrt(g * g + h3 * h3);
            int sa, sb;
            double da, db;
            if (L1 < 0) {
                region = XKALEIDOSCOPE_REGION_LEFT, sa = 1, da = -L1, sb = 3, db = ti;
            } else if (L2 >= 0) {
                region = XKALEIDOSCOPE_REGION_UPRIGHT, sa = 1, da = L1, sb = 2, db = A - ti;
            } else if (L3 < 0) {
                region = XKALEIDOSCOPE_REGION_INVERTED, sa = 3, da = -L2, sb = 1, db = ti;
            } else {
                region = XKALEIDOSCOPE_REGION_RIGHT, sa = 2, da = L3, sb = 3, db = A - ti;
            }
            // Cramer's rule for n_a . S = da - c_a, n_b . S = db - c_b.
            const double ea = da - c[sa], eb = db - c[sb];
            const double det = n[sa][0] * n[sb][1] - n[sa][1] * n[sb][0];
            sx = (ea * n[sb][1] - eb * n[sa][1]) / det;
            sy = (eb * n[sa][0] - ea * n[sb][0]) / det;
            flag = Flagged(TypeOf(p), region, (int64_t)qu, (int64_t)qv);
        }
    }
    if (pSx) *pSx = sx;
    if (pSy) *pSy = sy;
    if (pbFlag) *pbFlag = flag;
    if (plRegion) *plRegion = region;
}

// Kaleidoscope's shader texts.
const char* g_szKaleidoscopeFilter_VSCode =
    "precision mediump float;\n"
    "attribute vec4 vPosition;\n"
    "attribute vec2 vTexcoord0;\n"
    "uniform mat4 matrixView;\n"
    "uniform mat4 uTexMatrix;\n"
    "varying vec2 vFragTexcoord0;\n"
    "varying vec4 vFragColor;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = vPosition;\n"
    "    vFragTexcoord0 = vTexcoord0;\n"
    "}\n";
const char* g_szKaleidoscopeFilter_BaseFSCode =
    VYR_FS_BASE_PREFIX(highp)
    VYR_FS_DECL_TABLE0
    VYR_FS_DECL_EFFECT_PARAM
    "mediump float fs;\n";
// The coordinate table holds the source point in fifths of a pixel, X = R * 128 + (G & 127) and
// Y = B * 128 + A, and the raised-contrast flag in G's top bit; (1 / w, 1 / h) = u_effectParam.xy,
// the contrast pair (z, w) = u_effectParam.zw. The flag is taken off as half of G, and a unit
// reads back as 51.2 / 255 of a pixel (0.2008: a little more than the fifth it was stored in).
const char* g_szKaleidoscopeFilter_FSCode =
    "vec2 kaleido(vec2 coordinate)\n"
    "{\n"
    "    vec4 c = texture2D(sampler2DEffectTable, coordinate);\n"
    "    fs = step(0.5, c.g);\n"
    "    c.g -= 0.5 * fs;\n"
    "    return ((c.rb * 128.0) + c.ga) * 51.2 * u_effectParam.xy;\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec2 t = kaleido(vFragTexcoord0);\n"
    "    vec4 colour;\n"
    "    if (bIsOESFragTxrImage == 1)\n"
    "        colour = texture2D(vFragTxrImageOES, t);\n"
    "    else\n"
    "        colour = texture2D(vFragTxrImage, t);\n"
    "    colour.rgb = (colour.rgb - u_effectParam.z) * u_effectParam.w * fs + colour.rgb * (1.0 - fs);\n"
    "    gl_FragColor = colour * (colour.a * fCoverOpacity);\n"
    "}\n";

// Kaleidoscope: the renderer (the template with a settings-driven coordinate table and two
// framebuffers of its own) and the filter shell.
static const _tag_XProgramTableDesc s_sKaleidoscopeDesc = {
    "CXKaleidoscopeRender",
    &g_szKaleidoscopeFilter_VSCode,
    &g_szKaleidoscopeFilter_BaseFSCode,
    &g_szKaleidoscopeFilter_FSCode,
    1,
    {{XTABLE_KIND_NONE, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0}},  // made by BeginRender
    XCONSTANTS_NONE,  // the block is filled by SetProp(XEFFECT_KALEIDOSCOPE_PARAM)
    nullptr,
    0,
};

static const _tag_XMatrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

CXKaleidoscopeRender::CXKaleidoscopeRender() : CXProgramTableRender(&s_sKaleidoscopeDesc), m_bNeedUpdateTable(1) {
    XMemSet(&m_sParam, 0, sizeof(m_sParam));
    XMemSet(m_sizeAsked, 0, sizeof(m_sizeAsked));
    m_bFboFailed[0] = m_bFboFailed[1] = 0;
}

CXKaleidoscopeRender::~CXKaleidoscopeRender() { ResetGlResource(); }

// ------------------------------------------------------------------------------ settings

XRESULT CXKaleidoscopeRender::SizeFbo(long index, __tag_XSize size, long bKeepSize) {
    CXGLFbo& fbo = m_Fbo[index];
    const bool hasStorage = fbo.GetFboId() != 0;
    const bool sameAsked = m_sizeAsked[index].lWidth == size.lWidth && m_sizeAsked[index].lHeight == size.lHeight;
    bool want;
    if (!hasStorage)
        want = !(sameAsked && m_bFboFailed[index]);  // a size that failed is not tried every frame
    else
        want = !bKeepSize && (fbo.GetWidth() != size.lWidth || fbo.GetHeight() != size.lHeight);
    if (!want) return XERR_NONE;
    fbo.Deinit(1);
    m_sizeAsked[index] = size;
    const long maxSide = CXGLFbo::GetSupportMaxFboSize();
    XRESULT res = (size.lWidth > maxSide || size.lHeight > maxSide) ? XERR_INVALID_PARAM : fbo.Init(size);
    if (res != XERR_NONE) fbo.Deinit(1);
    m_bFboFailed[index] = res != XERR_NONE ? 1 : 0;
    return res;
}

void CXKaleidoscopeRender::ForgetFbos(long bDestroy) {
    for (long i = 0; i < 2; i++) {
        m_Fbo[i].Deinit(bDestroy);
        m_sizeAsked[i].lWidth = m_sizeAsked[i].lHeight = 0;
        m_bFboFailed[i] = 0;
    }
}

XRESULT CXKaleidoscopeRender::SetProp(XEFFECT_KALEIDOSCOPE_PARAM p) {
    if (XKaleidoscope_TableDiffers(&p, &m_sParam)) m_bNeedUpdateTable = 1;
    m_sParam = p;
    XKaleidoscope_FillConstants(&m_sParam, &m_sConstants);
    if (p.lWidth < 1 || p.lHeight < 1) return XERR_NONE;  // nothing to size the framebuffers by
    __tag_XSize size = {p.lWidth, p.lHeight};
    XRESULT res = XERR_NONE;
    for (long i = 0; i < 2; i++) {
        XRESULT r = SizeFbo(i, size, p.bKeepSize != 0 ? 1 : 0);
        if (r != XERR_NONE) res = r;
    }
    return res;
}

XRESULT CXKaleidoscopeRender::GetRenderProp(_tag_XEffect_DefaultConstant* pOut, CXGLFbo** ppA, CXGLFbo** ppB) {
    if (pOut == nullptr) return XERR_INVALID_PARAM;
    *pOut = m_sConstants;
    if (ppA) *ppA = &m_Fbo[0];
    if (ppB) *ppB = &m_Fbo[1];
    return XERR_NONE;
}

// ------------------------------------------------------------------------------ table

static XRESULT FillCoordinateTable(const void* pContext, uint8_t* pBytes, long, long) {
    return XKaleidoscope_BuildTable(static_cast<const XEFFECT_KALEIDOSCOPE_PARAM*>(pContext), pBytes);
}

XRESULT CXKaleidoscopeRender::CreateTableTexture(CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p) {
    if (pTable == nullptr || p == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::CreateTableTexture(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    unsigned long t0 = XOS_GetCurrTimeStamp();
    XRESULT res = XKaleidoscope_TableBytes(p) > 0
                      ? XRgbaTable_Make(pTable, p->lWidth, p->lHeight, FillCoordinateTable, p)
                      : XERR_INVALID_PARAM;
    if (res != XERR_NONE) {
        XOS_Trace(XFILTER_TRACE_TAG,
                  "==>CXKaleidoscopeRender::CreateTableTexture(): [ERROR] fail to create table1 texture, res=0x%x",
                  (unsigned)res);
        return res;
    }
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::CreateTableTexture(): finished, size=(%ld, %ld), costTime=%ldms",
              p->lWidth, p->lHeight, (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

XRESULT CXKaleidoscopeRender::UpdateTableTexture(CXGLTexture* pTable, XEFFECT_KALEIDOSCOPE_PARAM* p) {
    if (pTable == nullptr || p == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::UpdateTableTexture(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    // A failed build is tried again at the next frame, whether or not the settings change.
    XRESULT res = CreateTableTexture(pTable, p);
    if (res == XERR_NONE) m_bNeedUpdateTable = 0;
    return res;
}

XRESULT CXKaleidoscopeRender::CreateProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable,
                                                    XEFFECT_KALEIDOSCOPE_PARAM* p) {
    if (pProgram == nullptr || pTable == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::CreateProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    XRESULT res = CXProgramTableRender::CreateProgramAndTable(pProgram, pTable);
    if (res != XERR_NONE || p == nullptr) return res;
    res = CreateTableTexture(pTable, p);
    if (res != XERR_NONE)
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::CreateProgramAndTable(): [ERROR] fail to create table texture!");
    else
        m_bNeedUpdateTable = 0;  // a failed build is tried again at the next frame
    return res;
}

XRESULT CXKaleidoscopeRender::DestroyProgramAndTable(CXGLProgram* pProgram, CXGLTexture* pTable, long lFlag) {
    if (pProgram == nullptr || pTable == nullptr) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!");
        return XERR_INVALID_PARAM;
    }
    m_bNeedUpdateTable = 1;
    return CXProgramTableRender::DestroyProgramAndTable(pProgram, pTable, lFlag);
}

// ------------------------------------------------------------------------------ lifecycle

XRESULT CXKaleidoscopeRender::DestroyGlResource() {
    ForgetFbos(1);
    if (CXRender::DestroyGlResource() != XERR_NONE) XOS_ThrowException();
    return DestroyProgramAndTable(&m_Program, m_Tables, 1);
}

XRESULT CXKaleidoscopeRender::ResetGlResource() {
    ForgetFbos(0);
    if (CXRender::ResetGlResource() != XERR_NONE) XOS_ThrowException();
    return DestroyProgramAndTable(&m_Program, m_Tables, 0);
}

// ------------------------------------------------------------------------------ frames

XRESULT CXKaleidoscopeRender::BeginRender(_tag_XIRender_Param* p) {
    XRESULT res = CXProgramTableRender::BeginRender(p);
    if (res != XERR_NONE) return res;
    _tag_Ombrix_InputTexture src;
    if (GetFrameSource(&src) != XERR_NONE) return XERR_NONE;  // no frame yet: nothing to draw
    XEFFECT_KALEIDOSCOPE_PARAM rec;
    XKaleidoscope_MakeParam(m_pOutputFbo != nullptr ? m_pOutputFbo->nEffectParam : nullptr, src.lWidth, src.lHeight,
                            &rec);
    if (SetProp(rec) != XERR_NONE) XOS_ThrowException();
    if (m_bNeedUpdateTable && UpdateTableTexture(&m_Tables[0], &m_sParam) != XERR_NONE) {
        XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::BeginRender(): [ERROR] fail to CreateProgramAndTable!");
        return XERR_FAILED;
    }
    return XERR_NONE;
}

XRESULT CXKaleidoscopeRender::RenderLayer(_tag_XIRender_LayerInfo* layer) {
    if (layer == nullptr) return XERR_INVALID_PARAM;
    _tag_Ombrix_InputTexture src;
    XRESULT res = GetFrameSource(&src);
    if (res != XERR_NONE) return res;  // no frame yet: nothing to draw
    return RenderFilter(layer, &m_sConstants, &src, m_pOutputFbo);
}

XRESULT CXKaleidoscopeRender::RenderFilter(_tag_XIRender_LayerInfo* layer, _tag_XEffect_DefaultConstant* constants,
                                           _tag_Ombrix_InputTexture* input, _tag_Ombrix_OutputFbo* output) {
    if (layer == nullptr || input == nullptr || output == nullptr) return XERR_INVALID_PARAM;
    unsigned long t0 = XOS_GetCurrTimeStamp();
    CXGLFbo& a = m_Fbo[0];
    CXGLFbo& b = m_Fbo[1];
    if (a.GetFboId() == 0 || b.GetFboId() == 0 || m_pRenderResource == nullptr) {
        // No storage for the working picture (a size no framebuffer can take): nothing is drawn.
        XOS_ThrowException();
        return XERR_NONE;
    }
    CXGLProgram* copy = m_pRenderResource->GetQuadProgramExt();
    const unsigned int hCopy = copy != nullptr ? copy->GetProgramHandler() : 0;
    const float opacity = (float)(layer->lOpacity / 100.0);
    _tag_XMatrix view = kIdentity, identity = kIdentity, texMatrix;
    memcpy(texMatrix.m, input->fTexMatrix, sizeof(texMatrix.m));
    __tag_XSize sizeSrc = {input->lWidth, input->lHeight};
    __tag_XSize sizeA = a.GetSize(), sizeB = b.GetSize();
    __tag_XSize sizeOut = {output->lWidth, output->lHeight};

    // 1. The input, turned, into A.
    if (CXGLUtility::RenderFilterToFbo(hCopy, nullptr, nullptr, 0, (unsigned int)input->lTextureId, input->bOESTexture,
                                       &input->rcValid, sizeSrc, opacity, &view, &texMatrix, m_lSensorInstallRotAngle,
                                       m_lDeviceRotAngle, a.GetFboId(), nullptr, sizeA) != 0)
        XOS_ThrowException();
    // 2. A through the coordinate table into B.
    if (CXGLUtility::RenderFilterToFbo(m_Program.GetProgramHandler(), m_Tables, constants, 0, a.GetTextureId(), 0,
                                       nullptr, sizeA, opacity, &identity, &identity, 0, 0, b.GetFboId(), nullptr,
                                       sizeB) != 0)
        XOS_ThrowException();
    // 3. B to the output.
    if (CXGLUtility::RenderFilterToFbo(hCopy, nullptr, nullptr, 0, b.GetTextureId(), 0, nullptr, sizeB, 1.0f, &identity,
                                       &identity, 0, 0, (unsigned int)output->lFboId, &output->rcOutput, sizeOut) != 0)
        XOS_ThrowException();
    XOS_Trace(XFILTER_TRACE_TAG, "==>CXKaleidoscopeRender::RenderFilter(): finished, costTime=%ldms",
              (long)(XOS_GetCurrTimeStamp() - t0));
    return XERR_NONE;
}

VYR_DEFINE_FILTER_SHELL(Kaleidoscope);
