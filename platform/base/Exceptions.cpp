/*
 * Throws the platform's exceptions as pointers to function-local static objects and turns
 * exceptions into messages. ReportError takes the text from GetErrorMessage and hands it to a
 * replaceable reporter, which writes to standard error by default. Handlers receive a pointer, and
 * Delete frees the object behind it only if its m_bAutoDelete is set.
 */
#include <platform/Exceptions.h>

#include <cstdio>
#include <cstring>

namespace {

int ReportToStandardError(const char* text, UINT) {
  std::fprintf(stderr, "%s\n", text);
  return 1;  // IDOK
}

// Not null at any time: SetExceptionReporter puts the default back when given null, so ReportError
// can call it unchecked.
kel::ExceptionReporter g_reporter = &ReportToStandardError;

}  // namespace

const CRuntimeClass CException::classCException = kel::DynamicClass<CException>("CException", &CObject::classCObject);
const CRuntimeClass CSimpleException::classCSimpleException =
    kel::DynamicClass<CSimpleException>("CSimpleException", &CException::classCException);
const CRuntimeClass CMemoryException::classCMemoryException =
    kel::DynCreateClass<CMemoryException>("CMemoryException", &CSimpleException::classCSimpleException);
const CRuntimeClass CResourceException::classCResourceException =
    kel::DynCreateClass<CResourceException>("CResourceException", &CSimpleException::classCSimpleException);
const CRuntimeClass CNotSupportedException::classCNotSupportedException =
    kel::DynCreateClass<CNotSupportedException>("CNotSupportedException", &CSimpleException::classCSimpleException);
const CRuntimeClass CInvalidArgException::classCInvalidArgException =
    kel::DynCreateClass<CInvalidArgException>("CInvalidArgException", &CSimpleException::classCSimpleException);

void CException::Delete() {
  // The static instances thrown below must keep this flag false, as they were not made with new.
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  // Terminated even though the call fails, so a caller that ignores the result reads an empty
  // string.
  if (lpszError != nullptr && nMaxError > 0) lpszError[0] = '\0';
  return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) const {
  char text[512];
  if (!GetErrorMessage(text, sizeof text)) std::strcpy(text, "No error message is available.");
  return g_reporter(text, nType);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  // A message that does not fit is cut and still terminated; ReportError's buffer of 512 leaves
  // room for 511 bytes.
  std::snprintf(lpszError, nMaxError, "%s", m_lpszMessage);
  return TRUE;
}

void AfxThrowMemoryException() { throw kel::TheMemoryException(); }

void AfxThrowResourceException() {
  static CResourceException instance(FALSE);
  throw &instance;
}

void AfxThrowNotSupportedException() {
  static CNotSupportedException instance(FALSE);
  throw &instance;
}

void AfxThrowInvalidArgException() {
  static CInvalidArgException instance(FALSE);
  throw &instance;
}

namespace kel {

// One static object serves each call, so throwing for lack of memory needs no heap allocation for
// the CMemoryException itself.
CMemoryException* TheMemoryException() {
  static CMemoryException instance(FALSE);
  return &instance;
}

void SetExceptionReporter(ExceptionReporter reporter) {
  g_reporter = reporter != nullptr ? reporter : &ReportToStandardError;
}

ExceptionReporter GetExceptionReporter() { return g_reporter; }

}  // namespace kel
