// Drop-list items travel between the design-time dialogs as one text, each
// item followed by "\r\n" (the last one too).
#pragma once

#include <platform/Array.h>
#include <platform/String.h>

#include <span>

namespace kel {

CString JoinItems(const CStringArray& items);
CString JoinItems(std::span<const char* const> items);

// The lines of text that end in "\r\n", in order, each kept exactly (blanks
// too); empty lines give no item, and text after the last "\r\n" is not an
// item.
void SplitItems(const CString& text, CStringArray& items);

}  // namespace kel
