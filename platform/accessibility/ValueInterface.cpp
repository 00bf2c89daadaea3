// AtkValue on a window's scroll bars: the position within the range that the
// thumb can take (minimum to maximum less the page plus one).
#include "accessibility/AccessibleObject.h"
#include "accessibility/ObjectTree.h"

#include <algorithm>

namespace kel::a11y {
namespace {

// Reads a scroll bar's state anew for each query and reports it as doubles. Info does the lookup
// and fails for a defunct node, another kind or a vanished window, which the getters turn into 0
// and GetRange into null. For a scroll bar node, row holds which bar is meant.
bool Info(gpointer obj, SCROLLINFO* si) {
  Node* node = NodeOf(obj);
  if (!node || node->defunct || node->kind != Kind::ScrollBar || !IsWindow(node->hwnd)) return false;
  *si = SCROLLINFO{};
  si->cbSize = sizeof *si;
  si->fMask = SIF_ALL;
  return GetScrollInfo(node->hwnd, node->row, si) != FALSE;
}

double Highest(const SCROLLINFO& si) {
  // For 0 to 99 with a page of 10 this gives 99 - 10 + 1 = 90. A page of 0 counts as 1, and a page
  // larger than the range yields nMin. Working in double avoids mixing the unsigned page with
  // signed limits.
  return std::max<double>(si.nMin, static_cast<double>(si.nMax) - std::max<double>(si.nPage, 1) + 1);
}

void SetDouble(GValue* v, double d) {
  // The GValue must arrive zero-filled, because g_value_init rejects one that already has a type.
  g_value_init(v, G_TYPE_DOUBLE);
  g_value_set_double(v, d);
}

void GetCurrent(AtkValue* a, GValue* v) {
  SCROLLINFO si;
  SetDouble(v, Info(a, &si) ? si.nPos : 0);
}
void GetMaximum(AtkValue* a, GValue* v) {
  SCROLLINFO si;
  SetDouble(v, Info(a, &si) ? Highest(si) : 0);
}
void GetMinimum(AtkValue* a, GValue* v) {
  SCROLLINFO si;
  SetDouble(v, Info(a, &si) ? si.nMin : 0);
}
void GetMinimumIncrement(AtkValue*, GValue* v) { SetDouble(v, 1); }

void GetValueAndText(AtkValue* a, gdouble* value, gchar** text) {
  SCROLLINFO si;
  *value = Info(a, &si) ? si.nPos : 0;
  if (text) *text = nullptr;
}

AtkRange* GetRange(AtkValue* a) {
  SCROLLINFO si;
  if (!Info(a, &si)) return nullptr;
  // The caller owns the new range.
  return atk_range_new(si.nMin, Highest(si), nullptr);
}

gdouble GetIncrement(AtkValue*) { return 1; }

}  // namespace

void InitValue(AtkValueIface* iface) {
  iface->get_current_value = GetCurrent;
  iface->get_maximum_value = GetMaximum;
  iface->get_minimum_value = GetMinimum;
  iface->get_minimum_increment = GetMinimumIncrement;
  // The older GValue getters and these newer ones must agree, so both rely on Info and Highest.
  iface->get_value_and_text = GetValueAndText;
  iface->get_range = GetRange;
  iface->get_increment = GetIncrement;
}

}  // namespace kel::a11y
