/*
 * Joins drop-list items into one text and cuts such a text back into items in a single pass.
 */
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
  const int length = text.GetLength();
  int start = 0;
  for (int i = 0; i < length; ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    // For "A\r\n\r\nB" this adds "A" at i = 1; at i = 3 start is 3 too, so the empty line adds
    // nothing.
    if (i > start) items.Add(text.Mid(start, i - start));
    if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
}

}  // namespace kel
