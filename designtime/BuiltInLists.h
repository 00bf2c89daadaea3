// The ten built-in drop lists of the drop list data dialog, as fixed data:
// each item exactly as a drop list shows it, blanks on the right included.
#pragma once

#include <platform/String.h>
#include <platform/Types.h>

#include <span>

namespace kel {

struct BuiltInList {
  int nButtonId;  // the radio button of dialog 203 that picks the list
  const char* caption;
  std::span<const char* const> items;
};

// The ten lists, in the order of their buttons on the dialog.
std::span<const BuiltInList> BuiltInLists();

// The list that button nButtonId picks; nullptr for any other ID.
const BuiltInList* FindBuiltInList(int nButtonId);

// The button of the built-in list whose first item the line contains (a
// case-sensitive substring). The lists are tried in a fixed order, longer
// and more telling first items before the short ones ("D", "Yes"), and the
// first that matches wins; -1 when none does.
int RecognizeBuiltInList(const CString& firstLine);

}  // namespace kel
