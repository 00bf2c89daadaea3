// Run-time class records of the typed containers.
#include <platform/Array.h>
#include <platform/List.h>
#include <platform/Map.h>

using kel::DynCreateClass;

// These are the single definitions of static members that the classes declare, so a new container
// class with such a record needs its own line to link. The records name CObject as the base: no
// container is recorded as derived from another.
const CRuntimeClass CByteArray::classCByteArray = DynCreateClass<CByteArray>("CByteArray", &CObject::classCObject);
const CRuntimeClass CWordArray::classCWordArray = DynCreateClass<CWordArray>("CWordArray", &CObject::classCObject);
const CRuntimeClass CDWordArray::classCDWordArray = DynCreateClass<CDWordArray>("CDWordArray", &CObject::classCObject);
const CRuntimeClass CUIntArray::classCUIntArray = DynCreateClass<CUIntArray>("CUIntArray", &CObject::classCObject);
const CRuntimeClass CPtrArray::classCPtrArray = DynCreateClass<CPtrArray>("CPtrArray", &CObject::classCObject);
const CRuntimeClass CObArray::classCObArray = DynCreateClass<CObArray>("CObArray", &CObject::classCObject);
const CRuntimeClass CStringArray::classCStringArray =
    DynCreateClass<CStringArray>("CStringArray", &CObject::classCObject);

// Only the address of the base record is passed, and that is fixed before any initializer runs, so
// the argument is valid whichever source file is initialized first.
const CRuntimeClass CObList::classCObList = DynCreateClass<CObList>("CObList", &CObject::classCObject);
const CRuntimeClass CPtrList::classCPtrList = DynCreateClass<CPtrList>("CPtrList", &CObject::classCObject);
const CRuntimeClass CStringList::classCStringList = DynCreateClass<CStringList>("CStringList", &CObject::classCObject);

const CRuntimeClass CMapPtrToPtr::classCMapPtrToPtr =
    DynCreateClass<CMapPtrToPtr>("CMapPtrToPtr", &CObject::classCObject);
const CRuntimeClass CMapStringToPtr::classCMapStringToPtr =
    DynCreateClass<CMapStringToPtr>("CMapStringToPtr", &CObject::classCObject);
