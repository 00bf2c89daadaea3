// AtkSelection: a table's selected cells, a list's or combo box's selected
// item.
#include "accessibility/AccessibleObject.h"
#include "accessibility/ObjectTree.h"

#include <platform/Controls.h>

#include <utility>
#include <vector>

namespace kel::a11y {
namespace {

// Answers ATK's selection calls from what the window reports at that moment, with no selection
// stored here. Live turns the ATK object into a node whose window still exists; without one the
// methods return FALSE, null or zero. Reads go through the list that Selected builds, while
// changes go straight to the table or, by message, to the list or combo box.
Node* Live(gpointer obj) {
  Node* node = NodeOf(obj);
  return node && !node->defunct && IsWindow(node->hwnd) ? node : nullptr;
}

// The children that are selected, as (index among the children, object).
std::vector<std::pair<int, AtkObject*>> Selected(const Node& node) {
  std::vector<std::pair<int, AtkObject*>> out;
  if (AccessibleTable* t = node.kind == Kind::Window ? TableOf(node.hwnd) : nullptr) {
    // Cells are numbered row by row, and AddSelection undoes this. With 4 columns, cell (2, 1)
    // becomes 2 * 4 + 1 = 9, and 9 / 4 = 2, 9 % 4 = 1 leads back.
    const int cols = t->GetColumnCount();
    for (int r = 0, rows = t->GetRowCount(); r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (t->IsCellSelected(r, c))
          if (AtkObject* cell = ForCell(node.hwnd, r, c)) out.emplace_back(r * cols + c, cell);
    return out;
  }
  const int sel = SelectedItem(node.hwnd);
  if (sel < 0) return out;
  // The index -1 matches no child index from 0 up, yet the item still counts in GetSelectionCount
  // and can be fetched by RefSelection.
  if (node.kind == Kind::Window && IsClass(node.hwnd, WC_COMBOBOX)) {
    // A combo box selects in its list; its own child is the list.
    if (AtkObject* item = ForListItem(node.hwnd, sel)) out.emplace_back(-1, item);
  } else if (AtkObject* item = ForListItem(node.hwnd, sel)) {
    out.emplace_back(sel, item);
  }
  return out;
}

gboolean AddSelection(AtkSelection* s, gint i) {
  Node* node = Live(s);
  if (!node) return FALSE;
  if (AccessibleTable* t = node->kind == Kind::Window ? TableOf(node->hwnd) : nullptr) {
    const int cols = t->GetColumnCount();
    // The test on cols comes first because an empty table would otherwise divide by zero.
    return cols > 0 && i >= 0 && t->SelectCell(i / cols, i % cols);
  }
  if (i < 0 || i >= ItemCount(node->hwnd)) return FALSE;
  const bool combo = IsClass(node->hwnd, WC_COMBOBOX);
  SendMessage(node->hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  return TRUE;
}

gboolean ClearSelection(AtkSelection* s) {
  Node* node = Live(s);
  if (!node) return FALSE;
  if (AccessibleTable* t = node->kind == Kind::Window ? TableOf(node->hwnd) : nullptr) {
    t->ClearSelection();
    return TRUE;
  }
  const bool combo = IsClass(node->hwnd, WC_COMBOBOX);
  // Index -1 deselects. The combo box message answers CB_ERR even when this works, so the result
  // is not looked at.
  SendMessage(node->hwnd, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  return TRUE;
}

AtkObject* RefSelection(AtkSelection* s, gint i) {
  Node* node = Live(s);
  if (!node || i < 0) return nullptr;
  auto selected = Selected(*node);
  if (static_cast<std::size_t>(i) >= selected.size()) return nullptr;
  // ATK's caller releases what it gets here, so it needs a reference of its own; Selected takes
  // none.
  return ATK_OBJECT(g_object_ref(selected[static_cast<std::size_t>(i)].second));
}

gint GetSelectionCount(AtkSelection* s) {
  Node* node = Live(s);
  return node ? static_cast<gint>(Selected(*node).size()) : 0;
}

gboolean IsChildSelected(AtkSelection* s, gint i) {
  Node* node = Live(s);
  if (!node) return FALSE;
  for (const auto& [index, obj] : Selected(*node))
    if (index == i) return TRUE;
  return FALSE;
}

gboolean RemoveSelection(AtkSelection* s, gint i) {
  // Here i is a position among the selected items, as in RefSelection, not a child index.
  return GetSelectionCount(s) > i && i >= 0 ? ClearSelection(s) : FALSE;
}

}  // namespace

void InitSelection(AtkSelectionIface* iface) {
  iface->add_selection = AddSelection;
  iface->clear_selection = ClearSelection;
  iface->ref_selection = RefSelection;
  iface->get_selection_count = GetSelectionCount;
  iface->is_child_selected = IsChildSelected;
  iface->remove_selection = RemoveSelection;
}

}  // namespace kel::a11y
