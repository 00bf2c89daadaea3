/*
 * Maps resource IDs to fixed texts by scanning a constant array; the first match wins, and the
 * pointer answered is to a literal that nobody frees.
 */
#include "resources/StringTable.h"

#include "resources/ResourceIds.h"

namespace kel::res {

namespace {

struct StringEntry {
  unsigned id;
  const char* text;
};

constexpr StringEntry kStrings[] = {
    {IDS_KELGRID, "KelGrid Control"},
    {IDS_KELGRID_PPG, "KelGrid Property Page"},
    {IDS_KELGRID_PPG_CAPTION, "Set Properties"},
};

}  // namespace

const char* LookupString(unsigned nID) {
  for (const StringEntry& entry : kStrings) {
    if (entry.id == nID) return entry.text;
  }
  return nullptr;
}

}  // namespace kel::res
