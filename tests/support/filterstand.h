// A filter on a stand: the engine's part around one effect (shared GL resources, the effect
// manager, an output framebuffer, the newest frame handed through the lock callbacks), with the
// camera frame kinds an application pushes. Used by the per-frame call count test and the
// benchmarks. Needs the rig's context current (glrig::Init).
#pragma once

#include <stdint.h>

#include <vector>

#include "engine/xeffectmgr.h"
#include "engine/xrecords.h"
#include "engine/xrenderresource.h"
#include "platform/xbitmap.h"
#include "support/glrig.h"

namespace vyrstand {

// The kinds of camera frame, and how many texture uploads (planes) each costs a frame.
enum FrameKind { kExternalTexture, kTexture2D, kNV21, kNV12, kBGRA, kFrameKindCount };

struct FrameKindInfo {
    FrameKind kind;
    const char* name;
    unsigned long format;  // memory frames: the pixel format
    int planes;            // uploads a frame of this kind needs
};

inline const FrameKindInfo& KindInfo(FrameKind k) {
    static const FrameKindInfo kInfo[kFrameKindCount] = {
        {kExternalTexture, "external texture", 0, 0},
        {kTexture2D, "2-D texture", 0, 0},
        {kNV21, "NV21", XBMP_FMT_NV21, 2},
        {kNV12, "NV12", XBMP_FMT_NV12, 2},
        {kBGRA, "BGRA", XBMP_FMT_BGRA32, 1},
    };
    return kInfo[k];
}

// A camera-like picture: smooth gradients with some detail, RGBA, w x h.
inline std::vector<uint8_t> CameraPicture(int w, int h) {
    std::vector<uint8_t> rgba((size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[((size_t)y * w + x) * 4];
            p[0] = (uint8_t)(x * 255 / (w > 1 ? w - 1 : 1));
            p[1] = (uint8_t)(y * 255 / (h > 1 ? h - 1 : 1));
            p[2] = (uint8_t)(((x >> 3) ^ (y >> 3)) * 37);
            p[3] = 255;
        }
    return rgba;
}

class Stand {
public:
    ~Stand() { End(); }

    // Shared resources and an output framebuffer of w x h; the frames of every kind at w x h.
    bool Begin(int w, int h) {
        if (!glrig::Init()) return false;
        width = w;
        height = h;
        if (res.CreateGlResource(__tag_XSize{w, h}) != 0) return false;
        target = glrig::MakeFbo(w, h);
        out = _tag_Ombrix_OutputFbo{};
        out.lFboId = (long)target.fbo;
        out.lWidth = w;
        out.lHeight = h;
        out.rcOutput = __tag_XRect{0, 0, w, h};
        out.lOpacity = 100;
        const std::vector<uint8_t> rgba = CameraPicture(w, h);
        // A camera texture: external, sampled linearly.
        ext = glrig::MakeExternalTexture(w, h, rgba.data(), GL_LINEAR);
        tex2d = glrig::MakeTexture2D(w, h, rgba.data(), GL_LINEAR);
        nv.resize((size_t)w * h * 3 / 2);
        for (size_t i = 0; i < nv.size(); ++i) nv[i] = (uint8_t)(i < (size_t)w * h ? rgba[i * 4 + 1] : 128 + (i % 7));
        bgra.resize((size_t)w * h * 4);
        for (size_t i = 0; i < bgra.size(); i += 4) {
            bgra[i] = rgba[i + 2];
            bgra[i + 1] = rgba[i + 1];
            bgra[i + 2] = rgba[i];
            bgra[i + 3] = 255;
        }
        begun = target.fbo != 0 && tex2d != 0;
        return begun;
    }
    void End() {
        if (!begun) return;
        Destroy();
        if (passMgr.GetEffectHandle() != nullptr) passMgr.Effect_Destroy(1);
        res.DestroyGlResource();
        glrig::FreeFbo(target);
        glrig::FreeExternalTexture(ext);
        glrig::FreeTexture(tex2d);
        begun = false;
    }
    bool HasExternal() const { return ext.tex != 0; }

    // The frame the next Render draws.
    void Show(FrameKind k) {
        frame = _tag_Ombrix_ImgData{};
        frame.sBitmap.width = width;
        frame.sBitmap.height = height;
        frame.rcValid = __tag_XRect{0, 0, width, height};
        if (k == kExternalTexture || k == kTexture2D) {
            const bool oes = k == kExternalTexture && ext.tex != 0;
            frame.lDataType = OMBRIX_DATATYPE_TEXTURE;
            frame.bOESTexture = oes ? 1 : 0;
            frame.lTextureId = (long)(oes ? ext.tex : tex2d);
            for (int i = 0; i < 16; ++i) frame.fTexMatrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
        } else {
            const bool isNV = k != kBGRA;
            std::vector<uint8_t>& bytes = isNV ? nv : bgra;
            frame.lDataType = OMBRIX_DATATYPE_MEMORY;
            frame.sBitmap.format = KindInfo(k).format;
            frame.sBitmap.pitch[0] = isNV ? width : width * 4;
            frame.sBitmap.plane[0] = bytes.data();
            if (isNV) {
                frame.sBitmap.pitch[1] = width;
                frame.sBitmap.plane[1] = bytes.data() + (size_t)width * height;
            }
            frame.lDataSize = (long)bytes.size();
        }
    }

    // Effect_Create, CreateGlResource and BeginAnimation, as the engine selects an effect.
    XRESULT Create(unsigned long id, const char* szResPath) {
        Destroy();
        FillInit(id, szResPath);
        XRESULT r = mgr.Effect_Create(&init);
        if (r != 0) return r;
        r = mgr.Effect_CreateGlResource();
        mgr.Effect_BeginAnimation();
        return r;
    }
    // A second effect beside the first, on the same resources, frame and output: the
    // pass-through (identifier 0), to measure a filter against.
    XRESULT CreatePassThrough() {
        if (passMgr.GetEffectHandle() != nullptr) return 0;
        FillInit(0, "");
        XRESULT r = passMgr.Effect_Create(&init);
        if (r != 0) return r;
        return passMgr.Effect_CreateGlResource();
    }
    void PassFrame() { passMgr.Effect_Render(); }
    void FillInit(unsigned long id, const char* szResPath) {
        init = _tag_XEffect_InitParam{};
        init.pRenderResource = &res;
        init.lEffectID = (long)id;
        init.szResPath = szResPath ? szResPath : "";
        init.lSurfaceWidth = width;
        init.lSurfaceHeight = height;
        init.lShortSide = width < height ? width : height;
        init.lLongSide = width < height ? height : width;
        init.pOutputFbo = &out;
        init.fnLockCameraImgData = Lock;
        init.fnUnlockCameraImgData = Unlock;
        init.pUserData = &frame;
    }
    void Destroy() {
        if (mgr.GetEffectHandle() == nullptr) return;
        mgr.Effect_EndAnimation();
        mgr.Effect_Destroy(1);
    }
    // One frame as the engine's draw step runs it: the animation step, then Render.
    void Frame() {
        _tag_XEffect_AnimDoStep_Param step{};
        mgr.Effect_AnimationDoStep(&step);
        mgr.Effect_Render();
    }

    CXRenderResource res;
    CXEffectMgr mgr;
    CXEffectMgr passMgr;
    _tag_Ombrix_OutputFbo out{};
    _tag_Ombrix_ImgData frame{};
    glrig::Fbo target;
    int width = 0, height = 0;

private:
    static long Lock(void* user, _tag_Ombrix_ImgData* o) {
        if (!o) return 2;
        *o = *static_cast<const _tag_Ombrix_ImgData*>(user);
        return 0;
    }
    static long Unlock(void*, _tag_Ombrix_ImgData*) { return 0; }

    _tag_XEffect_InitParam init{};
    glrig::ExternalTexture ext;
    GLuint tex2d = 0;
    std::vector<uint8_t> nv, bgra;
    bool begun = false;
};

}  // namespace vyrstand
