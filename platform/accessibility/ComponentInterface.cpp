// AtkComponent: where an object is on the screen, and taking the focus.
#include "accessibility/AccessibleObject.h"
#include "accessibility/ObjectTree.h"

#include <platform/Controls.h>

namespace kel::a11y {
namespace {

// Cases that return directly already have screen coordinates. Cases that break leave client
// coordinates in r, which the end of the function converts, so a new case must choose its exit to
// match.
bool ScreenRect(const Node& node, RECT* r) {
  if (!IsWindow(node.hwnd)) return false;
  switch (node.kind) {
    case Kind::Cell: {
      AccessibleTable* t = TableOf(node.hwnd);
      if (!t || !t->GetCellRect(node.row, node.col, r)) return false;
      break;
    }
    case Kind::ListItem:
      // An item of a combo box, or one whose rectangle the list box does not give, takes the whole
      // control's rectangle.
      if (IsClass(node.hwnd, WC_LISTBOX) &&
          SendMessage(node.hwnd, LB_GETITEMRECT, static_cast<WPARAM>(node.row), reinterpret_cast<LPARAM>(r)) > 0)
        break;
      return GetWindowRect(node.hwnd, r) != FALSE;
    case Kind::ComboList:
      if (SendMessage(node.hwnd, CB_GETDROPPEDSTATE, 0, 0)) {
        SendMessage(node.hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(r));
        return true;
      }
      return GetWindowRect(node.hwnd, r) != FALSE;
    case Kind::ScrollBar: {
      // The bar lies along the client area's right (bottom) edge.
      RECT c;
      GetClientRect(node.hwnd, &c);
      // The bar starts where the client area ends: with a client area of 200 by 100 and a bar 16
      // wide, the vertical one is 200, 0, 216, 100.
      if (node.row == SB_VERT)
        *r = RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
      else
        *r = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
      break;
    }
    default:
      return GetWindowRect(node.hwnd, r) != FALSE;
  }
  POINT tl{r->left, r->top};
  POINT br{r->right, r->bottom};
  ClientToScreen(node.hwnd, &tl);
  ClientToScreen(node.hwnd, &br);
  *r = RECT{tl.x, tl.y, br.x, br.y};
  return true;
}

void GetExtents(AtkComponent* c, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
  *x = *y = *w = *h = 0;
  Node* node = NodeOf(c);
  RECT r{};
  if (!node || node->defunct || !ScreenRect(*node, &r)) {
    *x = *y = -1;  // what ATK reports for an object that is nowhere
    return;
  }
  POINT origin{0, 0};
  // For any other coordinate type the origin stays 0, 0 and the result is in screen coordinates.
  if (coords == ATK_XY_WINDOW) {
    RECT top{};
    GetWindowRect(GetAncestor(node->hwnd, GA_ROOT), &top);
    origin = POINT{top.left, top.top};
  } else if (coords == ATK_XY_PARENT) {
    AtkObject* parent = ParentOf(*node);
    Node* pn = parent ? NodeOf(parent) : nullptr;
    RECT pr{};
    // With the parent at 100, 50 and the object at 120, 80 the answer is 20, 30. Under the
    // application, which has no rectangle, the origin stays that of the screen.
    if (pn && pn->kind != Kind::Application && ScreenRect(*pn, &pr)) origin = POINT{pr.left, pr.top};
  }
  *x = r.left - origin.x;
  *y = r.top - origin.y;
  *w = r.right - r.left;
  *h = r.bottom - r.top;
}

// Cells and list items have no window of their own, so they are first made current in their
// control, which then takes the focus. If the table refuses the cell, the focus does not move.
gboolean GrabFocus(AtkComponent* c) {
  Node* node = NodeOf(c);
  if (!node || node->defunct || !IsWindow(node->hwnd) || !IsWindowEnabled(node->hwnd)) return FALSE;
  switch (node->kind) {
    case Kind::Cell: {
      AccessibleTable* t = TableOf(node->hwnd);
      if (!t || !t->SelectCell(node->row, node->col)) return FALSE;
      break;
    }
    case Kind::ListItem:
      // Sent, not posted as in DoAction, so that the item is already current when the focus
      // arrives.
      SendMessage(node->hwnd, IsClass(node->hwnd, WC_COMBOBOX) ? CB_SETCURSEL : LB_SETCURSEL,
                  static_cast<WPARAM>(node->row), 0);
      break;
    default:
      break;
  }
  SetFocus(node->hwnd);
  // Reads the focus back because SetFocus returns the previous holder. A control may pass the
  // focus on to a child window, and that counts as success too.
  return GetFocus() == node->hwnd || IsChild(node->hwnd, GetFocus());
}

}  // namespace

void InitComponent(AtkComponentIface* iface) {
  iface->get_extents = GetExtents;
  iface->grab_focus = GrabFocus;
}

}  // namespace kel::a11y
