// CXGLUtility: quads, texture-coordinate turns, coordinate helpers and the shared draw passes.
#include "gltoolkit/xglutility.h"

#include <math.h>

#include "gltoolkit/xgl.h"
#include "gltoolkit/xgltexture.h"
#include "platform/xbitmap.h"
#include "platform/xplatform.h"

// Draws textured quads into framebuffers and does the coordinate and rectangle arithmetic around
// them. A render or copy call first has BuildPassQuad turn pixel rectangles, flip and turns into a
// six-vertex list on the stack, then RunFilterPass or RunCopyPass looks up the shader's variables,
// sets GL state, draws and unbinds. Corners are kept in the order left-top, right-top,
// right-bottom, left-bottom, and entries 4 and 5 repeat corners 0 and 2, so code that changes a
// corner has to close the list again. The passes keep nothing between calls except what stays in
// GL: the program stays current, with its uniform values, and the viewport and disabled tests are
// not put back.
#define XGLUTILITY_TAG "OMBRIX_ENG"

namespace {

// ---------------------------------------------------------------- the shader interface

enum XPassVar {
    // The values index both kPassVars and XPassLocations::loc, so a new entry goes before
    // XVAR_COUNT and needs its row at the same position in kPassVars. A forgotten last row would
    // compile and leave a null name for LookUp.
    XVAR_POSITION,
    XVAR_TEXCOORD,
    XVAR_MATRIX_VIEW,
    XVAR_TEX_MATRIX,
    XVAR_IS_OES,
    XVAR_IMAGE,
    XVAR_IMAGE_OES,
    XVAR_TABLE0,
    XVAR_TABLE1,
    XVAR_OPACITY,
    XVAR_EFFECT_PARAM,
    XVAR_ASSIST_PARAM,
    XVAR_ASSIST_PARAM2,
    XVAR_ASSIST_PARAM3,
    XVAR_ASSIST_PARAM4,
    XVAR_IMG_SIZE,
    XVAR_COUNT
};

struct XPassVarName {
    const char* szName;
    // Attributes and uniforms are numbered separately in GL and have separate lookup calls; this
    // flag picks the call.
    bool bAttribute;
};

// In XPassVar order.
const XPassVarName kPassVars[XVAR_COUNT] = {
    {"vPosition", true},
    {"vTexcoord0", true},
    {"matrixView", false},
    {"uTexMatrix", false},
    {"bIsOESFragTxrImage", false},
    {"vFragTxrImage", false},
    {"vFragTxrImageOES", false},
    {"sampler2DEffectTable", false},
    {"sampler2DEffectTable1", false},
    {"fCoverOpacity", false},
    {"u_effectParam", false},
    {"u_assistEffParam", false},
    {"u_assistEffParam2", false},
    {"u_assistEffParam3", false},
    {"u_assistEffParam4", false},
    {"u_imgSize", false},
};

struct XPassLocations {
    // -1 marks a variable that the program does not have or that the linker dropped as unused.
    GLint loc[XVAR_COUNT];
};

// Runs for each pass, so one set of draw code serves programs that declare different subsets of
// the variables. The users of the result test for -1: glUniform calls would ignore it, but as an
// attribute index it would become a huge unsigned number and raise a GL error.
void LookUp(GLuint hProgram, XPassLocations* p) {
    for (int i = 0; i < XVAR_COUNT; ++i)
        p->loc[i] = kPassVars[i].bAttribute ? glGetAttribLocation(hProgram, kPassVars[i].szName)
                                            : glGetUniformLocation(hProgram, kPassVars[i].szName);
}

// The constant groups: uniform, first float of the group in the block, float count.
struct XConstantGroup {
    XPassVar var;
    // A byte offset, added to the block's address as a char pointer before the floats are read.
    size_t offset;
    // RunFilterPass sends 2 as a vec2 and any other value as a vec4, so a group of another size
    // needs its own branch there.
    int count;
};

// The order here does not matter, since each row names its uniform; the shader's type must agree
// with the count.
const XConstantGroup kConstantGroups[] = {
    {XVAR_IMG_SIZE, offsetof(_tag_XEffect_DefaultConstant, fImgSize), 2},
    {XVAR_ASSIST_PARAM, offsetof(_tag_XEffect_DefaultConstant, fAssistEffParam), 4},
    {XVAR_ASSIST_PARAM2, offsetof(_tag_XEffect_DefaultConstant, fAssistEffParam2), 4},
    {XVAR_ASSIST_PARAM3, offsetof(_tag_XEffect_DefaultConstant, fAssistEffParam3), 4},
    {XVAR_ASSIST_PARAM4, offsetof(_tag_XEffect_DefaultConstant, fAssistEffParam4), 4},
    {XVAR_EFFECT_PARAM, offsetof(_tag_XEffect_DefaultConstant, fEffectParam), 4},
};

// The turn of each turn code: angle, then a left-right mirror.
struct XTurnCode {
    long lCode;
    long lAngle;
    long bMirror;
};

// Codes not listed, 0 among them, mean no turn and no mirror. Codes 1 and 3 share an angle and
// differ in the mirror, as do 4 and 2.
const XTurnCode kTurnCodes[] = {
    {1, 270, 1},
    {2, 90, 0},
    {3, 270, 0},
    {4, 90, 1},
};

// Null for an unlisted code; callers then skip the turn and still apply their separate angle.
const XTurnCode* FindTurnCode(long lCode) {
    for (const XTurnCode& t : kTurnCodes)
        if (t.lCode == lCode) return &t;
    return nullptr;
}

// Corner k of a turned list takes the coordinate of corner (k + shift) mod 4.
long TurnShift(long lAngle) {
    // Multiples of 90 from 0 to 360 are accepted. Others, such as -90 or 450, give -1, which the
    // public turning methods answer with XERR_INVALID_PARAM before changing the list.
    switch (lAngle) {
        case 0:
        case 360:
            return 0;
        case 90:
            return 1;
        case 180:
            return 2;
        case 270:
            return 3;
        default:
            return -1;
    }
}

void TurnCorners(_tag_XGL_VertexInfo* list, long shift) {
    // The old coordinates are copied first, because writing in place would overwrite values that
    // later corners still need. With shift 1, corner 0 takes the coordinate of corner 1 and corner
    // 3 that of corner 0, so what was at the right-top appears at the left-top: a quarter turn
    // counter-clockwise on the quad.
    float u[4], v[4];
    for (int k = 0; k < 4; ++k) {
        u[k] = list[k].u;
        v[k] = list[k].v;
    }
    for (int k = 0; k < 4; ++k) {
        list[k].u = u[(k + shift) % 4];
        list[k].v = v[(k + shift) % 4];
    }
}

void SwapTexcoord(_tag_XGL_VertexInfo* a, _tag_XGL_VertexInfo* b) {
    float u = a->u, v = a->v;
    a->u = b->u;
    a->v = b->v;
    b->u = u;
    b->v = v;
}

void MirrorLR(_tag_XGL_VertexInfo* list) {
    // Exchanges the corners along the top and bottom edges. Positions stay, so the image is
    // mirrored and the quad's winding is unchanged.
    SwapTexcoord(&list[0], &list[1]);
    SwapTexcoord(&list[3], &list[2]);
}

void MirrorTB(_tag_XGL_VertexInfo* list) {
    SwapTexcoord(&list[0], &list[3]);
    SwapTexcoord(&list[1], &list[2]);
}

// V4 = V0 and V5 = V2: the six-vertex list after its corners were changed.
void CloseQuad(_tag_XGL_VertexInfo* list) {
    // Without indices the list is drawn as triangles 0-1-2 and 3-4-5. These copies complete the
    // second one as left-bottom, left-top, right-bottom; a stale copy would tear the image along
    // the diagonal.
    list[4] = list[0];
    list[5] = list[2];
}

// The four corners with positions (left, top, right, bottom) and the standard texture coordinates.
void SetCorners(_tag_XGL_VertexInfo* list, float l, float t, float r, float b, float vTop, float vBottom) {
    // The corners run clockwise with y pointing up. v is largest at the top because GL's texture
    // origin is at the bottom-left.
    const _tag_XGL_VertexInfo v0 = {l, t, 0.0f, 0.0f, vTop};
    const _tag_XGL_VertexInfo v1 = {r, t, 0.0f, 1.0f, vTop};
    const _tag_XGL_VertexInfo v2 = {r, b, 0.0f, 1.0f, vBottom};
    const _tag_XGL_VertexInfo v3 = {l, b, 0.0f, 0.0f, vBottom};
    list[0] = v0;
    list[1] = v1;
    list[2] = v2;
    list[3] = v3;
    CloseQuad(list);
}

inline void CheckGL() {
    // glGetError also reports an error raised earlier and not yet fetched, so the first check of a
    // pass can fire for a call made before the pass.
    if (glGetError() != GL_NO_ERROR) XOS_ThrowException();
}

// What a filter pass draws, gathered from the arguments of its three forms.
struct XFilterPass {
    // The three render forms fill this struct by position, so a member that is added or moved must
    // be matched in each of their initialiser lists.
    GLuint hProgram;
    // Points at the caller's array and is not copied, so the array has to live until the pass
    // returns.
    const GLuint* pTableIds;  // null: no tables
    long lTableCount;
    const _tag_XEffect_DefaultConstant* pConstants;
    GLuint dwSrcTexture;
    // Exactly 1 selects the external texture target; any other value is treated as a 2-D texture.
    long bIsOES;
    float fCoverOpacity;
    const _tag_XMatrix* pMatrixView;
    const _tag_XMatrix* pTexMatrix;
    GLuint dwDstFbo;
    __tag_XSize sizeDst;
    const char* szTraceName;
    bool bIndexed;  // the six indices over four vertices, else six array vertices
};

// The state a pass depends on, whatever the application left: client-side arrays need no
// buffer bound; the clockwise quad must not be culled; no depth, stencil or scissor test may
// drop its fragments.
void SetPassState() {
    // None of these settings is restored after the pass. Blending and the colour mask are not
    // touched, so those in force at the call apply to the quad.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
}

void SetAttributes(const XPassLocations& L, const _tag_XGL_VertexInfo* list) {
    // GL stores only the addresses given here and reads the vertices at the draw call, so list
    // must still exist when DrawQuad runs. The stride is the whole vertex, which lets position and
    // texture coordinate share one interleaved array.
    GLint pos = L.loc[XVAR_POSITION], tex = L.loc[XVAR_TEXCOORD];
    if (pos != -1) {
        glVertexAttribPointer((GLuint)pos, 3, GL_FLOAT, GL_FALSE, (GLsizei)sizeof(_tag_XGL_VertexInfo), &list[0].x);
        glEnableVertexAttribArray((GLuint)pos);
    }
    if (tex != -1) {
        glVertexAttribPointer((GLuint)tex, 2, GL_FLOAT, GL_FALSE, (GLsizei)sizeof(_tag_XGL_VertexInfo), &list[0].u);
        glEnableVertexAttribArray((GLuint)tex);
    }
}

void ResetAttributes(const XPassLocations& L) {
    // The enabled arrays point into a list on the caller's stack. Left enabled, a later draw could
    // read that memory after it has gone.
    if (L.loc[XVAR_POSITION] != -1) glDisableVertexAttribArray((GLuint)L.loc[XVAR_POSITION]);
    if (L.loc[XVAR_TEXCOORD] != -1) glDisableVertexAttribArray((GLuint)L.loc[XVAR_TEXCOORD]);
}

// Binds the source on unit 0 and points both source samplers: the one of the source's type at
// unit 0, the other at the spare unit of its type (two sampler types may not share a unit).
void BindSource(const XPassLocations& L, GLuint dwTexture, bool bOES) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(bOES ? GL_TEXTURE_EXTERNAL_OES : GL_TEXTURE_2D, dwTexture);
    GLint used = bOES ? L.loc[XVAR_IMAGE_OES] : L.loc[XVAR_IMAGE];
    GLint unused = bOES ? L.loc[XVAR_IMAGE] : L.loc[XVAR_IMAGE_OES];
    // glUniform1i writes to the current program, so glUseProgram must have run before this.
    if (used != -1) glUniform1i(used, 0);
    if (unused != -1) glUniform1i(unused, bOES ? XGL_SPARE_UNIT_2D : XGL_SPARE_UNIT_OES);
    if (L.loc[XVAR_IS_OES] != -1) glUniform1i(L.loc[XVAR_IS_OES], bOES ? 1 : 0);
}

void UnbindSource(bool bOES) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(bOES ? GL_TEXTURE_EXTERNAL_OES : GL_TEXTURE_2D, 0);
}

// Table i on unit 1 + i when handed; a table sampler without a table reads the spare 2-D unit.
// Returns the mask of units bound.
unsigned BindTables(const XPassLocations& L, const GLuint* pTableIds, long lCount) {
    unsigned bound = 0;
    // Table 0 goes to unit 1 and table 1 to unit 2, leaving unit 0 to the source.
    const XPassVar vars[2] = {XVAR_TABLE0, XVAR_TABLE1};
    for (int i = 0; i < 2; ++i) {
        GLint loc = L.loc[vars[i]];
        if (loc == -1) continue;
        // An id is read only if the program has the matching sampler, so a program with one table
        // sampler never reaches the other entry.
        if (pTableIds && i < lCount) {
            glActiveTexture(GL_TEXTURE1 + i);
            glBindTexture(GL_TEXTURE_2D, pTableIds[i]);
            glUniform1i(loc, 1 + i);
            bound |= 1u << i;
        } else {
            // A sampler left at GL's default unit 0 would meet the source there, and with an
            // external source two sampler types would share the unit, which makes the draw call
            // fail.
            glUniform1i(loc, XGL_SPARE_UNIT_2D);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    return bound;
}

void UnbindTables(unsigned bound) {
    for (int i = 0; i < 2; ++i) {
        // Only units that BindTables filled are cleared; a mask of 2, for instance, clears unit 2
        // and leaves unit 1 as it is.
        if (!(bound & (1u << i))) continue;
        glActiveTexture(GL_TEXTURE1 + i);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

void DrawQuad(const _tag_XGL_VertexInfo* list, bool bIndexed) {
    (void)list;
    // Both forms cover the same quad clockwise but split it along different diagonals: the indices
    // from right-top to left-bottom, the array form from left-top to right-bottom. The index array
    // can be passed by address because SetPassState unbound the element buffer.
    if (bIndexed) {
        const GLushort indices[6] = {0, 1, 3, 1, 2, 3};
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, XGL_QUAD_VERTEX_COUNT);
    }
}

// The texture names of a filter's two lookup tables, in ids; null without tables.
const GLuint* TableIdsOf(CXGLTexture* pTables, GLuint ids[2]) {
    // pTables must point at two consecutive textures. The result is the caller's own ids array, so
    // it is valid only as long as that array.
    if (!pTables) return nullptr;
    ids[0] = pTables[0].GetTextureId();
    ids[1] = pTables[1].GetTextureId();
    return ids;
}

long RunFilterPass(const XFilterPass& p, const _tag_XGL_VertexInfo* list) {
    // Refused before any GL call, so the bound framebuffer and the rest of the state stay as they
    // were.
    if (p.hProgram == 0) return XERR_INVALID_PARAM;
    const bool bOES = (p.bIsOES == 1);

    // Has to come before the uniforms are set, because they are stored in whichever program is
    // current.
    glUseProgram(p.hProgram);
    glBindFramebuffer(GL_FRAMEBUFFER, p.dwDstFbo);
    // The viewport is the whole destination, not the destination rectangle; BuildPassQuad has
    // already expressed that rectangle as a part of sizeDst, so both must get the same size.
    glViewport(0, 0, (GLsizei)p.sizeDst.lWidth, (GLsizei)p.sizeDst.lHeight);
    SetPassState();
    CheckGL();

    XPassLocations L;
    LookUp(p.hProgram, &L);
    XOS_Trace(XGLUTILITY_TAG,
              "==>CXGLUtility::%s, bIsOESTexture = %ld, hbIsOESImgTextureSlot = %ld, dwBgTextureId = %ld, "
              "hEffectParamSlot = %ld",
              p.szTraceName, p.bIsOES, (long)L.loc[XVAR_IS_OES], (long)p.dwSrcTexture, (long)L.loc[XVAR_EFFECT_PARAM]);

    // Uniforms keep their values in the program between draws. With a null matrix the shader uses
    // whatever was stored last; the same goes for pTexMatrix and pConstants.
    if (p.pMatrixView && L.loc[XVAR_MATRIX_VIEW] != -1)
        glUniformMatrix4fv(L.loc[XVAR_MATRIX_VIEW], 1, GL_FALSE, p.pMatrixView->m);
    if (p.pTexMatrix && L.loc[XVAR_TEX_MATRIX] != -1)
        glUniformMatrix4fv(L.loc[XVAR_TEX_MATRIX], 1, GL_FALSE, p.pTexMatrix->m);
    SetAttributes(L, list);
    if (p.pConstants) {
        const char* base = (const char*)p.pConstants;
        for (const XConstantGroup& g : kConstantGroups) {
            GLint loc = L.loc[g.var];
            if (loc == -1) continue;
            // The group's floats are read straight from the caller's block, so they must lie next
            // to each other there.
            const float* f = (const float*)(base + g.offset);
            if (g.count == 2)
                glUniform2fv(loc, 1, f);
            else
                glUniform4fv(loc, 1, f);
        }
    }
    if (L.loc[XVAR_OPACITY] != -1) glUniform1f(L.loc[XVAR_OPACITY], p.fCoverOpacity);

    BindSource(L, p.dwSrcTexture, bOES);
    unsigned bound = BindTables(L, p.pTableIds, p.lTableCount);
    CheckGL();

    DrawQuad(list, p.bIndexed);
    CheckGL();

    // Cleanup reuses the locations and flags from the setup, so it undoes just what this pass
    // enabled or bound.
    ResetAttributes(L);
    UnbindSource(bOES);
    UnbindTables(bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGL();
    return XERR_NONE;
}

long RunCopyPass(GLuint hProgram, GLuint dwSrcTexture, bool bOES, GLuint dwDstFbo, __tag_XSize sizeDst,
                 const _tag_XGL_VertexInfo* list) {
    if (hProgram == 0) return XERR_INVALID_PARAM;
    glUseProgram(hProgram);
    glBindFramebuffer(GL_FRAMEBUFFER, dwDstFbo);
    glViewport(0, 0, (GLsizei)sizeDst.lWidth, (GLsizei)sizeDst.lHeight);
    SetPassState();
    CheckGL();

    XPassLocations L;
    LookUp(hProgram, &L);
    SetAttributes(L, list);
    // The whole source is copied: identity texture matrix, and no view transform.
    _tag_XMatrix identity;
    // Written explicitly because the program may still hold matrices from an earlier filter pass.
    // Opacity and the effect constants are not set here and keep their stored values.
    XMATRIX_Identify(&identity);
    if (L.loc[XVAR_TEX_MATRIX] != -1) glUniformMatrix4fv(L.loc[XVAR_TEX_MATRIX], 1, GL_FALSE, identity.m);
    if (L.loc[XVAR_MATRIX_VIEW] != -1) glUniformMatrix4fv(L.loc[XVAR_MATRIX_VIEW], 1, GL_FALSE, identity.m);
    BindSource(L, dwSrcTexture, bOES);
    // No tables are handed over, so the returned mask is 0 and there is nothing to unbind later;
    // the call only moves table samplers away from unit 0.
    BindTables(L, nullptr, 0);
    CheckGL();

    DrawQuad(list, false);
    CheckGL();

    ResetAttributes(L);
    UnbindSource(bOES);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGL();
    return XERR_NONE;
}


}  // namespace

CXGLUtility::CXGLUtility() {}
CXGLUtility::~CXGLUtility() {}

// ---------------------------------------------------------------- the quad of a pass

long CXGLUtility::BuildPassQuad(_tag_XGL_VertexInfo* pList, long bFlipV, __tag_XRect* prcSrc, __tag_XSize sizeSrc,
                                long lTurnCode, long lAngle, __tag_XRect* prcDst, __tag_XSize sizeDst) {
    if (!pList) return XERR_INVALID_PARAM;
    // Starts as the full clip square, which remains when there is no usable destination rectangle.
    float l = -1.0f, r = 1.0f, t = 1.0f, b = -1.0f;
    const long W = sizeDst.lWidth, H = sizeDst.lHeight;
    if (prcDst && prcDst->right > prcDst->left && W > 0 && H > 0) {
        // The exact half size: an odd side has its centre between two pixels.
        l = (float)(2 * prcDst->left - W) / (float)W;
        r = (float)(2 * prcDst->right - W) / (float)W;
        t = (float)(H - 2 * prcDst->top) / (float)H;
        b = (float)(H - 2 * prcDst->bottom) / (float)H;
    }
    float vTop = 1.0f, vBottom = 0.0f;
    const long Hs = sizeSrc.lHeight;
    if (prcSrc && prcSrc->right > prcSrc->left && Hs > 0) {
        // Rows count from the top while v counts from the bottom. For a source 400 high, top 100
        // and bottom 300 give v 0.75 and 0.25.
        vTop = (float)(Hs - prcSrc->top) / (float)Hs;
        vBottom = (float)(Hs - prcSrc->bottom) / (float)Hs;
    }
    // Flips about the middle of the whole texture, not of the chosen band: v 1.0 to 0.75 becomes
    // 0.0 to 0.25, which is the opposite quarter of the image, upside down.
    if (bFlipV) {
        vTop = 1.0f - vTop;
        vBottom = 1.0f - vBottom;
    }
    SetCorners(pList, l, t, r, b, vTop, vBottom);
    const XTurnCode* turn = FindTurnCode(lTurnCode);
    // The code's turn and mirror come first and lAngle is added on top: code 2 (90) with lAngle
    // 270 shifts the corners by 1 and then 3, which is no turn at all. An unsupported lAngle is
    // refused inside the call and the quad keeps what it had.
    if (turn) RotateQuadVtxTxrCoordinate(pList, turn->lAngle, turn->bMirror);
    RotateQuadVtxTxrCoordinate(pList, lAngle, 0);
    CloseQuad(pList);
    return XERR_NONE;
}

// ---------------------------------------------------------------- passes

long CXGLUtility::RenderFilterToFbo(unsigned int hProgram, CXGLTexture* pTables,
                                    _tag_XEffect_DefaultConstant* pConstants, long bFlipV, unsigned int dwSrcTexture,
                                    long bIsOES, __tag_XRect* prcSrc, __tag_XSize sizeSrc, float fCoverOpacity,
                                    _tag_XMatrix* pMatrixView, _tag_XMatrix* pTexMatrix, long lTurnCode, long lAngle,
                                    unsigned int dwDstFbo, __tag_XRect* prcDst, __tag_XSize sizeDst) {
    _tag_XGL_VertexInfo list[XGL_QUAD_VERTEX_COUNT];
    // The result needs no check, since a null list is the one thing BuildPassQuad refuses.
    BuildPassQuad(list, bFlipV, prcSrc, sizeSrc, lTurnCode, lAngle, prcDst, sizeDst);
    GLuint tableIds[2];
    XFilterPass p = {hProgram, TableIdsOf(pTables, tableIds), 2, pConstants, dwSrcTexture, bIsOES,
                     fCoverOpacity, pMatrixView, pTexMatrix, dwDstFbo, sizeDst, "RenderFilterToFbo", true};
    return RunFilterPass(p, list);
}

long CXGLUtility::RenderFilterToFboEx(unsigned int hProgram, unsigned int* pTableIds,
                                      _tag_XEffect_DefaultConstant* pConstants, long bFlipV, unsigned int dwSrcTexture,
                                      long bIsOES, __tag_XRect* prcSrc, __tag_XSize sizeSrc, float fCoverOpacity,
                                      _tag_XMatrix* pMatrixView, _tag_XMatrix* pTexMatrix, long lTurnCode, long lAngle,
                                      unsigned int dwDstFbo, __tag_XRect* prcDst, __tag_XSize sizeDst) {
    _tag_XGL_VertexInfo list[XGL_QUAD_VERTEX_COUNT];
    BuildPassQuad(list, bFlipV, prcSrc, sizeSrc, lTurnCode, lAngle, prcDst, sizeDst);
    // A non-null pTableIds is taken to hold two names, whatever its real length.
    XFilterPass p = {hProgram, pTableIds, 2, pConstants, dwSrcTexture, bIsOES,
                     fCoverOpacity, pMatrixView, pTexMatrix, dwDstFbo, sizeDst, "RenderFilterToFboEx", false};
    return RunFilterPass(p, list);
}

long CXGLUtility::RenderFilterToFboEx2(unsigned int hProgram, CXGLTexture* pTables,
                                       _tag_XEffect_DefaultConstant* pConstants, long bFlipV,
                                       unsigned int dwSrcTexture, long bIsOES, __tag_XRect* prcSrc,
                                       __tag_XSize sizeSrc, float fCoverOpacity, _tag_XMatrix* pMatrixView,
                                       _tag_XMatrix* pTexMatrix, long lTurnCode, long lAngle, unsigned int dwDstFbo,
                                       __tag_XRect* prcDst, __tag_XSize sizeDst,
                                       XEFFECT_KALEIDOSCOPE_PARAM sKaleidoscope, long lReserved) {
    (void)lReserved;
    _tag_XGL_VertexInfo list[XGL_QUAD_VERTEX_COUNT];
    // Built without turns because the mirrors below must act on the upright quad. Mirroring after
    // a quarter turn would exchange the other pair of image edges.
    BuildPassQuad(list, bFlipV, prcSrc, sizeSrc, 0, 0, prcDst, sizeDst);
    // Bit 0 of lType mirrors left-right and bit 1 top-bottom, so 0 changes nothing, 2 mirrors
    // top-bottom only and 3 does both.
    MirrorRotateQuadVtxTxrCoordinate(list, 0, sKaleidoscope.lType & 1, (sKaleidoscope.lType >> 1) & 1);
    const XTurnCode* turn = FindTurnCode(lTurnCode);
    if (turn) RotateMirrorQuadVtxTxrCoordinate(list, turn->lAngle, turn->bMirror, 0);
    RotateMirrorQuadVtxTxrCoordinate(list, lAngle, 0, 0);
    // The turning methods change corners 0 to 3 only, and this pass draws the six-vertex form.
    CloseQuad(list);
    GLuint tableIds[2];
    XFilterPass p = {hProgram, TableIdsOf(pTables, tableIds), 2, pConstants, dwSrcTexture, bIsOES,
                     fCoverOpacity, pMatrixView, pTexMatrix, dwDstFbo, sizeDst, "RenderFilterToFbo", false};
    return RunFilterPass(p, list);
}

long CXGLUtility::CopyTextureToFbo(unsigned int hProgram, long bFlipV, unsigned int dwSrcTexture, long bIsOES,
                                   __tag_XRect* prcSrc, __tag_XSize sizeSrc, long lTurnCode, long lAngle,
                                   unsigned int dwDstFbo, __tag_XRect* prcDst, __tag_XSize sizeDst) {
    _tag_XGL_VertexInfo list[XGL_QUAD_VERTEX_COUNT];
    BuildPassQuad(list, bFlipV, prcSrc, sizeSrc, lTurnCode, lAngle, prcDst, sizeDst);
    return RunCopyPass(hProgram, dwSrcTexture, bIsOES == 1, dwDstFbo, sizeDst, list);
}

long CXGLUtility::CopyTextureToFbo(unsigned int hProgram, unsigned int dwSrcTexture, __tag_XRect* prcSrc,
                                   __tag_XSize sizeSrc, unsigned int dwDstFbo, __tag_XRect* prcDst,
                                   __tag_XSize sizeDst) {
    // The plain form: a 2-D source with no flip and no turn.
    return CopyTextureToFbo(hProgram, 0, dwSrcTexture, 0, prcSrc, sizeSrc, 0, 0, dwDstFbo, prcDst, sizeDst);
}

// ---------------------------------------------------------------- quad builders

// Corners (-w/2, h/2), (w/2, h/2), (w/2, -h/2), (-w/2, -h/2) through the matrix, z as given.
static void TransformCorners(_tag_XGL_VertexInfo* list, float w, float h, const _tag_XMatrix* m, float yScale,
                             float z) {
    const float cx[4] = {-w / 2.0f, w / 2.0f, w / 2.0f, -w / 2.0f};
    const float cy[4] = {h / 2.0f, h / 2.0f, -h / 2.0f, -h / 2.0f};
    const float tu[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float tv[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    for (int k = 0; k < 4; ++k) {
        _tag_XVector p = {cx[k], cy[k], 0.0f, 1.0f};
        p = XMATRIX_MulVector(m, p);
        list[k].x = p.x;
        // Scaling comes after the matrix, so a turned quad is stretched along the window's y axis
        // and not along its own side.
        list[k].y = p.y * yScale;
        list[k].z = p.z + z;
        list[k].u = tu[k];
        list[k].v = tv[k];
    }
    CloseQuad(list);
}

namespace {
// A w x h quad turned by -fAngle and moved to ptCenter: turned first, then moved (bTurnFirst),
// or moved first and then turned about the origin.
long TurnedMovedQuad(_tag_XGL_VertexInfo* pList, _tag_XFloat2 ptCenter, float fWidth, float fHeight, float fAngle,
                     bool bTurnFirst) {
    if (!pList) return XERR_INVALID_PARAM;
    _tag_XMatrix rot, move, m;
    XMATRIX_RotateZ(&rot, -fAngle);
    XMATRIX_Translate(&move, ptCenter.x, ptCenter.y, 0.0f);
    // The order decides where the quad ends up. With the centre at (1, 0) and a half turn, turning
    // first leaves the centre at (1, 0), while moving first carries it round to (-1, 0).
    if (bTurnFirst) {
        XMATRIX_Mul(&rot, &move, &m);
    } else {
        XMATRIX_Mul(&move, &rot, &m);
    }
    TransformCorners(pList, fWidth, fHeight, &m, 1.0f, 0.0f);
    return XERR_NONE;
}
}  // namespace

long CXGLUtility::SetQuadVtxList2(_tag_XGL_VertexInfo* pList, _tag_XFloat2 ptCenter, float fWidth, float fHeight,
                                  float fAngle, _tag_XVector vColor, __tag_XSize size) {
    (void)vColor;
    (void)size;
    return TurnedMovedQuad(pList, ptCenter, fWidth, fHeight, fAngle, true);
}

long CXGLUtility::SetQuadVtxList3(_tag_XGL_VertexInfo* pList, _tag_XFloat2 ptCenter, float fWidth, float fHeight,
                                  float fAngle, _tag_XVector vColor, __tag_XSize size) {
    (void)vColor;
    (void)size;
    return TurnedMovedQuad(pList, ptCenter, fWidth, fHeight, fAngle, false);
}

static void FlipRows(_tag_XGL_VertexInfo* list) {
    // The corners' v values are 1 and 0 here, so this exchanges top and bottom; closing again
    // carries the change to the two repeated vertices.
    for (int k = 0; k < 4; ++k) list[k].v = 1.0f - list[k].v;
    CloseQuad(list);
}

long CXGLUtility::SetQuadVtxList(_tag_XGL_VertexInfo* pList, _tag_XFloat2 ptCenter, float fWidth, float fHeight,
                                 float fAngle, long bFlip, _tag_XVector vColor, __tag_XSize size) {
    _tag_XFloat3 c = {ptCenter.x, ptCenter.y, 0.0f};
    return SetQuadVtxListEx(pList, c, fWidth, fHeight, fAngle, bFlip, vColor, size);
}

long CXGLUtility::SetQuadVtxListEx(_tag_XGL_VertexInfo* pList, _tag_XFloat3 ptCenter, float fWidth, float fHeight,
                                   float fAngle, long bFlip, _tag_XVector vColor, __tag_XSize size) {
    (void)vColor;
    if (!pList) return XERR_INVALID_PARAM;
    // Turned about the centre on a square grid, then the height scaled to the window's aspect.
    float yScale = (size.lWidth > 0 && size.lHeight > 0) ? (float)size.lWidth / (float)size.lHeight : 1.0f;
    _tag_XMatrix rot;
    XMATRIX_RotateZ(&rot, -fAngle);
    // Lengths are in units of half the window's width. In a 200 x 100 window yScale is 2, so a 1 x
    // 1 quad spans 1 in x and 2 in y, which is 100 pixels each way: still square. A size without
    // positive sides means no scaling.
    TransformCorners(pList, fWidth, fHeight, &rot, yScale, ptCenter.z);
    for (int k = 0; k < 4; ++k) {
        // Added after the scaling, so the centre is a plain clip-space position that the aspect
        // does not move.
        pList[k].x += ptCenter.x;
        pList[k].y += ptCenter.y;
    }
    // TransformCorners closed the list before the centre was added, so the repeated vertices have
    // to be copied again.
    CloseQuad(pList);
    if (bFlip) FlipRows(pList);
    return XERR_NONE;
}

long CXGLUtility::SetQuadVtxList4(_tag_XGL_VertexInfo* pList, _tag_XQuadrangleF corners, _tag_XVector vColor) {
    (void)vColor;
    if (!pList) return XERR_INVALID_PARAM;
    const _tag_XFloat2 pts[4] = {corners.ptLeftTop, corners.ptRightTop, corners.ptRightBottom, corners.ptLeftBottom};
    // Supplies the texture coordinates and z = 0; the zero positions are placeholders that the
    // loop replaces.
    SetCorners(pList, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    for (int k = 0; k < 4; ++k) {
        pList[k].x = pts[k].x;
        pList[k].y = pts[k].y;
    }
    CloseQuad(pList);
    return XERR_NONE;
}

long CXGLUtility::SetQuadCopyVtxList(_tag_XGL_VertexInfo* pList) {
    if (!pList) return XERR_INVALID_PARAM;
    SetCorners(pList, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 0.0f);
    return XERR_NONE;
}

long CXGLUtility::SetQuadVtxColor(_tag_XGL_VertexInfo* pList, _tag_XVector vColor) {
    (void)vColor;
    // The vertex holds a position and a texture coordinate but no colour, so nothing is stored and
    // the call only checks the pointer.
    return pList ? XERR_NONE : XERR_INVALID_PARAM;
}

long CXGLUtility::SetQuadVtxPositionForCamData(_tag_XGL_VertexInfo* pList, __tag_XSize size, long lTurnCode,
                                               long lAngle) {
    if (!pList || size.lWidth < 1 || size.lHeight < 1) return XERR_INVALID_PARAM;
    // x spans -1 to 1 and y is measured in the same unit, so a 200 x 100 size gives y from 0.5 to
    // -0.5. CalcExtRectByVtxList converts from this space back to pixels.
    float yExt = (float)size.lHeight / (float)size.lWidth;
    SetCorners(pList, -1.0f, yExt, 1.0f, -yExt, 1.0f, 0.0f);
    const XTurnCode* turn = FindTurnCode(lTurnCode);
    if (turn) RotateQuadVtxTxrCoordinate(pList, turn->lAngle, turn->bMirror);
    RotateQuadVtxTxrCoordinate(pList, lAngle, 0);
    CloseQuad(pList);
    return XERR_NONE;
}

// ---------------------------------------------------------------- turning texture coordinates

long CXGLUtility::RotateQuadVtxTxrCoordinate(_tag_XGL_VertexInfo* pList, long lAngle, long bMirror) {
    long shift = TurnShift(lAngle);
    if (!pList || shift < 0) return XERR_INVALID_PARAM;
    // Turns corners 0 to 3 only. A caller that draws six vertices must copy corners 0 and 2 to
    // entries 4 and 5 afterwards.
    TurnCorners(pList, shift);
    if (bMirror) MirrorLR(pList);
    return XERR_NONE;
}

long CXGLUtility::RotateMirrorQuadVtxTxrCoordinate(_tag_XGL_VertexInfo* pList, long lAngle, long bMirrorLR,
                                                   long bMirrorTB) {
    long shift = TurnShift(lAngle);
    if (!pList || shift < 0) return XERR_INVALID_PARAM;
    // Turn first, then mirror, so the mirrors act along the quad's own edges whatever the angle.
    // For 90 and 270 the result differs from MirrorRotateQuadVtxTxrCoordinate when just one mirror
    // is set.
    TurnCorners(pList, shift);
    if (bMirrorLR) MirrorLR(pList);
    if (bMirrorTB) MirrorTB(pList);
    return XERR_NONE;
}

long CXGLUtility::MirrorRotateQuadVtxTxrCoordinate(_tag_XGL_VertexInfo* pList, long lAngle, long bMirrorLR,
                                                   long bMirrorTB) {
    long shift = TurnShift(lAngle);
    if (!pList || shift < 0) return XERR_INVALID_PARAM;
    // Mirrors before the turn, so they act on the image as it stood. For 90 with a left-right
    // mirror, corner 0 ends with its own old coordinate; turning first would give it that of
    // corner 2.
    if (bMirrorLR) MirrorLR(pList);
    if (bMirrorTB) MirrorTB(pList);
    TurnCorners(pList, shift);
    return XERR_NONE;
}

// ---------------------------------------------------------------- coordinates

_tag_XFloat2 CXGLUtility::CalcCartesianCoordinate(__tag_XSize size, __tag_XPoint pt) {
    _tag_XFloat2 r = {0.0f, 0.0f};
    if (size.lWidth == 0 || size.lHeight == 0) return r;
    // In a 100 x 200 window the point (75, 50) becomes (0.5, 0.5). A zero side is answered with
    // the origin, which avoids a division by zero.
    r.x = 2.0f * ((float)pt.x - (float)size.lWidth / 2.0f) / (float)size.lWidth;
    r.y = 2.0f * ((float)size.lHeight / 2.0f - (float)pt.y) / (float)size.lHeight;
    return r;
}

__tag_XSize CXGLUtility::CalcPosByCoordinate(__tag_XSize size, _tag_XFloat2 pt) {
    // The halves are whole numbers, so a side of 5 counts as 2 + 2 and x = 1 gives 4. The result
    // carries x in lWidth and y in lHeight, and it is not clamped to the window.
    const float hx = (float)(size.lWidth >> 1), hy = (float)(size.lHeight >> 1);
    __tag_XSize r;
    r.lWidth = (long)(pt.x * hx + hx + 0.5f);
    r.lHeight = (long)(-pt.y * hy + hy + 0.5f);
    return r;
}

_tag_XFloat2 CXGLUtility::CalcTxrUVByPos(__tag_XSize size, __tag_XPoint pt) {
    _tag_XFloat2 r = {0.0f, 0.0f};
    if (size.lWidth == 0 || size.lHeight == 0) return r;
    r.x = (float)pt.x / (float)size.lWidth;
    // The top row gives v = 1: in a 100 x 200 image the point (25, 50) becomes (0.25, 0.75).
    r.y = (float)(size.lHeight - pt.y) / (float)size.lHeight;
    return r;
}

static long ClampLong(long v, long lo, long hi) { return v < lo ? lo : (v > hi ? hi : v); }

// trunc(f) for the window conversions, saturated to the long range first.
static long TruncToLong(float f) {
    // Converting a float that does not fit a long is undefined, so the range is tested first. The
    // negated comparison is also true for NaN, which then gives 0. The limits need a 64-bit long
    // and stay below its maximum, leaving room for the small margin CalcExtRectByVtxList adds.
    if (!(f > -9.0e18f)) return f != f ? 0 : -9000000000000000000L;
    if (f > 9.0e18f) return 9000000000000000000L;
    return (long)f;
}

long CXGLUtility::CartesianCoordinateX_to_WndX(float x, __tag_XSize size) {
    // Rounds to the nearest pixel edge: for a width of 100, x = 0 gives 50 and x = 1 gives 100.
    // The width itself is a valid result, so the value can serve as an exclusive right side.
    long X = TruncToLong((float)size.lWidth * (x + 1.0f) / 2.0f + 0.5f);
    return ClampLong(X, 0, size.lWidth);
}

long CXGLUtility::CartesianCoordinateY_to_WndY(float y, __tag_XSize size) {
    long Y = TruncToLong((float)size.lHeight * (1.0f - y) / 2.0f + 0.5f);
    return ClampLong(Y, 0, size.lHeight);
}

__tag_XPoint CXGLUtility::CartesianCoordinateXY_to_WndXY(_tag_XFloat2 pt, __tag_XSize size) {
    __tag_XPoint r = {CartesianCoordinateX_to_WndX(pt.x, size), CartesianCoordinateY_to_WndY(pt.y, size)};
    return r;
}

long CXGLUtility::CalcQuadExtRect(_tag_XGL_VertexInfo* pList, __tag_XSize size, __tag_XRect* pOut) {
    if (!pList || !pOut) return XERR_INVALID_PARAM;
    __tag_XRect r = {0, 0, 0, 0};
    // Reads the six-vertex form, so entries 4 and 5 must be filled. Points are clamped one by one,
    // so a quad wholly beyond the right edge collapses to left = right = width.
    for (int k = 0; k < XGL_QUAD_VERTEX_COUNT; ++k) {
        _tag_XFloat2 c = {pList[k].x, pList[k].y};
        __tag_XPoint p = CartesianCoordinateXY_to_WndXY(c, size);
        if (k == 0 || p.x < r.left) r.left = p.x;
        if (k == 0 || p.x > r.right) r.right = p.x;
        if (k == 0 || p.y < r.top) r.top = p.y;
        if (k == 0 || p.y > r.bottom) r.bottom = p.y;
    }
    *pOut = r;
    return XERR_NONE;
}

long CXGLUtility::CalcExtRectByVtxList(_tag_XGL_VertexInfo* pList, long lCount, __tag_XSize size, __tag_XRect* pOut) {
    if (!pList || !pOut || lCount < 1 || size.lWidth < 1 || size.lHeight < 1) return XERR_INVALID_PARAM;
    // One scale serves both axes because y uses the same unit as x. For 200 x 100, s is 100 and
    // aspect 0.5, so (-0.5, 0.25) lands on (50, 25) and (0.5, -0.25) on (150, 75). An odd width
    // rounds up: 5 gives 3.
    const float s = (float)((size.lWidth + 1) / 2);
    const float aspect = (float)size.lHeight / (float)size.lWidth;
    __tag_XRect r = {0, 0, 0, 0};
    for (long k = 0; k < lCount; ++k) {
        long px = TruncToLong((pList[k].x + 1.0f) * s + 0.5f);
        long py = TruncToLong((aspect - pList[k].y) * s + 0.5f);
        if (k == 0 || px < r.left) r.left = px;
        if (k == 0 || px > r.right) r.right = px;
        if (k == 0 || py < r.top) r.top = py;
        if (k == 0 || py > r.bottom) r.bottom = py;
    }
    // Two pixels of margin on each side, added before clipping so the result stays inside the
    // window; the example above becomes 48, 23, 152, 77.
    r.left -= 2;
    r.top -= 2;
    r.right += 2;
    r.bottom += 2;
    XRect_Align(&r, size);
    *pOut = r;
    return XERR_NONE;
}

// ---------------------------------------------------------------- rectangles

long CXGLUtility::XRect_Align(__tag_XRect* pRect, __tag_XSize size) {
    if (!pRect) return XERR_INVALID_PARAM;
    pRect->left = pRect->left < 0 ? 0 : pRect->left;
    // left and top stop one short of the size while right and bottom may reach it. In a width of
    // 100, a span of 120 to 150 becomes the last column, 99 to 100, while -20 to -10 becomes 0 to
    // 0. The sides of size should be at least 1.
    if (pRect->left > size.lWidth - 1) pRect->left = size.lWidth - 1;
    pRect->right = pRect->right < 0 ? 0 : pRect->right;
    if (pRect->right > size.lWidth) pRect->right = size.lWidth;
    pRect->top = pRect->top < 0 ? 0 : pRect->top;
    if (pRect->top > size.lHeight - 1) pRect->top = size.lHeight - 1;
    pRect->bottom = pRect->bottom < 0 ? 0 : pRect->bottom;
    if (pRect->bottom > size.lHeight) pRect->bottom = size.lHeight;
    return XERR_NONE;
}

__tag_XRect CXGLUtility::XRect_CalcIntersect(__tag_XRect* pA, __tag_XRect* pB) {
    __tag_XRect r = {0, 0, 0, 0};
    if (!pA || !pB) return r;
    r.left = pA->left > pB->left ? pA->left : pB->left;
    r.top = pA->top > pB->top ? pA->top : pB->top;
    r.right = pA->right < pB->right ? pA->right : pB->right;
    r.bottom = pA->bottom < pB->bottom ? pA->bottom : pB->bottom;
    // Rectangles that merely touch, such as 0 to 10 and 10 to 20, do not overlap. The answer is
    // then four zeros, the form XRect_isEmpty recognises.
    if (r.right <= r.left || r.bottom <= r.top) {
        __tag_XRect zero = {0, 0, 0, 0};
        return zero;
    }
    return r;
}

long CXGLUtility::XRect_isEmpty(__tag_XRect* pRect) {
    if (!pRect) return 1;
    // Empty means four zeros, not zero area: a rectangle with left = right = 5 is not empty here.
    return (pRect->left == 0 && pRect->top == 0 && pRect->right == 0 && pRect->bottom == 0) ? 1 : 0;
}

long CXGLUtility::XRect_isSame(__tag_XRect* pA, __tag_XRect* pB) {
    // Null is never the same as anything, not even as another null.
    if (!pA || !pB) return 0;
    return (pA->left == pB->left && pA->top == pB->top && pA->right == pB->right && pA->bottom == pB->bottom) ? 1 : 0;
}

// An absolute tolerance. From 1.0 upwards neighbouring floats lie further apart than this, so
// there it amounts to exact equality.
static inline bool IsZeroF(float f) { return fabsf(f) <= 1e-7f; }

long CXGLUtility::XFloatRect_CalcByVtxList(_tag_XGL_VertexInfo* pList, long lCount, _tagXFloatRect* pOut) {
    if (!pList || !pOut || lCount < 1) return XERR_INVALID_PARAM;
    // Starting from the first vertex rather than from zero keeps the bounds right when the
    // vertices lie on one side of the origin. The initialiser order is left, right, top, bottom.
    _tagXFloatRect r = {pList[0].x, pList[0].x, pList[0].y, pList[0].y};
    for (long k = 1; k < lCount; ++k) {
        if (pList[k].x < r.left) r.left = pList[k].x;
        if (pList[k].x > r.right) r.right = pList[k].x;
        if (pList[k].y > r.top) r.top = pList[k].y;
        if (pList[k].y < r.bottom) r.bottom = pList[k].y;
    }
    *pOut = r;
    return XERR_NONE;
}

long CXGLUtility::XFloatRect_CalcIntersect(_tagXFloatRect* pA, _tagXFloatRect* pB, _tagXFloatRect* pOut) {
    if (!pA || !pB || !pOut) return XERR_INVALID_PARAM;
    _tagXFloatRect r;
    r.left = pA->left > pB->left ? pA->left : pB->left;
    r.right = pA->right < pB->right ? pA->right : pB->right;
    // y points up here, so the overlap takes the lower of the tops and the higher of the bottoms,
    // the reverse of XRect_CalcIntersect.
    r.top = pA->top < pB->top ? pA->top : pB->top;
    r.bottom = pA->bottom > pB->bottom ? pA->bottom : pB->bottom;
    // An overlap no wider or higher than the tolerance counts as none and becomes four zeros.
    // Working in a local lets pOut be the same rectangle as pA or pB.
    if (r.right - r.left <= 1e-7f || r.top - r.bottom <= 1e-7f) {
        r.left = r.right = r.top = r.bottom = 0.0f;
    }
    *pOut = r;
    return XERR_NONE;
}

long CXGLUtility::XFloatRect_isEmpty(_tagXFloatRect* pRect) {
    if (!pRect) return 1;
    return (IsZeroF(pRect->left) && IsZeroF(pRect->right) && IsZeroF(pRect->top) && IsZeroF(pRect->bottom)) ? 1 : 0;
}

long CXGLUtility::XFloatRect_isSame(_tagXFloatRect* pA, _tagXFloatRect* pB) {
    if (!pA || !pB) return 0;
    return (IsZeroF(pA->left - pB->left) && IsZeroF(pA->right - pB->right) && IsZeroF(pA->top - pB->top) &&
            IsZeroF(pA->bottom - pB->bottom))
               ? 1
               : 0;
}

long CXGLUtility::XFloatRect_isIntersect(_tagXFloatRect* pA, _tagXFloatRect* pB) {
    if (!pA || !pB) return 0;
    _tagXFloatRect r;
    XFloatRect_CalcIntersect(pA, pB, &r);
    // Relies on XFloatRect_CalcIntersect answering a missing overlap with zeros.
    return XFloatRect_isEmpty(&r) ? 0 : 1;
}

// ---------------------------------------------------------------- framebuffer helpers

long CXGLUtility::CopyColorBufToTexture(__tag_XSize size, __tag_XRect rect, unsigned int dwTexture) {
    if (size.lWidth < 1 || size.lHeight < 1 || rect.right <= rect.left || rect.bottom <= rect.top)
        return XERR_INVALID_PARAM;
    // For a framebuffer 100 high, rows 20 to 40 from the top start at y = 60 from the bottom.
    const GLint y = (GLint)(size.lHeight - rect.bottom);  // GL counts rows from the bottom
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, dwTexture);
    // Copies from the framebuffer bound at the call to the same place in the texture. The texture
    // must already have storage covering that area, since this call replaces texels and allocates
    // none.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, (GLint)rect.left, y, (GLint)rect.left, y,
                        (GLsizei)(rect.right - rect.left), (GLsizei)(rect.bottom - rect.top));
    glBindTexture(GL_TEXTURE_2D, 0);
    CheckGL();
    return XERR_NONE;
}

long CXGLUtility::Dump(char* szFile, __tag_XSize size) {
    if (!szFile || size.lWidth < 1 || size.lHeight < 1) return XERR_INVALID_PARAM;
    __tag_XBITMAP* pBmp = XBmpAlloc(XBMP_FMT_RGBA32, size.lWidth, size.lHeight);
    if (!pBmp) return XERR_NO_MEMORY;
    GLint oldAlign = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlign);
    // Rows of four-byte pixels need no padding at alignment 4. At 8, a row of 3 pixels would take
    // 16 bytes instead of 12 and shift the following rows. The previous setting is put back after
    // the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, pBmp->width, pBmp->height, GL_RGBA, GL_UNSIGNED_BYTE, pBmp->plane[0]);
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlign);
    CheckGL();
    // glReadPixels delivers the bottom row first, so the rows are reversed before the file is
    // written.
    XBmpVerteicalFlipSelf(pBmp);
    long res = XBmpDump(pBmp, szFile);
    XBmpFree(pBmp);
    return res;
}
