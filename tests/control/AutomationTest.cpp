// The dispatch interface _DKelGrid: names and numbers, coercion, argument
// errors, the stock ReadyState, the change handlers and the cell methods.
#include "ControlTestSupport.h"

#include <platform/OleControl.h>

namespace controltest {
namespace {

// Each test starts with its own control, already through InitNew but neither activated nor drawn.
// Tests that need the set-up grid call ActivateAndDraw themselves. GetIDispatch(FALSE) adds no
// reference, so m_disp is not released here and is good only while the fixture holds the control.
class AutomationTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    m_ctrl = MakeControl();
    ASSERT_EQ(m_ctrl->InitNew(), S_OK);
    m_disp = Dispatch(m_ctrl);
  }

  CKelGridCtrl* m_ctrl = nullptr;
  IDispatch* m_disp = nullptr;
};

TEST_F(AutomationTest, NamesMapToTheirNumbersWithoutRegardToCase) {
  const struct {
    const char* name;
    DISPID id;
  } cases[] = {
      {"NumRows", 1},
      {"numcols", 2},
      {"COLZEROISFIXED", 3},
      {"FixedColHeight", 4},
      {"GetCellType", 5},
      {"getcellcontents", 6},
      {"SetCellContents", 7},
      {"GetAddress", 8},
      {"ClearGrid", 9},
      {"ReadyState", DISPID_READYSTATE},
      {"aboutbox", DISPID_ABOUTBOX},
  };
  for (const auto& c : cases) EXPECT_EQ(IdOf(m_disp, c.name), c.id) << c.name;

  // A prefix of a real name is no match: "NumRow" must not find NumRows.
  DISPID id = 0;
  LPOLESTR unknown[] = {const_cast<LPOLESTR>("NumRow")};
  EXPECT_EQ(m_disp->GetIDsOfNames(GUID_NULL, unknown, 1, LOCALE_USER_DEFAULT, &id), DISP_E_UNKNOWNNAME);
}

TEST_F(AutomationTest, PropertiesReadTheirMembersAndWritesRunTheChangeHandlers) {
  Variant value;
  ASSERT_EQ(Call(m_disp, 1, DISPATCH_PROPERTYGET, {}, &value), S_OK);
  EXPECT_EQ(value.vt, VT_I2);
  EXPECT_EQ(value.iVal, 5);

  // Reset first, so that the TRUE checked below can only come from the property put.
  m_ctrl->SetModifiedFlag(FALSE);
  // A VT_I4 where VT_I2 is declared is coerced.
  Variant eight;
  SetI4(eight, 8);
  ASSERT_EQ(PutProperty(m_disp, "NumRows", eight), S_OK);
  EXPECT_EQ(m_ctrl->m_numRows, 8);
  EXPECT_EQ(m_ctrl->m_grid.GetNumRows(), 8);
  EXPECT_TRUE(m_ctrl->IsModified());

  Variant text;
  // Text is coerced too, with the blanks around the digit ignored: " 3 " gives three columns.
  SetText(text, " 3 ");
  ASSERT_EQ(Call(m_disp, 2, DISPATCH_PROPERTYPUT, {&text}, nullptr), S_OK);
  EXPECT_EQ(m_ctrl->m_grid.GetNumCols(), 3);

  Variant no;
  SetBool(no, false);
  ASSERT_EQ(PutProperty(m_disp, "ColZeroIsFixed", no), S_OK);
  EXPECT_EQ(m_ctrl->m_grid.GetNumFixedCols(), 0);
  // Reading back checks the declared type as well: a VT_BOOL with VARIANT_FALSE, not a number.
  Variant readBack;
  ASSERT_EQ(Call(m_disp, 3, DISPATCH_PROPERTYGET, {}, &readBack), S_OK);
  EXPECT_EQ(readBack.vt, VT_BOOL);
  EXPECT_EQ(readBack.boolVal, VARIANT_FALSE);

  Variant height;
  SetI2(height, 30);
  ASSERT_EQ(PutProperty(m_disp, "FixedColHeight", height), S_OK);
  EXPECT_EQ(m_ctrl->m_grid.GetHeightOfRow(0), 30);
}

// A put of -2 succeeds and marks the control modified, and m_numCols reads -2 afterwards, but the
// grid keeps its 5 columns and the heading row its height of 19. The member and the grid can
// therefore disagree, and code that wants the real count must ask the grid.
TEST_F(AutomationTest, NegativeValuesAreStoredButLeaveTheGridAlone) {
  m_ctrl->SetModifiedFlag(FALSE);
  Variant minus;
  SetI2(minus, -2);
  ASSERT_EQ(PutProperty(m_disp, "NumCols", minus), S_OK);
  ASSERT_EQ(PutProperty(m_disp, "FixedColHeight", minus), S_OK);
  EXPECT_EQ(m_ctrl->m_numCols, -2);
  EXPECT_EQ(m_ctrl->m_grid.GetNumCols(), 5);
  EXPECT_EQ(m_ctrl->m_grid.GetHeightOfRow(0), 19);
  EXPECT_TRUE(m_ctrl->IsModified());
}

// Members are called by number here: 6 takes two arguments and gets one, 7 takes three and gets
// two, and 5 gets text that is no number where a VT_I2 row is declared. The refused put must fail
// before it stores anything, so m_numRows still holds 5. Number 10 belongs to no member.
TEST_F(AutomationTest, CallErrorsComeBackAsDispatchCodes) {
  Variant one, two, abc, result;
  SetI2(one, 1);
  SetI2(two, 2);
  SetText(abc, "abc");
  EXPECT_EQ(Call(m_disp, 6, DISPATCH_METHOD, {&one}, &result), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(m_disp, 7, DISPATCH_METHOD, {&one, &two}, nullptr), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(m_disp, 5, DISPATCH_METHOD, {&abc, &two}, &result), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(PutProperty(m_disp, "NumRows", abc), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(m_ctrl->m_numRows, 5);
  EXPECT_EQ(Call(m_disp, 10, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
}

// The type library marks ReadyState read-only, so a put answers CTL_E_SETNOTSUPPORTED and the
// state stays as it was.
TEST_F(AutomationTest, ReadyStateReadsLoadingAndRefusesWrites) {
  Variant state;
  ASSERT_EQ(Call(m_disp, IdOf(m_disp, "ReadyState"), DISPATCH_PROPERTYGET, {}, &state), S_OK);
  EXPECT_EQ(state.vt, VT_I4);
  EXPECT_EQ(state.lVal, READYSTATE_LOADING);

  Variant complete;
  SetI4(complete, READYSTATE_COMPLETE);
  EXPECT_EQ(Call(m_disp, DISPID_READYSTATE, DISPATCH_PROPERTYPUT, {&complete}, nullptr), CTL_E_SETNOTSUPPORTED);
  EXPECT_EQ(m_ctrl->GetReadyState(), READYSTATE_LOADING);
}

// GetAddress is declared as a method, yet a property get reaches it as well. The VT_I4 it answers
// is a handle that FromControlHandle turns back into the object, and two live controls must have
// different ones.
TEST_F(AutomationTest, GetAddressIsAHandleBackToTheControl) {
  Variant address;
  ASSERT_EQ(Call(m_disp, IdOf(m_disp, "GetAddress"), DISPATCH_PROPERTYGET, {}, &address), S_OK);
  ASSERT_EQ(address.vt, VT_I4);
  EXPECT_EQ(COleControl::FromControlHandle(address.lVal), m_ctrl);

  CKelGridCtrl* other = MakeControl();
  EXPECT_NE(other->GetAddress(), address.lVal);
  EXPECT_EQ(COleControl::FromControlHandle(other->GetAddress()), other);
}

// Before the first draw the grid holds plain text cells without a window.
TEST_F(AutomationTest, CellMethodsWorkOnTheGridObjectBeforeTheFirstDraw) {
  // No window yet: the calls below must work on the grid object's own cells, without relying on a
  // window handle.
  ASSERT_EQ(m_ctrl->m_grid.GetSafeHwnd(), nullptr);
  SetCellContents(m_ctrl, 2, 3, "Wages");
  EXPECT_EQ(CellContents(m_ctrl, 2, 3), "Wages");
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) EXPECT_EQ(m_ctrl->GetCellType(row, col), CELLTYPE_EDITABLE);
}

// Drawn first, since the first draw sets up the headings. With column 0 fixed, writes to (2, 0)
// and to the corner (0, 0) are dropped although the call still returns S_OK, while the column
// heading (0, 2) takes its text. Line breaks and outer blanks come back unchanged.
TEST_F(AutomationTest, CellTextFollowsTheFixedColumnAndTheGridBounds) {
  ActivateAndDraw(m_ctrl);
  SetCellContents(m_ctrl, 2, 0, "label");  // a row heading: refused
  SetCellContents(m_ctrl, 0, 0, "corner");
  SetCellContents(m_ctrl, 0, 2, "Heading\nTwo");
  SetCellContents(m_ctrl, 3, 4, "  padded  ");
  EXPECT_EQ(CellContents(m_ctrl, 2, 0), "");
  EXPECT_EQ(CellContents(m_ctrl, 0, 0), "");
  EXPECT_EQ(CellContents(m_ctrl, 0, 2), "Heading\nTwo");
  EXPECT_EQ(CellContents(m_ctrl, 3, 4), "  padded  ");

  // The grid is 5 by 5, so valid indexes run from 0 to 4; each pair steps just outside one edge.
  // Such calls succeed, read as empty text and report cell type 0.
  const struct { int row, col; } outside[] = {{-1, 1}, {1, 5}, {5, 1}, {1, -1}};
  for (const auto& c : outside) {
    SetCellContents(m_ctrl, c.row, c.col, "x");
    EXPECT_EQ(CellContents(m_ctrl, c.row, c.col), "") << c.row << "," << c.col;
    EXPECT_EQ(m_ctrl->GetCellType(static_cast<short>(c.row), static_cast<short>(c.col)), 0);
  }

  // The cell refused above accepts text once column 0 is no longer fixed, so the refusal depends
  // on the property and not on the position.
  Variant no;
  SetBool(no, false);
  ASSERT_EQ(PutProperty(m_disp, "ColZeroIsFixed", no), S_OK);
  SetCellContents(m_ctrl, 2, 0, "now writable");
  EXPECT_EQ(CellContents(m_ctrl, 2, 0), "now writable");
}

TEST_F(AutomationTest, ClearGridEmptiesBodyCellsButNotHeadings) {
  ActivateAndDraw(m_ctrl);
  SetCellContents(m_ctrl, 0, 1, "Employer");
  SetCellContents(m_ctrl, 1, 1, "ACME");
  SetCellContents(m_ctrl, 4, 4, "12.50");
  // Reset after the cells are filled, so that the FALSE at the end speaks for ClearGrid alone:
  // clearing contents does not mark the control modified.
  m_ctrl->SetModifiedFlag(FALSE);

  ASSERT_EQ(Call(m_disp, 9, DISPATCH_METHOD, {}, nullptr), S_OK);
  EXPECT_EQ(CellContents(m_ctrl, 0, 1), "Employer");
  EXPECT_EQ(CellContents(m_ctrl, 1, 1), "");
  EXPECT_EQ(CellContents(m_ctrl, 4, 4), "");
  EXPECT_FALSE(m_ctrl->IsModified());
}

TEST_F(AutomationTest, RowsAddedAfterTheSetUpArePlainCells) {
  // The record has to be in the list before ActivateAndDraw, because the first draw is what sets
  // up the grid.
  auto* desc = new CColumnDesc(1);
  desc->m_strHeading = "Taxpayer";
  m_ctrl->m_columnList.AddTail(desc);
  ActivateAndDraw(m_ctrl);

  Variant eight;
  SetI2(eight, 8);
  ASSERT_EQ(PutProperty(m_disp, "NumRows", eight), S_OK);
  EXPECT_EQ(m_ctrl->m_grid.GetNumRows(), 8);
  // Row 4 was there at the first draw and has the column's colour. Rows 5 to 7 came with the later
  // put, so row 6 keeps the default colour and cell type 0.
  EXPECT_EQ(m_ctrl->m_grid.GetCellBackColor(4, 1), 0x00C8FFFFu);
  EXPECT_EQ(m_ctrl->m_grid.GetCellBackColor(6, 1), CLR_DEFAULT);
  EXPECT_EQ(m_ctrl->GetCellType(6, 1), 0);
}

}  // namespace
}  // namespace controltest
