/*
 * Keeps a layer's keyframe records and elements and turns them, step by step, into one vertex
 * list, one opacity and one covering rectangle. Small templates do the slot work for all six
 * record lists; the Add, Get and most Calcu methods only choose the list and its count. Elements
 * reach back into the layer through a function table that the constructor registers, naming a
 * transition by its index. The frame size, records and elements come first, then BeginAnimation
 * sizes the vertex list, AnimationDoStep refills it for each time, and EndAnimation closes the
 * run.
 */
#include "layergraph/xlayer.h"

#include <limits.h>

#include "layergraph/xelement.h"
#include "platform/xplatform.h"

#define LAYER_TAG "OMBRIX_ENG"

namespace {

// A copy of the record into the next free slot of a transition list.
template <typename T>
long AddRecord(T** ppList, long* plCount, const T* pRecord, long* plIndex, const char* szFullTrace,
               const char* szNoMemTrace) {
    // The checks come before any change, so a refused add leaves the list, the count and *plIndex
    // as they were.
    if (!pRecord) return XERR_INVALID_PARAM;
    // An add at count 255 takes the last slot; at 256 the list is full. A full list returns the
    // same code as a failed allocation, and only the trace text tells them apart.
    if (*plCount < 0 || *plCount >= XLAYER_MAX_TRANSITIONS) {
        XOS_Trace(LAYER_TAG, "%s", szFullTrace);
        return XERR_NO_MEMORY;
    }
    // The clone takes the whole fixed-size record, however few keyframes are in use: 32 * 32 + 8 =
    // 1032 bytes for a position record. pRecord must therefore point to a complete T, and the
    // caller keeps its own.
    T* pCopy = (T*)XMemClone(pRecord, (long)sizeof(T));
    if (!pCopy) {
        XOS_Trace(LAYER_TAG, "%s", szNoMemTrace);
        return XERR_NO_MEMORY;
    }
    // The slot is filled before the count rises, so slots 0..count - 1 hold non-null pointers,
    // which GetRecord relies on. With two records held, the next goes to slot 2, reports index 2
    // and makes the count 3. Records are never removed singly, so an index stays good until
    // ReleaseAllRes.
    const long lSlot = *plCount;
    ppList[lSlot] = pCopy;
    if (plIndex) *plIndex = lSlot;
    *plCount = lSlot + 1;
    return XERR_NONE;
}

// Hands out a copy by value, so changing *pOut does not alter the stored record. *pOut is
// untouched when the index is refused.
template <typename T>
long GetRecord(T* const* ppList, long lCount, long lIndex, T* pOut) {
    if (!pOut || lIndex < 0 || lIndex >= lCount) return XERR_INVALID_PARAM;
    *pOut = *ppList[lIndex];
    return XERR_NONE;
}

// Walks all slots, not just the first *plCount, which works because unused slots are null from the
// constructor on. XMemFree must accept null here. Clearing the slots and the count lets a second
// release find nothing left to free.
template <typename T>
void FreeRecords(T** ppList, long* plCount) {
    for (long i = 0; i < XLAYER_MAX_TRANSITIONS; ++i) {
        XMemFree(ppList[i]);
        ppList[i] = nullptr;
    }
    *plCount = 0;
}

// The stored record at lIndex, or null for an index outside 0..count - 1.
template <typename T>
T* RecordAt(T** ppList, long lCount, long lIndex) {
    return lIndex >= 0 && lIndex < lCount ? ppList[lIndex] : nullptr;
}

// What the elements read of their owner: the layer's own (virtual) evaluations.
long ScaleAt(CXLayer* pLayer, long lTime, long lIndex, long* plValue) {
    return pLayer->CalcuScaleByTimestamp(lTime, lIndex, plValue);
}
// CXLayer ignores the last argument, but an override in a subclass receives this 1.
long RotAngleAt(CXLayer* pLayer, long lTime, long lIndex, long* plValue) {
    return pLayer->CalcuRotAngleByTimestamp(lTime, lIndex, plValue, 1);
}
// CalcuColorByTimestamp is not virtual, unlike the scale and rotation evaluations, so a subclass
// cannot change the colour its elements get through this table.
long ColorAt(CXLayer* pLayer, long lTime, long lIndex, long* plR, long* plG, long* plB, long* plA) {
    return pLayer->CalcuColorByTimestamp(lTime, lIndex, plR, plG, plB, plA);
}
// The entries are matched by position to the fields of the struct. The table has static lifetime
// because its address is handed to the element code and must outlive the constructor call.
const _tag_XElement_OwnerTransitions kOwnerTransitions = {ScaleAt, RotAngleAt, ColorAt};

}  // namespace

// The layer starts with no texture index (-1) and opacity 0; BeginAnimation raises the opacity to
// 100. The owner graph is only stored as a pointer and is not freed here.
CXLayer::CXLayer(CXLayerGraph* pOwnerGraph)
    : m_pOwnerGraph(pOwnerGraph),
      m_sizeFBO{0, 0},
      m_szName(nullptr),
      m_lId(0),
      m_lTextureIndex(-1),
      m_dwBlendMode(1),
      m_bAvoidFace(0),
      m_bNewPeriod(1),
      m_lOpacityTransCount(0),
      m_lCurrOpacity(0),
      m_lPositionTransCount(0),
      m_lColorTransCount(0),
      m_lScaleTransCount(0),
      m_lCutTransCount(0),
      m_pLastRotAngleTrans(nullptr),
      m_lRotAngleTransCount(0),
      m_pVertexList(nullptr),
      m_lMaxVertexCount(0),
      m_lCurrVertexCount(0),
      m_rcRender{0, 0, 0, 0} {
    // The pointer arrays are not in the initialiser list, so they hold garbage until cleared here.
    // FreeRecords passes every slot to XMemFree and depends on these nulls.
    XMemSet(m_pOpacityTrans, 0, sizeof(m_pOpacityTrans));
    XMemSet(m_pPositionTrans, 0, sizeof(m_pPositionTrans));
    XMemSet(m_pColorTrans, 0, sizeof(m_pColorTrans));
    XMemSet(m_pScaleTrans, 0, sizeof(m_pScaleTrans));
    XMemSet(m_pCutTrans, 0, sizeof(m_pCutTrans));
    XMemSet(m_pRotAngleTrans, 0, sizeof(m_pRotAngleTrans));
    // Any element owned by a layer can reach it from now on.
    XElement_SetOwnerTransitions(&kOwnerTransitions);
}

// Virtual dispatch in a destructor stops at this class, and the qualified call says so. A subclass
// that overrides ReleaseAllRes must release its own resources in its own destructor.
CXLayer::~CXLayer() { CXLayer::ReleaseAllRes(); }

long CXLayer::SetName(const char* szName) {
    if (!szName) return XERR_INVALID_PARAM;
    // The copy is made before the old name is freed. A failed copy thus leaves the old name in
    // place, and passing the pointer from GetName works too.
    char* szCopy = nullptr;
    const long r = XSCsDuplicate(szName, &szCopy);
    if (r != XERR_NONE) return r;
    XMemFree(m_szName);
    m_szName = szCopy;
    return XERR_NONE;
}

// Gives the whole frame between BeginAnimation and the first completed step, then the rectangle of
// the last completed step.
long CXLayer::GetRenderRect(__tag_XRect* pRect) const {
    if (!pRect) return XERR_INVALID_PARAM;
    *pRect = m_rcRender;
    return XERR_NONE;
}

// ---------------------------------------------------------------- transitions

long CXLayer::AddColorTransition(const _tag_XGradualColorValue* pRecord, long* plIndex) {
    return AddRecord(m_pColorTrans, &m_lColorTransCount, pRecord, plIndex,
                     "==>CXLayer::AddColorTransition(): [ERROR] no buffer for XGRADUAL_COLOR_VALUE",
                     "==>CXLayer::AddColorTransition(): [ERROR] no memory for XGRADUAL_COLOR_VALUE");
}

long CXLayer::AddOpacityTransition(const _tag_XGradualCertainValue* pRecord, long* plIndex) {
    return AddRecord(m_pOpacityTrans, &m_lOpacityTransCount, pRecord, plIndex,
                     "==>CXLayer::AddOpacityTransition(): [ERROR] no buffer for XGRADUAL_VALUE",
                     "==>CXLayer::AddOpacityTransition(): [ERROR] no memory for XGRADUAL_VALUE");
}

long CXLayer::AddPositionTransition(const _tag_XPositionValue* pRecord, long* plIndex) {
    // Its traces carry the opacity form.
    return AddRecord(m_pPositionTrans, &m_lPositionTransCount, pRecord, plIndex,
                     "==>CXLayer::AddOpacityTransition(): [ERROR] no buffer for XGRADUAL_VALUE",
                     "==>CXLayer::AddOpacityTransition(): [ERROR] no memory for XGRADUAL_VALUE");
}

long CXLayer::AddScaleTransition(const _tag_XGradualCertainValue* pRecord, long* plIndex) {
    return AddRecord(m_pScaleTrans, &m_lScaleTransCount, pRecord, plIndex,
                     "==>CXLayer::AddScaleTransition(): [ERROR] no buffer for XGRADUAL_VALUE",
                     "==>CXLayer::AddScaleTransition(): [ERROR] no memory for XGRADUAL_VALUE");
}

long CXLayer::AddCutTransition(const _tag_XGradualCertainValue* pRecord, long* plIndex) {
    return AddRecord(m_pCutTrans, &m_lCutTransCount, pRecord, plIndex,
                     "==>CXLayer::AddCutTransition(): [ERROR] no buffer for XGRADUAL_VALUE",
                     "==>CXLayer::AddCutTransition(): [ERROR] no memory for XGRADUAL_VALUE");
}

long CXLayer::AddRotAngleTransition(const _tag_XGradualCertainValue* pRecord, long* plIndex) {
    return AddRecord(m_pRotAngleTrans, &m_lRotAngleTransCount, pRecord, plIndex,
                     "==>CXLayer::AddRotAngleTransition(): [ERROR] no buffer for XGRADUAL_VALUE",
                     "==>CXLayer::AddRotAngleTransition(): [ERROR] no memory for XGRADUAL_VALUE");
}

long CXLayer::GetColorTransitionByIndex(long lIndex, _tag_XGradualColorValue* pRecord) const {
    return GetRecord(m_pColorTrans, m_lColorTransCount, lIndex, pRecord);
}
long CXLayer::GetOpacityTransitionByIndex(long lIndex, _tag_XGradualCertainValue* pRecord) const {
    return GetRecord(m_pOpacityTrans, m_lOpacityTransCount, lIndex, pRecord);
}
long CXLayer::GetPositionTransitionByIndex(long lIndex, _tag_XPositionValue* pRecord) const {
    return GetRecord(m_pPositionTrans, m_lPositionTransCount, lIndex, pRecord);
}
long CXLayer::GetScaleTransitionByIndex(long lIndex, _tag_XGradualCertainValue* pRecord) const {
    return GetRecord(m_pScaleTrans, m_lScaleTransCount, lIndex, pRecord);
}
long CXLayer::GetCutTransitionByIndex(long lIndex, _tag_XGradualCertainValue* pRecord) const {
    return GetRecord(m_pCutTrans, m_lCutTransCount, lIndex, pRecord);
}
long CXLayer::GetRotAngleTransitionByIndex(long lIndex, _tag_XGradualCertainValue* pRecord) const {
    return GetRecord(m_pRotAngleTrans, m_lRotAngleTransCount, lIndex, pRecord);
}

// Evaluates any opacity record by index, while AnimationDoStep asks only for index 0. A bad index
// or null output is refused before the interpolation runs.
long CXLayer::CalcuOpacityByTimestamp(long lTime, long lIndex, long* plValue) {
    _tag_XGradualCertainValue* p = RecordAt(m_pOpacityTrans, m_lOpacityTransCount, lIndex);
    if (!plValue || !p) return XERR_INVALID_PARAM;
    return XSundryUtil_GetGradualValByTimestamp(p, lTime, plValue);
}

// Reports success without writing, so the caller's output keeps what it held and has to be set
// beforehand.
long CXLayer::CalcuPositionByTimestamp(long, long, _tag_XFloat2*) { return XERR_NONE; }

long CXLayer::CalcuScaleByTimestamp(long lTime, long lIndex, long* plValue) {
    _tag_XGradualCertainValue* p = RecordAt(m_pScaleTrans, m_lScaleTransCount, lIndex);
    if (!plValue || !p) return XERR_INVALID_PARAM;
    return XSundryUtil_GetGradualValByTimestamp(p, lTime, plValue);
}

// As with positions, success here does not mean that a value was delivered.
long CXLayer::CalcuCutByTimestamp(long, long, long*) { return XERR_NONE; }

long CXLayer::CalcuRotAngleByTimestamp(long lTime, long lIndex, long* plValue, long) {
    _tag_XGradualCertainValue* p = RecordAt(m_pRotAngleTrans, m_lRotAngleTransCount, lIndex);
    if (!plValue || !p) return XERR_INVALID_PARAM;
    // This borrows the stored record and does not copy it. It is set before the interpolation, so
    // it changes even if that fails, and ReleaseAllRes must null it once the records are freed.
    m_pLastRotAngleTrans = p;
    return XSundryUtil_GetGradualValByTimestamp(p, lTime, plValue);
}

long CXLayer::CalcuColorByTimestamp(long lTime, long lIndex, long* plR, long* plG, long* plB, long* plA) {
    const _tag_XGradualColorValue* p = RecordAt(m_pColorTrans, m_lColorTransCount, lIndex);
    // All four channels are required; a caller that needs only one still passes four pointers.
    if (!plR || !plG || !plB || !plA || !p) return XERR_INVALID_PARAM;
    return XSundryUtil_GetColorGradualValByTimestamp(p, lTime, plR, plG, plB, plA);
}

// ---------------------------------------------------------------- elements

long CXLayer::AddElement(CXElement* pElement) {
    // A duplicate must be refused because RemoveAllElements deletes once per list entry and would
    // delete the same element twice. When the add fails, the element still belongs to the caller.
    if (!pElement || Find(pElement)) return XERR_INVALID_PARAM;
    return AddTail(pElement) ? XERR_NONE : XERR_NO_MEMORY;
}

// Ownership returns to the caller. The vertex list keeps the size it got in BeginAnimation.
long CXLayer::RemoveElement(CXElement* pElement) {
    if (!pElement) return XERR_INVALID_PARAM;
    XPOSITION pos = Find(pElement);
    if (!pos) return XERR_NOT_FOUND;
    RemoveAt(pos);
    return XERR_NONE;
}

// Each element is unlinked before its destructor runs. Elements must come from new, and pointers
// to them held elsewhere dangle afterwards.
long CXLayer::RemoveAllElements() {
    while (!IsEmpty()) delete (CXElement*)RemoveHead();
    return XERR_NONE;
}

// Elements go first, while the records they name by index still exist. Texture index, blend mode,
// the two flags, current opacity, render rectangle and owner keep their values, so a layer filled
// again starts with those.
long CXLayer::ReleaseAllRes() {
    RemoveAllElements();
    FreeRecords(m_pOpacityTrans, &m_lOpacityTransCount);
    FreeRecords(m_pPositionTrans, &m_lPositionTransCount);
    FreeRecords(m_pColorTrans, &m_lColorTransCount);
    FreeRecords(m_pScaleTrans, &m_lScaleTransCount);
    FreeRecords(m_pCutTrans, &m_lCutTransCount);
    FreeRecords(m_pRotAngleTrans, &m_lRotAngleTransCount);
    m_pLastRotAngleTrans = nullptr;
    m_sizeFBO.lWidth = 0;
    m_sizeFBO.lHeight = 0;
    m_lId = 0;
    XMemFree(m_szName);
    m_szName = nullptr;
    XMemFree(m_pVertexList);
    m_pVertexList = nullptr;
    m_lMaxVertexCount = 0;
    m_lCurrVertexCount = 0;
    return XERR_NONE;
}

// ---------------------------------------------------------------- animation

long CXLayer::BeginAnimation() {
    // Dropping the old list first allows repeated calls. Pointer and counts are reset together, so
    // a failure below leaves a null list with count 0, which AnimationDoStep checks for.
    XMemFree(m_pVertexList);
    m_pVertexList = nullptr;
    m_rcRender.left = 0;
    m_rcRender.top = 0;
    // Uses the size from SetFBOSize, which therefore has to be set before this call.
    m_rcRender.right = m_sizeFBO.lWidth;
    m_rcRender.bottom = m_sizeFBO.lHeight;
    m_lMaxVertexCount = 0;
    m_lCurrVertexCount = 0;
    // Overwrites an earlier SetCurrOpacity. Without an opacity transition the steps leave this
    // value alone.
    m_lCurrOpacity = 100;

    long lMax = 0;
    // GetNext returns the current entry and moves pos on, which is why the loop has no increment.
    for (XPOSITION pos = GetHeadHandle(); pos;) {
        CXElement* pElement = (CXElement*)GetNext(pos);
        if (!pElement) continue;
        if (pElement->BeginAnimation() != XERR_NONE) XOS_ThrowException();
        const long n = pElement->GetMaxVtxCount();
        // On overflow the sum is pinned at LONG_MAX, and any further positive count overflows
        // again and pins it again. Elements reporting 6, 12 and 0 give 18.
        if (n > 0 && __builtin_add_overflow(lMax, n, &lMax)) lMax = LONG_MAX;  // refused below
    }
    if (lMax > 0) {
        // The division finds the largest count whose byte size still fits in a long, so the
        // multiplications below cannot overflow.
        const long lMaxByMemory = LONG_MAX / (long)sizeof(_tag_XGL_VertexInfo);
        m_pVertexList = lMax <= lMaxByMemory
                            ? (_tag_XGL_VertexInfo*)XMemAlloc(lMax * (long)sizeof(_tag_XGL_VertexInfo))
                            : nullptr;
        if (!m_pVertexList) {
            XOS_Trace(LAYER_TAG, "==>CXFlareLightEffect::BeginAnimation(): [ERROR] no memory for layer vertex list, count=%ld",
                      lMax);
            return XERR_NO_MEMORY;
        }
        XMemSet(m_pVertexList, 0, lMax * (long)sizeof(_tag_XGL_VertexInfo));
        // Set only once the allocation has succeeded, so a non-zero maximum implies a list of that
        // many entries.
        m_lMaxVertexCount = lMax;
    }
    XOS_Trace(LAYER_TAG, "==>CXFlareLightEffect::BeginAnimation(): finished. vtxBufSize=%ld", m_lMaxVertexCount);
    return XERR_NONE;
}

// Leaves the vertex list and the last results in place; the next BeginAnimation or ReleaseAllRes
// frees the list.
long CXLayer::EndAnimation() {
    for (XPOSITION pos = GetHeadHandle(); pos;) {
        CXElement* pElement = (CXElement*)GetNext(pos);
        if (pElement && pElement->EndAnimation() != XERR_NONE) XOS_ThrowException();
    }
    return XERR_NONE;
}

long CXLayer::AnimationDoStep(long lTime) {
    // A layer whose elements reported no vertices has no list. That is not an error, so the step
    // ends with success, and opacity, rectangle and elements are not advanced.
    if (!m_pVertexList || m_lMaxVertexCount < 1) {
        XOS_Trace(LAYER_TAG, "==>CXFlareLightEffect::AnimationDoStep(): [WARNING] no vertex");
        return XERR_NONE;
    }
    // Clears the full capacity, so a step with fewer vertices leaves none of the previous step's
    // behind the new ones.
    XMemSet(m_pVertexList, 0, m_lMaxVertexCount * (long)sizeof(_tag_XGL_VertexInfo));
    // Starts inverted, with left and top at the far edges and right and bottom at 0, so the first
    // element inside the frame sets all four sides. Elements at (100, 200, 300, 400) and (50, 500,
    // 120, 600) in a 720 x 1280 frame give (50, 200, 300, 600).
    __tag_XRect rc = {m_sizeFBO.lWidth, m_sizeFBO.lHeight, 0, 0};
    if (m_lOpacityTransCount > 0) {
        long lOpacity = 0;
        if (CalcuOpacityByTimestamp(lTime, 0, &lOpacity) == XERR_NONE)
            m_lCurrOpacity = lOpacity;
        else
            XOS_ThrowException();  // the opacity of the last good step stays
    }
    m_lCurrVertexCount = 0;
    for (XPOSITION pos = GetHeadHandle(); pos;) {
        CXElement* pElement = (CXElement*)GetNext(pos);
        if (!pElement) continue;
        // The element has to advance to lTime before its vertex count, vertices and rectangle are
        // read for this step.
        if (pElement->AnimationDoStep(lTime) != XERR_NONE) XOS_ThrowException();
        const long n = pElement->GetCurrVtxCount();
        // Only what fits the list made in BeginAnimation (elements added later have no room).
        if (n > 0 && n <= m_lMaxVertexCount - m_lCurrVertexCount) {
            if (pElement->FillVtxBuffer(m_pVertexList + m_lCurrVertexCount) != XERR_NONE) XOS_ThrowException();
            m_lCurrVertexCount += n;
        } else if (n != 0) {
            XOS_ThrowException();
        }
        __tag_XRect r = {0, 0, 0, 0};
        if (pElement->GetRenderRect(&r) != XERR_NONE) XOS_ThrowException();
        if (r.left < rc.left) rc.left = r.left;
        if (r.top < rc.top) rc.top = r.top;
        if (r.right > rc.right) rc.right = r.right;
        if (r.bottom > rc.bottom) rc.bottom = r.bottom;
    }
    // Published after the loop, so GetRenderRect never shows a half-built rectangle.
    m_rcRender = rc;
    return XERR_NONE;
}
