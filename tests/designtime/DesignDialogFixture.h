// The design-time dialogs run modally over the headless backend: the items
// of the dialog on top are reached by ID, clicked and typed into through the
// real input path; and the scripts the heading dialogs share, the walk with
// "Next>>" and "<<Previous" and their 100 ms focus timers.
#pragma once

#include <platform/Surface.h>

#include "platform/dialog/DialogFixture.h"

#include <string>
#include <vector>

namespace kel::test {

// One walk of a heading dialog for a count the page may hand over.
struct WalkCase {
  const char* name;
  int count;
  const char* moves;         // N: next, P: previous
  const char* buttonsAfter;  // per move: P/p previous on/off, N/n next on/off
  const char* lastShown;     // the number field after the walk
};

inline std::string WalkCaseName(const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; }
inline void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class DesignDialogTest : public DialogTest {
 protected:
  // The dialog on top: the last of the chain of shown windows owned by the
  // fixture's window (the drop list dialog while it runs over the column
  // dialog). Found by ownership, since a dialog opened while a grid of the
  // form has the focus need not be the active window yet.
  HWND Top() const {
    HWND top = m_parent;
    for (HWND owned = OwnedBy(top); owned != nullptr; owned = OwnedBy(top)) top = owned;
    return top;
  }
  HWND Item(int id) const { return ::GetDlgItem(Top(), id); }
  std::string Field(int id) const {
    HWND item = Item(id);
    std::string text(static_cast<std::size_t>(::GetWindowTextLength(item)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowText(item, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
  bool Checked(int id) const { return ::IsDlgButtonChecked(Top(), id) == BST_CHECKED; }

  void Click(int id) {
    HWND item = Item(id);
    ASSERT_NE(item, nullptr) << "no item " << id;
    ClickCentre(item);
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

  // Clicks nextId (N) and previousId (P) as moves says and notes after each
  // click which of the two are enabled, as WalkCase::buttonsAfter spells it.
  std::string WalkButtons(const char* moves, int nextId, int previousId) {
    std::string buttons;
    for (const char* m = moves; *m != '\0'; ++m) {
      Click(*m == 'N' ? nextId : previousId);
      if (!buttons.empty()) buttons += ' ';
      buttons += Enabled(previousId) ? 'P' : 'p';
      buttons += Enabled(nextId) ? 'N' : 'n';
    }
    return buttons;
  }

  // The item with the focus right after opening, 99 and 100 ms later, right
  // after a click on nextId, 99 and 100 ms after that, after a Tab, and
  // 1000 ms after that.
  std::vector<int> FocusOverOpeningAndAMove(int nextId) {
    std::vector<int> focus;
    focus.push_back(FocusId());
    m_headless->Advance(99);
    focus.push_back(FocusId());
    m_headless->Advance(1);
    focus.push_back(FocusId());
    Click(nextId);
    focus.push_back(FocusId());
    m_headless->Advance(99);
    focus.push_back(FocusId());
    m_headless->Advance(1);
    focus.push_back(FocusId());
    Press("Tab");
    focus.push_back(FocusId());
    m_headless->Advance(1000);
    focus.push_back(FocusId());
    return focus;
  }

  // What hWnd last presented on the screen.
  void Capture(HWND hWnd, Surface& shot) {
    const Surface* presented = m_headless->Presented(hWnd);
    ASSERT_NE(presented, nullptr);
    shot = *presented;
  }

 private:
  static HWND OwnedBy(HWND owner) {
    for (HWND h = ::GetTopWindow(nullptr); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
      if (::GetWindow(h, GW_OWNER) == owner && ::IsWindowVisible(h)) return h;
    }
    return nullptr;
  }
};

}  // namespace kel::test
