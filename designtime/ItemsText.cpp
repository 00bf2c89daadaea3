#include "designtime/ItemsText.h"

namespace kel {

namespace {

constexpr const char* kItemEnd = "\r\n";

}  // namespace

CString JoinItems(const CStringArray& items) {
  CString text;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    text += items[i];
    text += kItemEnd;
  }
  return text;
}

CString JoinItems(std::span<const char* const> items) {
  CString text;
  for (const char* item : items) {
    text += item;
    text += kItemEnd;
  }
  return text;
}

void SplitItems(const CString& text, CStringArray& items) {
  items.RemoveAll();
  int start = 0;
  for (int end; (end = text.Find(kItemEnd, start)) >= 0; start = end + 2)
    if (end > start) items.Add(text.Mid(start, end - start));
}

}  // namespace kel
