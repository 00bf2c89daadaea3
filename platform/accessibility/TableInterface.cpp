// AtkTable on a table window and AtkTableCell on its cells. Rows and columns
// count the heading row and column, which are the column and row headers.
#include "accessibility/AccessibleObject.h"
#include "accessibility/ObjectTree.h"

namespace kel::a11y {
namespace {

// Maps ATK's table and cell calls onto an AccessibleTable looked up again from the window on each
// call. The table methods start at TableFor and the cell methods that need a node start at
// CellNode; both give null for a defunct object, which becomes an empty, -1 or FALSE answer.
// TableFor fills in hwnd when the node is usable, so callers test its result before they touch the
// handle. Cell objects come from ForCell, and whether a reference is added depends on what ATK
// expects of the particular call.
AccessibleTable* TableFor(gpointer obj, HWND* hwnd) {
  Node* node = NodeOf(obj);
  if (!node || node->defunct) return nullptr;
  *hwnd = node->hwnd;
  return TableOf(node->hwnd);
}

AtkObject* RefAt(AtkTable* t, gint row, gint col) {
  HWND h;
  if (!TableFor(t, &h)) return nullptr;
  AtkObject* cell = ForCell(h, row, col);
  // The caller of ref_at owns the result, hence the added reference. GetColumnHeader and
  // GetRowHeader return theirs without one, because ATK's callers do not release those.
  return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

gint GetIndexAt(AtkTable* t, gint row, gint col) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  if (!table || row < 0 || col < 0 || row >= table->GetRowCount() || col >= table->GetColumnCount()) return -1;
  // Row-major index, the same numbering that the selection code uses. With 3 columns, (2, 1) gives
  // 2 * 3 + 1 = 7; GetRowAtIndex turns 7 back into 7 / 3 = 2 and GetColumnAtIndex into 7 % 3 = 1.
  return row * table->GetColumnCount() + col;
}

gint GetColumnAtIndex(AtkTable* t, gint index) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  // The column count is tested before it serves as divisor, so a table without columns answers -1.
  return table && table->GetColumnCount() > 0 && index >= 0 ? index % table->GetColumnCount() : -1;
}

gint GetRowAtIndex(AtkTable* t, gint index) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  return table && table->GetColumnCount() > 0 && index >= 0 ? index / table->GetColumnCount() : -1;
}

gint GetNColumns(AtkTable* t) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  return table ? table->GetColumnCount() : 0;
}

gint GetNRows(AtkTable* t) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  return table ? table->GetRowCount() : 0;
}

// No cell spans several rows or columns, so one function serves both extent slots.
gint GetExtentAt(AtkTable*, gint, gint) { return 1; }

AtkObject* GetColumnHeader(AtkTable* t, gint col) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  // With several heading rows, row 0 alone stands for the column; HeaderCells is the call that
  // returns them all.
  return table && table->GetHeadingRowCount() > 0 ? ForCell(h, 0, col) : nullptr;
}

AtkObject* GetRowHeader(AtkTable* t, gint row) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  return table && table->GetHeadingColumnCount() > 0 ? ForCell(h, row, 0) : nullptr;
}

const gchar* GetColumnDescription(AtkTable* t, gint col) {
  AtkObject* header = GetColumnHeader(t, col);
  // The string belongs to the header object, so the caller must not free it. Without a heading row
  // there is no description.
  return header ? atk_object_get_name(header) : nullptr;
}

const gchar* GetRowDescription(AtkTable* t, gint row) {
  AtkObject* header = GetRowHeader(t, row);
  return header ? atk_object_get_name(header) : nullptr;
}

// A row (column) is selected when every body cell in it is.
bool LineSelected(AccessibleTable* table, bool isRow, int index) {
  // Heading cells are left out of the test: with one heading column and 4 columns in all, a row is
  // judged by columns 1 to 3.
  const int first = isRow ? table->GetHeadingColumnCount() : table->GetHeadingRowCount();
  const int count = isRow ? table->GetColumnCount() : table->GetRowCount();
  // Without this a table that has headings but no body would pass the loop untested and report its
  // lines as selected.
  if (first >= count) return false;
  for (int i = first; i < count; ++i)
    if (!(isRow ? table->IsCellSelected(index, i) : table->IsCellSelected(i, index))) return false;
  return true;
}

// Collects the indices of the fully selected rows or columns, counted with the headings. The scan
// stops at a line's first unselected cell, but a fully selected table costs one query per body
// cell and more for the heading lines.
gint SelectedLines(AtkTable* t, bool isRows, gint** selected) {
  *selected = nullptr;
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  if (!table) return 0;
  const int count = isRows ? table->GetRowCount() : table->GetColumnCount();
  std::vector<gint> out;
  for (int i = 0; i < count; ++i)
    if (LineSelected(table, isRows, i)) out.push_back(i);
  // With nothing selected the caller gets a count of 0 and the null set above, so there is nothing
  // to free.
  if (out.empty()) return 0;
  *selected = static_cast<gint*>(g_memdup2(out.data(), out.size() * sizeof(gint)));
  // The array handed out is a GLib copy, since the vector's own buffer dies on return; the caller
  // frees it with g_free.
  return static_cast<gint>(out.size());
}

gint GetSelectedRows(AtkTable* t, gint** selected) { return SelectedLines(t, true, selected); }
gint GetSelectedColumns(AtkTable* t, gint** selected) { return SelectedLines(t, false, selected); }

gboolean IsRowSelected(AtkTable* t, gint row) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  return table && LineSelected(table, true, row);
}

gboolean IsColumnSelected(AtkTable* t, gint col) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  return table && LineSelected(table, false, col);
}

gboolean IsSelected(AtkTable* t, gint row, gint col) {
  HWND h;
  AccessibleTable* table = TableFor(t, &h);
  return table && table->IsCellSelected(row, col);
}

// ---- AtkTableCell ---------------------------------------------------------------

Node* CellNode(AtkTableCell* c) {
  Node* node = NodeOf(c);
  return node && !node->defunct && node->kind == Kind::Cell ? node : nullptr;
}

gint GetSpan(AtkTableCell*) { return 1; }

gboolean GetPosition(AtkTableCell* c, gint* row, gint* col) {
  Node* node = CellNode(c);
  // On failure row and col are left as the caller had them.
  if (!node) return FALSE;
  *row = node->row;
  *col = node->col;
  return TRUE;
}

gboolean GetRowColumnSpan(AtkTableCell* c, gint* row, gint* col, gint* rowSpan, gint* colSpan) {
  *rowSpan = *colSpan = 1;
  // The spans are already 1 at this point, even if the position then cannot be given.
  return GetPosition(c, row, col);
}

AtkObject* GetTable(AtkTableCell* c) {
  Node* node = CellNode(c);
  AtkObject* table = node ? ForWindow(node->hwnd) : nullptr;
  return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

GPtrArray* HeaderCells(AtkTableCell* c, bool columnHeader) {
  // The array owns a reference to each header through its free function, so every header added
  // must be referenced first. An empty array, not null, is the answer when the cell or table is
  // gone.
  GPtrArray* out = g_ptr_array_new_with_free_func(g_object_unref);
  Node* node = CellNode(c);
  AccessibleTable* table = node ? TableOf(node->hwnd) : nullptr;
  if (!table) return out;
  const int headings = columnHeader ? table->GetHeadingRowCount() : table->GetHeadingColumnCount();
  const int own = columnHeader ? node->row : node->col;
  for (int i = 0; i < headings; ++i) {
    // A heading cell is not its own header. With two heading rows, body cell (5, 3) gets (0, 3)
    // and (1, 3), while heading cell (1, 3) gets just (0, 3).
    if (i == own) continue;
    AtkObject* header = columnHeader ? ForCell(node->hwnd, i, node->col) : ForCell(node->hwnd, node->row, i);
    if (header) g_ptr_array_add(out, g_object_ref(header));
  }
  return out;
}

GPtrArray* GetColumnHeaderCells(AtkTableCell* c) { return HeaderCells(c, true); }
GPtrArray* GetRowHeaderCells(AtkTableCell* c) { return HeaderCells(c, false); }

}  // namespace

void InitTable(AtkTableIface* iface) {
  iface->ref_at = RefAt;
  iface->get_index_at = GetIndexAt;
  iface->get_column_at_index = GetColumnAtIndex;
  iface->get_row_at_index = GetRowAtIndex;
  iface->get_n_columns = GetNColumns;
  iface->get_n_rows = GetNRows;
  // Both extent slots share one function, which works because their signatures are the same.
  iface->get_column_extent_at = GetExtentAt;
  iface->get_row_extent_at = GetExtentAt;
  iface->get_column_header = GetColumnHeader;
  iface->get_row_header = GetRowHeader;
  iface->get_column_description = GetColumnDescription;
  iface->get_row_description = GetRowDescription;
  iface->get_selected_rows = GetSelectedRows;
  iface->get_selected_columns = GetSelectedColumns;
  iface->is_row_selected = IsRowSelected;
  iface->is_column_selected = IsColumnSelected;
  iface->is_selected = IsSelected;
}

void InitTableCell(AtkTableCellIface* iface) {
  iface->get_column_span = GetSpan;
  iface->get_row_span = GetSpan;
  iface->get_position = GetPosition;
  iface->get_row_column_span = GetRowColumnSpan;
  iface->get_table = GetTable;
  iface->get_column_header_cells = GetColumnHeaderCells;
  iface->get_row_header_cells = GetRowHeaderCells;
}

}  // namespace kel::a11y
