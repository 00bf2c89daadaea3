// The column heading dialog (201) and the drop list data dialog (203) run
// modally over the headless backend: the items of the dialog on top are
// reached by ID, clicked and typed into through the real input path.
#pragma once

#include "resources/ColumnHeadingDialog.h"
#include "resources/DropListDataDialog.h"
#include "resources/ResourceIds.h"

#include "platform/dialog/DialogFixture.h"

#include <string>

namespace kel::test {

class ColumnDialogsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterDialogTemplate(nullptr, IDD_COLUMNHEADING, &res::ColumnHeadingTemplate());
    RegisterDialogTemplate(nullptr, IDD_DROPLISTDATA, &res::DropListDataTemplate());
  }
  void TearDown() override {
    UnregisterDialogTemplates(nullptr);
    DialogTest::TearDown();
  }

  // Items of the dialog on top (the drop list dialog while it runs over the
  // column dialog).
  static HWND Top() { return ::GetActiveWindow(); }
  static HWND Item(int id) { return ::GetDlgItem(Top(), id); }
  static std::string Field(int id) {
    HWND item = Item(id);
    std::string text(static_cast<std::size_t>(::GetWindowTextLength(item)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowText(item, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  static bool Enabled(int id) { return ::IsWindowEnabled(Item(id)) != FALSE; }
  static bool Checked(int id) { return ::IsDlgButtonChecked(Top(), id) == BST_CHECKED; }

  void Click(int id) {
    HWND item = Item(id);
    ASSERT_NE(item, nullptr) << "no item " << id;
    RECT rc;
    ::GetClientRect(item, &rc);
    m_headless->Click(item, rc.right / 2, rc.bottom / 2);
  }
  // Replaces a one-line field's text by typing; the field must have the focus.
  void Retype(int id, const std::string& text) {
    ASSERT_EQ(FocusId(), id);
    m_headless->Key(VK_END);
    m_headless->KeyDown(VK_SHIFT);
    m_headless->Key(VK_HOME);
    m_headless->KeyUp(VK_SHIFT);
    m_headless->Type(text);
  }
  // Clicks into a field and retypes it.
  void ClickAndRetype(int id, const std::string& text) {
    Click(id);
    Retype(id, text);
  }
  // Lets a 100 ms focus timer run out.
  void SettleFocus() { m_headless->Advance(100); }
};

}  // namespace kel::test
