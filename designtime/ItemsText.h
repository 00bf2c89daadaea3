// Drop-list items travel between the design-time dialogs as one text, each
// item followed by "\r\n" (the last one too).
#pragma once

#include <platform/Array.h>
#include <platform/String.h>

#include <span>

namespace kel {

CString JoinItems(const CStringArray& items);
CString JoinItems(std::span<const char* const> items);

// The lines of text, in order, each kept exactly (blanks too). A line ends
// at "\r\n" or at a lone "\n" or "\r" (text pasted from elsewhere), so no
// item holds a line break; empty lines give no item, and text after the last
// line end is not an item.
void SplitItems(const CString& text, CStringArray& items);

}  // namespace kel
