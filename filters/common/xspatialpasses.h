// CXSpatialPassRender: the program-and-table template for filters that draw in several passes
// through framebuffers and programs of their own (the Gaussian blurs, automatic levels).
//
// It keeps the template's frame steps (BeginRender: parameter check, lazy creation, render size,
// frame upload; then SetProp with the size of the frame's source picture, which a derived
// renderer overrides to size its framebuffers and fill its constant blocks) and its creation
// trace, and adds three steps a derived renderer fills in:
//   - CreatePasses(): builds its programs and tables (default: the template's one program and
//     tables from the descriptor);
//   - ReleasePasses(flag): releases its own programs and framebuffers (1 deletes the GL objects,
//     0 only forgets them after a lost context); the template's program and tables are released
//     after it;
// and the helpers every multi-pass renderer needs: a framebuffer kept at a size (made again only
// when its size changes or it has no GL name, as after a lost context), and a program built
// from a vertex text and two fragment texts joined in the renderer's source buffer.
//
// GL thread only; no lock.
#pragma once

#include "filters/common/xprogramtablerender.h"
#include "gltoolkit/xglfbo.h"

// The size a framebuffer could not be made at and the answer then: KeepFboSize does not ask for
// that size again (on every frame) until another size is asked for or the owner forgets it
// (when its GL objects are released).
struct XFboFailure {
    __tag_XSize size = {0, 0};
    XRESULT res = XERR_NONE;
    void Forget() {
        size = __tag_XSize{0, 0};
        res = XERR_NONE;
    }
};

class XEXPORT CXSpatialPassRender : public CXProgramTableRender {
public:
    explicit CXSpatialPassRender(const _tag_XProgramTableDesc* pDesc);
    ~CXSpatialPassRender() override;

    XRESULT CreateGlResource(_tag_XIRender_Param* p) override;
    XRESULT DestroyGlResource() override;
    XRESULT ResetGlResource() override;

    // Gives fbo storage of the size when it has another size or no GL name (Deinit(1), then
    // Init). *pChanged (may be null) is set to 1 when it was made again. 0 when nothing had to
    // change, else the Init result (2 for a side below 1 or above the largest framebuffer side,
    // asked of GL before anything is made); a framebuffer that could not be made is left
    // without names, so no pass draws into it. With pFailure, a size that failed is remembered
    // there and answered at once, without asking GL, while it is asked for again.
    static XRESULT KeepFboSize(CXGLFbo* fbo, __tag_XSize size, long* pChanged, XFboFailure* pFailure = nullptr);

protected:
    XRESULT CreatePasses() override;
    virtual void ReleasePasses(long flag);

    // Builds program from the vertex text and the base and own fragment texts, joined in the
    // renderer's source buffer (cleared first). 2 for a missing text, 4 when there is no buffer
    // or the texts do not fit, else the program's Init result.
    XRESULT BuildProgram(CXGLProgram* program, const char* szVS, const char* szBaseFS, const char* szFS);
    // Releases a two-pass renderer's programs and its table (flag as Deinit); 2 with the trace
    // "==>%s::DestroyProgramAndTable(): [ERROR] INVALID_PARAM!" when one of them is null.
    XRESULT DestroyTwoPasses(CXGLProgram* h, CXGLProgram* v, CXGLTexture* t, long flag);

private:
    CXSpatialPassRender(const CXSpatialPassRender&) = delete;
    CXSpatialPassRender& operator=(const CXSpatialPassRender&) = delete;
};
