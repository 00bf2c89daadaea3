// Implemented in platform/base/.
// CString: 8-bit text (UTF-8), lengths and indices in bytes, comparisons by
// bytes. Index and count arguments are clamped as the class library does;
// GetAt/SetAt/operator[] outside the text raise CInvalidArgException.
#pragma once

#include <platform/Types.h>

#include <compare>
#include <concepts>
#include <cstdarg>
#include <string>
#include <string_view>
#include <utility>

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const char* psz);  // NULL gives an empty string
  CString(const char* pch, int nLength);
  explicit CString(char ch, int nRepeat = 1);
  explicit CString(std::string_view text);

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* psz);
  CString& operator=(char ch);

  // --- size and access ---
  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  char GetAt(int nIndex) const;  // nIndex == GetLength() reads the terminating NUL
  void SetAt(int nIndex, char ch);
  template <std::integral I>
  char operator[](I nIndex) const {
    return GetAt(ToIndex(nIndex));
  }
  operator LPCTSTR() const { return m_str.c_str(); }
  LPCTSTR GetString() const { return m_str.c_str(); }
  const std::string& str() const { return m_str; }

  // --- concatenation ---
  CString& operator+=(const CString& s);
  CString& operator+=(const char* psz);
  CString& operator+=(char ch);
  CString& Append(const char* pch, int nLength);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend CString operator+(const CString& a, char b);
  friend CString operator+(char a, const CString& b);

  // --- comparison (bytes; NoCase folds ASCII letters only) ---
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;
  int Collate(const char* psz) const { return Compare(psz); }
  int CollateNoCase(const char* psz) const { return CompareNoCase(psz); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b) <=> 0; }
  friend std::strong_ordering operator<=>(const CString& a, const char* b) { return a.Compare(b) <=> 0; }

  // --- searching: indices or -1 ---
  int Find(char ch, int nStart = 0) const;
  int Find(const char* pszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* pszCharSet) const;

  // --- extraction ---
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(const char* pszCharSet) const;
  CString SpanExcluding(const char* pszCharSet) const;

  // --- modification ---
  CString& TrimLeft();  // ASCII white space
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(const char* pszTargets);
  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(const char* pszTargets);
  CString& Trim();
  CString& Trim(char chTarget);
  CString& Trim(const char* pszTargets);
  CString& MakeUpper();  // ASCII letters; other bytes unchanged
  CString& MakeLower();
  CString& MakeReverse();  // reverses characters, keeping UTF-8 sequences intact
  int Replace(char chOld, char chNew);
  int Replace(const char* pszOld, const char* pszNew);
  int Remove(char ch);
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, const char* psz);
  int Delete(int nIndex, int nCount = 1);

  // --- formatting (printf rules, any length) ---
  void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* pszFormat, va_list args);
  void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormatV(const char* pszFormat, va_list args);

  // --- direct buffer access ---
  // GetBuffer returns at least nMinBufLength + 1 writable bytes holding the
  // text; ReleaseBuffer(-1) takes the length up to the first NUL.
  char* GetBuffer(int nMinBufLength = 0);
  char* GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);
  char* LockBuffer() { return GetBuffer(); }
  void UnlockBuffer() {}

 private:
  template <std::integral I>
  static int ToIndex(I n) {
    if (!std::in_range<int>(n)) return -1;
    return static_cast<int>(n);
  }

  std::string m_str;
};
