// The look of each control in the states the program uses, pinned as
// reference images.
#include "ControlsFixture.h"

#include <platform/Surface.h>

namespace kel::test {
namespace {

// Shows redraws a window with all its children, takes the surface the backend was last given for
// it, and compares that with the named reference image.
class ControlsGolden : public ControlsTest {
 protected:
  ::testing::AssertionResult Shows(HWND topLevel, const std::string& name) {
    ::RedrawWindow(topLevel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // Invalidating only marks the windows; the painting happens while messages are pumped, so the
    // surface must be fetched afterwards.
    m_headless->Pump();
    const Surface* surface = m_headless->Presented(topLevel);
    // Without a surface there is nothing to compare, and the null pointer must not reach the
    // comparison.
    if (!surface) return ::testing::AssertionFailure() << "nothing presented for " << name;
    return MatchesGolden(*surface, name);
  }
};

// Puts every button state and static style into one picture, so moving or resizing a single
// control changes the reference image for all of them.
TEST_F(ControlsGolden, Buttons) {
  Create(WC_BUTTON, "&Push", BS_PUSHBUTTON, 8, 8, 70, 22, 1);
  Create(WC_BUTTON, "Default", BS_DEFPUSHBUTTON, 86, 8, 70, 22, 2);
  // BM_SETSTATE gives the pressed look without holding the mouse down.
  HWND pushed = Create(WC_BUTTON, "Pushed", BS_PUSHBUTTON, 164, 8, 70, 22, 3);
  ::SendMessage(pushed, BM_SETSTATE, TRUE, 0);
  HWND disabled = Create(WC_BUTTON, "Disabled", BS_PUSHBUTTON, 242, 8, 70, 22, 4);
  ::EnableWindow(disabled, FALSE);

  Create(WC_BUTTON, "Unchecked", BS_AUTOCHECKBOX, 8, 40, 90, 16, 5);
  HWND checked = Create(WC_BUTTON, "Checked", BS_AUTOCHECKBOX, 8, 60, 90, 16, 6);
  ::SendMessage(checked, BM_SETCHECK, BST_CHECKED, 0);
  // Uses the plain style and gets its third state by message, with no click involved.
  HWND grey = Create(WC_BUTTON, "Indeterminate", BS_CHECKBOX, 8, 80, 100, 16, 7);
  ::SendMessage(grey, BM_SETCHECK, BST_INDETERMINATE, 0);
  // Combines the two states: a check mark in a disabled box.
  HWND off = Create(WC_BUTTON, "Off", BS_AUTOCHECKBOX, 8, 100, 90, 16, 8);
  ::SendMessage(off, BM_SETCHECK, BST_CHECKED, 0);
  ::EnableWindow(off, FALSE);

  // Made before the controls it frames, so it lies above them in the Z order and has to let them
  // show through.
  Create(WC_BUTTON, "Group", BS_GROUPBOX, 120, 38, 190, 90, 9);
  // Begins the radio group; the next button, without WS_GROUP, belongs to it and stays unmarked.
  HWND radioA = Create(WC_BUTTON, "States", BS_AUTORADIOBUTTON | WS_GROUP, 130, 56, 80, 16, 10);
  Create(WC_BUTTON, "Countries", BS_AUTORADIOBUTTON, 130, 76, 80, 16, 11);
  ::SendMessage(radioA, BM_SETCHECK, BST_CHECKED, 0);
  // Gets the focus only at the end, just before the picture is taken, so that the focus mark is on
  // this box and no other.
  HWND focused = Create(WC_BUTTON, "Focused", BS_AUTOCHECKBOX, 130, 100, 80, 16, 12);

  // The ampersand is not drawn but marks the following letter as the mnemonic.
  Create(WC_STATIC, "Left &text", SS_LEFT, 8, 140, 96, 14, 13);
  Create(WC_STATIC, "Centred", SS_CENTER, 112, 140, 96, 14, 14);
  Create(WC_STATIC, "Right", SS_RIGHT, 216, 140, 96, 14, 15);
  Create(WC_STATIC, "", SS_ETCHEDHORZ, 8, 162, 304, 2, 16);
  // Too long for its 150 pixels, so it needs the second line that the height of 30 allows.
  Create(WC_STATIC, "A static text that wraps onto a second line", SS_LEFT, 8, 170, 150, 30, 17);
  ::SetFocus(focused);
  EXPECT_TRUE(Shows(m_parent, "controls_buttons"));
}

TEST_F(ControlsGolden, Edits) {
  // Later the characters from 7 up to 14 are selected, which is "Heading" after the seven
  // characters of "Column ". The focus goes here too, because an edit normally hides its selection
  // without it.
  HWND selected = Create(WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER, 8, 8, 140, 22, 1);
  ::SetWindowText(selected, "Column Heading");
  HWND readOnly = Create(WC_EDIT, "", ES_AUTOHSCROLL | ES_READONLY | WS_BORDER, 8, 38, 140, 22, 2);
  ::SetWindowText(readOnly, "3");
  HWND disabled = Create(WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER, 8, 68, 140, 22, 3);
  ::SetWindowText(disabled, "Disabled");
  ::EnableWindow(disabled, FALSE);
  HWND right = Create(WC_EDIT, "", ES_RIGHT | WS_BORDER, 8, 98, 140, 22, 4);
  ::SetWindowText(right, "67");
  // Twelve lines of an 11 pixel font need at least 132 pixels, more than the 112 of the box, so
  // the text runs past the bottom and the scroll bar has something to scroll.
  HWND multi =
      Create(WC_EDIT, "", ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL | WS_VSCROLL | WS_BORDER, 160, 8, 150, 112, 5);
  ::SetWindowText(multi, "Taxpayer\r\nSpouse  \r\nJoint   \r\nD\r\nE\r\nF\r\nG\r\nH\r\nP\r\nR\r\nS\r\nT");
  ::SetFocus(selected);
  ::SendMessage(selected, EM_SETSEL, 7, 14);
  EXPECT_TRUE(Shows(m_parent, "controls_edits"));
}

TEST_F(ControlsGolden, Lists) {
  // LBS_NOINTEGRALHEIGHT keeps the list at 60 pixels instead of shrinking it to whole rows, so the
  // last visible row may be cut off. Six items do not fit, which brings the scroll bar into play.
  HWND list = Create(WC_LISTBOX, "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER, 8, 8, 120, 60, 1);
  for (const char* item : {"Editable", "Checkbox", "Listbox", "Date", "Elder", "Fig"})
    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  ::SendMessage(list, LB_SETCURSEL, 2, 0);
  HWND drop = Create(WC_COMBOBOX, "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 140, 8, 120, 100, 2);
  HWND dropList = Create(WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL, 140, 40, 120, 100, 3);
  // This type shows its list all the time, so its height of 100 is visible in full, while the
  // other two show only their fields.
  HWND simple = Create(WC_COMBOBOX, "", CBS_SIMPLE | WS_VSCROLL, 8, 80, 120, 100, 4);
  for (HWND combo : {drop, dropList, simple})
    for (const char* item : {"Yes", "No ", "Regular   ", "Tax-exempt"})
      ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // Runs after all the items are in, because index 1 must exist before it can be selected.
  for (HWND combo : {drop, dropList, simple}) ::SendMessage(combo, CB_SETCURSEL, 1, 0);
  ::SetFocus(list);
  EXPECT_TRUE(Shows(m_parent, "controls_lists"));
}

// Opens the list with the keyboard and takes two pictures, one of the field and one of the list.
TEST_F(ControlsGolden, DroppedList) {
  HWND combo = Create(WC_COMBOBOX, "", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 8, 8, 140, 100, 1);
  for (const char* item : {"Detroit      ", "Grand Rapids ", "New York City", "Yonkers      ", "Other        ",
                           "Inherited @ 20%", "LongTerm @ 28% "})
    ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  ::SendMessage(combo, CB_SETCURSEL, 2, 0);
  ::SetFocus(combo);
  // The key goes to the window with the focus, so the combo box has to be given it first.
  Press("alt+Down");
  RECT rc{};
  ::SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
  // Looks the list up through a point just inside its corner, which works only while it is open.
  HWND list = ::WindowFromPoint(POINT{rc.left + 4, rc.top + 4});
  ASSERT_NE(list, nullptr);
  // The dropped list is presented as a surface of its own and is not part of the parent's, hence a
  // separate reference image for each.
  EXPECT_TRUE(Shows(m_parent, "controls_combo_field"));
  EXPECT_TRUE(Shows(list, "controls_combo_dropped"));
}

}  // namespace
}  // namespace kel::test
