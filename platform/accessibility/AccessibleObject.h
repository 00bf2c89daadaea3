// The ATK object behind every window, table cell and list item a user can
// reach. One GObject type per set of ATK interfaces (a button has no text, an
// edit no action), all derived from KelAccessible; the C++ side of an object
// is its Node: what it stands for and what was last told about it.
#pragma once

#include <platform/Accessibility.h>

#include <atk/atk.h>

#include <string>

namespace kel::a11y {

enum class Kind {
  Application,  // the program: the root, parent of the top-level windows
  Window,       // a window or control
  Cell,         // cell (row, col) of the table window hwnd
  ListItem,     // item `row` of the list box or combo box hwnd
  ComboList,    // the item list of the combo box hwnd
  ScrollBar,    // the window's own scroll bar `row` (SB_HORZ or SB_VERT)
};

// Interfaces an object implements, beside AtkObject.
enum Iface : unsigned {
  kComponent = 1u << 0,
  kAction = 1u << 1,
  kText = 1u << 2,
  kEditableText = 1u << 3,
  kTable = 1u << 4,
  kTableCell = 1u << 5,
  kSelection = 1u << 6,
  kValue = 1u << 7,
  kWindow = 1u << 8,
};

struct Node {
  Kind kind = Kind::Window;
  HWND hwnd = nullptr;
  int row = -1;
  int col = -1;
  // What assistive technology last heard, so that events report changes.
  std::string text;
  int caret = -1;  // in characters
  bool checked = false;
  bool enabled = true;
  bool defunct = false;
};

struct KelAccessible {
  AtkObject parent;
  Node* node;
};

// A new object (with one reference) for the node; role and name come later.
AtkObject* NewAccessible(const Node& node, AtkRole role, unsigned ifaces);
Node* NodeOf(gpointer object);  // NULL for objects that are not ours

// Installs the interfaces' vtables (each in its own file).
void InitComponent(AtkComponentIface* iface);
void InitAction(AtkActionIface* iface);
void InitText(AtkTextIface* iface);
void InitEditableText(AtkEditableTextIface* iface);
void InitTable(AtkTableIface* iface);
void InitTableCell(AtkTableCellIface* iface);
void InitSelection(AtkSelectionIface* iface);
void InitValue(AtkValueIface* iface);

// UTF-8 helpers shared by the text interfaces: byte offset of character
// `chars` in text, and the number of characters in text's first `bytes`.
std::size_t ByteOffset(const std::string& text, int chars);
int CharCount(const std::string& text, std::size_t bytes = std::string::npos);

}  // namespace kel::a11y
