// COmbrixEffect: the base class of every filter effect and, used as it is, the pass-through effect
// of the default effect-function table. An effect owns one renderer (a CXRender or a class derived
// from it), keeps a copy of its creation record and turns the engine's calls (create GL resources,
// render a frame, video record, capture) into calls on that renderer.
//
// Allocation: effects are XMemAlloc'ed and constructed in place; the class operators below do
// exactly that, so `new CXFooFilter` answers null when memory runs out (no exception) and
// `delete pEffect` runs the virtual destructor and frees with XMemFree. Placement new is kept
// available for callers that allocate themselves.
#pragma once

#include <new>

#include "engine/xrecords.h"

class CXRender;

// Animation step record: four 64-bit words; the engine passes it all zero and no effect reads it.
typedef struct _tag_XEffect_AnimDoStep_Param {
    long lReserved[4];
} _tag_XEffect_AnimDoStep_Param;

static_assert(sizeof(_tag_XEffect_AnimDoStep_Param) == 32, "_tag_XEffect_AnimDoStep_Param layout");

// Effect information record: opaque, nothing fills it.
typedef struct _tag_XEffect_Information _tag_XEffect_Information;

class XEXPORT COmbrixEffect {
public:
    // A plain COmbrixEffect (the default table's pass-through effect) gets a plain CXRender from
    // Init, whatever the identifier.
    COmbrixEffect();
    virtual ~COmbrixEffect();

    // The virtual operations, in this order (filters derive from them).
    virtual XRESULT Init(_tag_XEffect_InitParam* pInitParam);
    virtual XRESULT Deinit(long bDestroy);
    virtual XRESULT SetParam(void* pData, long lSize);
    virtual XRESULT GetParam(void* pData, long* plSize);
    virtual long isNeedFaceTracking() const;
    virtual XRESULT SetFaceRect(__tag_XRect* pFaceRect, __tag_XSize sizeFrame, long lAngle);
    virtual XRESULT GetFaceRect(__tag_XRect* pFaceRect, __tag_XSize* pSizeFrame, long* plAngle);
    virtual XRESULT BeginAnimation();
    virtual XRESULT AnimationDoStep(_tag_XEffect_AnimDoStep_Param* pParam);
    virtual XRESULT EndAnimation();
    virtual XRESULT CreateGlResource();
    virtual XRESULT ResetGlResource();
    virtual XRESULT Render();
    // The newest frame drawn again through Render into the output description (the record
    // target the engine holds): the record is what the preview shows for that frame.
    virtual XRESULT VideoRecord();
    virtual XRESULT CaptureToBuffer(unsigned char* pBuffer, long lSize, __tag_XBITMAP** ppOutBmp);
    virtual XRESULT CaptureBigBmpToBuffer(__tag_XBITMAP** ppOutBmp, __tag_XSize sizeCapture,
                                          _tag_Ombrix_ImgData* pPicture);

    // The creation record as copied by Init (szResPath points to the effect's own copy).
    const _tag_XEffect_InitParam* GetInitParam() const { return &m_sInitParam; }
    CXRender* GetRender() const { return m_pRender; }

    static void* operator new(size_t size) noexcept;
    static void* operator new(size_t size, void* pPlace) noexcept { (void)size; return pPlace; }
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, void* pPlace) noexcept { (void)p; (void)pPlace; }

protected:
    // Filter classes construct their base with COmbrixEffect(0): the base Init then creates no
    // renderer and the filter's Init installs its own with SetRender after COmbrixEffect::Init.
    explicit COmbrixEffect(long bPassThroughRender);

    // Installs an XMemAlloc'ed renderer (owned from now on); a renderer already held is deleted
    // first, so nothing leaks even when the base created one.
    void SetRender(CXRender* pRender);
    // Deletes the renderer (virtual destructor, then XMemFree) and forgets it.
    void DeleteRender();
    // Fills m_sRenderParam from the creation record (short and long side of the surface size,
    // shared resources, output description, paths, frame-lock callbacks and their user pointer).
    void FillRenderParam();

    _tag_XEffect_InitParam m_sInitParam;  // copy of the creation record
    CXRender* m_pRender;                  // owned; null until Init
    _tag_XIRender_Param m_sRenderParam;   // filled by CreateGlResource
    long m_bPassThroughRender;            // 1: Init creates the plain pass-through renderer

private:
    COmbrixEffect(const COmbrixEffect&) = delete;
    COmbrixEffect& operator=(const COmbrixEffect&) = delete;
};
