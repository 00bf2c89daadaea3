// Implemented in platform/base/.
// CArray<TYPE, ARG_TYPE>: a growable array over std::vector, and the typed
// arrays of the class library. Growing raises CMemoryException when memory
// runs out; an index or count outside the array raises CInvalidArgException.
#pragma once

#include <platform/Exceptions.h>
#include <platform/Object.h>
#include <platform/String.h>

#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // New elements are value-initialised. nGrowBy is accepted for callers that
  // tune it; the vector's amortised growth serves every step size.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    if (nNewSize < 0) AfxThrowInvalidArgException();
    kel::GuardAllocation([&] { m_data.resize(static_cast<size_t>(nNewSize)); });
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) {
    size_t i = Checked(nIndex);
    kel::GuardAllocation([&] { m_data[i] = newElement; });
  }
  TYPE& ElementAt(INT_PTR nIndex) { return m_data[Checked(nIndex)]; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Checked(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  const TYPE* GetData() const { return m_data.data(); }
  TYPE* GetData() { return m_data.data(); }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    kel::GuardAllocation([&] {
      TYPE copy(newElement);  // newElement may refer into the array
      if (nIndex >= GetSize()) m_data.resize(static_cast<size_t>(nIndex) + 1);
      m_data[static_cast<size_t>(nIndex)] = std::move(copy);
    });
  }
  INT_PTR Add(ARG_TYPE newElement) {
    INT_PTR nIndex = GetSize();
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  INT_PTR Append(const CArray& src) {
    INT_PTR nOldSize = GetSize();
    kel::GuardAllocation([&] {
      std::vector<TYPE> copy(src.m_data);  // src may be this array
      m_data.insert(m_data.end(), copy.begin(), copy.end());
    });
    return nOldSize;
  }
  void Copy(const CArray& src) {
    if (&src != this) kel::GuardAllocation([&] { m_data = src.m_data; });
  }

  // Inserts nCount copies at nIndex; an index past the end first grows the
  // array to it.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
    kel::GuardAllocation([&] {
      TYPE copy(newElement);
      if (nIndex > GetSize()) m_data.resize(static_cast<size_t>(nIndex));
      m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy);
    });
  }
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    if (pNewArray == nullptr || nStartIndex < 0) AfxThrowInvalidArgException();
    kel::GuardAllocation([&] {
      std::vector<TYPE> copy(pNewArray->m_data);  // pNewArray may be this array
      if (nStartIndex > GetSize()) m_data.resize(static_cast<size_t>(nStartIndex));
      m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    });
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nCount > GetSize() - nIndex) AfxThrowInvalidArgException();
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

 private:
  size_t Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(nIndex);
  }

  std::vector<TYPE> m_data;
};

// The typed arrays, each with a run-time class of its own.
#define KEL_TYPED_ARRAY(Name, TYPE, ARG_TYPE)                                      \
  class Name : public CArray<TYPE, ARG_TYPE> {                                     \
   public:                                                                         \
    static const CRuntimeClass class##Name;                                        \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##Name; } \
  }
KEL_TYPED_ARRAY(CByteArray, BYTE, BYTE);
KEL_TYPED_ARRAY(CWordArray, WORD, WORD);
KEL_TYPED_ARRAY(CDWordArray, DWORD, DWORD);
KEL_TYPED_ARRAY(CUIntArray, UINT, UINT);
KEL_TYPED_ARRAY(CPtrArray, void*, void*);
KEL_TYPED_ARRAY(CObArray, CObject*, CObject*);
KEL_TYPED_ARRAY(CStringArray, CString, const CString&);
#undef KEL_TYPED_ARRAY
