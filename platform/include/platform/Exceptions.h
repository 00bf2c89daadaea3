// Implemented in platform/base/.
// The framework's exceptions. They are thrown as pointers and released with
// Delete(), as the class library does:
//
//   try { a.SetSize(n); } catch (CMemoryException* e) { e->ReportError(); e->Delete(); }
//
// The memory, resource and not-supported exceptions are single static objects
// (throwing them must not need memory); Delete() leaves those alone.
#pragma once

#include <platform/Object.h>

#include <new>
#include <stdexcept>

class CException : public CObject {
 public:
  static const CRuntimeClass classCException;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCException; }

  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

  // Frees the exception unless it is a static one.
  void Delete();

  // Copies the message (truncated, always terminated) and returns TRUE; FALSE
  // and an empty text when the exception has none.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

  // Shows the message to the user through the exception reporter and returns
  // its result. nType takes MB_ flags (0 is MB_OK).
  virtual int ReportError(UINT nType = 0, UINT nMessageID = 0) const;

 protected:
  BOOL m_bAutoDelete;
};

// An exception whose message is a fixed text.
class CSimpleException : public CException {
 public:
  static const CRuntimeClass classCSimpleException;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCSimpleException; }

  CSimpleException(LPCTSTR lpszMessage, BOOL bAutoDelete) : CException(bAutoDelete), m_lpszMessage(lpszMessage) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

 private:
  LPCTSTR m_lpszMessage;
};

class CMemoryException : public CSimpleException {
 public:
  static const CRuntimeClass classCMemoryException;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMemoryException; }
  explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException("Out of memory.", bAutoDelete) {}
};

class CResourceException : public CSimpleException {
 public:
  static const CRuntimeClass classCResourceException;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCResourceException; }
  explicit CResourceException(BOOL bAutoDelete = TRUE)
      : CSimpleException("A required resource was unavailable.", bAutoDelete) {}
};

class CNotSupportedException : public CSimpleException {
 public:
  static const CRuntimeClass classCNotSupportedException;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCNotSupportedException; }
  explicit CNotSupportedException(BOOL bAutoDelete = TRUE)
      : CSimpleException("An unsupported operation was attempted.", bAutoDelete) {}
};

// Raised for an index or count outside a container or string.
class CInvalidArgException : public CSimpleException {
 public:
  static const CRuntimeClass classCInvalidArgException;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCInvalidArgException; }
  explicit CInvalidArgException(BOOL bAutoDelete = TRUE)
      : CSimpleException("Encountered an improper argument.", bAutoDelete) {}
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();

namespace kel {

// The one memory exception that AfxThrowMemoryException throws (static:
// having it needs no memory).
CMemoryException* TheMemoryException();

// Where ReportError sends its text. The default writes to standard error and
// returns IDOK; the framework installs the message box.
using ExceptionReporter = int (*)(const char* text, UINT nType);
void SetExceptionReporter(ExceptionReporter reporter);  // NULL restores the default
ExceptionReporter GetExceptionReporter();

// Runs f, turning the standard library's allocation failures into the
// framework's memory exception.
template <class F>
decltype(auto) GuardAllocation(F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  } catch (const std::length_error&) {
    AfxThrowMemoryException();
  }
}

}  // namespace kel
