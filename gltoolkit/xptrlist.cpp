/*
 * Keeps a chain of heap nodes whose ends and count change together on each insertion and removal.
 * Insertions get a node from NewNode, which counts it, and then rewire the neighbours; removals
 * unlink the node first and then pass it to FreeNode, which uncounts it. A position is the node's
 * own address, so it stays valid while other nodes come and go and dangles once its own node is
 * removed. It must be passed back to the list it came from.
 */
#include "gltoolkit/xptrlist.h"

#include <new>

#include "platform/xplatform.h"

namespace {
// What the reference accessors hand out when there is no node to refer to: a null that the
// caller may overwrite without harming any list.
void*& ScratchNull() {
    static thread_local void* s_pScratch = nullptr;
    // Reset on each call, so a value written through an earlier reference does not come back later
    // as data.
    s_pScratch = nullptr;
    return s_pScratch;
}
}  // namespace

CXPtrList::CXPtrList() : m_pHead(nullptr), m_pTail(nullptr), m_lCount(0) {}

CXPtrList::~CXPtrList() { RemoveAll(); }

// Sets the new node's own links and counts it, but leaves the neighbours and the list's ends to
// the caller. When memory runs out the count is untouched, so callers can return null with nothing
// to undo.
CXPtrList::CNode* CXPtrList::NewNode(void* data, CNode* pPrev, CNode* pNext) {
    CNode* pNode = static_cast<CNode*>(XMemAlloc(sizeof(CNode)));
    if (!pNode) return nullptr;
    pNode->pNext = pNext;
    pNode->pPrev = pPrev;
    pNode->data = data;
    ++m_lCount;
    return pNode;
}

// The node must already be unlinked: a count reaching 0 runs RemoveAll, which walks from m_pHead
// and would run into the freed node.
void CXPtrList::FreeNode(CNode* pNode) {
    XMemFree(pNode);
    --m_lCount;
    if (m_lCount <= 0) RemoveAll();
}

void*& CXPtrList::GetHead() {
    if (!m_pHead) {
        XOS_ThrowException();
        return ScratchNull();
    }
    return m_pHead->data;
}

void* CXPtrList::GetHead() const {
    if (!m_pHead) {
        XOS_ThrowException();
        return nullptr;
    }
    return m_pHead->data;
}

void*& CXPtrList::GetTail() {
    if (!m_pTail) {
        XOS_ThrowException();
        return ScratchNull();
    }
    return m_pTail->data;
}

void* CXPtrList::GetTail() const {
    if (!m_pTail) {
        XOS_ThrowException();
        return nullptr;
    }
    return m_pTail->data;
}

void*& CXPtrList::GetNext(POSITION& pos) {
    CNode* pNode = pos;
    if (!pNode) {
        XOS_ThrowException();
        return ScratchNull();
    }
    // pos advances before the data is handed out, so a loop may remove the node just visited and
    // go on. At the tail pos becomes null, which ends the loop.
    pos = pNode->pNext;
    return pNode->data;
}

void* CXPtrList::GetNext(POSITION& pos) const {
    CNode* pNode = pos;
    if (!pNode) {
        XOS_ThrowException();
        return nullptr;
    }
    pos = pNode->pNext;
    return pNode->data;
}

void*& CXPtrList::GetPrev(POSITION& pos) {
    CNode* pNode = pos;
    if (!pNode) {
        XOS_ThrowException();
        return ScratchNull();
    }
    pos = pNode->pPrev;
    return pNode->data;
}

void* CXPtrList::GetPrev(POSITION& pos) const {
    CNode* pNode = pos;
    if (!pNode) {
        XOS_ThrowException();
        return nullptr;
    }
    pos = pNode->pPrev;
    return pNode->data;
}

void*& CXPtrList::GetAt(POSITION pos) {
    if (!pos) {
        XOS_ThrowException();
        return ScratchNull();
    }
    return pos->data;
}

void* CXPtrList::GetAt(POSITION pos) const {
    if (!pos) {
        XOS_ThrowException();
        return nullptr;
    }
    return pos->data;
}

void CXPtrList::SetAt(POSITION pos, void* data) {
    if (!pos) {
        XOS_ThrowException();
        return;
    }
    pos->data = data;
}

CXPtrList::POSITION CXPtrList::AddHead(void* data) {
    CNode* pNode = NewNode(data, nullptr, m_pHead);
    if (!pNode) return nullptr;
    if (m_pHead)
        m_pHead->pPrev = pNode;
    else
        m_pTail = pNode;
    m_pHead = pNode;
    return pNode;
}

CXPtrList::POSITION CXPtrList::AddTail(void* data) {
    CNode* pNode = NewNode(data, m_pTail, nullptr);
    if (!pNode) return nullptr;
    if (m_pTail)
        m_pTail->pNext = pNode;
    else
        m_pHead = pNode;
    m_pTail = pNode;
    return pNode;
}

CXPtrList::POSITION CXPtrList::InsertBefore(POSITION pos, void* data) {
    if (!pos) return AddHead(data);
    CNode* pNode = NewNode(data, pos->pPrev, pos);
    if (!pNode) return nullptr;
    // The old predecessor is rewired while pos->pPrev still names it. With A and C linked and B
    // inserted before C, A's next becomes B here and C's previous becomes B below; without a
    // predecessor B is the new head.
    if (pos->pPrev)
        pos->pPrev->pNext = pNode;
    else
        m_pHead = pNode;
    pos->pPrev = pNode;
    return pNode;
}

CXPtrList::POSITION CXPtrList::InsertAfter(POSITION pos, void* data) {
    if (!pos) return AddTail(data);
    CNode* pNode = NewNode(data, pos, pos->pNext);
    if (!pNode) return nullptr;
    if (pos->pNext)
        pos->pNext->pPrev = pNode;
    else
        m_pTail = pNode;
    pos->pNext = pNode;
    return pNode;
}

void* CXPtrList::RemoveHead() { return m_pHead ? RemoveAt(m_pHead) : nullptr; }

void* CXPtrList::RemoveTail() { return m_pTail ? RemoveAt(m_pTail) : nullptr; }

void* CXPtrList::RemoveAt(POSITION pos) {
    if (!pos) return nullptr;
    if (pos->pPrev)
        pos->pPrev->pNext = pos->pNext;
    else
        m_pHead = pos->pNext;
    if (pos->pNext)
        pos->pNext->pPrev = pos->pPrev;
    else
        m_pTail = pos->pPrev;
    void* data = pos->data;
    FreeNode(pos);
    return data;
}

void CXPtrList::RemoveAll() {
    CNode* pNode = m_pHead;
    m_pHead = nullptr;
    m_pTail = nullptr;
    m_lCount = 0;
    while (pNode) {
        // The link is saved first, since the node cannot be read once freed.
        CNode* pNext = pNode->pNext;
        XMemFree(pNode);
        pNode = pNext;
    }
}

CXPtrList::POSITION CXPtrList::FindIndex(long i) const {
    if (i < 0 || i >= m_lCount) return nullptr;
    CNode* pNode = m_pHead;
    while (pNode && i-- > 0) pNode = pNode->pNext;
    return pNode;
}

// Compares the pointers themselves, not what they point to. Passing the last hit as pAfter
// continues the search: in A, B, A a search for A finds the first node, then the third, then null.
CXPtrList::POSITION CXPtrList::Find(void* data, POSITION pAfter) const {
    for (CNode* pNode = pAfter ? pAfter->pNext : m_pHead; pNode; pNode = pNode->pNext)
        if (pNode->data == data) return pNode;
    return nullptr;
}
