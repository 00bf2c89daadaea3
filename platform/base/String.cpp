// CString: construction and assignment, access and concatenation, byte
// comparison, searching, extraction, trimming, case and reversal,
// replacing, inserting and deleting, formatting, and the raw buffer.
#include <platform/AsciiCase.h>
#include <platform/String.h>

#include <platform/Exceptions.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// UTF-8 continuation bytes have 10 as their top two bits: 0xA9 & 0xC0 is 0x80, while the lead byte
// 0xC3 gives 0xC0.
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Building a string_view from null is undefined, so null becomes empty text here; the methods that
// go through View thus treat a null argument as "".
std::string_view View(const char* psz) { return psz != nullptr ? std::string_view(psz) : std::string_view(); }

int ByteCompare(std::string_view a, std::string_view b) {
  int r = a.compare(b);  // char_traits<char> compares as unsigned char
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Length of the text to take from nFirst with nCount bytes asked for, clamped
// into the text.
void ClampRange(int nLength, int& nFirst, int& nCount) {
  // The start is clamped first because the count is limited by what remains after it. With length
  // 5, start 3 and count 10 become 3 and 2, and start 9 becomes 5 with count 0. Adding start and
  // count is avoided, so a huge count cannot overflow.
  nFirst = std::clamp(nFirst, 0, nLength);
  nCount = std::clamp(nCount, 0, nLength - nFirst);
}

}  // namespace

CString::CString(const char* psz) : m_str(View(psz)) {}

CString::CString(const char* pch, int nLength) {
  // The length decides, not a terminator, so zero bytes inside the range are kept. Null or a
  // length of 0 or less gives an empty string.
  if (pch != nullptr && nLength > 0) m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat) {
  if (nRepeat > 0) kel::GuardAllocation([&] { m_str.assign(static_cast<size_t>(nRepeat), ch); });
}

CString::CString(std::string_view text) : m_str(text) {}

CString& CString::operator=(const char* psz) {
  m_str.assign(View(psz));  // assign copies first, so psz may point into this string
  return *this;
}

CString& CString::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

char CString::GetAt(int nIndex) const {
  // An index equal to the length is allowed and reads the terminating zero. SetAt refuses it,
  // since the terminator is not part of the text.
  if (nIndex < 0 || nIndex > GetLength()) AfxThrowInvalidArgException();
  return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, char ch) {
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  m_str[static_cast<size_t>(nIndex)] = ch;
}

// --- concatenation ---

CString& CString::operator+=(const CString& s) {
  m_str += s.m_str;
  return *this;
}

CString& CString::operator+=(const char* psz) {
  m_str.append(View(psz));
  return *this;
}

CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}

CString& CString::Append(const char* pch, int nLength) {
  if (pch != nullptr && nLength > 0) m_str.append(pch, static_cast<size_t>(nLength));
  return *this;
}

// The five operators copy the left operand into a new string and append to that, so neither
// operand changes; a null pointer adds nothing.
CString operator+(const CString& a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, const char* b) { return CString(a) += b; }
CString operator+(const char* a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, char b) { return CString(a) += b; }
CString operator+(char a, const CString& b) { return CString(a) += b; }

// --- comparison ---

int CString::Compare(const char* psz) const { return ByteCompare(m_str, View(psz)); }

int CString::CompareNoCase(const char* psz) const {
  std::string_view other = View(psz);
  size_t n = std::min(m_str.size(), other.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so bytes from 0x80 up sort after ASCII, as they do in Compare.
    auto a = static_cast<unsigned char>(kel::AsciiLower(m_str[i]));
    auto b = static_cast<unsigned char>(kel::AsciiLower(other[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  // With equal text up to the shorter end, the shorter string comes first: "abc" against "ABCD"
  // gives -1.
  return m_str.size() == other.size() ? 0 : (m_str.size() < other.size() ? -1 : 1);
}

// --- searching ---

int CString::Find(char ch, int nStart) const {
  if (nStart > GetLength()) return -1;
  size_t at = m_str.find(ch, static_cast<size_t>(std::max(nStart, 0)));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* pszSub, int nStart) const {
  if (nStart > GetLength()) return -1;
  // A negative start searches from 0. Empty or null pszSub matches at the start itself, even at
  // the very end: in "abc", start 3 gives 3.
  size_t at = m_str.find(View(pszSub), static_cast<size_t>(std::max(nStart, 0)));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  size_t at = m_str.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* pszCharSet) const {
  size_t at = m_str.find_first_of(View(pszCharSet));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

// --- extraction ---

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  ClampRange(GetLength(), nFirst, nCount);
  return CString(std::string_view(m_str).substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  // Right(9) of "abc" becomes 3 and so starts at 0; a negative count becomes 0 and gives an empty
  // string.
  nCount = std::clamp(nCount, 0, GetLength());
  return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const {
  size_t end = m_str.find_first_not_of(View(pszCharSet));
  // No byte outside the set means that the whole string is the span. With an empty set the first
  // byte already ends it, and the result is empty.
  return Left(end == std::string::npos ? GetLength() : static_cast<int>(end));
}

CString CString::SpanExcluding(const char* pszCharSet) const {
  size_t end = m_str.find_first_of(View(pszCharSet));
  // The reverse of SpanIncluding at the edges: an empty set stops nowhere, so the whole string is
  // returned.
  return Left(end == std::string::npos ? GetLength() : static_cast<int>(end));
}

// --- trimming ---

CString& CString::TrimLeft() {
  auto it = std::find_if_not(m_str.begin(), m_str.end(), IsAsciiSpace);
  m_str.erase(m_str.begin(), it);
  return *this;
}

// The character travels as a C string, so a zero byte makes an empty set and trims nothing. The
// temporary lives until the call returns.
CString& CString::TrimLeft(char chTarget) { return TrimLeft(std::string(1, chTarget).c_str()); }

CString& CString::TrimLeft(const char* pszTargets) {
  size_t first = m_str.find_first_not_of(View(pszTargets));
  // When nothing but targets is found, the whole string goes.
  m_str.erase(0, first == std::string::npos ? m_str.size() : first);
  return *this;
}

CString& CString::TrimRight() {
  auto it = std::find_if_not(m_str.rbegin(), m_str.rend(), IsAsciiSpace);
  // base() of a reverse iterator points one past the element it refers to, so the erase begins
  // just after the last byte to keep.
  m_str.erase(it.base(), m_str.end());
  return *this;
}

CString& CString::TrimRight(char chTarget) { return TrimRight(std::string(1, chTarget).c_str()); }

CString& CString::TrimRight(const char* pszTargets) {
  size_t last = m_str.find_last_not_of(View(pszTargets));
  // If no byte is to be kept, erasing from 0 empties the string.
  m_str.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

// Either order gives the same text; cutting the right end first leaves fewer bytes to shift when
// the left end goes.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

// --- modification ---

CString& CString::MakeUpper() {
  std::transform(m_str.begin(), m_str.end(), m_str.begin(), kel::AsciiUpper);
  return *this;
}

CString& CString::MakeLower() {
  std::transform(m_str.begin(), m_str.end(), m_str.begin(), kel::AsciiLower);
  return *this;
}

CString& CString::MakeReverse() {
  // Units are a lead byte with its continuation bytes; any other byte stands
  // alone, so invalid UTF-8 is reversed byte by byte.
  std::string reversed(m_str.size(), '\0');
  // Units are read forwards and written from the back. For the bytes 61 C3 A9, out starts at 3: 61
  // goes to position 2, then the pair C3 A9 goes to 0, giving C3 A9 61.
  size_t out = m_str.size();
  for (size_t i = 0; i < m_str.size();) {
    size_t end = i + 1;
    if (static_cast<unsigned char>(m_str[i]) >= 0xC0) {
      while (end < m_str.size() && IsUtf8Continuation(m_str[end])) ++end;
    }
    out -= end - i;
    std::copy(m_str.begin() + static_cast<std::ptrdiff_t>(i), m_str.begin() + static_cast<std::ptrdiff_t>(end),
              reversed.begin() + static_cast<std::ptrdiff_t>(out));
    i = end;
  }
  m_str = std::move(reversed);
  return *this;
}

int CString::Replace(char chOld, char chNew) {
  int n = 0;
  for (char& c : m_str) {
    if (c == chOld) {
      c = chNew;
      ++n;
    }
  }
  return n;
}

int CString::Replace(const char* pszOld, const char* pszNew) {
  std::string_view from = View(pszOld), to = View(pszNew);
  // An empty search text would match at pos without advancing it, and the loop below would not
  // end.
  if (from.empty()) return 0;
  std::string result;
  int n = 0;
  size_t pos = 0;
  // Each search resumes behind the match, so matches do not overlap and inserted text is not
  // searched again: replacing "aa" by "b" in "aaa" gives "ba" and counts 1.
  for (size_t at; (at = m_str.find(from, pos)) != std::string::npos; pos = at + from.size()) {
    result.append(m_str, pos, at - pos).append(to);
    ++n;
  }
  if (n == 0) return 0;
  result.append(m_str, pos);
  // The new text replaces m_str only now, since from and to may point into the old one.
  m_str = std::move(result);
  return n;
}

int CString::Remove(char ch) {
  auto end = std::remove(m_str.begin(), m_str.end(), ch);
  // std::remove moves the kept bytes forward without shortening the string; the leftover tail is
  // as long as the number of bytes removed.
  int n = static_cast<int>(m_str.end() - end);
  m_str.erase(end, m_str.end());
  return n;
}

// Goes through a C string, so inserting a zero byte adds nothing.
int CString::Insert(int nIndex, char ch) { return Insert(nIndex, std::string(1, ch).c_str()); }

int CString::Insert(int nIndex, const char* psz) {
  std::string text(View(psz));  // a copy: psz may point into this string
  // A negative index inserts at the front, one past the end appends.
  m_str.insert(static_cast<size_t>(std::clamp(nIndex, 0, GetLength())), text);
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  if (nIndex < 0) nIndex = 0;
  // An index at or past the end, or a count of 0 or less, deletes nothing; the returned length is
  // then unchanged.
  if (nIndex < GetLength() && nCount > 0) {
    ClampRange(GetLength(), nIndex, nCount);
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
  }
  return GetLength();
}

// --- formatting ---

void CString::Format(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args) {
  // The old text is gone before the format is read, so neither pszFormat nor an argument may point
  // into this string.
  m_str.clear();
  AppendFormatV(pszFormat, args);
}

void CString::AppendFormat(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormatV(const char* pszFormat, va_list args) {
  if (pszFormat == nullptr) AfxThrowInvalidArgException();
  // vsnprintf uses up the list it is given, and the list is needed twice: the copy measures the
  // output, the original writes it.
  va_list measure;
  va_copy(measure, args);
  int n = std::vsnprintf(nullptr, 0, pszFormat, measure);
  va_end(measure);
  if (n < 0) AfxThrowInvalidArgException();  // an encoding error in the arguments
  size_t old = m_str.size();
  kel::GuardAllocation([&] { m_str.resize(old + static_cast<size_t>(n)); });
  // The size includes the terminator, which lands on the string's own. Appending "%d" with 42 to
  // "ab" gives old 2 and n 2: the string grows to 4, the digits go to 2 and 3, and the zero to
  // index 4.
  std::vsnprintf(m_str.data() + old, static_cast<size_t>(n) + 1, pszFormat, args);
}

// --- direct buffer access ---

char* CString::GetBuffer(int nMinBufLength) {
  // Grows but does not shrink the string. The added bytes are zeros and count in GetLength until
  // ReleaseBuffer cuts the string to what was written. The pointer holds only until the string is
  // next changed.
  if (nMinBufLength > GetLength()) kel::GuardAllocation([&] { m_str.resize(static_cast<size_t>(nMinBufLength)); });
  return m_str.data();
}

char* CString::GetBufferSetLength(int nNewLength) {
  // Unlike GetBuffer this also shortens, cutting the text at nNewLength; a negative length counts
  // as 0.
  kel::GuardAllocation([&] { m_str.resize(static_cast<size_t>(std::max(nNewLength, 0))); });
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  // A negative length means up to the first zero byte: after GetBuffer(100) and writing "abc" with
  // its terminator, ReleaseBuffer(-1) leaves 3 bytes. A length beyond the present size is reduced
  // to it, so this call does not grow the string.
  size_t length = nNewLength < 0 ? std::strlen(m_str.c_str()) : static_cast<size_t>(nNewLength);
  m_str.resize(std::min(length, m_str.size()));
}
