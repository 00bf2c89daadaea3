/*
 * Builds a W-2 control from a table of columns and works it as a user and a host would. Mouse,
 * keyboard and clipboard go through the headless backend, and property changes go through
 * automation. MakeW2 has to run first: it stores the control in m_w2, on which the cell and
 * property helpers act. ClickAt takes grid client coordinates and turns them into screen ones for
 * the backend.
 */
#include "W2FormSupport.h"

#include "support/KeyPress.h"

#include <platform/Controls.h>
#include <platform/User.h>

namespace controltest {

namespace {

struct ColumnSpec {
  short width;
  const char* heading;
  int type;
  std::initializer_list<const char*> items;
};

const ColumnSpec kW2Columns[kW2Cols] = {
    {56, "", CELLTYPE_EDITABLE, {}},
    {170, "Employer", CELLTYPE_EDITABLE, {}},
    {96, "Wages, tips,\nother comp.", CELLTYPE_EDITABLE, {}},
    {84, "Taxpayer/\nSpouse", CELLTYPE_LISTBOX, {"Taxpayer", "Spouse  ", "Joint   "}},
    {70, "Box 13\nCodes", CELLTYPE_LISTBOX, {"D", "E", "F", "G", "H", "P", "R", "S", "T"}},
    {76, "Statutory\nemployee", CELLTYPE_CHECKBOX, {}},
};

}  // namespace

CKelGridCtrl* W2FormTest::MakeW2(int cx, int cy) {
  m_w2 = MakeControl();
  EXPECT_EQ(m_w2->InitNew(), S_OK);
  m_w2->ClearColumnList();
  m_w2->ClearRowList();
  // The counts, like the descriptors below, must be in place before ActivateAndDraw, because the
  // first draw sets the grid up from them and later draws do not repeat it.
  m_w2->m_numRows = kW2Rows;
  m_w2->m_numCols = kW2Cols;
  m_w2->m_colZeroIsFixed = TRUE;
  m_w2->m_fixedColHeight = 32;
  for (short i = 0; i < kW2Cols; ++i) {
    auto* desc = new CColumnDesc(i);
    desc->m_nWidth = kW2Columns[i].width;
    desc->m_strHeading = kW2Columns[i].heading;
    desc->m_nCellType = kW2Columns[i].type;
    for (const char* item : kW2Columns[i].items) desc->m_items.Add(item);
    m_w2->m_columnList.AddTail(desc);
  }
  for (short i = 0; i < kW2Rows; ++i) {
    auto* desc = new CRowDesc(i);
    // Row 0 gives "W-2", a format that ignores the number; the others give "Form 1" to "Form 5".
    desc->m_strHeading.Format(i == 0 ? "W-2" : "Form %d", i);
    m_w2->m_rowList.AddTail(desc);
  }
  ActivateAndDraw(m_w2, cx, cy);
  m_headless->Pump();
  return m_w2;
}

CRect W2FormTest::Box(int row, int col) {
  CRect box;
  EXPECT_TRUE(Grid().GetCellBox(row, col, &box)) << "cell " << row << "," << col << " has no box";
  return box;
}

CRect W2FormTest::PlacedRect(HWND control) {
  CRect rect;
  ::GetWindowRect(control, &rect);
  Grid().ScreenToClient(&rect);
  return rect;
}

HWND W2FormTest::ControlOf(int row, int col) {
  CWnd* control = Grid().GetCellControl(row, col);
  return control != nullptr ? control->GetSafeHwnd() : nullptr;
}

void W2FormTest::ClickAt(int x, int y) {
  POINT screen{x, y};
  ::ClientToScreen(GridHwnd(), &screen);
  m_headless->MouseButtonScreen(screen, kel::MouseButton::Left, true);
  m_headless->MouseButtonScreen(screen, kel::MouseButton::Left, false);
  // Never a double click with the next one.
  m_headless->Advance(600);
}

void W2FormTest::ClickCell(int row, int col) {
  const CPoint centre = Box(row, col).CenterPoint();
  ClickAt(centre.x, centre.y);
}

// From (1,1) to (2,3) this presses shift+Right twice and shift+Down once. The last cell must not
// lie above or left of the first, as the loops would then send no keys that way.
void W2FormTest::SelectBlock(int firstRow, int firstCol, int lastRow, int lastCol) {
  ClickCell(firstRow, firstCol);
  for (int col = firstCol; col < lastCol; ++col) Press("shift+Right");
  for (int row = firstRow; row < lastRow; ++row) Press("shift+Down");
}

void W2FormTest::Press(const std::string& key) { kel::test::PressKey(m_headless, key); }

void W2FormTest::ChooseItem(int row, int col, int index) {
  HWND list = ControlOf(row, col);
  ASSERT_NE(list, nullptr);
  RECT client{};
  ::GetClientRect(list, &client);
  // The button at the right end of the field drops the list.
  m_headless->Click(list, client.right - 4, client.bottom / 2);
  RECT dropped{};
  ::SendMessage(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  const int itemHeight = static_cast<int>(::SendMessage(list, CB_GETITEMHEIGHT, 0, 0));
  // Aims at the middle of the item, one pixel below the list's top edge. With items 16 high, index
  // 2 gives top + 1 + 32 + 8. Nothing scrolls the list, so the item must already be in view.
  POINT at{dropped.left + 10, dropped.top + 1 + index * itemHeight + itemHeight / 2};
  m_headless->MouseButtonScreen(at, kel::MouseButton::Left, true);
  m_headless->MouseButtonScreen(at, kel::MouseButton::Left, false);
  m_headless->Advance(600);
}

void W2FormTest::Put(const char* property, SHORT value) {
  Variant v;
  SetI2(v, value);
  EXPECT_EQ(PutProperty(Dispatch(m_w2), property, v), S_OK) << property;
  m_headless->Pump();
}

std::string W2FormTest::Clipboard() {
  std::string text;
  m_headless->GetClipboardText(&text);
  return text;
}

void W2FormTest::SetClipboard(const std::string& text) { ASSERT_TRUE(m_headless->SetClipboardText(text)); }

}  // namespace controltest
