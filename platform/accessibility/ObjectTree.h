// The objects that stand for windows, cells and list items, made on demand
// and kept until their window goes; and the shape of the tree: roles, names,
// states, parents and children, all read from the windows as they are now.
#pragma once

#include "accessibility/AccessibleObject.h"

#include <vector>

namespace kel::a11y {

AtkObject* Root();
// The objects, made when first asked for (NULL for a stale window).
AtkObject* ForWindow(HWND hwnd);
AtkObject* ForCell(HWND table, int row, int col);
AtkObject* ForListItem(HWND list, int index);
AtkObject* ForComboList(HWND combo);
AtkObject* ForScrollBar(HWND hwnd, int bar);
// The object if it has been made, else NULL.
AtkObject* Existing(Kind kind, HWND hwnd, int row = -1, int col = -1);
// The window is going: its objects turn defunct and are let go.
void ForgetWindow(HWND hwnd);

// The window's table of cells, when it shows one.
AccessibleTable* TableOf(HWND hwnd);
// The table window and cell whose control hwnd is.
bool CellOfControl(HWND hwnd, HWND* table, int* row, int* col);

AtkObject* ParentOf(const Node& node);
// A table's cells come first among its children and are counted, not made:
// a grid of a million rows makes only the cells a client asks for.
int ChildCount(const Node& node);
AtkObject* ChildAt(const Node& node, int index);
int IndexInParent(const Node& node);
std::string NameOf(const Node& node);
void AddStates(const Node& node, AtkStateSet* set);
// The control a label names (the next control in dialog order), or NULL.
HWND LabelledBy(HWND control);
HWND LabelFor(HWND label);

// Text of a window or of a list's item as the user reads it.
std::string WindowText(HWND hwnd);
std::string ItemText(HWND list, int index);
int ItemCount(HWND list);
int SelectedItem(HWND list);
// Whether hwnd is one of the standard classes (case-insensitive).
bool IsClass(HWND hwnd, const char* className);

}  // namespace kel::a11y
