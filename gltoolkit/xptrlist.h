// A doubly linked list of untyped pointers. Positions are node handles (null: none). The list
// never owns the data pointers. No lock: its users keep it on one thread.
#pragma once

#include "platform/xtypes.h"

class XEXPORT CXPtrList {
public:
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        void* data;
    };
    typedef CNode* POSITION;

    CXPtrList();
    virtual ~CXPtrList();
    CXPtrList(const CXPtrList&) = delete;
    CXPtrList& operator=(const CXPtrList&) = delete;

    long GetCount() const { return m_lCount; }
    long IsEmpty() const { return m_lCount == 0; }

    // The data of the head or tail node. On an empty list the hook is called and a null
    // (a reference to a scratch null in the non-const form) comes back.
    void*& GetHead();
    void* GetHead() const;
    void*& GetTail();
    void* GetTail() const;

    POSITION GetHeadHandle() const { return m_pHead; }
    POSITION GetTailHandle() const { return m_pTail; }

    // The data at pos, and pos moves on. A null pos calls the hook and answers null (pos stays null).
    void*& GetNext(POSITION& pos);
    void* GetNext(POSITION& pos) const;
    void*& GetPrev(POSITION& pos);
    void* GetPrev(POSITION& pos) const;

    void*& GetAt(POSITION pos);
    void* GetAt(POSITION pos) const;
    void SetAt(POSITION pos, void* data);

    // A new node; its position, or null when no memory (the list is unchanged).
    POSITION AddHead(void* data);
    POSITION AddTail(void* data);
    // A null pos means AddHead (InsertBefore) or AddTail (InsertAfter).
    POSITION InsertBefore(POSITION pos, void* data);
    POSITION InsertAfter(POSITION pos, void* data);

    // Unlink and free a node, answering its data; null for an empty list or a null pos.
    void* RemoveHead();
    void* RemoveTail();
    void* RemoveAt(POSITION pos);
    void RemoveAll();

    // The i-th node from the head; null when i < 0 or i >= count.
    POSITION FindIndex(long i) const;
    // The first node holding data, searching after pAfter (from the head when pAfter is null).
    POSITION Find(void* data, POSITION pAfter = nullptr) const;

private:
    CNode* NewNode(void* data, CNode* pPrev, CNode* pNext);
    void FreeNode(CNode* pNode);

    CNode* m_pHead;
    CNode* m_pTail;
    long m_lCount;
};

typedef CXPtrList::POSITION XPOSITION;
