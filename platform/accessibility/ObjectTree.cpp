// The object cache and the tree's shape: which objects are whose children.
// A window's children are its visible child windows in dialog order; a
// table's are its cells (a cell's control is the cell's child); a list's are
// its items; a combo box has its item list.
#include "accessibility/ObjectTree.h"

#include "accessibility/WindowRoles.h"

#include <platform/Controls.h>

#include <map>
#include <tuple>

namespace kel::a11y {
namespace {

using Key = std::tuple<int, HWND, int, int>;

// Holds one reference to each object, which ForgetWindow gives up; the functions that look objects
// up lend pointers without adding one. The map is never destroyed, so no destructor runs at exit
// while something may still use it.
std::map<Key, AtkObject*>& Cache() {
  static auto& cache = *new std::map<Key, AtkObject*>;
  return cache;
}

// Indices a kind does not use are -1, so a window and its scroll bar or items never share a key.
// For a scroll bar, row is the bar.
Key KeyOf(Kind kind, HWND hwnd, int row, int col) { return Key{static_cast<int>(kind), hwnd, row, col}; }

// Returns the same object for the same key until the window is forgotten. Events and IndexInParent
// depend on that, as they compare pointers.
AtkObject* Make(Kind kind, HWND hwnd, int row, int col) {
  if (!IsWindow(hwnd)) return nullptr;
  const Key key = KeyOf(kind, hwnd, row, col);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  Node node;
  node.kind = kind;
  node.hwnd = hwnd;
  node.row = row;
  node.col = col;
  // The role comes first because the interfaces it brings decide which GObject type is created.
  RoleInfo info = RoleOf(node);
  AtkObject* obj = NewAccessible(node, info.role, info.ifaces);
  Node* made = NodeOf(obj);
  // Starts the record of what was last reported from the present state, so that the first event
  // signals only a real change.
  made->text = kind == Kind::Window ? WindowText(hwnd) : std::string();
  made->checked = IsChecked(*made);
  made->enabled = IsWindowEnabled(hwnd) != FALSE;
  Cache()[key] = obj;
  return obj;
}

// Looks at the window's own style bit. IsWindowVisible would also ask about the ancestors and so
// drop the children of a dialog that is still hidden.
bool Shown(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// The shown child windows of parent, those of plain containers in their
// container's place; a table's cell controls belong to their cells.
void AppendChildWindows(HWND parent, AccessibleTable* table, std::vector<AtkObject*>* out) {
  // With children A, a plain container holding B and C, then D, the result is A, B, C, D. ParentOf
  // climbs past the same containers, and the two must agree or a child's parent would not list it.
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    int row, col;
    // A cell's control is listed by ChildrenOf for that cell; taking it here as well would give it
    // two places in the tree.
    if (!Shown(h) || (table && table->FindCellOfControl(h, &row, &col))) continue;
    if (IsPlainContainer(h)) {
      AppendChildWindows(h, nullptr, out);
    } else if (AtkObject* obj = ForWindow(h)) {
      out->push_back(obj);
    }
  }
}

}  // namespace

// Kept outside the cache, since Make refuses a null window. Existing therefore never finds it, and
// its reference is never dropped.
AtkObject* Root() {
  static AtkObject* root = [] {
    Node node;
    node.kind = Kind::Application;
    AtkObject* obj = NewAccessible(node, ATK_ROLE_APPLICATION, 0);
    return obj;
  }();
  return root;
}

AtkObject* ForWindow(HWND hwnd) { return Make(Kind::Window, hwnd, -1, -1); }

AtkObject* ForCell(HWND table, int row, int col) {
  AccessibleTable* t = TableOf(table);
  // Checked against the table's present size on every call, so a cell cached before the table
  // shrank is not handed out again.
  if (!t || row < 0 || col < 0 || row >= t->GetRowCount() || col >= t->GetColumnCount()) return nullptr;
  return Make(Kind::Cell, table, row, col);
}

AtkObject* ForListItem(HWND list, int index) {
  if (index < 0 || index >= ItemCount(list)) return nullptr;
  return Make(Kind::ListItem, list, index, -1);
}

AtkObject* ForComboList(HWND combo) { return Make(Kind::ComboList, combo, -1, -1); }

AtkObject* ForScrollBar(HWND hwnd, int bar) { return Make(Kind::ScrollBar, hwnd, bar, -1); }

// Looks up without creating, which lets events skip objects that have not been made.
AtkObject* Existing(Kind kind, HWND hwnd, int row, int col) {
  auto it = Cache().find(KeyOf(kind, hwnd, row, col));
  return it != Cache().end() ? it->second : nullptr;
}

// Covers the window's own object and its cells, items, list and scroll bars, which all carry its
// handle. Keys sort by kind first, so these entries are not adjacent and the whole map is walked.
void ForgetWindow(HWND hwnd) {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (std::get<1>(it->first) != hwnd) {
      ++it;
      continue;
    }
    AtkObject* obj = it->second;
    it = cache.erase(it);
    // Set before the signal, so that a handler which queries the object already gets the defunct
    // answers. The reference goes last: a client holding its own keeps a defunct object whose node
    // stays valid.
    NodeOf(obj)->defunct = true;
    atk_object_notify_state_change(obj, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(obj);
  }
}

// The window itself supplies the pointer in its reply to the message. A reply of zero becomes
// null, which callers take as "not a table".
AccessibleTable* TableOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  return reinterpret_cast<AccessibleTable*>(SendMessage(hwnd, WM_GETOBJECT, 0, OBJID_TABLE));
}

bool CellOfControl(HWND hwnd, HWND* table, int* row, int* col) {
  // For a top-level window GetParent can return the owner, so the style is checked first to keep
  // an owner from passing as a parent.
  HWND parent = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
  AccessibleTable* t = parent ? TableOf(parent) : nullptr;
  if (!t || !t->FindCellOfControl(hwnd, row, col)) return false;
  *table = parent;
  return true;
}

// The counterpart of ChildrenOf and CellCount: a change to where a child is listed has to be made
// here too.
AtkObject* ParentOf(const Node& node) {
  switch (node.kind) {
    case Kind::Application:
      return nullptr;
    case Kind::Cell:
      return ForWindow(node.hwnd);
    case Kind::ComboList:
    case Kind::ScrollBar:
      return ForWindow(node.hwnd);
    case Kind::ListItem:
      // A combo box's items carry the combo box's handle but sit one level deeper, under its
      // ComboList object.
      return IsClass(node.hwnd, WC_COMBOBOX) ? ForComboList(node.hwnd) : ForWindow(node.hwnd);
    case Kind::Window:
      break;
  }
  if (!IsWindow(node.hwnd)) return nullptr;
  if (!(GetWindowLong(node.hwnd, GWL_STYLE) & WS_CHILD)) return Root();
  HWND table;
  int row, col;
  // Tried before climbing, so that a control inside a cell gets the cell as its parent and not the
  // table.
  if (CellOfControl(node.hwnd, &table, &row, &col)) return ForCell(table, row, col);
  HWND parent = GetParent(node.hwnd);
  while (parent && IsPlainContainer(parent)) parent = GetParent(parent);
  if (!parent) return nullptr;
  return (GetWindowLong(parent, GWL_STYLE) & WS_CHILD) || IsWindow(parent) ? ForWindow(parent) : nullptr;
}

namespace {

// The children other than a table's cells.
std::vector<AtkObject*> ChildrenOf(const Node& node) {
  std::vector<AtkObject*> out;
  auto push = [&out](AtkObject* obj) {
    if (obj) out.push_back(obj);
  };
  switch (node.kind) {
    case Kind::Application:
      // The top-level windows a user can reach: shown, and not a pop-up part
      // of a control (a combo box's dropped list).
      for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        if (Shown(h) && !IsClass(h, WC_COMBOLBOX)) push(ForWindow(h));
      return out;
    case Kind::Cell: {
      AccessibleTable* t = TableOf(node.hwnd);
      HWND control = t ? t->GetCellControl(node.row, node.col) : nullptr;
      if (control && Shown(control)) push(ForWindow(control));
      return out;
    }
    case Kind::ComboList:
      for (int i = 0, n = ItemCount(node.hwnd); i < n; ++i) push(ForListItem(node.hwnd, i));
      return out;
    case Kind::ListItem:
    case Kind::ScrollBar:
      return out;
    case Kind::Window:
      break;
  }
  if (!IsWindow(node.hwnd)) return out;
  if (IsClass(node.hwnd, WC_LISTBOX)) {
    for (int i = 0, n = ItemCount(node.hwnd); i < n; ++i) push(ForListItem(node.hwnd, i));
    return out;
  }
  if (IsClass(node.hwnd, WC_COMBOBOX)) {
    // The edit field of a drop-down combo box, then the list.
    for (HWND h = GetWindow(node.hwnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
      if (Shown(h) && IsClass(h, WC_EDIT)) push(ForWindow(h));
    // Listed whether or not the list is dropped down, and after any edit field.
    push(ForComboList(node.hwnd));
    return out;
  }
  // The order is child windows, vertical bar, horizontal bar. ChildAt and IndexInParent both count
  // along it, so it must be the same on every call.
  AppendChildWindows(node.hwnd, TableOf(node.hwnd), &out);
  const DWORD style = static_cast<DWORD>(GetWindowLong(node.hwnd, GWL_STYLE));
  if (style & WS_VSCROLL) push(ForScrollBar(node.hwnd, SB_VERT));
  if (style & WS_HSCROLL) push(ForScrollBar(node.hwnd, SB_HORZ));
  return out;
}

}  // namespace

int CellCount(const Node& node) {
  // A cell's node holds the table's handle too; without the test of kind, each cell would claim
  // all the table's cells as children.
  AccessibleTable* t = node.kind == Kind::Window ? TableOf(node.hwnd) : nullptr;
  return t ? t->GetRowCount() * t->GetColumnCount() : 0;
}

// Cells are counted by multiplication, so asking a table of 1000 rows and 10 columns creates no
// cell objects.
int ChildCount(const Node& node) { return CellCount(node) + static_cast<int>(ChildrenOf(node).size()); }

// Cells come first, row by row, then the other children. With 4 rows of 3 columns, index 7 is row
// 2, column 1, and index 13 is the second of the others, 13 - 12 = 1.
AtkObject* ChildAt(const Node& node, int index) {
  if (index < 0) return nullptr;
  const int cells = CellCount(node);
  if (index < cells) {
    // An index below the cell count means there is at least one column, so the divisions cannot be
    // by zero.
    const int cols = TableOf(node.hwnd)->GetColumnCount();
    return ForCell(node.hwnd, index / cols, index % cols);
  }
  const auto others = ChildrenOf(node);
  const auto i = static_cast<std::size_t>(index - cells);
  return i < others.size() ? others[i] : nullptr;
}

int IndexInParent(const Node& node) {
  AtkObject* parent = ParentOf(node);
  Node* parentNode = parent ? NodeOf(parent) : nullptr;
  if (!parentNode) return -1;
  if (node.kind == Kind::Cell) {
    AccessibleTable* t = TableOf(node.hwnd);
    // Undoes ChildAt's arithmetic without listing siblings: row 2, column 1 of 3 columns is 2 * 3
    // + 1 = 7.
    return t ? node.row * t->GetColumnCount() + node.col : -1;
  }
  const auto siblings = ChildrenOf(*parentNode);
  // Siblings are matched by pointer. A hidden window is not among them and gets -1, as does a node
  // with no cached object.
  const AtkObject* self = Existing(node.kind, node.hwnd, node.row, node.col);
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == self) return CellCount(*parentNode) + static_cast<int>(i);
  return -1;
}

}  // namespace kel::a11y
