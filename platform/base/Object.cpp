/*
 * Answers run-time type questions by walking linked class records from derived to base, comparing
 * their addresses, not their names.
 */
#include <platform/Object.h>

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), kel::kNotSerializable,
                                             nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
    // A class counts as derived from itself; a null pBaseClass matches nothing and gives FALSE.
    if (p == pBaseClass) return TRUE;
  }
  return FALSE;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
