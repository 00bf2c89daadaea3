/*
 * Drives button controls with simulated mouse and keyboard input and with BM_ messages, then
 * checks them from three sides: the state they report, the BN_CLICKED notes the parent window has
 * recorded, and single pixels of what they painted. A table covers how each style reacts to a
 * click; separate tests cover radio groups, group boxes, dialog codes, colour questions and
 * disabled buttons. The recorded notes and the brush are static members of the fixture that its
 * SetUp resets, so each test starts with an empty record. Painting has to be pumped before pixels
 * are read.
 */
#include "ControlsFixture.h"

namespace kel::test {
namespace {

// The control id that arrives with WM_COMMAND, by which CountOf picks out this button's notes.
constexpr int kId = 10;

// How a user or a program clicks a button, and what the button makes of it.
struct ClickCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  DWORD style;
  // A check state as BM_SETCHECK takes it: 0 unchecked, 1 checked, 2 indeterminate.
  UINT initial;
  // Has to match one of the branches in the test exactly; with any other word the button would
  // simply not be touched.
  const char* action;  // "click", "space", "bmclick", "drag-out"
  UINT expected;
  int clicks;  // BN_CLICKED received
};

class ButtonClicks : public ControlsTest, public ::testing::WithParamInterface<ClickCase> {};

// Sets the initial state by message, performs the one action, and then reads back the check state,
// the number of clicks reported and the pushed state.
TEST_P(ButtonClicks, UpdateTheStateAndNotify) {
  const ClickCase& c = GetParam();
  HWND button = Create(WC_BUTTON, "Option", c.style, 10, 10, 100, 20, kId);
  ::SendMessage(button, BM_SETCHECK, c.initial, 0);
  // Copied into a std::string so that the comparisons below look at the text and not at pointers.
  const std::string action = c.action;
  if (action == "click") {
    m_headless->Click(button, 5, 5);
  } else if (action == "space") {
    ::SetFocus(button);
    m_headless->Key(VK_SPACE);
  } else if (action == "bmclick") {
    ::SendMessage(button, BM_CLICK, 0, 0);
  } else if (action == "drag-out") {
    // The button is 100 pixels wide, so x = 200 lies outside it. It must look pushed while held,
    // come up when the mouse leaves, and take the release out there as no click.
    m_headless->MouseDown(button, 5, 5);
    EXPECT_TRUE(::SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    m_headless->MouseMove(button, 200, 5);
    EXPECT_FALSE(::SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    m_headless->MouseUp(button, 200, 5);
  }
  EXPECT_EQ(::SendMessage(button, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.expected));
  EXPECT_EQ(CountOf(kId, BN_CLICKED), c.clicks);
  // Whatever the action, the button must not be left looking pressed.
  EXPECT_FALSE(::SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

// Plain check boxes and radio buttons only notify and keep their state, leaving the change to the
// program; the auto styles change it themselves. From indeterminate an auto check box goes to
// unchecked (2 to 0), while the three-state one steps from 1 to 2 and then wraps to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonClicks,
    ::testing::Values(ClickCase{"PushButton", BS_PUSHBUTTON, 0, "click", 0, 1},
                      ClickCase{"PushButtonBySpace", BS_DEFPUSHBUTTON, 0, "space", 0, 1},
                      ClickCase{"PushButtonDraggedOff", BS_PUSHBUTTON, 0, "drag-out", 0, 0},
                      ClickCase{"CheckBoxDoesNotToggleItself", BS_CHECKBOX, 0, "click", 0, 1},
                      ClickCase{"CheckBoxKeepsIndeterminate", BS_CHECKBOX, BST_INDETERMINATE, "click", 2, 1},
                      ClickCase{"AutoCheckBoxChecks", BS_AUTOCHECKBOX, 0, "click", 1, 1},
                      ClickCase{"AutoCheckBoxUnchecks", BS_AUTOCHECKBOX, 1, "space", 0, 1},
                      ClickCase{"AutoCheckBoxFromIndeterminate", BS_AUTOCHECKBOX, 2, "click", 0, 1},
                      ClickCase{"AutoCheckBoxByProgram", BS_AUTOCHECKBOX, 0, "bmclick", 1, 1},
                      ClickCase{"AutoThreeStateCycles", BS_AUTO3STATE, 1, "click", 2, 1},
                      ClickCase{"AutoThreeStateWraps", BS_AUTO3STATE, 2, "click", 0, 1},
                      ClickCase{"AutoCheckBoxDraggedOff", BS_AUTOCHECKBOX, 0, "drag-out", 0, 0},
                      ClickCase{"RadioButtonDoesNotMarkItself", BS_RADIOBUTTON, 0, "click", 0, 1},
                      ClickCase{"AutoRadioButtonMarks", BS_AUTORADIOBUTTON, 0, "click", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, AutoRadioButtonUnmarksOnlyItsOwnGroup) {
  // WS_GROUP starts a group that runs up to the next control with that style, so A, B and C belong
  // together.
  HWND a = Create(WC_BUTTON, "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 16, 1);
  HWND b = Create(WC_BUTTON, "B", BS_AUTORADIOBUTTON, 10, 30, 80, 16, 2);
  HWND c = Create(WC_BUTTON, "C", BS_AUTORADIOBUTTON, 10, 50, 80, 16, 3);
  // Starts a second group, whose mark must survive every click in the first.
  HWND other = Create(WC_BUTTON, "D", BS_AUTORADIOBUTTON | WS_GROUP, 10, 70, 80, 16, 4);
  ::SendMessage(a, BM_SETCHECK, BST_CHECKED, 0);
  ::SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
  // The mark goes from A to C, past B, which was never marked.
  m_headless->Click(c, 4, 4);
  EXPECT_EQ(::SendMessage(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(::SendMessage(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(::SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessage(other, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The mark now moves back from C to B. Neither of them carries WS_GROUP, so the group has to be
  // found from its middle as well as from its ends.
  m_headless->Click(b, 4, 4);
  EXPECT_EQ(::SendMessage(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(::SendMessage(b, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// A group box made before the controls it frames stays first in the Z (and
// tab) order and shows them through itself; clicks inside it reach them.
TEST_F(ControlsTest, GroupBoxMadeFirstShowsTheControlsInsideIt) {
  HWND group = Create(WC_BUTTON, "A long caption", BS_GROUPBOX, 10, 10, 200, 80, 1);
  HWND check = Create(WC_BUTTON, "Inside", BS_AUTOCHECKBOX, 20, 30, 90, 16, 2);
  // Create passes no extended style, so this flag is not something the test asked for.
  EXPECT_TRUE(::GetWindowLongPtr(group, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  // GW_CHILD gives the child at the top of the Z order and GW_HWNDNEXT the one below it, so the
  // two checks together fix the order.
  EXPECT_EQ(::GetWindow(m_parent, GW_CHILD), group);
  EXPECT_EQ(::GetWindow(group, GW_HWNDNEXT), check);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(m_headless->ClientPixel(check, 6, 8), ::GetSysColor(COLOR_WINDOW));  // the check box square
  EXPECT_EQ(m_headless->ClientPixel(group, 100, 60), face);                      // the parent beneath
  m_headless->Click(check, 4, 4);
  EXPECT_EQ(::SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  // A shorter caption leaves none of the longer one behind.
  RECT gone{60, 0, 120, 14};
  // Looks for the text colour in a strip from x = 60 to 119 and y = 0 to 13, which the long
  // caption reaches and the single letter does not.
  auto inked = [&] {
    for (int y = gone.top; y < gone.bottom; ++y)
      for (int x = gone.left; x < gone.right; ++x)
        if (m_headless->ClientPixel(group, x, y) == ::GetSysColor(COLOR_BTNTEXT)) return true;
    return false;
  };
  // Shows that the strip has ink to begin with; without this the check after the change could pass
  // on an empty strip.
  EXPECT_TRUE(inked());
  ::SetWindowText(group, "A");
  // The caption is repainted here, so the pixels have to be read after it.
  m_headless->Pump();
  EXPECT_FALSE(inked());
}

TEST_F(ControlsTest, ButtonAnswersTheDialogManagerByKind) {
  const std::pair<DWORD, LRESULT> cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
  };
  for (const auto& [style, code] : cases) {
    HWND button = Create(WC_BUTTON, "x", style, 0, 0, 50, 20, 1);
    // The style is printed on failure, because the loop would otherwise not tell which kind of
    // button gave the wrong code.
    EXPECT_EQ(::SendMessage(button, WM_GETDLGCODE, 0, 0), code) << style;
    ::DestroyWindow(button);
  }
}

TEST_F(ControlsTest, DefaultButtonStyleChangesByMessage) {
  // WS_TABSTOP is there to show that changing the button type leaves the other style bits alone.
  HWND button = Create(WC_BUTTON, "OK", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 50, 20, 1);
  ::SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // The mask keeps just the type and the tab stop, so bits such as WS_CHILD and WS_VISIBLE do not
  // disturb the comparison.
  EXPECT_EQ(::GetWindowLongPtr(button, GWL_STYLE) & (BS_TYPEMASK | WS_TABSTOP), BS_DEFPUSHBUTTON | WS_TABSTOP);
  EXPECT_EQ(::SendMessage(button, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

// A check box asks WM_CTLCOLORSTATIC and paints with the brush it is given.
TEST_F(ControlsTest, CheckBoxPaintsWithTheParentsBrush) {
  HBRUSH yellow = ::CreateSolidBrush(RGB(255, 255, 200));
  // From here on the parent answers each WM_CTLCOLOR* question it handles with this brush, so the
  // brush has to exist for as long as the box may paint.
  s_brush = yellow;
  HWND box = Create(WC_BUTTON, "", BS_CHECKBOX, 10, 10, 60, 20, kId);
  ::InvalidateRect(box, nullptr, TRUE);
  m_headless->Pump();
  // An ASSERT, since calling back() on an empty vector is undefined.
  ASSERT_FALSE(s_ctlColors.empty());
  EXPECT_EQ(s_ctlColors.back(), WM_CTLCOLORSTATIC);
  // The box is 60 pixels wide and has no text, so x = 55 is bare background, well to the right of
  // the check square.
  EXPECT_EQ(m_headless->ClientPixel(box, 55, 10), RGB(255, 255, 200));
  ::DestroyWindow(box);
  ::DeleteObject(yellow);
}

TEST_F(ControlsTest, PushButtonAsksCtlColorBtn) {
  HWND button = Create(WC_BUTTON, "Go", BS_PUSHBUTTON, 10, 10, 60, 20, kId);
  // Create has already pumped one round of painting; clearing the list leaves only the questions
  // asked by the repaint below.
  s_ctlColors.clear();
  ::InvalidateRect(button, nullptr, TRUE);
  m_headless->Pump();
  ASSERT_FALSE(s_ctlColors.empty());
  EXPECT_EQ(s_ctlColors.back(), WM_CTLCOLORBTN);
}

TEST_F(ControlsTest, DisabledButtonIgnoresClicks) {
  HWND button = Create(WC_BUTTON, "Go", BS_AUTOCHECKBOX, 10, 10, 60, 20, kId);
  ::EnableWindow(button, FALSE);
  // Both ways in are tried, the mouse here and BM_CLICK next; neither may check the box or notify
  // the parent.
  m_headless->Click(button, 5, 5);
  ::SendMessage(button, BM_CLICK, 0, 0);
  EXPECT_EQ(::SendMessage(button, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(CountOf(kId, BN_CLICKED), 0);
}

}  // namespace
}  // namespace kel::test
