// Roles, names and states, read from the windows' classes, styles and
// messages as they are at the moment of asking.
#include "accessibility/WindowRoles.h"

#include "accessibility/ObjectTree.h"

#include <platform/Controls.h>
#include <platform/Dialog.h>

#include <strings.h>

namespace kel::a11y {
namespace {

// Works out what a node is, what it is called and what state it is in by querying its window, and
// stores nothing between calls. RoleOf, NameOf, IsChecked and AddStates first branch on the node's
// kind, because cells, list items and scroll bars share the window they sit in, and then on class
// and style for a node that is a window itself. The small class and style tests at the top,
// together with the text and item helpers, are shared by these and by the other interface code, so
// a change to one of them can shift roles, names and states together.
DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
// The type is a number within the masked bits, not a set of flags, so it must be compared whole:
// BS_AUTOCHECKBOX is 3 and would also match the bit of BS_DEFPUSHBUTTON, 1.
DWORD ButtonType(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

// Looks at style bits alone, which mean something else in other classes; callers test for
// WC_BUTTON first. The same holds for IsRadioButton.
bool IsCheckButton(HWND hwnd) {
  const DWORD t = ButtonType(hwnd);
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
bool IsRadioButton(HWND hwnd) {
  const DWORD t = ButtonType(hwnd);
  return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}
bool IsGroupBox(HWND hwnd) { return IsClass(hwnd, WC_BUTTON) && ButtonType(hwnd) == BS_GROUPBOX; }
// A static control with children serves as a container and is not taken for a label.
bool IsLabel(HWND hwnd) { return IsClass(hwnd, WC_STATIC) && GetWindow(hwnd, GW_CHILD) == nullptr; }
bool TakesLabel(HWND hwnd) { return IsClass(hwnd, WC_EDIT) || IsClass(hwnd, WC_COMBOBOX) || IsClass(hwnd, WC_LISTBOX); }

// "&Rows:" reads "Rows:"; "&&" stays one '&'.
std::string WithoutMnemonic(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the marker and keeps what follows: "A&&B" becomes "A&B". A lone '&' at the very end
    // has nothing to mark and stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// A modal dialog disables its owner while it runs, so an owned dialog with a disabled owner is
// taken as modal.
bool IsActiveModal(HWND hwnd) {
  HWND owner = GetWindow(hwnd, GW_OWNER);
  return IsClass(hwnd, WC_DIALOG) && owner && !IsWindowEnabled(owner);
}

}  // namespace

bool IsClass(HWND hwnd, const char* className) {
  char name[64];
  // Class names are compared without regard to case. A handle whose class cannot be read matches
  // nothing.
  return GetClassName(hwnd, name, sizeof name) > 0 && strcasecmp(name, className) == 0;
}

std::string WindowText(HWND hwnd) {
  const int n = GetWindowTextLength(hwnd);
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  // The buffer has room for the terminating NUL; the text is then cut to the length really copied,
  // which can be less than the length announced.
  text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), n + 1)));
  return text;
}

int ItemCount(HWND list) {
  const UINT msg = IsClass(list, WC_COMBOBOX) ? CB_GETCOUNT : LB_GETCOUNT;
  const LRESULT n = SendMessage(list, msg, 0, 0);
  // An error is reported as a negative number and counts as no items.
  return n > 0 ? static_cast<int>(n) : 0;
}

std::string ItemText(HWND list, int index) {
  const bool combo = IsClass(list, WC_COMBOBOX);
  const LRESULT n = SendMessage(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n < 0) return {};
  // One more byte than the length, because the message also writes a NUL; the resize below drops
  // it again.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  SendMessage(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
              reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

int SelectedItem(HWND list) {
  // Negative when nothing is selected, which callers must test before using it as an index.
  return static_cast<int>(SendMessage(list, IsClass(list, WC_COMBOBOX) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// True for a child window that merely holds other windows: it has children, no table and no text,
// and is none of the control classes or a dialog. A caption is enough to make it count as more
// than a container.
bool IsPlainContainer(HWND hwnd) {
  if (!(StyleOf(hwnd) & WS_CHILD) || !GetWindow(hwnd, GW_CHILD) || TableOf(hwnd)) return false;
  if (IsClass(hwnd, WC_BUTTON) || IsClass(hwnd, WC_EDIT) || IsClass(hwnd, WC_LISTBOX) || IsClass(hwnd, WC_COMBOBOX) ||
      IsClass(hwnd, WC_DIALOG))
    return false;
  return GetWindowTextLength(hwnd) == 0;
}

HWND LabelFor(HWND label) {
  if (!IsWindow(label) || !IsLabel(label)) return nullptr;
  // Label and control are paired by sibling order alone: the control must come directly after its
  // label. LabelledBy looks the other way, so the two must be changed together, and a window
  // placed between them breaks the pair.
  HWND next = GetWindow(label, GW_HWNDNEXT);
  return next && TakesLabel(next) ? next : nullptr;
}

HWND LabelledBy(HWND control) {
  if (!IsWindow(control) || !TakesLabel(control) || !(StyleOf(control) & WS_CHILD)) return nullptr;
  HWND prev = GetWindow(control, GW_HWNDPREV);
  return prev && IsLabel(prev) ? prev : nullptr;
}

RoleInfo RoleOf(const Node& node) {
  switch (node.kind) {
    case Kind::Application:
      return {ATK_ROLE_APPLICATION, 0};
    case Kind::ComboList:
      return {ATK_ROLE_LIST, kComponent | kSelection};
    case Kind::ScrollBar:
      return {ATK_ROLE_SCROLL_BAR, kComponent | kValue};
    case Kind::ListItem:
      return {ATK_ROLE_LIST_ITEM, kComponent | kAction};
    case Kind::Cell: {
      AccessibleTable* t = TableOf(node.hwnd);
      AtkRole role = ATK_ROLE_TABLE_CELL;
      // Rows are tested first, so the corner cell, in both a heading row and a heading column,
      // becomes a column header.
      if (t && node.row < t->GetHeadingRowCount())
        role = ATK_ROLE_COLUMN_HEADER;
      else if (t && node.col < t->GetHeadingColumnCount())
        role = ATK_ROLE_ROW_HEADER;
      return {role, kComponent | kTableCell};
    }
    case Kind::Window:
      break;
  }
  const HWND h = node.hwnd;
  // Top-level windows are settled before tables and controls are looked at, so a dialog here is a
  // real dialog, while a child dialog falls through to the end and becomes a panel.
  if (!(StyleOf(h) & WS_CHILD)) return {IsClass(h, WC_DIALOG) ? ATK_ROLE_DIALOG : ATK_ROLE_FRAME, kComponent | kWindow};
  if (TableOf(h)) return {ATK_ROLE_TABLE, kComponent | kTable | kSelection};
  if (IsClass(h, WC_BUTTON)) {
    if (IsGroupBox(h)) return {ATK_ROLE_PANEL, kComponent};
    if (IsCheckButton(h)) return {ATK_ROLE_CHECK_BOX, kComponent | kAction};
    if (IsRadioButton(h)) return {ATK_ROLE_RADIO_BUTTON, kComponent | kAction};
    return {ATK_ROLE_PUSH_BUTTON, kComponent | kAction};
  }
  if (IsClass(h, WC_EDIT)) {
    // Password is tested before multiline, so an edit control with both styles is still announced
    // as a password field.
    const AtkRole role = (StyleOf(h) & ES_PASSWORD)    ? ATK_ROLE_PASSWORD_TEXT
                         : (StyleOf(h) & ES_MULTILINE) ? ATK_ROLE_TEXT
                                                       : ATK_ROLE_ENTRY;
    return {role, kComponent | kText | kEditableText};
  }
  if (IsClass(h, WC_LISTBOX)) return {ATK_ROLE_LIST, kComponent | kSelection};
  if (IsClass(h, WC_COMBOBOX)) return {ATK_ROLE_COMBO_BOX, kComponent | kSelection | kAction};
  if (IsLabel(h)) return {ATK_ROLE_LABEL, kComponent | kText};
  return {IsClass(h, WC_DIALOG) ? ATK_ROLE_PANEL : ATK_ROLE_FILLER, kComponent};
}

bool IsChecked(const Node& node) {
  if (node.kind == Kind::Cell) {
    AccessibleTable* t = TableOf(node.hwnd);
    return t && t->IsCellChecked(node.row, node.col);
  }
  if (node.kind != Kind::Window || !IsClass(node.hwnd, WC_BUTTON)) return false;
  // The third, undetermined state of a 3-state box is not BST_UNCHECKED either and therefore
  // counts as checked.
  return (IsCheckButton(node.hwnd) || IsRadioButton(node.hwnd)) &&
         SendMessage(node.hwnd, BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

std::string NameOf(const Node& node) {
  switch (node.kind) {
    case Kind::Application:
      return program_invocation_short_name;
    case Kind::Cell: {
      AccessibleTable* t = TableOf(node.hwnd);
      return t ? std::string(t->GetCellValue(node.row, node.col)) : std::string();
    }
    case Kind::ListItem:
      return ItemText(node.hwnd, node.row);
    case Kind::ComboList:
    case Kind::ScrollBar:
      return {};
    case Kind::Window:
      break;
  }
  const HWND h = node.hwnd;
  if (!IsWindow(h)) return {};
  // The text of these controls is their content, not their name, so the name comes from the label
  // before them. An edit control or list box without a label stays nameless.
  if (TakesLabel(h)) {
    if (HWND label = LabelledBy(h)) return WithoutMnemonic(WindowText(label));
    // A combo box without a label (a drop-list cell's) is called by its value.
    if (IsClass(h, WC_COMBOBOX)) return WindowText(h);
    return {};
  }
  return WithoutMnemonic(WindowText(h));
}

void AddStates(const Node& node, AtkStateSet* set) {
  auto add = [set](AtkStateType s) { atk_state_set_add_state(set, s); };
  // The application node is left without states before any window call is made.
  if (node.kind == Kind::Application) return;
  const HWND h = node.hwnd;
  const bool visible = IsWindowVisible(h) != FALSE;
  const bool enabled = IsWindowEnabled(h) != FALSE;
  if (enabled) {
    add(ATK_STATE_ENABLED);
    add(ATK_STATE_SENSITIVE);
  }
  if (IsChecked(node)) add(ATK_STATE_CHECKED);
  const HWND focus = GetFocus();
  switch (node.kind) {
    case Kind::Cell: {
      AccessibleTable* t = TableOf(h);
      // Without a table the cell keeps just the states added so far.
      if (!t) return;
      RECT r;
      // A cell with a rectangle is visible; it is showing only if its window is visible too.
      if (t->GetCellRect(node.row, node.col, &r)) {
        add(ATK_STATE_VISIBLE);
        if (visible) add(ATK_STATE_SHOWING);
      }
      // Headings can be neither focused nor selected. TRANSIENT on the body cells goes with
      // MANAGES_DESCENDANTS on the table: clients should not hold on to such objects.
      const bool heading = node.row < t->GetHeadingRowCount() || node.col < t->GetHeadingColumnCount();
      if (!heading) {
        add(ATK_STATE_FOCUSABLE);
        add(ATK_STATE_SELECTABLE);
        add(ATK_STATE_TRANSIENT);
      }
      if (!t->IsCellReadOnly(node.row, node.col) &&
          t->GetCellKind(node.row, node.col) == AccessibleTable::CellKind::Text)
        add(ATK_STATE_EDITABLE);
      if (t->IsCellSelected(node.row, node.col)) add(ATK_STATE_SELECTED);
      int row, col;
      if (t->GetCurrentCell(&row, &col) && row == node.row && col == node.col) {
        add(ATK_STATE_ACTIVE);
        // The current cell also counts as focused while a child of the table window, such as an
        // editor within it, has the focus.
        if (focus && (focus == h || IsChild(h, focus))) add(ATK_STATE_FOCUSED);
      }
      return;
    }
    case Kind::ListItem: {
      if (visible) {
        add(ATK_STATE_VISIBLE);
        add(ATK_STATE_SHOWING);
      }
      add(ATK_STATE_SELECTABLE);
      if (SelectedItem(h) == node.row) add(ATK_STATE_SELECTED);
      return;
    }
    case Kind::ScrollBar:
      if (visible) {
        add(ATK_STATE_VISIBLE);
        add(ATK_STATE_SHOWING);
      }
      // A scroll bar node keeps its direction in row.
      add(node.row == SB_VERT ? ATK_STATE_VERTICAL : ATK_STATE_HORIZONTAL);
      return;
    case Kind::ComboList:
      // The node shares the combo box's window, so that window's visibility says nothing about the
      // list; the list shows while it is dropped down.
      if (SendMessage(h, CB_GETDROPPEDSTATE, 0, 0)) {
        add(ATK_STATE_VISIBLE);
        add(ATK_STATE_SHOWING);
      }
      return;
    default:
      break;
  }
  if (visible) {
    add(ATK_STATE_VISIBLE);
    add(ATK_STATE_SHOWING);
  }
  const DWORD style = StyleOf(h);
  // Top-level windows stop here, so the focus and control states below are for child windows.
  if (!(style & WS_CHILD)) {
    if (GetActiveWindow() == h) add(ATK_STATE_ACTIVE);
    if (IsActiveModal(h)) add(ATK_STATE_MODAL);
    return;
  }
  const bool focusable = TableOf(h) || IsClass(h, WC_EDIT) || IsClass(h, WC_LISTBOX) || IsClass(h, WC_COMBOBOX) ||
                         (IsClass(h, WC_BUTTON) && !IsGroupBox(h));
  if (focusable) add(ATK_STATE_FOCUSABLE);
  // A table's cells are made as they are asked for: clients must not walk them all.
  if (TableOf(h)) add(ATK_STATE_MANAGES_DESCENDANTS);
  // For a combo box, focus in one of its children counts as its own; other windows must hold the
  // focus themselves.
  if (focus && (focus == h || (IsClass(h, WC_COMBOBOX) && IsChild(h, focus)))) add(ATK_STATE_FOCUSED);
  if (IsClass(h, WC_EDIT)) {
    if (!(style & ES_READONLY)) add(ATK_STATE_EDITABLE);
    add((style & ES_MULTILINE) ? ATK_STATE_MULTI_LINE : ATK_STATE_SINGLE_LINE);
  }
  if (IsClass(h, WC_COMBOBOX) && SendMessage(h, CB_GETDROPPEDSTATE, 0, 0)) add(ATK_STATE_EXPANDED);
  if (IsClass(h, WC_BUTTON) && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) add(ATK_STATE_DEFAULT);
}

}  // namespace kel::a11y
