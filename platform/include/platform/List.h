// Implemented in platform/base/.
// CList<TYPE, ARG_TYPE>: a doubly linked list walked by POSITION, and the
// typed lists of the class library. A POSITION stays valid until its own
// element is removed, so a walk may remove the element it has just passed:
//
//   for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
//     POSITION cur = pos;
//     if (ShouldGo(list.GetNext(pos))) list.RemoveAt(cur);
//   }
//
// A NULL position or an index outside the list raises CInvalidArgException;
// running out of memory raises CMemoryException.
#pragma once

#include <platform/Exceptions.h>
#include <platform/Object.h>
#include <platform/String.h>

#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  // nBlockSize is accepted for callers that tune it; nodes are allocated one by one.
  explicit CList(INT_PTR nBlockSize = 10) {}
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return NonEmpty(m_pHead)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_pHead)->data; }
  TYPE& GetTail() { return NonEmpty(m_pTail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_pTail)->data; }

  TYPE RemoveHead() { return Take(NonEmpty(m_pHead)); }
  TYPE RemoveTail() { return Take(NonEmpty(m_pTail)); }

  POSITION AddHead(ARG_TYPE newElement) { return Link(NewNode(newElement), nullptr, m_pHead); }
  POSITION AddTail(ARG_TYPE newElement) { return Link(NewNode(newElement), m_pTail, nullptr); }
  void AddHead(const CList* pNewList) {
    if (pNewList == nullptr) AfxThrowInvalidArgException();
    // Backwards, each copy in front, so that the order is kept; the original
    // head ends the walk even when a list is added to itself.
    Node* first = pNewList->m_pHead;
    for (Node* p = pNewList->m_pTail; p != nullptr; p = p->pPrev) {
      AddHead(p->data);
      if (p == first) break;
    }
  }
  void AddTail(const CList* pNewList) {
    if (pNewList == nullptr) AfxThrowInvalidArgException();
    Node* last = pNewList->m_pTail;
    for (Node* p = pNewList->m_pHead; p != nullptr; p = p->pNext) {
      AddTail(p->data);
      if (p == last) break;
    }
  }

  void RemoveAll() {
    for (Node* p = m_pHead; p != nullptr;) delete std::exchange(p, p->pNext);
    m_pHead = m_pTail = nullptr;
    m_nCount = 0;
    ++m_nChanges;
  }

  // Grows with every insertion and removal, so that an index kept beside the
  // list can tell that it is out of date.
  UINT_PTR GetChangeCount() const { return m_nChanges; }

  POSITION GetHeadPosition() const { return ToPos(m_pHead); }
  POSITION GetTailPosition() const { return ToPos(m_pTail); }
  // The element at rPosition; rPosition moves to the next (previous) one.
  TYPE& GetNext(POSITION& rPosition) { return Advance(rPosition, &Node::pNext)->data; }
  const TYPE& GetNext(POSITION& rPosition) const { return Advance(rPosition, &Node::pNext)->data; }
  TYPE& GetPrev(POSITION& rPosition) { return Advance(rPosition, &Node::pPrev)->data; }
  const TYPE& GetPrev(POSITION& rPosition) const { return Advance(rPosition, &Node::pPrev)->data; }

  TYPE& GetAt(POSITION position) { return FromPos(position)->data; }
  const TYPE& GetAt(POSITION position) const { return FromPos(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { FromPos(pos)->data = newElement; }
  void RemoveAt(POSITION position) { Take(FromPos(position)); }

  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (position == nullptr) return AddHead(newElement);
    Node* next = FromPos(position);
    return Link(NewNode(newElement), next->pPrev, next);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (position == nullptr) return AddTail(newElement);
    Node* prev = FromPos(position);
    return Link(NewNode(newElement), prev, prev->pNext);
  }

  // The first element equal to searchValue after startAfter (from the head
  // when NULL), or NULL.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    Node* p = startAfter == nullptr ? m_pHead : FromPos(startAfter)->pNext;
    for (; p != nullptr; p = p->pNext) {
      if (p->data == searchValue) return ToPos(p);
    }
    return nullptr;
  }
  // The position of the nIndex-th element (0 is the head), or NULL.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    Node* p = m_pHead;
    while (nIndex-- > 0) p = p->pNext;
    return ToPos(p);
  }

 private:
  struct Node {
    Node* pNext;
    Node* pPrev;
    TYPE data;
  };

  static POSITION ToPos(Node* p) { return reinterpret_cast<POSITION>(p); }
  static Node* FromPos(POSITION pos) {
    if (pos == nullptr) AfxThrowInvalidArgException();
    return reinterpret_cast<Node*>(pos);
  }
  static Node* NonEmpty(Node* p) {
    if (p == nullptr) AfxThrowInvalidArgException();
    return p;
  }

  static Node* NewNode(ARG_TYPE value) {
    return kel::GuardAllocation([&] { return new Node{nullptr, nullptr, TYPE(value)}; });
  }
  POSITION Link(Node* node, Node* prev, Node* next) {
    node->pPrev = prev;
    node->pNext = next;
    (prev != nullptr ? prev->pNext : m_pHead) = node;
    (next != nullptr ? next->pPrev : m_pTail) = node;
    ++m_nCount;
    ++m_nChanges;
    return ToPos(node);
  }
  TYPE Take(Node* node) {
    (node->pPrev != nullptr ? node->pPrev->pNext : m_pHead) = node->pNext;
    (node->pNext != nullptr ? node->pNext->pPrev : m_pTail) = node->pPrev;
    --m_nCount;
    ++m_nChanges;
    TYPE value(std::move(node->data));
    delete node;
    return value;
  }
  static Node* Advance(POSITION& rPosition, Node* Node::*link) {
    Node* p = FromPos(rPosition);
    rPosition = ToPos(p->*link);
    return p;
  }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  INT_PTR m_nCount = 0;
  UINT_PTR m_nChanges = 0;
};

// The typed lists, each with a run-time class of its own.
#define KEL_TYPED_LIST(Name, TYPE, ARG_TYPE)                                       \
  class Name : public CList<TYPE, ARG_TYPE> {                                      \
   public:                                                                         \
    using CList<TYPE, ARG_TYPE>::CList;                                            \
    static const CRuntimeClass class##Name;                                        \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##Name; } \
  }
KEL_TYPED_LIST(CObList, CObject*, CObject*);
KEL_TYPED_LIST(CPtrList, void*, void*);
KEL_TYPED_LIST(CStringList, CString, const CString&);
#undef KEL_TYPED_LIST
