// CXGLUtility: the geometry records, the six-vertex quad every pass draws, the turning of a
// quad's texture coordinates, and the shared draw passes (the filter pass RenderFilterToFbo and
// its variants, the copy pass CopyTextureToFbo). Static helpers only; no state between calls.
//
// Shader interface of the programs drawn by the passes (each variable is set only when the
// program has it and the data for it was handed):
//   "vPosition"            attribute  x, y, z of each vertex (stride 20 bytes)
//   "vTexcoord0"           attribute  u, v of each vertex (byte 12 of the same records)
//   "matrixView"           mat4       the view matrix handed to the pass (not transposed)
//   "uTexMatrix"           mat4       the texture matrix handed to the pass (identity in the copy pass)
//   "bIsOESFragTxrImage"   int        1 for an external (OES) source, else 0
//   "vFragTxrImage"        sampler2D  the 2-D source on unit 0
//   "vFragTxrImageOES"     samplerExternalOES  the external source on unit 0
//   "sampler2DEffectTable"  sampler2D  table 0 on unit 1
//   "sampler2DEffectTable1" sampler2D  table 1 on unit 2
//   "fCoverOpacity"        float      the strength handed to the pass
//   "u_effectParam", "u_assistEffParam" .. "u_assistEffParam4"  vec4  the constant groups
//   "u_imgSize"            vec2       the image size of the constant block
// GLES forbids two samplers of different types on one unit, so a sampler the pass does not bind
// is pointed at a spare unit: XGL_SPARE_UNIT_2D for 2-D samplers, XGL_SPARE_UNIT_OES for the
// external one.
//
// GL state every pass sets and leaves so: the program current; framebuffer 0 bound; the
// viewport (0, 0, W, H) of the destination; GL_ARRAY_BUFFER and GL_ELEMENT_ARRAY_BUFFER bound to
// 0; GL_CULL_FACE, GL_DEPTH_TEST, GL_STENCIL_TEST and GL_SCISSOR_TEST disabled; GL_TEXTURE0
// active; no texture bound on the units it used (0, 1, 2). Blending is the application's: the
// passes neither enable nor configure it.
#pragma once

#include "platform/xtypes.h"
#include "gltoolkit/xmaths.h"

class CXGLTexture;

// Texture units that receive the samplers a pass leaves unbound.
#define XGL_SPARE_UNIT_OES 6
#define XGL_SPARE_UNIT_2D 7

typedef struct __tag_XPoint {
    long x;
    long y;
} __tag_XPoint;

typedef struct _tag_XFloat3 {
    float x;
    float y;
    float z;
} _tag_XFloat3;

// A rectangle in clip space (y upwards).
typedef struct _tagXFloatRect {
    float left;
    float right;
    float top;
    float bottom;
} _tagXFloatRect;

// Four corner points in clip space: top-left, top-right, bottom-right, bottom-left.
typedef struct _tag_XQuadrangleF {
    _tag_XFloat2 ptLeftTop;
    _tag_XFloat2 ptRightTop;
    _tag_XFloat2 ptRightBottom;
    _tag_XFloat2 ptLeftBottom;
} _tag_XQuadrangleF;

// The float constants a filter hands to its program: five groups of four and the image size.
typedef struct _tag_XEffect_DefaultConstant {
    float fEffectParam[4];      // "u_effectParam"
    float fAssistEffParam[4];   // "u_assistEffParam"
    float fAssistEffParam2[4];  // "u_assistEffParam2"
    float fAssistEffParam3[4];  // "u_assistEffParam3"
    float fAssistEffParam4[4];  // "u_assistEffParam4"
    float fImgSize[2];          // "u_imgSize": image width and height
} _tag_XEffect_DefaultConstant;

static_assert(sizeof(_tag_XEffect_DefaultConstant) == 22 * sizeof(float), "_tag_XEffect_DefaultConstant layout");

// The kaleidoscope settings (the Kaleidoscope filter's record; RenderFilterToFboEx2 takes one).
typedef struct XEFFECT_KALEIDOSCOPE_PARAM {
    long lRadius;       // pixels of the working image
    long lCenterX;
    long lCenterY;
    long lType;         // 0, 1 or 2: pattern of raised-contrast cells; other values act as 0
    int32_t lAngle;     // degrees
    uint32_t bKeepSize; // non-zero: SetProp leaves the framebuffers as they are
    uint32_t dwReserved;
    long lWidth;        // the working image
    long lHeight;
} XEFFECT_KALEIDOSCOPE_PARAM;

static_assert(sizeof(XEFFECT_KALEIDOSCOPE_PARAM) == 64, "XEFFECT_KALEIDOSCOPE_PARAM layout");

// Number of vertex records in a quad list: V0, V1, V2, V3, V0, V2 (top-left, top-right,
// bottom-right, bottom-left; drawn as two triangles).
#define XGL_QUAD_VERTEX_COUNT 6

class XEXPORT CXGLUtility {
public:
    CXGLUtility();
    virtual ~CXGLUtility();

    // ------------------------------------------------------------ passes
    // The filter pass: draws srcTexture (external when bIsOES is 1) through hProgram into
    // dwDstFbo. pTables points to two CXGLTexture objects (table 0 on unit 1, table 1 on unit 2)
    // or is null; constants, rectangles and matrices may be null. The turn code and the angle
    // turn the texture coordinates (see BuildPassQuad). 2 when hProgram is 0, else 0.
    static long RenderFilterToFbo(unsigned int hProgram, CXGLTexture* pTables,
                                  _tag_XEffect_DefaultConstant* pConstants, long bFlipV,
                                  unsigned int dwSrcTexture, long bIsOES, __tag_XRect* prcSrc,
                                  __tag_XSize sizeSrc, float fCoverOpacity, _tag_XMatrix* pMatrixView,
                                  _tag_XMatrix* pTexMatrix, long lTurnCode, long lAngle,
                                  unsigned int dwDstFbo, __tag_XRect* prcDst, __tag_XSize sizeDst);
    // As the filter pass, but pTableIds points to two raw GL texture names (table 0 on unit 1,
    // table 1 on unit 2), used as they are, or is null; "matrixView" is never set; draws the six
    // vertices as an array. A caller with one table passes {name, 0}.
    static long RenderFilterToFboEx(unsigned int hProgram, unsigned int* pTableIds,
                                    _tag_XEffect_DefaultConstant* pConstants, long bFlipV,
                                    unsigned int dwSrcTexture, long bIsOES, __tag_XRect* prcSrc,
                                    __tag_XSize sizeSrc, float fCoverOpacity, _tag_XMatrix* pMatrixView,
                                    _tag_XMatrix* pTexMatrix, long lTurnCode, long lAngle,
                                    unsigned int dwDstFbo, __tag_XRect* prcDst, __tag_XSize sizeDst);
    // As the filter pass; the texture coordinates are then mirrored left-right by the
    // kaleidoscope record's type bit 0 and top-bottom by bit 1, before the turns
    // (MirrorRotateQuadVtxTxrCoordinate), and six array vertices are drawn. lReserved is unused.
    static long RenderFilterToFboEx2(unsigned int hProgram, CXGLTexture* pTables,
                                     _tag_XEffect_DefaultConstant* pConstants, long bFlipV,
                                     unsigned int dwSrcTexture, long bIsOES, __tag_XRect* prcSrc,
                                     __tag_XSize sizeSrc, float fCoverOpacity, _tag_XMatrix* pMatrixView,
                                     _tag_XMatrix* pTexMatrix, long lTurnCode, long lAngle,
                                     unsigned int dwDstFbo, __tag_XRect* prcDst, __tag_XSize sizeDst,
                                     XEFFECT_KALEIDOSCOPE_PARAM sKaleidoscope, long lReserved);
    // The copy pass: srcTexture (external when bIsOES is 1) through hProgram into dwDstFbo, the
    // program's "uTexMatrix" set to the identity. 2 when hProgram is 0, else 0.
    static long CopyTextureToFbo(unsigned int hProgram, long bFlipV, unsigned int dwSrcTexture,
                                 long bIsOES, __tag_XRect* prcSrc, __tag_XSize sizeSrc,
                                 long lTurnCode, long lAngle, unsigned int dwDstFbo,
                                 __tag_XRect* prcDst, __tag_XSize sizeDst);
    // The copy pass without flip, turn or external source.
    static long CopyTextureToFbo(unsigned int hProgram, unsigned int dwSrcTexture, __tag_XRect* prcSrc,
                                 __tag_XSize sizeSrc, unsigned int dwDstFbo, __tag_XRect* prcDst,
                                 __tag_XSize sizeDst);

    // The quad of a pass, in the six-vertex list: positions from the destination rectangle
    // within sizeDst (the whole destination when null or right <= left), texture rows from the
    // source rectangle within sizeSrc (the whole height when null, right <= left or a source
    // height below 1), u from 0 to 1; v rows exchanged when bFlipV; then the turn code
    // (1: 270 mirrored, 2: 90, 3: 270, 4: 90 mirrored) and the angle (0/90/180/270/360; others
    // leave the coordinates). 2 for a null list, else 0.
    static long BuildPassQuad(_tag_XGL_VertexInfo* pList, long bFlipV, __tag_XRect* prcSrc,
                              __tag_XSize sizeSrc, long lTurnCode, long lAngle,
                              __tag_XRect* prcDst, __tag_XSize sizeDst);

    // ------------------------------------------------------------ quad builders
    // The quad of width w and height h around the origin, turned by -angle degrees (clockwise
    // for positive angles) and moved to the centre; corners (-w/2, h/2), (w/2, h/2), (w/2, -h/2),
    // (-w/2, -h/2), z 0, texture coordinates (0, 1), (1, 1), (1, 0), (0, 0). The colour and the
    // size are not used.
    static long SetQuadVtxList2(_tag_XGL_VertexInfo* pList, _tag_XFloat2 ptCenter, float fWidth,
                                float fHeight, float fAngle, _tag_XVector vColor, __tag_XSize size);
    // The same corners, moved to the centre first and then turned about the origin.
    static long SetQuadVtxList3(_tag_XGL_VertexInfo* pList, _tag_XFloat2 ptCenter, float fWidth,
                                float fHeight, float fAngle, _tag_XVector vColor, __tag_XSize size);
    // A quad around the centre, turned about it, its height scaled by the size's aspect ratio
    // (width / height) and its v rows exchanged when bFlip is set.
    static long SetQuadVtxList(_tag_XGL_VertexInfo* pList, _tag_XFloat2 ptCenter, float fWidth,
                               float fHeight, float fAngle, long bFlip, _tag_XVector vColor, __tag_XSize size);
    static long SetQuadVtxListEx(_tag_XGL_VertexInfo* pList, _tag_XFloat3 ptCenter, float fWidth,
                                 float fHeight, float fAngle, long bFlip, _tag_XVector vColor, __tag_XSize size);
    // A quad from four corner points, z 0, the standard texture coordinates.
    static long SetQuadVtxList4(_tag_XGL_VertexInfo* pList, _tag_XQuadrangleF corners, _tag_XVector vColor);
    // The full-screen quad (-1..1) with the standard texture coordinates.
    static long SetQuadCopyVtxList(_tag_XGL_VertexInfo* pList);
    // Does nothing: 2 for a null list, else 0.
    static long SetQuadVtxColor(_tag_XGL_VertexInfo* pList, _tag_XVector vColor);
    // x from -1 to 1, y from -cy/cx to cy/cx; texture coordinates turned by the turn code and
    // the angle as in the passes.
    static long SetQuadVtxPositionForCamData(_tag_XGL_VertexInfo* pList, __tag_XSize size,
                                             long lTurnCode, long lAngle);

    // ------------------------------------------------------------ turning texture coordinates
    // With t0..t3 the coordinates of V0..V3: 90 gives t1, t2, t3, t0; 180 t2, t3, t0, t1;
    // 270 t3, t0, t1, t2; 0 and 360 nothing; then with bMirror V0<->V1 and V3<->V2 exchange.
    // 2 (nothing changed) for another angle or a null list. Only V0..V3 are written.
    static long RotateQuadVtxTxrCoordinate(_tag_XGL_VertexInfo* pList, long lAngle, long bMirror);
    // The turn, then a left-right mirror (V0<->V1, V3<->V2), then a top-bottom one (V0<->V3, V1<->V2).
    static long RotateMirrorQuadVtxTxrCoordinate(_tag_XGL_VertexInfo* pList, long lAngle,
                                                 long bMirrorLR, long bMirrorTB);
    // The mirrors first, then the turn.
    static long MirrorRotateQuadVtxTxrCoordinate(_tag_XGL_VertexInfo* pList, long lAngle,
                                                 long bMirrorLR, long bMirrorTB);

    // ------------------------------------------------------------ coordinates
    // Pixel to clip space: x = 2(p.x - cx/2)/cx, y = 2(cy/2 - p.y)/cy.
    static _tag_XFloat2 CalcCartesianCoordinate(__tag_XSize size, __tag_XPoint pt);
    // Clip space to pixel (returned in lWidth = x, lHeight = y).
    static __tag_XSize CalcPosByCoordinate(__tag_XSize size, _tag_XFloat2 pt);
    // u = p.x / cx, v = (cy - p.y) / cy.
    static _tag_XFloat2 CalcTxrUVByPos(__tag_XSize size, __tag_XPoint pt);
    // Clip space to window pixels, clamped to 0..cx and 0..cy.
    static long CartesianCoordinateX_to_WndX(float x, __tag_XSize size);
    static long CartesianCoordinateY_to_WndY(float y, __tag_XSize size);
    static __tag_XPoint CartesianCoordinateXY_to_WndXY(_tag_XFloat2 pt, __tag_XSize size);
    // The pixel rectangle covering the six vertices of a quad.
    static long CalcQuadExtRect(_tag_XGL_VertexInfo* pList, __tag_XSize size, __tag_XRect* pOut);
    // The pixel rectangle of n vertices grown by 2 pixels and aligned to the size.
    static long CalcExtRectByVtxList(_tag_XGL_VertexInfo* pList, long lCount, __tag_XSize size, __tag_XRect* pOut);

    // ------------------------------------------------------------ rectangles
    static long XRect_Align(__tag_XRect* pRect, __tag_XSize size);
    static __tag_XRect XRect_CalcIntersect(__tag_XRect* pA, __tag_XRect* pB);
    static long XRect_isEmpty(__tag_XRect* pRect);
    static long XRect_isSame(__tag_XRect* pA, __tag_XRect* pB);
    static long XFloatRect_CalcByVtxList(_tag_XGL_VertexInfo* pList, long lCount, _tagXFloatRect* pOut);
    static long XFloatRect_CalcIntersect(_tagXFloatRect* pA, _tagXFloatRect* pB, _tagXFloatRect* pOut);
    static long XFloatRect_isEmpty(_tagXFloatRect* pRect);
    static long XFloatRect_isSame(_tagXFloatRect* pA, _tagXFloatRect* pB);
    static long XFloatRect_isIntersect(_tagXFloatRect* pA, _tagXFloatRect* pB);

    // ------------------------------------------------------------ framebuffer helpers
    // Copies the rectangle of the bound framebuffer into the same place of the texture.
    static long CopyColorBufToTexture(__tag_XSize size, __tag_XRect rect, unsigned int dwTexture);
    // Reads the bound framebuffer back and writes it as a BMP file (first row the top row).
    static long Dump(char* szFile, __tag_XSize size);
};
