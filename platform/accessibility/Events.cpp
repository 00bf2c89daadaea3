// From window events to ATK signals. Objects that nobody has asked for yet
// need no events (a client that asks later reads the state as it is then),
// except where the event itself points a client at an object: focus, the
// current cell, a window opening.
#include "accessibility/Events.h"

#include "accessibility/ObjectTree.h"
#include "accessibility/WindowRoles.h"

#include <platform/Controls.h>

namespace kel::a11y {
namespace {

AtkObject* g_focused = nullptr;  // the object last reported focused (a reference)
AtkObject* g_active = nullptr;   // the window last reported active (a reference)

void Remember(AtkObject** slot, AtkObject* obj) {
  if (obj) g_object_ref(obj);
  if (*slot) g_object_unref(*slot);
  *slot = obj;
}

bool IsTopLevel(HWND hwnd) { return !(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD); }

void ChildrenChanged(AtkObject* obj, bool added) {
  AtkObject* parent = atk_object_get_parent(obj);
  if (!parent) return;
  const gint index = added ? atk_object_get_index_in_parent(obj) : -1;
  g_signal_emit_by_name(parent, added ? "children-changed::add" : "children-changed::remove", index, obj);
}

void ReportFocus(AtkObject* obj) {
  if (obj == g_focused) return;
  if (g_focused && !NodeOf(g_focused)->defunct) atk_object_notify_state_change(g_focused, ATK_STATE_FOCUSED, FALSE);
  Remember(&g_focused, obj);
  if (obj) atk_object_notify_state_change(obj, ATK_STATE_FOCUSED, TRUE);
}

void CurrentCellMoved(HWND table, AccessibleTable* t, LONG idChild) {
  const int cols = t->GetColumnCount();
  if (cols <= 0 || idChild <= 0) return;
  AtkObject* cell = ForCell(table, (idChild - 1) / cols, (idChild - 1) % cols);
  if (!cell) return;
  g_signal_emit_by_name(ForWindow(table), "active-descendant-changed", cell);
  HWND focus = GetFocus();
  if (focus == table || IsChild(table, focus)) ReportFocus(cell);
}

void FocusChanged(HWND hwnd) {
  AtkObject* obj = ForWindow(hwnd);
  if (!obj) return;
  if (AccessibleTable* t = TableOf(hwnd)) {
    // The table has the focus; its current cell is what the user is on.
    ReportFocus(obj);
    int row, col;
    if (t->GetCurrentCell(&row, &col))
      CurrentCellMoved(hwnd, t, AccessibleTable::ChildId(row, col, t->GetColumnCount()));
    return;
  }
  ReportFocus(obj);
}

void Activated(HWND hwnd) {
  AtkObject* obj = hwnd ? ForWindow(hwnd) : nullptr;
  if (obj == g_active) return;
  if (g_active && !NodeOf(g_active)->defunct) {
    atk_object_notify_state_change(g_active, ATK_STATE_ACTIVE, FALSE);
    g_signal_emit_by_name(g_active, "deactivate");
  }
  Remember(&g_active, obj);
  if (obj) {
    atk_object_notify_state_change(obj, ATK_STATE_ACTIVE, TRUE);
    g_signal_emit_by_name(obj, "activate");
  }
}

// A cell's value reads differently: its name is its value.
void CellValueChanged(HWND table, int row, int col) {
  if (AtkObject* cell = Existing(Kind::Cell, table, row, col)) {
    Node* node = NodeOf(cell);
    const bool checked = IsChecked(*node);
    if (checked != node->checked) {
      node->checked = checked;
      atk_object_notify_state_change(cell, ATK_STATE_CHECKED, checked);
    }
    g_object_notify(G_OBJECT(cell), "accessible-name");
  }
  if (AtkObject* t = Existing(Kind::Window, table)) g_signal_emit_by_name(t, "visible-data-changed");
}

// The edit's text changed: what went out and what came in, by comparing with
// the text last reported.
void TextChanged(AtkObject* obj) {
  Node* node = NodeOf(obj);
  const std::string now = WindowText(node->hwnd);
  const std::string& was = node->text;
  if (now == was) return;
  // Whole characters only: a boundary never falls inside a UTF-8 sequence.
  auto inside = [](const std::string& s, std::size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
  };
  std::size_t prefix = 0;
  while (prefix < now.size() && prefix < was.size() && now[prefix] == was[prefix]) ++prefix;
  while (prefix > 0 && (inside(now, prefix) || inside(was, prefix))) --prefix;
  std::size_t suffix = 0;
  while (suffix < now.size() - prefix && suffix < was.size() - prefix &&
         now[now.size() - 1 - suffix] == was[was.size() - 1 - suffix])
    ++suffix;
  while (suffix > 0 && (inside(now, now.size() - suffix) || inside(was, was.size() - suffix))) --suffix;
  const std::string removed = was.substr(prefix, was.size() - prefix - suffix);
  const std::string inserted = now.substr(prefix, now.size() - prefix - suffix);
  const gint at = CharCount(was, prefix);
  node->text = now;
  if (!removed.empty()) g_signal_emit_by_name(obj, "text-remove", at, CharCount(removed), removed.c_str());
  if (!inserted.empty()) g_signal_emit_by_name(obj, "text-insert", at, CharCount(inserted), inserted.c_str());
}

// The caret moved in an edit: what was typed first, then where the caret is.
void CaretMoved(AtkObject* obj) {
  TextChanged(obj);
  Node* node = NodeOf(obj);
  const gint caret = atk_text_get_caret_offset(ATK_TEXT(obj));
  if (caret == node->caret) return;
  node->caret = caret;
  g_signal_emit_by_name(obj, "text-caret-moved", caret);
}

void StateChanged(AtkObject* obj) {
  Node* node = NodeOf(obj);
  const bool checked = IsChecked(*node);
  if (checked != node->checked) {
    node->checked = checked;
    atk_object_notify_state_change(obj, ATK_STATE_CHECKED, checked);
  }
  const bool enabled = IsWindowEnabled(node->hwnd) != FALSE;
  if (enabled != node->enabled) {
    node->enabled = enabled;
    atk_object_notify_state_change(obj, ATK_STATE_ENABLED, enabled);
    atk_object_notify_state_change(obj, ATK_STATE_SENSITIVE, enabled);
  }
}

void Shown(HWND hwnd, bool shown) {
  if (IsTopLevel(hwnd)) {
    // A top-level window joins the application's children when shown and
    // leaves them when hidden (a dialog that ends is hidden first).
    if (IsClass(hwnd, WC_COMBOLBOX)) return;
    AtkObject* obj = ForWindow(hwnd);
    if (!obj) return;
    ChildrenChanged(obj, shown);
    atk_object_notify_state_change(obj, ATK_STATE_SHOWING, shown);
    g_signal_emit_by_name(obj, shown ? "create" : "destroy");
    return;
  }
  if (AtkObject* obj = Existing(Kind::Window, hwnd)) {
    atk_object_notify_state_change(obj, ATK_STATE_SHOWING, shown);
    atk_object_notify_state_change(obj, ATK_STATE_VISIBLE, shown);
  }
  // Only a parent that a client has seen needs to hear of a new child.
  AtkObject* obj = ForWindow(hwnd);
  AtkObject* parent = obj ? atk_object_get_parent(obj) : nullptr;
  Node* parentNode = parent ? NodeOf(parent) : nullptr;
  if (parentNode && Existing(parentNode->kind, parentNode->hwnd, parentNode->row, parentNode->col))
    ChildrenChanged(obj, shown);
}

void Destroyed(HWND hwnd) {
  if (IsTopLevel(hwnd) && IsWindowVisible(hwnd)) Shown(hwnd, false);
  AtkObject* obj = Existing(Kind::Window, hwnd);
  if (obj == g_focused) Remember(&g_focused, nullptr);
  if (obj == g_active) Remember(&g_active, nullptr);
  ForgetWindow(hwnd);
}

}  // namespace

void DispatchWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
  if (event == EVENT_OBJECT_DESTROY) {
    Destroyed(hwnd);
    return;
  }
  if (!IsWindow(hwnd)) {
    if (event == EVENT_SYSTEM_FOREGROUND) Activated(nullptr);
    return;
  }
  AccessibleTable* table = idChild != CHILDID_SELF ? TableOf(hwnd) : nullptr;
  HWND cellTable;
  int row, col;
  switch (event) {
    case EVENT_SYSTEM_FOREGROUND:
      Activated(hwnd);
      return;
    case EVENT_OBJECT_SHOW:
      Shown(hwnd, true);
      return;
    case EVENT_OBJECT_HIDE:
      Shown(hwnd, false);
      return;
    case EVENT_OBJECT_FOCUS:
      if (table)
        CurrentCellMoved(hwnd, table, idChild);
      else
        FocusChanged(hwnd);
      return;
    case EVENT_OBJECT_VALUECHANGE:
    case EVENT_OBJECT_STATECHANGE:
    case EVENT_OBJECT_NAMECHANGE:
    case EVENT_OBJECT_SELECTION:
      break;
    case EVENT_OBJECT_LOCATIONCHANGE:
      if (idObject == OBJID_CARET && IsClass(hwnd, WC_EDIT))
        if (AtkObject* obj = ForWindow(hwnd)) CaretMoved(obj);
      return;
    default:
      return;
  }
  if (table) {
    const int cols = table->GetColumnCount();
    if (cols > 0 && idChild > 0) CellValueChanged(hwnd, (idChild - 1) / cols, (idChild - 1) % cols);
    return;
  }
  // A cell's control changed: so did the cell's value.
  if (CellOfControl(hwnd, &cellTable, &row, &col)) CellValueChanged(cellTable, row, col);
  AtkObject* obj = Existing(Kind::Window, hwnd);
  if (!obj) return;
  switch (event) {
    case EVENT_OBJECT_STATECHANGE:
      StateChanged(obj);
      break;
    case EVENT_OBJECT_SELECTION:
      g_signal_emit_by_name(obj, "selection-changed");
      break;
    case EVENT_OBJECT_VALUECHANGE:
      if (IsClass(hwnd, WC_EDIT)) {
        TextChanged(obj);
      } else {
        g_object_notify(G_OBJECT(obj), "accessible-name");
        g_signal_emit_by_name(obj, "selection-changed");
      }
      break;
    case EVENT_OBJECT_NAMECHANGE:
      if (IsClass(hwnd, WC_EDIT))
        TextChanged(obj);
      else
        g_object_notify(G_OBJECT(obj), "accessible-name");
      break;
    default:
      break;
  }
}

}  // namespace kel::a11y
