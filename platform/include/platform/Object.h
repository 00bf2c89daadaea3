// Implemented in platform/base/.
// CObject and its run-time class records.
//
// A class with a run-time class of its own declares a static record named
// class<ClassName> and returns it from GetRuntimeClass; the record is made by
// one of the templates below, in the class's .cpp file, where the class is
// complete:
//
//   class CGridCtrl : public CWnd {
//    public:
//     static const CRuntimeClass classCGridCtrl;
//     const CRuntimeClass* GetRuntimeClass() const override { return &classCGridCtrl; }
//   };
//   const CRuntimeClass CGridCtrl::classCGridCtrl =
//       kel::DynCreateClass<CGridCtrl>("CGridCtrl", &CWnd::classCWnd);
//
// The records are constant-initialised, so they are valid before any dynamic
// initialiser runs. A class without a record of its own reports its base's.
#pragma once

#include <platform/Types.h>

#include <type_traits>

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  // A new object of this class, or NULL when the class is not dynamically
  // creatable.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
 public:
  static const CRuntimeClass classCObject;

  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

 protected:
  CObject() = default;

 private:
  // Objects are identities, as in the class library: no copies by accident.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

// Container positions: an opaque handle to an element, NULL past the end.
namespace kel {
struct PositionTag;
}
using POSITION = kel::PositionTag*;

namespace kel {

constexpr UINT kNotSerializable = 0xFFFF;

// The creation function of a dynamically creatable class. A class whose
// default constructor is not public befriends DynamicCreator<ItsClass>.
template <class T>
struct DynamicCreator {
  static CObject* Create() { return new T; }
};

// A run-time class record for T, whose base class has the record pBase; not
// dynamically creatable.
template <class T>
constexpr CRuntimeClass DynamicClass(LPCSTR name, const CRuntimeClass* pBase) {
  static_assert(std::is_base_of_v<CObject, T>, "run-time classes are for CObject-derived classes");
  return CRuntimeClass{name, static_cast<int>(sizeof(T)), kNotSerializable, nullptr, pBase};
}

// A run-time class record for T whose CreateObject makes a default-constructed T.
template <class T>
constexpr CRuntimeClass DynCreateClass(LPCSTR name, const CRuntimeClass* pBase, UINT schema = kNotSerializable) {
  static_assert(std::is_base_of_v<CObject, T>, "run-time classes are for CObject-derived classes");
  return CRuntimeClass{name, static_cast<int>(sizeof(T)), schema, &DynamicCreator<T>::Create, pBase};
}

}  // namespace kel
