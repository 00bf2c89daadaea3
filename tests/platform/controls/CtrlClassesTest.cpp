/*
 * Creates the framework's button, edit, list box and combo box wrappers on the fixture's parent
 * window, sets state through them and reads it back. A CEdit subclass with its own message map is
 * attached to a combo box's field, to show that its handler takes typed characters while arrow
 * keys still move the list. That subclass is detached by hand at the end of its test.
 */
#include <platform/CtrlClasses.h>

#include "ControlsFixture.h"

namespace kel::test {
namespace {

// The framework classes drive their controls; a CEdit-derived class that
// takes over a combo box's field (as a grid's drop list does) swallows
// characters while the list still answers the keys.
class SilentField : public CEdit {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMap::Of<SilentField, CEdit>(On<WM_CHAR>(&SilentField::OnChar));
    return &map;
  }
  // Does not pass the character on to CEdit, which is why the field is still empty after three are
  // typed.
  void OnChar(UINT, UINT, UINT) { ++m_swallowed; }
  int m_swallowed = 0;
};

TEST_F(ControlsTest, FrameworkClassesWrapTheirControls) {
  CWnd* parent = CWnd::FromHandle(m_parent);
  CButton check;
  ASSERT_TRUE(
      check.Create("Fixed Column 0", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 120, 26), parent, 208));
  check.SetCheck(BST_INDETERMINATE);
  EXPECT_EQ(check.GetCheck(), BST_INDETERMINATE);

  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 30, 120, 50), parent, 204));
  edit.SetWindowText("12345");
  // Positions 1 to 3 hold "23", so "x" replaces both and the caret ends at 1 + 1 = 2.
  edit.SetSel(1, 3);
  edit.ReplaceSel("x");
  int start = 0, end = 0;
  edit.GetSel(start, end);
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, "1x45");
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 2);

  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(130, 10, 220, 60), parent, 207));
  for (const char* item : {"Editable", "Checkbox", "Listbox"}) list.AddString(item);
  list.SetCurSel(2);
  CString item;
  list.GetText(list.GetCurSel(), item);
  EXPECT_EQ(item, "Listbox");
  EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(ControlsTest, SubclassedComboFieldSwallowsCharactersOnly) {
  CWnd* parent = CWnd::FromHandle(m_parent);
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(10, 10, 130, 120),
                           parent, 8));
  for (const char* item : {"Yes", "No "}) combo.AddString(item);
  SilentField field;
  ASSERT_TRUE(field.SubclassDlgItem(IDC_COMBOEDIT, &combo));
  combo.SetFocus();
  m_headless->Type("abc");
  EXPECT_EQ(field.m_swallowed, 3);
  EXPECT_EQ(field.GetWindowTextLength(), 0);
  // Nothing is selected at first: one Down picks "Yes", the next "No ", whose trailing blank must
  // survive.
  Run("Down Down");
  CString chosen;
  combo.GetLBText(combo.GetCurSel(), chosen);
  EXPECT_EQ(chosen, "No ");
  CString shown;
  combo.GetWindowText(shown);
  EXPECT_EQ(shown, "No ");
  // field is destroyed before combo, while the window it is attached to still exists, so it lets
  // go first.
  field.UnsubclassWindow();
}

}  // namespace
}  // namespace kel::test
